/*
 * Draws small worlds through DrawFrame into a NullRenderer that records its calls, then checks the
 * order, place, size and flips of what would be painted. The fixture wires the renderer and
 * sorting layers into the world and adds one camera; each test adds objects and reads
 * renderer.Calls() after the frame. Two plain tests at the end cover the placeholder colour and
 * the layer lookup that drawing relies on.
 */
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/HitRect.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Placeholder.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
class DrawFrameTest : public testing::Test
{
protected:
    DrawFrameTest()
    {
        // The world is handed pointers to fixture members. They are already constructed when this
        // body runs, and they live as long as the fixture.
        world.Provide<engine::Renderer>(&renderer);
        world.Provide<engine::SortingLayers>(&layers);
        renderer.SetRecording(true);
        // A half height of 3.6 gives 100 pixels a unit on the 1280x720 screen, so the expected
        // pixels below can be read straight from world units.
        world.CreateObject("camera").AddComponent<engine::Camera>().OrthographicSize = 3.6F;
        texture->Name = "tex";
        texture->Width = 100;
        texture->Height = 50;
    }

    // Creates an object with a sprite on the shared 100x50 texture. The returned component also
    // gives access to its object and transform, which tests use to move, scale or hide it.
    engine::SpriteRenderer& AddSprite(const std::string& name, const std::string& layer, int order)
    {
        auto& sprite = world.CreateObject(name).AddComponent<engine::SpriteRenderer>();
        engine::Sprite s;
        s.Name = name;
        s.Source = texture;
        sprite.SetSprite(s);
        sprite.SortingLayer = layer;
        sprite.SortingOrder = order;
        return sprite;
    }

    engine::World world;
    engine::NullRenderer renderer;
    // Listed from back to front: a layer's place in this list decides when it is painted.
    engine::SortingLayers layers{{"Background", "Default", "Objects"}};
    std::shared_ptr<engine::Texture> texture = std::make_shared<engine::Texture>();
};

// The layer outranks the order within it, so "front" with -5 is painted last and "back" with 100
// first. The two sprites with order 1 tie and keep the order they were created in.
TEST_F(DrawFrameTest, SortsByLayerThenOrderThenCreation)
{
    AddSprite("front", "Objects", -5);
    AddSprite("back", "Background", 100);
    AddSprite("middle-late", "Default", 1);
    AddSprite("middle-first", "Default", 0);
    AddSprite("middle-tie", "Default", 1);
    engine::DrawFrame(world, renderer);
    EXPECT_EQ(renderer.Calls().size(), 5U);
    std::vector<std::string> order;
    // All five sprites share one texture, so the sequence is read from DrawOrder, where each item
    // leads back to its object's name.
    for (const engine::Renderable* item : engine::DrawOrder(world))
    {
        order.push_back(item->gameObject().Name());
    }
    EXPECT_EQ(order,
              (std::vector<std::string>{"back", "middle-first", "middle-late", "middle-tie", "front"}));
}

TEST_F(DrawFrameTest, SpriteSizeFollowsPixelsPerUnitScaleAndCamera)
{
    auto& sprite = AddSprite("bush", "Default", 0);
    sprite.transform().LocalPosition = {1.0F, 0.0F};
    sprite.transform().LocalScale = {2.0F, 2.0F};
    engine::DrawFrame(world, renderer);
    ASSERT_EQ(renderer.Calls().size(), 1U);
    const engine::ScreenRect& where = renderer.Calls()[0].Where;
    // 720 px over 7.2 units: 100 px a unit. The 100x50 picture is 1x0.5 units, doubled, pivot in
    // the middle, one unit right of the centre.
    EXPECT_FLOAT_EQ(where.Area.Width, 200.0F);
    EXPECT_FLOAT_EQ(where.Area.Height, 100.0F);
    EXPECT_FLOAT_EQ(where.Area.X, 640.0F + 100.0F - 100.0F);
    // Half of the 100 px height lies below the centre line, so the area starts at 310.
    EXPECT_FLOAT_EQ(where.Area.Y, 360.0F - 50.0F);
    EXPECT_FALSE(where.FlipX || where.FlipY);
}

TEST_F(DrawFrameTest, MirroredScaleFlipsThePicture)
{
    auto& sprite = AddSprite("bush", "Default", 0);
    sprite.transform().LocalScale = {-1.0F, 1.0F};
    engine::DrawFrame(world, renderer);
    ASSERT_EQ(renderer.Calls().size(), 1U);
    const engine::ScreenRect& where = renderer.Calls()[0].Where;
    // Turned half round and flipped upside down is the same as a left-right mirror.
    EXPECT_NEAR(std::abs(where.Rotation), 180.0F, 1e-3);
    EXPECT_TRUE(where.FlipY);
}

TEST_F(DrawFrameTest, MissingSpritePaintsThePlaceholderOverTheHitRect)
{
    engine::GameObject& object = world.CreateObject("tree");
    object.AddComponent<engine::HitRect>().Area = {-1.0F, 0.0F, 2.0F, 3.0F};
    // Only a name is set and no picture, which is the case the placeholder stands in for. The
    // HitRect supplies the area to fill.
    object.AddComponent<engine::SpriteRenderer>().SetSpriteName("Objects/tree01");
    engine::DrawFrame(world, renderer);
    ASSERT_FALSE(renderer.Calls().empty());
    const auto& fill = renderer.Calls()[0];
    EXPECT_EQ(fill.What, engine::NullRenderer::DrawCall::Kind::Fill);
    EXPECT_EQ(fill.Tint, engine::PlaceholderColor("Objects/tree01"));
    // The 2x3 unit hit rect at 100 px a unit.
    EXPECT_FLOAT_EQ(fill.Where.Area.Width, 200.0F);
    EXPECT_FLOAT_EQ(fill.Where.Area.Height, 300.0F);
    // The hit rect starts at world height 0, the middle of the screen. Area.Y is the lower edge,
    // so it is 360; measured from the top, the rect would start at 60.
    EXPECT_FLOAT_EQ(fill.Where.Area.Y, 360.0F);
    // Outline and label follow the fill.
    int glyphs = 0;
    for (const auto& call : renderer.Calls())
    {
        glyphs += call.What == engine::NullRenderer::DrawCall::Kind::Glyph ? 1 : 0;
    }
    // Only lower bounds are checked, so the exact number of outline and label calls is free to
    // change.
    EXPECT_GT(renderer.Calls().size(), 5U);
    EXPECT_GT(glyphs, 0);
}

TEST_F(DrawFrameTest, NoSpriteAndHiddenObjectsPaintNothing)
{
    // With neither a picture nor a name there is not even a placeholder to paint. The next two
    // have a picture but are switched off, one through its object and one through its component.
    world.CreateObject("empty").AddComponent<engine::SpriteRenderer>();
    AddSprite("hidden", "Default", 0).gameObject().SetActive(false);
    AddSprite("disabled", "Default", 0).SetEnabled(false);
    engine::DrawFrame(world, renderer);
    EXPECT_TRUE(renderer.Calls().empty());
}

TEST(Placeholder, ColourIsStablePerNameAndDiffersBetweenNames)
{
    EXPECT_EQ(engine::PlaceholderColor("Objects/bush01"), engine::PlaceholderColor("Objects/bush01"));
    EXPECT_NE(engine::PlaceholderColor("Objects/bush01"), engine::PlaceholderColor("Objects/bush02"));
}

TEST(SortingLayers, UnknownLayerSortsAsDefaultWithOneWarning)
{
    const engine::SortingLayers layers({"Back", "Default", "Front"});
    const engine::log::Capture log;
    EXPECT_EQ(layers.Order("Front"), 2);
    // An unknown layer gets the index of "Default", here 1. It is looked up twice because the
    // warning may appear only once for a name.
    EXPECT_EQ(layers.Order("Nope"), 1);
    EXPECT_EQ(layers.Order("Nope"), 1);
    EXPECT_EQ(log.Count(engine::log::Level::Warning, "Nope"), 1);
    // Without a "Default" in the list, that layer counts as lying behind the listed ones: it takes
    // 0 and "Ground" moves up to 1.
    const engine::SortingLayers noDefault({"Ground", "Sky"});
    EXPECT_EQ(noDefault.Order("Default"), 0);
    EXPECT_EQ(noDefault.Order("Ground"), 1);
}
}  // namespace
