// The level's heads-up display on the packaged level scene and sample level 1: its look during
// play, and the level end as a player meets it.
#include "GameRun.h"
#include "PictureCompare.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/foundation/KSW_WindowManager.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/PlayerProfileManager.h"
#include "game/foundation/TransitionManager.h"
#include "game/foundation/UserData.h"
#include "game/hud/GameGUIManager.h"
#include "game/hud/HudColors.h"
#include "game/hud/Popups.h"
#include "game/level/BaseInObject.h"
#include "game/level/GameManager.h"
#include "game/level/GameResourceManager.h"
#include "game/level/HudBar.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

using game::foundation::KSW_WindowManager;
using game::foundation::TransitionManager;
using game::hud::GameGUIManager;
using game::level::GameManager;

// Ten seconds at 60 frames a second, the time a level gets to load and open its start window.
constexpr int LEVEL_FRAMES = 600;

bool Open(std::string_view name)
{
    // The check for Inited comes first because this is polled from the first frames on, when there
    // may be no window manager yet. Until then the answer is simply false.
    return KSW_WindowManager::Inited() && KSW_WindowManager::I().IsOpen(name);
}

// Takes no arguments, so it can be passed to StepUntil as the condition itself.
bool StartWindowOpen()
{
    return KSW_WindowManager::Inited() && KSW_WindowManager::I().IsOpen("PanelStart");
}

// Into a level, past its start window's OK and the first tap.
void PlayLevel(teste2e::GameRun& run, int number)
{
    // The tests compare words on the screen, such as "Camp", so the language is fixed before any
    // text is built.
    game::foundation::LocalizationManager::Instance().SetCurrentLocale("en");
    // Has to be set before the game scene starts, since that scene is the same for every level.
    TransitionManager::I().TargetLevel = number;
    run.World().GetClock().TimeScale = 1.0F;
    run.Start(TransitionManager::ID_SCENE_GAME);
    ASSERT_TRUE(run.StepUntil(StartWindowOpen, LEVEL_FRAMES));
    ASSERT_TRUE(run.Backend().ClickObject(run.World().FindObject("ButtonOk")));
    // Fetched only now, when the start window shows that the level scene is up.
    GameManager& manager = GameManager::I();
    // The OK press only begins the closing. The tap that starts play has to wait until the level
    // itself says the window is gone.
    ASSERT_TRUE(run.StepUntil([&manager] { return manager.PanelStartClosed; }));
    run.Step(10);
    // Halfway across the 1280 pixel width and 30 from the edge. The level counts as started only
    // after this press, which the last check confirms.
    run.Backend().PressAt({640.0F, 30.0F});
    run.Step();
    ASSERT_TRUE(manager.GameStarted);
}

void PlayLevelOne(teste2e::GameRun& run)
{
    PlayLevel(run, 1);
}

// Compares a shot with its stored picture; CLEARWAY_UPDATE_GOLDEN=1 stores it instead.
void ExpectGolden(teste2e::GameRun& run, const engine::RgbaPicture& shot, const std::string& name)
{
    const std::filesystem::path golden = std::filesystem::path(CLEARWAY_TEST_FIXTURES) / "golden" / name;
    if (std::getenv("CLEARWAY_UPDATE_GOLDEN") != nullptr)
    {
        ASSERT_TRUE(run.Renderer().SavePng(golden));
        GTEST_SKIP() << "wrote " << golden;
    }
    const auto expected = engine::ReadPicture(golden);
    ASSERT_TRUE(expected) << golden;
    const testing::AssertionResult match = teste2e::PicturesMatch(shot, *expected);
    // The differing picture gets ".actual" after its full name, as in
    // 3_GameHud_CampTooltip.png.actual, so the stored one is never overwritten by a failing run.
    if (!match)
    {
        (void)run.Renderer().SavePng(golden.string() + ".actual");
    }
    EXPECT_TRUE(match);
}

// Follows a path of child names parted by slashes, starting below the root. A missing label or one
// without a Text gives an empty string, so the caller's comparison fails with a readable message
// instead of a crash on null.
std::string TextAt(const engine::GameObject& root, const std::string& path)
{
    const engine::Transform* label = root.transform().Find(path);
    const auto* text = label != nullptr ? label->Owner().GetComponent<engine::Text>() : nullptr;
    return text != nullptr ? text->Content : std::string();
}

TEST(HudPicture, LevelOneDuringPlayMatchesTheStoredPicture)
{
    teste2e::GameRun run(true);
    ASSERT_TRUE(run.CanPaint());
    PlayLevelOne(run);
    // The panels have slid in and the clock has run a little.
    run.Step(120);
    // Taken once and kept, as each call to Shoot moves the game on by a frame and the clock on the
    // display would differ.
    const engine::RgbaPicture shot = run.Shoot();
    const std::filesystem::path golden =
        std::filesystem::path(CLEARWAY_TEST_FIXTURES) / "golden" / "3_GameHud.png";
    if (std::getenv("CLEARWAY_UPDATE_GOLDEN") != nullptr)
    {
        ASSERT_TRUE(run.Renderer().SavePng(golden));
        // Here the skip leaves the test itself, with the new picture already written.
        GTEST_SKIP() << "wrote " << golden;
    }
    const auto expected = engine::ReadPicture(golden);
    ASSERT_TRUE(expected) << golden;
    const testing::AssertionResult match = teste2e::PicturesMatch(shot, *expected);
    if (!match)
    {
        (void)run.Renderer().SavePng(golden.string() + ".actual");
    }
    EXPECT_TRUE(match);
}

// Level 2 asks for the camp's upgrade: resting on the camp shows what it costs, the camp's sign
// and its row of heads stand over it, and a worker's bar at the stones is half full.
TEST(HudPicture, LevelTwoShowsTheCampsUpgradeCostItsSignHeadsAndAHalfFullWorkBar)
{
    teste2e::GameRun run(true);
    ASSERT_TRUE(run.CanPaint());
    PlayLevel(run, 2);
    GameManager& manager = GameManager::I();
    // The object is found by a part of its name. The result may be null, so it is checked before
    // use.
    auto* stones = manager.GetObjectOnNamePart("stones").live();
    auto* camp = manager.CampObject().live();
    ASSERT_NE(stones, nullptr);
    ASSERT_NE(camp, nullptr);
    // The press sends a worker to the stones; the bar waited for below belongs to that work.
    ASSERT_TRUE(run.Backend().ClickObject(&stones->gameObject()));
    ASSERT_TRUE(run.StepUntil(
        [stones]
        {
            const game::level::HudBar* bar = stones->WorkBar().live();
            // MaxValue has to be above zero, or an unset bar would pass at once with 0 >= 0. With
            // a MaxValue of 10 the wait ends when Value reaches 4.5. It may take 1200 frames,
            // which covers the worker's walk as well.
            return bar != nullptr && bar->gameObject().ActiveInHierarchy() && bar->MaxValue > 0.0F
                   && bar->Value >= bar->MaxValue * 0.45F;
        },
        60 * 20));
    // The handler is called directly, so no pointer has to be moved over the camp. Only four
    // frames follow before the checks and one more for the shot, which keeps the work bar close to
    // half.
    camp->OnPointerEnter({});
    run.Step(4);
    engine::GameObject* panel = run.World().FindObject("PanelActionInfo");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->ActiveInHierarchy());
    EXPECT_EQ(TextAt(*panel, "Title"), "Camp");
    const engine::Transform* row = panel->transform().Find("Blocks/Need/Row");
    ASSERT_NE(row, nullptr);
    // At least two, not exactly two, because a row can also hold elements that are switched off.
    // The order is that of the cost: wood first, then the worker.
    ASSERT_GE(row->ChildCount(), 2);
    EXPECT_EQ(TextAt(row->Child(0)->Owner(), "Count"), "4") << "the wood the upgrade takes";
    EXPECT_EQ(TextAt(row->Child(1)->Owner(), "Count"), "1") << "and the worker";
    const engine::Transform* sign = camp->transform().Find("IconAvailableUpgrade");
    ASSERT_NE(sign, nullptr);
    // Being there is not enough: the sign and all its parents must be switched on for the player
    // to see it.
    EXPECT_TRUE(sign->Owner().ActiveInHierarchy());
    EXPECT_NE(run.World().FindObject("WorkerHeadContainer"), nullptr);
    ExpectGolden(run, run.Shoot(), "3_GameHud_CampTooltip.png");
}

// What the player sees when the pointer rests on the rock of level 1: the tooltip beside it with
// the rock's cost and yield, opaque once measured.
TEST(HudTooltip, RestingOnAnObjectShowsItsCostAndYieldBesideIt)
{
    teste2e::GameRun run(true);
    ASSERT_TRUE(run.CanPaint());
    PlayLevelOne(run);
    run.Step(30);
    auto* rock = GameManager::I().GetObjectOnNamePart("rock").live();
    ASSERT_NE(rock, nullptr);
    // Makes sure the rock can be worked now, before its tooltip is judged.
    ASSERT_TRUE(rock->Available);
    rock->OnPointerEnter({});
    run.Step(5);
    engine::GameObject* panel = run.World().FindObject("PanelActionInfo");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->ActiveSelf());
    const auto* group = panel->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    // Compared exactly: after five frames the panel must be fully opaque, not somewhere on the
    // way.
    EXPECT_EQ(group->Alpha, 1.0F);
    const engine::Transform* row = panel->transform().Find("Blocks/Need/Row");
    ASSERT_NE(row, nullptr);
    int shown = 0;
    for (const engine::Transform* element : row->Children())
    {
        // Elements that are switched off or already destroyed can still be among the children, so
        // only those a player would see are counted. There must be one for each required resource.
        shown += element->Owner().ActiveSelf() && !element->Owner().IsDestroyed() ? 1 : 0;
    }
    EXPECT_EQ(shown, static_cast<int>(rock->RequiredResources.size()));
    // The rock's position is in the world and the panel's on the screen, so the rock's is
    // projected first. The 200 pixels allowed leave room for the panel to stand to one side.
    const engine::Vec2 rockOnScreen = GameGUIManager::I().ProjectToScreen(rock->transform().Position());
    EXPECT_NEAR(panel->transform().Position().X, rockOnScreen.X, 200.0F) << "beside the object";
    if (std::getenv("CLEARWAY_UPDATE_GOLDEN") != nullptr)
    {
        (void)run.Shoot();
        // A picture to look at beside the stored ones, in the test's working folder.
        (void)run.Renderer().SavePng("hud_tooltip.png");
    }
    rock->OnPointerExit({});
    // No frame is stepped in between: leaving the object hides the panel at once.
    EXPECT_FALSE(panel->ActiveSelf());

    // A cost of more food than the stock holds and two workers the camp can give: the header and
    // the food read red, the workers dark blue.
    using game::level::Resource;
    // The cost is built on the stock as it is, so it is too high whatever the level starts with.
    // With 5 food held, 13 are asked for.
    const int held = game::level::GameResourceManager::GetCountResource(
        Resource::Types::Food, game::level::GameResourceManager::I().Resources);
    // The empty list is the yield, which is why the Income block has to be hidden further down.
    GameGUIManager::I().ShowActionInfo(
        "Rock", {{Resource::Types::Food, held + 8}, {Resource::Types::Worker, 2}}, {}, rock);
    run.Step(5);
    const auto colourOf = [panel](const std::string& path)
    {
        const engine::Transform* label = panel->transform().Find(path);
        const auto* text = label != nullptr ? label->Owner().GetComponent<engine::Text>() : nullptr;
        // A missing label gives a default colour, which then fails the comparison instead of
        // crashing the test.
        return text != nullptr ? text->Tint : engine::Color{};
    };
    EXPECT_EQ(colourOf("Blocks/Need/Header"), game::hud::LACKING_COLOR);
    const engine::Transform* costRow = panel->transform().Find("Blocks/Need/Row");
    ASSERT_NE(costRow, nullptr);
    ASSERT_GE(costRow->ChildCount(), 2);
    // The index follows the order of the cost given above: 0 is the food, 1 the workers.
    const auto countColour = [costRow](int index)
    {
        const engine::Transform* count = costRow->Child(index)->Find("Count");
        const auto* text = count != nullptr ? count->Owner().GetComponent<engine::Text>() : nullptr;
        return text != nullptr ? text->Tint : engine::Color{};
    };
    EXPECT_EQ(countColour(0), game::hud::LACKING_COLOR);
    EXPECT_EQ(countColour(1), game::hud::ENOUGH_COLOR);
    EXPECT_FALSE(panel->transform().Find("Blocks/Income")->Owner().ActiveSelf()) << "no yield given";
    GameGUIManager::I().HideActionInfo();

    // An order the level cannot pay: the notice lists only the food, with the amount missing.
    const int food = game::level::GameResourceManager::GetCountResource(
        Resource::Types::Food, game::level::GameResourceManager::I().Resources);
    // With 5 food in stock this asks for 14. The missing amount is 9 for any stock, so the text
    // can be checked against a fixed "9".
    const std::vector<Resource> cost{{Resource::Types::Food, food + 9}, {Resource::Types::Worker, 1}};
    GameGUIManager::I().OnNotEnoughtResources(cost, *rock);
    run.Step(3);
    engine::GameObject* notice = run.World().FindObject("PanelNoResources");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->ActiveSelf());
    const engine::Transform* noticeRow = notice->transform().Find("Row");
    ASSERT_NE(noticeRow, nullptr);
    ASSERT_GE(noticeRow->ChildCount(), 1);
    EXPECT_TRUE(noticeRow->Child(0)->Owner().ActiveSelf());
    const engine::Transform* count = noticeRow->Child(0)->Find("Count");
    ASSERT_NE(count, nullptr);
    const auto* countText = count->Owner().GetComponent<engine::Text>();
    ASSERT_NE(countText, nullptr);
    EXPECT_EQ(countText->Content, "9");
    // The row may have a single element or keep a second one switched off; both mean that the
    // worker is not listed.
    EXPECT_TRUE(noticeRow->ChildCount() < 2 || !noticeRow->Child(1)->Owner().ActiveSelf())
        << "the worker is covered";
    if (std::getenv("CLEARWAY_UPDATE_GOLDEN") != nullptr)
    {
        (void)run.Shoot();
        (void)run.Renderer().SavePng("hud_shortage.png");
    }
    // It goes by itself.
    run.Step(90);
    // The notice was seen after 3 frames and must be gone 90 frames later, a second and a half,
    // without any press.
    EXPECT_FALSE(notice->ActiveSelf());
}

// The pop-ups that appeared, under the level's world canvas: their world positions.
template <typename T>
std::vector<engine::Vec2> PopupsAt()
{
    std::vector<engine::Vec2> found;
    engine::GameObject* canvas = GameManager::I().Canvas2D.live();
    if (canvas == nullptr)
    {
        // Without a canvas the list is empty, so a test expecting one pop-up fails on the count.
        return found;
    }
    for (const engine::Transform* child : canvas->transform().Children())
    {
        // Picks the pop-ups by their component, among the direct children only. One that has
        // finished can still be in the list for a while, so destroyed ones are left out.
        if (child->Owner().GetComponent<T>() != nullptr && !child->Owner().IsDestroyed())
        {
            found.push_back(child->Position());
        }
    }
    return found;
}

// Under the canvas the layout places every element each frame; a pop-up stays at its object
// and rises from there.
TEST(HudPopup, ScoreAndResourcePopupsAppearAtTheirObjectAndRise)
{
    teste2e::GameRun run;
    PlayLevelOne(run);
    GameManager& manager = GameManager::I();
    auto* rock = manager.GetObjectOnNamePart("rock").live();
    const game::level::BaseInObject* camp = manager.CampObject().live();
    ASSERT_NE(rock, nullptr);
    ASSERT_NE(camp, nullptr);
    const engine::Vec2 at = rock->transform().Position();
    manager.AddScores(at, 10);
    using game::level::Resource;
    // The resources come without a place of their own: their pop-up is expected over the camp,
    // while the score's is expected at the position passed in.
    manager.AddResources(std::vector<Resource>{Resource(Resource::Types::Wood, 2)}, true);
    run.Step(2);
    const auto scores = PopupsAt<game::hud::PopupScoreElementGUI>();
    const auto loads = PopupsAt<game::hud::PopupResourceElementGUI>();
    ASSERT_EQ(scores.size(), 1U);
    ASSERT_EQ(loads.size(), 1U);
    EXPECT_NEAR(scores[0].X, at.X, 1.0F);
    // Risen a little already, in its first frames.
    EXPECT_GE(scores[0].Y, at.Y);
    // Height grows upwards here. After two frames the pop-up may be from 0 to just under 10 units
    // above its object; a layout that moved it would put it outside that range.
    EXPECT_LT(scores[0].Y, at.Y + 10.0F);
    EXPECT_NEAR(loads[0].X, camp->transform().Position().X, 1.0F);
    EXPECT_GE(loads[0].Y, camp->transform().Position().Y);
    EXPECT_LT(loads[0].Y, camp->transform().Position().Y + 10.0F);
    run.Step(20);
    const auto risen = PopupsAt<game::hud::PopupScoreElementGUI>();
    ASSERT_EQ(risen.size(), 1U);
    EXPECT_NEAR(risen[0].X, at.X, 1.0F);
    // Measured against its own earlier height, so this proves movement and not just a place above
    // the rock.
    EXPECT_GT(risen[0].Y, scores[0].Y + 5.0F);
}

TEST(HudPause, ThePauseButtonOpensThePauseWindowDuringPlay)
{
    teste2e::GameRun run;
    PlayLevelOne(run);
    run.Step(60);
    ASSERT_TRUE(run.Backend().ClickObject(run.World().FindObject("PauseButton")));
    ASSERT_TRUE(run.StepUntil([] { return Open("PanelPause"); }));
    // The open window alone would not prove it: the level has to be paused as well.
    EXPECT_TRUE(GameManager::I().IsPause());
}

TEST(HudBonus, AFullBonusBarIsPressedToActivateItsBonus)
{
    teste2e::GameRun run;
    PlayLevelOne(run);
    GameManager& manager = GameManager::I();
    // The rest depends on the level's data, so a level without this bonus stops the test here with
    // a clear reason.
    ASSERT_TRUE(manager.Bonuses.SpeedBonusNeed) << "level 1 offers the speed bonus";
    engine::GameObject* bar = run.World().FindObject("SpeedBar");
    ASSERT_NE(bar, nullptr);
    run.Step(30);
    // Charging: the bar does not take the press.
    ASSERT_TRUE(run.Backend().ClickObject(bar));
    run.Step(2);
    EXPECT_FALSE(manager.Bonuses.SpeedBonusActive);
    // Fills the bars at once, so the test need not play until they are charged.
    manager.FillBonuses();
    run.Step(2);
    // Full: the interface's own bar pulses until the bonus is spent.
    const auto* pulse = bar->GetComponent<engine::TweenScale>();
    ASSERT_NE(pulse, nullptr);
    EXPECT_TRUE(pulse->Enabled());
    ASSERT_TRUE(run.Backend().ClickObject(bar));
    run.Step(2);
    EXPECT_TRUE(manager.Bonuses.SpeedBonusActive);
    EXPECT_FALSE(pulse->Enabled());
    // The pulse changes the scale, so stopping it must also put the bar back to its exact size,
    // not leave it at the size of the last frame.
    EXPECT_EQ(bar->transform().LocalScale, (engine::Vec2{1.0F, 1.0F}));
}

// Level 1 on a player's profile, played up to a tester's finish with `stars`.
class LevelEnd : public testing::Test
{
protected:
    void FinishLevelOne(int stars)
    {
        // The player is made before the level starts, so there is a profile for the level's record
        // to go to.
        auto& store = game::foundation::PlayerProfileManager::I();
        store.CreateProfile("Player");
        store.SetCurrentProfile("Player", false);
        PlayLevelOne(run);
        run.Step(30);
        // Ends the level with the given stars without any of its goals being played. The sequence
        // after it still has to be stepped by the test.
        GameManager::I().DoPassLevel(stars);
    }

    // Can be called at any time: an absent window, label or Text gives an empty string.
    [[nodiscard]] std::string FinishText(const std::string& path)
    {
        const engine::GameObject* window = run.World().FindObject("PanelFinish");
        const engine::Transform* label = window != nullptr ? window->transform().Find(path) : nullptr;
        const auto* text = label != nullptr ? label->Owner().GetComponent<engine::Text>() : nullptr;
        return text != nullptr ? text->Content : std::string();
    }

    // The test framework builds a new fixture for each test, so each has its own game and its own
    // scratch saves.
    teste2e::GameRun run;
};

TEST_F(LevelEnd, KeepsTheRecordAtOnceAndOpensTheFinishWindowAfterTheSequence)
{
    FinishLevelOne(3);
    GameManager& manager = GameManager::I();
    // Read straight after the end, before a frame is stepped, while scores does not yet hold the
    // time left. The cast drops the fraction: with a LevelTime of 120 and a time of 0.5, the 119.5
    // left count as 119.
    const int timeScore = static_cast<int>(manager.LevelTime - manager.time);
    const int finalScore = manager.scores + timeScore;
    const auto record = game::foundation::UserData::I().GetLevelDump(1);
    ASSERT_TRUE(record.has_value()) << "kept when the level ends";
    EXPECT_TRUE(record->Passed);
    EXPECT_EQ(record->EarnedStars, 3);
    EXPECT_EQ(record->BestScore, finalScore) << "the time score still to fly is in it";

    // The time score flies, the panels go, and only 5 s after the end the finish window opens.
    run.Step(4 * 60);
    // Four seconds on, the shown score has caught up with the one already kept in the record.
    EXPECT_EQ(manager.scores, finalScore);
    const engine::GameObject* levelState = run.World().FindObject("PanelLevelState");
    ASSERT_NE(levelState, nullptr);
    const auto* levelStateRect = levelState->GetComponent<engine::RectTransform>();
    ASSERT_NE(levelStateRect, nullptr);
    EXPECT_GT(levelStateRect->AnchoredPosition().Y, 0.0F) << "the panels have slid out";
    // Checks opening as well as open, so a window just starting to slide in would be noticed too.
    EXPECT_FALSE(KSW_WindowManager::I().IsOpenOrOpening("PanelFinish"));
    // Together with the four seconds above, this accepts an opening up to seven seconds after the
    // end.
    ASSERT_TRUE(run.StepUntil([] { return Open("PanelFinish"); }, 3 * 60));
    EXPECT_EQ(FinishText("ScoreBlock/BestScore"), std::to_string(finalScore));

    // The pause window stays shut while the finish window is up, also when the focus goes.
    run.World().FocusChanged(false);
    run.Step(30);
    EXPECT_FALSE(KSW_WindowManager::I().IsOpenOrOpening("PanelPause"));
}

TEST_F(LevelEnd, LeavingThroughThePauseWindowDuringTheSequenceKeepsTheFinish)
{
    FinishLevelOne(2);
    // One second in, well before the finish window is due at five.
    run.Step(60);
    // Losing the focus before the finish window is up opens the pause window.
    run.World().FocusChanged(false);
    ASSERT_TRUE(run.StepUntil([] { return Open("PanelPause"); }));
    // Leaving takes two presses: the map button only brings up the question, and the scene changes
    // after its Yes. Each window is waited for before its button is pressed.
    ASSERT_TRUE(run.Backend().ClickObject(run.World().FindObject("ButtonMap")));
    ASSERT_TRUE(run.StepUntil([] { return Open("PanelYesNo"); }));
    ASSERT_TRUE(run.Backend().ClickObject(run.World().FindObject("ButtonYes")));
    ASSERT_TRUE(teste2e::WhenSettled(run, TransitionManager::ID_SCENE_MAP));
    // Read after the level scene is gone, so the finish must have outlived both the broken-off
    // sequence and the change of scene.
    const auto record = game::foundation::UserData::I().GetLevelDump(1);
    ASSERT_TRUE(record.has_value());
    EXPECT_TRUE(record->Passed);
    EXPECT_EQ(record->EarnedStars, 2);
}

}  // namespace
