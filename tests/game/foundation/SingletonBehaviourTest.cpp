/*
 * Checks the two singleton bases through small probe components that count their wake and
 * tear-down hooks. Typed tests run the shared rules on both: access creates the object when none
 * is found, and a second copy is thrown away. Separate tests cover the difference, that a global
 * one outlives scene loads while a local one dies with its scene. The quit tests check that a
 * retired global can still be read during shutdown and that a new world starts without it.
 */
#include "engine/core/World.h"
#include "game/foundation/GlobalSingletonBehaviour.h"
#include "game/foundation/LocalSingletonBehaviour.h"

#include <gtest/gtest.h>

#include <string_view>

namespace
{

constexpr float STEP = 1.0F / 60.0F;

struct Counts
{
    int Awakes = 0;
    int Destroys = 0;
};

class GlobalProbe final : public game::foundation::GlobalSingletonBehaviour<GlobalProbe>
{
public:
    static constexpr std::string_view TYPE_NAME = "GlobalProbe";
    // Static, so the numbers outlive the component and can be read after its world is gone; tests
    // that use them reset them first.
    static inline Counts counts;
    int Value = 0;

protected:
    void DoAwake() override { ++counts.Awakes; }

    void DoDestroy() override { ++counts.Destroys; }
};

class LocalProbe final : public game::foundation::LocalSingletonBehaviour<LocalProbe>
{
public:
    static constexpr std::string_view TYPE_NAME = "LocalProbe";
    static inline Counts counts;

protected:
    void DoAwake() override { ++counts.Awakes; }

    void DoDestroy() override { ++counts.Destroys; }
};

// Saves through another global singleton from its own quit-time tear-down.
class QuitSaver final : public game::foundation::GlobalSingletonBehaviour<QuitSaver>
{
public:
    static constexpr std::string_view TYPE_NAME = "QuitSaver";
    static inline int readAtQuit = -1;
    static inline bool initedAtQuit = false;
    static inline bool sameAtQuit = false;
    static inline std::size_t objectsBefore = 0;
    static inline std::size_t objectsAfter = 0;
    const GlobalProbe* Expected = nullptr;

protected:
    // Touches the other singleton during shutdown and keeps the findings in static members, since
    // this component no longer exists when the test reads them. The object count is taken on both
    // sides of I() to show that the access creates nothing.
    void DoDestroy() override
    {
        initedAtQuit = GlobalProbe::Inited();
        objectsBefore = world().AllocatedObjectCount();
        GlobalProbe& probe = GlobalProbe::I();
        objectsAfter = world().AllocatedObjectCount();
        sameAtQuit = &probe == Expected;
        readAtQuit = probe.Value;
    }
};

void LoadScene(engine::World& world, int id)
{
    // A scene id is registered just once per world, so a test may load the same id again.
    if (!world.HasScene(id))
    {
        world.RegisterScene(id, "Scene", [](engine::World&, int, const std::string&) {});
    }
    world.LoadScene(id);
    // The step lets the requested load take place before the caller checks the result.
    world.Step(STEP, STEP);
}

// Creation, waking and the duplicate rule are the same for both bases.
template <typename T>
class SingletonBases : public ::testing::Test
{
protected:
    SingletonBases() { T::counts = {}; }

    engine::World world;
};

using Bases = ::testing::Types<GlobalProbe, LocalProbe>;
TYPED_TEST_SUITE(SingletonBases, Bases);

// Inited() only asks and creates nothing, whereas I() creates. Instance() returns the same
// component, which is why the world ends up with a single object.
TYPED_TEST(SingletonBases, FirstAccessCreatesAnObjectNamedAfterTheType)
{
    EXPECT_FALSE(TypeParam::Inited());
    TypeParam& first = TypeParam::I();
    EXPECT_EQ(first.gameObject().Name(), TypeParam::TYPE_NAME);
    EXPECT_TRUE(TypeParam::Inited());
    EXPECT_EQ(&TypeParam::Instance(), &first);
    EXPECT_EQ(TypeParam::counts.Awakes, 1);
    EXPECT_EQ(this->world.Objects().size(), 1U);
}

TYPED_TEST(SingletonBases, AComponentFoundBeforeTheEngineWokeItRegistersAtOnce)
{
    // Between BeginBuild and EndBuild the component exists but has not been woken. I() must find
    // it instead of making another, and the later wake must not run DoAwake a second time.
    engine::GameObject& root = this->world.BeginBuild("scene");
    TypeParam& placed =
        this->world.CreateInBuild("manager", root.transform()).template AddComponent<TypeParam>();
    EXPECT_EQ(TypeParam::counts.Awakes, 0);
    EXPECT_EQ(&TypeParam::I(), &placed);
    this->world.EndBuild(root);
    EXPECT_EQ(&TypeParam::I(), &placed);
    EXPECT_EQ(TypeParam::counts.Awakes, 1);
}

// The copy takes its object and children with it. It never becomes the instance, so neither hook
// runs for it: one wake, no tear-down.
TYPED_TEST(SingletonBases, ASecondCopyDestroysItsWholeObject)
{
    TypeParam& first = this->world.CreateObject("first").template AddComponent<TypeParam>();
    engine::GameObject& second = this->world.CreateObject("second");
    engine::GameObject& child = this->world.CreateObject("child", &second.transform());
    second.AddComponent<TypeParam>();
    EXPECT_TRUE(second.IsDestroyed());
    EXPECT_TRUE(child.IsDestroyed());
    EXPECT_EQ(&TypeParam::I(), &first);
    EXPECT_EQ(TypeParam::counts.Awakes, 1);
    EXPECT_EQ(TypeParam::counts.Destroys, 0);
}

TYPED_TEST(SingletonBases, AnInactiveCopyIsNotFound)
{
    engine::GameObject& hidden = this->world.CreateObject("hidden");
    hidden.SetActive(false);
    hidden.AddComponent<TypeParam>();
    // The name shows that a fresh object was made rather than the inactive one on "hidden" being
    // used.
    EXPECT_EQ(TypeParam::I().gameObject().Name(), TypeParam::TYPE_NAME);
}

TEST(GlobalSingletonBehaviour, SurvivesSceneLoads)
{
    GlobalProbe::counts = {};
    engine::World world;
    GlobalProbe& probe = GlobalProbe::I();
    LoadScene(world, 1);
    EXPECT_FALSE(probe.IsDestroyed());
    EXPECT_EQ(&GlobalProbe::I(), &probe);
    EXPECT_EQ(GlobalProbe::counts.Awakes, 1);
}

TEST(GlobalSingletonBehaviour, IsRetiredAtQuitAndNeverMadeAgain)
{
    GlobalProbe::counts = {};
    QuitSaver::readAtQuit = -1;
    {
        engine::World world;
        GlobalProbe& probe = GlobalProbe::I();
        probe.Value = 42;
        // Made second, so its tear-down runs after the probe has retired.
        QuitSaver::I().Expected = &probe;
        world.Shutdown();
        // The tear-down hook has already run here, while the world itself still exists.
        EXPECT_EQ(GlobalProbe::counts.Destroys, 1);
    }
    // Even after retiring, the probe counts as initialised, and I() returns the same component
    // with its value of 42.
    EXPECT_TRUE(QuitSaver::initedAtQuit);
    EXPECT_TRUE(QuitSaver::sameAtQuit);
    EXPECT_EQ(QuitSaver::readAtQuit, 42);
    EXPECT_EQ(QuitSaver::objectsAfter, QuitSaver::objectsBefore);
}

// The first world ends with the inner scope, so the second access has to create and wake a new
// probe, which brings the count to 2.
TEST(GlobalSingletonBehaviour, ANewWorldStartsWithoutTheRetiredOne)
{
    GlobalProbe::counts = {};
    {
        const engine::World world;
        (void)GlobalProbe::I();
    }
    const engine::World world;
    EXPECT_FALSE(GlobalProbe::Inited());
    EXPECT_FALSE(GlobalProbe::I().IsDestroyed());
    EXPECT_EQ(GlobalProbe::counts.Awakes, 2);
}

TEST(LocalSingletonBehaviour, DiesWithItsSceneAndIsMadeAfresh)
{
    LocalProbe::counts = {};
    engine::World world;
    LocalProbe& first = LocalProbe::I();
    // The reference can report that its target has died, so the test need not touch the destroyed
    // component.
    const engine::Ref<LocalProbe> firstRef(&first);
    LoadScene(world, 1);
    EXPECT_FALSE(firstRef.alive());
    EXPECT_FALSE(LocalProbe::Inited());
    EXPECT_EQ(LocalProbe::counts.Destroys, 1);
    LocalProbe& second = LocalProbe::I();
    EXPECT_NE(&second, firstRef.get());
    EXPECT_EQ(second.gameObject().Name(), "LocalProbe");
    EXPECT_EQ(LocalProbe::counts.Awakes, 2);
}

}  // namespace
