/*
 * Reads the start-up settings file and brings up what depends on it. DoAwake starts the
 * LoadSettings routine, which waits for the text, lets ParseSettings fill the fields line by line,
 * then sets the language, settles the launch type and applies the saved volumes from the profile
 * store. Lines that cannot be used leave their field alone, so start-up goes on with the values
 * already there.
 */
#include "game/foundation/ProjectSettings.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/Preferences.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/PlayerProfileManager.h"
#include "game/foundation/StreamingAssetsLoader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <utility>

namespace game::foundation
{

namespace
{

// Searched in this order: the first one a line contains names it.
constexpr std::array<std::string_view, 9> KEYS = {"launch_type", "cheats",    "trophies",
                                                  "copyright",   "KLV_build", "ZDW_build",
                                                  "QNT_build",   "HX_build",  "WPJ_build"};

// The result is a view into `text`, empty when there is nothing but space. For " 1\r" the first
// and last kept positions are both 1, so the length is 1 - 1 + 1 and "1" remains, which also makes
// files with CRLF line ends work.
std::string_view Trimmed(std::string_view text)
{
    constexpr std::string_view SPACE = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(SPACE);
    if (first == std::string_view::npos)
    {
        return {};
    }
    return text.substr(first, text.find_last_not_of(SPACE) - first + 1);
}

// A decimal integer with an optional sign, the whole text.
std::optional<int> DecimalInteger(std::string_view text)
{
    // std::from_chars takes a minus sign but not a plus, so the plus is removed by hand. Without
    // the inner test "+-5" would then pass as -5.
    if (!text.empty() && text.front() == '+')
    {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-')
        {
            return std::nullopt;
        }
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing stops at the first character that is no digit, so the end must be compared as well:
    // "12abc" reads 12 and is refused. A number too large for int sets the error and is refused
    // too.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
    {
        return std::nullopt;
    }
    return value;
}

}  // namespace

void ProjectSettings::DoAwake()
{
    StartRoutine(LoadSettings());
}

void ProjectSettings::ParseSettings(std::string_view text)
{
    std::size_t start = 0;
    // The bound is inclusive so that the last line needs no newline. For "a=1\n", size 4, the
    // second pass starts at 4, sees an empty line that matches no key, and moves start to 5, which
    // ends the loop.
    while (start <= text.size())
    {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        const std::size_t equals = line.find('=');
        // The split is at the first "=", so later ones stay in the value. A line without one is
        // its own value.
        const std::string_view value =
            Trimmed(equals == std::string_view::npos ? line : line.substr(equals + 1));
        const auto key =
            std::find_if(KEYS.begin(), KEYS.end(),
                         [line](std::string_view k) { return line.find(k) != std::string_view::npos; });
        if (key == KEYS.end())
        {
            continue;
        }
        // Handled before the integer step, since this is the one key whose value is free text.
        if (*key == "copyright")
        {
            copyright = std::string(value);
            continue;
        }
        const std::optional<int> number = DecimalInteger(value);
        if (!number)
        {
            engine::log::Warning("{}: the line \"{}\" gives {} no integer; kept as it was", SETTINGS_FILE,
                                 Trimmed(line), *key);
            continue;
        }
        SetInteger(*key, *number);
    }
}

// The launch type is stored as given, and LoadSettings checks its range later. For the switches
// any number but 0 means on, negative ones included.
void ProjectSettings::SetInteger(std::string_view key, int value)
{
    if (key == "launch_type")
    {
        typeOfLaunch = value;
        return;
    }
    const std::array<std::pair<std::string_view, bool*>, 7> switches = {{{"cheats", &isCheatEnabled},
                                                                         {"trophies", &isTrophiesEnabled},
                                                                         {"KLV_build", &isKLV_build},
                                                                         {"ZDW_build", &isZDW_build},
                                                                         {"QNT_build", &isQNT_build},
                                                                         {"HX_build", &isHX_build},
                                                                         {"WPJ_build", &isWPJ_build}}};
    for (const auto& [name, field] : switches)
    {
        if (name == key)
        {
            *field = value != 0;
        }
    }
}

engine::Routine ProjectSettings::LoadSettings()
{
    const std::string text = co_await StreamingAssetsLoader::GetText(std::string(SETTINGS_FILE));
    if (!text.empty())
    {
        ParseSettings(text);
    }

    // From here on everything happens in this one frame, so once the splash sees isInit the locale
    // load has started, the profiles are loaded and the volumes are set.
    const auto* preferences = world().Service<engine::Preferences>();
    // The default language serves both when there is no preferences service and when no language
    // was saved.
    language = preferences != nullptr ? preferences->GetString(SavedLanguageKey, DEFAULT_LANGUAGE)
                                      : std::string(DEFAULT_LANGUAGE);
    LocalizationManager::Instance().SetCurrentLocale(language);

    if (typeOfLaunch != 1 && typeOfLaunch != 2)
    {
        // Start-up must complete: any other launch type counts as the default one.
        engine::log::Warning("{}: launch_type {} is neither 1 nor 2; taken as 1", SETTINGS_FILE,
                             typeOfLaunch);
        typeOfLaunch = 1;
    }
    // No co_await may be added below this line: a pause would let others see isInit while the
    // store and the volumes are not ready.
    isInit = true;

    PlayerProfileManager& store = PlayerProfileManager::I();
    store.LoadSettings();
    const SettingsData& settings = store.Settings();
    // GetValue is handed the default but its result can still be empty, so value_or gives the same
    // default again and a volume is set in either case.
    AudioManager::Instance().SetVolumeSounds(
        settings.GetValue<float>(SettingsData::SOUND_VOLUME_ID, SettingsData::DEFAULT_SOUND_VOLUME)
            .value_or(SettingsData::DEFAULT_SOUND_VOLUME));
    AudioManager::Instance().SetVolumeMusic(
        settings.GetValue<float>(SettingsData::MUSIC_VOLUME_ID, SettingsData::DEFAULT_MUSIC_VOLUME)
            .value_or(SettingsData::DEFAULT_MUSIC_VOLUME));
}

void ProjectSettings::OnExit_Click()
{
    world().RequestQuit();
}

}  // namespace game::foundation
