/*
 * Puts a text into the message window and closes the window from its one button.
 */
#include "game/hud/PanelCommonOk.h"

#include "game/foundation/WindowHelpers.h"

namespace game::hud
{

void PanelCommonOk::Init(const std::string& text)
{
    if (engine::Text* label = messageText.Get(*this))
    {
        label->Content = text;
    }
}

void PanelCommonOk::Ok()
{
    // OnOk is handed over as a callback, so CloseWindow decides when its handlers run.
    foundation::CloseWindow(WINDOW_NAME, [this] { OnOk(); });
}

void PanelCommonOk::Awake()
{
    foundation::BindButton(*this, buttonOk, [this] { Ok(); });
}

}  // namespace game::hud
