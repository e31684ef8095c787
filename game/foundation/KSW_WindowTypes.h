#pragma once

#include <cstdint>

namespace game::foundation
{

// The states a window goes through; a window starts in the state set in its scene.
enum class KSW_WindowStates : std::int32_t
{
    Close = 0,
    Closing = 1,
    Open = 2,
    Opening = 3
};

// The property a clip curve drives. A 2D scene has no depth and turns only about the view axis:
// the z positions and the x and y turns are kept for the stored clips and write nothing.
enum class KSW_ClipProperty : std::int32_t
{
    PositionX = 0,
    PositionY = 1,
    PositionZ = 2,
    EulerAnglesX = 3,
    EulerAnglesY = 4,
    EulerAnglesZ = 5,
    localPositionX = 6,
    localPositionY = 7,
    localPositionZ = 8,
    localEulerAnglesX = 9,
    localEulerAnglesY = 10,
    localEulerAnglesZ = 11,
    Opasity = 12,
    Scale = 13,
    AnchoredPositionX = 14,
    AnchoredPositionY = 15,
    FillAmount = 16
};

inline constexpr int KSW_CLIP_PROPERTY_COUNT = 17;

}  // namespace game::foundation
