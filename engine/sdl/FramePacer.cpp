#include "engine/sdl/FramePacer.h"

#include <algorithm>

namespace engine
{
namespace
{
// Above this a reported rate is a driver's placeholder, not a display.
constexpr double MAX_REFRESH_HZ = 1000.0;
}  // namespace

FramePacer::FramePacer(double refreshHz)
{
    SetRefreshRate(refreshHz);
}

void FramePacer::SetRefreshRate(double hz)
{
    m_refreshHz = hz > 0.0 && hz <= MAX_REFRESH_HZ ? hz : DEFAULT_REFRESH_HZ;
}

double FramePacer::Interval() const
{
    return 1.0 / (Idle() ? std::min(IDLE_HZ, m_refreshHz) : m_refreshHz);
}

double FramePacer::WaitAfter(double frameStart, double now) const
{
    return std::max(0.0, frameStart + Interval() - now);
}

}  // namespace engine
