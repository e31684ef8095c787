#include "game/frontend/PrizeWindow.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/game/frontend/StarChestFixture.h"

#include <gtest/gtest.h>

#include <array>

namespace
{

using chest_test::StarChestTest;
using game::foundation::UserData;
using game::frontend::GameBonusBlock;
using game::frontend::GameBonusesManager;
using game::frontend::GameBonusesProgressManager;
using game::frontend::GameBonusesUIManager;
using game::frontend::GameBonusPanel;
using game::frontend::GameBonusPanelChest;
using Types = game::foundation::GameBonus::GameBonusTypes;

// A full chest opened on the map, its three chests landed in the prize window.
class PrizeWindowTest : public StarChestTest
{
protected:
    void OpenFullChest()
    {
        world->Provide(&input);
        PlaceChest(5);
        Block().OnClick();
        ASSERT_TRUE(StepUntil([] { return Panel().Chest(0)->gameObject().ActiveSelf(); }, 600))
            << "the flying chests land and the window's chests show";
        EXPECT_EQ(world->FindObject("FlyingChest"), nullptr) << "the flying chests are gone";
    }

    static GameBonusPanelChest& Chest(int i) { return *Panel().Chest(i); }

    static bool FakeShown(GameBonusPanelChest& chest)
    {
        return chest.fakePrizeImage.Get(chest)->gameObject().ActiveSelf();
    }

    static bool PuffShown(GameBonusPanelChest& chest)
    {
        return chest.emptyEffect.Get(chest)->gameObject().ActiveSelf();
    }

    void Tap()
    {
        input.PressAt({640.0F, 360.0F});
        (void)input.BeginFrame();
        Step();
        (void)input.BeginFrame();
    }

    static int Running(Types type)
    {
        for (const auto& bonus : *GameBonusesManager::I().bonuses)
        {
            if (bonus.BonusType == type && bonus.TimeDown > 0)
            {
                return bonus.TimeDown;
            }
        }
        return 0;
    }

    engine::Input input;
};

// Early in the campaign every pick wins: the picked chest gives the prize, the first other chest
// a fake one and the last an empty puff; a second pick does nothing.
TEST_F(PrizeWindowTest, APickShowsThePrizeAFakeAndAnEmptyChest)
{
    OpenFullChest();
    Panel().OnClick(&Chest(1));
    ASSERT_TRUE(Panel().lastPrize.has_value());
    const Types won = Panel().lastPrize->BonusType;
    Panel().OnClick(&Chest(2));
    EXPECT_EQ(Panel().lastPrize->BonusType, won) << "one pick per opening";
    StepFor(0.2F);
    EXPECT_TRUE(FakeShown(Chest(0)));
    EXPECT_FALSE(PuffShown(Chest(0)));
    const std::string fake = Chest(0).fakePrizeImage.Get(Chest(0))->CurrentSprite().Name;
    EXPECT_NE(fake, game::frontend::BonusSprite(Panel().flyingPrize.Get(Panel())->sprites, won));
    EXPECT_NE(fake, "Rewards/bonus_levelbonusduration");
    EXPECT_FALSE(FakeShown(Chest(2)));
    EXPECT_TRUE(PuffShown(Chest(2)));
    EXPECT_TRUE(Panel().flyingPrize.Get(Panel())->gameObject().ActiveSelf());
}

// The prize is granted and stored the moment it is drawn: while it is still flying the profile's
// file holds it, so leaving the map or the game then loses nothing, and the stars stay spent.
TEST_F(PrizeWindowTest, APrizeWonBeforeLeavingIsKeptInTheProfile)
{
    OpenFullChest();
    Panel().OnClick(&Chest(0));
    const Types won = Panel().lastPrize->BonusType;
    StepFor(GameBonusPanel::SHOW_SECONDS + 0.25F);
    const engine::Vec2 end = Panel().prizeEndPoint.Get(Panel())->transform().Position();
    ASSERT_NE(Panel().flyingPrize.Get(Panel())->transform().Position(), end) << "the prize is on its way up";
    ASSERT_FALSE(Panel().readyToSkip);
    EXPECT_EQ(Ui().GetBonusElement(won), nullptr) << "the icon waits for the prize to land";

    const auto stored = ProfileOnDisk("Tester");
    ASSERT_TRUE(stored);
    const auto list = stored->GetValue<std::shared_ptr<game::foundation::GameBonusList>>("game_bonuses");
    ASSERT_TRUE(list && *list);
    ASSERT_EQ((*list)->size(), 1U);
    EXPECT_EQ((*list)->front().BonusType, won);
    EXPECT_EQ(stored->GetValue<int>("earned_stars"), 0);

    Restart();
    game::foundation::PlayerProfileManager::I().SetCurrentProfile("Tester", true);
    GameBonusesManager::I().LoadBonuses();
    EXPECT_GT(Running(won), 590);
    EXPECT_LE(Running(won), 600);
    EXPECT_EQ(UserData::I().GetEarnedStars(), 0);
}

// A prize of a type whose icon is shown drops into that icon and extends its bonus.
TEST_F(PrizeWindowTest, APrizeOfAShownTypeDropsIntoItsIcon)
{
    world->Provide(&input);
    MakePlayer();
    // Early in the campaign the prize is one of these two; both already run.
    GameBonusesManager::I().StartBonus(Types::CharacterMoveSpeed);
    GameBonusesManager::I().StartBonus(Types::CharacterWorkSpeed);
    UserData::I().SetEarnedStars(5);
    GameBonusesProgressManager::I().Load();
    PlaceScene();
    Block().OnClick();
    ASSERT_TRUE(StepUntil([] { return Panel().Chest(0)->gameObject().ActiveSelf(); }, 600));
    Panel().OnClick(&Chest(0));
    const Types won = Panel().lastPrize->BonusType;
    ASSERT_TRUE(StepUntil([] { return Panel().readyToSkip; }, 600));
    Tap();
    EXPECT_EQ(world->FindObject("BonusPoint"), nullptr) << "the shown icon is the target";
    ASSERT_TRUE(StepUntil([] { return !Windows().IsOpenOrOpening(GameBonusPanel::WINDOW_NAME); }, 120));
    EXPECT_EQ(Ui().items.size(), 2U) << "no second icon of the type";
    EXPECT_GT(Running(won), 1190);
}

// A tap while the description shows drops the prize at once onto a placeholder, the bonus's
// icon appears, the first prize's hint opens and the window closes.
TEST_F(PrizeWindowTest, ATapDuringTheDescriptionDropsThePrize)
{
    OpenFullChest();
    Panel().OnClick(&Chest(2));
    const Types won = Panel().lastPrize->BonusType;
    Tap();
    EXPECT_TRUE(Windows().IsOpen(GameBonusPanel::WINDOW_NAME)) << "a tap before the description does nothing";
    ASSERT_TRUE(StepUntil([] { return Panel().readyToSkip; }, 600));
    const engine::Text* description = Panel().prizeDescription.Get(Panel());
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(description->Content, game::foundation::LocalizationManager::GetLocalizedString(
                                        game::frontend::BonusDescriptionKey(won)));
    Tap();
    EXPECT_FALSE(Panel().readyToSkip);
    EXPECT_NE(world->FindObject("BonusPoint"), nullptr) << "no icon yet: a drop point takes the prize";
    ASSERT_TRUE(StepUntil([] { return !Windows().IsOpenOrOpening(GameBonusPanel::WINDOW_NAME); }, 120))
        << "well within the seven seconds";
    EXPECT_EQ(world->FindObject("BonusPoint"), nullptr);
    EXPECT_NE(Ui().GetBonusElement(won), nullptr);
    EXPECT_TRUE(UserData::I().BonusAppearHintShowed());
    EXPECT_TRUE(Windows().IsOpenOrOpening(GameBonusPanel::APPEAR_HINT_WINDOW));
    EXPECT_GT(Running(won), 590) << "running since it was drawn";
}

TEST_F(PrizeWindowTest, FakePrizesRunOutInsteadOfDrawingForEver)
{
    OpenFullChest();
    std::array<Types, 6> six{};
    for (int i = 0; i < 6; ++i)
    {
        six[static_cast<std::size_t>(i)] = static_cast<Types>(i);
    }
    EXPECT_EQ(Panel().GetRandomBonus(six), Types::LevelBonusCooldown);
    std::array<Types, 7> seven{};
    for (int i = 0; i < 7; ++i)
    {
        seven[static_cast<std::size_t>(i)] = static_cast<Types>(i);
    }
    EXPECT_EQ(Panel().GetRandomBonus(seven), std::nullopt);
}

}  // namespace
