/*
 * Checks what GameManager answers from the collections it keeps: objects by node, objects by id,
 * lists of building controllers, shrines and river paths. A test makes objects through the
 * LevelWorldTest fixture, which registers them, fills the other collections by hand or through
 * MakeBuilding, then queries Manager(). A destroyed object stays registered, and lookups by name
 * part, distance or resource have to pass over it. Lists such as Ports() go through the
 * controllers to their current buildings. NamesOf turns results into names in their order, so
 * comparisons check the order too.
 */
#include "game/level/GameManager.h"
#include "game/objects/BushObject.h"
#include "game/objects/MarketPlaceObject.h"
#include "game/objects/NormalResourceObject.h"
#include "game/objects/PortObject.h"
#include "game/objects/PortalObject.h"
#include "game/objects/ProductionBuildObject.h"
#include "game/objects/TorchObject.h"
#include "tests/game/level/LevelWorldFixture.h"

#include <ostream>
#include <string>
#include <vector>

namespace level_world_test
{
namespace
{

using game::level::BaseInObject;
using ObjectRef = game::level::GameManager::ObjectRef;

std::vector<std::string> NamesOf(const std::vector<ObjectRef>& objects)
{
    std::vector<std::string> names;
    for (const ObjectRef& object : objects)
    {
        names.push_back(object->Name());
    }
    return names;
}

class GameManagerRegistryTest : public LevelWorldTest
{
protected:
    // A controller that keeps `building` as its current instance, listed in `list`.
    game::objects::BuildObjectController& ControllerOf(game::objects::BuildObject& building,
                                                       game::level::GameManager::ControllerList& list)
    {
        auto& controller = world.CreateObject("BuildObjectController, " + building.Name())
                               .AddComponent<game::objects::BuildObjectController>();
        // The link has to run both ways: the manager's lists go from controller to building, while
        // the portal and port tests go from a building back to its controller.
        controller.BaseBuildObject = &building;
        building.BuildObjectController = &controller;
        list.emplace_back(&controller);
        return controller;
    }

    // Yields a building known in both places: MakeObject registers it under its node and
    // ControllerOf adds it to the given list. T has to derive from BuildObject, and the list has
    // to be the one its query reads, such as PortControllers for Ports().
    template <typename T>
    T& MakeBuilding(const std::string& name,
                    engine::Vec2 position,
                    int upgrade,
                    game::level::GameManager::ControllerList& list)
    {
        T& building = MakeObject<T>(name, position, {}, [upgrade](T& b) { b.Upgrade = upgrade; });
        ControllerOf(building, list);
        return building;
    }
};

TEST_F(GameManagerRegistryTest, ObjectsKeepTheOrderOfTheirNodesAndDestroyedOnesStayRegistered)
{
    auto& rock = MakeObject<BaseInObject>("rock01", {10.0F, 0.0F}, {});
    auto& tree = MakeObject<BaseInObject>("tree01", {20.0F, 0.0F}, {});
    auto& bush = MakeObject<BaseInObject>("bush01", {30.0F, 0.0F}, {});
    // An item dropped on the rock's node takes the rock's place in the order (it was registered
    // under a node of its own first, which stays last).
    auto& item = MakeObject<BaseInObject>("wood01", {11.0F, 0.0F}, {});
    item.Node = rock.Node;
    // AddObject overwrites the entry under the rock's node and leaves the item's first one alone,
    // which is why wood01 stands in the list twice.
    Manager().AddObject(item);
    world.Destroy(tree.gameObject());

    std::vector<std::string> order;
    for (const auto& [node, object] : Manager().Objects)
    {
        order.push_back(object->Name());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"wood01", "tree01", "bush01", "wood01"}));
    EXPECT_TRUE(Manager().IsObject(*tree.Node));
    // The answer follows the order of the nodes asked for, not of registration. The point at 0, 0
    // has no entry and is left out, while the destroyed tree is still handed over.
    EXPECT_EQ(
        NamesOf(Manager().GetObjects(std::vector<game::level::NodePtr>{bush.Node, Point(0, 0), tree.Node})),
        (std::vector<std::string>{"bush01", "tree01"}));
    EXPECT_FALSE(Manager().GetObject(*tree.Node).alive());
    EXPECT_FALSE(Manager().GetObjectOnNamePart("TREE"));
    EXPECT_FALSE(Manager().GetNearestObject({20.0F, 0.0F}, "tree"));
    EXPECT_EQ(Manager().GetObjectOnNamePart("Wood")->Name(), "wood01");
}

// By id a miss gives an empty reference. By node it throws std::out_of_range, unlike a node whose
// object was destroyed, which gives a dead reference. A caller unsure of a node has to ask
// IsObject first.
TEST_F(GameManagerRegistryTest, LookupsThatFindNothing)
{
    auto& tree = MakeObject<BaseInObject>("tree01", {20.0F, 0.0F}, {});
    Manager().ObjectsOnID["id-tree"] = &tree;
    EXPECT_TRUE(Manager().GetObject(std::string_view("id-tree")).Is(&tree));
    EXPECT_TRUE(Manager().GetObject(std::string_view("id-none")).empty());
    const game::level::NodePtr free = Point(3.0F, 4.0F);
    EXPECT_FALSE(Manager().IsObject(*free));
    EXPECT_FALSE(Manager().IsPort(*free));
    // The message has to carry the node's position, 3 and 4 here, so EXPECT_THROW would not be
    // enough: it checks the type alone.
    try
    {
        (void)Manager().GetObject(*free);
        ADD_FAILURE() << "a node without an entry has no object";
    }
    catch (const std::out_of_range& error)
    {
        EXPECT_NE(std::string(error.what()).find("(3, 4)"), std::string::npos) << error.what();
    }
}

TEST_F(GameManagerRegistryTest, AnEmptyLevelAnswersNoneEverywhere)
{
    const game::level::NodePtr node = Point(1.0F, 1.0F);
    game::level::GameManager& manager = Manager();
    EXPECT_TRUE(manager.Objects.empty());
    EXPECT_FALSE(manager.CampObject());
    EXPECT_TRUE(manager.GetObjectsOnActionKey("act_take_wood01").empty());
    EXPECT_TRUE(manager.GetObjectsOnStartWithActionKey("act").empty());
    EXPECT_TRUE(manager.GetObjectsWithResource(Types::Wood).empty());
    EXPECT_FALSE(manager.GetCredenceObject(game::objects::CredenceObject::Type::Food));
    EXPECT_FALSE(manager.GetObjectOnNamePart(""));
    EXPECT_FALSE(manager.GetNearestObject({0.0F, 0.0F}, ""));
    EXPECT_TRUE(manager.Portals().empty());
    EXPECT_TRUE(manager.Ports().empty());
    EXPECT_TRUE(manager.Torchs().empty());
    EXPECT_TRUE(manager.ProductionBuilds().empty());
    EXPECT_FALSE(manager.CredenceExist(game::objects::CredenceObject::Type::Wood));
    EXPECT_FALSE(manager.CredenceFired(game::objects::CredenceObject::Type::Wood));
    EXPECT_FALSE(manager.TorchExistInPosition({0.0F, 0.0F}));
    EXPECT_FALSE(manager.OnRiver(*node));
    EXPECT_FALSE(manager.PathContainsObjects(std::vector<game::level::NodePtr>{node}));
    // These three return nothing to check; they pass if walking the empty collections does not
    // throw.
    manager.ActivateObjectsInPosition({0.0F, 0.0F}, 1000.0F);
    manager.StopNoPathPulsationAll();
    manager.OnCredenceStateChanged(game::objects::CredenceObject::Type::Gold, true);
}

// The stem is compared without regard to case, so ACT_BUILD_FARM finds both farms and not
// act_take_wood01. The exact lookup does heed case: the last query differs from farm02's key in
// nothing but capitals and finds nothing.
TEST_F(GameManagerRegistryTest, ActionKeysMatchExactlyOrByAStemIgnoringCase)
{
    MakeObject<BaseInObject>("farm01", {0.0F, 0.0F}, {},
                             [](BaseInObject& o) { o.KeyAction = "act_build_farm01"; });
    MakeObject<BaseInObject>("farm02", {9.0F, 0.0F}, {},
                             [](BaseInObject& o) { o.KeyAction = "act_build_farm02"; });
    MakeObject<BaseInObject>("tree01", {5.0F, 0.0F}, {},
                             [](BaseInObject& o) { o.KeyAction = "act_take_wood01"; });
    EXPECT_EQ(NamesOf(Manager().GetObjectsOnStartWithActionKey("ACT_BUILD_FARM")),
              (std::vector<std::string>{"farm01", "farm02"}));
    EXPECT_EQ(NamesOf(Manager().GetObjectsOnActionKey("act_build_farm02")),
              (std::vector<std::string>{"farm02"}));
    EXPECT_TRUE(Manager().GetObjectsOnActionKey("ACT_BUILD_FARM02").empty());
}

// Goes through kinds of object that hold 2 Wood and the states that keep them from counting. Four
// of the eight holders are in the answer, in the order they were made: the tree, the ripe bush,
// the built sawmill and the market. Wood in RequiredResources, as on plain01, does not make an
// object a source.
TEST_F(GameManagerRegistryTest, SourcesOfAResourceAreThoseThatYieldItNow)
{
    const std::vector<Resource> wood{{Types::Wood, 2}};
    MakeObject<game::objects::NormalResourceObject>("tree01", {0.0F, 0.0F}, {},
                                                    [&](auto& o) { o.Resources = wood; });
    MakeObject<game::objects::BushObject>("bush_ripe", {1.0F, 0.0F}, {},
                                          [&](auto& o)
                                          {
                                              o.Resources = wood;
                                              o.isRiped = true;
                                          });
    MakeObject<game::objects::BushObject>("bush_green", {2.0F, 0.0F}, {},
                                          [&](auto& o) { o.Resources = wood; });
    // A production building is judged by DropResources and its Upgrade: 1 counts, while 0 on
    // sawmill00 does not, although it lists the same wood.
    MakeObject<game::objects::ProductionBuildObject>("sawmill01", {3.0F, 0.0F}, {},
                                                     [&](auto& o)
                                                     {
                                                         o.DropResources = wood;
                                                         o.Upgrade = 1;
                                                     });
    MakeObject<game::objects::ProductionBuildObject>("sawmill00", {4.0F, 0.0F}, {},
                                                     [&](auto& o)
                                                     {
                                                         o.DropResources = wood;
                                                         o.Upgrade = 0;
                                                     });
    MakeObject<game::objects::MarketPlaceObject>("market01", {5.0F, 0.0F}, {},
                                                 [&](auto& o) { o.Resources = wood; });
    auto& felled = MakeObject<game::objects::NormalResourceObject>("tree02", {6.0F, 0.0F}, {},
                                                                   [&](auto& o) { o.Resources = wood; });
    MakeObject<BaseInObject>("plain01", {7.0F, 0.0F}, {},
                             [&](BaseInObject& o) { o.RequiredResources = wood; });
    MakeObject<game::objects::NormalResourceObject>("rock01", {8.0F, 0.0F}, {},
                                                    [](auto& o) {
                                                        o.Resources = {{Types::Stone, 1}};
                                                    });
    // Destroyed after registration, so the query has to check for life and not only for resources.
    world.Destroy(felled.gameObject());
    EXPECT_EQ(NamesOf(Manager().GetObjectsWithResource(Types::Wood)),
              (std::vector<std::string>{"tree01", "bush_ripe", "sawmill01", "market01"}));
    EXPECT_EQ(NamesOf(Manager().GetObjectsWithResource(Types::Stone)), (std::vector<std::string>{"rock01"}));
}

// Tree_B and tree_a both lie 10 units from the origin, and Tree_B comes first because it was
// registered first. Swapping the two lines that make them would swap the result.
TEST_F(GameManagerRegistryTest, NearestObjectsByNamePartNearestFirstTiesInRegistryOrder)
{
    MakeObject<BaseInObject>("tree_far", {100.0F, 0.0F}, {});
    MakeObject<BaseInObject>("Tree_B", {0.0F, -10.0F}, {});
    MakeObject<BaseInObject>("tree_a", {10.0F, 0.0F}, {});
    MakeObject<BaseInObject>("rock01", {1.0F, 0.0F}, {});
    EXPECT_EQ(NamesOf(Manager().GetNearestObjects({0.0F, 0.0F}, "TREE")),
              (std::vector<std::string>{"Tree_B", "tree_a", "tree_far"}));
    EXPECT_EQ(Manager().GetNearestObject({0.0F, 0.0F}, "tree")->Name(), "Tree_B");
    // An empty part matches any name, so the rock at distance 1 wins over the trees.
    EXPECT_EQ(Manager().GetNearestObject({0.0F, 0.0F}, "")->Name(), "rock01");
    EXPECT_FALSE(Manager().GetNearestObject({0.0F, 0.0F}, "gate"));
}

// Mirrors are looked at after Portals(), which pairs the portals of one name. With three of a name
// the pairing cannot be mutual for all: a and c point at each other, and b points at a without
// being pointed at. A name that stands alone leaves its mirror dead.
TEST_F(GameManagerRegistryTest, PortalsPairByNameAtEveryRead)
{
    auto& a =
        MakeBuilding<game::objects::PortalObject>("portal01", {0.0F, 0.0F}, 1, Manager().PortalControllers);
    auto& b =
        MakeBuilding<game::objects::PortalObject>("portal01", {10.0F, 0.0F}, 1, Manager().PortalControllers);
    auto& c =
        MakeBuilding<game::objects::PortalObject>("portal01", {20.0F, 0.0F}, 1, Manager().PortalControllers);
    auto& lone =
        MakeBuilding<game::objects::PortalObject>("portal02", {30.0F, 0.0F}, 1, Manager().PortalControllers);
    const auto portals = Manager().Portals();
    ASSERT_EQ(portals.size(), 4U);
    EXPECT_TRUE(portals[0].Is(&a));
    EXPECT_TRUE(a.MirrorPortalController.Is(c.BuildObjectController.get()));
    EXPECT_TRUE(c.MirrorPortalController.Is(a.BuildObjectController.get()));
    EXPECT_TRUE(b.MirrorPortalController.Is(a.BuildObjectController.get()));
    EXPECT_FALSE(lone.MirrorPortalController.alive());
}

// Portals() is called here just for the pairing it does; its result is dropped.
TEST_F(GameManagerRegistryTest, TwoPortalsOfOneNameMirrorEachOther)
{
    auto& a =
        MakeBuilding<game::objects::PortalObject>("portal03", {0.0F, 0.0F}, 1, Manager().PortalControllers);
    auto& b =
        MakeBuilding<game::objects::PortalObject>("portal03", {10.0F, 0.0F}, 1, Manager().PortalControllers);
    (void)Manager().Portals();
    EXPECT_TRUE(a.MirrorPortalController.Is(b.BuildObjectController.get()));
    EXPECT_TRUE(b.MirrorPortalController.Is(a.BuildObjectController.get()));
}

TEST_F(GameManagerRegistryTest, ListsFollowTheControllersCurrentBuilding)
{
    auto& port =
        MakeBuilding<game::objects::PortObject>("port01", {0.0F, 0.0F}, 1, Manager().PortControllers);
    auto& next = MakeObject<game::objects::PortObject>("port02", {0.0F, 0.0F}, {});
    // The new port shares the old one's node, so the query by node has to recognise it after the
    // old port is destroyed. Ports() goes through the controller and follows BaseBuildObject. One
    // controller stays in the list throughout, hence a single port although two were made.
    next.Node = port.Node;
    port.BuildObjectController->BaseBuildObject = &next;
    Manager().AddObject(next);
    world.Destroy(port.gameObject());
    ASSERT_EQ(Manager().Ports().size(), 1U);
    EXPECT_TRUE(Manager().Ports()[0].Is(&next));
    EXPECT_TRUE(Manager().IsPort(*next.Node));
}

struct TorchCase
{
    std::string Name;
    // Of the levels tried, just 1 counts as lit; 0 and 2 do not, even at 10 units.
    int Upgrade;
    engine::Vec2 Torch;
    bool Lit;
};

// GoogleTest finds this through the namespace of TorchCase and prints the name in its messages;
// without it the case would appear as raw bytes.
void PrintTo(const TorchCase& c, std::ostream* out)
{
    *out << c.Name;
}

// WithParamInterface adds the parameter alone. TestWithParam would bring in testing::Test a second
// time beside the fixture's.
class TorchTable : public GameManagerRegistryTest, public ::testing::WithParamInterface<TorchCase>
{
};

TEST_P(TorchTable, ALitTorchWithin500UnitsCounts)
{
    const TorchCase& c = GetParam();
    MakeBuilding<game::objects::TorchObject>("torch01", c.Torch, c.Upgrade, Manager().TorchControllers);
    EXPECT_EQ(Manager().TorchExistInPosition({0.0F, 0.0F}), c.Lit);
}

// 300 and 400 make a distance of exactly 500, since 90000 + 160000 = 250000, so the limit itself
// is inside. With 400.5 the distance is about 500.4 and falls outside.
INSTANTIATE_TEST_SUITE_P(GameManagerRegistry,
                         TorchTable,
                         ::testing::Values(TorchCase{"AtExactly500", 1, {300.0F, 400.0F}, true},
                                           TorchCase{"JustBeyond", 1, {300.0F, 400.5F}, false},
                                           TorchCase{"Unlit", 0, {10.0F, 0.0F}, false},
                                           TorchCase{"AtLevelTwo", 2, {10.0F, 0.0F}, false}),
                         [](const ::testing::TestParamInfo<TorchCase>& testCase)
                         { return testCase.param.Name; });

// The radius is inclusive: 30 and 40 give exactly 50, while 40.1 gives about 50.08. The object
// called gone lies at the centre, so it is its destruction that must keep it from being made
// available. No torch is made; the activation is called directly.
TEST_F(GameManagerRegistryTest, ALitTorchMakesTheLiveObjectsInItsRadiusAvailable)
{
    auto& edge = MakeObject<BaseInObject>("edge", {30.0F, 40.0F}, {});
    auto& beyond = MakeObject<BaseInObject>("beyond", {30.0F, 40.1F}, {});
    auto& gone = MakeObject<BaseInObject>("gone", {0.0F, 0.0F}, {});
    world.Destroy(gone.gameObject());
    Manager().ActivateObjectsInPosition({0.0F, 0.0F}, 50.0F);
    EXPECT_TRUE(edge.Available);
    EXPECT_FALSE(beyond.Available);
    EXPECT_FALSE(gone.Available);
}

// The notice blocks production by resource and level. With Wood false the sawmill at level 1 is
// blocked, the farm is not because it drops Food, and the site is not because it stands at level
// 0. With Wood true the sawmill is freed.
TEST_F(GameManagerRegistryTest, FireShrinesBlockAndFreeTheProductionOfTheirResource)
{
    using Type = game::objects::CredenceObject::Type;
    auto& sawmill = MakeBuilding<game::objects::ProductionBuildObject>("sawmill01", {0.0F, 0.0F}, 1,
                                                                       Manager().ProductionBuildsControllers);
    sawmill.DropResources = {{Types::Wood, 1}};
    auto& farm = MakeBuilding<game::objects::ProductionBuildObject>("farm01", {9.0F, 0.0F}, 1,
                                                                    Manager().ProductionBuildsControllers);
    farm.DropResources = {{Types::Food, 1}};
    auto& site = MakeBuilding<game::objects::ProductionBuildObject>("sawmill00", {5.0F, 0.0F}, 0,
                                                                    Manager().ProductionBuildsControllers);
    site.DropResources = {{Types::Wood, 1}};
    auto& shrine = MakeObject<game::objects::CredenceObject>("credence_wood01", {3.0F, 0.0F}, {},
                                                             [](auto& s) { s.CredenceType = Type::Wood; });
    Manager().CredenceObjects.emplace_back(&shrine);

    Manager().OnCredenceStateChanged(Type::Wood, false);
    EXPECT_TRUE(sawmill.IsBlock());
    EXPECT_FALSE(farm.IsBlock());
    EXPECT_FALSE(site.IsBlock());
    Manager().OnCredenceStateChanged(Type::Wood, true);
    EXPECT_FALSE(sawmill.IsBlock());

    EXPECT_TRUE(Manager().CredenceExist(Type::Wood));
    // The notice above reaches the buildings and leaves the shrine's fire alone: CredenceFired
    // stays false until isFire is set, so existing and burning are separate answers.
    EXPECT_FALSE(Manager().CredenceFired(Type::Wood));
    shrine.isFire = true;
    EXPECT_TRUE(Manager().CredenceFired(Type::Wood));
    EXPECT_FALSE(Manager().CredenceExist(Type::Gold));
    EXPECT_TRUE(Manager().GetCredenceObject(Type::Wood).Is(&shrine));
    EXPECT_FALSE(Manager().GetCredenceObject(Type::Food));
}

TEST_F(GameManagerRegistryTest, AProductionBuildingDroppingNoMaterialNamesTheFault)
{
    auto& odd = MakeObject<game::objects::ProductionBuildObject>("odd01", {0.0F, 0.0F}, {},
                                                                 [](auto& b) {
                                                                     b.DropResources = {{Types::Gem, 1}};
                                                                 });
    // The inner catch checks the message and throws again, because EXPECT_THROW checks the type
    // alone and needs the exception to reach it. The text is compared whole, so a change of
    // wording in GetCredenceType has to be made here too.
    EXPECT_THROW(
        {
            try
            {
                (void)odd.GetCredenceType();
            }
            catch (const std::logic_error& error)
            {
                EXPECT_STREQ(error.what(), "Unknow production drop resource type");
                throw;
            }
        },
        std::logic_error);
}

TEST_F(GameManagerRegistryTest, RiverPathsAndTheirFilters)
{
    const auto a = Point(0.0F, 0.0F);
    const auto b = Point(10.0F, 0.0F);
    auto& port =
        MakeBuilding<game::objects::PortObject>("port01", {20.0F, 0.0F}, 1, Manager().PortControllers);
    auto& rock = MakeObject<BaseInObject>("rock01", {30.0F, 0.0F}, {});
    // Ports are cut out of the path in place and the rest keeps its order. The rock's node stays
    // although an object stands on it, and that is what PathContainsObjects then reports; a and b
    // are bare points and give false.
    game::level::NodePath path{port.Node, a, rock.Node, b};
    Manager().ClearPortsInPath(path);
    EXPECT_EQ(path, (game::level::NodePath{a, rock.Node, b}));
    EXPECT_TRUE(Manager().PathContainsObjects(path));
    EXPECT_FALSE(Manager().PathContainsObjects(std::vector<game::level::NodePtr>{a, b}));
    // Two separate paths; b lies just in the second, so the search may not stop after the first.
    Manager().riverPaths = {{a}, {b}};
    EXPECT_TRUE(Manager().OnRiver(*b));
    EXPECT_FALSE(Manager().OnRiver(*rock.Node));
}

// Follows a removal from the object's OnDestroyed through the subscription to
// Manager().OnObjectDestroyed and on to the handlers of OnObjectDestroyedEvent.
TEST_F(GameManagerRegistryTest, TheRemovalOfAnyObjectIsPassedOnWithItsNode)
{
    auto& rock = MakeObject<game::objects::NormalResourceObject>("rock01", {0.0F, 0.0F}, {});
    // As the level build wires every object it spawns.
    rock.SubscribeOnDestroyed([](const game::level::NodePtr& node) { Manager().OnObjectDestroyed(node); },
                              &Manager());
    std::vector<game::level::NodePtr> passed;
    Manager().OnObjectDestroyedEvent.Add([&passed](const game::level::NodePtr& node)
                                         { passed.push_back(node); });
    rock.OnDestroyed(rock.Node);
    // A call without a node must not reach the handlers, so passed still holds one entry, the
    // rock's node.
    static_cast<BaseInObject&>(rock).OnDestroyed(nullptr);
    EXPECT_EQ(passed, (std::vector<game::level::NodePtr>{rock.Node}));
}

}  // namespace
}  // namespace level_world_test
