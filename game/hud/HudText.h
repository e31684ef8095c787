#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace game::hud
{

// Puts `values[i]` in place of each "{i}" of a localized text. Nothing else of the text is read
// as a pattern: a stray brace or a placeholder with no value stays as written, so a translation
// can never break a label.
[[nodiscard]] std::string FillPlaceholders(std::string_view text,
                                           std::initializer_list<std::string_view> values);

}  // namespace game::hud
