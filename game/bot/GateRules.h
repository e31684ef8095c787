#pragma once

#include "game/bot/OrderChooser.h"

namespace game::bot
{

// A gate opens when its key is picked up: the key comes first.
class GateRule : public ObjectRule
{
public:
    [[nodiscard]] bool Handles(const objects::BaseInObject& obj) const override;
    [[nodiscard]] std::vector<ObjectRef> Prerequisites(const objects::BaseInObject& obj,
                                                       const OrderChooser& chooser) const override;
    [[nodiscard]] bool Orderable(const objects::BaseInObject& obj) const override;
};

// A button gate opens when both its buttons are held at once: it stands for Jason's button.
class ButtonGateRule : public ObjectRule
{
public:
    [[nodiscard]] bool Handles(const objects::BaseInObject& obj) const override;
    [[nodiscard]] std::vector<ObjectRef> Prerequisites(const objects::BaseInObject& obj,
                                                       const OrderChooser& chooser) const override;
    [[nodiscard]] bool Orderable(const objects::BaseInObject& obj) const override;
};

// The buttons of a pair go out together: Medea's is ordered first, Jason's at once after it, and
// only Jason's counts for the press task, so the pair is not taken for done when one is on its way.
class ButtonRule : public ObjectRule
{
public:
    [[nodiscard]] bool Handles(const objects::BaseInObject& obj) const override;
    [[nodiscard]] bool Advances(const objects::BaseInObject& obj, std::string_view taskKey) const override;
    [[nodiscard]] std::vector<ObjectRef> Prerequisites(const objects::BaseInObject& obj,
                                                       const OrderChooser& chooser) const override;
};

// A bush counts for its grow and its take task, and yields fruit only while it is ripe.
class BushRule : public ObjectRule
{
public:
    [[nodiscard]] bool Handles(const objects::BaseInObject& obj) const override;
    [[nodiscard]] bool Advances(const objects::BaseInObject& obj, std::string_view taskKey) const override;
    [[nodiscard]] int Yields(const objects::BaseInObject& obj, level::Resource::Types type) const override;
};

// An altar counts for its activation and its take task.
class AltarRule : public ObjectRule
{
public:
    [[nodiscard]] bool Handles(const objects::BaseInObject& obj) const override;
    [[nodiscard]] bool Advances(const objects::BaseInObject& obj, std::string_view taskKey) const override;
};

}  // namespace game::bot
