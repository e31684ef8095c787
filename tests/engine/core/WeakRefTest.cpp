#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/ui/ComponentLink.h"

#include <gtest/gtest.h>

namespace
{

constexpr float STEP = 1.0F / 60.0F;

// Holds one link of each kind to other objects.
class Holder : public engine::Component
{
public:
    engine::Ref<Holder> Held;
    engine::WeakRef<Holder> Linked;
    engine::ComponentLink<Holder> Path;
    int Value = 7;
};

class WeakRefTest : public ::testing::Test
{
protected:
    void Step() { world.Step(STEP, STEP); }

    Holder& Make(const std::string& name, engine::Transform* parent = nullptr)
    {
        return world.CreateObject(name, parent).AddComponent<Holder>();
    }

    engine::World world;
};

TEST_F(WeakRefTest, ReadsAsNoneFromTheMomentTheObjectIsDestroyed)
{
    Holder& target = Make("target");
    const engine::WeakRef<Holder> weak(&target);
    const engine::Ref<Holder> held(&target);
    EXPECT_TRUE(weak.alive());
    EXPECT_EQ(weak.live(), &target);
    EXPECT_EQ(engine::Ref<Holder>(weak).live(), &target);

    world.Destroy(target.gameObject());
    EXPECT_FALSE(weak.alive());
    EXPECT_TRUE(weak == nullptr);
    EXPECT_EQ(weak.live(), nullptr);
    EXPECT_TRUE(engine::Ref<Holder>(weak).empty());  // a Ref taken now holds nothing
    // The retaining reference still reads the destroyed object's fields, across frames.
    Step();
    EXPECT_EQ(held->Value, 7);
    EXPECT_EQ(world.AllocatedObjectCount(), 1U);
}

TEST_F(WeakRefTest, ObjectsLinkedOnlyByWeakRefsAreFreedAtTheEndOfTheirFrame)
{
    // A building and its controller: the controller holds the building, the building links back.
    Holder& controller = Make("controller");
    Holder& building = Make("building");
    controller.Held = &building;
    building.Linked = &controller;
    // Links up and down one tree.
    Holder& root = Make("root");
    Holder& child = Make("child", &root.transform());
    root.Linked = &child;
    child.Linked = &root;
    const engine::WeakRef<Holder> watch(&building);

    world.Destroy(building.gameObject());
    world.Destroy(controller.gameObject());
    world.Destroy(root.gameObject());
    EXPECT_EQ(world.AllocatedObjectCount(), 4U);  // nothing is freed mid-frame
    Step();
    EXPECT_EQ(world.AllocatedObjectCount(), 0U);
    EXPECT_EQ(world.AllocatedComponentCount(), 0U);
    // The freed building's link reads as none without touching its memory.
    EXPECT_FALSE(watch.alive());
    EXPECT_EQ(watch.live(), nullptr);
    EXPECT_FALSE(watch.Is(&building));
}

TEST_F(WeakRefTest, RetainingRefsInALoopKeepBothObjects)
{
    Holder& a = Make("a");
    Holder& b = Make("b");
    a.Held = &b;
    b.Held = &a;
    world.Destroy(a.gameObject());
    world.Destroy(b.gameObject());
    Step();
    EXPECT_EQ(world.AllocatedObjectCount(), 2U);
    EXPECT_EQ(world.HeldDestroyedObjects().size(), 2U);
    EXPECT_EQ(a.Held->Value, 7);
}

// One destroyed object holding another's memory lets go of it when it is freed itself, in the
// same free step.
TEST_F(WeakRefTest, AChainHeldOnlyByDestroyedObjectsIsFreedInOneFrame)
{
    Holder& first = Make("first");
    Holder& second = Make("second");
    Holder& third = Make("third");
    third.Held = &second;
    second.Held = &first;
    for (Holder* each : {&first, &second, &third})
    {
        world.Destroy(each->gameObject());
    }
    Step();
    EXPECT_EQ(world.AllocatedObjectCount(), 0U);
}

TEST_F(WeakRefTest, AComponentDestroyedAloneIsFreedWhenOnlyWeakRefsPointAtIt)
{
    engine::GameObject& object = world.CreateObject("object");
    Holder& kept = object.AddComponent<Holder>();
    Holder& gone = object.AddComponent<Holder>();
    kept.Linked = &gone;
    world.Destroy(gone);
    Step();
    EXPECT_EQ(world.AllocatedComponentCount(), 1U);
    EXPECT_EQ(kept.Linked.live(), nullptr);
}

// Links a template gives as paths run both ways in a window tree; they hold no memory.
TEST_F(WeakRefTest, ComponentLinksUpAndDownATreeDoNotKeepItAfterDestroy)
{
    Holder& canvas = Make("Canvas");
    Holder& window = Make("Window", &canvas.transform());
    Holder& button = Make("Button", &window.transform());
    window.Path.SetPath("Button");
    button.Path.SetPath("Window");
    ASSERT_EQ(window.Path.Get(window), &button);
    ASSERT_EQ(button.Path.Get(button), &window);

    world.Destroy(canvas.gameObject());
    EXPECT_EQ(button.Path.Get(button), nullptr);
    Step();
    EXPECT_EQ(world.AllocatedObjectCount(), 0U);
}

}  // namespace
