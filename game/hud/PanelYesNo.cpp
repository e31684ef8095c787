#include "game/hud/PanelYesNo.h"

#include "game/foundation/WindowHelpers.h"

namespace game::hud
{

void PanelYesNo::Init(const std::string& text)
{
    if (engine::Text* label = message.Get(*this))
    {
        label->Content = text;
    }
}

void PanelYesNo::Yes()
{
    CloseWith(true);
}

void PanelYesNo::No()
{
    CloseWith(false);
}

void PanelYesNo::CloseWith(bool result)
{
    // A second press while closing starts the close again with its own answer; the first close
    // never finishes, so one answer is given.
    foundation::CloseWindow(WINDOW_NAME, [this, result] { OnResultClose(result); });
}

void PanelYesNo::Awake()
{
    foundation::BindButton(*this, buttonYes, [this] { Yes(); });
    foundation::BindButton(*this, buttonNo, [this] { No(); });
}

}  // namespace game::hud
