#pragma once

#include "engine/serial/nrbf/NrbfValue.h"

#include <string>
#include <string_view>

namespace engine::nrbf
{

// The runtime's own library, as it appears inside generic type names.
inline constexpr std::string_view RUNTIME_LIBRARY =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// "System.Int32" and so on.
[[nodiscard]] std::string_view RuntimeTypeName(PrimitiveType type);

// A type as a generic argument: "[Name, Library]" (the runtime library for runtime types).
[[nodiscard]] std::string QualifiedTypeArgument(std::string_view name, std::string_view library);

// Whether a type name read from a stream names the expected type. Library parts inside generic
// arguments are ignored on both sides. A game type (one not under "System.") also matches under
// any namespace: "Game.ProfileData" matches "ProfileData". Names that do not parse never match.
[[nodiscard]] bool TypeNameMatches(std::string_view actual, std::string_view expected);

}  // namespace engine::nrbf
