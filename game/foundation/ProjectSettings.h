#pragma once

#include "engine/core/Routine.h"
#include "game/foundation/GlobalSingletonBehaviour.h"

#include <string>
#include <string_view>

namespace game::foundation
{

// Starts the application's configuration: reads the start-up switches from "settings.txt" in the
// packaged data, makes the saved language the current locale, has the profile store read the
// settings file and applies the stored volumes, then raises `isInit`, which the splash waits for.
class ProjectSettings final : public GlobalSingletonBehaviour<ProjectSettings>
{
public:
    static constexpr std::string_view TYPE_NAME = "ProjectSettings";
    static constexpr std::string_view AppVersion = "1.2.0";
    // The preferences key of the saved language.
    static constexpr std::string_view SavedLanguageKey = "SavedLanguage";
    static constexpr std::string_view SETTINGS_FILE = "settings.txt";
    static constexpr std::string_view DEFAULT_LANGUAGE = "en";

    // 1 or 2; both mark the settings ready.
    int typeOfLaunch = 1;
    // The tester keys work.
    bool isCheatEnabled = false;
    bool isTrophiesEnabled = true;
    std::string copyright;
    // The splash shows that distribution portal's logo on desktop.
    bool isKLV_build = false;
    bool isZDW_build = false;
    bool isQNT_build = false;
    bool isHX_build = false;
    bool isWPJ_build = false;
    std::string language;
    // Set in the scene: the splash shows its pictures at all.
    bool SpashEnabled = true;
    // Goes true once, when the settings are read and applied.
    bool isInit = false;

    // The start-up sequence; started when the singleton is created.
    [[nodiscard]] engine::Routine LoadSettings();

    // Takes the switches from the text of "settings.txt": key=value lines, each taken as the first
    // known key it contains anywhere. A value that an integer key cannot read is logged and the
    // switch keeps its value.
    void ParseSettings(std::string_view text);

    // Quits the application.
    void OnExit_Click();

protected:
    void DoAwake() override;

private:
    // The field an integer key sets: its truth, or the number itself for "launch_type".
    void SetInteger(std::string_view key, int value);
};

}  // namespace game::foundation
