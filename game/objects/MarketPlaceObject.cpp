/*
 * Settles the market's deal once from the actions table and then lets each arriving character
 * trade on its own. `Awake` starts the fetch, which may replace the cost, the goods and the time;
 * `ActionSettled` turns true when nothing more is awaited, with or without a row. `Use` counts
 * down its own timer, so trades can overlap, then hands over the goods, takes one order off and
 * leaves the price popup to a separate routine. The shortage pulse works only on the overlay's
 * opacity.
 */
#include "game/objects/MarketPlaceObject.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/ConfigManager.h"
#include "game/level/GameResourceManager.h"
#include "game/level/NeighbourServices.h"
#include "game/objects/WorkSteps.h"

#include <optional>

namespace game::objects
{

namespace
{
namespace steps = work_steps;

constexpr int SCORE_PER_UNIT = 20;
// The paid cost rises over the market this long after a trade, in level time.
constexpr float POPUP_DELAY = 0.4F;
}  // namespace

void MarketPlaceObject::Awake()
{
    level::BaseInObject::Awake();
    GetAction();
}

void MarketPlaceObject::GetAction()
{
    if (KeyAction.empty())
    {
        // Without a key there is no row to wait for, so the template's deal is final at once.
        m_actionSettled = true;
        return;
    }
    StartRoutine(FetchAction());
}

engine::Routine MarketPlaceObject::FetchAction()
{
    const std::string key = KeyAction;
    level::ConfigManager& config = level::ConfigManager::Instance();
    std::optional<level::PlayerAction> action = co_await config.GetPlayerActionAsync(key);
    if (!action)
    {
        engine::log::Error("{}: no row \"{}\" in the actions table; the template's deal stays",
                           gameObject().Name(), key);
        m_actionSettled = true;
        co_return;
    }
    // Cost and goods are replaced separately: a row that lacks one of them leaves the template's
    // in place for that half of the deal.
    if (!action->NeedResources.empty())
    {
        RequiredResources = action->NeedResources;
    }
    if (action->GetResources)
    {
        Resources = {*action->GetResources};
    }
    // The bonus is settled once, as the market starts: one that starts or ends later changes nothing.
    if (!action->NeedResources.empty())
    {
        // Must come after the goods are assigned, which would otherwise discard the extra units. A
        // row without a cost gets no bonus.
        UpdateResourcesWithBonus(Resources);
    }
    DurationWork = config.GetDurationAction(key);
    // Set last, so that whoever sees it true also finds the cost, goods and time in place.
    m_actionSettled = true;
}

void MarketPlaceObject::UpdateResourcesWithBonus(ResourceList& resources)
{
    if (!level::BonuseIsActive(level::GameBonusTypes::Market))
    {
        return;
    }
    // The gain is one per entry, whatever its size: 5 becomes 6 and 1 becomes 2. A second call on
    // the same list would add another unit.
    for (level::Resource& entry : resources)
    {
        entry.Count += 1;
    }
}

engine::Routine MarketPlaceObject::Use(ResourcesCallback callback)
{
    float countdown = DurationWork;
    // The countdown is local to this call, so one character's trade neither speeds up nor delays
    // another's. A time of 0 still takes one frame.
    while (countdown >= 0.0F)
    {
        countdown -= level::BaseInObject::DeltaTimeWork();
        co_await engine::NextFrame();
    }
    callback(Resources);
    level::UpdateAward("award_trader", 1);
    PlayOnEndUse();
    // Units added by the bonus count as well: goods of 3 raised to 4 score 80.
    steps::AddScores(transform().Position(), SCORE_PER_UNIT * steps::Units(Resources));
    WaitingWorkers = 0;
    SendedCharacters.clear();
    orderCounts -= 1;
    // Runs apart from `Use`, so the character is not held at the market while the popup waits for
    // its delay.
    StartRoutine(IEDelayShowPopupResources());
}

engine::Routine MarketPlaceObject::IEDelayShowPopupResources()
{
    co_await engine::WaitSeconds(POPUP_DELAY);
    const ResourceList paid = level::GameResourceManager::ChangeSign(RequiredResources);
    if (level::IGameGUIManager* gui = level::GameGUIManagerOrNull())
    {
        gui->ShowPopupResources(transform().Position(), paid);
    }
}

engine::Routine MarketPlaceObject::NoResourcePing(int pulsationCount, float pulsationSpeed)
{
    engine::SpriteRenderer* overlay = Overlay().live();
    if (overlay == nullptr)
    {
        co_return;
    }
    overlay->gameObject().SetActive(true);
    // Taken once before the pulse. Red, green and blue are written back unchanged each frame and
    // only the opacity moves.
    const engine::Color colour = overlay->Tint;
    float value = 0.0F;
    bool rising = true;
    int pulses = 0;
    while (true)
    {
        // Fetched again each frame because the overlay can disappear between two frames; the pulse
        // then ends through `StopPing`. A `pulsationCount` of 0 ends it on the first pass.
        engine::SpriteRenderer* shown = Overlay().live();
        if (pulses >= pulsationCount || shown == nullptr)
        {
            StopPing();
            co_return;
        }
        // A fixed step of 0.02 and a speed of 5 move the opacity by 0.1 a frame, about ten frames
        // each way.
        const float step = world().GetClock().FixedDeltaTime * pulsationSpeed;
        if (rising)
        {
            // The direction turns only after the value has passed the limit, so it runs slightly
            // above 1 and below 0, and it rests for the one frame in which it turns.
            if (value > 1.0F)
            {
                rising = false;
            }
            else
            {
                value += step;
            }
        }
        else if (value < 0.0F)
        {
            rising = true;
            // A pulse counts once it has faded out again, so the last one ends with the overlay
            // invisible rather than at full strength.
            pulses += 1;
        }
        else
        {
            value -= step;
        }
        shown->Tint = {colour.R, colour.G, colour.B, value};
        co_await engine::NextFrame();
    }
}

std::string MarketPlaceObject::Title() const
{
    std::string title = "title";
    std::size_t from = KeyAction.find('_');
    while (from != std::string::npos)
    {
        // `from` stays on a separator, so the part lies between it and the next: in "a_bc_d" they
        // stand at 1 and 4, which gives the 2 characters "bc". A key without '_' yields plain
        // "title".
        const std::size_t next = KeyAction.find('_', from + 1);
        title +=
            "_" + KeyAction.substr(from + 1, next == std::string::npos ? std::string::npos : next - from - 1);
        from = next;
    }
    return title;
}

void MarketPlaceObject::OnPointerEnter(const engine::PointerEvent& event)
{
    level::BaseInObject::OnPointerEnter(event);
    if (Available)
    {
        steps::ShowActionInfo(*this, Title(), Resources);
    }
}

void MarketPlaceObject::OnPointerClick(const engine::PointerEvent& event)
{
    level::BaseInObject::OnPointerClick(event);
    if (Available)
    {
        steps::ShowClickedMobile(*this, Title(), Resources);
    }
}

}  // namespace game::objects
