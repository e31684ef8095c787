#include "game/hud/PanelCommon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/foundation/KSW_WindowManager.h"

namespace game::hud
{

void BindButton(engine::Component& owner,
                engine::ComponentLink<engine::Button>& button,
                std::function<void()> onClick)
{
    engine::Button* target = button.Get(owner);
    if (target == nullptr)
    {
        engine::log::Warning("Window \"{}\": no button at \"{}\"", owner.gameObject().Name(), button.Path());
        return;
    }
    target->OnClick.Add(std::move(onClick), &owner);
}

void OpenWindow(std::string_view name)
{
    if (foundation::KSW_WindowManager::Inited())
    {
        foundation::KSW_WindowManager::I().OpenWindow(nullptr, nullptr, name, false, true, false);
    }
}

void CloseWindow(std::string_view name, std::function<void()> onFinishClose)
{
    if (foundation::KSW_WindowManager::Inited())
    {
        foundation::KSW_WindowManager::I().CloseWindow(nullptr, std::move(onFinishClose), name, false, false);
    }
}

std::string ReplaceMark(std::string text, std::string_view mark, std::string_view value)
{
    if (mark.empty())
    {
        return text;
    }
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
    {
        text.replace(at, mark.size(), value);
    }
    return text;
}

}  // namespace game::hud
