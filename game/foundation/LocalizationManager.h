#pragma once

#include "game/foundation/GlobalSingletonBehaviour.h"

#include <string>
#include <string_view>
#include <utility>

namespace game::foundation
{

// The localized texts of the current language. So far the current locale code, which start-up
// sets; loading the locale's table when it is set comes with the localization work.
class LocalizationManager final : public GlobalSingletonBehaviour<LocalizationManager>
{
public:
    static constexpr std::string_view TYPE_NAME = "LocalizationManager";

    [[nodiscard]] const std::string& CurrentLocale() const { return m_currentLocale; }

    void SetCurrentLocale(std::string code) { m_currentLocale = std::move(code); }

private:
    std::string m_currentLocale;
};

}  // namespace game::foundation
