/*
 * Runs the level from the closing of the start panel to its result. Once the panel is closed,
 * Update waits for a tap and calls StartLevel, which starts the clock routine and the bonus
 * routine. The level ends in DoFinishLevel, reached when the last task is done or through
 * DoPassLevel, and the GameIsEnd flag set there stops both routines. Score changes go through
 * SetScores, so listeners hear of each one.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/AudioWrapper.h"
#include "game/foundation/UserData.h"
#include "game/level/BaseCharacter.h"
#include "game/level/GameManager.h"
#include "game/level/GameResourceManager.h"
#include "game/level/LevelTaskController.h"
#include "game/level/LevelTaskPingController.h"
#include "game/level/NeighbourServices.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace game::level
{

namespace
{
// The seconds left on the level clock as whole points. A clock near the float limit saturates
// instead of overflowing the int.
int TimeScoreOf(float levelTime, float time)
{
    // 2^31, the first float past the int range.
    constexpr float INT_END = 2147483648.0F;
    const float seconds = std::fabs(levelTime - time);
    // Written as a negated comparison so that NaN, for which every comparison is false, also
    // enters this branch and never reaches the cast.
    if (!(seconds < INT_END))
    {
        return std::isnan(seconds) ? 0 : std::numeric_limits<int>::max();
    }
    // The cast drops the fraction: a level time of 300 and a clock of 180.5 give 119 points.
    return static_cast<int>(seconds);
}

// Adds in 64 bits and then clamps, so 2147483000 + 1000 stays at 2147483647 and does not overflow.
int SaturatingSum(int scores, int added)
{
    return static_cast<int>(std::clamp<std::int64_t>(
        std::int64_t{scores} + added, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void PlaySfx(std::string_view name)
{
    foundation::AudioWrapper::I().PlaySfx(std::string(name));
}

// A missing or destroyed object gives the origin.
engine::Vec2 PositionOf(const engine::Ref<engine::RectTransform>& object)
{
    const engine::RectTransform* live = object.live();
    return live != nullptr ? live->transform().Position() : engine::Vec2{};
}
}  // namespace

void GameManager::AddScores(engine::Vec2 position, int score)
{
    SetScores(SaturatingSum(scores, score));
    // A zero or negative score still changes the total but shows no popup.
    if (score > 0)
    {
        if (IGameGUIManager* hud = GameGUIManagerOrNull())
        {
            hud->ShowPopupScores(position, score);
        }
    }
}

void GameManager::SetScores(int value)
{
    scores = value;
    OnScoreChanged(scores);
}

// Pauses through the world clock, whose delta feeds both the level time and the bonuses. The
// routines keep resuming while paused. Leaving the pause sets the scale to 1, whatever it was
// before.
void GameManager::SetIsPause(bool value)
{
    isPause = value;
    world().GetClock().TimeScale = value ? 0.0F : 1.0F;
}

// A canvas that its link does not find leaves the member as it was.
void GameManager::DoAwake()
{
    if (engine::GameObject* canvas = canvas2DLink.Get(*this))
    {
        Canvas2D = canvas;
    }
    if (engine::GameObject* canvas = canvasUILink.Get(*this))
    {
        CanvasUI = canvas;
    }
}

void GameManager::Update()
{
    // Taps count only between the closing of the start panel and the start of the level, and only
    // once DoInit has finished.
    if (GameStarted || !inited || !PanelStartClosed)
    {
        return;
    }
    // The tap is not consumed: it also reaches whatever lies under it.
    const auto* input = world().Service<engine::Input>();
    // The first frame to get this far only arms the flag, so the press that closed the panel
    // cannot also start the level.
    if (m_startTapArmed && input != nullptr && input->GetPointerDown())
    {
        StartLevel();
    }
    m_startTapArmed = true;
}

void GameManager::OnPanelStartOkClicked()
{
    PanelStartClosed = true;
    IGameGUIManager* hud = GameGUIManagerOrNull();
    if (hud != nullptr)
    {
        hud->ShowStartTipText();
    }
    if (LevelTaskPingController::Inited())
    {
        LevelTaskPingController::I().StartPing();
    }
    if (hud != nullptr)
    {
        hud->ShowRetractablePanels();
    }
}

void GameManager::StartLevel()
{
    // A second start would run a second clock.
    if (GameStarted)
    {
        return;
    }
    if (IGameGUIManager* hud = GameGUIManagerOrNull())
    {
        hud->HideStartTipText();
    }
    if (LevelTaskPingController::Inited())
    {
        // OnPanelStartOkClicked has already started the ping; here it is enabled.
        LevelTaskPingController::I().PingEnable = true;
    }
    if (auto* tutorials = world().Service<ITutorialManager>())
    {
        tutorials->LoadTutorial(LevelNumber);
    }
    StartRoutine(TimeGhanger());
    StartRoutine(BonusTimer());
    GameStarted = true;
}

engine::Routine GameManager::TimeGhanger()
{
    while (!GameIsEnd)
    {
        ILevelProgress* progress = LevelProgressOrNull();
        // Without a progress service the level counts as normal. In modes other than normal and
        // hard the time stands still, though listeners are still told of it each frame.
        const int mode = progress != nullptr ? progress->GameMode() : MODE_NORMAL;
        if (mode == MODE_NORMAL || mode == MODE_HARD)
        {
            time += world().GetClock().DeltaTime();
        }
        OnTimeChanged(time);
        co_await engine::NextFrame();
    }
}

void GameManager::OnTaskComplete(const Task& /*task*/)
{
    PlaySfx("complete_task");
    if (LevelTaskController::I().AllTaskDone())
    {
        // -1 asks DoFinishLevel to work out the stars from the time.
        DoFinishLevel(-1);
    }
}

// Expects star3 <= star2 <= star1, and the limits are inclusive. With 300, 200 and 100 seconds for
// one, two and three stars, 200 gives two, 200.5 gives one and 301 gives none.
int GameManager::StarsForTime(float passed, float star1, float star2, float star3)
{
    if (passed <= star3)
    {
        return 3;
    }
    if (passed <= star2)
    {
        return 2;
    }
    return passed <= star1 ? 1 : 0;
}

// Changes the passed level in place, so a second call would shorten the limits again. It must come
// before DoInit, which copies them.
void GameManager::ConfigureLevelTime(Level& level, int gameMode)
{
    if (gameMode == MODE_HARD)
    {
        level.Time3 -= HARD_MODE_SHORTER;
        level.Time2 -= HARD_MODE_SHORTER;
        level.Time1 -= HARD_MODE_SHORTER;
    }
}

void GameManager::DoFinishLevel(int stars)
{
    // Once ended, a further call would save the gems and feed the star chest a second time.
    if (GameIsEnd)
    {
        return;
    }
    GameResourceManager& stock = GameResourceManager::I();
    // A copy: a celebrating worker may leave the list. Workers the camp has removed are skipped.
    const auto workers = stock.Characters;
    for (const auto& worker : workers)
    {
        if (BaseCharacter* character = worker.live())
        {
            character->BeHappy();
        }
    }
    if (BaseCharacter* jason = stock.Jason.live())
    {
        jason->BeHappy();
    }
    if (BaseCharacter* medea = stock.Medea.live())
    {
        medea->BeHappy();
    }
    if (ICamp* camp = Camp())
    {
        camp->ReleaseWorkers();
    }
    ILevelProgress* progress = LevelProgressOrNull();
    if (progress != nullptr)
    {
        progress->SetGems(GameResourceManager::GetCountResource(Resource::Types::Gem, stock.Resources));
    }
    const int result = stars == -1 ? StarsForTime(time, LevelStar1, LevelStar2, LevelStar3) : stars;
    // The award is given once per level: the saved status blocks it when three stars are reached
    // again.
    if (result == 3 && progress != nullptr && !progress->GetLevel3StarsStatus(LevelNumber))
    {
        UpdateAward("award_stars", 1);
        progress->SaveLevel3StarsStatus(LevelNumber, true);
    }
    if (progress != nullptr)
    {
        progress->AddStars(result, LevelNumber);
    }
    // The record is kept now, with the time score that is still to fly in, so a level left
    // during the interface's end sequence keeps its finish.
    if (PlayerIsCurrent())
    {
        const int timeScore = TimeScoreOf(LevelTime, time);
        foundation::UserData::I().SaveLevelDump(LevelNumber, time, true, result,
                                                SaturatingSum(scores, timeScore));
    }
    OnLevelWasEnd(true);
    // Closes the guard at the top and ends both routines at their next resume. Code run by
    // OnLevelWasEnd still reads the flag as false.
    GameIsEnd = true;
}

void GameManager::AddTimeScore()
{
    const int value = TimeScoreOf(LevelTime, time);
    IGameGUIManager* hud = GameGUIManagerOrNull();
    if (hud == nullptr)
    {
        // Without an interface nothing flies: the score is added at once rather than lost.
        SetScores(SaturatingSum(scores, value));
        return;
    }
    // The interface may call back after the manager is gone, hence the weak reference. The value
    // is fixed now, but it is added to whatever the score is by then.
    const engine::Ref<GameManager> self = this;
    hud->ShowEndPopupScores(PositionOf(timeBarPoint), PositionOf(scoreRectTransform), value,
                            [self, value]
                            {
                                if (GameManager* manager = self.live())
                                {
                                    manager->SetScores(SaturatingSum(manager->scores, value));
                                }
                            });
}

void GameManager::DoPassLevel(int stars)
{
    LevelTaskController& tasks = LevelTaskController::I();
    // Must come before DoAllTasks: otherwise the last task would end the level through
    // OnTaskComplete with stars taken from the time, and the call below would be ignored.
    tasks.OnTaskComplete.RemoveAll(this);
    tasks.DoAllTasks();
    switch (stars)
    {
        // The clock is moved one second to the matching side of the limit, so the saved time fits
        // the stars: with a one-star limit of 300, no stars gives 301 and one star gives 299.
        case 0:
            time = LevelStar1 + 1.0F;
            break;
        case 1:
            time = LevelStar1 - 1.0F;
            break;
        case 2:
            time = LevelStar2 - 1.0F;
            break;
        case 3:
            time = LevelStar3 - 1.0F;
            break;
        // Other values keep the current time; -1 then has it rated as usual.
        default:
            break;
    }
    OnTimeChanged(time);
    DoFinishLevel(stars);
}

}  // namespace game::level
