/*
 * Keeps one tester canvas alive across scene loads and toggles a canvas group's visibility from a
 * button. Each click is routed by the group's current alpha: a visible group may be hidden,
 * otherwise the click counts towards showing it. The click count and the two time stamps carry the
 * state between clicks.
 */
#include "game/services/TestersCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/foundation/PerRun.h"

namespace game::services
{

namespace
{

struct CheatsCanvasTag;

[[nodiscard]] engine::Ref<CheatsCanvas>& Registered()
{
    return foundation::PerRun<CheatsCanvasTag, engine::Ref<CheatsCanvas>>();
}

}  // namespace

CheatsCanvas* CheatsCanvas::Instance()
{
    if (engine::World::CurrentOrNull() == nullptr)
    {
        return nullptr;
    }
    return Registered().live();
}

void CheatsCanvas::Awake()
{
    engine::Ref<CheatsCanvas>& registered = Registered();
    // The slot may still refer to a destroyed canvas; only a live one other than this makes this a
    // duplicate.
    if (registered.alive() && !registered.Is(this))
    {
        world().Destroy(gameObject());
        return;
    }
    registered = this;
    if (transform().Parent() != nullptr)
    {
        transform().SetParent(nullptr, true);
    }
    world().SurviveSceneLoads(gameObject());
}

engine::Button* ChangeCanvasVisibilityButton::TargetButton()
{
    if (engine::Button* linked = _button.Get(*this))
    {
        return linked;
    }
    return GetComponent<engine::Button>();
}

void ChangeCanvasVisibilityButton::Awake()
{
    _clicksAmount = 0;
    if (engine::Button* button = TargetButton())
    {
        button->OnClick.Add([this]() { OnButtonClicked(); }, this);
        // The button is remembered so that OnDestroy unsubscribes from this very one, even if the
        // link has changed, and skips it if it is already gone.
        m_subscribed = button;
    }
}

void ChangeCanvasVisibilityButton::OnDestroy()
{
    if (engine::Button* button = m_subscribed.live())
    {
        button->OnClick.RemoveAll(this);
    }
}

double ChangeCanvasVisibilityButton::Now() const
{
    return world().GetClock().Realtime();
}

void ChangeCanvasVisibilityButton::OnButtonClicked()
{
    const engine::CanvasGroup* group = _canvasGroup.Get(*this);
    // Without a group the click goes to the show side, where it is counted but changes no alpha.
    if (group != nullptr && group->Alpha > 0.0F)
    {
        TryHideCanvas();
    }
    else
    {
        TryShowCanvas();
    }
}

void ChangeCanvasVisibilityButton::TryShowCanvas()
{
    // The pause is measured from the previous click, not from the first. With the defaults, clicks
    // at 0, 2, 4, 6 and 8 seconds show the canvas, while a pause of 2.5 seconds starts again at 1.
    _clicksAmount = NeedResetClicksAmount() ? 1 : _clicksAmount + 1;
    _lastClickTime = Now();
    if (_clicksAmount == _neededClicksAmountToShow)
    {
        if (engine::CanvasGroup* group = _canvasGroup.Get(*this))
        {
            group->Alpha = 1.0F;
        }
        _clicksAmount = 0;
        _lastShowTime = Now();
    }
}

bool ChangeCanvasVisibilityButton::NeedResetClicksAmount() const
{
    return !_lastClickTime || Now() - *_lastClickTime > _secondsToResetClicksAmount;
}

void ChangeCanvasVisibilityButton::TryHideCanvas()
{
    if (!CanvasCanBeHidden())
    {
        return;
    }
    if (engine::CanvasGroup* group = _canvasGroup.Get(*this))
    {
        group->Alpha = 0.0F;
    }
}

bool ChangeCanvasVisibilityButton::CanvasCanBeHidden() const
{
    // A canvas this button has not yet shown can be hidden at once. After a show, exactly the
    // cooldown is still too early, which keeps a surplus click of the run from hiding it again.
    return !_lastShowTime || Now() - *_lastShowTime > _cooldownSecondsToHide;
}

}  // namespace game::services
