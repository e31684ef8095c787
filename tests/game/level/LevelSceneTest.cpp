// A level scene built headless from a sample level file and the packaged object templates.
#include "engine/assets/Packaged.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Log.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/render/Camera.h"
#include "engine/ui/EngineComponents.h"
#include "game/GameModule.h"
#include "game/foundation/ResourceManager.h"
#include "game/level/GameManager.h"
#include "game/level/GameResourceManager.h"
#include "game/level/LevelGraph.h"
#include "game/level/LevelReader.h"
#include "game/objects/CampObject.h"
#include "game/objects/NormalResourceObject.h"
#include "tests/support/TestData.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{

using game::level::BaseInObject;
using game::level::GameManager;
using Types = game::level::Resource::Types;

// The names keep the order of the result and repeat for objects that share a template, so a
// comparison checks sorting and duplicates as well as membership. Every reference must still point
// to an object, since each one is dereferenced.
std::vector<std::string> NamesOf(const std::vector<GameManager::ObjectRef>& objects)
{
    std::vector<std::string> names;
    for (const auto& object : objects)
    {
        names.push_back(object->Name());
    }
    return names;
}

class LevelSceneTest : public ::testing::Test
{
protected:
    // Component types are registered before the templates are indexed or instantiated, because a
    // template names its components by type. Both asset sources are provided to the world before
    // its first object is created.
    LevelSceneTest()
    {
        engine::RegisterEngineComponents(registry);
        game::RegisterComponents(registry);
        templates.Index("Objects");
        world.Provide(&packaged);
        world.Provide(&templates);
        engine::GameObject& camera = world.CreateObject("Main Camera");
        camera.AddComponent<engine::Camera>().OrthographicSize = 300.0F;
    }

    // Spawns the level's objects as the level build will: every layer object but the homes, from
    // its template, on its own node, registered by node and by id; the tent becomes the camp.
    void Build(int number)
    {
        // The number is padded to two digits, so level 1 is read from "Levels/Level01/Level.txt".
        const std::optional<std::string> text =
            packaged.ReadData(fmt::format("Levels/Level{:02}/Level.txt", number));
        // A failed fatal assertion returns from Build alone; the calling test still goes on to its
        // own checks.
        ASSERT_TRUE(text);
        const game::level::Level level = game::level::ReadLevel(*text, number);
        game::level::LevelGraph built = game::level::BuildLevelGraph(level, number);
        GameManager& manager = GameManager::I();
        const auto& objects = level.GetObjectLayer()->LayerObjectContainer->Objects;
        // The index also counts the skipped homes, because ObjectNodes[i] belongs to objects[i].
        // Counting only spawned objects would give every object after a home the wrong node.
        for (std::size_t i = 0; i < objects.size(); ++i)
        {
            const auto& [id, layerObject] = objects[i];
            // Lowering the name lets one spelling cover all cases, so "JasonHome" is caught by
            // "jason", and the same lowered name is the key for the template lookup.
            const std::string name = game::foundation::ResourceManager::ToLower(layerObject.Name);
            if (name.find("jason") != std::string::npos || name.find("medea") != std::string::npos
                || name.find("worker") != std::string::npos)
            {
                continue;
            }
            const auto* asset = game::foundation::ResourceManager::I().GetObjectPrefab(name);
            ASSERT_NE(asset, nullptr) << name;
            engine::GameObject* spawned = templates.Instantiate(world, *asset);
            ASSERT_NE(spawned, nullptr) << name;
            spawned->transform().SetPosition(layerObject.Position);
            auto* object = spawned->GetComponent<BaseInObject>();
            ASSERT_NE(object, nullptr) << name;
            object->Node = built.ObjectNodes[i].second;
            object->LayerObject = layerObject;
            // This subscription is what carries a later OnDestroyed call on the object to the
            // manager, which the rock test relies on.
            object->SubscribeOnDestroyed(
                [](const game::level::NodePtr& node) { GameManager::I().OnObjectDestroyed(node); }, &manager);
            // The manager gets two indexes for the same object: AddObject files it for the lookups
            // by node, name and key, and ObjectsOnID serves the lookup by the id from the level
            // file.
            manager.AddObject(*object);
            manager.ObjectsOnID[id] = object;
            if (auto* camp = dynamic_cast<game::objects::CampObject*>(object))
            {
                // Only the camp gets a controller here. The link is set in both directions, and
                // the manager keeps the same controller as its main tent.
                auto& controller = world.CreateObject("BuildObjectController, " + id)
                                       .AddComponent<game::objects::BuildObjectController>();
                controller.BaseBuildObject = camp;
                camp->BuildObjectController = &controller;
                manager.mainTentController = &controller;
            }
        }
        // The graph moves out only after the loop has taken the nodes from built, and inited is
        // set last, when objects, graph and starting food are all in place.
        manager.Graph = std::move(built.Graph);
        manager.PointNodes = std::move(built.PointNodes);
        manager.AddResources(std::vector<game::level::Resource>{{Types::Food, level.StartFood}}, false);
        manager.inited = true;
    }

    // Members are built in this order: the template library needs the packaged files and the
    // registry, and the backend needs the world, so each must follow what it is built from.
    engine::Packaged packaged{clearway::test::TestDataRoot(),
                              std::filesystem::path(CLEARWAY_SOURCE_DIR) / "assets"};
    engine::ComponentRegistry registry;
    engine::TemplateLibrary templates{packaged, registry};
    engine::World world;
    engine::HeadlessBackend backend{world};
};

TEST_F(LevelSceneTest, EveryPackagedObjectTemplateLoads)
{
    engine::log::Capture log;
    const std::vector<std::string> keys = templates.Keys("Objects");
    // Without this check an empty index would let the loop below pass without loading anything.
    EXPECT_FALSE(keys.empty());
    for (const std::string& key : keys)
    {
        EXPECT_NE(templates.Load(key), nullptr) << key;
    }
    EXPECT_EQ(log.Count(engine::log::Level::Error), 0);
}

TEST_F(LevelSceneTest, TheRegistryOfTheFirstSampleLevelAnswers)
{
    Build(1);
    GameManager& manager = GameManager::I();
    std::vector<std::string> order;
    for (const auto& [node, object] : manager.Objects)
    {
        order.push_back(object->Name());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"tent01", "tree01", "rock01", "berry01", "tree01"}));
    EXPECT_EQ(manager.ObjectsOnID.size(), 5U);
    ASSERT_TRUE(manager.CampObject());
    EXPECT_EQ(manager.CampObject().As<game::objects::CampObject>()->MaxCharacters(), 2);
    EXPECT_EQ(manager.GetObject(std::string_view("a5c7bac6-a99b-4634-ada1-1e9451fc914b"))->Name(), "rock01");
    EXPECT_EQ(NamesOf(manager.GetObjectsWithResource(Types::Wood)),
              (std::vector<std::string>{"tree01", "tree01"}));
    EXPECT_EQ(NamesOf(manager.GetObjectsWithResource(Types::Food)), (std::vector<std::string>{"berry01"}));
    // The prefix picks the trees and the berry bush but leaves out the rock, whose key starts with
    // "act_clear".
    EXPECT_EQ(NamesOf(manager.GetObjectsOnStartWithActionKey("ACT_TAKE")),
              (std::vector<std::string>{"tree01", "berry01", "tree01"}));
    EXPECT_EQ(NamesOf(manager.GetObjectsOnActionKey("act_clear_rock01")),
              (std::vector<std::string>{"rock01"}));
    // The upper-case part still finds "tree01", so name parts match without regard to case. From x
    // 400 the tree at x 340 is 60 units away and wins over the one further left.
    const auto farTree = manager.GetNearestObject({400.0F, 100.0F}, "TREE");
    ASSERT_TRUE(farTree);
    EXPECT_EQ(farTree->transform().Position(), (engine::Vec2{340.0F, 100.0F}));
    // All five names contain "0", so nothing is filtered out and the result shows the order alone,
    // from nearest to farthest from the origin.
    EXPECT_EQ(NamesOf(manager.GetNearestObjects({0.0F, 0.0F}, "0")),
              (std::vector<std::string>{"berry01", "tree01", "rock01", "tree01", "tent01"}));
    // Build skips the homes, and a lookup that finds nothing gives an empty reference.
    EXPECT_TRUE(manager.GetObjectOnNamePart("JasonHome").empty());
}

TEST_F(LevelSceneTest, TheTreeBehindTheRockIsOrderableOnceTheRockIsCleared)
{
    Build(1);
    GameManager& manager = GameManager::I();
    const auto nearTree = manager.GetNearestObject({-100.0F, 110.0F}, "tree");
    const auto farTree = manager.GetNearestObject({340.0F, 100.0F}, "tree");
    const auto rock = manager.GetObjectOnNamePart("rock").As<game::objects::NormalResourceObject>();
    ASSERT_TRUE(nearTree && farTree && rock);
    // The frames give the pings time to settle. The near tree and the rock can be reached and
    // ping, while the far tree stays quiet because the rock blocks its path.
    backend.Run(65);
    EXPECT_TRUE(nearTree->PingHeld());
    EXPECT_TRUE(rock->PingHeld());
    EXPECT_FALSE(farTree->PingHeld());

    // The rock's work ends as a source's does: its node freed, the object gone, its removal raised.
    rock->Node->IsFree = true;
    world.Destroy(rock->gameObject());
    rock->OnDestroyed(rock->Node);
    // No frame runs between the event and this check, so the far tree's ping must be raised by the
    // removal itself.
    EXPECT_TRUE(farTree->PingHeld());
    // The node is still known as an object's place after its object has left the lookups, which
    // the next line confirms by finding no rock.
    EXPECT_TRUE(manager.IsObject(*rock->Node));
    EXPECT_FALSE(manager.GetNearestObject({150.0F, 50.0F}, "rock"));
}

TEST_F(LevelSceneTest, AClickOnAMapObjectReachesItsClickEvent)
{
    Build(1);
    // Either tree may be returned, as both are named "tree01" and the expected name holds for
    // both.
    const auto tree = GameManager::I().GetObjectOnNamePart("tree");
    ASSERT_TRUE(tree);
    std::vector<std::string> clicked;
    tree->SubscribeOnClick([&clicked](BaseInObject& o) { clicked.push_back(o.Name()); }, this);
    ASSERT_TRUE(backend.ClickObject(&tree->gameObject()));
    backend.Step();
    EXPECT_EQ(clicked, (std::vector<std::string>{"tree01"}));
}

}  // namespace
