#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/EngineComponents.h"
#include "game/GameModule.h"
#include "game/level/BaseCharacter.h"
#include "game/level/BaseInObject.h"
#include "game/level/GameManager.h"
#include "game/level/GameResourceManager.h"
#include "game/level/NeighbourServices.h"
#include "game/level/OverseerController.h"
#include "game/objects/BuildObject.h"
#include "game/objects/CampObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace orders_test
{

constexpr float STEP = 1.0F / 60.0F;
using game::level::BaseCharacter;
using game::level::Resource;
using Types = game::level::Resource::Types;
using CharacterList = game::level::IOverseer::CharacterList;

class SilentGui final : public game::level::IGameGUIManager
{
public:
    void HideNoResourcesPanel() override {}

    void HideActionInfo() override {}

    void HideNeedCredenceInfo() override {}
};

// One request the dispatch loop made of the camp.
struct Request
{
    int CountWorkers = 0;
    std::string Target;
    bool Jaison = false;
    bool Medea = false;
    float Time = 0.0F;
};

// A camp that answers the dispatch loop from a script: each request takes the next list, or an
// empty one when the script has run out.
class ScriptedCamp final : public game::objects::CampObject
{
public:
    std::deque<CharacterList> Answers;
    std::vector<Request> Requests;

    engine::Task<CharacterList> GetFreeCharacters(int countWorkers,
                                                  game::level::NodePtr target,
                                                  std::vector<Resource> needResources,
                                                  bool jaison,
                                                  bool medea) override
    {
        (void)needResources;
        std::string name;
        if (const auto* entry = game::level::GameManager::I().Objects.Find(*target); entry != nullptr)
        {
            name = entry->Object->gameObject().Name();
        }
        Requests.push_back(
            {countWorkers, name, jaison, medea, static_cast<float>(world().GetClock().Time())});
        CharacterList answer;
        if (!Answers.empty())
        {
            answer = Answers.front();
            Answers.pop_front();
        }
        co_return answer;
    }

protected:
    // No actions table and no building timers in these tests.
    void Start() override {}
};

// A level world built by hand: a path graph in the level controller, map objects on nodes of
// their own with one work point, a scripted camp and characters that can be sent.
class OrdersTest : public ::testing::Test
{
protected:
    OrdersTest()
    {
        engine::RegisterEngineComponents(registry);
        game::RegisterComponents(registry);
        world.Provide<game::level::IGameGUIManager>(&gui);
        Manager().inited = true;
    }

    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            world.Step(STEP, STEP);
        }
    }

    void StepSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds / STEP))); }

    static game::level::GameManager& Manager() { return game::level::GameManager::I(); }

    static game::level::GameResourceManager& Stock() { return game::level::GameResourceManager::I(); }

    static game::level::OverseerController& Queue() { return game::level::OverseerController::I(); }

    game::level::NodePtr Point(float x, float y)
    {
        auto node = std::make_shared<game::level::Node>(engine::Vec2{x, y});
        Manager().Graph.AddNode(node);
        return node;
    }

    static void Join(const game::level::NodePtr& a, const game::level::NodePtr& b)
    {
        Manager().Graph.AddNode(a, b);
    }

    // A map object of kind T on an occupied node of its own joined to `points`, with one work
    // point, available, registered; `setUp` sets its fields before it wakes.
    template <typename T>
    T& MakeObject(const std::string& name,
                  engine::Vec2 position,
                  std::initializer_list<game::level::NodePtr> points,
                  const std::function<void(T&)>& setUp = {})
    {
        engine::GameObject& object = world.BeginBuild(name);
        object.transform().LocalPosition = position;
        T& component = object.AddComponent<T>();
        world.CreateInBuild("WorkPoint", object.transform());
        component.WorkPointNames = {"WorkPoint"};
        component.Node = std::make_shared<game::level::Node>(position);
        component.Node->IsFree = false;
        for (const auto& point : points)
        {
            Join(component.Node, point);
        }
        if (setUp)
        {
            setUp(component);
        }
        world.EndBuild(object);
        component.Available = true;
        Manager().AddObject(component);
        return component;
    }

    ScriptedCamp&
    MakeCamp(engine::Vec2 position, std::initializer_list<game::level::NodePtr> points, int capacity)
    {
        auto& camp = MakeObject<ScriptedCamp>("tent01", position, points,
                                              [capacity](ScriptedCamp& c) { c.countCharacters = capacity; });
        engine::GameObject& holder = world.CreateObject("BuildObjectController, camp");
        auto& controller = holder.AddComponent<game::objects::BuildObjectController>();
        // Only found through; it never replaces this test camp.
        holder.SetActive(false);
        controller.BaseBuildObject = &camp;
        camp.BuildObjectController = &controller;
        Manager().mainTentController = &controller;
        return camp;
    }

    // A character standing at its home, ready to be sent.
    BaseCharacter&
    MakeCharacter(const std::string& name, BaseCharacter::Types type, game::level::BaseInObject& home)
    {
        engine::GameObject& object = world.CreateObject(name);
        object.transform().LocalPosition = home.transform().Position();
        auto& character = object.AddComponent<BaseCharacter>();
        character.Type = type;
        character.Home = &home;
        return character;
    }

    engine::ComponentRegistry registry;
    SilentGui gui;
    engine::World world;
};

}  // namespace orders_test
