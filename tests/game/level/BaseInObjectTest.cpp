/*
 * Exercises an object that characters are sent to work on: crew size, work points, pointer events,
 * screen markers, template loading, effects and the shared work routine. The fixtures build on one
 * another: the base one supplies objects with work points, and those derived from it write the
 * JSON templates that their tests then spawn by name. Objects get their fields from a setup lambda
 * or from a template, and the tests then call them directly or advance the world clock and read
 * the state left behind. In the work tests several character routines share one source, so the
 * order of arrivals and the time stepped between them decide what is seen.
 */
#include "game/level/BaseInObject.h"

#include "engine/core/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/level/HudBar.h"
#include "game/level/ObjectFlag.h"
#include "game/objects/BaseResourceObject.h"
#include "game/objects/BushObject.h"
#include "game/objects/NormalResourceObject.h"
#include "tests/game/level/LevelWorldFixture.h"

#include <ostream>
#include <string>
#include <vector>

namespace level_world_test
{
namespace
{

using game::level::BaseInObject;

// Compares positions to within 1e-4 per axis, for results such as 50 - 0.05 that float arithmetic
// does not hit exactly. Tests whose sums are exact, such as 50 + 40, use plain equality instead.
void ExpectNear(engine::Vec2 actual, engine::Vec2 expected)
{
    EXPECT_NEAR(actual.X, expected.X, 1e-4F);
    EXPECT_NEAR(actual.Y, expected.Y, 1e-4F);
}

class BaseInObjectTest : public LevelWorldTest
{
protected:
    // An object with work points at the given offsets, as a template's children.
    BaseInObject& WithWorkPoints(std::vector<engine::Vec2> offsets, bool foreverFree = false)
    {
        // The names and the flag are written between BeginBuild and EndBuild, so they are in place
        // when the build ends. Setting them after EndBuild would be too late for anything that
        // reads them while the object is completed.
        engine::GameObject& object = world.BeginBuild("well01");
        auto& well = object.AddComponent<BaseInObject>();
        for (std::size_t i = 0; i < offsets.size(); ++i)
        {
            const std::string name = "WorkPoint" + std::to_string(i);
            // The child and the entry in WorkPointNames share one string, since work points are
            // looked up by child name. Names are pushed in the order of the offsets, so the tests
            // can rely on WorkPoints[i] standing at offsets[i].
            world.CreateInBuild(name, object.transform()).transform().LocalPosition = offsets[i];
            well.WorkPointNames.push_back(name);
        }
        well.workPointsForeverFree = foreverFree;
        world.EndBuild(object);
        return well;
    }
};

TEST_F(BaseInObjectTest, TheCrewIsTheSumOfTheCharacterEntriesAndTheStagesStartFromIt)
{
    // Only character kinds count towards the crew: 1 + 1 + 1 from the two Worker entries and the
    // Jaison entry gives 3, while the 3 Food is left out. The repeated Worker entry shows that
    // entries of one kind are added up, not overwritten.
    auto& rock = MakeObject<BaseInObject>("rock01", {0.0F, 0.0F}, {},
                                          [](BaseInObject& o) {
                                              o.RequiredResources = {{Types::Worker, 1},
                                                                     {Types::Food, 3},
                                                                     {Types::Jaison, 1},
                                                                     {Types::Worker, 1}};
                                          });
    EXPECT_EQ(rock.CountCharacters(), 3);
    EXPECT_EQ(rock.CountStages, 3);
    // A cost with no character in it gives a crew of zero, a case the work routine has to cope
    // with as well.
    auto& free = MakeObject<BaseInObject>("chest01", {1.0F, 0.0F}, {},
                                          [](BaseInObject& o) {
                                              o.RequiredResources = {{Types::Gold, 1}};
                                          });
    EXPECT_EQ(free.CountCharacters(), 0);
}

TEST_F(BaseInObjectTest, TheNearestFreeWorkPointIsTakenTheEarlierOfEqualDistances)
{
    // The first two points are both 10 units from the origin, so the tie is settled by list order;
    // the third is 30 away and comes last.
    BaseInObject& well = WithWorkPoints({{-10.0F, 0.0F}, {10.0F, 0.0F}, {0.0F, 30.0F}});
    EXPECT_TRUE(well.FreePointExist());
    // With false the call only looks: the same point is still on offer to the next call. With true
    // it is occupied as well, which is why the following calls move on to point 1 and then point
    // 2.
    EXPECT_TRUE(well.GetFirstFreePoint({0.0F, 0.0F}, false).Is(well.WorkPoints[0].get()));
    EXPECT_TRUE(well.GetFirstFreePoint({0.0F, 0.0F}, true).Is(well.WorkPoints[0].get()));
    EXPECT_TRUE(well.GetFirstFreePoint({0.0F, 0.0F}, true).Is(well.WorkPoints[1].get()));
    // Seen from (-50, 0), point 2 is the farthest of the three, yet it is returned because the
    // other two are occupied by now.
    EXPECT_TRUE(well.GetFirstFreePoint({-50.0F, 0.0F}, true).Is(well.WorkPoints[2].get()));
    EXPECT_FALSE(well.FreePointExist());
    // When everything is occupied the two lookups report it differently: an empty reference from
    // one, a null node from the other. Callers have to check for both forms.
    EXPECT_TRUE(well.GetFirstFreePoint({0.0F, 0.0F}, true).empty());
    EXPECT_EQ(well.GetFirstFreePointAsNode({0.0F, 0.0F}, true), nullptr);
    well.FreePoint(well.WorkPoints[1].get());
    // GetFirstWorkPoint ignores occupation and still gives point 0, which was never released. The
    // free lookup from (-50, 0) has to skip that nearer point and take point 1, the one just
    // freed.
    EXPECT_TRUE(well.GetFirstWorkPoint().Is(well.WorkPoints[0].get()));
    EXPECT_TRUE(well.GetFirstFreePoint({-50.0F, 0.0F}, false).Is(well.WorkPoints[1].get()));
}

TEST_F(BaseInObjectTest, AWorkPointAsANodeIsOneNodeOfItsOwnOutsideTheGraph)
{
    // The point is forever free, so asking for it with true does not use it up and the second
    // request below can succeed.
    BaseInObject& well = WithWorkPoints({{4.0F, 2.0F}}, true);
    const game::level::NodePtr first = well.GetFirstFreePointAsNode({0.0F, 0.0F}, true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Position, (engine::Vec2{4.0F, 2.0F}));
    EXPECT_TRUE(first->Edges().empty());
    // The same node pointer must come back on each request, not an equal copy, because node
    // pointers are compared by identity. The empty edge list above shows that the node is not
    // linked to any neighbour, so a path search cannot pass through it.
    EXPECT_EQ(well.GetFirstFreePointAsNode({0.0F, 0.0F}, true), first);
    // Forever-free points are shared by everyone.
    EXPECT_TRUE(well.FreePointExist());
}

TEST_F(BaseInObjectTest, AnObjectWithoutWorkPointsHasNoFreePoint)
{
    BaseInObject& bare = WithWorkPoints({});
    EXPECT_FALSE(bare.FreePointExist());
    EXPECT_TRUE(bare.GetFirstWorkPoint().empty());
}

struct WorkTimeCase
{
    std::string Name;
    bool WorkBonus;
    bool WorkSpeed;
    // What the scaled frame time is multiplied by once the bonuses are applied.
    float Factor;
};

// googletest calls this overload to describe the parameter in a failure message; without it the
// struct would be printed as raw bytes.
void PrintTo(const WorkTimeCase& c, std::ostream* out)
{
    *out << c.Name;
}

class WorkTimeTable : public BaseInObjectTest, public ::testing::WithParamInterface<WorkTimeCase>
{
};

TEST_P(WorkTimeTable, TheFrameTimeWithTheWorkBonuses)
{
    const WorkTimeCase& c = GetParam();
    auto& tree = MakeObject<BaseInObject>("tree01", {0.0F, 0.0F}, {});
    Manager().Bonuses.WorkBonusActive = c.WorkBonus;
    if (c.WorkSpeed)
    {
        bonuses.Active.insert(game::level::GameBonusTypes::CharacterWorkSpeed);
    }
    // Half speed separates scaled from unscaled time: a DeltaTimeWork that ignored TimeScale would
    // be twice the expected value. The scale has to be set before the step, as the step is what
    // produces the frame time being read.
    world.GetClock().TimeScale = 0.5F;
    Step();
    EXPECT_FLOAT_EQ(tree.DeltaTimeWork(), STEP * 0.5F * c.Factor);
}

// The bonuses multiply rather than add: 2.0 * 1.1 = 2.2 for both, where adding the gains would
// give 2.1.
INSTANTIATE_TEST_SUITE_P(BaseInObject,
                         WorkTimeTable,
                         ::testing::Values(WorkTimeCase{"Plain", false, false, 1.0F},
                                           WorkTimeCase{"LevelWorkBonus", true, false, 2.0F},
                                           WorkTimeCase{"TimedWorkSpeedBonus", false, true, 1.1F},
                                           WorkTimeCase{"Both", true, true, 2.2F}),
                         [](const ::testing::TestParamInfo<WorkTimeCase>& testCase)
                         { return testCase.param.Name; });

TEST_F(BaseInObjectTest, PointerNoticesRaiseTheEventsAndLeavingHidesThePanels)
{
    auto& tree = MakeObject<BaseInObject>("tree01", {0.0F, 0.0F}, {});
    std::vector<std::string> raised;
    // The test fixture itself serves as the subscriber key, and UnsubscribeOnClick takes the same
    // pointer to find the entry again.
    tree.SubscribeOnClick([&raised](BaseInObject& o) { raised.push_back("click " + o.Name()); }, this);
    tree.SubscribeOnEnter([&raised](BaseInObject& o) { raised.push_back("enter " + o.Name()); }, this);
    tree.OnPointerEnter({});
    tree.OnPointerClick({});
    tree.UnsubscribeOnClick(this);
    // This click comes after the unsubscribe and must leave no trace in the list. The enter
    // subscription under the same key is separate and stays.
    tree.OnPointerClick({});
    tree.OnPointerExit({});
    EXPECT_EQ(raised, (std::vector<std::string>{"enter tree01", "click tree01"}));
    // Comparing the whole list also proves that entering and clicking made no interface calls of
    // their own; the three entries come from the exit, in this order.
    EXPECT_EQ(gui.Calls,
              (std::vector<std::string>{"HideNoResourcesPanel", "HideActionInfo", "HideNeedCredenceInfo"}));
}

TEST_F(BaseInObjectTest, ARemovalSubscriberAddedThroughTheBaseHearsTheKindRaiseIt)
{
    auto& rock = MakeObject<game::objects::NormalResourceObject>("rock01", {0.0F, 0.0F}, {});
    // Subscribing goes through the base reference while the event is raised both through the
    // concrete type and through the base. The two raises must add up to one notice, so a
    // subscriber is not told twice about one removal.
    BaseInObject& base = rock;
    int heard = 0;
    base.SubscribeOnDestroyed([&heard](const game::level::NodePtr&) { ++heard; }, this);
    rock.OnDestroyed(rock.Node);
    base.OnDestroyed(rock.Node);
    EXPECT_EQ(heard, 1);
    base.UnsubscribeOnDestroyed(this);
    rock.OnDestroyed(rock.Node);
    EXPECT_EQ(heard, 1);
}

class MarkerTest : public BaseInObjectTest
{
protected:
    MarkerTest()
    {
        WriteTemplate("flag",
                      R"({"name": "flag", "components": [{"type": "ObjectFlag", "queueNumberText": "Number"}],
            "children": [{"name": "Number", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]})");
        WriteTemplate(
            "checkmark",
            R"({"name": "checkmark", "components": [{"type": "SpriteRenderer", "sprite": "check"}]})");
        WriteTemplate("workbar", R"({"name": "workbar", "components": [{"type": "HudBar"}]})");
        // Markers are parented to this canvas, so it has to exist before a test first asks for a
        // flag, checkmark or bar.
        Manager().Canvas2D = &world.CreateObject("Canvas2D");
    }

    // The position and offset are chosen so that each marker's place is easy to derive: the object
    // stands at (100, 50) and the work bar is raised by 40.
    BaseInObject& Marked()
    {
        return MakeObject<BaseInObject>("tree01", {100.0F, 50.0F}, {},
                                        [](BaseInObject& o)
                                        {
                                            o.flagprefab = "flag";
                                            o.checkmarkprefab = "checkmark";
                                            o.workbarprefab = "workbar";
                                            o.offsetWorkBar = {0.0F, 40.0F};
                                        });
    }
};

TEST_F(MarkerTest, MarkersAreMadeHiddenOnTheCanvasOnFirstUse)
{
    BaseInObject& tree = Marked();
    // The first call to Flag() creates the marker and the next one returns the same component, so
    // asking repeatedly does not pile up copies on the canvas.
    engine::GameObject& flag = tree.Flag()->gameObject();
    EXPECT_TRUE(tree.Flag().Is(flag.GetComponent<game::level::ObjectFlag>()));
    EXPECT_EQ(&flag.transform().Parent()->Owner(), Manager().Canvas2D.get());
    // The flag and the checkmark sit 0.05 below the object, 50 - 0.05 = 49.95. The bar takes its
    // own offset instead, 50 + 40 = 90.
    ExpectNear(flag.transform().Position(), {100.0F, 49.95F});
    EXPECT_FALSE(flag.ActiveSelf());
    ExpectNear(tree.Checkmark()->transform().Position(), {100.0F, 49.95F});
    EXPECT_FALSE(tree.Checkmark()->ActiveSelf());
    EXPECT_EQ(tree.WorkBar()->transform().Position(), (engine::Vec2{100.0F, 90.0F}));
    EXPECT_FALSE(tree.WorkBar()->gameObject().ActiveSelf());
}

TEST_F(MarkerTest, MarkersGoWithTheirObject)
{
    BaseInObject& tree = Marked();
    tree.SetFlagActivity(true, 1);
    // The references are taken before the object is destroyed because the accessors cannot be used
    // afterwards. The markers are children of the canvas and not of the tree, so they do not
    // vanish with its hierarchy: the object has to remove them itself, or they would stay on
    // screen.
    const engine::Ref<engine::GameObject> flag = &tree.Flag()->gameObject();
    const engine::Ref<engine::GameObject> checkmark = tree.Checkmark();
    const engine::Ref<engine::GameObject> bar = &tree.WorkBar()->gameObject();

    world.Destroy(tree.gameObject());
    EXPECT_FALSE(flag.alive());
    EXPECT_FALSE(checkmark.alive());
    EXPECT_FALSE(bar.alive());
}

TEST_F(MarkerTest, TheFlagAndTheCheckmarkHideEachOther)
{
    BaseInObject& tree = Marked();
    tree.SetCheckmarkActivity(true);
    // Showing the flag has to switch off the checkmark shown just before, and the later
    // SetCheckmarkActivity(true) does the reverse, so the two are not visible together. The second
    // argument is the number written on the flag.
    tree.SetFlagActivity(true, 3);
    EXPECT_TRUE(tree.Flag()->gameObject().ActiveSelf());
    EXPECT_FALSE(tree.Checkmark()->ActiveSelf());
    EXPECT_EQ(tree.Flag()->queueNumberText->Content, "3");
    // UpdateFlag rewrites the number without a new SetFlagActivity call, as happens when a queue
    // moves up.
    tree.UpdateFlag(2);
    EXPECT_EQ(tree.Flag()->queueNumberText->Content, "2");
    tree.SetCheckmarkActivity(true);
    EXPECT_FALSE(tree.Flag()->gameObject().ActiveSelf());
    EXPECT_TRUE(tree.Checkmark()->ActiveSelf());
    tree.SetCheckmarkActivity(false);
    EXPECT_FALSE(tree.Checkmark()->ActiveSelf());
}

TEST_F(MarkerTest, MissingMarkerTemplatesAreSkipped)
{
    engine::log::Capture log;
    // Two kinds of absence are covered: the flag names a template that does not exist, while the
    // checkmark and bar names are left at their defaults. The setters must tolerate both, and the
    // unknown name must appear in the log.
    auto& bare = MakeObject<BaseInObject>("rock01", {0.0F, 0.0F}, {},
                                          [](BaseInObject& o) { o.flagprefab = "no_such_flag"; });
    bare.SetFlagActivity(true, 1);
    bare.SetCheckmarkActivity(true);
    EXPECT_TRUE(bare.Flag().empty());
    EXPECT_TRUE(bare.Checkmark().empty());
    EXPECT_TRUE(bare.WorkBar().empty());
    EXPECT_TRUE(log.Contains("no_such_flag"));
}

TEST_F(BaseInObjectTest, TemplatesSetTheFieldsAndNameTheChildrenItNeeds)
{
    WriteTemplate("well01", R"({"name": "well01", "components": [{"type": "BaseInObject",
        "KeyAction": "act_take_water01", "ActionStage": "Dig", "RequiredResources": [{"Type": "Worker", "Count": 2}],
        "pivot": "Pivot", "WorkPoints": ["Right", "Left"], "Clickable": false, "OffsetPanelsTop": [0, 80]}],
        "children": [{"name": "Left", "position": [-5, 0]}, {"name": "Right", "position": [5, 0]},
                     {"name": "Pivot", "position": [0, 3]}]})");
    // Templates are written under their bare name but spawned with the Objects/ prefix.
    engine::GameObject* object = templates.Instantiate(world, "Objects/well01");
    ASSERT_NE(object, nullptr);
    const auto* found = object->GetComponent<BaseInObject>();
    ASSERT_NE(found, nullptr);
    const BaseInObject& well = *found;
    EXPECT_EQ(well.KeyAction, "act_take_water01");
    EXPECT_EQ(well.ActionStage, game::level::BaseCharacter::ActionStages::Dig);
    // The stage count comes from the two Workers in RequiredResources; the template has no field
    // for it.
    EXPECT_EQ(well.CountStages, 2);
    EXPECT_FALSE(well.Clickable);
    EXPECT_EQ(well.OffsetPanelsTop, (engine::Vec2{0.0F, 80.0F}));
    // This field is absent from the template, so it shows that an unnamed field keeps its default.
    EXPECT_EQ(well.OffsetPanelsLeft, (engine::Vec2{-60.0F, 0.0F}));
    ASSERT_EQ(well.WorkPoints.size(), 2U);
    // The order follows the WorkPoints list, Right then Left, and not the order of the children,
    // where Left comes first. Point indices, and so the settling of equal distances, depend on
    // this.
    EXPECT_EQ(well.WorkPoints[0]->Name(), "Right");
    // The occupation flags run parallel to WorkPoints, one per point and all free at the start;
    // the two lists must keep the same length.
    EXPECT_EQ(well.OccupiedPoints, (std::vector<bool>{false, false}));
    // The pivot child at (0, 3) replaces the object's own position as the place characters aim
    // for.
    EXPECT_EQ(well.TargetPosition(), (engine::Vec2{0.0F, 3.0F}));
}

struct BadTemplateCase
{
    std::string Name;
    std::string Json;
    // Fragments the load error must hold.
    std::vector<std::string> Named;
};

void PrintTo(const BadTemplateCase& c, std::ostream* out)
{
    *out << c.Name;
}

class BadTemplateTable : public BaseInObjectTest, public ::testing::WithParamInterface<BadTemplateCase>
{
};

// A template with a missing required field or an unknown value yields no object at all, plus
// exactly one error. The JSON names in the table differ from broken01, so finding broken01.json in
// the log proves that the message names the template and not the object.
TEST_P(BadTemplateTable, FailsItsLoadNamingTheTemplateAndTheField)
{
    engine::log::Capture log;
    WriteTemplate("broken01", GetParam().Json);
    EXPECT_EQ(templates.Instantiate(world, "Objects/broken01"), nullptr);
    // The message falls back to an empty string when nothing was logged, because calling front()
    // on an empty list is undefined.
    ASSERT_EQ(log.Count(engine::log::Level::Error), 1)
        << (log.Lines().empty() ? "" : log.Lines().front().Text);
    for (const std::string& fragment : GetParam().Named)
    {
        EXPECT_TRUE(log.Contains(fragment)) << log.Lines().front().Text;
    }
}

// The first three rows leave out a field their component cannot do without, and the last two give
// a value outside the known set. For the animation, the error must also list the accepted names.
INSTANTIATE_TEST_SUITE_P(
    BaseInObject,
    BadTemplateTable,
    ::testing::Values(
        BadTemplateCase{
            "ABushWithoutItsRipeness",
            R"({"name": "bush01", "components": [{"type": "BushObject", "KeyAction": "act_take_bush01"}]})",
            {"broken01.json", "BushObject", "isRiped"}},
        BadTemplateCase{"AShrineWithoutItsResource",
                        R"({"name": "credence01", "components": [{"type": "CredenceObject"}]})",
                        {"broken01.json", "CredenceObject", "CredenceType"}},
        BadTemplateCase{
            "AProductionBuildingWithoutItsDrop",
            R"({"name": "farm01", "components": [{"type": "ProductionBuildObject", "Upgrade": 1}]})",
            {"broken01.json", "DropResources"}},
        BadTemplateCase{
            "AnUnknownWorkAnimation",
            R"({"name": "tree01", "components": [{"type": "BaseInObject", "ActionStage": "Chop"}]})",
            {"broken01.json", "ActionStage", "Mine, Build, Dig, Cut, Attack"}},
        BadTemplateCase{"AnUnknownResourceKind",
                        R"({"name": "tree01", "components": [{"type": "BaseResourceObject",
                            "Resources": [{"Type": "Water", "Count": 1}]}]})",
                        {"broken01.json", "Resources", "Water"}}),
    [](const ::testing::TestParamInfo<BadTemplateCase>& testCase) { return testCase.param.Name; });

// A missing child is milder than a bad field: the object still loads, the unknown name is left out
// of WorkPoints, and the log says which child was not found.
TEST_F(BaseInObjectTest, AChildATemplateNamesButLacksIsReported)
{
    engine::log::Capture log;
    WriteTemplate("well02",
                  R"({"name": "well02", "components": [{"type": "BaseInObject", "WorkPoints": ["Gone"]}]})");
    engine::GameObject* object = templates.Instantiate(world, "Objects/well02");
    ASSERT_NE(object, nullptr);
    const auto* well = object->GetComponent<BaseInObject>();
    ASSERT_NE(well, nullptr);
    EXPECT_TRUE(well->WorkPoints.empty());
    EXPECT_TRUE(log.Contains("\"well02\" has no child \"Gone\""));
}

class EffectTest : public BaseInObjectTest
{
protected:
    // Both particle systems have playOnAwake off, so one found playing was started by the object
    // and not by being spawned. The nested Sparks child checks that settings reach the whole
    // hierarchy.
    EffectTest()
    {
        WriteTemplate("fx_use",
                      R"({"name": "fx_use", "components": [{"type": "ParticleSystem", "playOnAwake": false}],
            "children": [{"name": "Sparks", "components": [{"type": "ParticleSystem", "playOnAwake": false}]}]})");
    }

    // Matches on the root name only, so the Sparks child is not counted and one spawned effect
    // gives one entry.
    static std::vector<engine::GameObject*> Effects(const engine::World& w)
    {
        std::vector<engine::GameObject*> found;
        for (engine::GameObject* object : w.Objects())
        {
            if (object->Name() == "fx_use")
            {
                found.push_back(object);
            }
        }
        return found;
    }
};

TEST_F(EffectTest, EffectsPlayWhereTheyAreAskedForInTheOrderOfTheirCharacter)
{
    auto& tree = MakeObject<BaseInObject>("tree01", {0.0F, 10.0F}, {},
                                          [](BaseInObject& o)
                                          {
                                              o.effectUsePrefab = "fx_use";
                                              o.effectOnEndUse = "fx_use";
                                          });
    tree.PlayOnEndUse();
    // The second point is at height 20, above both the effect at 4 and the tree at 10, which gives
    // sorting order -1. In the looped test below it is at -5, under both, and the order becomes 1.
    tree.PlayOneShotUseEffect({3.0F, 4.0F}, {0.0F, 20.0F}, true);
    const auto effects = Effects(world);
    ASSERT_EQ(effects.size(), 2U);
    // The end effect has no position argument and appears at the object, lifted by 0.01: 10 + 0.01
    // = 10.01.
    ExpectNear(effects[0]->transform().Position(), {0.0F, 10.01F});
    EXPECT_EQ(effects[1]->transform().Position(), (engine::Vec2{3.0F, 4.0F}));
    const auto systems = effects[1]->GetComponentsInChildren<engine::ParticleSystem>();
    ASSERT_EQ(systems.size(), 2U);
    EXPECT_TRUE(systems[0]->IsPlaying());
    EXPECT_EQ(systems[0]->SortingOrder, -1);
    // The order is applied to the child system too; otherwise the sparks would be drawn on the
    // other side of the character from the rest of the effect.
    EXPECT_EQ(systems[1]->SortingOrder, -1);
}

TEST_F(EffectTest, TheLoopedWorkEffectRunsOnceAtATimeAndGoesASecondAfterItStops)
{
    auto& tree = MakeObject<game::objects::BaseResourceObject>("tree01", {0.0F, 0.0F}, {},
                                                               [](auto& o)
                                                               {
                                                                   o.effectUsePrefab = "fx_use";
                                                                   o.DurationWork = 4.0F;
                                                               });
    tree.PlayUseEffect({1.0F, 1.0F}, {0.0F, -5.0F}, true);
    // A repeated call while the effect is running must not spawn a second one, as several workers
    // may ask for it at the same object.
    tree.PlayUseEffect({1.0F, 1.0F}, {0.0F, -5.0F}, true);
    ASSERT_EQ(Effects(world).size(), 1U);
    const auto* system = tree.currentUseEffect->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->SortingOrder, 1);
    tree.StopUseEffect();
    // Stopping ends the playback at once but leaves the object for about a second. The raw pointer
    // is therefore still valid here, though not after the steps below.
    EXPECT_FALSE(system->IsPlaying());
    // The two waits bracket the one-second delay: still there at 0.9 s, gone at 1.1 s.
    StepSeconds(0.9F);
    EXPECT_TRUE(tree.currentUseEffect.alive());
    StepSeconds(0.2F);
    EXPECT_TRUE(tree.currentUseEffect.empty());
    EXPECT_TRUE(Effects(world).empty());
    // With the reference emptied, a new effect can start. A stale reference here would block each
    // later one.
    tree.PlayUseEffect({1.0F, 1.0F}, {0.0F, -5.0F}, false);
    EXPECT_EQ(Effects(world).size(), 1U);
}

TEST_F(EffectTest, ShortWorksShowNoEffects)
{
    auto& berry = MakeObject<game::objects::BaseResourceObject>("berry01", {0.0F, 0.0F}, {},
                                                                [](auto& o)
                                                                {
                                                                    o.effectUsePrefab = "fx_use";
                                                                    // Half a second of work is too short for effects,
                                                                    // while the 4 seconds of the looped test are long
                                                                    // enough. Both the looped and the one-shot call must
                                                                    // respect this.
                                                                    o.DurationWork = 0.5F;
                                                                });
    berry.PlayUseEffect({0.0F, 0.0F}, {0.0F, 0.0F}, false);
    berry.PlayOneShotUseEffect({0.0F, 0.0F}, {0.0F, 0.0F}, false);
    EXPECT_TRUE(Effects(world).empty());
}

TEST_F(EffectTest, ASpikeDrawsItsParticlesBetweenTwoOpaqueColours)
{
    WriteTemplate("fx_spike",
                  R"({"name": "fx_spike", "components": [{"type": "ParticleSystem", "playOnAwake": false},
        {"type": "EffectSpike", "effectColor1": "#FF000080", "effectColor2": "#0000FF"}],
        "children": [{"name": "Sparks", "components": [{"type": "ParticleSystem", "playOnAwake": false}]}]})");
    engine::GameObject* object = templates.Instantiate(world, "Objects/fx_spike");
    ASSERT_NE(object, nullptr);
    for (const engine::ParticleSystem* system : object->GetComponentsInChildren<engine::ParticleSystem>())
    {
        // The alpha of 80 in the first colour is discarded and replaced by 1, and both systems in
        // the hierarchy get the same pair of colours as the ends of their range.
        EXPECT_EQ(system->StartColor, (engine::Color{1.0F, 0.0F, 0.0F, 1.0F}));
        EXPECT_EQ(system->StartColorMax, (engine::Color{0.0F, 0.0F, 1.0F, 1.0F}));
    }
}

// A source worked by the shared protocol, as the kinds build their `Use`.
class CrewSource final : public game::objects::BaseResourceObject
{
public:
    int Completions = 0;

    // Each character runs its own copy of this routine against the shared source. All wait for the
    // crew and run the timer, but FinishStage is true only for the last to finish, so the reward
    // is handed over once per crew. ResetWork comes after the callback and readies the source for
    // the next crew.
    engine::Routine Use(ResourcesCallback callback) override
    {
        co_await WaitForCrew();
        co_await RunWorkTimer();
        if (FinishStage())
        {
            ++Completions;
            callback(Resources);
            ResetWork();
        }
    }
};

class WorkProtocolTest : public BaseInObjectTest
{
protected:
    WorkProtocolTest()
    {
        WriteTemplate("fx_end", R"({"name": "fx_end"})");
        WriteTemplate("workbar", R"({"name": "workbar", "components": [{"type": "HudBar"}]})");
    }

    CrewSource& Source(std::vector<Resource> cost)
    {
        return MakeObject<CrewSource>("tree01", {0.0F, 0.0F}, {},
                                      [&cost](CrewSource& o)
                                      {
                                          // The lambda holds a reference to the parameter and
                                          // moves from it, so it must run during MakeObject and
                                          // only once; a second run would find an empty cost.
                                          o.RequiredResources = std::move(cost);
                                          o.Resources = {{Types::Wood, 2}};
                                          o.DurationWork = 2.0F;
                                          o.effectOnEndUse = "fx_end";
                                          o.workbarprefab = "workbar";
                                      });
    }

    // A character arriving at the object runs its work routine on itself.
    void Arrive(CrewSource& source)
    {
        auto& character = world.CreateObject("worker").AddComponent<game::level::BaseCharacter>();
        // The character is listed as sent before its routine starts, because the start may run the
        // routine up to its first wait at once.
        source.SendedCharacters.emplace_back(&character);
        character.StartRoutine(
            source.Use([this](std::vector<Resource> reward) { rewards.push_back(std::move(reward)); }));
    }

    // Counts the end effects in the world, which shows how many workers have reached that point of
    // their timer.
    [[nodiscard]] int EndEffects() const
    {
        int count = 0;
        for (const engine::GameObject* object : world.Objects())
        {
            count += object->Name() == "fx_end" ? 1 : 0;
        }
        return count;
    }

    std::vector<std::vector<Resource>> rewards;
};

// Covers a full crew of three whose members arrive ten frames apart. Nobody's time may count until
// the last one is there, and the crew is paid once, not three times.
TEST_F(WorkProtocolTest, TheFirstArrivalsWaitForTheCrewAndTheLastToFinishCompletes)
{
    CrewSource& source = Source({{Types::Worker, 3}});
    Arrive(source);
    Step(10);
    Arrive(source);
    Step(10);
    // Two of three are waiting: no timer has run, so there are no end effects and the bar is still
    // hidden.
    EXPECT_EQ(source.WaitingWorkers, 2);
    EXPECT_EQ(EndEffects(), 0);
    EXPECT_FALSE(source.WorkBar()->gameObject().ActiveSelf());
    Arrive(source);
    // Every timer runs from the frame the third arrives: two seconds of work time.
    StepSeconds(0.5F);
    EXPECT_TRUE(source.WorkBar()->gameObject().ActiveSelf());
    EXPECT_NEAR(source.WorkBar()->Value, 0.5F, 0.05F);
    // The bar is measured in seconds of work, from 0 to DurationWork, so half a second of work
    // reads 0.5 out of 2.
    EXPECT_EQ(source.WorkBar()->MaxValue, 2.0F);
    StepSeconds(1.45F);
    EXPECT_EQ(source.Completions, 0);
    // At 0.5 + 1.45 = 1.95 s the work is not complete, yet all three workers have already played
    // their end effect: it starts shortly before the timer runs out. The next 0.1 s brings the
    // total to 2.05 and completes the work.
    EXPECT_EQ(EndEffects(), 3);
    StepSeconds(0.1F);
    EXPECT_EQ(source.Completions, 1);
    ASSERT_EQ(rewards.size(), 1U);
    EXPECT_EQ(rewards[0], (std::vector<Resource>{{Types::Wood, 2}}));
    EXPECT_EQ(source.WaitingWorkers, 0);
    EXPECT_TRUE(source.SendedCharacters.empty());
    // The stage count is back at the crew size, and the waiting count and the sent list are empty,
    // so another crew can work the same source.
    EXPECT_EQ(source.CountStages, 3);
}

// With no characters in the cost the count starts at 0, so waiting for a full crew must not block
// and the first arrival is also the last. The count must end at 0 too, not at -1.
TEST_F(WorkProtocolTest, AnOrderNamingNoCharacterIsCompletedByItsFirstArrival)
{
    CrewSource& source = Source({{Types::Gold, 1}});
    EXPECT_EQ(source.CountStages, 0);
    Arrive(source);
    StepSeconds(2.1F);
    EXPECT_EQ(source.Completions, 1);
    EXPECT_EQ(source.CountStages, 0);
}

TEST_F(WorkProtocolTest, TheWorkTimerStandsStillWhileTheLevelIsPaused)
{
    CrewSource& source = Source({{Types::Worker, 1}});
    Arrive(source);
    // The pause comes after the arrival, when the single worker already makes a full crew. Three
    // seconds of frames would be more than enough for the 2 s of work, so no completion means that
    // the timer follows scaled time.
    world.GetClock().TimeScale = 0.0F;
    StepSeconds(3.0F);
    EXPECT_EQ(source.Completions, 0);
    world.GetClock().TimeScale = 1.0F;
    // After the pause the full 2 s are still needed; 2.1 leaves a little room for frame rounding.
    StepSeconds(2.1F);
    EXPECT_EQ(source.Completions, 1);
}

}  // namespace
}  // namespace level_world_test
