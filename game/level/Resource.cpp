/*
 * Converts resource types to and from their names through one table, which ToString also uses for
 * its text.
 */
#include "game/level/Resource.h"

#include <fmt/format.h>

#include <array>

namespace game::level
{
namespace
{
// Indexed by the numeric value of Types, so the order must match the enum.
constexpr std::array<std::string_view, 8> TYPE_NAMES{"Food",   "Stone",  "Wood",  "Gold",
                                                     "Worker", "Jaison", "Medea", "Gem"};
}  // namespace

std::string Resource::ToString() const
{
    return fmt::format("{} - {}", TypeName(Type), Count);
}

std::string_view Resource::TypeName(Types type)
{
    const auto index = static_cast<std::size_t>(type);
    // A negative value becomes a huge index and also yields "?".
    return index < TYPE_NAMES.size() ? TYPE_NAMES[index] : std::string_view("?");
}

std::optional<Resource::Types> Resource::TypeFromName(std::string_view name)
{
    for (std::size_t i = 0; i < TYPE_NAMES.size(); ++i)
    {
        // The match is exact, including case.
        if (TYPE_NAMES[i] == name)
        {
            return static_cast<Types>(i);
        }
    }
    return std::nullopt;
}

}  // namespace game::level
