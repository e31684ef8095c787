/*
 * Drives the real menu, map, comic, gallery and soundtrack scenes through simulated taps, typed
 * text and pointer events, and checks windows, button states and stored profile data. A shared
 * fixture starts the run at the splash, moves between scenes and finds parts of windows by name
 * and path. Nothing happens without frames, so the helpers either step a fixed number of them or
 * step until a condition holds, up to a limit. Most state is read through the static managers,
 * which belong to the scene being shown; a test therefore waits for a scene to settle before it
 * reads its manager.
 */
#include "GameRun.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTweens.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/FadeManager.h"
#include "game/foundation/KSW_WindowManager.h"
#include "game/foundation/PlayerProfileManager.h"
#include "game/foundation/ProfileData.h"
#include "game/foundation/ResourceManager.h"
#include "game/foundation/TransitionManager.h"
#include "game/foundation/UserData.h"
#include "game/frontend/ComicsManager.h"
#include "game/frontend/MapManager.h"
#include "game/frontend/MenuManager.h"
#include "game/frontend/PanelSelectPlayer.h"
#include "tests/support/LogCheck.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace
{

using game::foundation::KSW_WindowManager;
using game::foundation::PlayerProfileManager;
using game::foundation::TransitionManager;
using game::foundation::UserData;
using game::frontend::MapManager;
using game::frontend::MenuManager;
using game::frontend::UILevel;
using TM = TransitionManager;
using Unlock = UILevel::UnlockTypes;

// The real scenes of the front end, headless, on a scratch data folder.
class FrontEnd : public testing::Test
{
protected:
    // From the splash to the settled menu, optionally with a player made first.
    void ToMenu(const char* player = nullptr)
    {
        // Any player is made while the splash is still up, so the profile exists before the menu
        // looks for one. Without it the menu opens the name window.
        run.Start(TM::ID_SCENE_SPLASH);
        if (player != nullptr)
        {
            PlayerProfileManager::I().CreateProfile(player);
            PlayerProfileManager::I().SetCurrentProfile(player, false);
        }
        ASSERT_TRUE(teste2e::WhenSettled(run, TM::ID_SCENE_MENU));
        // Waits beyond the settled scene, since the menu counts as ready only later, once its own
        // opening has finished.
        ASSERT_TRUE(run.StepUntil([]() { return game::frontend::MenuManager::I().Ready(); }));
    }

    // Asks for the scene and steps until it has settled there. The result is false when that does
    // not happen, so callers assert it.
    bool ToScene(int scene)
    {
        TM::I().LoadScene(scene);
        return teste2e::WhenSettled(run, scene);
    }

    // Inited must be asked first, because the map's manager does not exist until its scene is
    // built. The wait is limited to 900 steps.
    bool MapReady()
    {
        return run.StepUntil([]() { return MapManager::Inited() && MapManager::I().Ready(); }, 900);
    }

    // A part of a window, found below the window whatever its state.
    static engine::GameObject* Part(std::string_view window, std::string_view part)
    {
        game::foundation::KSW_BaseWindow* found = KSW_WindowManager::I().GetWindow(window);
        engine::Transform* child = found != nullptr ? found->transform().Find(part) : nullptr;
        return child != nullptr ? &child->Owner() : nullptr;
    }

    // Looks at the part's own active flag, not at its parents', and counts a missing part as not
    // shown. A mistyped path therefore passes an EXPECT_FALSE unnoticed.
    static bool Shown(std::string_view window, std::string_view part)
    {
        const engine::GameObject* object = Part(window, part);
        return object != nullptr && object->ActiveSelf();
    }

    static bool ChildShown(const engine::Transform& root, std::string_view path)
    {
        const engine::Transform* child = root.Find(path);
        return child != nullptr && child->Owner().ActiveSelf();
    }

    // Steps up to 120 times, so it both waits for the window and reports whether it came.
    bool WindowOpen(std::string_view window)
    {
        return run.StepUntil([window]() { return KSW_WindowManager::I().IsOpen(window); }, 120);
    }

    // A window is closed when it exists and its object is inactive. An unknown window never counts
    // as closed, so a wrong name runs into the limit and fails.
    bool WindowClosed(std::string_view window)
    {
        return run.StepUntil(
            [window]()
            {
                const game::foundation::KSW_BaseWindow* found = KSW_WindowManager::I().GetWindow(window);
                return found != nullptr && !found->gameObject().ActiveSelf();
            },
            120);
    }

    // Clicks the object and steps one frame so that the click takes effect. A failed assert leaves
    // only this helper; the calling test goes on with a failure recorded.
    void Tap(engine::GameObject* object)
    {
        ASSERT_NE(object, nullptr);
        ASSERT_TRUE(run.Backend().ClickObject(object));
        run.Step();
    }

    // Types a name into the open name window and presses its OK.
    void EnterName(const std::string& name)
    {
        // The field is tapped first so that the typed text goes into it. Two frames then pass
        // before the OK button is tapped, as it is hidden while the field is empty.
        Tap(Part("PanelEnterName", "Field"));
        run.Backend().Text(name);
        run.Step(2);
        Tap(Part("PanelEnterName", "ButtonCreate"));
    }

    // Reads the shared one-button message window. Callers wait for it to open first, since the
    // text may otherwise be from an earlier message.
    static std::string MessageShown()
    {
        const engine::GameObject* message = Part("PanelCommonOk", "Message");
        return TextOf(message);
    }

    // Stores a level result straight into the profile without playing it. Only the level and its
    // stars vary between calls.
    static void Passed(int level, int stars) { UserData::I().SaveLevelDump(level, 60.0F, true, stars, 1000); }

    // False for a missing object or one without a button, so it can be used as a wait condition on
    // a lookup that may have failed.
    static bool Interactable(const engine::GameObject* object)
    {
        const auto* button = object != nullptr ? object->GetComponent<engine::Button>() : nullptr;
        return button != nullptr && button->Interactable();
    }

    // Returns a marker text instead of failing, so a missing object shows up as a readable
    // mismatch in the comparison.
    static std::string TextOf(const engine::GameObject* object)
    {
        const auto* text = object != nullptr ? object->GetComponent<engine::Text>() : nullptr;
        return text != nullptr ? text->Content : std::string("(no text)");
    }

    // The main camera's horizontal position is what scrolling the map changes, so the map tests
    // measure a drag by it.
    static float CameraX()
    {
        return engine::Camera::Main(engine::World::Current())->transform().Position().X;
    }

    // Steps a screen from its first frame until it is ready: while its cover is up, none of its
    // slide tweens may run. Then the buttons slide all the way in.
    void ExpectSlideAfterTheCover(game::frontend::TweenerLinks& links,
                                  const engine::Component& holder,
                                  const std::function<bool()>& ready)
    {
        // Counts the frames seen under the cover. Without it the check would also pass if the
        // cover never showed and the loop had compared nothing.
        int covered = 0;
        for (int frame = 0; frame < 900 && !ready(); ++frame)
        {
            game::foundation::FadeManager& fade = game::foundation::FadeManager::I();
            const engine::Image* cover = fade.fadeImage.Get(fade);
            // The cover still hides the screen while it is active along its whole parent chain and
            // not fully transparent.
            if (cover != nullptr && cover->gameObject().ActiveInHierarchy() && cover->Tint.A > 0.0F)
            {
                ++covered;
                for (auto& link : links)
                {
                    // The links hold a general tween type; the cast both reaches From and To and
                    // demands that each linked tween moves an anchored position.
                    const auto* tween = dynamic_cast<const engine::TweenAnchoredPosition*>(link.Get(holder));
                    ASSERT_NE(tween, nullptr);
                    const auto* rect = tween->gameObject().GetComponent<engine::RectTransform>();
                    ASSERT_NE(rect, nullptr);
                    // A tween that had already started would have left its start point, so
                    // equality with From proves that it is still waiting.
                    ASSERT_FLOAT_EQ(rect->AnchoredPosition().X, tween->From.X)
                        << tween->gameObject().Name() << " at frame " << frame;
                    ASSERT_FLOAT_EQ(rect->AnchoredPosition().Y, tween->From.Y) << tween->gameObject().Name();
                }
            }
            run.Step();
        }
        ASSERT_TRUE(ready());
        EXPECT_GT(covered, 0);
        // Leaves 90 frames for the slides to run to their end. Each must then have factor 1 and
        // stand exactly on its target.
        run.Step(90);
        for (auto& link : links)
        {
            const auto* tween = dynamic_cast<const engine::TweenAnchoredPosition*>(link.Get(holder));
            ASSERT_NE(tween, nullptr);
            const auto* rect = tween->gameObject().GetComponent<engine::RectTransform>();
            ASSERT_NE(rect, nullptr);
            EXPECT_FLOAT_EQ(tween->Factor(), 1.0F) << tween->gameObject().Name();
            EXPECT_FLOAT_EQ(rect->AnchoredPosition().X, tween->To.X) << tween->gameObject().Name();
            EXPECT_FLOAT_EQ(rect->AnchoredPosition().Y, tween->To.Y) << tween->gameObject().Name();
        }
    }

    // The fixture is built anew for each test, so each one gets its own run.
    teste2e::GameRun run;
};

// The entrance must not be wasted behind the fade, so both screens are watched frame by frame from
// the moment their manager exists.
TEST_F(FrontEnd, TheMenuAndMapButtonsSlideInOnlyOnceTheirCoverHasFaded)
{
    run.Start(TM::ID_SCENE_SPLASH);
    PlayerProfileManager::I().CreateProfile("Tester");
    PlayerProfileManager::I().SetCurrentProfile("Tester", false);
    // Waits only for the scene and its manager, not for a settled scene, because by then the cover
    // would be gone and there would be no covered frames to check.
    ASSERT_TRUE(run.StepUntil(
        [this]() { return run.World().ActiveSceneId() == TM::ID_SCENE_MENU && MenuManager::Inited(); }));
    ExpectSlideAfterTheCover(MenuManager::I().tweeners, MenuManager::I(),
                             []() { return MenuManager::I().Ready(); });

    TM::I().LoadMap();
    ASSERT_TRUE(run.StepUntil(
        [this]() { return run.World().ActiveSceneId() == TM::ID_SCENE_MAP && MapManager::Inited(); }));
    ExpectSlideAfterTheCover(MapManager::I().tweeners, MapManager::I(),
                             []() { return MapManager::I().Ready(); });
}

// With no profile there is nothing to go back to, so the name window offers no cancel. A name of
// spaces is refused, and a proper one makes and selects the player.
TEST_F(FrontEnd, AFirstStartAsksForANameWithoutCancelAndTheNameBecomesTheCurrentPlayer)
{
    ToMenu();
    ASSERT_TRUE(WindowOpen("PanelEnterName"));
    const engine::GameObject* greeting = run.World().FindObject("Welcome");
    // The greeting may be absent or hidden; either is right while there is no player to greet.
    EXPECT_TRUE(greeting == nullptr || !greeting->ActiveInHierarchy());
    // The OK button stays hidden until something is typed, even if that is only spaces.
    EXPECT_FALSE(Shown("PanelEnterName", "ButtonCreate"));
    EXPECT_FALSE(Shown("PanelEnterName", "ButtonCancel"));

    // Only spaces: refused in the window, nothing made.
    run.Backend().Text("   ");
    run.Step(2);
    EXPECT_TRUE(Shown("PanelEnterName", "ButtonCreate"));
    EXPECT_FALSE(Shown("PanelEnterName", "ButtonCancel"));
    Tap(Part("PanelEnterName", "ButtonCreate"));
    ASSERT_TRUE(WindowOpen("PanelCommonOk"));
    EXPECT_EQ(MessageShown(), "Please type a name first.");
    // The refusal has to come before the profile is made, so the list is still empty.
    EXPECT_TRUE(PlayerProfileManager::I().GetProfiles().empty());
    Tap(Part("PanelCommonOk", "ButtonOk"));
    ASSERT_TRUE(WindowClosed("PanelCommonOk"));

    // Spaces around a name are cut off, so " Bob " is stored and greeted as "Bob".
    EnterName(" Bob ");
    ASSERT_TRUE(WindowClosed("PanelEnterName"));
    run.Step(2);
    EXPECT_EQ(PlayerProfileManager::I().CurrentProfileName(), "Bob");
    // A new player starts with 10 gems.
    EXPECT_EQ(UserData::I().GetSlotPrizeValue(game::foundation::SlotPrizeType::Gem), 10);
    EXPECT_EQ(TextOf(run.World().FindObject("Welcome")), "Welcome, Bob!");
}

// Walks one list through adding, renaming, selecting and removing. The steps build on each other:
// slot numbers and the current player in each step follow from those before it.
TEST_F(FrontEnd, ThePlayerListAddsRenamesSelectsAndRemovesPlayersWithItsRefusals)
{
    ToMenu("Bob");
    Tap(run.World().FindObject("ButtonPlayers"));
    ASSERT_TRUE(WindowOpen("PanelSelectPlayer"));
    // One player: their slot and the add button in the second slot only.
    EXPECT_TRUE(Shown("PanelSelectPlayer", "Slot1/Holder"));
    EXPECT_TRUE(Shown("PanelSelectPlayer", "Slot2/ButtonAdd"));
    EXPECT_FALSE(Shown("PanelSelectPlayer", "Slot3/ButtonAdd"));

    // Removing the only player is refused.
    Tap(Part("PanelSelectPlayer", "Slot1/Holder/ButtonRemove"));
    ASSERT_TRUE(WindowOpen("PanelCommonOk"));
    EXPECT_EQ(MessageShown(), "The only player cannot be removed.");
    Tap(Part("PanelCommonOk", "ButtonOk"));
    ASSERT_TRUE(WindowClosed("PanelCommonOk"));

    // The same letters in another case are another player; the exact name is refused.
    Tap(Part("PanelSelectPlayer", "Slot2/ButtonAdd"));
    ASSERT_TRUE(WindowOpen("PanelEnterName"));
    EnterName("bob");
    ASSERT_TRUE(WindowClosed("PanelEnterName"));
    // A player who has just been added becomes the current one without being selected.
    EXPECT_EQ(PlayerProfileManager::I().CurrentProfileName(), "bob");
    EXPECT_TRUE(Shown("PanelSelectPlayer", "Slot3/ButtonAdd"));
    Tap(Part("PanelSelectPlayer", "Slot3/ButtonAdd"));
    ASSERT_TRUE(WindowOpen("PanelEnterName"));
    EnterName("Bob");
    ASSERT_TRUE(WindowOpen("PanelCommonOk"));
    EXPECT_EQ(MessageShown(), "A player with this name already exists.");
    // Still two players: the refused name was not added.
    EXPECT_EQ(PlayerProfileManager::I().GetProfiles().size(), 2U);
    Tap(Part("PanelCommonOk", "ButtonOk"));
    ASSERT_TRUE(WindowClosed("PanelCommonOk"));

    // Rename the second player; the settings file follows at once.
    Tap(Part("PanelSelectPlayer", "Slot2/Holder/ButtonRename"));
    ASSERT_TRUE(WindowOpen("PanelEnterName"));
    EnterName("Robert");
    ASSERT_TRUE(WindowClosed("PanelEnterName"));
    // Renaming moves the profile instead of copying it: the old name is gone, and the current
    // player follows to the new one.
    EXPECT_TRUE(PlayerProfileManager::I().PlayerExist("Robert"));
    EXPECT_FALSE(PlayerProfileManager::I().PlayerExist("bob"));
    EXPECT_EQ(PlayerProfileManager::I().CurrentProfileName(), "Robert");

    // Select the first, then remove it: the last listed player becomes current.
    Tap(Part("PanelSelectPlayer", "Slot1/Holder/ButtonSelect"));
    EXPECT_EQ(PlayerProfileManager::I().CurrentProfileName(), "Bob");
    Tap(Part("PanelSelectPlayer", "Slot1/Holder/ButtonRemove"));
    // Removing a player asks for confirmation first, unlike the refusal above, which opens the
    // plain message window.
    ASSERT_TRUE(WindowOpen("PanelYesNo"));
    Tap(Part("PanelYesNo", "ButtonYes"));
    ASSERT_TRUE(WindowClosed("PanelYesNo"));
    run.Step(2);
    EXPECT_FALSE(PlayerProfileManager::I().PlayerExist("Bob"));
    // Bob was current and is gone, so the only one left, Robert, takes over. The add button moves
    // back up to the second slot.
    EXPECT_EQ(PlayerProfileManager::I().CurrentProfileName(), "Robert");
    EXPECT_TRUE(Shown("PanelSelectPlayer", "Slot2/ButtonAdd"));
    EXPECT_EQ(TextOf(run.World().FindObject("Welcome")), "Welcome, Robert!");
}

// Runs the same request twice in one run, first without any player and then with one whose
// progress is not a full chain. Both must end in the same refusal.
TEST_F(FrontEnd, TheExtraCampaignIsLockedWithoutAPlayerAndBeforeLevelFifty)
{
    ToMenu();
    // The order matters, as the player made in the second pass would still exist in a later one.
    for (const bool player : {false, true})
    {
        SCOPED_TRACE(player);
        if (player)
        {
            PlayerProfileManager::I().CreateProfile("Tester");
            PlayerProfileManager::I().SetCurrentProfile("Tester", false);
            // Level 50 passed without level 49 is not enough.
            Passed(50, 3);
        }
        // No player: nothing is asked of a profile, the campaign is simply locked.
        game::foundation::KSW_BaseWindow* extras = KSW_WindowManager::I().GetWindow("PanelExtras");
        ASSERT_NE(extras, nullptr);
        auto* panel = extras->GetComponent<game::frontend::PanelExtras>();
        ASSERT_NE(panel, nullptr);
        // Calls the button's action directly, so the test does not need to open the extras window
        // first.
        panel->AdditionalCampaign();
        ASSERT_TRUE(WindowOpen("PanelCommonOk"));
        EXPECT_EQ(MessageShown(), "The extra campaign opens once level 50 is passed.");
        Tap(Part("PanelCommonOk", "ButtonOk"));
        ASSERT_TRUE(WindowClosed("PanelCommonOk"));
        // The refusal must not start a scene change behind the message.
        EXPECT_EQ(run.World().ActiveSceneId(), TM::ID_SCENE_MENU);
    }
}

// Stores passes for levels 1, 2, 4 and 5, leaving a gap at 3, and checks what the map makes of it.
TEST_F(FrontEnd, TheMapOpensTheChainOfPassedLevelsAndLocksWhatLiesBehindAGapOrHasNoFile)
{
    ToMenu("Tester");
    for (const int level : {1, 2, 4, 5})
    {
        Passed(level, level == 1 ? 3 : 2);
    }
    ASSERT_TRUE(ToScene(TM::ID_SCENE_MAP));
    ASSERT_TRUE(MapReady());
    MapManager& map = MapManager::I();
    const std::vector<UILevel*>& levels = map.Levels();
    ASSERT_EQ(levels.size(), 50U);
    // Progress counts the unbroken chain from level 1: levels 1 and 2 are passed, 3 is not, so it
    // is 2 although four levels are stored as passed.
    EXPECT_EQ(map.Progress(), 2);
    // Level 3 follows the chain and can be played. Levels 4 and 5 lie behind the gap and are
    // locked despite their stored results.
    const std::vector<Unlock> expected{Unlock::Passed,   Unlock::Passed,   Unlock::Enabled,
                                       Unlock::Disabled, Unlock::Disabled, Unlock::Disabled};
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(levels[i]->UnlockType, expected[i]);
    }
    // Three stars: all three shown, the three-star base and the wing.
    EXPECT_EQ(levels[0]->CountStars, 3);
    EXPECT_TRUE(run.World().FindObject("Level01") != nullptr);
    const engine::Transform& first = levels[0]->transform();
    EXPECT_TRUE(ChildShown(first, "Wing"));
    EXPECT_TRUE(ChildShown(first, "Base2"));
    EXPECT_FALSE(ChildShown(first, "Base1"));
    EXPECT_TRUE(ChildShown(first, "Stars/Star3"));
    // Two stars: no wing, the plain base.
    const engine::Transform& second = levels[1]->transform();
    EXPECT_FALSE(ChildShown(second, "Wing"));
    EXPECT_TRUE(ChildShown(second, "Base1"));
    EXPECT_FALSE(ChildShown(second, "Stars/Star3"));
    // A locked button takes no taps.
    EXPECT_FALSE(Interactable(&levels[3]->gameObject()));
    // New progress: the camera went to the next level and remembers that it did.
    EXPECT_EQ(UserData::I().GetMapLastPassedLevel(), 2);
    // The next level is the third button, index 2. Its position is clamped as the camera is, or
    // the check would fail for a button close to an end of the map.
    EXPECT_NEAR(CameraX(),
                std::clamp(levels[2]->transform().Position().X, map.MinCameraPosX(), map.MaxCameraPosX()),
                0.01F);
    // The first visit opens the game mode window, and progress 2 the equipment hint.
    EXPECT_TRUE(WindowOpen("PanelGameMode"));
    EXPECT_TRUE(UserData::I().OpenEquipmentPanelShown());
}

// Passes seven levels, which would open eight, and compares that with the number of level files
// present.
TEST_F(FrontEnd, LevelsWithoutAFileStayLockedEvenWhenTheirPredecessorIsPassed)
{
    ToMenu("Tester");
    for (int level = 1; level <= 7; ++level)
    {
        Passed(level, 1);
    }
    ASSERT_TRUE(ToScene(TM::ID_SCENE_MAP));
    ASSERT_TRUE(MapReady());
    const std::vector<UILevel*>& levels = MapManager::I().Levels();
    int open = 0;
    for (const UILevel* level : levels)
    {
        open += level->UnlockType != Unlock::Disabled ? 1 : 0;
    }
    // Whatever ships beyond level 7, the button after the last shipped level is locked.
    const std::filesystem::path data = std::filesystem::path(CLEARWAY_SOURCE_DIR) / "data" / "Levels";
    int shipped = 0;
    // Counts upwards from Level01 and stops at the first missing file, so levels after a hole in
    // the numbering do not count.
    while (std::filesystem::exists(data / fmt::format("Level{:02}/Level.txt", shipped + 1)))
    {
        ++shipped;
    }
    // Seven passed levels plus the next one give at most 8. With 5 level files just 5 buttons are
    // open, with 50 files it is 8.
    EXPECT_EQ(open, std::min(shipped, 8));
}

// One press at x 700 is held through three moves, so the later positions all have to be read
// against that press and the camera's place at that time, 123.5.
TEST_F(FrontEnd, TheStoredCameraIsRestoredAsItIsAndADragMovesItWithinTheLimits)
{
    ToMenu("Tester");
    // A stored position takes precedence over moving to the next level, so the map must open
    // exactly here.
    UserData::I().SaveMapCameraPos(123.5F);
    ASSERT_TRUE(ToScene(TM::ID_SCENE_MAP));
    ASSERT_TRUE(MapReady());
    EXPECT_FLOAT_EQ(CameraX(), 123.5F);
    // Answer the first-visit window, then drag the map 300 pixels to the left.
    Tap(Part("PanelGameMode", "ButtonNormal"));
    ASSERT_TRUE(WindowClosed("PanelGameMode"));
    engine::Input& input = run.Backend().GetInput();
    input.QueuePointer({engine::PointerAction::Down, {700.0F, 360.0F}});
    run.Step();
    input.QueuePointer({engine::PointerAction::Move, {400.0F, 360.0F}});
    run.Step();
    // The pointer went from 700 to 400, and the camera moves the other way by the same amount:
    // 123.5 + 300 = 423.5.
    EXPECT_NEAR(CameraX(), 423.5F, 0.01F);
    // A drag past the left end stops at the limit.
    input.QueuePointer({engine::PointerAction::Move, {1270.0F, 360.0F}});
    run.Step();
    // 1270 lies 570 to the right of the press, which would ask for 123.5 - 570 = -446.5, so the
    // lower limit holds instead.
    EXPECT_FLOAT_EQ(CameraX(), MapManager::I().MinCameraPosX());
    input.QueuePointer({engine::PointerAction::Move, {300.0F, 360.0F}});
    run.Step();
    input.QueuePointer({engine::PointerAction::Up, {300.0F, 360.0F}});
    run.Step();
    // 300 lies 400 to the left of the press: 123.5 + 400 = 523.5. The move is measured from the
    // press and not from the clamped position, so running into the limit leaves no offset behind.
    EXPECT_NEAR(CameraX(), 523.5F, 0.01F);
    // The end of a drag is no tap; the camera is stored when the map is left.
    EXPECT_FALSE(MapManager::I().GetScrollingPanel()->CanClickAt(300.0F));
    // The press was at 700. A release 400 pixels away is no tap, while one 8 pixels away still is.
    EXPECT_TRUE(MapManager::I().GetScrollingPanel()->CanClickAt(708.0F));
    ASSERT_TRUE(ToScene(TM::ID_SCENE_MENU));
    // Leaving the map writes the position to the profile, replacing the 123.5 stored at the start.
    EXPECT_NEAR(UserData::I().GetMapCameraPos(), 523.5F, 0.01F);
}

// A tap pressed and released within one frame, right after a tap elsewhere, opens the level.
TEST_F(FrontEnd, AQuickTapOnALevelAfterATapElsewhereOpensIt)
{
    ToMenu("Tester");
    ASSERT_TRUE(ToScene(TM::ID_SCENE_MAP));
    ASSERT_TRUE(MapReady());
    // This is the tap elsewhere. The level is tapped right after the window has closed, without
    // any frames for the pointer to rest on it.
    Tap(Part("PanelGameMode", "ButtonNormal"));
    ASSERT_TRUE(WindowClosed("PanelGameMode"));
    engine::GameObject& level = MapManager::I().Levels()[0]->gameObject();
    engine::Transform* pin = level.transform().Find("Pin");
    // Taps the pin where the level has one, as the visible part of the button, and otherwise the
    // level's own object.
    Tap(pin != nullptr ? &pin->Owner() : &level);
    // Both are needed: the target level shows that the right button was hit, and the vanished map
    // manager that the map was really left.
    EXPECT_TRUE(run.StepUntil([]() { return TM::I().TargetLevel == 1 && !MapManager::Inited(); }, 600));
}

// Opens the same comic three times, leaving it early once and reading it to the end twice, and
// keeps count of the callbacks across all of them.
TEST_F(FrontEnd, AComicCountsAsReadOnlyAtItsLastFrameAndRunsItsCallbackEitherWay)
{
    ToMenu("Tester");
    int callbacks = 0;
    // Sets the callback before the comic is loaded, and does so on each visit, because the comic
    // takes it out of the transition manager when it starts.
    const auto enter = [&]()
    {
        TM::I().ComicsCallback = [&callbacks]()
        {
            ++callbacks;
            TM::I().LoadMenu();
        };
        TM::I().LoadComics(2);
        ASSERT_TRUE(teste2e::WhenSettled(run, TM::ID_SCENE_COMICS2));
    };
    // Waits for the button before tapping, since it does not react while one frame fades into the
    // next.
    const auto next = [&]()
    {
        engine::GameObject* button = run.World().FindObject("ButtonNext");
        ASSERT_TRUE(run.StepUntil([button]() { return Interactable(button); }));
        Tap(button);
    };
    enter();
    // Shown and read are separate: opening the comic marks it as shown, while the read status
    // stays false until the last frame.
    EXPECT_TRUE(UserData::I().ComicsIsShown(2));
    EXPECT_EQ(TM::I().ComicsCallback, nullptr);
    next();
    // The next button rests during the cross-fade.
    EXPECT_FALSE(Interactable(run.World().FindObject("ButtonNext")));
    Tap(run.World().FindObject("ButtonExit"));
    ASSERT_TRUE(teste2e::WhenSettled(run, TM::ID_SCENE_MENU));
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(UserData::I().GetComicsReadStatus(2));

    for (int reading = 0; reading < 2; ++reading)
    {
        enter();
        // The third press ends the comic and runs the callback, which leads back to the menu.
        for (int frame = 0; frame < 3; ++frame)
        {
            next();
        }
        ASSERT_TRUE(teste2e::WhenSettled(run, TM::ID_SCENE_MENU));
    }
    // One early exit and two full readings make 3 callbacks.
    EXPECT_EQ(callbacks, 3);
    EXPECT_TRUE(UserData::I().GetComicsReadStatus(2));
    // The second full reading must not count again towards the award, so the value stays at 1.
    EXPECT_EQ(UserData::I().GetAward("award_reader").Value, 1);
}

// Goes from the first picture to the last and checks that the buttons at both ends are hidden.
TEST_F(FrontEnd, TheGalleryStepsThroughItsTenPicturesWithinItsBounds)
{
    ToMenu("Tester");
    ASSERT_TRUE(ToScene(TM::ID_SCENE_CONCEPTS));
    const engine::Transform* canvas = run.World().FindObject("Canvas") != nullptr
                                          ? &run.World().FindObject("Canvas")->transform()
                                          : nullptr;
    ASSERT_NE(canvas, nullptr);
    engine::GameObject* prev =
        canvas->Find("ButtonPrev") != nullptr ? &canvas->Find("ButtonPrev")->Owner() : nullptr;
    engine::GameObject* next =
        canvas->Find("ButtonNext") != nullptr ? &canvas->Find("ButtonNext")->Owner() : nullptr;
    ASSERT_NE(prev, nullptr);
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(run.StepUntil([next]() { return next->ActiveSelf(); }));
    EXPECT_FALSE(prev->ActiveSelf());
    // Nine taps lead from picture 1 to picture 10. Each waits for the button to be shown again
    // first.
    for (int picture = 1; picture < 10; ++picture)
    {
        ASSERT_TRUE(run.StepUntil([next]() { return next->ActiveSelf(); }));
        Tap(next);
    }
    ASSERT_TRUE(run.StepUntil([prev]() { return prev->ActiveSelf(); }));
    EXPECT_FALSE(next->ActiveSelf());
    // The index starts at 0 and the file number at 1, so index 9 gives 10. The language is put in
    // lower case, and "de", having no pictures of its own, falls back to English.
    EXPECT_EQ(game::frontend::ConceptsManager::PicturePath("RU", 9), "EXTRAS/Concepts/ru_concepts_10.png");
    EXPECT_EQ(game::frontend::ConceptsManager::PicturePath("de", 0), "EXTRAS/Concepts/en_concepts_01.png");
}

// Switches between two tracks and then leaves the scene, looking at the audio manager directly
// after each change and again some frames later.
TEST_F(FrontEnd, ASoundtrackTogglePlaysItsTrackALittleLaterAndStopsTheOneBefore)
{
    ToMenu("Tester");
    ASSERT_TRUE(ToScene(TM::ID_SCENE_SOUNDTRACKS));
    auto& audio = game::foundation::AudioManager::I();
    // Pads the number to two digits, so 1 asks for "music_game_01".
    const auto track = [](int n)
    { return game::foundation::ResourceManager::GetMusic(fmt::format("music_game_{:02}", n)); };
    const auto turnOn = [this](int n)
    {
        const engine::GameObject* object = run.World().FindObject(fmt::format("Track{}", n));
        auto* toggle = object != nullptr ? object->GetComponent<engine::Toggle>() : nullptr;
        ASSERT_NE(toggle, nullptr);
        toggle->SetIsOn(true);
    };
    turnOn(1);
    run.Step(10);
    EXPECT_TRUE(audio.IsPlaying(track(1)));
    turnOn(2);
    // No frame has passed since the switch: the old track stops at once, while the new one waits
    // for its delay. Ten frames later it plays.
    EXPECT_FALSE(audio.IsPlaying(track(1)));
    EXPECT_FALSE(audio.IsPlaying(track(2)));
    run.Step(10);
    EXPECT_TRUE(audio.IsPlaying(track(2)));
    Tap(run.World().FindObject("ButtonBack"));
    // Leaving by the back button must stop the track within the one frame that the tap steps.
    EXPECT_FALSE(audio.IsPlaying(track(2)));
}

}  // namespace
