/*
 * Shows the result of a level and leads the player on to the map, a comic or another try. Init
 * fills the texts and sets the star count, while OnEnable starts two routines that reveal stars
 * and explosions in step. Both routines read the count only after the first delay, so Init has to
 * run before that delay ends. OnEnable also raises the finish flag of the GameManager, and the two
 * buttons lower it.
 */
#include "game/hud/PanelFinish.h"

#include "engine/anim/Tweener.h"
#include "engine/fx/ParticleSystem.h"
#include "game/foundation/TransitionManager.h"
#include "game/foundation/UserData.h"
#include "game/foundation/WindowHelpers.h"
#include "game/level/GameManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace game::hud
{

namespace
{
// Compared with UserData's GameMode, so the two must use the same number for relax mode.
constexpr int RELAX_MODE = 2;

int LevelNumber()
{
    return level::GameManager::Inited() ? level::GameManager::I().LevelNumber : 0;
}

// Plays the object's tweens from their start.
void Replay(engine::GameObject& object)
{
    for (engine::Tweener* tween : object.GetComponents<engine::Tweener>())
    {
        tween->ResetToBeginning();
        // Applies the start pose at once, so the end pose of an earlier run does not linger until
        // the tween next updates.
        tween->Sample(0.0F, false);
        tween->PlayForward();
    }
}
}  // namespace

std::string PanelFinish::FormatTime(float seconds)
{
    // A clock that never ran (or a broken one) reads as nothing rather than garbage.
    const double value = std::isfinite(seconds) ? std::max(0.0, static_cast<double>(seconds)) : 0.0;
    // Rounding to milliseconds first absorbs float error: 59.9996 becomes 60000 and reads 01:00,
    // while 59.9994 becomes 59999 and reads 00:59.
    const auto milliseconds = static_cast<std::int64_t>(std::llround(value * 1000.0));
    const std::int64_t wholeSeconds = milliseconds / 1000;
    return fmt::format("{:02}:{:02}", (wholeSeconds / 60) % 60, wholeSeconds % 60);
}

void PanelFinish::Init(int starCount, float time, float bestTime, int score, int bestScore)
{
    // A count of 5 becomes 3 and -1 becomes 0; with 0 the routines reveal nothing.
    countStars = std::clamp(starCount, 0, 3);
    if (engine::Text* text = timeText.Get(*this))
    {
        text->Content = FormatTime(time);
    }
    if (engine::Text* text = bestTimeText.Get(*this))
    {
        text->Content = FormatTime(bestTime);
    }
    if (engine::Text* text = scoreText.Get(*this))
    {
        text->Content = std::to_string(score);
    }
    if (engine::Text* text = bestScoreText.Get(*this))
    {
        text->Content = std::to_string(bestScore);
    }
}

void PanelFinish::OnButtonContinueClicked()
{
    auto& transitions = foundation::TransitionManager::I();
    const int levelNumber = LevelNumber();
    const bool mainMap = levelNumber <= LAST_MAIN_MAP_LEVEL;
    const int comic = foundation::TransitionManager::GetComicsNumber(levelNumber);
    // The map comes directly when the level has no comic or its comic was already shown.
    if (!foundation::TransitionManager::ComicsExits(levelNumber)
        || foundation::UserData::I().ComicsIsShown(comic))
    {
        if (mainMap)
        {
            transitions.LoadMap();
        }
        else
        {
            transitions.LoadMapExtra();
        }
    }
    else
    {
        // The comic leads on to the map of the level when it ends.
        if (mainMap)
        {
            // The callback captures nothing from the panel, which may be gone by the time the
            // comic ends.
            transitions.ComicsCallback = [] { foundation::TransitionManager::I().LoadMap(); };
        }
        else
        {
            transitions.ComicsCallback = [] { foundation::TransitionManager::I().LoadMapExtra(); };
        }
        // Called after ComicsCallback is set, so the comic already knows where to go on.
        transitions.LoadComics(comic);
    }
    ClearFinishFlag();
}

void PanelFinish::OnButtonRestartClicked()
{
    auto& transitions = foundation::TransitionManager::I();
    // Restart goes by the transition manager's target level, whereas continue goes by the
    // GameManager's level number.
    transitions.LoadLevel(transitions.TargetLevel, true);
    ClearFinishFlag();
}

void PanelFinish::ClearFinishFlag()
{
    if (level::GameManager::Inited())
    {
        level::GameManager::I().SetIsFinishPanel(false);
    }
}

void PanelFinish::Awake()
{
    foundation::BindButton(*this, buttonContinue, [this] { OnButtonContinueClicked(); });
    foundation::BindButton(*this, buttonRestart, [this] { OnButtonRestartClicked(); });
    HideAll();
}

void PanelFinish::HideAll()
{
    // The lists are taken by address, so the links resolved are the panel's own and not copies.
    for (auto* list : {&stars, &explosions})
    {
        for (engine::ComponentLink<engine::GameObject>& link : *list)
        {
            if (engine::GameObject* object = link.Get(*this))
            {
                object->SetActive(false);
            }
        }
    }
}

void PanelFinish::OnEnable()
{
    if (engine::GameObject* block = timeBlock.Get(*this))
    {
        // In relax mode the clock stands still: only the scores are worth showing.
        block->SetActive(foundation::UserData::I().GameMode() != RELAX_MODE);
    }
    if (level::GameManager::Inited())
    {
        level::GameManager::I().SetIsFinishPanel(true);
    }
    // Stars from an earlier showing may still be active, so they are hidden before the reveal
    // starts again.
    HideAll();
    // Both routines use the same delays, so star and explosion of one index come together: the
    // third pair appears after FIRST_STAR_DELAY plus twice NEXT_STAR_DELAY.
    StartRoutine(ShowStars());
    StartRoutine(ShowExplosions());
}

void PanelFinish::OnDisable()
{
    // Ends a reveal that is still running; the next OnEnable starts a new one from the first star.
    StopAllRoutines();
}

void PanelFinish::ShowStar(int index)
{
    // A template may list fewer stars than were earned; the extra ones are skipped while the
    // timing goes on.
    if (index >= static_cast<int>(stars.size()))
    {
        return;
    }
    engine::GameObject* star = stars[static_cast<std::size_t>(index)].Get(*this);
    if (star == nullptr)
    {
        return;
    }
    star->SetActive(true);
    Replay(*star);
}

void PanelFinish::ShowExplosion(int index)
{
    if (index >= static_cast<int>(explosions.size()))
    {
        return;
    }
    engine::GameObject* burst = explosions[static_cast<std::size_t>(index)].Get(*this);
    if (burst == nullptr)
    {
        return;
    }
    burst->SetActive(true);
    for (engine::ParticleSystem* particles : burst->GetComponents<engine::ParticleSystem>())
    {
        // The particles are started explicitly, after the object has been made active.
        particles->Play();
    }
    Replay(*burst);
}

engine::Routine PanelFinish::ShowStars()
{
    co_await engine::WaitSeconds(FIRST_STAR_DELAY);
    for (int index = 0; index < countStars; ++index)
    {
        ShowStar(index);
        co_await engine::WaitSeconds(NEXT_STAR_DELAY);
    }
}

engine::Routine PanelFinish::ShowExplosions()
{
    co_await engine::WaitSeconds(FIRST_STAR_DELAY);
    for (int index = 0; index < countStars; ++index)
    {
        ShowExplosion(index);
        co_await engine::WaitSeconds(NEXT_STAR_DELAY);
    }
}

}  // namespace game::hud
