// The in-level bonuses of the level controller.
#include "game/level/GameManager.h"
#include "game/level/NeighbourServices.h"

#include <algorithm>

namespace game::level
{

namespace
{
// The timed game bonus shortens every cooldown by this factor.
constexpr float COOLDOWN_BONUS_FACTOR = 0.9F;

void Fill(bool offered, float& charge, float cooldown, float precent)
{
    if (offered)
    {
        charge = std::clamp(charge + cooldown * precent / 100.0F, 0.0F, cooldown);
    }
}
}  // namespace

void GameManager::AddFillBonusPrecent(float precent)
{
    const float factor = BonuseIsActive(GameBonusTypes::LevelBonusCooldown) ? COOLDOWN_BONUS_FACTOR : 1.0F;
    Fill(ResourceBonusNeed, resourceCooldownBonusDown, resourceBonusCooldown * factor, precent);
    Fill(SpeedBonusNeed, speedCooldownBonusDown, speedBonusCooldown * factor, precent);
    Fill(WorkerBonusNeed, workerCooldownBonusDown, workerBonusCooldown * factor, precent);
    Fill(WorkBonusNeed, workCooldownBonusDown, workBonusCooldown * factor, precent);
    // TODO: the bars' puff effect plays here once the bonus buttons exist.
}

}  // namespace game::level
