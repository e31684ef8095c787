/*
 * Builds keyframed curves from keys, from two end points or from JSON, and evaluates them as cubic
 * Hermite segments. These routes all pass through the sorting constructor, and Evaluate relies on
 * that order for its binary search and for holding the end values outside the keys.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>

namespace engine
{

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys)
    : m_keys(std::move(keys))
{
    std::stable_sort(m_keys.begin(), m_keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.Time < b.Time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1)
{
    // Equal times would divide by zero, so they get a flat slope. From (0, 2) to (4, 10) the slope
    // is 8 / 4 = 2 at both keys.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0F;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1)
{
    return AnimationCurve({{t0, v0, 0.0F, 0.0F}, {t1, v1, 0.0F, 0.0F}});
}

float AnimationCurve::Length() const
{
    return m_keys.empty() ? 0.0F : m_keys.back().Time;
}

float AnimationCurve::Evaluate(float time) const
{
    if (m_keys.empty())
    {
        return 0.0F;
    }
    if (time <= m_keys.front().Time)
    {
        return m_keys.front().Value;
    }
    if (time >= m_keys.back().Time)
    {
        return m_keys.back().Value;
    }
    // The first key strictly after `time`; the one before it starts the segment.
    const auto next = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                                       [](float t, const Keyframe& key) { return t < key.Time; });
    // The early returns leave a.Time <= time < b.Time, so `next` has a predecessor and the span is
    // above zero.
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float span = b.Time - a.Time;
    const float s = (time - a.Time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0F * s3 - 3.0F * s2 + 1.0F;
    const float h10 = s3 - 2.0F * s2 + s;
    const float h01 = -2.0F * s3 + 3.0F * s2;
    const float h11 = s3 - s2;
    // Flat keys (0, 0) and (2, 10) at time 0.5 give s = 0.25, h01 = 0.15625 and a result of
    // 1.5625.
    return h00 * a.Value + h10 * span * a.OutTangent + h01 * b.Value + h11 * span * b.InTangent;
}

void from_json(const nlohmann::json& j, Keyframe& key)
{
    // A key without a time or value throws here.
    key.Time = j.at("time").get<float>();
    key.Value = j.at("value").get<float>();
    key.InTangent = j.value("inTangent", 0.0F);
    key.OutTangent = j.value("outTangent", 0.0F);
}

void from_json(const nlohmann::json& j, AnimationCurve& curve)
{
    curve = AnimationCurve(j.get<std::vector<Keyframe>>());
}

}  // namespace engine
