#include "game/hud/PanelYesNo.h"

#include "game/hud/PanelCommon.h"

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
    CloseWindow(WINDOW_NAME, [this, result] { OnResultClose(result); });
}

void PanelYesNo::Awake()
{
    BindButton(*this, buttonYes, [this] { Yes(); });
    BindButton(*this, buttonNo, [this] { No(); });
}

}  // namespace game::hud
