#include "game/objects/CampObject.h"

#include "game/level/GameResourceManager.h"

#include <algorithm>

namespace game::objects
{

int CampObject::MaxCharacters() const
{
    const auto& stock = level::GameResourceManager::I();
    return countCharacters + stock.UnblockedCharacters + stock.AdditionalCharacters;
}

int CampObject::BusyCharacters() const
{
    using Stages = level::BaseCharacter::Stages;
    const auto& characters = level::GameResourceManager::I().Characters;
    return static_cast<int>(
        std::count_if(characters.begin(), characters.end(),
                      [](const auto& character)
                      {
                          const Stages stage = character->Stage();
                          return stage == Stages::Ready || stage == Stages::InWay || stage == Stages::Working
                                 || (stage == Stages::Returning && !character->Backpack.empty());
                      }));
}

int CampObject::CountCharacters() const
{
    return MaxCharacters() - BusyCharacters();
}

}  // namespace game::objects
