/*
 * Connects the language choice to the scene: the manager builds a LanguageSelection from the
 * shipped languages when it wakes, and each language button finds that manager, sends it clicks
 * and redraws its mark when the choice changes. The manager owns the selection, while buttons keep
 * a plain pointer to the manager. Registration binds the button's fields to the names used to fill
 * them.
 */
#include "game/services/LanguageComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/io/Preferences.h"
#include "game/foundation/LinkFields.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/WindowHelpers.h"

#include <algorithm>

namespace game::services
{

void EditionsLocalizationManager::Awake()
{
    auto* preferences = world().Service<engine::Preferences>();
    if (preferences == nullptr)
    {
        return;
    }
    std::vector<LanguageOption> groups;
    const std::vector<std::string> shipped = foundation::LocalizationManager::ShippedLocales();
    for (const LanguageOption& option : AllLanguages())
    {
        // Only languages with a shipped text table are offered; looping over AllLanguages keeps
        // its order whatever order the locales come in.
        if (std::ranges::find(shipped, option.code) != shipped.end())
        {
            groups.push_back(option);
        }
    }
    m_selection = std::make_unique<LanguageSelection>(
        *preferences, std::move(groups), DeviceLanguageFromEnvironment(),
        [](const std::string& code) { foundation::LocalizationManager::Instance().SetCurrentLocale(code); });
    // Applies the locale at once through the callback above, before any button can have subscribed
    // to this selection.
    m_selection->Restore();
}

void LocalizationChangeButton::Awake()
{
    m_manager = world().FindFirstOfType<EditionsLocalizationManager>(true);
    // The selection exists only once the manager's Awake has run with a preferences store; without
    // it this button subscribes to nothing.
    if (m_manager != nullptr && m_manager->Selection() != nullptr)
    {
        m_manager->Selection()->OnChangeLocale.Add([this] { OnChangeLocale(); }, this);
    }
    foundation::BindButton(*this, button,
                           [this]
                           {
                               if (m_manager != nullptr && m_manager->Selection() != nullptr)
                               {
                                   m_manager->Selection()->Choose(code);
                               }
                           });
}

void LocalizationChangeButton::OnEnable()
{
    // Sets the mark's first state, since the event comes only with later changes.
    OnChangeLocale();
}

void LocalizationChangeButton::OnDestroy()
{
    if (m_manager != nullptr && m_manager->Selection() != nullptr)
    {
        m_manager->Selection()->OnChangeLocale.RemoveAll(this);
    }
}

void LocalizationChangeButton::OnChangeLocale()
{
    engine::GameObject* mark = selectedLocaleObject.Get(*this);
    if (mark == nullptr)
    {
        return;
    }
    const LanguageSelection* selection = m_manager != nullptr ? m_manager->Selection() : nullptr;
    const LanguageOption* active = selection != nullptr ? selection->ActiveLocale() : nullptr;
    // With no active language the mark is hidden.
    mark->SetActive(active != nullptr && active->code == code);
}

void RegisterServicesComponents(engine::ComponentRegistry& registry)
{
    using foundation::Link;
    registry.Register<EditionsLocalizationManager>(std::string(EditionsLocalizationManager::TYPE_NAME));
    registry.Register<LocalizationChangeButton>("LocalizationChangeButton")
        .Field("code", &LocalizationChangeButton::code)
        .Field("button", Link(&LocalizationChangeButton::button))
        .Field("selectedLocaleObject", Link(&LocalizationChangeButton::selectedLocaleObject));
}

}  // namespace game::services
