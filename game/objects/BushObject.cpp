/*
 * Runs a bush through growing, ripening and picking. Awake starts SetUp, which awaits both table
 * rows and then applies the template's grown flag. SetIsGrowed starts the endless Growing loop,
 * and from then on isRiped is the signal between two routines: Growing sets it when the fruit is
 * ready, and TakePass clears it, which lets the next ripening begin.
 */
#include "game/objects/BushObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "game/level/ConfigManager.h"
#include "game/level/HudBar.h"
#include "game/objects/WorkSteps.h"

namespace game::objects
{

namespace
{
namespace steps = work_steps;

// A crop of 3 units scores 30.
constexpr int SCORE_PER_UNIT = 10;
// Waits and works up to this long show no bar.
}  // namespace

void BushObject::Awake()
{
    NormalResourceObject::Awake();
    ripeEffect = steps::ChildParticles(gameObject(), ripeEffectName);
    StartRoutine(SetUp());
}

engine::Routine BushObject::SetUp()
{
    InitOverlay();
    const std::string takeKey = KeyAction;
    const std::string phaseKey = growKeyAction;
    const std::optional<steps::PhaseRows> rows =
        co_await steps::FetchPhaseRows(this, "Bush", takeKey, phaseKey);
    // Without the rows the set-up ends here: SetUpDone stays false and this routine starts no
    // ripening.
    if (!rows)
    {
        co_return;
    }
    level::ConfigManager& config = level::ConfigManager::Instance();
    RequiredResources = rows->Phase.NeedResources;
    CountStages = CountCharacters();
    takeNeedResources = rows->Take.NeedResources;
    if (rows->Take.GetResources)
    {
        Resources = {*rows->Take.GetResources};
    }
    DurationWork = config.GetDurationAction(takeKey);
    DurationGrow = config.GetDurationAction(phaseKey);
    setUpDone = true;
    // Must come after both costs are stored. For a bush placed grown this counts as the change to
    // grown, so the take cost replaces the grow cost set above and ripening starts; otherwise it
    // only redraws.
    SetIsGrowed(isGrowed);
}

engine::Ref<level::HudBar> BushObject::TakeWorkBar()
{
    return BarMadeOnce(takeWorkBar, takeWorkPrefab);
}

void BushObject::SetIsGrowed(bool value)
{
    isGrowed = value;
    // Comparing with the last value keeps a repeated true from starting a second ripening loop
    // beside the first.
    if (value && !lastIsGrowed)
    {
        RequiredResources = takeNeedResources;
        CountStages = CountCharacters();
        StartRoutine(Growing());
    }
    lastIsGrowed = value;
    UpdateSprite();
}

void BushObject::SetIsRiped(bool value)
{
    isRiped = value;
    UpdateSprite();
}

void BushObject::UpdateSprite()
{
    // The grown flag is tested first, so a bush that is not grown shows that picture even when
    // marked ripe.
    const std::string& picture = !isGrowed ? notGrowedSprite : (isRiped ? ripedSprite : notRipedSprite);
    steps::ShowSprite(gameObject(), picture);
    steps::RebuildOverlay(*this);
}

engine::Routine BushObject::Growing()
{
    while (true)
    {
        // A bush ripens whether or not the level has started.
        while (isRiped)
        {
            // A bush placed ripe begins by waiting here, until its first crop is taken.
            co_await engine::NextFrame();
        }
        const float wait = DurationGrowFruits;
        const bool showBar =
            co_await steps::CountDownOnBar(this, steps::CountDownTime::Level, wait, TakeWorkBar());
        // Set before the ping check, so that YieldsResource and CanBeUsed already answer for ripe
        // fruit.
        isRiped = true;
        UpdateSprite();
        CheckShouldPing();
        steps::PlaySfx("bush_ready");
        steps::Play(ripeEffect);
        if (showBar)
        {
            steps::ShowBar(TakeWorkBar(), false);
        }
    }
}

engine::Routine BushObject::Use(ResourcesCallback callback)
{
    if (isGrowed)
    {
        co_await TakePass(std::move(callback));
    }
    else
    {
        co_await GrowPass();
    }
    SendedCharacters.clear();
    PlayOnEndUse();
}

engine::Routine BushObject::TakePass(ResourcesCallback callback)
{
    co_await engine::WaitSeconds(DurationWork);
    // The callback gets a copy to consume; Resources itself is needed for the score below and for
    // every later crop.
    ResourceList crop = Resources;
    callback(std::move(crop));
    steps::UpdateTask(KeyAction);
    isRiped = false;
    UpdateSprite();
    steps::AddScores(transform().Position(), SCORE_PER_UNIT * steps::Units(Resources));
}

engine::Routine BushObject::GrowPass()
{
    const float duration = DurationGrow;
    const bool showBar =
        co_await steps::CountDownOnBar(this, steps::CountDownTime::Work, duration, WorkBar());
    // When several characters grow the bush, each pass ends here, and only the first one changes
    // the state.
    SetIsGrowed(true);
    steps::UpdateTask(growKeyAction);
    if (showBar)
    {
        steps::ShowBar(WorkBar(), false);
    }
}

std::string BushObject::Title() const
{
    return TitleKey(isGrowed ? KeyAction : growKeyAction);
}

void BushObject::OnPointerClick(const engine::PointerEvent& event)
{
    NormalResourceObject::OnPointerClick(event);
    if (Available)
    {
        steps::ShowActionInfo(*this, Title(), Resources);
    }
}

void BushObject::OnPointerEnter(const engine::PointerEvent& /*event*/)
{
    if (Available)
    {
        steps::ShowActionInfo(*this, Title(), Resources);
    }
}

}  // namespace game::objects
