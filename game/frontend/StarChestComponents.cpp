/*
 * Tells the component registry how to build the star chest, its flying elements, the prize window
 * and the bonus icons from data. Each type is registered under a text name, and each field name is
 * bound to a member, either directly or through a link helper. RegisterStarChestComponents is the
 * entry point and runs the three groups in turn; SpriteFields adds the shared set of bonus
 * pictures to the two types that carry one.
 */
#include "game/frontend/StarChestComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/LinkFields.h"
#include "game/frontend/BonusIcon.h"
#include "game/frontend/GameBonusesUIManager.h"
#include "game/frontend/PrizeWindow.h"
#include "game/frontend/StarChest.h"

#include <array>
#include <string>

namespace game::frontend
{

namespace
{
using foundation::Link;
using foundation::Links;

// The picture fields of the bonus types, in the order of the types.
constexpr std::array<const char*, 8> SPRITE_FIELDS = {
    "characterMoveSpeed", "characterWorkSpeed", "buildsCost",        "twoWorkers", "market",
    "enemyCost",          "levelBonusCooldown", "levelBonusDuration"};

// Registers one text field per bonus type on a component that holds a BonusSprites member. The
// member pointer lets the same loop serve FlyingPrizeElement and GameBonusElement. The position in
// SPRITE_FIELDS is also the index written to, so "characterMoveSpeed" fills entry 0 and
// "twoWorkers" entry 3; reordering the names would put pictures on the wrong bonus.
template <typename C, typename Builder>
void SpriteFields(Builder& builder, BonusSprites C::*member)
{
    for (std::size_t i = 0; i < SPRITE_FIELDS.size(); ++i)
    {
        // The setter captures the index and member pointer by value, since it can be called after
        // this loop has ended. A JSON value that is not a string makes get throw a type error.
        builder.Field(SPRITE_FIELDS[i], std::function<void(C&, const nlohmann::json&)>(
                                            [member, i](C& c, const nlohmann::json& v)
                                            { (c.*member)[i] = v.get<std::string>(); }));
    }
}

void RegisterChest(engine::ComponentRegistry& registry)
{
    // The speeds of 800 for a star and 1200 for a chest set in the class are starting values that
    // this field can replace.
    registry.Register<FlyingStarElement>("FlyingStarElement").Field("speed", &FlyingStarElement::speed);
    registry.Register<FlyingChestElement>("FlyingChestElement").Field("speed", &FlyingChestElement::speed);
    // Objects in the scene are bound with Link, the list of star slots with Links, and plain
    // values by member pointer. The flying chest is a plain string because AnimateChests uses it
    // as a template key to make new copies, not as a reference to an existing object.
    registry.Register<GameBonusBlock>("GameBonusBlock")
        .Field("openChestObject", Link(&GameBonusBlock::openChestObject))
        .Field("closeChestObject", Link(&GameBonusBlock::closeChestObject))
        .Field("activeStarSprite", &GameBonusBlock::activeStarSprite)
        .Field("unactiveStarSprite", &GameBonusBlock::unactiveStarSprite)
        .Field("stars", Links(&GameBonusBlock::stars))
        .Field("flyingChestElementPrefab", &GameBonusBlock::flyingChestElementPrefab)
        .Field("flyingChestParent", Link(&GameBonusBlock::flyingChestParent));
    // The two flying and effect templates and the bonus element are likewise bound directly, while
    // the container, the stars' parent and the chest block go through Link.
    registry.Register<GameBonusesUIManager>("GameBonusesUIManager")
        .Field("gameBonusElementPrefab", &GameBonusesUIManager::gameBonusElementPrefab)
        .Field("bonusOverEffectPrefab", &GameBonusesUIManager::bonusOverEffectPrefab)
        .Field("elementContainer", Link(&GameBonusesUIManager::elementContainer))
        .Field("flyingStarElementPrefab", &GameBonusesUIManager::flyingStarElementPrefab)
        .Field("flyingStarsParent", Link(&GameBonusesUIManager::flyingStarsParent))
        .Field("bonusBlock", Link(&GameBonusesUIManager::bonusBlock))
        .Field("isMap", &GameBonusesUIManager::isMap);
}

void RegisterPrizeWindow(engine::ComponentRegistry& registry)
{
    registry.Register<GameBonusPanelChest>("GameBonusPanelChest")
        .Field("emptyEffect", Link(&GameBonusPanelChest::emptyEffect))
        .Field("openChestSprite", &GameBonusPanelChest::openChestSprite)
        .Field("closeChestSprite", &GameBonusPanelChest::closeChestSprite)
        .Field("fakePrizeImage", Link(&GameBonusPanelChest::fakePrizeImage));
    // Kept in a named variable because SpriteFields takes the builder by non-const reference,
    // which a temporary cannot bind to.
    auto prize = registry.Register<FlyingPrizeElement>("FlyingPrizeElement");
    prize.Field("image", Link(&FlyingPrizeElement::image));
    SpriteFields(prize, &FlyingPrizeElement::sprites);
    registry.Register<GameBonusPanel>("GameBonusPanel")
        .Field("chests", Links(&GameBonusPanel::chests))
        .Field("prizeEndPoint", Link(&GameBonusPanel::prizeEndPoint))
        .Field("flyingPrize", Link(&GameBonusPanel::flyingPrize))
        .Field("title", Link(&GameBonusPanel::title))
        .Field("prizeDescription", Link(&GameBonusPanel::prizeDescription))
        .Field("bonusElementPointPrefab", &GameBonusPanel::bonusElementPointPrefab)
        .Field("bonusElementPointContainer", Link(&GameBonusPanel::bonusElementPointContainer))
        .Field("normalChestPosition", &GameBonusPanel::normalChestPosition)
        .Field("highChestPosition", &GameBonusPanel::highChestPosition);
    registry.Register<PanelBonusAppearHint>("PanelBonusAppearHint")
        .Field("buttonOk", Link(&PanelBonusAppearHint::buttonOk));
}

void RegisterIcons(engine::ComponentRegistry& registry)
{
    auto icon = registry.Register<GameBonusElement>("GameBonusElement");
    icon.Field("iconImage", Link(&GameBonusElement::iconImage))
        .Field("timeValueText", Link(&GameBonusElement::timeValueText))
        .Field("greenColor", &GameBonusElement::greenColor)
        .Field("orangeColor", &GameBonusElement::orangeColor)
        .Field("redColor", &GameBonusElement::redColor)
        .Field("timeoutEffect", Link(&GameBonusElement::timeoutEffect));
    // Adds the eight picture fields to the same builder, next to the icon's own fields, so their
    // names must not clash with those registered above.
    SpriteFields(icon, &GameBonusElement::sprites);
    registry.Register<BonusOverEffect>("BonusOverEffect")
        .Field("lifetime", &BonusOverEffect::lifetime)
        .Field("growth", &BonusOverEffect::growth);
    registry.Register<PanelBonusDescription>("PanelBonusDescription")
        .Field("text", Link(&PanelBonusDescription::text));
}
}  // namespace

// Needs a registry that outlives the call only as far as its user does; nothing is kept here.
void RegisterStarChestComponents(engine::ComponentRegistry& registry)
{
    RegisterChest(registry);
    RegisterPrizeWindow(registry);
    RegisterIcons(registry);
}

}  // namespace game::frontend
