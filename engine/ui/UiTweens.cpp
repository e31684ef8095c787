/*
 * Drives a scale, an anchored position or an opacity from the factor passed to OnUpdate. The
 * capture methods copy the present value into From or To. Components are looked up on every call,
 * and without a RectTransform the position tween does nothing.
 */
#include "engine/ui/UiTweens.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine
{

namespace
{
// The factor is not clamped: from 2 to 4, a factor of 1.5 gives 5.
Vec2 Lerp(Vec2 a, Vec2 b, float t)
{
    return a + (b - a) * t;
}
}  // namespace

void TweenScale::SetStartToCurrentValue()
{
    From = transform().LocalScale;
}

void TweenScale::SetEndToCurrentValue()
{
    To = transform().LocalScale;
}

void TweenScale::OnUpdate(float factor, bool /*isFinished*/)
{
    transform().LocalScale = Lerp(From, To, factor);
}

void TweenAnchoredPosition::SetStartToCurrentValue()
{
    if (const RectTransform* rect = GetComponent<RectTransform>())
    {
        From = rect->AnchoredPosition();
    }
}

void TweenAnchoredPosition::SetEndToCurrentValue()
{
    if (const RectTransform* rect = GetComponent<RectTransform>())
    {
        To = rect->AnchoredPosition();
    }
}

void TweenAnchoredPosition::OnUpdate(float factor, bool /*isFinished*/)
{
    if (RectTransform* rect = GetComponent<RectTransform>())
    {
        rect->SetAnchoredPosition(Lerp(From, To, factor));
    }
}

// The canvas group wins; otherwise one graphic speaks for all, and 0 is returned when there is
// neither.
float TweenAlpha::Value() const
{
    if (const CanvasGroup* group = GetComponent<CanvasGroup>())
    {
        return group->Alpha;
    }
    const Graphic* graphic = GetComponent<Graphic>();
    return graphic != nullptr ? graphic->Tint.A : 0.0F;
}

void TweenAlpha::SetValue(float alpha)
{
    if (CanvasGroup* group = GetComponent<CanvasGroup>())
    {
        group->Alpha = alpha;
        return;
    }
    // Only alpha is written, so each graphic keeps its own colour.
    for (Graphic* graphic : gameObject().GetComponents<Graphic>())
    {
        graphic->Tint.A = alpha;
    }
}

void TweenAlpha::SetStartToCurrentValue()
{
    From = Value();
}

void TweenAlpha::SetEndToCurrentValue()
{
    To = Value();
}

void TweenAlpha::OnUpdate(float factor, bool /*isFinished*/)
{
    SetValue(From + (To - From) * factor);
}

}  // namespace engine
