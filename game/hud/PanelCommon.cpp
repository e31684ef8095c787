/*
 * Replaces marks in one pass from left to right, resuming after each inserted value, so a value
 * containing the mark is not expanded again.
 */
#include "game/hud/PanelCommon.h"

namespace game::hud
{

std::string ReplaceMark(std::string text, std::string_view mark, std::string_view value)
{
    // An empty mark matches at every position, so the loop would never end.
    if (mark.empty())
    {
        return text;
    }
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
    {
        text.replace(at, mark.size(), value);
    }
    return text;
}

}  // namespace game::hud
