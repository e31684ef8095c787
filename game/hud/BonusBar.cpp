/*
 * Switches a bonus button between two displays: charging, with the fill and its glow, and running,
 * with the spend fill. Each update call sets all parts for its own display and clears those of the
 * other, so callers may alternate them freely. The button's interactable flag doubles as the
 * record of being fully charged, which Clickable reads back. The ready pulse is a separate routine
 * that callers start and stop themselves.
 */
#include "game/hud/BonusBar.h"

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace game::hud
{

namespace
{
// value / max within 0..1; a maximum of 0 or less gives `whenNoMaximum` instead of a NaN.
float Fraction(float value, float maxValue, float whenNoMaximum)
{
    // Written as a negation so that a NaN maximum takes the fallback as well.
    if (!(maxValue > 0.0F))
    {
        return whenNoMaximum;
    }
    return value / maxValue;
}

void SetActive(engine::GameObject* object, bool active)
{
    if (object != nullptr)
    {
        object->SetActive(active);
    }
}
}  // namespace

void BonusBar::Start()
{
    // The pulse's tween waits for the first full charge.
    ResetScale();
    SetActive(effectFilled.Get(*this), false);
    if (engine::Button* button = OwnButton())
    {
        button->SetInteractable(false);
    }
}

void BonusBar::UpdateFillBar(float value, float maxValue)
{
    const float fill = Fraction(value, maxValue, 1.0F);
    // The first test matches the one in Fraction, so a bar without a maximum is both drawn full
    // and clickable. 30 of 40 gives a fill of 0.75 and is not full.
    const bool full = !(maxValue > 0.0F) || value >= maxValue;
    engine::Image* image = fillImage.Get(*this);
    if (engine::RectTransform* glow = effectFill.Get(*this))
    {
        glow->gameObject().SetActive(true);
        if (image != nullptr && image->Rect() != nullptr)
        {
            const float height = image->Rect()->Size().Y;
            // The glow's height follows the fill: an image 80 high at 0.75 puts it at y 60. Its x
            // is kept.
            glow->SetAnchoredPosition({glow->AnchoredPosition().X, height * fill});
        }
    }
    if (engine::Image* spend = spendFillImage.Get(*this))
    {
        if (engine::Transform* parent = spend->transform().Parent())
        {
            // The spend image's parent is switched, not the image, so everything under that parent
            // goes with it.
            parent->Owner().SetActive(false);
        }
    }
    if (image != nullptr)
    {
        image->FillAmount = fill;
    }
    SetActive(effectFilled.Get(*this), full);
    if (engine::Button* button = OwnButton())
    {
        button->SetInteractable(full);
    }
}

void BonusBar::UpdateSpendBar(float value, float maxValue)
{
    if (engine::RectTransform* glow = effectFill.Get(*this))
    {
        glow->gameObject().SetActive(false);
    }
    if (engine::Image* spend = spendFillImage.Get(*this))
    {
        if (engine::Transform* parent = spend->transform().Parent())
        {
            parent->Owner().SetActive(true);
        }
        // The fallback here is 0, not 1 as for charging: without a maximum there is no time left
        // to show.
        spend->FillAmount = Fraction(value, maxValue, 0.0F);
    }
    if (engine::Image* image = fillImage.Get(*this))
    {
        image->FillAmount = 0.0F;
    }
    SetActive(effectFilled.Get(*this), false);
    if (engine::Button* button = OwnButton())
    {
        button->SetInteractable(false);
    }
}

bool BonusBar::Clickable() const
{
    const engine::Button* button = OwnButton();
    return button != nullptr && button->Interactable();
}

void BonusBar::Ping()
{
    // Ends an earlier pulse first; two loops would drive the same tween against each other.
    StopAllRoutines();
    StartRoutine(IEPing());
}

void BonusBar::StopAnimation()
{
    StopAllRoutines();
    // The routine can be cut off in the middle of the tween, which would leave the bar enlarged.
    ResetScale();
}

void BonusBar::PlayPuffEffect()
{
    if (engine::ParticleSystem* puff = effectPuff.Get(*this))
    {
        puff->Stop();
        puff->Play();
    }
}

engine::Routine BonusBar::IEPing()
{
    // One round takes 3.6 seconds, 0.6 of pulse and 3 of rest. The loop has no exit of its own and
    // ends only when the routine is stopped.
    while (true)
    {
        if (engine::TweenScale* tween = OwnTween())
        {
            tween->PlayForward();
        }
        co_await engine::WaitSeconds(PULSE_SECONDS);
        ResetScale();
        co_await engine::WaitSeconds(PULSE_PAUSE_SECONDS);
    }
}

void BonusBar::ResetScale()
{
    if (engine::TweenScale* tween = OwnTween())
    {
        tween->SetEnabled(false);
        tween->ResetToBeginning();
    }
    // Set last, so the scale ends at 1 whatever value the rewound tween left behind.
    transform().LocalScale = {1.0F, 1.0F};
}

engine::Button* BonusBar::OwnButton() const
{
    return GetComponent<engine::Button>();
}

engine::TweenScale* BonusBar::OwnTween() const
{
    return GetComponent<engine::TweenScale>();
}

}  // namespace game::hud
