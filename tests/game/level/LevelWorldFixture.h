#pragma once

#include "engine/render/SpriteRenderer.h"
#include "game/level/BaseInObject.h"
#include "game/level/GameManager.h"
#include "game/level/GameResourceManager.h"
#include "game/level/LevelTaskController.h"
#include "game/level/NeighbourServices.h"
#include "game/level/OverseerController.h"
#include "game/objects/BuildObject.h"
#include "game/objects/CampObject.h"
#include "tests/support/LogCheck.h"
#include "tests/support/WorldFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace level_world_test
{

using clearway::test::STEP;
using game::level::Resource;
using Types = game::level::Resource::Types;

// Every trophy addition, in order.
class RecordingAwards final : public game::level::IAwardHandler
{
public:
    std::vector<std::pair<std::string, int>> Calls;

    void UpdateAward(std::string_view key, int increaseValue) override
    {
        Calls.emplace_back(std::string(key), increaseValue);
    }
};

// Timed game bonuses switched on by the test.
class FakeBonuses final : public game::level::IGameBonusesManager
{
public:
    std::set<game::level::GameBonusTypes> Active;

    bool BonuseIsActive(game::level::GameBonusTypes type) override { return Active.contains(type); }
};

// The interface calls of map objects, in order.
class RecordingGui final : public game::level::IGameGUIManager
{
public:
    std::vector<std::string> Calls;

    void HideNoResourcesPanel() override { Calls.emplace_back("HideNoResourcesPanel"); }

    void HideActionInfo() override { Calls.emplace_back("HideActionInfo"); }

    void HideNeedCredenceInfo() override { Calls.emplace_back("HideNeedCredenceInfo"); }
};

// A level world: the engine's and the game's component types, templates from a scratch asset
// folder, the recording neighbours, and helpers that put map objects on graph nodes.
class LevelWorldTest : public clearway::test::WorldTest
{
protected:
    LevelWorldTest()
        : WorldTest(clearway::test::Packages::Scratch)
    {
        std::filesystem::create_directories(root / "assets" / "Objects");
        world.Provide<game::level::IAwardHandler>(&awards);
        world.Provide<game::level::IGameBonusesManager>(&bonuses);
        world.Provide<game::level::IGameGUIManager>(&gui);
    }

    void WriteTemplate(const std::string& name, const std::string& json)
    {
        std::ofstream(root / "assets" / "Objects" / (name + ".json")) << json;
        templates.Index("Objects");
    }

    static game::level::GameManager& Manager() { return game::level::GameManager::I(); }

    static game::level::GameResourceManager& Stock() { return game::level::GameResourceManager::I(); }

    // A free node of the test's graph at a position.
    game::level::NodePtr Point(float x, float y)
    {
        auto node = std::make_shared<game::level::Node>(engine::Vec2{x, y});
        graph.AddNode(node);
        return node;
    }

    void Join(const game::level::NodePtr& a, const game::level::NodePtr& b) { graph.AddNode(a, b); }

    // A map object of kind T with a sprite on an occupied node of its own at `position`, joined to
    // `points`, registered; `setUp` sets its fields before it wakes, as a template would.
    template <typename T, typename SetUp>
    T& MakeObject(const std::string& name,
                  engine::Vec2 position,
                  std::initializer_list<game::level::NodePtr> points,
                  SetUp setUp)
    {
        engine::GameObject& object = world.BeginBuild(name);
        object.transform().LocalPosition = position;
        object.AddComponent<engine::SpriteRenderer>().SetSpriteName(name);
        T& component = object.AddComponent<T>();
        component.Node = std::make_shared<game::level::Node>(position);
        component.Node->IsFree = false;
        for (const auto& point : points)
        {
            graph.AddNode(component.Node, point);
        }
        setUp(component);
        world.EndBuild(object);
        Manager().AddObject(component);
        return component;
    }

    template <typename T>
    T& MakeObject(const std::string& name,
                  engine::Vec2 position,
                  std::initializer_list<game::level::NodePtr> points)
    {
        return MakeObject<T>(name, position, points, [](T&) {});
    }

    // The level's camp, with `capacity` workers, registered as the tent.
    game::objects::CampObject&
    MakeCamp(engine::Vec2 position, std::initializer_list<game::level::NodePtr> points, int capacity = 2)
    {
        auto& camp = MakeObject<game::objects::CampObject>("tent01", position, points,
                                                           [capacity](game::objects::CampObject& c)
                                                           { c.countCharacters = capacity; });
        auto& controller = world.CreateObject("BuildObjectController, camp")
                               .AddComponent<game::objects::BuildObjectController>();
        controller.BaseBuildObject = &camp;
        camp.BuildObjectController = &controller;
        Manager().mainTentController = &controller;
        return camp;
    }

    // Marks the level built, as the level build does when it is done.
    static void FinishBuild() { Manager().inited = true; }

    // The hand-built world has no actions table, no work points and no building keys, and the
    // game reports each as missing data; any other error still fails the test.
    clearway::test::AllowErrors dataGaps{{"The actions table Configs/Actions.csv cannot be read",
                                          "in the actions table", "names no kind",
                                          "no work point; it cannot be ordered"}};
    RecordingAwards awards;
    FakeBonuses bonuses;
    RecordingGui gui;
    // The test's own path graph, built by hand instead of by the level build.
    game::level::Graph graph;
};

}  // namespace level_world_test
