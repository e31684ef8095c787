/*
 * Settles a pointer test by stopping at the first hit that decides it, so the order of the hits
 * changes the work done but not the answer.
 */
#include "game/foundation/UIRaycastUtils.h"

namespace game::foundation
{

bool UIRaycastUtils::Decide(const std::vector<engine::GameObject*>& hits, LayerMask layerMask, bool overray)
{
    for (const engine::GameObject* hit : hits)
    {
        const bool inMask = LayerMaskExtensions::IsInLayerMask(layerMask, hit->Layer());
        if (overray && inMask)
        {
            return true;
        }
        if (!overray && !inMask)
        {
            return false;
        }
    }
    // With no hits at all, both modes answer false.
    return !overray && !hits.empty();
}

}  // namespace game::foundation
