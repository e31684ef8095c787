#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class World;

// The project's sorting layers from back to front. A world may provide one; without it every
// layer sorts as "Default".
class SortingLayers
{
public:
    SortingLayers();
    explicit SortingLayers(std::vector<std::string> backToFront);

    // Position of the layer from the back; an unknown name sorts as "Default" after one warning.
    [[nodiscard]] int Order(std::string_view name) const;

private:
    std::vector<std::string> m_names;
    int m_defaultOrder = 0;
    int m_offset = 0;
    mutable std::set<std::string, std::less<>> m_warned;
};

// The order of a layer in the world's sorting layers (0 when it provides none).
[[nodiscard]] int SortingLayerOrder(const World& world, std::string_view name);

}  // namespace engine
