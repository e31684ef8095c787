#pragma once

#include "game/bot/OrderChooser.h"

#include <vector>

namespace game::bot
{

// A market yields its goods on every trade, as often as it is ordered.
class MarketRule : public ObjectRule
{
public:
    [[nodiscard]] bool Handles(const level::BaseInObject& obj) const override;
    [[nodiscard]] int Yields(const level::BaseInObject& obj, level::Resource::Types type) const override;
};

// The unlit torches whose light would reach an object still in the dark, nearest first.
[[nodiscard]] std::vector<ObjectRef> TorchesReaching(const level::BaseInObject& obj);

}  // namespace game::bot
