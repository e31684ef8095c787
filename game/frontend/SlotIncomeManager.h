#pragma once

#include "engine/core/Event.h"
#include "game/foundation/GlobalSingletonBehaviour.h"

#include <string_view>

namespace game::frontend
{

// The timed income of slot-machine gems: every `incomeDuration` seconds of game time (a paused
// level pauses it) the current player gets 10 gems, with no upper bound. It is placed in a scene
// and from then on lives across scene loads; code never makes one, so callers ask `Inited`.
// A period that ends while no profile is current waits, full, until one is, and pays it then.
class SlotIncomeManager final : public foundation::GlobalSingletonBehaviour<SlotIncomeManager>
{
public:
    static constexpr std::string_view TYPE_NAME = "SlotIncomeManager";
    static constexpr int INCOME_GEMS = 10;

    // Set in the scene: the period, and the gem count from which the slot machine shows its
    // "maximum" panel instead of the countdown.
    float incomeDuration = 600.0F;
    float maxValue = 50.0F;

    // Raised after each payment, once the profile holds the new count (the slot machine animates
    // the gain).
    engine::Event<> OnIncome;

    [[nodiscard]] float IncomeDuration() const { return incomeDuration; }

    [[nodiscard]] float MaxValue() const { return maxValue; }

    // Game time elapsed in the current period; not saved.
    [[nodiscard]] float TimeDown() const { return timeDown; }

protected:
    void Update() override;

private:
    float timeDown = 0.0F;
};

}  // namespace game::frontend
