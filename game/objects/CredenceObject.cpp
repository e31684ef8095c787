/*
 * Runs a shrine that characters light and that then burns for a set time. Use counts down the work
 * and calls Fire, which starts Burn as a routine of its own, so the work ends while the fire goes
 * on. SetIsFire is the one place that changes the burning state: it tells the listeners, drives
 * the effects and refreshes the ping. SetUp reads the burn time from the actions table, so it has
 * to finish before a fire lasts as long as configured.
 */
#include "game/objects/CredenceObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "game/level/ConfigManager.h"
#include "game/level/GameManager.h"
#include "game/level/HudBar.h"
#include "game/objects/WorkSteps.h"

namespace game::objects
{

namespace
{
namespace steps = work_steps;

// Works and burns up to this long show no bar.
}  // namespace

void CredenceObject::JoinLevel(level::GameManager& manager, const level::LevelEntry& /*entry*/)
{
    // The lambda holds a reference to the manager, so the manager must outlive this subscription,
    // which is keyed by its address.
    OnCredenceStateChanged.Add(
        [&manager](Type type, bool fire) { manager.OnCredenceStateChanged(type, fire); }, &manager);
    manager.CredenceObjects.emplace_back(this);
}

void CredenceObject::Awake()
{
    NormalResourceObject::Awake();
    for (const std::string& name : fireEffectNames)
    {
        if (engine::Ref<engine::ParticleSystem> effect = steps::ChildParticles(gameObject(), name);
            !effect.empty())
        {
            fireEffects.push_back(std::move(effect));
        }
    }
    StartRoutine(SetUp());
}

engine::Routine CredenceObject::SetUp()
{
    level::ConfigManager& config = level::ConfigManager::Instance();
    if (!KeyAction.empty())
    {
        // The resource source's own set-up applies the row; this waits for it to be in.
        const std::string key = KeyAction;
        std::optional<level::PlayerAction> action = co_await config.GetPlayerActionAsync(key);
        if (!action)
        {
            // Leaving here keeps setUpDone false and durationFire unread.
            co_return;
        }
    }
    if (!workKey.empty())
    {
        durationFire = config.GetDurationAction(workKey);
        if (!config.Actions().contains(workKey))
        {
            engine::log::Error("Fire shrine \"{}\": no row \"{}\" in the actions table; it burns for 0 s",
                               Name(), workKey);
        }
    }
    setUpDone = true;
}

engine::Ref<level::HudBar> CredenceObject::FireBar()
{
    return BarMadeOnce(fireBar, fireBarPrefab);
}

// Listeners hear only real changes, and hear them before isFire is updated, so they must use the
// value passed to them. The effects are played or stopped even when the value is unchanged. The
// ping check comes last, after the new state is stored.
void CredenceObject::SetIsFire(bool value)
{
    if (value != isFire)
    {
        OnCredenceStateChanged(CredenceType, value);
    }
    for (const auto& effect : fireEffects)
    {
        if (value)
        {
            steps::Play(effect);
        }
        else
        {
            steps::Stop(effect);
        }
    }
    isFire = value;
    CheckShouldPing();
}

// Lighting a burning shrine starts its time again in full. The stopped routine never reaches its
// closing SetIsFire(false), so the fire does not go out in between.
void CredenceObject::Fire()
{
    StopRoutine(burning);
    burning = StartRoutine(Burn());
}

engine::Routine CredenceObject::Burn()
{
    SetIsFire(true);
    const float duration = durationFire;
    const bool showBar = duration > steps::MIN_BAR_DURATION;
    if (showBar)
    {
        steps::ShowBar(FireBar(), true);
    }
    float timer = duration;
    // The test includes zero, so even a burn of 0 s passes through the loop once and waits for a
    // frame before the fire goes out.
    while (timer >= 0.0F)
    {
        timer -= DeltaTimeWork();
        if (showBar)
        {
            steps::UpdateBar(FireBar(), timer / duration, 1.0F);
        }
        co_await engine::NextFrame();
    }
    if (showBar)
    {
        steps::ShowBar(FireBar(), false);
    }
    // Cleared so that a later Fire() has no finished routine to stop.
    burning = {};
    SetIsFire(false);
}

engine::Routine CredenceObject::Use(ResourcesCallback /*callback*/)
{
    const float duration = DurationWork;
    const bool showBar =
        co_await steps::CountDownOnBar(this, steps::CountDownTime::Work, duration, WorkBar());
    // Does not wait for the burn, so the clean-up below runs as soon as the shrine is lit.
    Fire();
    steps::UpdateTask(KeyAction);
    if (showBar)
    {
        steps::ShowBar(WorkBar(), false);
    }
    SendedCharacters.clear();
    PlayOnEndUse();
}

void CredenceObject::OnPointerClick(const engine::PointerEvent& event)
{
    // The base class handles the click first, and Available is read after that. A burning shrine
    // shows no cost, neither here nor on hover.
    NormalResourceObject::OnPointerClick(event);
    if (Available && !isFire)
    {
        steps::ShowClickedMobile(*this, TitleKey(KeyAction), Resources);
    }
}

void CredenceObject::OnPointerEnter(const engine::PointerEvent& /*event*/)
{
    if (Available && !isFire)
    {
        steps::ShowActionInfo(*this, TitleKey(KeyAction), Resources);
    }
}

}  // namespace game::objects
