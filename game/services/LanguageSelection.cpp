/*
 * Works out which language to use and stores it: locale names from the environment are matched to
 * a fixed table, then a LanguageSelection weighs the saved keys against the offered groups and the
 * device language. Restore and Choose both end in SetLocale, which writes the keys, applies the
 * code and raises the event. The lookups return pointers into m_groups, which isn't changed after
 * construction, so they last as long as the selection.
 */
#include "game/services/LanguageSelection.h"

#include "engine/core/Log.h"
#include "engine/io/Preferences.h"

#include <cstdlib>

namespace game::services
{

const std::vector<LanguageOption>& AllLanguages()
{
    static const std::vector<LanguageOption> languages{
        {"English", "en", 10}, {"Dutch", "nl", 9}, {"French", "fr", 14}, {"German", "de", 15},
        {"Russian", "ru", 30}, {"Czech", "cs", 7}, {"Polish", "pl", 27},
    };
    return languages;
}

DeviceLanguage DeviceLanguageFromLocaleName(std::string_view localeName)
{
    // "ru_RU.UTF-8" is cut at the underscore to "ru"; a name without a separator is used whole,
    // because substr with npos takes the rest.
    const std::string_view code = localeName.substr(0, localeName.find_first_of("_.@"));
    for (const LanguageOption& option : AllLanguages())
    {
        // The country code "cz" is taken for Czech as well as the language code "cs".
        if (code == option.code || (option.code == "cs" && code == "cz"))
        {
            return {option.displayName, option.systemLanguage};
        }
    }
    return {"Unknown", 0};
}

DeviceLanguage DeviceLanguageFromEnvironment()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* value = std::getenv(name);
        // A variable set to an empty text counts as unset, so the search goes on to the next one.
        if (value != nullptr && *value != '\0')
        {
            return DeviceLanguageFromLocaleName(value);
        }
    }
    return DeviceLanguageFromLocaleName("en");
}

LanguageSelection::LanguageSelection(engine::Preferences& preferences,
                                     std::vector<LanguageOption> groups,
                                     DeviceLanguage device,
                                     ApplyLocale apply)
    : m_preferences(preferences)
    , m_groups(std::move(groups))
    , m_device(std::move(device))
    , m_apply(std::move(apply))
{
}

const LanguageOption* LanguageSelection::FindByCode(std::string_view code) const
{
    for (const LanguageOption& group : m_groups)
    {
        if (group.code == code)
        {
            return &group;
        }
    }
    return nullptr;
}

const LanguageOption* LanguageSelection::DefaultLocale() const
{
    for (const LanguageOption& group : m_groups)
    {
        // A device id of 0 matches no entry of AllLanguages, so an unknown device language falls
        // through to English.
        if (group.systemLanguage == m_device.id)
        {
            return &group;
        }
    }
    if (const LanguageOption* english = FindByCode("en"))
    {
        return english;
    }
    return m_groups.empty() ? nullptr : &m_groups.front();
}

const LanguageOption* LanguageSelection::ActiveLocale() const
{
    if (!m_preferences.HasKey(SavedLocaleKey))
    {
        return DefaultLocale();
    }
    const std::string saved = m_preferences.GetString(SavedLocaleKey);
    for (const LanguageOption& group : m_groups)
    {
        if (group.displayName == saved)
        {
            return &group;
        }
    }
    return nullptr;
}

std::string LanguageSelection::ActiveLanguage() const
{
    if (m_preferences.HasKey(SavedLanguageKey))
    {
        return m_preferences.GetString(SavedLanguageKey);
    }
    const LanguageOption* locale = ActiveLocale();
    return locale != nullptr ? locale->code : std::string("en");
}

int LanguageSelection::ActiveSystemLanguage() const
{
    return m_preferences.GetInt(SavedSystemLanguage, m_device.id);
}

void LanguageSelection::Restore()
{
    // Without the key ActiveLocale would return the default; the check sends that case to the
    // fallback below, where leftover code and id keys are ignored.
    const LanguageOption* locale = m_preferences.HasKey(SavedLocaleKey) ? ActiveLocale() : nullptr;
    if (locale != nullptr)
    {
        // A code edited to a table that does not ship would load nothing now and at every launch.
        std::string language = ActiveLanguage();
        if (FindByCode(language) == nullptr)
        {
            // For example, a saved "German" with the code "xx" is stored again with "de", and with
            // the saved id, or 15 when no id was saved.
            language = locale->code;
        }
        SetLocale(*locale, language,
                  m_preferences.HasKey(SavedSystemLanguage) ? ActiveSystemLanguage()
                                                            : locale->systemLanguage);
        return;
    }
    const LanguageOption* fallback = DefaultLocale();
    if (fallback == nullptr)
    {
        return;
    }
    // The device's id only when the device language is the one chosen, so the check mark shows.
    SetLocale(*fallback, fallback->code,
              fallback->systemLanguage == m_device.id ? m_device.id : fallback->systemLanguage);
}

void LanguageSelection::SaveStore()
{
    if (!m_preferences.Save().Ok())
    {
        engine::log::Warning("the language choice could not be saved");
    }
}

void LanguageSelection::SetLocale(const LanguageOption& locale,
                                  const std::string& language,
                                  int systemLanguage)
{
    // Each key is saved as it is written; a failed save only logs, and the choice still takes
    // effect for this run.
    m_preferences.SetString(SavedLocaleKey, locale.displayName);
    SaveStore();
    m_preferences.SetString(SavedLanguageKey, language);
    SaveStore();
    m_preferences.SetInt(SavedSystemLanguage, systemLanguage);
    SaveStore();
    m_preferences.SetString(StartupLanguageKey, language);
    SaveStore();
    if (m_apply)
    {
        // Applied before the event, so listeners run after both the new keys and the new code are
        // in place.
        m_apply(language);
    }
    OnChangeLocale();
}

bool LanguageSelection::Choose(std::string_view code)
{
    const LanguageOption* locale = FindByCode(code);
    if (locale == nullptr)
    {
        return false;
    }
    // SetLocale runs callbacks and listeners, and the code is read again for the log after it; the
    // copy does not depend on what they do.
    const LanguageOption chosen = *locale;
    SetLocale(chosen, chosen.code, chosen.systemLanguage);
    engine::log::Info("{}", chosen.code);
    return true;
}

const LanguageOption* LanguageSelection::FlagGroup() const
{
    if (m_preferences.HasKey(SavedLocaleKey))
    {
        return ActiveLocale();
    }
    // Unlike DefaultLocale there is no fallback to English: a device language that isn't offered
    // gives null.
    for (const LanguageOption& group : m_groups)
    {
        if (group.systemLanguage == m_device.id)
        {
            return &group;
        }
    }
    return nullptr;
}

}  // namespace game::services
