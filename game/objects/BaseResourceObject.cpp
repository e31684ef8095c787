/*
 * Gives resource-yielding map objects their work countdown and the effects that go with it.
 * Character events start and stop a looped effect, of which currentUseEffect tracks one at a time,
 * while stroke and pickup effects are spawned and not tracked. Stopping is done in two steps: the
 * particles stop at once, and a routine on the GameManager destroys the effect after a delay and
 * frees the slot for the next one.
 */
#include "game/objects/BaseResourceObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Renderable.h"
#include "game/level/GameManager.h"
#include "game/level/HudBar.h"

namespace game::objects
{

namespace
{
// Effects of works shorter than this are not shown.
constexpr float MIN_EFFECT_DURATION = 0.5F;
// How long a stopped looped effect lets its particles fade before it goes.
constexpr float STOPPED_EFFECT_LIFETIME = 1.0F;
// Works up to this long show no bar.
constexpr float MIN_BAR_DURATION = 1.0F;
// The end effect plays when this much work is left.
constexpr float END_EFFECT_LEFT = 0.1F;
}  // namespace

// The base version only lets one frame pass; it gives no reward and does not call the callback.
engine::Routine BaseResourceObject::Use(ResourcesCallback /*callback*/)
{
    co_await engine::NextFrame();
}

engine::Routine BaseResourceObject::RunWorkTimer(bool endEffect)
{
    const bool showBar = DurationWork > MIN_BAR_DURATION;
    if (showBar)
    {
        if (level::HudBar* bar = WorkBar().live())
        {
            bar->gameObject().SetActive(true);
        }
    }
    float timer = DurationWork;
    // Without an end effect it counts as already played, which keeps the loop to a single test.
    bool endPlayed = !endEffect;
    // Runs at least one frame even for a duration of 0. The loop ends only after the timer has
    // dropped below 0, and the 0.1 s test follows the subtraction in the same turn, so even one
    // long frame cannot skip the end effect.
    while (timer >= 0.0F)
    {
        timer -= DeltaTimeWork();
        if (showBar)
        {
            if (level::HudBar* bar = WorkBar().live())
            {
                // Shows the time worked, not the time left: with 5 s of work and 1.5 s remaining,
                // the bar stands at 3.5 of 5.
                bar->UpdateBar(DurationWork - timer, DurationWork, false);
            }
        }
        if (!endPlayed && timer <= END_EFFECT_LEFT)
        {
            endPlayed = true;
            PlayOnEndUse();
        }
        co_await engine::NextFrame();
    }
}

void BaseResourceObject::PlayOneShotUseEffect(engine::Vec2 positionUse,
                                              engine::Vec2 positionChar,
                                              bool checkOrder)
{
    if (DurationWork > MIN_EFFECT_DURATION)
    {
        level::BaseInObject::PlayOneShotUseEffect(positionUse, positionChar, checkOrder);
    }
}

void BaseResourceObject::PlayUseEffect(engine::Vec2 position, engine::Vec2 positionChar, bool checkOrder)
{
    // While an effect is alive, further calls do nothing, so several diggers share one. This
    // includes a stopped effect that is still fading.
    if (DurationWork <= MIN_EFFECT_DURATION || effectUsePrefab.empty() || currentUseEffect.alive())
    {
        return;
    }
    engine::GameObject* effect = SpawnEffect(effectUsePrefab, position, nullptr);
    if (effect == nullptr)
    {
        return;
    }
    currentUseEffect = effect;
    if (checkOrder)
    {
        // Compares heights: an object at y 2 with a character at y 5 gets -1, while equal heights
        // give 1. The order is applied to the effect itself and to its first child only.
        const int order = transform().Position().Y < positionChar.Y ? -1 : 1;
        if (auto* renderer = effect->GetComponent<engine::Renderable>())
        {
            renderer->SortingOrder = order;
        }
        if (effect->transform().ChildCount() > 0)
        {
            if (auto* child = effect->transform().Child(0)->Owner().GetComponent<engine::Renderable>())
            {
                child->SortingOrder = order;
            }
        }
    }
    for (engine::ParticleSystem* system : effect->GetComponentsInChildren<engine::ParticleSystem>(true))
    {
        system->Play();
    }
}

// currentUseEffect stays set during the fade, which holds back a new looped effect until
// IEDestroyAfterDelay clears it. Without a GameManager no delayed destruction is scheduled.
void BaseResourceObject::StopUseEffect()
{
    engine::GameObject* effect = currentUseEffect.live();
    if (effect == nullptr)
    {
        return;
    }
    for (engine::ParticleSystem* system : effect->GetComponentsInChildren<engine::ParticleSystem>(true))
    {
        system->Stop();
    }
    if (level::GameManager::Inited())
    {
        level::GameManager::I().StartRoutine(
            IEDestroyAfterDelay(this, currentUseEffect, STOPPED_EFFECT_LIFETIME));
    }
}

void BaseResourceObject::PlayPickupEffect(engine::Vec2 position)
{
    if (engine::GameObject* effect = SpawnEffect(pickupEffectUsePrefab, position, nullptr))
    {
        for (engine::ParticleSystem* system : effect->GetComponentsInChildren<engine::ParticleSystem>(true))
        {
            system->Play();
        }
    }
}

// Static and holding references, because the owner may be destroyed during the wait; the effect is
// then still removed.
engine::Routine BaseResourceObject::IEDestroyAfterDelay(engine::Ref<BaseResourceObject> owner,
                                                        engine::Ref<engine::GameObject> effect,
                                                        float delay)
{
    co_await engine::WaitSeconds(delay);
    // The effect stopped then, not whatever the source plays by now.
    if (engine::GameObject* live = effect.live())
    {
        live->world().Destroy(*live);
    }
    // Clears the owner's slot only if it still refers to this effect, so a newer one stays
    // tracked.
    if (!owner.empty() && !effect.empty() && owner->currentUseEffect.Is(effect.get()))
    {
        owner->currentUseEffect.reset();
    }
}

// An object destroyed in the middle of a dig still sends its looped effect through the normal
// fade.
void BaseResourceObject::OnDestroy()
{
    level::BaseInObject::OnDestroy();
    StopUseEffect();
}

void BaseResourceObject::OnCharacterStroke(engine::Vec2 use,
                                           engine::Vec2 character,
                                           level::BaseCharacter::ActionStages stage)
{
    using Stages = level::BaseCharacter::ActionStages;
    PlayOneShotUseEffect(use, character, stage != Stages::Build && stage != Stages::Cut);
}

void BaseResourceObject::OnCharacterDigStart(engine::Vec2 use, engine::Vec2 character)
{
    PlayUseEffect(use, character, false);
}

void BaseResourceObject::OnCharacterDigEnd()
{
    StopUseEffect();
}

void BaseResourceObject::OnCharacterPickup(engine::Vec2 position)
{
    if (!Resources.empty())
    {
        PlayPickupEffect(position);
    }
}

}  // namespace game::objects
