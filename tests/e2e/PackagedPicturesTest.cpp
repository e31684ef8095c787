/*
 * Checks that the sprite names written in the shipped JSON files lead to picture files with a
 * readable size. ShippedSpriteNames walks the asset folders and passes each parsed file to
 * CollectSpriteNames, which fills one map from sprite name to the files naming it. PictureOf then
 * turns each name into a path, and the last test reads that picture's size. A smaller test runs
 * the collector alone on a made-up fixture, so a gap in the field rules shows up separately from a
 * missing asset.
 */
#include "engine/render/PictureInfo.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

namespace
{

namespace fs = std::filesystem;

// Fields that hold a sprite name without saying so in their own name.
const std::map<std::string, std::set<std::string>, std::less<>> OTHER_SPRITE_FIELDS = {
    {"AppleTreeObject", {"withoutAppleTree"}},
    {"BridgeObject", {"bridgeActive", "bridgeInactive"}},
    {"ButtonObject", {"normalButton", "pressedButton"}},
    {"MeteoriteObject", {"emptyCrator"}},
};

constexpr std::array<std::string_view, 4> PICTURE_EXTENSIONS{".png", ".svg", ".jpg", ".jpeg"};

// The component matters only for the table lookup. A field such as "ripedSprite" matches by its
// own name in any component, while "bridgeActive" counts in BridgeObject and not in GateObject.
bool IsSpriteField(std::string_view component, std::string_view field)
{
    std::string lower(field);
    for (char& c : lower)
    {
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values other than EOF, which a plain char can hold.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (lower.find("sprite") != std::string::npos || field == "frames")
    {
        return true;
    }
    const auto other = OTHER_SPRITE_FIELDS.find(component);
    // The map's transparent comparator accepts a string_view, but the inner set has the default
    // one, so the field must become a std::string.
    return other != OTHER_SPRITE_FIELDS.end() && other->second.contains(std::string(field));
}

// Sprite name -> the files that name it.
using SpriteNames = std::map<std::string, std::set<std::string>>;

// Walks the whole tree and adds to names without clearing it, so one map can gather many files.
// Scalars and discarded parses end the recursion.
void CollectSpriteNames(const nlohmann::json& node, const std::string& file, SpriteNames& names)
{
    if (node.is_array())
    {
        for (const auto& item : node)
        {
            CollectSpriteNames(item, file, names);
        }
        return;
    }
    if (!node.is_object())
    {
        return;
    }
    // The type is taken from this object alone, not inherited. A clip nested in an Animator
    // therefore has an empty component, and its "frames" is recognised by field name only.
    const std::string component =
        node.contains("type") && node["type"].is_string() ? node["type"].get<std::string>() : "";
    for (const auto& [key, value] : node.items())
    {
        if (IsSpriteField(component, key))
        {
            // An empty string names no sprite and is skipped, here and inside arrays.
            if (value.is_string() && !value.get<std::string>().empty())
            {
                names[value.get<std::string>()].insert(file);
            }
            else if (value.is_array())
            {
                for (const auto& item : value)
                {
                    if (item.is_string() && !item.get<std::string>().empty())
                    {
                        names[item.get<std::string>()].insert(file);
                    }
                }
            }
        }
        // Sprite fields are descended into as well, so objects held inside them are still
        // searched.
        CollectSpriteNames(value, file, names);
    }
}

fs::path AssetsFolder()
{
    return fs::path(CLEARWAY_SOURCE_DIR) / "assets";
}

SpriteNames ShippedSpriteNames()
{
    SpriteNames names;
    for (const char* folder : {"Objects", "Scenes", "Windows", "Hud"})
    {
        const fs::path root = AssetsFolder() / folder;
        if (!fs::is_directory(root))
        {
            continue;
        }
        for (const auto& entry : fs::recursive_directory_iterator(root))
        {
            if (entry.path().extension() != ".json")
            {
                continue;
            }
            std::ifstream in(entry.path());
            // With exceptions off, a malformed file yields a discarded value. The expectation
            // records the failure, nothing is collected from it, and the walk goes on to the other
            // files.
            const auto json = nlohmann::json::parse(in, nullptr, false);
            EXPECT_FALSE(json.is_discarded()) << entry.path();
            CollectSpriteNames(json, fs::relative(entry.path(), AssetsFolder()).generic_string(), names);
        }
    }
    return names;
}

// The extension is appended to the name, not substituted, so a name containing a dot stays whole:
// "a.b" is looked up as "a.b.png".
std::optional<fs::path> PictureOf(const std::string& name)
{
    for (const std::string_view extension : PICTURE_EXTENSIONS)
    {
        const fs::path file = AssetsFolder() / (name + std::string(extension));
        if (fs::is_regular_file(file))
        {
            return file;
        }
    }
    return std::nullopt;
}

TEST(PackagedPictures, FindsSpriteNamesInEveryKindOfSpriteField)
{
    const auto json = nlohmann::json::parse(R"({"components": [
        {"type": "SpriteRenderer", "sprite": "a"},
        {"type": "BushObject", "ripedSprite": "b", "takeWorkPrefab": "not a sprite"},
        {"type": "Animator", "clips": [{"frames": ["c", "d"]}]},
        {"type": "BridgeObject", "bridgeActive": "e"},
        {"type": "GateObject", "bridgeActive": "not a sprite of a gate"}],
        "children": [{"components": [{"type": "Image", "sprite": "f"}]}]})");
    SpriteNames names;
    CollectSpriteNames(json, "fixture", names);
    std::set<std::string> found;
    for (const auto& [name, files] : names)
    {
        found.insert(name);
    }
    EXPECT_EQ(found, (std::set<std::string>{"a", "b", "c", "d", "e", "f"}));
}

// Every sprite a shipped template, scene or window names has a picture, and the picture's header
// reads; the placeholder is left for data errors at run time.
TEST(PackagedPictures, EverySpriteNamedByShippedTemplatesScenesAndWindowsHasAPicture)
{
    const SpriteNames names = ShippedSpriteNames();
    // Missing folders are skipped silently, so without this floor an empty walk would let the
    // checks below pass with nothing examined.
    ASSERT_GT(names.size(), 50U) << "the walk found too few sprite names to be looking at the shipped files";
    // Problems are gathered and reported after the loop, so one run lists all of them.
    std::ostringstream missing;
    std::ostringstream unreadable;
    for (const auto& [name, files] : names)
    {
        const auto picture = PictureOf(name);
        if (!picture)
        {
            missing << "\n  " << name << " (named in";
            for (const auto& file : files)
            {
                missing << ' ' << file;
            }
            missing << ')';
            continue;
        }
        std::ifstream in(*picture, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        const auto size = engine::ReadPictureSize(bytes.str());
        if (!size || size->Width <= 0 || size->Height <= 0)
        {
            unreadable << "\n  " << picture->generic_string();
        }
    }
    EXPECT_TRUE(missing.str().empty()) << "sprites without a picture:" << missing.str();
    EXPECT_TRUE(unreadable.str().empty()) << "pictures whose size cannot be read:" << unreadable.str();
}

}  // namespace
