/*
 * Advances a tween's factor by each frame's share of the duration, then wraps, reflects or stops
 * it by style and passes the eased value to OnUpdate. Play and ResetToBeginning change state only;
 * the value is applied by the next Update or a direct Sample.
 */
#include "engine/anim/Tweener.h"

#include "engine/core/Math.h"
#include "engine/core/World.h"

#include <cmath>

namespace engine
{

void Tweener::Play(bool forward)
{
    m_forward = forward;
    // A hold still pending would make the next Update switch the tween off again.
    m_held = false;
    SetEnabled(true);
}

void Tweener::ResetToBeginning()
{
    m_factor = m_forward ? 0.0F : 1.0F;
}

void Tweener::Sample(float factor, bool isFinished)
{
    OnUpdate(Ease.Evaluate(Clamp01(factor)), isFinished);
}

void Tweener::Update()
{
    if (m_held)
    {
        m_held = false;
        SetEnabled(false);
        return;
    }
    const Clock& clock = world().GetClock();
    const float delta = IgnoreTimeScale ? clock.UnscaledDeltaTime() : clock.DeltaTime();
    // A zero duration finishes in the first frame.
    const float step = Duration > 0.0F ? delta / Duration : 1.0F;
    m_factor += m_forward ? step : -step;
    switch (Style)
    {
        case TweenStyle::Loop:
            // Works in both directions: 1.25 wraps to 0.25, and -0.25 to 0.75.
            m_factor -= std::floor(m_factor);
            break;
        case TweenStyle::PingPong:
            // One bounce per frame, folded by the fractional part so a huge step stays bounded.
            if (m_factor > 1.0F)
            {
                // An overshoot to 1.25 reflects to 0.75, now heading down.
                m_factor = 1.0F - (m_factor - std::floor(m_factor));
                m_forward = !m_forward;
            }
            else if (m_factor < 0.0F)
            {
                m_factor = -m_factor;
                m_factor -= std::floor(m_factor);
                m_forward = !m_forward;
            }
            break;
        case TweenStyle::Once:
            if ((m_forward && m_factor >= 1.0F) || (!m_forward && m_factor <= 0.0F))
            {
                // Removes the overshoot so the final sample lands exactly on 0 or 1.
                m_factor = Clamp01(m_factor);
                Sample(m_factor, true);
                SetEnabled(false);
                return;
            }
            break;
    }
    Sample(m_factor, false);
}

}  // namespace engine
