#pragma once

#include "engine/core/Event.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class Preferences;
}

namespace game::services
{

// One language the game can offer: the name shown and stored, the code of its text table and the
// platform's number for it.
struct LanguageOption
{
    std::string displayName;
    std::string code;
    int systemLanguage = 0;
};

// The language the device runs in; an id outside the offered seven for any other language.
struct DeviceLanguage
{
    std::string name;
    int id = 0;
};

// The seven languages the game can offer, English first.
[[nodiscard]] const std::vector<LanguageOption>& AllLanguages();

// The device language of a locale name such as "ru_RU.UTF-8"; an unknown one is "Unknown", 0.
[[nodiscard]] DeviceLanguage DeviceLanguageFromLocaleName(std::string_view localeName);
// From LC_ALL, LC_MESSAGES or LANG, the first one set.
[[nodiscard]] DeviceLanguage DeviceLanguageFromEnvironment();

// The player's language choice: kept in the preferences store under four keys and applied to the
// game's text tables. The offered groups are the shipped ones, in the order of AllLanguages.
class LanguageSelection
{
public:
    static constexpr std::string_view SavedLocaleKey = "saved locale";
    static constexpr std::string_view SavedLanguageKey = "saved language";
    static constexpr std::string_view SavedSystemLanguage = "saved system language";
    // Read by the start-up settings at the next launch.
    static constexpr std::string_view StartupLanguageKey = "SavedLanguage";

    using ApplyLocale = std::function<void(const std::string& code)>;

    LanguageSelection(engine::Preferences& preferences,
                      std::vector<LanguageOption> groups,
                      DeviceLanguage device,
                      ApplyLocale apply);

    [[nodiscard]] const std::vector<LanguageOption>& Groups() const { return m_groups; }

    // The group of the saved display name; without the key the default selection; none when the
    // saved name matches no group.
    [[nodiscard]] const LanguageOption* ActiveLocale() const;
    // The saved code; without it the code of the active locale (never a display name).
    [[nodiscard]] std::string ActiveLanguage() const;
    // The saved id; without it the device language's id.
    [[nodiscard]] int ActiveSystemLanguage() const;

    // The device language's group when offered, else English (else the first group).
    [[nodiscard]] const LanguageOption* DefaultLocale() const;

    // Re-applies the saved choice and rewrites all four keys; a choice that names no offered
    // language falls back to the default one.
    void Restore();

    // Stores the choice under the four keys, applies the code, then raises OnChangeLocale.
    void SetLocale(const LanguageOption& locale, const std::string& language, int systemLanguage);
    // Picks an offered language by its code; false (and nothing changes) for another code.
    bool Choose(std::string_view code);

    // The group whose flag the flag button shows; none leaves the flag unchanged.
    [[nodiscard]] const LanguageOption* FlagGroup() const;

    engine::Event<> OnChangeLocale;

private:
    [[nodiscard]] const LanguageOption* FindByCode(std::string_view code) const;
    void SaveStore();

    engine::Preferences& m_preferences;
    std::vector<LanguageOption> m_groups;
    DeviceLanguage m_device;
    ApplyLocale m_apply;
};

}  // namespace game::services
