// Level-build cases a player meets on later levels: the camp the two-workers bonus brings, and
// buttons that share a tag.
#include "engine/core/GameObject.h"
#include "game/level/BaseInObject.h"
#include "game/level/GameManager.h"
#include "game/level/NeighbourServices.h"
#include "tests/game/level/LevelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

namespace level_test
{
namespace
{
using game::level::GameManager;
using game::level::Resource;
using Types = Resource::Types;

class TwoWorkersBonus final : public game::level::IGameBonusesManager
{
public:
    bool Active = true;

    bool BonuseIsActive(game::level::GameBonusTypes type) override
    {
        return Active && type == game::level::GameBonusTypes::TwoWorkers;
    }
};

struct TentCase
{
    std::string Name;
    int LevelNumber;
    bool Bonus;
    int CampLevel;
};

class TentSwap : public LevelFixture, public ::testing::WithParamInterface<TentCase>
{
};

// Sample level 1's first-level camp, built under another level number.
TEST_P(TentSwap, TheBonusBringsTheSecondCampFromLevelFourOn)
{
    const TentCase& c = GetParam();
    TwoWorkersBonus bonus;
    bonus.Active = c.Bonus;
    world.Provide<game::level::IGameBonusesManager>(&bonus);
    game::level::Level level = ReadSample(1);
    level.MaxUpgradeValues = {{"tent", 3}};
    Build(level, c.LevelNumber);
    const game::level::BaseInObject* camp = GameManager::I().CampObject().live();
    ASSERT_NE(camp, nullptr);
    ASSERT_NE(camp->AsBuilding(), nullptr);
    EXPECT_EQ(camp->AsBuilding()->UpgradeLevel(), c.CampLevel);
    // The level record itself is left as the file has it.
    const auto& objects =
        std::get<game::level::ObjectLayer>(level.LayerContainer.Layers.front()).LayerObjectContainer->Objects;
    EXPECT_TRUE(std::any_of(objects.begin(), objects.end(),
                            [](const auto& entry) { return entry.second.Name == "tent01"; }));
}

INSTANTIATE_TEST_SUITE_P(LevelBuild,
                         TentSwap,
                         ::testing::Values(TentCase{"LevelThreeKeepsTheFirstCamp", 3, true, 1},
                                           TentCase{"LevelFourSwaps", 4, true, 2},
                                           TentCase{"LevelFourWithoutTheBonusKeepsIt", 4, false, 1}),
                         [](const ::testing::TestParamInfo<TentCase>& param) { return param.param.Name; });

// Sample level 4 with a third button of the first button's tag, on a point of its own: Jason
// presses the first of a tag, Medea every later one.
using LevelBuildButtons = LevelFixture;

std::size_t PathLayerIndex(const game::level::Level& level)
{
    const auto& layers = level.LayerContainer.Layers;
    for (std::size_t i = 0; i < layers.size(); ++i)
    {
        if (std::holds_alternative<game::level::PathLayer>(layers[i]))
        {
            return i;
        }
    }
    return layers.size();
}

TEST_F(LevelBuildButtons, TheFirstButtonOfATagNeedsJasonAndEveryLaterOneMedea)
{
    game::level::Level level = ReadSample(4);
    auto& layer = std::get<game::level::ObjectLayer>(level.LayerContainer.Layers.front());
    auto& objects = layer.LayerObjectContainer->Objects;
    const auto button = std::find_if(objects.begin(), objects.end(),
                                     [](const auto& entry) { return entry.second.Name == "button01"; });
    ASSERT_NE(button, objects.end());
    // A point of its own for the third button, joined to the first button's point.
    auto& graph = std::get<game::level::PathLayer>(level.LayerContainer.Layers.at(PathLayerIndex(level)));
    ASSERT_TRUE(graph.PathGraph.has_value());
    const std::string& firstPoint = button->second.PointIDs.front();
    const auto first = std::find_if(graph.PathGraph->Points.begin(), graph.PathGraph->Points.end(),
                                    [&firstPoint](const auto& point) { return point.ID == firstPoint; });
    ASSERT_NE(first, graph.PathGraph->Points.end());
    const std::string freePoint = "third-button-point";
    graph.PathGraph->Points.push_back({freePoint, first->Position + engine::Vec2{0.0F, -60.0F}});
    graph.PathGraph->Joints.push_back({"third-button-joint", firstPoint, freePoint});
    game::level::LayerObject third = button->second;
    third.PointIDs = {freePoint};
    objects.emplace_back("third-button", third);
    Build(level, 4);
    const std::vector<GameManager::ObjectRef>& buttons = GameManager::I().ButtonObjects;
    ASSERT_EQ(buttons.size(), 3U);
    EXPECT_EQ(buttons[0]->RequiredResources.front().Type, Types::Jaison);
    EXPECT_EQ(buttons[1]->RequiredResources.front().Type, Types::Medea);
    EXPECT_EQ(buttons[2]->RequiredResources.front().Type, Types::Medea);
}

}  // namespace
}  // namespace level_test
