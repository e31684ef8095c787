/*
 * Replaces numbered placeholders in a single pass from left to right.
 */
#include "game/hud/HudText.h"

#include <cstddef>

namespace game::hud
{

std::string FillPlaceholders(std::string_view text, std::initializer_list<std::string_view> values)
{
    std::string result;
    result.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size())
    {
        // "{d}" with a single digit naming a given value.
        if (text[i] == '{' && i + 2 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9'
            && text[i + 2] == '}')
        {
            const auto index = static_cast<std::size_t>(text[i + 1] - '0');
            if (index < values.size())
            {
                // The value goes straight to the output and is not scanned again, so braces inside
                // it stay literal. With the single value "5", "{0}/{1}" becomes "5/{1}".
                result += *(values.begin() + index);
                i += 3;
                continue;
            }
        }
        result += text[i];
        ++i;
    }
    return result;
}

}  // namespace game::hud
