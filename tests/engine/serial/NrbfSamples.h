/*
 * Builds sample profiles and settings as trees of values, ready to be written to a stream. Small
 * builders make an enumeration value, a bonus, a list or a bag; Profile and Settings wrap a map of
 * such values in a root class, and FullProfile puts them all together. Each member is given a
 * declared type beside its value, and the two have to agree. GameClassNames lists the classes
 * these trees use, so a new class here needs an entry there as well.
 */
#pragma once

#include "engine/serial/nrbf/NrbfCollections.h"
#include "engine/serial/nrbf/NrbfTypeName.h"
#include "engine/serial/nrbf/NrbfValue.h"

#include <fmt/format.h>

#include <string>
#include <vector>

// Values shaped like what the game stores in its profile and settings files: a root class with a
// map of text to values holding primitives, text, arrays of text, a list of bonus records with a
// date, and draw bags of an enumeration and of bools.
namespace clearway::test::nrbf
{

namespace n = engine::nrbf;

// Every game class and enumeration built here names this library. The name filter ignores it, so
// tests may replace it.
inline const std::string GAME_LIBRARY = "clearway, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline const std::string BONUS_TYPE = "GameBonus+GameBonusTypes";

inline n::ClassPtr BonusType(std::int32_t value)
{
    return n::MakeEnum(BONUS_TYPE, GAME_LIBRARY, value);
}

inline n::ClassPtr
Bonus(std::int32_t type, n::DateTime usedTime, std::int32_t timeDown, std::int32_t duration)
{
    auto bonus = std::make_shared<n::Class>();
    bonus->Name = "GameBonus";
    bonus->Library = GAME_LIBRARY;
    // The declared type repeats the name and library that BonusType gives the value, so the two
    // must change together.
    bonus->Members.push_back({"BonusType", n::TypeInfo::Class(BONUS_TYPE, GAME_LIBRARY), BonusType(type)});
    bonus->Members.push_back({"UsedTime", n::TypeInfo::Of(n::PrimitiveType::DateTime), usedTime});
    bonus->Members.push_back({"TimeDown", n::TypeInfo::Of(n::PrimitiveType::Int32), timeDown});
    bonus->Members.push_back({"Duration", n::TypeInfo::Of(n::PrimitiveType::Int32), duration});
    return bonus;
}

inline n::ClassPtr BonusList(std::vector<n::Value> bonuses)
{
    return n::MakeList(n::TypeInfo::Class("GameBonus", GAME_LIBRARY), std::move(bonuses));
}

// Builds both lists with the same element type and names the bag after it. Only two kinds of
// element work: a class, whose own name and library become the type argument, and Boolean, which
// is assumed for everything else. The argument brings its own inner brackets, so the full name has
// the form RandomBlock`1[[...]]. The members' declared types are taken from the names of the
// finished lists, which keeps declaration and value in step.
inline n::ClassPtr Bag(const n::TypeInfo& element,
                       std::vector<n::Value> templateItems,
                       std::vector<n::Value> items,
                       std::int32_t levelNumber)
{
    auto templateList = n::MakeList(element, std::move(templateItems));
    auto itemList = n::MakeList(element, std::move(items));
    const std::string argument = element.Kind == n::BinaryType::Class
                                     ? n::QualifiedTypeArgument(element.ClassName, element.Library)
                                     : n::QualifiedTypeArgument("System.Boolean", n::RUNTIME_LIBRARY);
    auto bag = std::make_shared<n::Class>();
    bag->Name = "RandomBlock`1[" + argument + "]";
    bag->Library = GAME_LIBRARY;
    bag->Members.push_back({"TemplateItems", n::TypeInfo::SystemClass(templateList->Name), templateList});
    bag->Members.push_back({"Items", n::TypeInfo::SystemClass(itemList->Name), itemList});
    bag->Members.push_back({"LevelNumber", n::TypeInfo::Of(n::PrimitiveType::Int32), levelNumber});
    return bag;
}

inline n::ClassPtr TypesBag(const std::vector<std::int32_t>& templateTypes,
                            const std::vector<std::int32_t>& types,
                            std::int32_t levelNumber)
{
    std::vector<n::Value> templateItems;
    for (const std::int32_t type : templateTypes)
    {
        // Each entry becomes an object of its own, even when a type is repeated, so equal entries
        // are not shared references.
        templateItems.emplace_back(BonusType(type));
    }
    std::vector<n::Value> items;
    for (const std::int32_t type : types)
    {
        items.emplace_back(BonusType(type));
    }
    return Bag(n::TypeInfo::Class(BONUS_TYPE, GAME_LIBRARY), std::move(templateItems), std::move(items),
               levelNumber);
}

inline n::ClassPtr
BoolBag(const std::vector<bool>& templateFlags, const std::vector<bool>& flags, std::int32_t level)
{
    // The range constructor turns each bool into a Value, so every flag becomes a separate list
    // item.
    std::vector<n::Value> templateItems(templateFlags.begin(), templateFlags.end());
    std::vector<n::Value> items(flags.begin(), flags.end());
    return Bag(n::TypeInfo::Of(n::PrimitiveType::Boolean), std::move(templateItems), std::move(items), level);
}

inline n::ClassPtr Profile(std::string name, n::MapEntries values)
{
    auto map = n::MakeStringObjectMap(std::move(values));
    auto profile = std::make_shared<n::Class>();
    profile->Name = "ProfileData";
    profile->Library = GAME_LIBRARY;
    // The map must exist before this line, because its name serves as the declared type of the
    // member.
    profile->Members.push_back({"values", n::TypeInfo::SystemClass(map->Name), map});
    profile->Members.push_back({"name", n::TypeInfo::String(), std::move(name)});
    return profile;
}

// Differs from Profile in the class name and in having no name member; the map is built in the
// same way.
inline n::ClassPtr Settings(n::MapEntries values)
{
    auto map = n::MakeStringObjectMap(std::move(values));
    auto settings = std::make_shared<n::Class>();
    settings->Name = "SettingsData";
    settings->Library = GAME_LIBRARY;
    settings->Members.push_back({"values", n::TypeInfo::SystemClass(map->Name), map});
    return settings;
}

// Every class a profile or settings file holds.
inline std::vector<std::string> GameClassNames()
{
    std::vector<std::string> names = n::CollectionClassNames();
    const n::TypeInfo bonusType = n::TypeInfo::Class(BONUS_TYPE, GAME_LIBRARY);
    const n::TypeInfo boolType = n::TypeInfo::Of(n::PrimitiveType::Boolean);
    // Bag names are spelled without libraries, since matching leaves those out. The bag and the
    // list are separate classes to the filter, so each element type needs an entry for both.
    names.insert(names.end(), {"ProfileData", "SettingsData", "GameBonus", BONUS_TYPE,
                               n::ListTypeName(n::TypeInfo::Class("GameBonus", GAME_LIBRARY)),
                               n::ListTypeName(bonusType), n::ListTypeName(boolType),
                               "RandomBlock`1[[" + BONUS_TYPE + "]]", "RandomBlock`1[[System.Boolean]]"});
    return names;
}

// A profile with every per-profile key: 60 level records, 12 trophies, comics and three-star marks,
// three running bonuses and both draw bags.
inline n::ClassPtr FullProfile()
{
    // Keys must stay distinct, because reading a map refuses one that appears twice.
    n::MapEntries values;
    for (const char* flag : {"game_mode_shown", "open_equipment_shown", "slots_hint_shown",
                             "first_slots_spin", "take_prize_hint_showed", "bonus_appear_hint_showed"})
    {
        values.emplace_back(flag, true);
    }
    values.emplace_back("game_mode", std::int32_t{2});
    for (int level = 1; level <= 60; ++level)
    {
        // The number in this key is padded to two digits, while the star key below is not: level 1
        // gives level_dump_01 and level_3_stars_1. Doubled braces are literal ones to fmt, so
        // level 1 stores JSON text with BestTime 61.5, EarnedStars 1 and BestScore 1010.
        values.emplace_back(
            fmt::format("level_dump_{:02}", level),
            fmt::format(R"({{"BestTime":{}.5,"Passed":true,"EarnedStars":{},"BestScore":{}}})", 60 + level,
                        level % 4, 1000 + level * 10));
        // True for every third level, so 20 of the 60 marks are set.
        values.emplace_back(fmt::format("level_3_stars_{}", level), level % 3 == 0);
    }
    for (const char* award :
         {"award_food", "award_wood", "award_stone", "award_gold", "award_stars", "award_builder",
          "award_victory", "award_obstacles", "award_trader", "award_comics", "award_gems", "award_speed"})
    {
        // Stored as text, not as an object: award_food becomes {"Key":"award_food","Value":120}.
        values.emplace_back(award, fmt::format(R"({{"Key":"{}","Value":{}}})", award, 120));
    }
    for (int comic = 1; comic <= 8; ++comic)
    {
        values.emplace_back(fmt::format("comics_{}", comic), true);
        values.emplace_back(fmt::format("comics_read_status_{}", comic), comic % 2 == 0);
    }
    // The fraction .75 is exact in binary, so the value can be compared after a round trip without
    // rounding.
    values.emplace_back("map_camera_pos", -12.75F);
    values.emplace_back("map_last_passed_level", std::int32_t{41});
    values.emplace_back("count_gems", std::int32_t{350});
    values.emplace_back("last_level_passed", std::int32_t{41});
    values.emplace_back("earned_stars", std::int32_t{4});
    for (const char* tool : {"Boots", "Axe", "Shovel", "Sword", "Hammer", "Pickaxe", "Gem"})
    {
        values.emplace_back(tool, std::int32_t{3});
    }
    const n::DateTime zero{};
    // The last bonus has -4 as its TimeDown, so the sample also covers a negative number there.
    values.emplace_back("game_bonuses", BonusList({Bonus(0, zero, 540, 600), Bonus(3, zero, 1200, 1800),
                                                   Bonus(7, zero, -4, 600)}));
    // The template holds ten types with repeats and the items only seven, so the two lists differ
    // in length and can't be mixed up unnoticed.
    values.emplace_back("prize_random_block",
                        TypesBag({0, 0, 1, 1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 6, 7}, 41));
    values.emplace_back("chest_random_block",
                        BoolBag({true, false, false, true, false}, {false, true, false}, 41));
    return Profile("Player One", std::move(values));
}

}  // namespace clearway::test::nrbf
