/*
 * Checks the life of objects, components, scenes and routines in engine::World by driving it frame
 * by frame. The WorldTest fixture attaches Probe components, whose hooks append "tag.hook" strings
 * to a trace it owns, and the cases compare that trace to see both the order of hooks and the
 * absence of extra ones. Being alive and being allocated are checked apart: Destroy ends an object
 * at once, while its memory goes at the end of a frame and only when no Ref holds it. Cases about
 * shutdown, run ids and transforms build their own world instead.
 */
#include "engine/core/World.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

constexpr float STEP = 1.0F / 60.0F;

// Records its hooks into a shared trace.
class Probe : public engine::Component
{
public:
    // Not owned, and written to as late as OnDestroy, so it must outlive the probe. It stays null
    // for a probe made with AddComponent<Probe>(), whose hooks then record nothing.
    std::vector<std::string>* Trace = nullptr;
    std::string Tag = "probe";
    // Read through references after a destroy, to show that the memory is still intact.
    int Value = 7;

protected:
    void Awake() override { Log("Awake"); }

    void OnEnable() override { Log("OnEnable"); }

    void Start() override { Log("Start"); }

    void Update() override { Log("Update"); }

    void OnDisable() override { Log("OnDisable"); }

    void OnDestroy() override { Log("OnDestroy"); }

private:
    void Log(const char* hook)
    {
        if (Trace != nullptr)
        {
            Trace->push_back(Tag + "." + hook);
        }
    }
};

class WorldTest : public ::testing::Test
{
protected:
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            world.Step(STEP, STEP);
        }
    }

    // Fills in Trace and Tag before handing the probe over, because AddComponent runs Awake and
    // OnEnable inside the call on an active object. Setting them afterwards would lose those two
    // entries.
    Probe& AddProbe(engine::GameObject& object, std::string tag)
    {
        auto probe = std::make_unique<Probe>();
        probe->Trace = &trace;
        probe->Tag = std::move(tag);
        return static_cast<Probe&>(object.AddComponent(std::move(probe)));
    }

    // Members are destroyed in reverse order of declaration, so this must stay above world.
    std::vector<std::string> trace;  // outlives the world: its teardown hooks still write here
    engine::World world;
};

TEST_F(WorldTest, HooksRunInLifecycleOrder)
{
    engine::GameObject& object = world.CreateObject("a");
    AddProbe(object, "a");
    EXPECT_EQ(trace, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    // Start waits for the first frame and comes just before that frame's Update; the second frame
    // adds only an Update.
    Step(2);
    world.Destroy(object);
    EXPECT_EQ(trace, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update",
                                               "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(WorldTest, InactiveParentHoldsBackAwakeAndHidesChildren)
{
    engine::GameObject& parent = world.CreateObject("parent");
    parent.SetActive(false);
    // The child's own flag is on, but the inactive parent above it is enough to hold its hooks
    // back.
    engine::GameObject& child = world.CreateObject("child", &parent.transform());
    AddProbe(child, "child");
    EXPECT_TRUE(trace.empty());
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_EQ(world.FindFirstOfType<Probe>(), nullptr);
    // The argument true includes inactive objects in the search.
    EXPECT_NE(world.FindFirstOfType<Probe>(true), nullptr);
    // The Awake that was held back runs now, ahead of OnEnable.
    parent.SetActive(true);
    EXPECT_EQ(trace, (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
    parent.SetActive(false);
    EXPECT_EQ(trace.back(), "child.OnDisable");
}

// Takes the Ref by value, so the coroutine frame itself keeps the target's memory for as long as
// the routine exists. The first read happens before the first wait, when the routine is started.
engine::Routine ReadFieldEachFrame(engine::Ref<Probe> target, std::vector<int>* seen)
{
    while (true)
    {
        seen->push_back(target->Value);
        co_await engine::NextFrame();
    }
}

// Counts before it waits, so the counter is already 1 when StartRoutine returns.
engine::Routine Tick(int* ticks)
{
    while (true)
    {
        ++*ticks;
        co_await engine::NextFrame();
    }
}

TEST_F(WorldTest, DestroyedObjectIsDeadAtOnceButItsMemoryStaysWhileReferenced)
{
    engine::GameObject& source = world.CreateObject("source");
    Probe& probe = AddProbe(source, "source");
    probe.Value = 11;
    int ownTicks = 0;
    probe.StartRoutine(Tick(&ownTicks));

    engine::GameObject& reader = world.CreateObject("reader");
    Probe& readerProbe = AddProbe(reader, "reader");
    std::vector<int> seen;
    readerProbe.StartRoutine(ReadFieldEachFrame(engine::Ref<Probe>(&probe), &seen));

    const engine::Ref<Probe> ref(&probe);
    world.Destroy(source);
    EXPECT_FALSE(ref.alive());
    EXPECT_TRUE(ref == nullptr);
    // The source's probe was added first, yet the search passes over it because it is destroyed.
    EXPECT_EQ(world.FindFirstOfType<Probe>(), &readerProbe);
    // The reader has one value from its start and gains one in each of these two frames, which
    // makes three.
    Step(2);
    EXPECT_EQ(ownTicks, 1);                           // its own routine stopped at once
    EXPECT_EQ(seen, (std::vector<int>{11, 11, 11}));  // another's routine still reads its fields
    EXPECT_EQ(ref->Value, 11);
}

TEST_F(WorldTest, DestroyedObjectIsFreedAtTheEndOfAFrameOnceUnreferenced)
{
    engine::GameObject& object = world.CreateObject("gone");
    engine::Ref<engine::GameObject> ref(&object);
    world.Destroy(object);
    EXPECT_EQ(world.AllocatedObjectCount(), 1U);
    Step();
    EXPECT_EQ(world.AllocatedObjectCount(), 1U);  // held by the reference
    // Dropping the last reference lets the free step of the next frame collect the object.
    ref.reset();
    Step();
    EXPECT_EQ(world.AllocatedObjectCount(), 0U);
}

TEST_F(WorldTest, DestroyingAParentKillsTheWholeSubtreeBeforeAnyHookRuns)
{
    engine::GameObject& parent = world.CreateObject("parent");
    engine::GameObject& child = world.CreateObject("child", &parent.transform());
    engine::Ref<engine::GameObject> childRef(&child);
    AddProbe(parent, "parent");
    AddProbe(child, "child");
    // Drops the Awake and OnEnable entries, so that only the teardown is compared.
    trace.clear();
    world.Destroy(parent);
    EXPECT_FALSE(childRef.alive());
    // Each object gets its OnDisable and OnDestroy as a pair, parent first, rather than all
    // OnDisable calls coming before all OnDestroy calls.
    EXPECT_EQ(trace, (std::vector<std::string>{"parent.OnDisable", "parent.OnDestroy", "child.OnDisable",
                                               "child.OnDestroy"}));
}

TEST_F(WorldTest, DeactivatingAnObjectStopsItsRoutines)
{
    engine::GameObject& object = world.CreateObject("a");
    Probe& probe = AddProbe(object, "a");
    int ticks = 0;
    probe.StartRoutine(Tick(&ticks));
    // Deactivating drops the routine instead of pausing it: after reactivation two more frames
    // leave the count at the 1 from its start.
    object.SetActive(false);
    object.SetActive(true);
    Step(2);
    EXPECT_EQ(ticks, 1);
}

TEST_F(WorldTest, BuiltTreeAwakesAsOnePieceAfterItsFieldsAreSet)
{
    // Between BeginBuild and EndBuild no hook runs, so fields may still be set after a component
    // is added, as Value is below.
    engine::GameObject& root = world.BeginBuild("root");
    Probe& rootProbe = AddProbe(root, "root");
    engine::GameObject& child = world.CreateInBuild("child", root.transform());
    AddProbe(child, "child");
    rootProbe.Value = 3;
    EXPECT_TRUE(trace.empty());
    world.EndBuild(root);
    EXPECT_EQ(trace,
              (std::vector<std::string>{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
}

TEST_F(WorldTest, SceneLoadReplacesEverythingButSurvivorsAtTheEndOfTheFrame)
{
    std::vector<int> loaded;
    world.RegisterScene(1, "One",
                        [](engine::World& w, int, const std::string&) { w.CreateObject("from one"); });
    world.RegisterScene(2, "Two",
                        [](engine::World& w, int, const std::string&) { w.CreateObject("from two"); });
    world.SceneLoaded.Add([&loaded](int id) { loaded.push_back(id); });
    // The load is only queued here; the next Step carries it out.
    world.LoadScene(1);
    Step();
    engine::GameObject& survivor = world.CreateObject("survivor");
    world.SurviveSceneLoads(survivor);
    // Holds the object's memory past the scene change, so that alive() can still be asked
    // afterwards.
    engine::Ref<engine::GameObject> fromOne(world.FindObject("from one"));
    world.LoadScene(2);
    EXPECT_TRUE(fromOne.alive());  // deferred: code after the call still runs in this frame
    Step();
    EXPECT_FALSE(fromOne.alive());
    EXPECT_NE(world.FindObject("survivor"), nullptr);
    EXPECT_NE(world.FindObject("from two"), nullptr);
    EXPECT_EQ(world.ActiveSceneId(), 2);
    EXPECT_EQ(world.ActiveSceneName(), "Two");
    EXPECT_EQ(loaded, (std::vector<int>{1, 2}));
}

TEST_F(WorldTest, AsyncLoadHoldsAtNinetyPercentUntilAllowed)
{
    world.RegisterScene(3, "Level",
                        [](engine::World& w, int, const std::string&) { w.CreateObject("level"); });
    auto load = world.LoadSceneAsync(3);
    // Must be set before the first frame, or the load could finish before it is held back.
    load->AllowSceneActivation = false;
    // However many frames pass, progress waits at 0.9 and the scene's build function is not
    // called.
    Step(10);
    EXPECT_FLOAT_EQ(load->Progress, 0.9F);
    EXPECT_FALSE(load->IsDone());
    EXPECT_EQ(world.FindObject("level"), nullptr);
    load->AllowSceneActivation = true;
    Step();
    EXPECT_TRUE(load->IsDone());
    EXPECT_NE(world.FindObject("level"), nullptr);
}

TEST_F(WorldTest, UnknownSceneIsAnErrorNotACrash)
{
    engine::log::Capture capture;
    // The call returns normally for an unregistered id; the one logged error is counted after the
    // frame in which the load is due.
    world.LoadScene(99);
    Step();
    EXPECT_EQ(capture.Count(engine::log::Level::Error, "99"), 1);
}

TEST(WorldShutdown, AllDestructionHooksRunBeforeAnyMemoryIsReleased)
{
    // A quit-time hook that reads another surviving object must find it intact.
    struct Saver : engine::Component
    {
        engine::Ref<Probe> Other;
        int* Read = nullptr;

        void OnDestroy() override { *Read = Other->Value; }
    };

    // Declared outside the block because OnDestroy writes to it while the world is being
    // destroyed.
    int read = 0;
    {
        engine::World world;
        engine::GameObject& a = world.CreateObject("probe");
        Probe& probe = a.AddComponent<Probe>();
        // Differs from the default of 7, so a read of 5 can only come from this probe's own field.
        probe.Value = 5;
        Saver& saver = world.CreateObject("saver").AddComponent<Saver>();
        saver.Other = &probe;
        saver.Read = &read;
        world.Step(STEP, STEP);
    }
    EXPECT_EQ(read, 5);
}

TEST_F(WorldTest, WakeRunsAwakeOnceEvenBeforeTheEngineWouldHave)
{
    engine::GameObject& root = world.BeginBuild("built");
    Probe& probe = AddProbe(root, "early");
    // Runs Awake alone, in the middle of a build. EndBuild then adds just OnEnable, and the second
    // Wake does nothing.
    world.Wake(probe);
    EXPECT_EQ(trace, (std::vector<std::string>{"early.Awake"}));
    world.EndBuild(root);
    world.Wake(probe);
    EXPECT_EQ(trace, (std::vector<std::string>{"early.Awake", "early.OnEnable"}));
}

TEST(WorldRunId, EachWorldHasItsOwn)
{
    std::uint64_t first = 0;
    {
        // This world is gone before the second is built, so an id derived from the world's address
        // could repeat.
        const engine::World world;
        first = world.RunId();
    }
    const engine::World second;
    EXPECT_NE(second.RunId(), first);
}

// No per-frame hook of its own.
class Plain : public engine::Component
{
};

// Counts the per-frame hooks it overrides, below a class that overrides none.
class LateCounter final : public Plain
{
public:
    int Starts = 0;
    int Fixed = 0;
    int Late = 0;

protected:
    void Start() override { ++Starts; }

private:
    // A private override is still reached, since the call goes through the base class's virtual
    // function.
    void FixedUpdate() override { ++Fixed; }

    void LateUpdate() override { ++Late; }
};

// Objects whose components have no per-frame hooks are passed over; that must not hide a component
// with hooks added later, nor one whose hooks come from a class below an empty one.
TEST_F(WorldTest, PerFrameHooksReachComponentsAddedAfterTheObjectNeededNone)
{
    engine::GameObject& object = world.CreateObject("quiet");
    object.AddComponent<Plain>();
    // Gives the world three frames in which this object has no per-frame hook to call.
    Step(3);
    Probe& probe = AddProbe(object, "late");
    auto& counter = object.AddComponent<LateCounter>();
    Step(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"late.Awake", "late.OnEnable", "late.Start", "late.Update",
                                               "late.Update"}));
    EXPECT_EQ(counter.Starts, 1);
    EXPECT_EQ(counter.Late, 2);
    // Fixed updates need not match frames one to one, so two seconds' worth of frames are run and
    // just one call or more is asked for.
    Step(120);
    EXPECT_GT(counter.Fixed, 0);
    probe.SetEnabled(false);
    // Cleared after disabling, to leave out the OnDisable entry.
    trace.clear();
    Step();
    EXPECT_TRUE(trace.empty());
    probe.SetEnabled(true);
    Step();
    // Enabling again brings OnEnable but no second Start.
    EXPECT_EQ(trace, (std::vector<std::string>{"late.OnEnable", "late.Update"}));
}

// Whether an object is active in the hierarchy follows every change of its ancestors' flags and
// links, and the frame loop follows it.
TEST_F(WorldTest, ActiveInHierarchyFollowsAncestorsThroughEveryChange)
{
    engine::GameObject& top = world.CreateObject("top");
    engine::GameObject& middle = world.CreateObject("middle", &top.transform());
    engine::GameObject& leaf = world.CreateObject("leaf", &middle.transform());
    engine::GameObject& other = world.CreateObject("other");
    AddProbe(leaf, "leaf");
    // Runs one frame and counts the leaf's updates in it; OnEnable and OnDisable entries are
    // ignored.
    const auto updatesAfterStep = [&]
    {
        trace.clear();
        Step();
        return std::count(trace.begin(), trace.end(), "leaf.Update");
    };
    EXPECT_TRUE(leaf.ActiveInHierarchy());
    EXPECT_EQ(updatesAfterStep(), 1);

    top.SetActive(false);
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    EXPECT_EQ(updatesAfterStep(), 0);

    // The leaf is two levels below the changed link, so its state must be worked out again through
    // middle.
    middle.transform().SetParent(&other.transform());
    EXPECT_TRUE(leaf.ActiveInHierarchy());
    EXPECT_EQ(updatesAfterStep(), 1);

    other.SetActive(false);
    EXPECT_FALSE(middle.ActiveInHierarchy());
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    // With no parent, only the leaf's own flag counts, and that was never switched off.
    leaf.transform().SetParent(nullptr);
    EXPECT_TRUE(leaf.ActiveInHierarchy());
    leaf.transform().SetParent(&top.transform());
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    top.SetActive(true);
    EXPECT_TRUE(leaf.ActiveInHierarchy());
    EXPECT_EQ(updatesAfterStep(), 1);

    // Takes the leaf along as part of the subtree. Its memory remains until the end of the frame,
    // so it can still be asked.
    world.Destroy(top);
    EXPECT_FALSE(leaf.ActiveInHierarchy());
}

TEST_F(WorldTest, DestroyedComponentIsFreedOnceItsLastReferenceGoes)
{
    engine::GameObject& object = world.CreateObject("holder");
    auto& plain = object.AddComponent<Plain>();
    AddProbe(object, "kept");
    engine::Ref<Plain> ref(&plain);
    Step();
    world.Destroy(plain);
    Step(3);
    // The two are the Plain and the Probe; the object's transform is not part of this count.
    EXPECT_EQ(world.AllocatedComponentCount(), 2U);  // held by the reference
    ref.reset();
    Step();
    EXPECT_EQ(world.AllocatedComponentCount(), 1U);
}

TEST(Transform, ParentSpaceRoundTrips)
{
    engine::World world;
    engine::GameObject& parent = world.CreateObject("parent");
    parent.transform().LocalPosition = {10.0F, 5.0F};
    parent.transform().LocalScale = {2.0F, 2.0F};
    engine::GameObject& child = world.CreateObject("child", &parent.transform());
    child.transform().LocalPosition = {1.0F, 1.0F};
    // The parent's scale applies before its position: 10 + 2 * 1 = 12 and 5 + 2 * 1 = 7.
    EXPECT_EQ(child.transform().Position(), (engine::Vec2{12.0F, 7.0F}));
    // Changing the parent keeps the world position and rewrites the local one.
    child.transform().SetParent(nullptr);
    EXPECT_EQ(child.transform().Position(), (engine::Vec2{12.0F, 7.0F}));
    child.transform().SetParent(&parent.transform());
    // The local position is worked back from the world one: (12 - 10) / 2 = 1 and (7 - 5) / 2 = 1.
    EXPECT_EQ(child.transform().LocalPosition, (engine::Vec2{1.0F, 1.0F}));
}

}  // namespace
