/*
 * Drives the star chest of the map from stored stars to the opened prize window. Stars are put in
 * the profile and loaded by the progress manager, a level finish adds more, and PlaceScene then
 * builds a chest that starts at the old count. OnMapLoaded sends the new stars flying from the
 * level's button, and the tests step the world until they have landed before they look at slots,
 * hint and panel. Single flights and the curve they follow are also tested on their own.
 */
#include "game/foundation/KSW_WindowManager.h"
#include "tests/game/frontend/StarChestFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using chest_test::StarChestTest;
using game::foundation::UserData;
using game::frontend::ChestFlyingElement;
using game::frontend::FlyingStarElement;
using game::frontend::GameBonusBlock;
using game::frontend::GameBonusesManager;
using game::frontend::GameBonusesProgressManager;
using game::frontend::GameBonusesUIManager;
using game::frontend::GameBonusPanel;

// One level finish over a stored chest. Count is the stored total after the finish, which stops at
// 5: 4 + 3 gives 5, not 7. Shown can be lower than Count, because stars fly only from a button the
// map has.
struct FillCase
{
    const char* Name;
    int Stored;
    int Finish;
    int Level;
    int Count;
    // Slots filled once the flights are over.
    int Shown;
    bool Open;
};

// WithParamInterface only adds the parameter; TestWithParam would bring in a second testing::Test
// base beside the one from StarChestTest.
class ChestFill : public StarChestTest, public ::testing::WithParamInterface<FillCase>
{
};

// A level finish adds its stars; the next map visit flies them in from the level's button.
TEST_P(ChestFill, FinishedLevelFillsTheChestAndOnlyAFullChestOpens)
{
    const FillCase& c = GetParam();
    MakePlayer();
    // Stars set before Load count as already shown, and those added after it are new. This order
    // lets the chest start at Stored and fly in only the difference.
    UserData::I().SetEarnedStars(c.Stored);
    GameBonusesProgressManager::I().Load();
    GameBonusesProgressManager::I().AddStars(c.Finish, c.Level);
    EXPECT_EQ(UserData::I().GetEarnedStars(), c.Count);
    EXPECT_EQ(UserData::I().GetBonusLastLevelPassed(), c.Level);

    PlaceScene();
    // Has to be read before OnMapLoaded, which starts the flights that change the count.
    EXPECT_EQ(Filled(), c.Stored) << "the chest starts at what it showed before";
    Ui().OnMapLoaded();
    ASSERT_TRUE(AllStarsLanded());
    Step(2);
    EXPECT_EQ(Filled(), c.Shown);
    EXPECT_EQ(Block().IsOpen(), c.Open);
    // Holds even when nothing flew: for level 55 one slot is filled, yet the last count is already
    // 1 + 2 = 3.
    EXPECT_EQ(GameBonusesProgressManager::I().LastCountStars, c.Count) << "shown in full at the next visit";

    // The same click is made on full and unfilled chests. A full one is spent, which sets the
    // stars to 0 and the level to -1; otherwise both values stay and no panel opens.
    Block().OnClick();
    Step();
    EXPECT_EQ(UserData::I().GetEarnedStars(), c.Open ? 0 : c.Count);
    EXPECT_EQ(UserData::I().GetBonusLastLevelPassed(), c.Open ? -1 : c.Level);
    EXPECT_EQ(Windows().IsOpenOrOpening(GameBonusPanel::WINDOW_NAME), c.Open);
    if (c.Open)
    {
        EXPECT_EQ(Filled(), 0);
        EXPECT_FALSE(Block().IsOpen());
    }
}

INSTANTIATE_TEST_SUITE_P(StarChest,
                         ChestFill,
                         ::testing::Values(FillCase{"FourAndThreeMakeFive", 4, 3, 3, 5, 5, true},
                                           FillCase{"TwoAndThreeMakeFive", 2, 3, 3, 5, 5, true},
                                           FillCase{"ThreeIntoAnEmptyChest", 0, 3, 3, 3, 3, false},
                                           FillCase{"NoStarsStillRecordTheLevel", 2, 0, 3, 2, 2, false},
                                           FillCase{"StarsBeyondFiveAreLost", 3, 3, 3, 5, 5, true},
                                           FillCase{"LevelWithoutAButtonFliesNothing", 1, 2, 55, 3, 1,
                                                    false}),
                         [](const ::testing::TestParamInfo<FillCase>& param)
                         { return std::string(param.param.Name); });

TEST_F(StarChestTest, TheFirstFullChestOpensTheHintOnce)
{
    PlaceChest(4);
    // Added after the chest was placed with 4, so a single star flies in and fills the fifth slot.
    GameBonusesProgressManager::I().AddStars(1, BUTTON_LEVEL);
    Ui().OnMapLoaded();
    ASSERT_TRUE(AllStarsLanded());
    EXPECT_TRUE(UserData::I().TakePrizeHintShowed());
    EXPECT_TRUE(Windows().IsOpenOrOpening(GameBonusBlock::HINT_WINDOW));
    StepFor(GameBonusBlock::HINT_SECONDS + 1.0F);
    EXPECT_FALSE(Windows().IsOpenOrOpening(GameBonusBlock::HINT_WINDOW));

    // Empties and refills the slots directly, with no flight, to reach a full chest a second time
    // for the same player.
    Block().ClearStars();
    Block().OnStarAppear(5, false);
    Step();
    EXPECT_FALSE(Windows().IsOpenOrOpening(GameBonusBlock::HINT_WINDOW)) << "once per player";
}

TEST_F(StarChestTest, TheTestersFillFliesFiveStarsAtOnce)
{
    MakePlayer();
    // Adds no stars but records level 1 as the last one passed.
    GameBonusesProgressManager::I().AddStars(0, 1);
    PlaceScene();
    // The tester's level 1 has no button here: flown from this scene's only button instead.
    Ui().levelStar = [this](int, int starIndex)
    { return buttonStars.at(static_cast<std::size_t>(starIndex)); };
    // Comes after levelStar is replaced, since PlaceScene installs a lookup that returns null for
    // level 1.
    Ui().CheatFill();
    // No step is made between the call and this check, so the first star must be created inside
    // CheatFill itself.
    EXPECT_NE(world->FindObject("FlyingStar"), nullptr) << "no wait before the first star";
    ASSERT_TRUE(AllStarsLanded());
    Step(2);
    EXPECT_EQ(Filled(), 5);
    EXPECT_TRUE(Block().IsOpen());
}

// A star whose way has no length lands at once and still fills its slot.
TEST_F(StarChestTest, AFlightThatStartsOnItsTargetStillLands)
{
    PlaceChest(0);
    engine::Image* slot = Block().GetStar(0);
    ASSERT_NE(slot, nullptr);
    // The parent for flying stars is an optional link; without it the star is made with no parent.
    engine::GameObject* made = templates.Instantiate(*world, Ui().flyingStarElementPrefab,
                                                     Ui().flyingStarsParent.Get(Ui()) != nullptr
                                                         ? &Ui().flyingStarsParent.Get(Ui())->transform()
                                                         : nullptr);
    ASSERT_NE(made, nullptr);
    auto* star = made->GetComponent<FlyingStarElement>();
    const engine::Vec2 at = slot->transform().Position();
    // Start and target are now the same point, so the flight has length 0.
    game::frontend::PlaceAt(*made, at);
    Ui().StartRoutine(Ui().FlyAndDestroy(star, at, &slot->gameObject(), 0, 0));
    Step();
    EXPECT_EQ(Filled(), 1);
    EXPECT_EQ(world->FindObject("FlyingStar"), nullptr);
}

// A target that moves onto the start leaves no way to measure; the flight ends on it.
TEST_F(StarChestTest, ATargetMovingOntoTheStartEndsTheFlight)
{
    PlaceChest(0);
    engine::GameObject& target = world->CreateObject("Target", &canvas->transform());
    target.AddComponent<engine::RectTransform>().SetAnchoredPosition({300.0F, 0.0F});
    engine::GameObject* made =
        templates.Instantiate(*world, Ui().flyingStarElementPrefab, &canvas->transform());
    ASSERT_NE(made, nullptr);
    auto* star = made->GetComponent<FlyingStarElement>();
    const engine::Vec2 from = buttonStars[0]->transform().Position();
    game::frontend::PlaceAt(*made, from);
    const engine::RoutineHandle flight = star->StartRoutine(star->DoFly(from, &target));
    // One step with the target still away from the start, so the flight is under way before its
    // distance drops to 0.
    Step();
    game::frontend::PlaceAt(target, from);
    Step(2);
    const engine::Vec2 at = star->transform().Position();
    // Dividing by a distance of 0 would leave NaN or infinity in the position.
    EXPECT_TRUE(std::isfinite(at.X) && std::isfinite(at.Y));
    EXPECT_EQ(at, from);
    EXPECT_FALSE(world->Routines().IsRunning(flight));
}

// A quarter turn to the left of the direction gives a bow upwards for a way to the right, to the
// left going up and to the right going down. A way to the left would then bow downwards, so it
// needs the opposite turn.
TEST(ChestFlyingElement, TheArcBowsUpwardsAndAVerticalWayToOneSide)
{
    const engine::Vec2 mid{0.0F, 0.0F};
    EXPECT_GT(ChestFlyingElement::ControlPoint({-100.0F, 0.0F}, {100.0F, 0.0F}).Y, mid.Y) << "to the right";
    EXPECT_GT(ChestFlyingElement::ControlPoint({100.0F, 0.0F}, {-100.0F, 0.0F}).Y, mid.Y) << "to the left";
    EXPECT_LT(ChestFlyingElement::ControlPoint({0.0F, -100.0F}, {0.0F, 100.0F}).X, mid.X) << "going up";
    EXPECT_GT(ChestFlyingElement::ControlPoint({0.0F, 100.0F}, {0.0F, -100.0F}).X, mid.X) << "going down";
    // The way is 200 long and its middle is (0, 0), so the control point lies 200 / 2 = 100 above
    // it.
    const engine::Vec2 c = ChestFlyingElement::ControlPoint({-100.0F, 0.0F}, {100.0F, 0.0F});
    EXPECT_FLOAT_EQ(c.Y, 100.0F) << "half the distance";
}

}  // namespace
