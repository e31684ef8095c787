#pragma once

#include <string>
#include <string_view>

namespace game::hud
{

// The text with every `mark` replaced by `value`. A localized text is never used as a format
// pattern, so a stray brace in a translation shows as it stands.
[[nodiscard]] std::string ReplaceMark(std::string text, std::string_view mark, std::string_view value);

}  // namespace game::hud
