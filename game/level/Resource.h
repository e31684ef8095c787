#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game::level
{

// A kind and a count: every cost, reward, load and stock entry of a level. A value: lists of it
// are copied, never shared.
struct Resource
{
    // The values are stored in files and the names are the actions table's headings.
    enum class Types
    {
        Food = 0,
        Stone = 1,
        Wood = 2,
        Gold = 3,
        Worker = 4,
        Jaison = 5,
        Medea = 6,
        Gem = 7,
    };

    Resource(Types type, std::int32_t count)
        : Type(type)
        , Count(count)
    {
    }

    Types Type;
    std::int32_t Count;

    // "Food - 3".
    [[nodiscard]] std::string ToString() const;

    // The kind's name as spelled in the actions table ("Jaison" included).
    [[nodiscard]] static std::string_view TypeName(Types type);

    // The kind whose name is exactly `name` (letter case counts).
    [[nodiscard]] static std::optional<Types> TypeFromName(std::string_view name);

    friend bool operator==(const Resource&, const Resource&) = default;
};

}  // namespace game::level
