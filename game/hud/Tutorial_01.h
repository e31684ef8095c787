#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/hud/LevelTutorial.h"

#include <string_view>

namespace game::hud
{

// The first level's tutorial: gather food, wood and stone, build the gold mine, pick its gold,
// use the harbour, then clear the wood obstacle once it can be cleared.
class Tutorial_01 final : public LevelTutorial
{
public:
    static constexpr std::string_view TYPE_NAME = "Tutorial_01";
    // The gold's arrow waits this long after the builders of the mine came home.
    static constexpr float GOLD_DELAY = 3.5F;

    // The kinds ordered and brought home so far, counted once each gather step runs.
    int foodClicked = 0;
    int woodClicked = 0;
    int stoneClicked = 0;
    int foodPicked = 0;
    int woodPicked = 0;
    int stonePicked = 0;
    engine::WeakRef<level::BaseInObject> obst_wood;

    void Launch() override;

private:
    void Objects_AddedInOrder(level::BaseInObject& obj);
    void OnArriveObjects(level::BaseInObject* obj);
    void Goldmine_AddedInOrder();
    void OnArriveHomeGoldmine();
    [[nodiscard]] engine::Routine IEWaitGoldmine();
    void Gold_AddedInOrder();
    void OnArriveHomeGold();
    void Port_AddedInOrder();
    void Obst_Wood_OnBecameAvailable();
    void Obst_Wood_AddedInOrder();
    // Whether all three gather steps are done: each counter above 0.
    [[nodiscard]] bool CheckClickedResources() const;
};

}  // namespace game::hud
