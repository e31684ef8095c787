/*
 * Checks the slot machine's tool levels, the row that displays them, the star's flight and the
 * timed gem income. Points are turned into a level and a rest, and the row shows these as stars, a
 * bar, a counter and a percentage. A level gained with animation first fills the bar and flies a
 * star, and only then shows the new level. The income tests reuse the same player and drive the
 * world's clock in fixed steps. A current profile must exist first, because points and gems are
 * stored in it.
 */
#include "game/frontend/SlotUtils.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/UserData.h"
#include "game/frontend/SlotFlight.h"
#include "game/frontend/SlotIncomeManager.h"
#include "game/frontend/SlotPrizeProgressItem.h"
#include "tests/game/foundation/ProfileFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using game::foundation::SlotPrizeType;
using game::foundation::UserData;
using game::frontend::SlotFlight;
using game::frontend::SlotIncomeManager;
using game::frontend::SlotPrizeProgressItem;
using game::frontend::SlotUtils;

// A current player, and one tool row with its five star slots, texts and bar.
class SlotToolTest : public profile_test::ProfileTest
{
protected:
    // Builds the row by hand. Every star slot gets an inactive child that stands for its light,
    // and the row is linked to the slots, texts and bar before a test calls UpdateView.
    SlotToolTest()
    {
        Store().CreateProfile("p");
        Store().SetCurrentProfile("p", false);
        engine::GameObject& root = world->CreateObject("Row");
        row = &root.AddComponent<SlotPrizeProgressItem>();
        row->PrizeType = SlotPrizeType::Shovel;
        for (int i = 0; i < SlotPrizeProgressItem::STAR_SLOTS; ++i)
        {
            engine::GameObject& slot = world->CreateObject("Slot" + std::to_string(i), &root.transform());
            // The slots lie 300 units apart, so a star that lands in the wrong slot ends at a
            // different position.
            slot.transform().LocalPosition = {300.0F * static_cast<float>(i), 0.0F};
            engine::GameObject& lit = world->CreateObject("Lit", &slot.transform());
            lit.SetActive(false);
            lights.push_back(&lit);
            row->stars.emplace_back().Set(&slot);
        }
        value = &world->CreateObject("Value", &root.transform()).AddComponent<engine::Text>();
        desc = &world->CreateObject("Desc", &root.transform()).AddComponent<engine::Text>();
        bar = &world->CreateObject("Bar", &root.transform()).AddComponent<engine::Image>();
        row->progressValueText.Set(value);
        row->progressDescText.Set(desc);
        row->progressBar.Set(bar);
    }

    [[nodiscard]] int LitStars() const
    {
        return SlotPrizeProgressItem::STAR_SLOTS - row->GetCountEmptyStars();
    }

    SlotPrizeProgressItem* row = nullptr;
    // These pointers do not own anything; the objects belong to the world and live as long as it
    // does.
    std::vector<engine::GameObject*> lights;
    engine::Text* value = nullptr;
    engine::Text* desc = nullptr;
    engine::Image* bar = nullptr;
};

// One row of the level table. Value is the rest over the points needed for the next level, or
// "Max" at the top, and Fill is the same fraction. Multiplier grows by 0.05 with each level.
struct ToolCase
{
    int Points = 0;
    int Level = 0;
    std::string Value;
    float Fill = 0.0F;
    float Multiplier = 1.0F;
    std::string Suffix;
};

void PrintTo(const ToolCase& c, std::ostream* out)
{
    *out << c.Points << " points";
}

class ToolLevelRows : public SlotToolTest, public testing::WithParamInterface<ToolCase>
{
};

TEST_P(ToolLevelRows, ShowTheLevelTheRestAndThePercentage)
{
    const ToolCase& c = GetParam();
    EXPECT_EQ(SlotUtils::LevelFromPoints(c.Points), c.Level);
    UserData::I().SetSlotPrizeValue(SlotPrizeType::Shovel, c.Points);
    // Two functions share this name: the one in UserData returns the stored points, while this one
    // turns them into the multiplier.
    EXPECT_FLOAT_EQ(SlotUtils::GetSlotPrizeValue(SlotPrizeType::Shovel), c.Multiplier);
    // Without animation the texts, bar and stars are final as soon as the call returns, so no step
    // is needed before the checks.
    row->UpdateView(c.Points, false);
    EXPECT_EQ(value->Content, c.Value);
    EXPECT_FLOAT_EQ(bar->FillAmount, c.Fill);
    EXPECT_EQ(LitStars(), c.Level);
    EXPECT_EQ(row->lastLevel, c.Level);
    EXPECT_EQ(desc->Content, game::foundation::LocalizationManager::GetLocalizedString("slot_shovel_desc")
                                 + " <b><color=#006600>" + c.Suffix);
}

// The levels cost 9, 12, 15, 18 and 21 points, so they start at 9, 21, 36, 54 and 75. For 53
// points the level is 3 and the rest is 53 - 36 = 17 of 18. Most cases sit on a threshold or one
// point below it, and 200 shows that points past 75 change nothing.
INSTANTIATE_TEST_SUITE_P(SlotUtils,
                         ToolLevelRows,
                         testing::Values(ToolCase{0, 0, "0/9", 0.0F, 1.0F, "+0%"},
                                         ToolCase{8, 0, "8/9", 8.0F / 9.0F, 1.0F, "+0%"},
                                         ToolCase{9, 1, "0/12", 0.0F, 1.05F, "+5%"},
                                         ToolCase{20, 1, "11/12", 11.0F / 12.0F, 1.05F, "+5%"},
                                         ToolCase{21, 2, "0/15", 0.0F, 1.1F, "+10%"},
                                         ToolCase{53, 3, "17/18", 17.0F / 18.0F, 1.15F, "+15%"},
                                         ToolCase{75, 5, "Max", 1.0F, 1.25F, "+25%"},
                                         ToolCase{200, 5, "Max", 1.0F, 1.25F, "+25%"}),
                         [](const testing::TestParamInfo<ToolCase>& testCase)
                         { return "Points" + std::to_string(testCase.param.Points); });

TEST_F(SlotToolTest, ARowAtTheHighestLevelIgnoresFurtherUpdatesAndMinusRowsSaySo)
{
    row->UpdateView(80, false);
    // A marker text shows whether the next update writes at all. 80 points have already reached
    // level 5, so 90 must leave it alone.
    value->Content = "kept";
    row->UpdateView(90, true);
    EXPECT_EQ(value->Content, "kept");
    // Setting the last level back lets the row update again. 21 points are level 2, so a minus row
    // reads -10%.
    row->lastLevel = 0;
    row->isMinus = true;
    row->UpdateView(21, false);
    EXPECT_NE(desc->Content.find("-10%"), std::string::npos);
    EXPECT_EQ(SlotPrizeProgressItem::SlotPrizeTypeToLocalKey(SlotPrizeType::Gem), "");
    // A value outside the enum must give an empty key, just as a gem does, rather than index past
    // a table.
    EXPECT_EQ(SlotPrizeProgressItem::SlotPrizeTypeToLocalKey(static_cast<SlotPrizeType>(-1)), "");
    EXPECT_EQ(SlotPrizeProgressItem::SlotPrizeTypeToLocalKey(SlotPrizeType::Pickaxe), "slot_pick_desc");
}

TEST_F(SlotToolTest, ALevelUpFillsTheBarFliesAStarIntoTheNextSlotThenShowsTheNewLevel)
{
    auto& star = world->CreateObject("Star").AddComponent<game::frontend::SlotTempStar>();
    star.gameObject().SetActive(false);
    row->tempStar.Set(&star);
    // 18 points are level 1 with 18 - 9 = 9 of 12. The next update brings exactly 21, which is
    // level 2 with a rest of 0, so the new bar would be shorter than the old one.
    row->UpdateView(18, false);
    ASSERT_EQ(value->Content, "9/12");
    row->UpdateView(21, true);
    EXPECT_FLOAT_EQ(bar->FillAmount, 1.0F) << "the bar did not grow, so it fills up";
    EXPECT_EQ(value->Content, "9/12");
    bool flew = false;
    int frames = 0;
    // The cap of 600 frames, ten seconds of game time, ends the loop if the level never arrives;
    // the checks after it then fail.
    while (row->lastLevel != 2 && frames < 600)
    {
        world->Step(1.0F / 60.0F, 1.0F / 60.0F);
        ++frames;
        if (star.gameObject().ActiveSelf())
        {
            flew = true;
            EXPECT_EQ(LitStars(), 1) << "the second slot lights once the star is in";
        }
    }
    EXPECT_TRUE(flew);
    EXPECT_EQ(row->lastLevel, 2);
    EXPECT_EQ(LitStars(), 2);
    // Index 1 is the second slot, the one that the rise from level 1 to level 2 lights.
    EXPECT_EQ(star.transform().Position(), lights[1]->transform().Position());
    EXPECT_EQ(value->Content, "0/15");
    EXPECT_FLOAT_EQ(bar->FillAmount, 0.0F);
    EXPECT_NE(desc->Content.find("+10%"), std::string::npos);
    EXPECT_FALSE(star.gameObject().ActiveSelf());
}

TEST(SlotFlight, ArcsUpwardsBothWaysAndEndsOnTheTarget)
{
    for (const float direction : {1.0F, -1.0F})
    {
        // The last argument is true for the flight to the left. Both directions must rise above
        // the straight line and end exactly on the target.
        SlotFlight flight({0.0F, 0.0F}, {direction * 400.0F, 0.0F}, direction < 0.0F);
        float highest = 0.0F;
        int steps = 0;
        while (!flight.Step(10.0F) && steps < 1000)
        {
            highest = std::max(highest, flight.Position().Y);
            ++steps;
        }
        EXPECT_GT(highest, 50.0F) << direction;
        EXPECT_LT(steps, 100);
        EXPECT_EQ(flight.Position(), (engine::Vec2{direction * 400.0F, 0.0F}));
    }
    // Start and target are equal, so the flight is over before it begins, and even a step of zero
    // reports arrival.
    SlotFlight still({5.0F, 5.0F}, {5.0F, 5.0F}, false);
    EXPECT_TRUE(still.AtTarget());
    EXPECT_TRUE(still.Step(0.0F));
    // One huge step overshoots past the give-up distance and still lands on the target.
    SlotFlight far({0.0F, 0.0F}, {100.0F, 0.0F}, false);
    EXPECT_TRUE(far.Step(1.0e6F));
    EXPECT_EQ(far.Position(), (engine::Vec2{100.0F, 0.0F}));
}

class SlotIncomeTest : public SlotToolTest
{
protected:
    SlotIncomeTest()
    {
        income = &world->CreateObject("Income").AddComponent<SlotIncomeManager>();
        // A short period keeps the test quick. The maximum of 5 lies below the gems that the first
        // test starts with, which shows that it does not stop the payment.
        income->incomeDuration = 10.0F;
        income->maxValue = 5.0F;
        income->OnIncome.Add([this] { ++raised; });
    }

    void Seconds(float seconds)
    {
        // Quarter seconds have an exact binary value, so the summed time does not drift: 10.5
        // seconds are 42 steps. A fraction of a step is cut off.
        for (int i = 0; i < static_cast<int>(seconds * 4.0F); ++i)
        {
            world->Step(0.25F, 0.25F);
        }
    }

    SlotIncomeManager* income = nullptr;
    int raised = 0;
};

TEST_F(SlotIncomeTest, PaysTenGemsEveryPeriodOfGameTimeAlsoAboveTheMaximum)
{
    UserData::I().SetSlotPrizeValue(SlotPrizeType::Gem, 7);
    Seconds(10.5F);
    EXPECT_EQ(UserData::I().GetSlotPrizeValue(SlotPrizeType::Gem), 17);
    EXPECT_EQ(raised, 1);
    // Now 20.75 seconds have passed in total, enough for the second payment and too little for a
    // third.
    Seconds(10.25F);
    EXPECT_EQ(UserData::I().GetSlotPrizeValue(SlotPrizeType::Gem), 27);
    // Sixty seconds would be six periods at normal speed; with a time scale of zero none of them
    // may count.
    world->GetClock().TimeScale = 0.0F;
    Seconds(60.0F);
    EXPECT_EQ(UserData::I().GetSlotPrizeValue(SlotPrizeType::Gem), 27) << "a paused game pauses the income";
    const auto stored = ProfileOnDisk("p");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->GetValue<std::int32_t>("Gem"), 27);
}

TEST_F(SlotIncomeTest, APeriodEndingWithoutAPlayerWaitsForOneAndPaysThen)
{
    Store().DeleteProfile("p");
    ASSERT_EQ(Store().GetCurrentProfile(false), nullptr);
    // Thirty seconds are three periods, yet only one payment is due once a player exists: 10 gems
    // and a single event.
    Seconds(30.0F);
    EXPECT_EQ(raised, 0);
    EXPECT_GE(income->TimeDown(), income->IncomeDuration()) << "the full period waits";
    Store().CreateProfile("r");
    Store().SetCurrentProfile("r", false);
    world->Step(0.25F, 0.25F);
    EXPECT_EQ(UserData::I().GetSlotPrizeValue(SlotPrizeType::Gem), 10);
    EXPECT_EQ(raised, 1);
}

}  // namespace
