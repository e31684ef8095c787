/*
 * Lowers a cost list in place by a quarter of its total, taking as much as it can from each entry
 * before it goes on to the next.
 */
#include "game/objects/CostBonus.h"

#include <algorithm>

namespace game::objects
{

namespace
{
// total / 4 to the nearest whole number, halves to the even neighbour (10 gives 2, 14 gives 4).
int QuarterRoundedToEven(int total)
{
    const int whole = total / 4;
    const int rest = total % 4;
    if (rest > 2 || (rest == 2 && whole % 2 != 0))
    {
        return whole + 1;
    }
    return whole;
}
}  // namespace

void ReduceCostByQuarter(std::vector<level::Resource>& resources)
{
    int total = 0;
    for (const level::Resource& entry : resources)
    {
        total += entry.Count;
    }
    int cut = total > 0 ? QuarterRoundedToEven(total) : 0;
    for (level::Resource& entry : resources)
    {
        if (cut <= 0)
        {
            break;
        }
        if (entry.Count < 2)
        {
            continue;
        }
        // A cost of 2 and 12 totals 14, so 4 come off: the first entry drops to 1, and the 3 left
        // over bring the second to 9.
        const int by = std::min(cut, entry.Count - 1);
        entry.Count -= by;
        cut -= by;
    }
}

}  // namespace game::objects
