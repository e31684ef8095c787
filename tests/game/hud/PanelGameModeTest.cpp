/*
 * Checks that a game mode picked in the chooser window is stored at once and that the map button
 * shows the same choice. Both hold the same kind of image set and are compared by sprite names.
 * The chooser's press changes the mode in UserData, and the map button follows that value while it
 * is active.
 */
#include "game/hud/PanelGameMode.h"

#include "WindowFixture.h"
#include "engine/ui/Image.h"
#include "game/foundation/UserData.h"

#include <gtest/gtest.h>

namespace
{
using game::foundation::UserData;
using game::hud::ButtonGameMode;
using game::hud::PanelGameMode;

constexpr std::string_view MODE = "PanelGameMode";

class PanelGameModeTest : public window_test::WindowTest
{
protected:
    PanelGameModeTest()
    {
        Restart({"PanelGameMode"});
        MakePlayer();
    }

    // The three pictures' sprites: relax, normal, hard.
    static std::string Sprites(const engine::Component& holder, game::hud::GameModeImages& images)
    {
        std::string names;
        for (auto* link : {&images.relaxModeImage, &images.normalModeImage, &images.hardModeImage})
        {
            // Each name is followed by a space, so the expected strings end in one too.
            names += window_test::Linked(*link, holder).CurrentSprite().Name + " ";
        }
        return names;
    }
};

TEST_F(PanelGameModeTest, ChoiceIsStoredAtOnceAndTheMapButtonFollowsItWhileShown)
{
    auto& chooser = Window<PanelGameMode>(MODE);
    engine::GameObject& mapButton = world->CreateObject("ButtonGameMode", &canvas->transform());
    mapButton.AddComponent<engine::RectTransform>();
    for (const char* name : {"Relax", "Normal", "Hard"})
    {
        world->CreateObject(name, &mapButton.transform()).AddComponent<engine::Image>();
    }
    auto& indicator = mapButton.AddComponent<ButtonGameMode>();
    // The copy brings the sprites; the paths are then pointed at the button's own children, since
    // links are looked up from the component that holds them.
    indicator.images = chooser.images;
    indicator.images.relaxModeImage.SetPath("Relax");
    indicator.images.normalModeImage.SetPath("Normal");
    indicator.images.hardModeImage.SetPath("Hard");
    indicator.UpdateState();
    EXPECT_EQ(Sprites(indicator, indicator.images), "UI/mode_relax_off UI/mode_normal_on UI/mode_hard_off ");

    chooser.Init();
    Open(MODE);
    ASSERT_TRUE(Settled(MODE));
    EXPECT_TRUE(UserData::I().GameModePanelShown());
    Press(MODE, "ButtonHard");
    // Checked before the window closes: the press alone stores the mode, and the map button
    // changes without another call to UpdateState.
    EXPECT_EQ(UserData::I().GameMode(), PanelGameMode::MODE_HARD);
    EXPECT_EQ(Sprites(chooser, chooser.images), "UI/mode_relax_off UI/mode_normal_off UI/mode_hard_on ");
    EXPECT_EQ(Sprites(indicator, indicator.images), "UI/mode_relax_off UI/mode_normal_off UI/mode_hard_on ");
    ASSERT_TRUE(Shut(MODE));

    // Hidden, the button no longer follows; shown again it reads the profile afresh.
    mapButton.SetActive(false);
    UserData::I().SetGameMode(PanelGameMode::MODE_RELAX);
    mapButton.SetActive(true);
    EXPECT_EQ(Sprites(indicator, indicator.images), "UI/mode_relax_on UI/mode_normal_off UI/mode_hard_off ");
    // Any other stored value reads as normal.
    UserData::I().SetGameMode(7);
    // The button is active again here, so the change reaches it without hiding and showing it.
    EXPECT_EQ(Sprites(indicator, indicator.images), "UI/mode_relax_off UI/mode_normal_on UI/mode_hard_off ");
}

}  // namespace
