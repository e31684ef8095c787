#pragma once

#include <nlohmann/json.hpp>

#include <vector>

namespace engine
{

// One key of a curve: its value at a time and the slopes on either side of it.
struct Keyframe
{
    float Time = 0.0F;
    float Value = 0.0F;
    float InTangent = 0.0F;
    float OutTangent = 0.0F;

    friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

// A keyframed curve: cubic Hermite segments between keys, the tangents scaled by the segment's
// length; before the first key it holds the first value, after the last key the last value.
// A curve without keys evaluates to 0.
class AnimationCurve
{
public:
    AnimationCurve() = default;
    // Keys may come in any order; they are kept sorted by time (equal times keep their order).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    [[nodiscard]] static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat tangents at both ends: 3s^2 - 2s^3 between the keys.
    [[nodiscard]] static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    [[nodiscard]] float Evaluate(float time) const;

    [[nodiscard]] const std::vector<Keyframe>& Keys() const { return m_keys; }

    // Time of the last key; 0 without keys.
    [[nodiscard]] float Length() const;

    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

private:
    std::vector<Keyframe> m_keys;
};

// Template form: [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 0}, ...]; tangents may be
// left out (0).
void from_json(const nlohmann::json& j, Keyframe& key);
void from_json(const nlohmann::json& j, AnimationCurve& curve);

}  // namespace engine
