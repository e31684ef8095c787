/*
 * Checks how project settings are read from settings.txt and what must be in place by the time
 * isInit turns true. The fixture gives the world a data folder and a preferences store in scratch
 * folders, then a test creates the singleton and steps frames until start-up ends. The
 * parameterised suite feeds one file text per case and compares the switches and the number of
 * warnings. The other tests cover the defaults, the saved language, profile and volumes, and the
 * exit handler. Tests that supply files or preferences write them before the first
 * ProjectSettings::I(), because that call begins start-up.
 */
#include "game/foundation/ProjectSettings.h"

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Preferences.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/PlayerProfileManager.h"
#include "tests/game/foundation/FoundationFixture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <ostream>

namespace
{

using game::foundation::AudioManager;
using game::foundation::LocalizationManager;
using game::foundation::PlayerProfileManager;
using game::foundation::ProjectSettings;

// Packaged data, a data folder and a preferences store in scratch folders.
class ProjectSettingsTest : public foundation_test::FoundationTest
{
protected:
    // Members are initialised before this body runs, so both stores are complete when the world
    // receives their addresses, and a test body finds them registered before it asks for the
    // singleton.
    ProjectSettingsTest()
    {
        world.Provide(&dataFolder);
        world.Provide(&preferences);
    }

    // Creates the singleton and steps until its start-up ends (the read completes a frame later).
    ProjectSettings& StartUp()
    {
        ProjectSettings& settings = ProjectSettings::I();
        // The limit of five frames keeps a start-up that never ends from hanging the run; the
        // caller then gets the settings with isInit still false and fails on its own check.
        for (int frame = 0; frame < 5 && !settings.isInit; ++frame)
        {
            Step();
        }
        return settings;
    }

    // Each scratch folder is declared before the store that takes its path, since members are
    // built in declaration order and destroyed in reverse.
    clearway::test::TempFolder saves;
    engine::DataFolder dataFolder{saves.Path()};
    clearway::test::TempFolder config;
    engine::Preferences preferences{config.Path()};
};

// One file text with the state expected after start-up. The member defaults equal what an empty
// file gives, so a case lists only the leading values it needs.
struct SettingsCase
{
    std::string Name;
    std::string Text;
    int TypeOfLaunch = 1;
    bool Cheats = false;
    bool Trophies = true;
    std::string Copyright;
    // Matched by position: KLV, ZDW, QNT, HX, WPJ.
    std::vector<bool> Portals = {false, false, false, false, false};
    int Warnings = 0;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name instead
// of the raw bytes of the struct.
void PrintTo(const SettingsCase& c, std::ostream* os)
{
    *os << c.Name;
}

class SettingsTextTest : public ProjectSettingsTest, public ::testing::WithParamInterface<SettingsCase>
{
};

TEST_P(SettingsTextTest, SetsTheSwitchesAndBecomesReady)
{
    const SettingsCase& c = GetParam();
    WriteData("settings.txt", c.Text);
    // Capturing begins before start-up so that warnings logged while the file is read are counted.
    engine::log::Capture log;
    const ProjectSettings& settings = StartUp();
    EXPECT_TRUE(settings.isInit);
    EXPECT_EQ(settings.typeOfLaunch, c.TypeOfLaunch);
    EXPECT_EQ(settings.isCheatEnabled, c.Cheats);
    EXPECT_EQ(settings.isTrophiesEnabled, c.Trophies);
    EXPECT_EQ(settings.copyright, c.Copyright);
    EXPECT_EQ((std::vector<bool>{settings.isKLV_build, settings.isZDW_build, settings.isQNT_build,
                                 settings.isHX_build, settings.isWPJ_build}),
              c.Portals);
    EXPECT_EQ(log.Count(engine::log::Level::Warning), c.Warnings);
}

INSTANTIATE_TEST_SUITE_P(
    Files,
    SettingsTextTest,
    ::testing::Values(
        SettingsCase{"Empty", "", 1, false, true, ""},
        SettingsCase{"ThreeLines",
                     "launch_type=2\ncheats = 1\ncopyright=Game credits\n",
                     2,
                     true,
                     true,
                     "Game credits",
                     {false, false, false, false, false}},
        SettingsCase{"CarriageReturns",
                     "trophies=0\r\ncopyright= Studio \r\nHX_build=1\r\n",
                     1,
                     false,
                     false,
                     "Studio",
                     {false, false, false, true, false}},
        SettingsCase{"EveryPortal",
                     "KLV_build=1\nZDW_build=2\nQNT_build=-1\nHX_build=0\nWPJ_build=+1",
                     1,
                     false,
                     true,
                     "",
                     {true, true, true, false, true}},
        // The first key in the search order that the line holds anywhere decides.
        SettingsCase{"CopyrightNamingCheats",
                     "cheats=1\ncopyright=no cheats here",
                     1,
                     true,
                     true,
                     "",
                     {false, false, false, false, false},
                     1},
        SettingsCase{
            "NoEqualsSign", "trophies 0", 1, false, true, "", {false, false, false, false, false}, 1},
        SettingsCase{
            "NoKnownKey", "volume=3\n\n# comment\n", 1, false, true, "", {false, false, false, false, false}},
        SettingsCase{"NotAnInteger",
                     "launch_type=two\ncheats=1.5\ntrophies=0x1",
                     1,
                     false,
                     true,
                     "",
                     {false, false, false, false, false},
                     3},
        SettingsCase{
            "OtherLaunchType", "launch_type=3", 1, false, true, "", {false, false, false, false, false}, 1},
        SettingsCase{"CopyrightWithEquals",
                     "copyright=a=b",
                     1,
                     false,
                     true,
                     "a=b",
                     {false, false, false, false, false}}),
    [](const ::testing::TestParamInfo<SettingsCase>& param) { return param.param.Name; });

// A missing settings file must not block readiness: isInit still turns true, with English as the
// language and the volumes at 0.5 and 0.3.
TEST_F(ProjectSettingsTest, WithoutAFileOrASavedLanguageTheDefaultsHold)
{
    const ProjectSettings& settings = StartUp();
    EXPECT_TRUE(settings.isInit);
    EXPECT_EQ(settings.typeOfLaunch, 1);
    EXPECT_TRUE(settings.isTrophiesEnabled);
    EXPECT_EQ(settings.language, "en");
    EXPECT_EQ(LocalizationManager::I().CurrentLocale(), "en");
    EXPECT_EQ(AudioManager::I().VolumeSounds(), 0.5F);
    EXPECT_EQ(AudioManager::I().VolumeMusic(), 0.3F);
}

// Once the splash sees isInit, the locale is set, the profiles are loaded and the volumes applied.
TEST_F(ProjectSettingsTest, TheSavedLanguageTheProfilesAndTheVolumesComeWithReadiness)
{
    preferences.SetString("SavedLanguage", "ru");
    // Only a locale whose table ships becomes the current one.
    WriteData("Localization_ru/localization.csv", "gui_btn_ok,OK\n");
    {
        // An earlier run's files.
        PlayerProfileManager earlier(dataFolder);
        earlier.CreateProfile("a");
        earlier.SetCurrentProfile("a", false);
        earlier.Settings().SetValue("SoundVolume", 0.8F);
        // Out of range on purpose: 1.5 is stored as it is and must come out as 1.0 once applied.
        earlier.Settings().SetValue("MusicVolume", 1.5F);
        // The files have to be on disk before the singleton starts, otherwise the later checks
        // would fail for the wrong reason.
        ASSERT_TRUE(earlier.SaveAll());
    }
    WriteData("settings.txt", "launch_type=1\n");
    ProjectSettings& settings = ProjectSettings::I();
    EXPECT_FALSE(settings.isInit);
    // Written out instead of calling StartUp() so that each frame before readiness can also check
    // that the localization manager does not exist yet.
    for (int frame = 0; frame < 5 && !settings.isInit; ++frame)
    {
        EXPECT_EQ(LocalizationManager::Inited(), false);
        Step();
    }
    ASSERT_TRUE(settings.isInit);
    EXPECT_EQ(settings.language, "ru");
    EXPECT_EQ(LocalizationManager::I().CurrentLocale(), "ru");
    EXPECT_EQ(PlayerProfileManager::I().CurrentProfileName(), "a");
    EXPECT_NE(PlayerProfileManager::I().GetCurrentProfile(false), nullptr);
    EXPECT_EQ(AudioManager::I().VolumeSounds(), 0.8F);
    EXPECT_EQ(AudioManager::I().VolumeMusic(), 1.0F) << "volumes are clamped";
}

// No step runs between the click and the check, so the quit has to be requested within the call
// itself.
TEST_F(ProjectSettingsTest, ExitQuits)
{
    ProjectSettings::I().OnExit_Click();
    EXPECT_TRUE(world.QuitRequested());
}

}  // namespace
