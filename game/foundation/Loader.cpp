#include "game/foundation/Loader.h"

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "game/foundation/FadeManager.h"
#include "game/foundation/TransitionManager.h"

#include <memory>

namespace game::foundation
{

namespace
{
// With activation held back the engine's progress stops here.
constexpr float HELD_PROGRESS = 0.9F;
}  // namespace

void Loader::Start()
{
    StartRoutine(LoadingScreen());
}

void Loader::SetBar(float fill)
{
    if (engine::Image* bar = loadBar.Get(*this))
    {
        bar->FillAmount = fill;
    }
}

engine::Routine Loader::LoadingScreen()
{
    // A scene left paused must not hold the load.
    world().GetClock().TimeScale = 1.0F;
    SetBar(0.0F);
    FadeManager::I().ForceFadeIn();
    co_await engine::WaitSeconds(SETTLE_SECONDS);
    co_await FadeManager::I().FadeOut(FadeManager::SCENE_CHANGE_SPEED);
    co_await LoadTarget();
}

engine::Routine Loader::LoadTarget()
{
    co_await engine::NextFrame();
    const std::shared_ptr<engine::AsyncSceneLoad> load =
        world().LoadSceneAsync(TransitionManager::I().TargetScene);
    load->AllowSceneActivation = false;
    while (!load->IsDone())
    {
        SetBar(engine::Clamp01(load->Progress / HELD_PROGRESS));
        if (engine::Approximately(load->Progress, HELD_PROGRESS))
        {
            break;
        }
        co_await engine::NextFrame();
    }
    // Nothing is collected or unloaded here: assets are freed when the last holder lets go.
    co_await engine::WaitSeconds(SETTLE_SECONDS);
    co_await FadeManager::I().FadeIn(FadeManager::SCENE_CHANGE_SPEED);
    load->AllowSceneActivation = true;
}

}  // namespace game::foundation
