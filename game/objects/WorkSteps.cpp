/*
 * Holds the steps that map objects string together while they are worked on, from countdown and
 * table rows to effects, overlay and tooltips. The functions keep no state of their own; they act
 * on what is passed in or hand the call to a shared service. Bars and effects come as references
 * resolved at the moment of use, so one that has gone is passed over. CountDownOnBar and
 * FetchPhaseRows are coroutines that hold a plain object pointer across their waits, so the object
 * has to outlive them.
 */
#include "game/objects/WorkSteps.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/foundation/AudioWrapper.h"
#include "game/foundation/LocalizationManager.h"
#include "game/level/BaseInObject.h"
#include "game/level/ConfigManager.h"
#include "game/level/GameManager.h"
#include "game/level/HudBar.h"
#include "game/level/LevelTaskController.h"
#include "game/level/NeighbourServices.h"

namespace game::objects::work_steps
{

engine::Task<bool> CountDownOnBar(const level::BaseInObject* object,
                                  CountDownTime time,
                                  float duration,
                                  engine::Ref<level::HudBar> bar)
{
    // The comparison is strict: a work of exactly 1 second runs without a bar.
    const bool showBar = duration > MIN_BAR_DURATION;
    if (showBar)
    {
        ShowBar(bar, true);
    }
    float timer = duration;
    // Zero still counts, so a duration of 0 takes one frame, while a negative one returns at once.
    // With 2 seconds and frames of 0.5 the timer goes 1.5, 1, 0.5, 0, -0.5, and the loop ends
    // after five passes.
    while (timer >= 0.0F)
    {
        timer -=
            time == CountDownTime::Work ? object->DeltaTimeWork() : object->world().GetClock().DeltaTime();
        if (showBar)
        {
            UpdateBar(bar, duration - timer, duration);
        }
        co_await engine::NextFrame();
    }
    co_return showBar;
}

// The keys are taken by value because the coroutine still reads them after its first wait, when a
// caller's temporaries could be gone. The phase is asked for only once the take is found, so a
// missing take logs a single error.
engine::Task<std::optional<PhaseRows>>
FetchPhaseRows(const level::BaseInObject* object, std::string kind, std::string takeKey, std::string phaseKey)
{
    level::ConfigManager& config = level::ConfigManager::Instance();
    std::optional<level::PlayerAction> take = co_await config.GetPlayerActionAsync(takeKey);
    if (!take)
    {
        engine::log::Error("{} \"{}\": no row \"{}\" in the actions table", kind, object->Name(), takeKey);
        co_return std::nullopt;
    }
    std::optional<level::PlayerAction> phase = co_await config.GetPlayerActionAsync(phaseKey);
    if (!phase)
    {
        engine::log::Error("{} \"{}\": no row \"{}\" in the actions table", kind, object->Name(), phaseKey);
        co_return std::nullopt;
    }
    co_return PhaseRows{std::move(*take), std::move(*phase)};
}

int Units(const std::vector<level::Resource>& list)
{
    int units = 0;
    for (const level::Resource& r : list)
    {
        units += r.Count;
    }
    return units;
}

void ShowBar(const engine::Ref<level::HudBar>& bar, bool shown)
{
    if (level::HudBar* live = bar.live())
    {
        live->gameObject().SetActive(shown);
    }
}

void UpdateBar(const engine::Ref<level::HudBar>& bar, float value, float maxValue)
{
    if (level::HudBar* live = bar.live())
    {
        live->UpdateBar(value, maxValue, false);
    }
}

void PlaySfx(const std::string& name)
{
    foundation::AudioWrapper::I().PlaySfx(name);
}

void AddScores(engine::Vec2 position, int score)
{
    if (level::GameManager::Inited())
    {
        level::GameManager::I().AddScores(position, score);
    }
}

void UpdateTask(const std::string& key)
{
    if (level::LevelTaskController::Inited())
    {
        level::LevelTaskController::I().UpdateTask(key, 1);
    }
}

void FreeNode(level::BaseInObject& object)
{
    if (object.Node != nullptr)
    {
        object.Node->IsFree = true;
    }
}

void ResetCrew(level::BaseInObject& object)
{
    object.WaitingWorkers = 0;
    object.SendedCharacters.clear();
}

engine::Ref<engine::ParticleSystem> ChildParticles(engine::GameObject& owner, const std::string& childName)
{
    // An empty name means that no effect is wanted, so nothing is logged.
    if (childName.empty())
    {
        return {};
    }
    engine::Transform* child = owner.transform().Find(childName);
    // A missing child and a child without a particle system end alike, with a warning and an empty
    // reference that Play and Stop pass over.
    auto* system = child != nullptr ? child->Owner().GetComponent<engine::ParticleSystem>() : nullptr;
    if (system == nullptr)
    {
        engine::log::Warning("Map object \"{}\" has no effect child \"{}\"; the effect is skipped",
                             owner.Name(), childName);
    }
    return system;
}

void Play(const engine::Ref<engine::ParticleSystem>& effect)
{
    if (engine::ParticleSystem* live = effect.live())
    {
        live->Play();
    }
}

void Stop(const engine::Ref<engine::ParticleSystem>& effect)
{
    if (engine::ParticleSystem* live = effect.live())
    {
        live->Stop();
    }
}

void ShowSprite(engine::GameObject& owner, const std::string& sprite)
{
    // An empty name keeps the picture already shown.
    if (auto* renderer = owner.GetComponent<engine::SpriteRenderer>(); renderer != nullptr && !sprite.empty())
    {
        renderer->SetSpriteName(sprite);
    }
}

void RebuildOverlay(level::BaseInObject& object)
{
    if (engine::SpriteRenderer* overlay = object.Overlay().live())
    {
        overlay->world().Destroy(overlay->gameObject());
    }
    // Emptied before InitOverlay, so the overlay looked up afterwards is the new one or none, not
    // the one just destroyed.
    object.SetOverlay({});
    object.InitOverlay();
    if (engine::SpriteRenderer* overlay = object.Overlay().live())
    {
        overlay->gameObject().SetActive(true);
    }
}

// The cut starts at the first underscore and keeps it: in "act_bush" it is at index 3, so "_bush"
// is added to give "title_bush". A key without an underscore gives plain "title".
std::string TitleKey(const std::string& keyAction)
{
    std::string title = "title";
    const std::size_t first = keyAction.find('_');
    if (first != std::string::npos)
    {
        title += keyAction.substr(first);
    }
    return title;
}

// `title` is a localisation key, translated here; the cost comes from the object's
// RequiredResources, the reward from the caller.
void ShowActionInfo(level::BaseInObject& object,
                    const std::string& title,
                    const std::vector<level::Resource>& income)
{
    if (level::IGameGUIManager* gui = level::GameGUIManagerOrNull())
    {
        gui->ShowActionInfo(foundation::LocalizationManager::GetLocalizedString(title),
                            object.RequiredResources, income, &object);
    }
}

void ShowClickedMobile(level::BaseInObject& object,
                       const std::string& title,
                       const std::vector<level::Resource>& income)
{
    if (level::IGameGUIManager* gui = level::GameGUIManagerOrNull())
    {
        gui->OnObjectClickedMobile(foundation::LocalizationManager::GetLocalizedString(title),
                                   object.RequiredResources, income, &object);
    }
}

}  // namespace game::objects::work_steps
