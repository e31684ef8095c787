#include "game/hud/PanelCommonOk.h"

#include "game/hud/PanelCommon.h"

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
    CloseWindow(WINDOW_NAME, [this] { OnOk(); });
}

void PanelCommonOk::Awake()
{
    BindButton(*this, buttonOk, [this] { Ok(); });
}

}  // namespace game::hud
