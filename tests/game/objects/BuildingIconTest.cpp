// The sign over a building and its tooltips, on the sample levels: shown while the next level can
// be ordered, green only when the level can pay it, gone while the order waits.
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/foundation/LocalizationManager.h"
#include "game/level/GameManager.h"
#include "game/level/GameResourceManager.h"
#include "game/level/IconAvailableUpgrade.h"
#include "game/level/NeighbourServices.h"
#include "game/level/OverseerController.h"
#include "game/objects/CampObject.h"
#include "game/objects/ProductionBuildObject.h"
#include "tests/game/level/LevelFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace level_test
{
namespace
{
using game::level::GameManager;
using game::level::GameResourceManager;
using game::level::IconAvailableUpgrade;
using game::level::Resource;
using Types = Resource::Types;

// Keeps the tooltips the objects ask for.
class TooltipRecorder final : public game::level::IGameGUIManager
{
public:
    struct Shown
    {
        std::string Title;
        std::vector<Resource> Need;
        std::vector<Resource> Income;
        // Tells the two ways in apart: false for a tooltip from ShowActionInfo, true for one from
        // OnObjectClickedMobile.
        bool Tapped = false;
    };

    // Kept in the order of the calls, so back() is the latest. Nothing here removes an entry.
    std::vector<Shown> Tooltips;

    // The hide calls do nothing, so a tooltip stays on record after the game has asked to close
    // it.
    void HideNoResourcesPanel() override {}

    void HideActionInfo() override {}

    void HideNeedCredenceInfo() override {}

    void ShowActionInfo(const std::string& title,
                        const std::vector<Resource>& required,
                        const std::vector<Resource>& income,
                        game::level::BaseInObject* /*obj*/) override
    {
        Tooltips.push_back({title, required, income, false});
    }

    void OnObjectClickedMobile(const std::string& title,
                               const std::vector<Resource>& required,
                               const std::vector<Resource>& income,
                               game::level::BaseInObject* /*obj*/) override
    {
        Tooltips.push_back({title, required, income, true});
    }
};

class BuildingIconTest : public LevelFixture
{
protected:
    // Provided in the constructor, so the recorder is in place before a test builds its level.
    BuildingIconTest() { world.Provide<game::level::IGameGUIManager>(&gui); }

    // Level 1 with the camp allowed up to `cap`, and the stock emptied of wood.
    game::objects::CampObject& CampOfLevelOne(int cap)
    {
        game::level::Level level = ReadSample(1);
        level.MaxUpgradeValues = {{"tent", cap}};
        // With no wood at the start the upgrade cannot be paid, so the sign has to begin in its
        // unavailable picture.
        level.StartWood = 0;
        Build(level, 1);
        auto* camp = GameManager::I().CampObject().As<game::objects::CampObject>().live();
        EXPECT_NE(camp, nullptr);
        return *camp;
    }

    // Gives null when the building has no live icon. The two helpers below turn that into "not
    // shown" and an empty name, so a missing sign fails an expectation instead of crashing.
    static engine::GameObject* IconObject(game::objects::BuildObject& building)
    {
        IconAvailableUpgrade* icon = building.IconAvailable().live();
        return icon != nullptr ? &icon->gameObject() : nullptr;
    }

    static bool Shown(game::objects::BuildObject& building)
    {
        // Reads the sign's own active flag, not that of the objects above it.
        const engine::GameObject* icon = IconObject(building);
        return icon != nullptr && icon->ActiveSelf();
    }

    static std::string Sprite(game::objects::BuildObject& building)
    {
        const engine::GameObject* icon = IconObject(building);
        auto* renderer = icon != nullptr ? icon->GetComponent<engine::SpriteRenderer>() : nullptr;
        return renderer != nullptr ? renderer->CurrentSprite().Name : std::string();
    }

    TooltipRecorder gui;
};

TEST_F(BuildingIconTest, TheCampsIconTurnsGreenWhenTheStockCoversTheUpgradeAndHidesWhileOrdered)
{
    // The camp stands at level 1, so a cap of 2 leaves exactly one upgrade to offer.
    game::objects::CampObject& camp = CampOfLevelOne(2);
    ASSERT_NE(IconObject(camp), nullptr) << "every camp template carries the sign";
    EXPECT_TRUE(Shown(camp));
    EXPECT_EQ(Sprite(camp), "icon_upgrade_unavailable") << "no wood in stock";

    GameManager& manager = GameManager::I();
    // Adds just the cost to a stock without wood, so the sign must turn green when the stock
    // equals the price. No step runs in between: the picture follows the stock change at once.
    manager.AddResources(camp.RequiredResources, false);
    EXPECT_EQ(Sprite(camp), "icon_upgrade_available");

    const engine::PointerEvent tap{};
    camp.OnPointerClick(tap);
    // No step has run since the tap, so the order is still waiting and can be cancelled by the
    // second tap.
    ASSERT_TRUE(manager.InputUserHandler().ObjectInOrder(camp));
    EXPECT_FALSE(Shown(camp)) << "the flag stands there instead";
    ASSERT_FALSE(gui.Tooltips.empty());
    EXPECT_TRUE(gui.Tooltips.back().Tapped);
    EXPECT_EQ(gui.Tooltips.back().Title,
              game::foundation::LocalizationManager::GetLocalizedString("title_build_tent01"));
    // The tooltip still names the full cost although the tap has already placed the order.
    EXPECT_EQ(gui.Tooltips.back().Need, camp.RequiredResources);
    EXPECT_TRUE(gui.Tooltips.back().Income.empty());

    // A second tap cancels the waiting order: the sign is back, green again with the refund.
    camp.OnPointerClick(tap);
    EXPECT_FALSE(manager.InputUserHandler().ObjectInOrder(camp));
    EXPECT_TRUE(Shown(camp));
    // Green again without new resources: the stock held only what the first tap took, so the
    // refund must have come back in full.
    EXPECT_EQ(Sprite(camp), "icon_upgrade_available");
}

TEST_F(BuildingIconTest, HoveringTheCampShowsTheNextLevelsCostOnlyWhileItCanBeRaised)
{
    game::objects::CampObject& raisable = CampOfLevelOne(2);
    raisable.OnPointerEnter({});
    // One hover asks for one tooltip, so front() below is the hover's own.
    ASSERT_EQ(gui.Tooltips.size(), 1U);
    EXPECT_FALSE(gui.Tooltips.front().Tapped);
    EXPECT_EQ(gui.Tooltips.front().Need,
              (std::vector<Resource>{Resource(Types::Wood, 4), Resource(Types::Worker, 1)}));
}

TEST_F(BuildingIconTest, ACampTheLevelDoesNotLetRiseHasNoSignAndNoHoverTooltip)
{
    // The cap equals the camp's own level, which leaves nothing to offer.
    game::objects::CampObject& camp = CampOfLevelOne(1);
    // The sign exists but is inactive. Without this check, Shown would also be false for a camp
    // that has no sign at all.
    ASSERT_NE(IconObject(camp), nullptr);
    EXPECT_FALSE(Shown(camp));
    camp.OnPointerEnter({});
    EXPECT_TRUE(gui.Tooltips.empty());
    // Ten wood is more than the four the upgrade would cost, so only the cap can keep the sign
    // hidden.
    GameManager::I().AddResources(std::vector<Resource>{Resource(Types::Wood, 10)}, false);
    EXPECT_FALSE(Shown(camp)) << "a stock change does not bring it up";
}

// Level 5's farm stands as a site: its sign shows the build pictures, and a hover shows what the
// first level will drop.
TEST_F(BuildingIconTest, AFarmSiteShowsTheBuildSignAndItsYieldOnHover)
{
    Build(5);
    auto* farm =
        GameManager::I().GetObjectOnNamePart("farm").As<game::objects::ProductionBuildObject>().live();
    ASSERT_NE(farm, nullptr);
    // Level 0 is the site before anything is built, so the next level is the first one.
    ASSERT_EQ(farm->Upgrade, 0);
    ASSERT_NE(IconObject(*farm), nullptr);
    EXPECT_TRUE(Shown(*farm));
    // Searching backwards from position 0 tests for a prefix. The rest of the name is left open,
    // so the test does not depend on whether the stock can pay.
    EXPECT_EQ(Sprite(*farm).rfind("icon_build_", 0), 0U) << Sprite(*farm);
    farm->OnPointerEnter({});
    ASSERT_EQ(gui.Tooltips.size(), 1U);
    // The camp's tooltip has an empty income; a production building's must say what it will yield.
    EXPECT_FALSE(gui.Tooltips.front().Income.empty()) << "the first level's drop";
}

}  // namespace
}  // namespace level_test
