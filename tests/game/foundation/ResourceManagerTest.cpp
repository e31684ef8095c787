/*
 * Checks how names become sprites, templates and clips, using files written into the fixture's
 * asset folder. Sprite and template names are lowered before the lookup, while clip names keep
 * their case. Repeated lookups return the same object, and the fixture's load counters show that
 * the file was loaded once. The tests also cover what a miss gives and logs for each kind,
 * components that resolve their names through the manager, and a world without services.
 */
#include "game/foundation/ResourceManager.h"

#include "FoundationFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{

using foundation_test::FoundationTest;
using game::foundation::ResourceManager;

class ResourceManagerTest : public FoundationTest
{
protected:
    // The key carries the folder but no extension, as in "Objects/bush_01"; a minimal object is
    // enough for the lookup.
    void WriteTemplate(const std::string& key) { WriteAsset(key + ".json", R"({"name": "t"})"); }
};

struct SpriteCase
{
    std::string Name;
    // Used both to place the picture and to recognise the warning about a missing one.
    std::string Folder;
    // Calls ResourceManager::I() only when invoked inside a test, because the cases are built
    // before any fixture has made its world.
    std::function<game::foundation::SpriteAsset(std::string_view)> Get;
};

class SpriteLookups : public ResourceManagerTest, public ::testing::WithParamInterface<SpriteCase>
{
};

// "Gold_01" and "GOLD_01" both lead to gold_01.png, so the second call must return the first
// pointer and the load count under the lowered name stays at 1.
TEST_P(SpriteLookups, LowerCaseTheNameAndLoadOnce)
{
    const SpriteCase& c = GetParam();
    WriteAsset(c.Folder + "/gold_01.png", foundation_test::PngHeader(64, 32));
    const auto first = c.Get("Gold_01");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Region.Width, 64.0F);
    EXPECT_EQ(c.Get("GOLD_01"), first);
    EXPECT_EQ(renderer.Loads["gold_01"], 1);
}

// Two lookups of the same absent name produce one warning, which holds the folder and the lowered
// name.
TEST_P(SpriteLookups, AMissingSpriteIsNoneAndLoggedOnce)
{
    engine::log::Capture capture;
    EXPECT_EQ(GetParam().Get("Nothing"), nullptr);
    EXPECT_EQ(GetParam().Get("Nothing"), nullptr);
    EXPECT_EQ(capture.Count(engine::log::Level::Warning, GetParam().Folder + "/nothing"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    ResourceManager,
    SpriteLookups,
    ::testing::Values(SpriteCase{"ResourceSprite", "Resources",
                                 [](auto n) { return ResourceManager::I().GetResourceSprite(n); }},
                      SpriteCase{"TaskIcon", "Tasks_Icons",
                                 [](auto n) { return ResourceManager::I().GetTaskIconSprite(n); }},
                      SpriteCase{"AwardIcon", "Awards",
                                 [](auto n) { return ResourceManager::I().GetAwardIcon(n); }}),
    [](const auto& param) { return param.param.Name; });

TEST_F(ResourceManagerTest, TemplatesAreLookedUpInLowerCase)
{
    WriteTemplate("Objects/bush_01");
    WriteTemplate("Tutorials/tutorial_03");
    // The folders are indexed after their files have been written, so the index can include them.
    templates.Index("Objects");
    templates.Index("Tutorials");
    const auto* bush = ResourceManager::I().GetObjectPrefab("Bush_01");
    ASSERT_NE(bush, nullptr);
    EXPECT_EQ(ResourceManager::I().GetObjectPrefab("bush_01"), bush);
    EXPECT_NE(ResourceManager::I().GetTutorial("Tutorial_03"), nullptr);
}

// "Ghost" and "ghost" lower to the same key, so the second miss adds no error. A missing template
// is logged as an error, a missing sprite as a warning.
TEST_F(ResourceManagerTest, AMissingTemplateStaysNoneAndIsLoggedOnce)
{
    engine::log::Capture capture;
    templates.Index("Objects");
    EXPECT_EQ(ResourceManager::I().GetObjectPrefab("Ghost"), nullptr);
    EXPECT_EQ(ResourceManager::I().GetObjectPrefab("ghost"), nullptr);
    EXPECT_EQ(capture.Count(engine::log::Level::Error, "Objects/ghost"), 1);
}

// The name is given without an extension, and both an .ogg and a .wav file are found. Case matters
// here: "worker_cut" does not find Worker_Cut.ogg.
TEST_F(ResourceManagerTest, ClipsKeepTheNamesCaseAndComeBackAsTheSameClip)
{
    WriteAsset("Sfx/Worker_Cut.ogg", "clip");
    WriteAsset("Music/music_main_menu.wav", "clip");
    const auto cut = ResourceManager::GetSfx("Worker_Cut");
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->Name, "Worker_Cut");
    EXPECT_EQ(ResourceManager::GetSfx("Worker_Cut"), cut);
    EXPECT_EQ(ResourceManager::GetSfx("worker_cut"), nullptr);
    const auto music = ResourceManager::GetMusic("music_main_menu");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->File.filename(), "music_main_menu.wav");
    EXPECT_EQ(audio.Loads["Worker_Cut"], 1);
}

// Unlike a missing sprite, a missing clip is neither logged nor remembered, so a file added after
// the first miss is found by the next call.
TEST_F(ResourceManagerTest, AMissingClipIsNoneWithoutALogAndIsLookedForAgain)
{
    engine::log::Capture capture;
    EXPECT_EQ(ResourceManager::GetSfx("late"), nullptr);
    EXPECT_TRUE(capture.Lines().empty());
    WriteAsset("Sfx/late.ogg", "clip");
    EXPECT_NE(ResourceManager::GetSfx("late"), nullptr);
}

TEST_F(ResourceManagerTest, NamesNeverLeaveTheAssetFolder)
{
    // Gives the relative name below a real picture to reach for in the data folder; the lookup
    // must still return null.
    WriteData("secret.png", foundation_test::PngHeader(1, 1));
    EXPECT_EQ(ResourceManager::I().GetResourceSprite("../../data/secret"), nullptr);
    EXPECT_EQ(ResourceManager::GetSfx("../Sfx/x"), nullptr);
}

TEST_F(ResourceManagerTest, WhileItLivesTemplateSpriteAndClipNamesResolveThroughIt)
{
    WriteAsset("Resources/food01.png", foundation_test::PngHeader(32, 16));
    WriteAsset("Sfx/buttonclick.wav", "clip");
    // Brings the manager to life before the components receive their names, as they resolve them
    // through it. The sprite name includes its folder, the clip name does not.
    ResourceManager::Init();
    engine::GameObject& object = world.CreateObject("Pile");
    auto& sprite = object.AddComponent<engine::SpriteRenderer>();
    sprite.SetSpriteName("Resources/food01");
    auto& source = object.AddComponent<engine::AudioSource>();
    source.SetClipName("buttonclick");
    EXPECT_FALSE(sprite.CurrentSprite().Missing());
    EXPECT_EQ(sprite.CurrentSprite().Region.Width, 32.0F);
    ASSERT_NE(source.Clip(), nullptr);
    EXPECT_EQ(source.Clip(), ResourceManager::GetSfx("buttonclick"));

    // A name it cannot find draws as the placeholder carrying the name.
    sprite.SetSpriteName("Resources/nothing");
    EXPECT_TRUE(sprite.CurrentSprite().Missing());
    EXPECT_EQ(sprite.CurrentSprite().Name, "Resources/nothing");
}

// A bare world provides none of the fixture's services, so the getters must return null instead of
// failing. The template lookup logs a warning here, not the error given for a missing file.
TEST(ResourceManagerWithoutServices, GivesNoneAndSaysWhy)
{
    engine::World world;
    engine::log::Capture capture;
    EXPECT_EQ(ResourceManager::I().GetResourceSprite("food01"), nullptr);
    EXPECT_EQ(ResourceManager::I().GetObjectPrefab("bush01"), nullptr);
    EXPECT_EQ(ResourceManager::GetMusic("music_main_menu"), nullptr);
    EXPECT_EQ(capture.Count(engine::log::Level::Warning, "Objects/bush01"), 1);
}

}  // namespace
