/*
 * Checks the decision whether a screen point counts as hitting a layer mask, given the hits of
 * several canvases. Each case lists layers per canvas. The test builds elements on those layers,
 * wraps them in scripted canvases and compares one Raycast result.
 */
#include "game/foundation/UIRaycastUtils.h"

#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using game::foundation::UIRaycastUtils;

constexpr int MAP_LAYER = 8;
constexpr int UI_LAYER = 5;
// A mask has one bit per layer, so layer 8 is the bit with value 256.
constexpr game::foundation::LayerMask MAP_MASK = 1U << MAP_LAYER;

// Answers every point with the same hits, front to back.
struct ScriptedCanvas
{
    std::vector<engine::GameObject*> Hits;

    [[nodiscard]] std::vector<engine::GameObject*> RaycastAll(engine::Vec2 /*screen*/) const { return Hits; }
};

struct RaycastCase
{
    std::string Name;
    std::vector<std::vector<int>> LayersPerCanvas;
    // When false, a single hit outside the mask on whichever canvas makes the answer false. When
    // true, one hit inside the mask is enough, even behind others.
    bool Overray;
    bool Expected;
};

class UIRaycastUtilsCases : public ::testing::TestWithParam<RaycastCase>
{
protected:
    engine::World world;
};

TEST_P(UIRaycastUtilsCases, DecidesOverTheHitsOfEveryCanvas)
{
    std::vector<ScriptedCanvas> canvases;
    for (const auto& layers : GetParam().LayersPerCanvas)
    {
        ScriptedCanvas& canvas = canvases.emplace_back();
        for (const int layer : layers)
        {
            engine::GameObject& element = world.CreateObject("element");
            element.SetLayer(layer);
            canvas.Hits.push_back(&element);
        }
    }
    // Pointers are taken only once canvases is full, because its growth would move the elements.
    std::vector<ScriptedCanvas*> list;
    for (ScriptedCanvas& canvas : canvases)
    {
        list.push_back(&canvas);
    }
    // A null canvas in the list must be skipped without changing the result.
    list.push_back(nullptr);
    EXPECT_EQ(UIRaycastUtils::I().Raycast({10.0F, 10.0F}, MAP_MASK, list, GetParam().Overray),
              GetParam().Expected);
}

// {{}} is one canvas without hits, while {} is no canvas at all.
INSTANTIATE_TEST_SUITE_P(
    UIRaycastUtils,
    UIRaycastUtilsCases,
    ::testing::Values(RaycastCase{"NothingHit", {{}}, false, false},
                      RaycastCase{"OneElementInTheMask", {{MAP_LAYER}}, false, true},
                      RaycastCase{"ButtonOutsideTheMaskOnTop", {{UI_LAYER, MAP_LAYER}}, false, false},
                      RaycastCase{"OutsideOnASecondCanvas", {{MAP_LAYER}, {UI_LAYER}}, false, false},
                      RaycastCase{"OverrayFindsOneInTheMask", {{UI_LAYER}, {MAP_LAYER}}, true, true},
                      RaycastCase{"OverrayWithNoneInTheMask", {{UI_LAYER, UI_LAYER}}, true, false},
                      RaycastCase{"OverrayOverNothing", {}, true, false}),
    [](const auto& param) { return param.param.Name; });

}  // namespace
