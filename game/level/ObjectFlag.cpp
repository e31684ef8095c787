/*
 * Writes a queue number into a text label found once in Awake; while the label is missing or gone,
 * SetNumber does nothing.
 */
#include "game/level/ObjectFlag.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

#include <string>

namespace game::level
{

void ObjectFlag::Awake()
{
    engine::Transform* holder = &transform();
    if (!queueNumberTextName.empty())
    {
        // Find can come back null, which ends in the same logged error as an object without a
        // Text.
        holder = transform().Find(queueNumberTextName);
    }
    engine::Text* text = holder != nullptr ? holder->Owner().GetComponent<engine::Text>() : nullptr;
    if (text == nullptr)
    {
        engine::log::Error("Flag \"{}\" has no text \"{}\" for its number", Name(), queueNumberTextName);
        return;
    }
    queueNumberText = text;
}

void ObjectFlag::SetNumber(int number)
{
    if (engine::Text* text = queueNumberText.live())
    {
        text->Content = std::to_string(number);
    }
}

void ObjectFlag::SetActive(bool value)
{
    gameObject().SetActive(value);
}

}  // namespace game::level
