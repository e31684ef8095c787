/*
 * Runs an altar through two phases that share one Use: an activation pass while isActivated is
 * false, then take passes. SetUp loads both costs and durations and ends in SetIsActivated, which
 * on a change to true swaps in the take cost and starts the Ready loop. Ready and TakePass hand
 * control to each other through isReady: the loop sets it after the wait, and a take clears it,
 * which lets the next wait begin. UpdateSprite has to follow each change of either flag, since it
 * derives the visuals from them.
 */
#include "game/objects/AltarObject.h"

#include "engine/anim/Tweener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/level/ConfigManager.h"
#include "game/level/GameManager.h"
#include "game/level/HudBar.h"
#include "game/objects/WorkSteps.h"

namespace game::objects
{

namespace
{
using level::GameManager;
namespace steps = work_steps;

constexpr int SCORE_PER_UNIT = 10;
constexpr int ACTIVATION_SCORE = 50;
// Waits and works up to this long show no bar.
// A take fills every bonus bar whole.
constexpr float TAKE_FILL_PERCENT = 100.0F;

// An empty name means the altar has no such part and gives an empty reference silently; a name
// that is not found is logged. Users of the result check live() first.
engine::Ref<engine::GameObject> Child(engine::GameObject& owner, const std::string& name)
{
    if (name.empty())
    {
        return {};
    }
    engine::Transform* found = owner.transform().Find(name);
    if (found == nullptr)
    {
        engine::log::Warning("Altar \"{}\" has no child \"{}\"", owner.Name(), name);
        return {};
    }
    return &found->Owner();
}
}  // namespace

void AltarObject::Awake()
{
    NormalResourceObject::Awake();
    sign = Child(gameObject(), signName);
    energy = Child(gameObject(), energyName);
    StartRoutine(SetUp());
}

// Waits for the two table rows and only then fills in costs and durations. If the rows do not
// come, it stops with setUpDone still false.
engine::Routine AltarObject::SetUp()
{
    InitOverlay();
    const std::string takeKey = KeyAction;
    const std::string phaseKey = activateKeyAction;
    const std::optional<steps::PhaseRows> rows =
        co_await steps::FetchPhaseRows(this, "Altar", takeKey, phaseKey);
    if (!rows)
    {
        co_return;
    }
    level::ConfigManager& config = level::ConfigManager::Instance();
    // The activation cost comes first; for an altar that starts activated, the SetIsActivated call
    // at the end replaces it with the take cost, so takeNeedResources must be filled before that
    // call.
    RequiredResources = rows->Phase.NeedResources;
    CountStages = CountCharacters();
    takeNeedResources = rows->Take.NeedResources;
    if (rows->Take.GetResources)
    {
        Resources = {*rows->Take.GetResources};
    }
    DurationWork = config.GetDurationAction(takeKey);
    DurationActivate = config.GetDurationAction(phaseKey);
    setUpDone = true;
    SetIsActivated(isActivated);
}

engine::Ref<level::HudBar> AltarObject::TakeWorkBar()
{
    return BarMadeOnce(takeWorkBar, takeWorkPrefab);
}

void AltarObject::SetIsActivated(bool value)
{
    isActivated = value;
    // lastIsActivated holds the value of the previous call, so repeating true does not start a
    // second Ready loop. It begins as false, so an altar activated on its template also gets
    // through here.
    if (value && !lastIsActivated)
    {
        RequiredResources = takeNeedResources;
        CountStages = CountCharacters();
        StartRoutine(Ready());
    }
    lastIsActivated = value;
    UpdateSprite();
}

void AltarObject::SetIsReady(bool value)
{
    isReady = value;
    UpdateSprite();
}

void AltarObject::UpdateSprite()
{
    // Before activation the sign and the energy are left as they are; only the picture and the
    // overlay are set.
    if (isActivated)
    {
        if (engine::GameObject* shown = sign.live())
        {
            shown->SetActive(!isReady);
            if (auto* tween = shown->GetComponent<engine::Tweener>())
            {
                if (isReady)
                {
                    tween->SetEnabled(false);
                }
                else
                {
                    tween->PlayForward();
                }
            }
        }
        if (engine::GameObject* shown = energy.live())
        {
            shown->SetActive(isReady);
        }
    }
    // The picture goes first because the overlay is rebuilt from it.
    steps::ShowSprite(gameObject(), isActivated ? activatedSprite : notActivatedSprite);
    steps::RebuildOverlay(*this);
}

// Endless recharge loop: it idles frame by frame while the altar is ready, then counts
// DurationReady down and makes it ready again.
engine::Routine AltarObject::Ready()
{
    while (true)
    {
        // No recharge counts before the level has started.
        while (isReady || !GameManager::I().GameStarted)
        {
            co_await engine::NextFrame();
        }
        const float wait = DurationReady;
        const bool showBar =
            co_await steps::CountDownOnBar(this, steps::CountDownTime::Level, wait, TakeWorkBar());
        isReady = true;
        UpdateSprite();
        steps::PlaySfx("altar_ready");
        CheckShouldPing();
        if (showBar)
        {
            steps::ShowBar(TakeWorkBar(), false);
        }
    }
}

// The state is read once, on arrival, so a pass runs to its end as the kind it began as. The
// callback is not called in either.
engine::Routine AltarObject::Use(ResourcesCallback /*callback*/)
{
    // The character carries nothing home from an altar.
    if (isActivated)
    {
        co_await TakePass();
    }
    else
    {
        co_await ActivationPass();
    }
    SendedCharacters.clear();
    PlayOnEndUse();
}

engine::Routine AltarObject::TakePass()
{
    co_await engine::WaitSeconds(DurationWork);
    if (GameManager::Inited())
    {
        GameManager::I().AddFillBonusPrecent(TAKE_FILL_PERCENT);
    }
    steps::UpdateTask(KeyAction);
    // Releases the Ready loop from its idle wait, which starts the next recharge.
    isReady = false;
    UpdateSprite();
    // Ten points per unit: when Units gives 3 for the reward, the take scores 30.
    steps::AddScores(transform().Position(), SCORE_PER_UNIT * steps::Units(Resources));
}

engine::Routine AltarObject::ActivationPass()
{
    const float duration = DurationActivate;
    const bool showBar =
        co_await steps::CountDownOnBar(this, steps::CountDownTime::Work, duration, WorkBar());
    // From here the altar asks for the take cost and the recharge runs, so the first take is
    // possible only after a full DurationReady.
    SetIsActivated(true);
    steps::AddScores(transform().Position(), ACTIVATION_SCORE);
    steps::UpdateTask(activateKeyAction);
    if (showBar)
    {
        steps::ShowBar(WorkBar(), false);
    }
}

std::string AltarObject::Title() const
{
    return TitleKey(isActivated ? KeyAction : activateKeyAction);
}

void AltarObject::OnPointerClick(const engine::PointerEvent& event)
{
    NormalResourceObject::OnPointerClick(event);
    if (Available)
    {
        steps::ShowActionInfo(*this, Title(), Resources);
    }
}

void AltarObject::OnPointerEnter(const engine::PointerEvent& /*event*/)
{
    if (Available)
    {
        steps::ShowActionInfo(*this, Title(), Resources);
    }
}

}  // namespace game::objects
