/*
 * Plays the slot machine in its real scene and compares the reels, the stored points and the
 * player's file. A test prepares the profile, visits the scene, starts a spin and steps until the
 * reels are ready and no prize is flying; only then can the pay line be read. Paid spins take a
 * gem and draw from a bag of wins, while forced spins choose their result and cost nothing. Other
 * tests leave the scene in the middle of a spin, since gems and prizes must come out right then
 * too.
 */
#include "game/frontend/SlotsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/DataFolder.h"
#include "engine/serial/nrbf/NrbfReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/foundation/KSW_WindowManager.h"
#include "game/foundation/PlayerProfileManager.h"
#include "game/foundation/ProfileData.h"
#include "game/foundation/ProfileFormat.h"
#include "game/foundation/TransitionManager.h"
#include "game/foundation/UserData.h"
#include "game/frontend/SlotItem.h"
#include "game/frontend/SlotUtils.h"
#include "tests/e2e/GameRun.h"
#include "tests/game/foundation/ProfileOnDisk.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace
{

using game::foundation::SlotPrizeType;
using game::foundation::TransitionManager;
using game::foundation::UserData;
using game::frontend::SlotPrize;
using game::frontend::SlotsManager;
using game::frontend::SlotUtils;
using State = SlotsManager::SpinIteration;

// Seven kinds, whose enum values are also used as array indexes and in the arithmetic modulo 7
// below.
constexpr std::array<SlotPrizeType, 7> ALL_KINDS = {
    SlotPrizeType::Boots,  SlotPrizeType::Axe,     SlotPrizeType::Shovel, SlotPrizeType::Sword,
    SlotPrizeType::Hammer, SlotPrizeType::Pickaxe, SlotPrizeType::Gem};

// The slot-machine scene as the game builds it, with one current player.
class SlotMachineTest : public testing::Test
{
protected:
    explicit SlotMachineTest(bool pictures = false, std::uint64_t seed = 1)
        : run(pictures)
    {
        // The generator is seeded before the scene is loaded, so the bag and the spins repeat from
        // run to run.
        run.World().Rng().Seed(seed);
        game::foundation::PlayerProfileManager& store = game::foundation::PlayerProfileManager::I();
        store.CreateProfile("Tester");
        store.SetCurrentProfile("Tester", false);
        // The hint window would cover the reels in the pictures; it has its own test.
        UserData::I().SetSlotsHintPanelShown(true);
    }

    // Returns nothing because GoogleTest's fatal assertions compile only in void functions. A test
    // changes stored gems before the visit when the scene should start with them.
    void Visit()
    {
        run.World().LoadScene(TransitionManager::ID_SCENE_SLOTS);
        ASSERT_TRUE(teste2e::WhenSettled(run, TransitionManager::ID_SCENE_SLOTS));
    }

    // Looks the machine up anew on each call, so a test that visits twice does not keep a
    // reference from the first scene.
    [[nodiscard]] static SlotsManager& Machine() { return SlotsManager::I(); }

    [[nodiscard]] static int Stored(SlotPrizeType type) { return UserData::I().GetSlotPrizeValue(type); }

    // Steps until the reels stopped and any prize landed.
    bool SpinOut()
    {
        // The reels' state and the flight are asked separately, and both must be done. Callers
        // assert the result, because running out of the 1200 steps gives false.
        return run.StepUntil([] { return Machine().State() == State::Ready && !Machine().PrizeInFlight(); },
                             1200);
    }

    // The kinds on the pay line, left to right.
    [[nodiscard]] std::vector<SlotPrizeType> PayLine()
    {
        std::vector<SlotPrizeType> kinds;
        for (auto& reel : Machine().slots)
        {
            game::frontend::SlotItem* item = reel.Get(Machine());
            if (item == nullptr)
            {
                // A reel without an item is left out, so the result may be shorter than three;
                // callers check the size before they index it.
                continue;
            }
            for (const auto& symbol : item->Items())
            {
                // The symbol at height zero is the one on the pay line. The comparison is exact,
                // so this is meant for reels at rest, after SpinOut.
                if (const SlotPrize* prize = symbol.live(); prize != nullptr && prize->Y() == 0.0F)
                {
                    kinds.push_back(prize->PrizeType());
                }
            }
        }
        return kinds;
    }

    [[nodiscard]] std::string TextOf(const std::string& path)
    {
        const engine::GameObject* canvas = run.World().FindObject("Canvas");
        const engine::Transform* found = canvas != nullptr ? canvas->transform().Find(path) : nullptr;
        const auto* text = found != nullptr ? found->Owner().GetComponent<engine::Text>() : nullptr;
        return text != nullptr ? text->Content : std::string("<none>");
    }

    // A missing button counts as switched off.
    [[nodiscard]] bool SpinButtonOn()
    {
        engine::Button* button = Machine().spinButton.Get(Machine());
        return button != nullptr && button->Interactable();
    }

    // The player's file as the store last wrote it.
    [[nodiscard]] std::optional<game::foundation::ProfileData> ProfileOnDisk()
    {
        auto* folder = run.World().Service<engine::DataFolder>();
        if (folder == nullptr)
        {
            return std::nullopt;
        }
        return profile_test::ReadProfileFile(*folder, "Tester");
    }

    // The kind's name is the key in the file. Zero is passed as the default, and -1 marks a read
    // that gave no value, so it cannot be taken for a real count.
    static int OnDisk(const game::foundation::ProfileData& profile, SlotPrizeType type)
    {
        return profile.GetValue<std::int32_t>(game::foundation::SlotPrizeTypeName(type), 0).value_or(-1);
    }

    teste2e::GameRun run;
};

class SlotMachineSeeds : public SlotMachineTest, public testing::WithParamInterface<std::uint64_t>
{
protected:
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam may be used
    // here.
    SlotMachineSeeds()
        : SlotMachineTest(false, GetParam())
    {
    }
};

TEST_P(SlotMachineSeeds, FirstSpinOfANewPlayerWinsAndPaysItsKind)
{
    UserData::I().SetSlotPrizeValue(SlotPrizeType::Gem, 1);
    Visit();
    Machine().Spin();
    EXPECT_EQ(Stored(SlotPrizeType::Gem), 0) << "the gem is taken at once";
    ASSERT_TRUE(SpinOut());
    const std::vector<SlotPrizeType> line = PayLine();
    ASSERT_EQ(line.size(), 3U);
    EXPECT_EQ(std::set<SlotPrizeType>(line.begin(), line.end()).size(), 1U) << "a win shows one kind";
    // The one gem is spent first, so three is right for every kind: a tool goes from 0 to 3, and
    // so do the gems.
    EXPECT_EQ(Stored(line.front()), 3);
    EXPECT_FALSE(UserData::I().FirstSlotsSpin());
    EXPECT_EQ(SpinButtonOn(), line.front() == SlotPrizeType::Gem) << "only a gem win leaves a gem to spin";
}

// Every visit makes a fresh bag: ten spins of a visit win exactly four times, a win showing one
// kind on every reel and a loss three different kinds.
TEST_P(SlotMachineSeeds, EveryVisitWinsFourSpinsInTen)
{
    // The first spin of a new player is a certain win and would disturb the count, so it is
    // switched off.
    UserData::I().SetFirstSlotsSpin(false);
    for (int visit = 0; visit < 2; ++visit)
    {
        SCOPED_TRACE(visit);
        // Ten gems pay for ten spins at one each; gem wins only add to them.
        UserData::I().SetSlotPrizeValue(SlotPrizeType::Gem, 10);
        Visit();
        EXPECT_EQ(Machine().WinBag().Items.size(), 10U);
        int wins = 0;
        for (int spin = 0; spin < 10; ++spin)
        {
            std::array<int, 7> before{};
            for (SlotPrizeType kind : ALL_KINDS)
            {
                // The counts are taken before the spin because its cost is deducted at once.
                before[static_cast<std::size_t>(kind)] = Stored(kind);
            }
            Machine().Spin();
            ASSERT_TRUE(SpinOut());
            const std::vector<SlotPrizeType> line = PayLine();
            ASSERT_EQ(line.size(), 3U);
            const std::size_t kinds = std::set<SlotPrizeType>(line.begin(), line.end()).size();
            if (kinds == 1U)
            {
                ++wins;
                // A gem win also paid for its spin.
                const int cost = line.front() == SlotPrizeType::Gem ? 1 : 0;
                // A gem win that starts with 10 gems ends with 10 + 3 - 1 = 12, while a tool
                // simply gains 3.
                EXPECT_EQ(Stored(line.front()), before[static_cast<std::size_t>(line.front())] + 3 - cost);
            }
            else
            {
                EXPECT_EQ(kinds, 3U);
                // A loss steps two kinds further on each reel. A first reel showing kind 5 gives 7
                // % 7 = 0 and 9 % 7 = 2, and the offsets 0, 2 and 4 can never meet modulo 7.
                EXPECT_EQ(static_cast<int>(line[1]), (static_cast<int>(line[0]) + 2) % 7);
                EXPECT_EQ(static_cast<int>(line[2]), (static_cast<int>(line[0]) + 4) % 7);
            }
        }
        EXPECT_EQ(wins, 4);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, SlotMachineSeeds, testing::Values(1U, 7U, 2024U));

TEST_F(SlotMachineTest, ToolWinsRaiseTheLevelAtItsThresholds)
{
    UserData::I().SetFirstSlotsSpin(false);
    Visit();
    // Points after each win: 3, 6, 9 (level 1), ... 21 (level 2), 36, 54, 75 (level 5).
    const std::vector<std::pair<int, float>> crossings = {
        {9, 1.05F}, {21, 1.10F}, {36, 1.15F}, {54, 1.20F}, {75, 1.25F}};
    // Each win brings 3 points, so 25 wins reach 75 and the 26th goes past the last threshold.
    for (int won = 1; won <= 26; ++won)
    {
        Machine().SpinWithPrize(SlotPrizeType::Axe);
        ASSERT_TRUE(SpinOut());
        const int points = 3 * won;
        ASSERT_EQ(Stored(SlotPrizeType::Axe), points);
        float expected = 1.0F;
        // The thresholds are in ascending order, so the last one reached decides: 36 points pass
        // 9, 21 and 36 and give 1.15.
        for (const auto& [threshold, multiplier] : crossings)
        {
            if (points >= threshold)
            {
                expected = multiplier;
            }
        }
        EXPECT_FLOAT_EQ(SlotUtils::GetSlotPrizeValue(SlotPrizeType::Axe), expected) << points << " points";
    }
    EXPECT_EQ(Stored(SlotPrizeType::Gem), 0) << "free spins neither take nor give gems";
    // The points are stored before the row has finished its animation, so the text gets up to 300
    // steps to catch up.
    ASSERT_TRUE(run.StepUntil([this] { return TextOf("Rows/RowAxe/Value") == "Max"; }, 300));
}

TEST_F(SlotMachineTest, WithoutGemsTheSpinIsRefusedAndNothingChanges)
{
    Visit();
    ASSERT_EQ(Stored(SlotPrizeType::Gem), 0);
    EXPECT_FALSE(SpinButtonOn());
    const auto before = ProfileOnDisk();
    ASSERT_TRUE(before.has_value());
    (void)run.Backend().ClickObject(run.World().FindObject("SpinButton"));
    // The click tries the way through the button, and this call goes past it; the machine itself
    // must refuse as well.
    Machine().Spin();
    run.Step(30);
    EXPECT_EQ(Machine().State(), State::Ready);
    EXPECT_TRUE(UserData::I().FirstSlotsSpin()) << "the free first win is still to come";
    EXPECT_EQ(TextOf("GemCounter/Count"), "0");
    const auto after = ProfileOnDisk();
    ASSERT_TRUE(after.has_value());
    // Comparing all values of the file also catches a change to something that this test does not
    // name.
    EXPECT_EQ(after->Values(), before->Values());
}

TEST_F(SlotMachineTest, TheHintOpensOnTheFirstVisitAndASpinClosesIt)
{
    // The fixture marks the hint as seen, so this test has to undo that before the visit. The gem
    // is there because a spin without one is refused and would not close the hint.
    UserData::I().SetSlotsHintPanelShown(false);
    UserData::I().SetSlotPrizeValue(SlotPrizeType::Gem, 1);
    Visit();
    auto& windows = game::foundation::KSW_WindowManager::I();
    ASSERT_TRUE(run.StepUntil([&windows] { return windows.IsOpen(SlotsManager::HINT_WINDOW); }));
    EXPECT_TRUE(UserData::I().SlotsHintPanelShown());
    EXPECT_NE(TextOf("PanelSlotsHint/Text").find('\n'), std::string::npos) << "two hint lines";
    Machine().Spin();
    EXPECT_FALSE(windows.IsOpenOrOpening(SlotsManager::HINT_WINDOW));
}

// The machine is opened from the map's equipment button and always goes back to the map, also
// when a test or a tester key opened it from elsewhere.
TEST_F(SlotMachineTest, TheBackButtonReturnsToTheCampaignMap)
{
    // Starting at the splash scene leads to the menu, so the machine is opened from there and not
    // from the map. Going back must still end on the map.
    run.Start(TransitionManager::ID_SCENE_SPLASH);
    ASSERT_TRUE(teste2e::WhenSettled(run, TransitionManager::ID_SCENE_MENU));
    TransitionManager::I().LoadSlots();
    ASSERT_TRUE(teste2e::WhenSettled(run, TransitionManager::ID_SCENE_SLOTS));
    ASSERT_TRUE(run.Backend().ClickObject(run.World().FindObject("ButtonBack")));
    EXPECT_TRUE(teste2e::WhenSettled(run, TransitionManager::ID_SCENE_MAP));
}

// One moment of leaving. GemsAfter counts the player's own gems without the prize, starting from
// one gem.
struct LeaveCase
{
    const char* Name;
    bool Paid;
    // Leave once the prize is on its way rather than while the reels brake.
    bool DuringFlight;
    int GemsAfter;
};

class SlotMachineLeave : public SlotMachineTest, public testing::WithParamInterface<LeaveCase>
{
};

// The player leaves while a spin runs: a paid spin cut short gives its gem back, a free one gives
// none, and a prize already won is kept even while its symbols still fly.
TEST_P(SlotMachineLeave, LeavingMidSpinLosesNothingAndGainsNothing)
{
    const LeaveCase& leave = GetParam();
    UserData::I().SetFirstSlotsSpin(false);
    UserData::I().SetSlotPrizeValue(SlotPrizeType::Gem, 1);
    Visit();
    if (leave.Paid)
    {
        // The first spin of a player wins.
        UserData::I().SetFirstSlotsSpin(true);
        // The certain first win lets the paid case reach the flight as well as the brake; an
        // ordinary paid spin could lose and never launch a prize.
        Machine().Spin();
    }
    else
    {
        Machine().SpinWithPrize(SlotPrizeType::Hammer);
    }
    if (leave.DuringFlight)
    {
        ASSERT_TRUE(run.StepUntil([] { return Machine().PrizeInFlight(); }, 600));
    }
    else
    {
        ASSERT_TRUE(run.StepUntil([] { return Machine().State() == State::Brake; }, 600));
    }
    run.World().LoadScene(TransitionManager::ID_SCENE_MAP);
    // A few steps let the scene change finish before the file is read. The file is checked rather
    // than the memory, because it is what the player comes back to.
    run.Step(3);
    const auto profile = ProfileOnDisk();
    ASSERT_TRUE(profile.has_value());
    int points = 0;
    for (SlotPrizeType kind : ALL_KINDS)
    {
        if (kind != SlotPrizeType::Gem)
        {
            points += OnDisk(*profile, kind);
        }
    }
    const int gems = OnDisk(*profile, SlotPrizeType::Gem);
    if (leave.DuringFlight)
    {
        // Either 3 points of a tool or 3 gems were won and kept.
        EXPECT_EQ(points + gems, leave.GemsAfter + 3);
    }
    else
    {
        // Before the prize flies nothing is won: the paid spin gets its gem back, 1 - 1 + 1 = 1,
        // and the free spin never took one.
        EXPECT_EQ(points, 0);
        EXPECT_EQ(gems, leave.GemsAfter);
    }
}

// Payment and moment of leaving are crossed, which gives four cases. Only a paid spin whose prize
// is already flying costs the player the gem.
INSTANTIATE_TEST_SUITE_P(Cases,
                         SlotMachineLeave,
                         testing::Values(LeaveCase{"PaidSpinDuringTheBrake", true, false, 1},
                                         LeaveCase{"FreeSpinDuringTheBrake", false, false, 1},
                                         LeaveCase{"PaidWinDuringItsFlight", true, true, 0},
                                         LeaveCase{"FreeWinDuringItsFlight", false, true, 1}),
                         [](const testing::TestParamInfo<LeaveCase>& test) { return test.param.Name; });

TEST(SlotsManager, CountdownRoundsHalvesToEven)
{
    EXPECT_EQ(SlotsManager::FormatCountdown(600.4F), "10:00");
    // 59.5 lies halfway and goes to the even 60, which must carry over into a full minute. 0.5
    // goes down to 0, where rounding halves up would show 00:01, and 61.5 goes to 62.
    EXPECT_EQ(SlotsManager::FormatCountdown(59.5F), "01:00");
    EXPECT_EQ(SlotsManager::FormatCountdown(0.5F), "00:00");
    EXPECT_EQ(SlotsManager::FormatCountdown(61.5F), "01:02");
}

TEST(SlotsManager, ThreeLosingReelsFromPickaxeShowThreeKinds)
{
    EXPECT_EQ(SlotsManager::LossKind(5, 0), SlotPrizeType::Pickaxe);
    // The second reel is (5 + 2) % 7 = 0, so the row of kinds starts again from the first one.
    EXPECT_EQ(SlotsManager::LossKind(5, 1), SlotPrizeType::Boots);
    EXPECT_EQ(SlotsManager::LossKind(5, 2), SlotPrizeType::Shovel);
}

TEST(SlotPrize, AFlightThatStartsAtItsEndStillCallsBack)
{
    engine::World world;
    engine::GameObject& object = world.CreateObject("Copy");
    auto& prize = object.AddComponent<SlotPrize>();
    bool called = false;
    // Start and end are equal in place and in scale, so no distance is left to cover. The callback
    // must still come within ten frames, or a caller that waits for the landing would wait for
    // ever.
    prize.StartRoutine(prize.DoFly(
        {10.0F, 10.0F}, {10.0F, 10.0F}, {1.0F, 1.0F}, {1.0F, 1.0F}, [&called] { called = true; }, false,
        false));
    for (int frame = 0; frame < 10 && !called; ++frame)
    {
        world.Step(1.0F / 60.0F, 1.0F / 60.0F);
    }
    EXPECT_TRUE(called);
}

// Pictures of a spin, a win and a loss, written beside the build for a person to look at; the
// file written after the win holds what the screen shows.
class SlotMachinePictures : public SlotMachineTest
{
protected:
    // Painting is switched on here, and the fixed seed keeps the spins the same from run to run.
    SlotMachinePictures()
        : SlotMachineTest(true, 3)
    {
    }

    // Paints the next frame into the test's working folder.
    void Shoot(const std::string& name)
    {
        (void)run.Shoot();
        const std::filesystem::path folder = "slot-pictures";
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(run.Renderer().SavePng(folder / name));
    }
};

TEST_F(SlotMachinePictures, SpinWinAndLossAsThePlayerSeesThem)
{
    // Without a renderer there is nothing to look at, so the test is skipped before it loads a
    // scene.
    if (!run.CanPaint())
    {
        GTEST_SKIP() << "no software renderer";
    }
    UserData::I().SetSlotPrizeValue(SlotPrizeType::Gem, 5);
    // 20 points are one below level 2, so a sword win would show a rise in level: 23 points are
    // level 2 with 2 of 15.
    UserData::I().SetSlotPrizeValue(SlotPrizeType::Sword, 20);
    // The way a player comes: the start scene reads the texts and starts the gem income.
    run.Start(TransitionManager::ID_SCENE_SPLASH);
    ASSERT_TRUE(teste2e::WhenSettled(run, TransitionManager::ID_SCENE_MENU));
    TransitionManager::I().LoadSlots();
    ASSERT_TRUE(teste2e::WhenSettled(run, TransitionManager::ID_SCENE_SLOTS));
    Machine().Spin();
    run.Step(60);
    Shoot("slots-spin.png");
    // This is the player's first spin, so it wins and a flight is sure to come.
    ASSERT_TRUE(run.StepUntil([] { return Machine().PrizeInFlight(); }, 600));
    run.Step(5);
    Shoot("slots-win.png");
    ASSERT_TRUE(SpinOut());
    // The extra steps let the rows finish their animations, so that the texts can be compared with
    // the file.
    run.Step(150);

    const std::vector<SlotPrizeType> line = PayLine();
    ASSERT_EQ(line.size(), 3U);
    const auto profile = ProfileOnDisk();
    ASSERT_TRUE(profile.has_value());
    // The gem income runs too, so the expected count is read from the file and not worked out from
    // the five gems at the start.
    EXPECT_EQ(TextOf("GemCounter/Count"), std::to_string(OnDisk(*profile, SlotPrizeType::Gem)));
    for (SlotPrizeType kind : ALL_KINDS)
    {
        // Gems have a counter instead of a tool row and were compared above.
        if (kind == SlotPrizeType::Gem)
        {
            continue;
        }
        const SlotUtils::ToolLevel tool = SlotUtils::LevelAndRest(OnDisk(*profile, kind));
        EXPECT_EQ(TextOf(std::string("Rows/Row") + std::string(game::foundation::SlotPrizeTypeName(kind))
                         + "/Value"),
                  game::frontend::SlotPrizeProgressItem::ValueText(tool.Level, tool.Rest))
            << game::foundation::SlotPrizeTypeName(kind);
    }

    // A forced loss makes the last picture independent of what the bag would have drawn.
    Machine().SpinWithLose();
    ASSERT_TRUE(SpinOut());
    run.Step(10);
    Shoot("slots-loss.png");
}

}  // namespace
