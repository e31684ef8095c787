/*
 * Plays the click sound when its element is clicked; an element without a Button counts as
 * interactable and sounds too.
 */
#include "game/foundation/ButtonClickSfx.h"

#include "engine/ui/Button.h"
#include "game/foundation/AudioWrapper.h"

namespace game::foundation
{

void ButtonClickSfx::OnPointerClick(const engine::PointerEvent& /*event*/)
{
    const engine::Button* button = GetComponent<engine::Button>();
    if (button == nullptr || button->Interactable())
    {
        AudioWrapper::I().PlaySfx(CLICK_SOUND);
    }
}

}  // namespace game::foundation
