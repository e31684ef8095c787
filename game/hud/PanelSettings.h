#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ComponentLink.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <string_view>

namespace game::hud
{

// The settings window of the level's pause window and the menu: two volume sliders that act at
// once, and OK, which writes the settings file. There is no cancel: a volume moved stays in force
// and is written with the next settings save.
class PanelSettings final : public engine::Component
{
public:
    static constexpr std::string_view WINDOW_NAME = "PanelSettings";
    static constexpr std::string_view APP_VERSION_KEY = "gui_app_version";

    engine::ComponentLink<engine::Slider> soundSlider;
    engine::ComponentLink<engine::Slider> musicSlider;
    // Always hidden by this window.
    engine::ComponentLink<engine::GameObject> fullscreenToggle;
    engine::ComponentLink<engine::GameObject> cursorToggle;
    engine::ComponentLink<engine::Text> copyrightText;
    engine::ComponentLink<engine::Text> versionText;
    engine::ComponentLink<engine::Button> buttonOk;

    // The sliders from the stored volumes.
    void ApplySettings();
    void Ok();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    static void OnSoundChanged(float value);
    static void OnMusicChanged(float value);
};

}  // namespace game::hud
