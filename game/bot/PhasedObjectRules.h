#pragma once

#include "game/bot/OrderChooser.h"

namespace game::bot
{

// A bush counts for its grow and its take task, and yields fruit only while it is ripe.
class BushRule : public ObjectRule
{
public:
    [[nodiscard]] bool Handles(const level::BaseInObject& obj) const override;
    [[nodiscard]] bool Advances(const level::BaseInObject& obj, std::string_view taskKey) const override;
    [[nodiscard]] int Yields(const level::BaseInObject& obj, level::Resource::Types type) const override;
};

// An altar counts for its activation and its take task.
class AltarRule : public ObjectRule
{
public:
    [[nodiscard]] bool Handles(const level::BaseInObject& obj) const override;
    [[nodiscard]] bool Advances(const level::BaseInObject& obj, std::string_view taskKey) const override;
};

// A bridge that a switch of the level opens is opened by throwing the switch rather than by its
// repair: the switch costs a character and no material.
class SwitchedBridgeRule : public ObjectRule
{
public:
    [[nodiscard]] bool Handles(const level::BaseInObject& obj) const override;
    [[nodiscard]] std::vector<ObjectRef> Prerequisites(const level::BaseInObject& obj,
                                                       const OrderChooser& chooser) const override;
};

// A production building whose fire shrine went out is blocked and takes no order: the shrine is
// lit again first.
class ProductionRule : public BuildingRule
{
public:
    [[nodiscard]] bool Handles(const level::BaseInObject& obj) const override;
    [[nodiscard]] std::vector<ObjectRef> Prerequisites(const level::BaseInObject& obj,
                                                       const OrderChooser& chooser) const override;
};

}  // namespace game::bot
