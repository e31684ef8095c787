/*
 * Shows progress by sliding the fill sideways instead of resizing it. Start and UpdateBar both go
 * through Prepare, which runs once and records the heights that later moves reuse.
 */
#include "game/level/HudBar.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

namespace game::level
{

void HudBar::Start()
{
    Prepare();
}

void HudBar::Prepare()
{
    if (m_prepared)
    {
        return;
    }
    m_prepared = true;
    engine::RectTransform* fill = Fill.Get(*this);
    if (fill != nullptr)
    {
        startFillY = fill->AnchoredPosition().Y;
    }
    if (engine::RectTransform* damp = DampFill.Get(*this))
    {
        // Read before the move below overwrites it with the fill's position.
        startDampY = damp->AnchoredPosition().Y;
        if (fill != nullptr)
        {
            damp->SetAnchoredPosition(fill->AnchoredPosition());
        }
        damp->gameObject().SetActive(false);
    }
}

void HudBar::UpdateBar(float value, float maxValue, bool smooth)
{
    if (maxValue == 0.0F)
    {
        return;
    }
    Prepare();
    Value = value;
    MaxValue = maxValue;
    if (engine::Text* label = Text.Get(*this))
    {
        // The casts drop the fraction, so 2.9 of 4 reads "2/4".
        label->Content = fmt::format("{}/{}", static_cast<int>(value), static_cast<int>(maxValue));
    }
    engine::RectTransform* fill = Fill.Get(*this);
    if (fill == nullptr)
    {
        return;
    }
    const float width = fill->Size().X;
    // With width 200, 3 of 4 gives 150 - 200 = -50, leaving a quarter outside the frame.
    const float x = value / maxValue * width - width;
    fill->SetAnchoredPosition({x, startFillY});
    // A smooth update leaves the second fill where it was.
    if (!smooth)
    {
        if (engine::RectTransform* damp = DampFill.Get(*this))
        {
            damp->SetAnchoredPosition({x, startDampY});
        }
    }
}

}  // namespace game::level
