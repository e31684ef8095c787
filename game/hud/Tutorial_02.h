#pragma once

#include "engine/core/Ref.h"
#include "game/hud/LevelTutorial.h"

#include <string_view>

namespace game::hud
{

// The second level's tutorial: pick the bush, then upgrade the camp once that can be ordered.
class Tutorial_02 final : public LevelTutorial
{
public:
    static constexpr std::string_view TYPE_NAME = "Tutorial_02";

    // The camp as it was when its upgrade became available.
    engine::WeakRef<level::BaseInObject> cachedTent;

    void Launch() override;

private:
    void Bush_AddedInOrder();
    void OnArriveHomeBush();
    void Tent_OnBecameAvailable(level::BaseInObject& tent);
    void OnTentAddedInOrder(level::BaseInObject& obj);
};

}  // namespace game::hud
