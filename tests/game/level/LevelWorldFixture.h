#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Packaged.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EngineComponents.h"
#include "game/GameModule.h"
#include "game/level/BaseInObject.h"
#include "game/level/GameManager.h"
#include "game/level/GameResourceManager.h"
#include "game/level/LevelTaskController.h"
#include "game/level/NeighbourServices.h"
#include "game/level/OverseerController.h"
#include "game/objects/BuildObject.h"
#include "game/objects/CampObject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace level_world_test
{

constexpr float STEP = 1.0F / 60.0F;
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
class LevelWorldTest : public ::testing::Test
{
protected:
    LevelWorldTest()
    {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "data");
        std::filesystem::create_directories(root / "assets" / "Objects");
        engine::RegisterEngineComponents(registry);
        game::RegisterComponents(registry);
        world.Provide(&packaged);
        world.Provide(&templates);
        world.Provide<game::level::IAwardHandler>(&awards);
        world.Provide<game::level::IGameBonusesManager>(&bonuses);
        world.Provide<game::level::IGameGUIManager>(&gui);
    }

    ~LevelWorldTest() override { std::filesystem::remove_all(root); }

    LevelWorldTest(const LevelWorldTest&) = delete;
    LevelWorldTest& operator=(const LevelWorldTest&) = delete;

    void WriteTemplate(const std::string& name, const std::string& json)
    {
        std::ofstream(root / "assets" / "Objects" / (name + ".json")) << json;
        templates.Index("Objects");
    }

    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            world.Step(STEP, STEP);
        }
    }

    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / STEP + 0.5F)); }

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

    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("clearway-level-world-" + std::to_string(::getpid()));
    engine::Packaged packaged{root / "data", root / "assets"};
    engine::ComponentRegistry registry;
    engine::TemplateLibrary templates{packaged, registry};
    RecordingAwards awards;
    FakeBonuses bonuses;
    RecordingGui gui;
    engine::World world;
    // The test's own path graph, built by hand instead of by the level build.
    game::level::Graph graph;
};

}  // namespace level_world_test
