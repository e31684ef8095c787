#pragma once

#include "game/foundation/GlobalSingletonBehaviour.h"

#include <string_view>

namespace game::foundation
{

// The run-long owner of routines that belong to no scene: a wait started on it in one scene goes
// on through scene changes (`RoutineHelper::I().StartRoutine(...)`).
class RoutineHelper final : public GlobalSingletonBehaviour<RoutineHelper>
{
public:
    static constexpr std::string_view TYPE_NAME = "RoutineHelper";
};

}  // namespace game::foundation
