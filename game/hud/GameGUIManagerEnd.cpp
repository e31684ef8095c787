// The level-end sequence of the interface controller: time score, the panels out, trophies, the
// level record and the finish window, with the finish music beside it.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "game/foundation/AudioWrapper.h"
#include "game/foundation/KSW_WindowManager.h"
#include "game/foundation/ProjectSettings.h"
#include "game/foundation/ResourceManager.h"
#include "game/foundation/UserData.h"
#include "game/hud/GameGUIManager.h"
#include "game/hud/PanelFinish.h"
#include "game/level/GameManager.h"

namespace game::hud
{

using level::GameManager;

// The win flag is not read: either result starts the same sequence, which runs on as a routine
// after this handler has returned.
void GameGUIManager::OnLevelWasEnd(bool /*win*/)
{
    StartRoutine(LevelEndSequence());
}

// With waits of 3.0 and 2.0 seconds, the trophies or the record come about 5 seconds after the
// start at the earliest, and the finish window a further 0.1 seconds after the record.
engine::Routine GameGUIManager::LevelEndSequence()
{
    // Started rather than awaited, so the music keeps its own time beside the waits below.
    StartRoutine(FinishMusic());
    GameManager::I().AddTimeScore();
    co_await engine::WaitSeconds(END_SCORE_SECONDS);
    HideRetractablePanels();
    if (engine::ParticleSystem* particles = gameEndParticles.Get(*this))
    {
        particles->Play();
    }
    co_await engine::WaitSeconds(END_PANELS_SECONDS);
    if (foundation::ProjectSettings::I().isTrophiesEnabled)
    {
        // Awaiting the show holds back the record and the window until it is over; with no shower
        // registered the sequence goes straight on.
        if (auto* shower = world().Service<level::IAwardShower>())
        {
            co_await shower->DoShow();
        }
    }
    GameManager& manager = GameManager::I();
    const int earnedStars =
        GameManager::StarsForTime(manager.time, manager.LevelStar1, manager.LevelStar2, manager.LevelStar3);
    // The level controller saved the record when the level ended; this one carries the score as it
    // stands now, the time score in it.
    if (level::PlayerIsCurrent())
    {
        // Saved before OpenFinishWindow starts, because that routine reads this record back for
        // the best time and score.
        foundation::UserData::I().SaveLevelDump(manager.LevelNumber, manager.time, true, earnedStars,
                                                manager.scores);
    }
    StartRoutine(OpenFinishWindow());
}

engine::Routine GameGUIManager::OpenFinishWindow()
{
    co_await engine::WaitSeconds(FINISH_WINDOW_DELAY);
    const GameManager& manager = GameManager::I();
    // This finish counts as the best one unless the current player has a passed record to replace
    // both values.
    float bestTime = manager.time;
    int bestScore = manager.scores;
    if (level::PlayerIsCurrent())
    {
        const auto record = foundation::UserData::I().GetLevelDump(manager.LevelNumber);
        if (record && record->Passed)
        {
            bestTime = record->BestTime;
            bestScore = record->BestScore;
        }
    }
    const int countStars =
        GameManager::StarsForTime(manager.time, manager.LevelStar1, manager.LevelStar2, manager.LevelStar3);
    // The panel gets its figures before the window is opened.
    FillFinishWindow(countStars, manager.time, bestTime, manager.scores, bestScore);
    foundation::KSW_WindowManager::I().OpenWindow(nullptr, nullptr, FINISH_WINDOW, false, true, false);
}

void GameGUIManager::FillFinishWindow(int countStars, float time, float bestTime, int score, int bestScore)
{
    foundation::KSW_BaseWindow* window = foundation::KSW_WindowManager::I().GetWindow(FINISH_WINDOW);
    // A missing window and a window without a PanelFinish component both give null here and end in
    // the logged error.
    auto* panel = window != nullptr ? window->gameObject().GetComponent<PanelFinish>() : nullptr;
    if (panel == nullptr)
    {
        engine::log::Error("The level scene has no finish window \"{}\"", FINISH_WINDOW);
        return;
    }
    panel->Init(countStars, time, bestTime, score, bestScore);
}

engine::Routine GameGUIManager::FinishMusic()
{
    foundation::AudioWrapper& audio = foundation::AudioWrapper::I();
    const std::string name(FINISH_MUSIC);
    const std::shared_ptr<engine::AudioClip> clip = foundation::ResourceManager::GetMusic(name);
    if (clip == nullptr)
    {
        // Nothing to wait for: the level's music goes on at once.
        engine::log::Warning("Music \"{}\" not found", name);
        audio.PlayLevelMusic();
        co_return;
    }
    audio.PlaySimpleMusic(name, false);
    co_await engine::WaitSeconds(FINISH_WINDOW_DELAY);
    // The level's music returns only once this wait is over; the shared pointer keeps the clip
    // alive in the routine meanwhile.
    co_await audio.WaitMusicPlaying(clip);
    foundation::AudioWrapper::I().PlayLevelMusic();
}

}  // namespace game::hud
