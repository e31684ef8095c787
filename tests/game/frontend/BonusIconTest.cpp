/*
 * Checks the icons of running bonuses against the bonus list they are drawn from: the time left as
 * text and colour, the removal of an expired icon, the order of the row and the description window
 * the icons share. Run makes the player, adds one bonus to the manager's list and only then places
 * the scene, so the icon is there from the start. After that the tests write TimeDown straight
 * into the list entry and step the world, and the icons pick the change up from there. Real and
 * game time are stepped apart, because the display and the removal follow different clocks.
 */
#include "game/frontend/BonusIcon.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "tests/game/frontend/StarChestFixture.h"

#include <gtest/gtest.h>

namespace
{

using chest_test::StarChestTest;
using game::frontend::GameBonusBlock;
using game::frontend::GameBonusElement;
using game::frontend::GameBonusesManager;
using game::frontend::GameBonusesProgressManager;
using game::frontend::GameBonusesUIManager;
using game::frontend::GameBonusPanel;
using Types = game::foundation::GameBonus::GameBonusTypes;

class BonusIconTest : public StarChestTest
{
protected:
    // A running bonus of the type with this many seconds left, and the scene that shows it.
    void Run(Types type, int seconds)
    {
        MakePlayer();
        game::foundation::GameBonus bonus;
        bonus.BonusType = type;
        bonus.TimeDown = seconds;
        // Duration stays 600 whatever the seconds are. A case with 1800 seconds left still expects
        // "30:00", so the text follows TimeDown alone.
        bonus.Duration = 600;
        GameBonusesManager::I().bonuses->push_back(bonus);
        PlaceScene();
    }

    // Gives the live list entry and not a copy, so a write to TimeDown reaches the icon. The first
    // entry of the type is taken; if there is none, the throw fails the test.
    static game::foundation::GameBonus& Entry(Types type)
    {
        for (auto& bonus : *GameBonusesManager::I().bonuses)
        {
            if (bonus.BonusType == type)
            {
                return bonus;
            }
        }
        throw std::logic_error("no entry");
    }

    static GameBonusElement& Icon(Types type)
    {
        GameBonusElement* icon = Ui().GetBonusElement(type);
        if (icon == nullptr)
        {
            throw std::logic_error("no icon");
        }
        return *icon;
    }

    static std::string Shown(GameBonusElement& icon) { return icon.timeValueText.Get(icon)->Content; }

    // Real time passes while the game's own time stands still.
    void StepRealOnly(float seconds)
    {
        // TimeScale stays 0 after the call. A test that needs game time again has to set it back
        // to 1 itself.
        world->GetClock().TimeScale = 0.0F;
        world->Step(window_test::STEP, seconds);
    }
};

// Name becomes the end of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct ColourCase
{
    const char* Name;
    int Seconds;
    const char* Text;
    int Colour;  // 0 green, 1 orange, 2 red
};

class BonusIconColour : public BonusIconTest, public ::testing::WithParamInterface<ColourCase>
{
};

TEST_P(BonusIconColour, ShowsMinutesAndSecondsInTheColourOfWhatIsLeft)
{
    const ColourCase& c = GetParam();
    Run(Types::Market, c.Seconds);
    GameBonusElement& icon = Icon(Types::Market);
    EXPECT_EQ(Shown(icon), c.Text);
    // The order here has to match the numbers of ColourCase::Colour, which is used as the index.
    const engine::Color expected[] = {icon.greenColor, icon.orangeColor, icon.redColor};
    EXPECT_EQ(icon.timeValueText.Get(icon)->Tint, expected[c.Colour]);
    EXPECT_EQ(icon.iconImage.Get(icon)->CurrentSprite().Name, "Rewards/bonus_market");
}

// Green holds from 360 seconds up, orange from 180 to 359 and red below 180, with a case on each
// side of both limits. For example, 359 is 5 * 60 + 59, shown as "05:59" in orange.
INSTANTIATE_TEST_SUITE_P(BonusIcon,
                         BonusIconColour,
                         ::testing::Values(ColourCase{"FullTime", 1800, "30:00", 0},
                                           ColourCase{"TenMinutes", 600, "10:00", 0},
                                           ColourCase{"JustAboveSixMinutes", 361, "06:01", 0},
                                           ColourCase{"SixMinutesIsStillGreen", 360, "06:00", 0},
                                           ColourCase{"JustBelowSixMinutes", 359, "05:59", 1},
                                           ColourCase{"ThreeMinutesIsOrange", 180, "03:00", 1},
                                           ColourCase{"JustBelowThreeMinutes", 179, "02:59", 2},
                                           ColourCase{"LastSecond", 1, "00:01", 2}),
                         [](const ::testing::TestParamInfo<ColourCase>& param)
                         { return std::string(param.param.Name); });

// The display follows the real clock: it goes on while the game's time stands still, and the
// removal of an expired icon waits for the game's time.
TEST_F(BonusIconTest, CountsOnRealTimeAndIsRemovedOnGameTime)
{
    Run(Types::TwoWorkers, 400);
    GameBonusElement& icon = Icon(Types::TwoWorkers);
    EXPECT_EQ(Shown(icon), "06:40");
    Entry(Types::TwoWorkers).TimeDown = 200;
    StepRealOnly(0.5F);
    EXPECT_EQ(Shown(icon), "06:40") << "updated once a real second";
    // Together with the 0.5 before, 1.1 real seconds have passed, which crosses the once-a-second
    // refresh.
    StepRealOnly(0.6F);
    // 200 seconds would read "03:20", but the countdown may already have taken a second off, so
    // only the minutes are compared.
    EXPECT_EQ(Shown(icon).substr(0, 3), "03:");

    Entry(Types::TwoWorkers).TimeDown = 0;
    StepRealOnly(window_test::STEP);
    EXPECT_TRUE(Ui().items.empty());
    EXPECT_NE(world->FindObject("BonusOverEffect"), nullptr) << "the puff plays where the icon was";
    // The icon has left the list of items by now but its object still exists. The weak reference
    // can be asked about it after the removal, when the plain reference may no longer be used.
    const engine::WeakRef<engine::GameObject> shown(&icon.gameObject());
    StepRealOnly(2.0F);
    EXPECT_TRUE(shown.alive()) << "removed on game time only";
    world->GetClock().TimeScale = 1.0F;
    // The extra 0.05 seconds carry the steps surely past the delay.
    StepFor(GameBonusesUIManager::ICON_REMOVE_DELAY + 0.05F);
    EXPECT_FALSE(shown.alive());
}

TEST_F(BonusIconTest, TheSecondIconMovesUpWhenTheFirstExpiresAndANewTypeGoesLast)
{
    Run(Types::Market, 100);
    game::foundation::GameBonus work;
    work.BonusType = Types::CharacterWorkSpeed;
    work.TimeDown = work.Duration = 600;
    GameBonusesManager::I().bonuses->push_back(work);
    // Makes the icon for the entry just added, with no frame in between.
    Ui().UpdateBonuses();
    ASSERT_EQ(Ui().items.size(), 2U);
    EXPECT_EQ(Ui().items[1]->BonusType(), Types::CharacterWorkSpeed);

    Entry(Types::Market).TimeDown = 0;
    Step();
    // The work speed icon moves from index 1 to index 0 as soon as the expired one leaves, without
    // waiting for that object to be removed.
    ASSERT_EQ(Ui().items.size(), 1U);
    EXPECT_EQ(Ui().items[0]->BonusType(), Types::CharacterWorkSpeed);
}

// Pressing an icon shows its description over it; releasing another icon leaves it open.
TEST_F(BonusIconTest, TheDescriptionBelongsToTheIconThatShowedItLast)
{
    Run(Types::Market, 600);
    game::foundation::GameBonus move;
    move.BonusType = Types::CharacterMoveSpeed;
    move.TimeDown = move.Duration = 600;
    GameBonusesManager::I().bonuses->push_back(move);
    Ui().UpdateBonuses();
    Step();
    auto& description = Window<game::frontend::PanelBonusDescription>(GameBonusElement::DESCRIPTION_WINDOW);
    GameBonusElement& market = Icon(Types::Market);
    GameBonusElement& walk = Icon(Types::CharacterMoveSpeed);

    market.OnPointerDown({});
    EXPECT_TRUE(description.gameObject().ActiveSelf());
    EXPECT_EQ(description.text.Get(description)->Content, "Better deals at the market");
    EXPECT_EQ(description.transform().Position(), market.transform().Position());
    walk.OnPointerDown({});
    // The press on the second icon took the window over, so this release comes from an icon that
    // no longer owns it and must not close it.
    market.OnPointerUp({});
    EXPECT_TRUE(description.gameObject().ActiveSelf()) << "still the other icon's";
    EXPECT_EQ(description.text.Get(description)->Content, "Workers and heroes walk faster");
    walk.OnPointerUp({});
    EXPECT_FALSE(description.gameObject().ActiveSelf());
}

}  // namespace
