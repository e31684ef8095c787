/*
 * Checks how queued key, text and pointer input turns into per-frame state. Events wait in a queue
 * until a frame begins; that frame then reports the changes, and the next one clears them. One
 * test goes through the headless backend and a component's update, while the others drive the
 * input object directly and call BeginFrame themselves.
 */
#include "engine/input/Input.h"

#include "engine/core/World.h"
#include "engine/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Notes what the game would read of the input in each frame's update.
class KeyReader final : public engine::Component
{
public:
    std::vector<bool> EscapeDown;
    std::vector<bool> EscapeHeld;
    std::vector<std::string> Typed;

protected:
    void Update() override
    {
        // Used without a null check, so this component needs a world that provides an input
        // service.
        const auto* input = world().Service<engine::Input>();
        // The spelling differs here, in the next line and in the injected key on purpose: key
        // names ignore case.
        EscapeDown.push_back(input->GetKeyDown("escape"));
        EscapeHeld.push_back(input->GetKey("Escape"));
        Typed.push_back(input->TextThisFrame());
    }
};

TEST(Input, InjectedKeysAndTextLastOneFrame)
{
    engine::World world;
    engine::HeadlessBackend backend(world);
    auto& reader = world.CreateObject("reader").AddComponent<KeyReader>();
    backend.Key("ESCAPE");
    // The escaped bytes are one two-byte UTF-8 character, and the text must arrive byte for byte.
    backend.Text("Jas\xc3\xb3n");
    backend.Step();
    // The second frame has no new input, so the key is up again and the text is empty.
    backend.Step();
    EXPECT_EQ(reader.EscapeDown, (std::vector<bool>{true, false}));
    EXPECT_EQ(reader.EscapeHeld, (std::vector<bool>{true, false}));
    EXPECT_EQ(reader.Typed, (std::vector<std::string>{"Jas\xc3\xb3n", ""}));
}

TEST(Input, HeldKeyIsDownOnceAndUpWhenReleased)
{
    engine::Input input;
    // Queuing alone changes nothing that can be read; the state moves on when the frame begins.
    input.QueueKey("Left Shift", true);
    (void)input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown("left shift"));
    // Key repeat reports the held key again.
    input.QueueKey("left shift", true);
    (void)input.BeginFrame();
    EXPECT_FALSE(input.GetKeyDown("left shift"));
    EXPECT_TRUE(input.GetKey("left shift"));
    input.QueueKey("left shift", false);
    (void)input.BeginFrame();
    EXPECT_TRUE(input.GetKeyUp("left shift"));
    EXPECT_FALSE(input.GetKey("left shift"));
}

TEST(Input, PressAtMovesDownAndUpInOrder)
{
    engine::Input input;
    input.PressAt({12.0F, 34.0F});
    const auto events = input.BeginFrame();
    ASSERT_EQ(events.size(), 3U);
    EXPECT_EQ(events[0].Action, engine::PointerAction::Move);
    EXPECT_EQ(events[1].Action, engine::PointerAction::Down);
    EXPECT_EQ(events[2].Action, engine::PointerAction::Up);
    EXPECT_EQ(input.PointerPosition(), (engine::Vec2{12.0F, 34.0F}));
    // The release was handled in the same frame, so the pointer ends it not held.
    EXPECT_FALSE(input.PointerHeld());
    // A press and release within one frame still went down in it, and only in it.
    EXPECT_TRUE(input.GetPointerDown());
    EXPECT_TRUE(input.BeginFrame().empty());
    EXPECT_FALSE(input.GetPointerDown());
    // A move alone must not count as a press.
    input.QueuePointer({engine::PointerAction::Move, {1.0F, 1.0F}});
    (void)input.BeginFrame();
    EXPECT_FALSE(input.GetPointerDown());
}
}  // namespace
