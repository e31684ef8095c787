/*
 * Drives the settings window as a player would: moving a slider changes the sound at once, while
 * the settings file appears only after OK is pressed. Values go from the sliders to
 * `AudioManager`, then on OK into the profile's settings and `save.settings`. The second half
 * restarts the world over the same data folder and reads the volumes back, first from the
 * settings, then from the reopened window.
 */
#include "game/hud/PanelSettings.h"

#include "WindowFixture.h"
#include "engine/ui/Slider.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/SettingsData.h"

#include <gtest/gtest.h>

namespace
{
using game::foundation::AudioManager;
using game::foundation::PlayerProfileManager;
using game::foundation::SettingsData;
using game::hud::PanelSettings;

constexpr std::string_view SETTINGS = "PanelSettings";

class PanelSettingsTest : public window_test::WindowTest
{
protected:
    PanelSettingsTest() { Restart({"PanelSettings"}); }

    static engine::Slider& SliderOf(engine::ComponentLink<engine::Slider>& link)
    {
        // The window is looked up again on each call, so the link is resolved against the window
        // of the current run.
        return window_test::Linked(link, Window<PanelSettings>(SETTINGS));
    }
};

TEST_F(PanelSettingsTest, SlidersActAtOnceAndOkWritesTheVolumesToTheSettingsFile)
{
    auto& panel = Window<PanelSettings>(SETTINGS);
    Open(SETTINGS);
    ASSERT_TRUE(Settled(SETTINGS));
    // Shown with the stored volumes; the switches this window never offers stay hidden.
    EXPECT_FLOAT_EQ(SliderOf(panel.soundSlider).Value(), SettingsData::DEFAULT_SOUND_VOLUME);
    EXPECT_FLOAT_EQ(SliderOf(panel.musicSlider).Value(), SettingsData::DEFAULT_MUSIC_VOLUME);
    EXPECT_FALSE(window_test::Linked(panel.fullscreenToggle, panel).ActiveSelf());
    EXPECT_FALSE(window_test::Linked(panel.cursorToggle, panel).ActiveSelf());
    EXPECT_EQ(window_test::Linked(panel.versionText, panel).Content, "Version 1.2.0");

    SliderOf(panel.musicSlider).SetValue(0.0F);
    SliderOf(panel.soundSlider).SetValue(0.8F);
    EXPECT_FLOAT_EQ(AudioManager::I().VolumeMusic(), 0.0F);
    EXPECT_FLOAT_EQ(AudioManager::I().VolumeSounds(), 0.8F);
    // Moving the sliders must not save by itself, so the file is still absent here.
    EXPECT_FALSE(dataFolder.Exists("save.settings"));

    Press(SETTINGS, "ButtonOk");
    EXPECT_TRUE(dataFolder.Exists("save.settings"));
    ASSERT_TRUE(Shut(SETTINGS));

    // The next run reads them back, and the window shows them.
    Restart({"PanelSettings"});
    // A missing entry reads as -1, which keeps it distinct from the stored volume of 0.
    EXPECT_FLOAT_EQ(
        PlayerProfileManager::I().Settings().GetValue<float>(SettingsData::MUSIC_VOLUME_ID).value_or(-1.0F),
        0.0F);
    EXPECT_FLOAT_EQ(
        PlayerProfileManager::I().Settings().GetValue<float>(SettingsData::SOUND_VOLUME_ID).value_or(-1.0F),
        0.8F);
    // `Restart` destroyed the old world, so `panel` now refers to a dead window and must not be
    // used.
    auto& again = Window<PanelSettings>(SETTINGS);
    Open(SETTINGS);
    EXPECT_FLOAT_EQ(window_test::Linked(again.soundSlider, again).Value(), 0.8F);
}

}  // namespace
