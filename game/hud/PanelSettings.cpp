/*
 * Connects the two volume sliders to the stored settings and the audio manager. Awake fills the
 * texts and subscribes to the sliders and the button; OnEnable loads the sliders from the settings
 * each time, so a reopened window shows the present values. A slider change goes to the settings
 * and the audio at once, while the file is written only in Ok.
 */
#include "game/hud/PanelSettings.h"

#include "engine/core/Log.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/PlayerProfileManager.h"
#include "game/foundation/ProjectSettings.h"
#include "game/foundation/SettingsData.h"
#include "game/foundation/WindowHelpers.h"

#include <string>

namespace game::hud
{

namespace
{
using foundation::SettingsData;

// The fallback serves twice: as the default handed to GetValue, and through value_or when the
// result is still empty.
float Stored(std::string_view key, float fallback)
{
    return foundation::PlayerProfileManager::I().Settings().GetValue<float>(key, fallback).value_or(fallback);
}
}  // namespace

void PanelSettings::OnSoundChanged(float value)
{
    // Stored as well as applied, so the settings and the audible volume agree after each move of
    // the slider, before OK is pressed.
    foundation::PlayerProfileManager::I().Settings().SetValue(SettingsData::SOUND_VOLUME_ID, value);
    foundation::AudioManager::I().SetVolumeSounds(value);
}

void PanelSettings::OnMusicChanged(float value)
{
    foundation::PlayerProfileManager::I().Settings().SetValue(SettingsData::MUSIC_VOLUME_ID, value);
    foundation::AudioManager::I().SetVolumeMusic(value);
}

void PanelSettings::Awake()
{
    if (engine::Text* text = copyrightText.Get(*this))
    {
        text->Content = foundation::ProjectSettings::I().copyright;
    }
    if (engine::Text* text = versionText.Get(*this))
    {
        text->Content = foundation::LocalizationManager::GetLocalizedString(APP_VERSION_KEY) + " "
                        + std::string(foundation::ProjectSettings::AppVersion);
    }
    if (engine::Slider* slider = soundSlider.Get(*this))
    {
        slider->OnValueChanged.Add(&PanelSettings::OnSoundChanged, this);
    }
    if (engine::Slider* slider = musicSlider.Get(*this))
    {
        slider->OnValueChanged.Add(&PanelSettings::OnMusicChanged, this);
    }
    foundation::BindButton(*this, buttonOk, [this] { Ok(); });
}

void PanelSettings::OnEnable()
{
    // The list holds pointers to the links themselves; a link that finds no object is skipped.
    for (auto* toggle : {&fullscreenToggle, &cursorToggle})
    {
        if (engine::GameObject* object = toggle->Get(*this))
        {
            object->SetActive(false);
        }
    }
    ApplySettings();
}

void PanelSettings::ApplySettings()
{
    if (engine::Slider* slider = soundSlider.Get(*this))
    {
        slider->SetValue(Stored(SettingsData::SOUND_VOLUME_ID, SettingsData::DEFAULT_SOUND_VOLUME));
    }
    if (engine::Slider* slider = musicSlider.Get(*this))
    {
        slider->SetValue(Stored(SettingsData::MUSIC_VOLUME_ID, SettingsData::DEFAULT_MUSIC_VOLUME));
    }
}

void PanelSettings::Ok()
{
    // A failed write is only logged and the window closes all the same, so the player is never
    // held here by a file error.
    if (!foundation::PlayerProfileManager::I().SaveSettings())
    {
        engine::log::Warning("Settings window: the settings file was not written");
    }
    foundation::CloseWindow(WINDOW_NAME);
}

}  // namespace game::hud
