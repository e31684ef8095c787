#pragma once

#include "game/objects/NormalResourceObject.h"

#include <string>

namespace game::objects
{

// A swamp worked once: afterwards it shows its peppered look, its node is walkable and it takes no
// more orders. It may start peppered.
class SwampObject : public NormalResourceObject
{
public:
    // The look of a used swamp.
    std::string pepperedSwamp;
    bool isPeppered = false;

    [[nodiscard]] bool CanBeUsed() const override { return !isPeppered; }

    [[nodiscard]] engine::Routine Use(ResourcesCallback callback) override;

protected:
    void Start() override;

private:
    // The peppered look without highlight or overlay.
    void ShowPeppered();
};

}  // namespace game::objects
