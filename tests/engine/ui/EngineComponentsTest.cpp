/*
 * Feeds JSON text through the template library and checks what the engine's component types make
 * of it. The first test parses a panel with one child, instantiates it in a world and reads the
 * typed fields back from the child's components. The second stops at the parse, where a value
 * outside an enum's choices must fail with a message an author can act on. Both rely on the
 * fixture having registered the engine's component types.
 */
#include "engine/ui/EngineComponents.h"

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Packaged.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class EngineComponentsTest : public testing::Test
{
protected:
    // Runs after the members below are built, so the types are registered once the library has
    // already been constructed from the registry.
    EngineComponentsTest() { engine::RegisterEngineComponents(registry); }

    // The order of these three matters: members are built as declared, and the library takes the
    // first two.
    engine::Packaged packaged{"data", "assets"};
    engine::ComponentRegistry registry;
    engine::TemplateLibrary templates{packaged, registry};
};

TEST_F(EngineComponentsTest, TemplateFieldsReachTheComponents)
{
    const auto json = nlohmann::json::parse(R"({
        "name": "Panel",
        "components": [ { "type": "RectTransform", "sizeDelta": [300, 80] }, { "type": "Canvas" } ],
        "children": [ {
            "name": "Label",
            "components": [
                { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "anchoredPosition": [10, -5] },
                { "type": "Text", "text": "Hi", "fontSize": 20, "alignment": "LowerRight", "color": "#FF000080" },
                { "type": "Button", "interactable": false },
                { "type": "ParticleSystem", "startColorMax": [0, 1, 0], "simulationSpace": "World" },
                { "type": "Animator", "parameters": [ { "name": "Run", "type": "Bool" } ],
                  "clips": [ { "name": "run", "frames": ["a", "b"], "when": "Run",
                               "events": [ { "time": 0.5, "function": "Step" } ] } ] }
            ] } ]
    })");
    const auto node = templates.Parse(json, "panel.json");
    // Stops here with the parser's own message, since the lines below need the parsed node.
    ASSERT_TRUE(node.Ok()) << node.Error();
    engine::World world;
    engine::GameObject* panel = templates.Instantiate(world, node.Get());
    ASSERT_NE(panel, nullptr);
    engine::Transform* label = panel->transform().Find("Label");
    ASSERT_NE(label, nullptr);
    // The panel is 300x80 around its origin, so its top-left corner, where the label is anchored,
    // is (-150, 40). Adding the anchored position (10, -5) gives (-140, 35).
    EXPECT_EQ(label->LocalPosition, (engine::Vec2{-140.0F, 35.0F}));
    const auto* text = label->Owner().GetComponent<engine::Text>();
    const auto* button = label->Owner().GetComponent<engine::Button>();
    const auto* particles = label->Owner().GetComponent<engine::ParticleSystem>();
    const auto* animator = label->Owner().GetComponent<engine::Animator>();
    ASSERT_TRUE(text != nullptr && button != nullptr && particles != nullptr && animator != nullptr);
    EXPECT_EQ(text->Content, "Hi");
    EXPECT_EQ(text->Alignment, engine::TextAnchor::LowerRight);
    // The last two digits of the colour are alpha, and hexadecimal 80 is 128 of 255.
    EXPECT_FLOAT_EQ(text->Tint.A, 128.0F / 255.0F);
    EXPECT_FALSE(button->Interactable());
    EXPECT_EQ(particles->Space, engine::SimulationSpace::World);
    // Checks that a maximum colour was set, not which one.
    ASSERT_TRUE(particles->StartColorMax);
    ASSERT_EQ(animator->Parameters.size(), 1U);
    EXPECT_EQ(animator->Parameters[0].Type, engine::AnimatorParameterType::Bool);
    ASSERT_EQ(animator->Clips.size(), 1U);
    EXPECT_EQ(animator->Clips[0].Frames, (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(animator->Clips[0].Events.size(), 1U);
    EXPECT_EQ(animator->Clips[0].Events[0].Function, "Step");
}

TEST_F(EngineComponentsTest, BadEnumNamesTheFieldAndTheChoices)
{
    const auto json = nlohmann::json::parse(
        R"({ "name": "c", "components": [ { "type": "Canvas", "renderMode": "Overlay" } ] })");
    const auto parsed = templates.Parse(json, "scene.json");
    ASSERT_FALSE(parsed.Ok());
    const std::string& error = parsed.Error();
    // The message has to name both the component type and the field, and then list the accepted
    // values.
    EXPECT_NE(error.find("Canvas.renderMode"), std::string::npos) << error;
    EXPECT_NE(error.find("ScreenSpace, WorldSpace"), std::string::npos) << error;
}
}  // namespace
