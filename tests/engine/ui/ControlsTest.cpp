/*
 * Drives the slider, toggle and input field as a player would: input is queued on a headless
 * backend, and Step runs the frame in which the controls react to it. The fixtures share one
 * world, backend and canvas, and each control's callbacks append to lists, so the tests can check
 * which changes were announced as well as the final state. A test has to call Step after queuing
 * input and before it looks at the result.
 */
#include "UiTestScene.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Controls on a screen canvas, driven by injected input through the pointer router.
class ControlsTest : public testing::Test
{
protected:
    void Step(int frames = 1) { backend.Run(frames); }

    // A press held at one point, moved to another, then released.
    void Drag(engine::Vec2 from, engine::Vec2 to)
    {
        engine::Input& input = backend.GetInput();
        // Each phase gets a frame of its own, so the control sees the press, the move and the
        // release one after another.
        input.QueuePointer({engine::PointerAction::Down, from});
        Step();
        input.QueuePointer({engine::PointerAction::Move, to});
        Step();
        input.QueuePointer({engine::PointerAction::Up, to});
        Step();
    }

    // The order of these members matters: the backend and the canvas are both built from the
    // world, which must therefore come first and is destroyed last.
    engine::World world;
    engine::HeadlessBackend backend{world};
    engine::Canvas& canvas = testui::MakeScreenCanvas(world);
};

// A 200 wide slider in the middle of the screen: x 540 is its left end, 740 its right end.
class SliderTest : public ControlsTest
{
protected:
    SliderTest()
    {
        // The image gives the slider something for the pointer to hit. The object and the slider
        // already exist here, as members are initialized before the constructor body.
        object.AddComponent<engine::Image>();
        testui::MakeElement(world, object.transform(), "Fill", {}, {0.0F, 0.0F});
        slider.FillRect.SetPath("Fill");
        slider.OnValueChanged.Add([this](float value) { changes.push_back(value); });
        Step();
    }

    engine::GameObject& object =
        testui::MakeElement(world, canvas.transform(), "slider", {}, {200.0F, 20.0F});
    engine::Slider& slider = object.AddComponent<engine::Slider>();
    std::vector<float> changes;
};

TEST_F(SliderTest, PressAndDragSetTheValueAtThePointer)
{
    backend.PressAt({590.0F, 360.0F});
    Step();
    EXPECT_FLOAT_EQ(slider.Value(), 0.25F);
    // The press at 640 gives (640 - 540) / 200 = 0.5. The move to 900 is beyond the right end and
    // is held at 1.
    Drag({640.0F, 360.0F}, {900.0F, 360.0F});
    EXPECT_FLOAT_EQ(slider.Value(), 1.0F);
    // One entry for each new value: 0.25 from the first press, then 0.5 and 1 from the drag. The
    // release adds none.
    EXPECT_EQ(changes, (std::vector<float>{0.25F, 0.5F, 1.0F}));
    const auto& fill = testui::Need<engine::RectTransform>(object.transform().Find("Fill")->Owner());
    EXPECT_FLOAT_EQ(fill.AnchorMax().X, 1.0F);
}

TEST_F(SliderTest, ValuesAreClampedAndRoundedAndANotInteractableSliderIgnoresThePointer)
{
    slider.MaxValue = 10.0F;
    slider.WholeNumbers = true;
    // In whole numbers 3.6 rounds to 4, and -2 is held at the lower end, 0. Both are announced,
    // while the silent 7 below is missing from the list.
    slider.SetValue(3.6F);
    EXPECT_FLOAT_EQ(slider.Value(), 4.0F);
    slider.SetValue(-2.0F);
    EXPECT_FLOAT_EQ(slider.Value(), 0.0F);
    slider.SetValueWithoutNotify(7.0F);
    EXPECT_EQ(changes, (std::vector<float>{4.0F, 0.0F}));

    slider.Interactable = false;
    // The right end would mean 10, so a value still at 7 shows that the press was ignored.
    backend.PressAt({740.0F, 360.0F});
    Step();
    EXPECT_FLOAT_EQ(slider.Value(), 7.0F);
}

TEST_F(ControlsTest, ToggleFlipsOnClickAndShowsItsMark)
{
    engine::GameObject& object = testui::MakeElement(world, canvas.transform(), "toggle", {}, {40.0F, 40.0F});
    object.AddComponent<engine::Image>();
    engine::GameObject& mark = testui::MakeElement(world, object.transform(), "Mark", {}, {30.0F, 30.0F});
    auto& toggle = object.AddComponent<engine::Toggle>();
    toggle.Graphic.SetPath("Mark");
    std::vector<bool> changes;
    toggle.OnValueChanged.Add([&changes](bool on) { changes.push_back(on); });
    // Sets a known start without an entry in the list, and the mark follows at once, with no frame
    // in between.
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_FALSE(mark.ActiveSelf());

    ASSERT_TRUE(backend.ClickObject(&object));
    Step();
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(mark.ActiveSelf());

    toggle.Interactable = false;
    // The click still finds the object, so ClickObject succeeds; it is the toggle that ignores it.
    ASSERT_TRUE(backend.ClickObject(&object));
    Step();
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_EQ(changes, (std::vector<bool>{true}));
}

// A text field with its label and placeholder, focused by a click.
class InputFieldTest : public ControlsTest
{
protected:
    InputFieldTest()
    {
        object.AddComponent<engine::Image>();
        testui::MakeElement(world, object.transform(), "Text", {}, {300.0F, 40.0F})
            .AddComponent<engine::Text>();
        testui::MakeElement(world, object.transform(), "Placeholder", {}, {300.0F, 40.0F});
        field.TextComponent.SetPath("Text");
        field.Placeholder.SetPath("Placeholder");
        field.CharacterLimit = 6;
        field.OnValueChanged.Add([this](const std::string& text) { changes.push_back(text); });
        field.OnEndEdit.Add([this](const std::string& text) { ended.push_back(text); });
        Step();
    }

    // Clicks the field and checks that it took the focus. A failed assertion leaves only this
    // helper, not the test that called it.
    void Focus()
    {
        ASSERT_TRUE(backend.ClickObject(&object));
        Step();
        ASSERT_TRUE(field.IsFocused());
    }

    [[nodiscard]] std::string Shown() const
    {
        // Reads the label and not the field's value, so the "|" drawn while editing is included.
        return testui::Need<engine::Text>(object.transform().Find("Text")->Owner()).Content;
    }

    [[nodiscard]] bool PlaceholderShown() const
    {
        return object.transform().Find("Placeholder")->Owner().ActiveSelf();
    }

    engine::GameObject& object = testui::MakeElement(world, canvas.transform(), "field", {}, {300.0F, 40.0F});
    engine::InputField& field = object.AddComponent<engine::InputField>();
    std::vector<std::string> changes;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TypingEditsTheValueWithinTheLimitAndReturnEndsTheEdit)
{
    EXPECT_TRUE(PlaceholderShown());
    backend.Text("ab");
    Step();
    EXPECT_EQ(field.GetText(), "");  // not focused: typing goes nowhere

    Focus();
    // Focus alone hides the placeholder, although the value is still empty.
    EXPECT_FALSE(PlaceholderShown());
    backend.Text("Jäson\t!!");
    Step();
    // The tab is dropped, and the limit of 6 counts characters, not bytes: J, ä, s, o, n and the
    // first ! fill it, though they take seven bytes. The second ! is cut.
    EXPECT_EQ(field.GetText(), "Jäson!");
    EXPECT_EQ(Shown(), "Jäson!|");
    backend.Key("backspace");
    Step();
    EXPECT_EQ(field.GetText(), "Jäson");
    // One press of a key a frame, as a player types.
    for (int i = 0; i < 3; ++i)
    {
        backend.Key("backspace");
        Step();
    }
    EXPECT_EQ(field.GetText(), "Jä");
    backend.Key("backspace");
    Step();
    EXPECT_EQ(field.GetText(), "J");  // the two bytes of ä go together

    backend.Key("return");
    Step();
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"J"}));
    EXPECT_EQ(Shown(), "J");
    // The whole typed text arrived as a single change, and the "ab" typed without focus left none
    // before it.
    EXPECT_EQ(changes.front(), "Jäson!");
}

TEST_F(InputFieldTest, APressElsewhereEndsTheEditAndAnEmptyValueShowsThePlaceholder)
{
    Focus();
    // The field is 300 by 40 in the middle of the screen, so this point is well outside it.
    backend.PressAt({100.0F, 100.0F});
    Step();
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{""}));
    EXPECT_TRUE(PlaceholderShown());
    field.SetText("Medea and more");
    // Text set from code is cut to the same limit. The sixth character is the space, and it is
    // kept.
    EXPECT_EQ(field.GetText(), "Medea ");
    EXPECT_FALSE(PlaceholderShown());
}

}  // namespace
