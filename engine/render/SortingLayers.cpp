/*
 * Turns layer names into positions by searching the listed names. The constructor settles where
 * "Default" sits, and Order falls back on that position for names it cannot find, noting them in a
 * mutable set to limit the warnings.
 */
#include "engine/render/SortingLayers.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine
{
namespace
{
constexpr std::string_view DEFAULT_LAYER = "Default";
}  // namespace

SortingLayers::SortingLayers()
    : m_names{std::string(DEFAULT_LAYER)}
{
}

SortingLayers::SortingLayers(std::vector<std::string> backToFront)
    : m_names(std::move(backToFront))
{
    const auto it = std::find(m_names.begin(), m_names.end(), DEFAULT_LAYER);
    if (it == m_names.end())
    {
        // "Default" always exists; unlisted, it is the back-most layer.
        m_offset = 1;
    }
    else
    {
        m_defaultOrder = static_cast<int>(it - m_names.begin());
    }
}

int SortingLayers::Order(std::string_view name) const
{
    const auto it = std::find(m_names.begin(), m_names.end(), name);
    // A name listed twice takes its first position. With "Back" and "Front" listed but not
    // "Default", the offset makes them 1 and 2 and leaves 0 free.
    if (it != m_names.end())
    {
        return static_cast<int>(it - m_names.begin()) + m_offset;
    }
    // Reached only when "Default" is unlisted, which must not cause a warning.
    if (name == DEFAULT_LAYER)
    {
        return m_defaultOrder;
    }
    if (m_warned.insert(std::string(name)).second)
    {
        log::Warning("Sorting layer \"{}\" is not defined; drawing it as \"Default\"", name);
    }
    return m_defaultOrder;
}

int SortingLayerOrder(const World& world, std::string_view name)
{
    const SortingLayers* layers = world.Service<SortingLayers>();
    return layers != nullptr ? layers->Order(name) : 0;
}

}  // namespace engine
