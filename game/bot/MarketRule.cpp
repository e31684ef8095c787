/*
 * Answers what a market gives per trade and which torches could light a dark object. Both read the
 * level's current state and change nothing. The order search uses the first to find sources of a
 * resource and the second to pick a torch to light before an object it cannot yet use.
 */
#include "game/bot/MarketRule.h"

#include "game/level/GameManager.h"
#include "game/level/GameResourceManager.h"
#include "game/objects/MarketPlaceObject.h"
#include "game/objects/TorchObject.h"

#include <algorithm>

namespace game::bot
{

using level::BaseInObject;
using level::GameManager;

bool MarketRule::Handles(const BaseInObject& obj) const
{
    return dynamic_cast<const objects::MarketPlaceObject*>(&obj) != nullptr;
}

int MarketRule::Yields(const BaseInObject& obj, level::Resource::Types type) const
{
    const auto& market = dynamic_cast<const objects::MarketPlaceObject&>(obj);
    // A type the market does not sell counts 0, which keeps it out of the sources for that type.
    return level::GameResourceManager::GetCountResource(type, market.Resources);
}

std::vector<ObjectRef> TorchesReaching(const BaseInObject& obj)
{
    std::vector<std::pair<float, ObjectRef>> found;
    const engine::Vec2 at = obj.TargetPosition();
    for (const auto& ref : GameManager::I().Torchs())
    {
        const auto* torch = dynamic_cast<const objects::TorchObject*>(ref.live());
        if (torch == nullptr || torch->IsLit() || torch == &obj)
        {
            continue;
        }
        // The light stands where the torch does, near enough for a choice.
        const float distance = engine::Vec2::Distance(torch->TargetPosition(), at);
        // The edge of the radius counts as lit: with a radius of 5, a torch at distance 5 is kept
        // and one at 5.1 is not.
        if (distance <= torch->RadiusActivate())
        {
            found.emplace_back(distance, ref);
        }
    }
    // Only the distances are compared; torches equally far away keep their order from Torchs().
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<ObjectRef> torches;
    for (auto& entry : found)
    {
        torches.push_back(std::move(entry.second));
    }
    return torches;
}

}  // namespace game::bot
