#include "engine/sdl/FrameRecord.h"

#include <algorithm>
#include <limits>

namespace engine
{

bool PixelArea::Overlaps(const PixelArea& other) const
{
    return !Intersection(other).Empty();
}

PixelArea PixelArea::Union(const PixelArea& other) const
{
    if (Empty())
    {
        return other;
    }
    if (other.Empty())
    {
        return *this;
    }
    const int x0 = std::min(X, other.X);
    const int y0 = std::min(Y, other.Y);
    const int x1 = std::max(X + W, other.X + other.W);
    const int y1 = std::max(Y + H, other.Y + other.H);
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelArea PixelArea::Intersection(const PixelArea& other) const
{
    const int x0 = std::max(X, other.X);
    const int y0 = std::max(Y, other.Y);
    const int x1 = std::min(X + W, other.X + other.W);
    const int y1 = std::min(Y + H, other.Y + other.H);
    return {x0, y0, x1 - x0, y1 - y0};
}

namespace
{
// Adds an area, joining it with every area it overlaps so the list stays disjoint.
void AddArea(std::vector<PixelArea>& areas, PixelArea area)
{
    if (area.Empty())
    {
        return;
    }
    for (std::size_t i = 0; i < areas.size();)
    {
        if (areas[i].Overlaps(area))
        {
            area = area.Union(areas[i]);
            areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(i));
            i = 0;
        }
        else
        {
            ++i;
        }
    }
    areas.push_back(area);
}

// Joins the two areas whose union adds the fewest pixels until few enough are left; every
// separate area costs a pass over the frame's calls.
void JoinCheapest(std::vector<PixelArea>& areas)
{
    while (areas.size() > FrameRecord::MAX_AREAS)
    {
        std::size_t bestA = 0;
        std::size_t bestB = 1;
        long long bestWaste = std::numeric_limits<long long>::max();
        for (std::size_t a = 0; a < areas.size(); ++a)
        {
            for (std::size_t b = a + 1; b < areas.size(); ++b)
            {
                const long long waste = areas[a].Union(areas[b]).Size() - areas[a].Size() - areas[b].Size();
                if (waste < bestWaste)
                {
                    bestWaste = waste;
                    bestA = a;
                    bestB = b;
                }
            }
        }
        const PixelArea joined = areas[bestA].Union(areas[bestB]);
        areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(bestB));
        areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(bestA));
        AddArea(areas, joined);
    }
}
}  // namespace

std::vector<PixelArea> FrameRecord::ChangedAreas(const PixelArea& screen) const
{
    if (m_mustPaint)
    {
        return {screen};
    }
    std::vector<PixelArea> areas;
    const auto add = [&](const PixelArea& bounds) { AddArea(areas, bounds.Intersection(screen)); };
    if (m_frame.size() == m_onScreen.size())
    {
        // Call for call: a pixel outside both versions of every changed call sees the same calls.
        for (std::size_t i = 0; i < m_frame.size(); ++i)
        {
            if (m_frame[i] != m_onScreen[i])
            {
                add(m_onScreenBounds[i]);
                add(m_bounds[i]);
            }
        }
    }
    else
    {
        // Calls came or went: everything between the common beginning and the common end.
        std::size_t first = 0;
        const std::size_t shorter = std::min(m_frame.size(), m_onScreen.size());
        while (first < shorter && m_frame[first] == m_onScreen[first])
        {
            ++first;
        }
        std::size_t last = 0;
        while (last < shorter - first
               && m_frame[m_frame.size() - 1 - last] == m_onScreen[m_onScreen.size() - 1 - last])
        {
            ++last;
        }
        for (std::size_t i = first; i < m_onScreen.size() - last; ++i)
        {
            add(m_onScreenBounds[i]);
        }
        for (std::size_t i = first; i < m_frame.size() - last; ++i)
        {
            add(m_bounds[i]);
        }
    }
    JoinCheapest(areas);
    return areas;
}

}  // namespace engine
