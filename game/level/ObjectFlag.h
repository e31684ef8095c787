#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine
{
class Text;
}  // namespace engine

namespace game::level
{

// The numbered queue flag over an ordered map object.
class ObjectFlag : public engine::Component
{
public:
    // The label the number is written into: the text of the template child of that name (the
    // flag's own object when the name is empty).
    std::string queueNumberTextName;
    engine::Ref<engine::Text> queueNumberText;

    // Writes the number as decimal text.
    void SetNumber(int number);
    // Shows or hides the flag.
    void SetActive(bool value);

protected:
    void Awake() override;
};

}  // namespace game::level
