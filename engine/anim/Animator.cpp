/*
 * Plays sprite-frame clips selected by boolean parameters. Update hands the scaled frame time to
 * Advance, which chooses a clip, restarts the time if the choice changed, raises the events the
 * step passes over and then shows the frame for the new time. Parameters are matched by name and
 * type together, so asking with the wrong type acts like asking for a missing one.
 */
#include "engine/anim/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine
{

// Seconds in one pass: 6 frames at 12 per second last 0.5. A rate of zero or less gives 0, which
// Advance treats as a clip that cannot loop.
float AnimationClip::Length() const
{
    return FrameRate > 0.0F ? static_cast<float>(Frames.size()) / FrameRate : 0.0F;
}

bool Animator::HasParameterOfType(std::string_view name, AnimatorParameterType type) const
{
    return Find(name, type) != nullptr;
}

AnimatorParameter* Animator::Find(std::string_view name, AnimatorParameterType type)
{
    const auto found =
        std::find_if(Parameters.begin(), Parameters.end(),
                     [&](const AnimatorParameter& p) { return p.Name == name && p.Type == type; });
    return found == Parameters.end() ? nullptr : &*found;
}

const AnimatorParameter* Animator::Find(std::string_view name, AnimatorParameterType type) const
{
    return const_cast<Animator*>(this)->Find(name, type);  // NOLINT(cppcoreguidelines-pro-type-const-cast)
}

void Animator::SetBool(std::string_view name, bool value)
{
    if (AnimatorParameter* p = Find(name, AnimatorParameterType::Bool))
    {
        p->BoolValue = value;
    }
}

void Animator::SetFloat(std::string_view name, float value)
{
    if (AnimatorParameter* p = Find(name, AnimatorParameterType::Float))
    {
        p->FloatValue = value;
    }
}

bool Animator::GetBool(std::string_view name) const
{
    const AnimatorParameter* p = Find(name, AnimatorParameterType::Bool);
    return p != nullptr && p->BoolValue;
}

float Animator::GetFloat(std::string_view name) const
{
    const AnimatorParameter* p = Find(name, AnimatorParameterType::Float);
    return p != nullptr ? p->FloatValue : 0.0F;
}

const AnimationClip* Animator::CurrentClip() const
{
    // The result points into Clips, so adding or removing clips can invalidate it.
    return m_clip >= 0 ? &Clips[static_cast<std::size_t>(m_clip)] : nullptr;
}

// A clip whose bool is on beats a default wherever it stands in the list; the first default is
// only remembered for when no bool matches. Returns -1 if there is neither.
int Animator::ChooseClip() const
{
    int fallback = -1;
    for (std::size_t i = 0; i < Clips.size(); ++i)
    {
        const AnimationClip& clip = Clips[i];
        if (clip.When.empty())
        {
            if (fallback < 0)
            {
                fallback = static_cast<int>(i);
            }
        }
        else if (GetBool(clip.When))
        {
            return static_cast<int>(i);
        }
    }
    return fallback;
}

void Animator::Advance(float dt)
{
    const int chosen = ChooseClip();
    // A clip that stays chosen keeps its time. Switching to -1 stops playback and leaves the last
    // sprite showing.
    if (chosen != m_clip)
    {
        m_clip = chosen;
        m_time = 0.0F;
        // Events at time 0 of a new clip fire on its first step.
        if (const AnimationClip* clip = CurrentClip())
        {
            FireAtStart(*clip);
        }
    }
    const AnimationClip* clip = CurrentClip();
    if (clip == nullptr)
    {
        return;
    }
    const float length = clip->Length();
    float remaining = std::max(dt, 0.0F);
    // A looping clip of zero length would never use up `remaining` below, so it takes this single
    // step instead.
    if (!clip->Loop || length <= 0.0F)
    {
        FireBetween(*clip, m_time, m_time + remaining);
        m_time += remaining;
    }
    else
    {
        // Events in (t, end] of each pass; a pass that reaches the end starts the clip again.
        while (remaining > 0.0F)
        {
            if (m_time + remaining < length)
            {
                FireBetween(*clip, m_time, m_time + remaining);
                m_time += remaining;
                break;
            }
            // This pass reaches the clip's end; the rest plays from its start.
            FireBetween(*clip, m_time, length);
            // With length 0.5, time 0.4 and a step of 0.3, this pass uses 0.1 and the remaining
            // 0.2 plays from the start.
            remaining -= length - m_time;
            m_time = 0.0F;
            // FireBetween leaves out its lower bound, so events at time 0 need this call on every
            // new pass.
            FireAtStart(*clip);
        }
    }
    ShowFrame();
}

void Animator::FireBetween(const AnimationClip& clip, float from, float to)
{
    for (const AnimationEvent& event : clip.Events)
    {
        // Open below and closed above: an event exactly where two steps meet fires in the first
        // one only.
        if (event.Time > from && event.Time <= to)
        {
            OnAnimationEvent(event.Function);
        }
    }
}

void Animator::FireAtStart(const AnimationClip& clip)
{
    for (const AnimationEvent& event : clip.Events)
    {
        if (event.Time <= 0.0F)
        {
            OnAnimationEvent(event.Function);
        }
    }
}

void Animator::ShowFrame()
{
    const AnimationClip* clip = CurrentClip();
    if (clip == nullptr || clip->Frames.empty())
    {
        return;
    }
    const float length = clip->Length();
    float t = m_time;
    if (!clip->Loop && t >= length)
    {
        t = length;
    }
    auto index = static_cast<std::size_t>(std::max(0.0F, std::floor(t * clip->FrameRate)));
    // At the end of 6 frames at 12 per second, 0.5 * 12 gives index 6, so it is held at 5, the
    // last frame.
    index = std::min(index, clip->Frames.size() - 1);
    const std::string& frame = clip->Frames[index];
    if (frame == m_shownFrame)
    {
        return;
    }
    m_shownFrame = frame;
    if (auto* renderer = gameObject().GetComponent<SpriteRenderer>())
    {
        renderer->SetSpriteName(frame);
    }
}

void Animator::Update()
{
    Advance(world().GetClock().DeltaTime());
}

}  // namespace engine
