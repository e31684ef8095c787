#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ComponentLink.h"
#include "game/services/LanguageSelection.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine
{
class ComponentRegistry;
}

namespace game::services
{

// Offers the shipped languages in its scene and restores the saved choice when it wakes. Without
// a preferences store (a bare test world) it offers nothing.
class EditionsLocalizationManager final : public engine::Component
{
public:
    static constexpr std::string_view TYPE_NAME = "EditionsLocalizationManager";

    [[nodiscard]] LanguageSelection* Selection() { return m_selection.get(); }

protected:
    void Awake() override;

private:
    std::unique_ptr<LanguageSelection> m_selection;
};

// One language's button: a click chooses its language; the check mark shows on the chosen one.
class LocalizationChangeButton final : public engine::Component
{
public:
    std::string code;
    engine::ComponentLink<engine::Button> button;
    engine::ComponentLink<engine::GameObject> selectedLocaleObject;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnChangeLocale();

    EditionsLocalizationManager* m_manager = nullptr;
};

void RegisterServicesComponents(engine::ComponentRegistry& registry);

}  // namespace game::services
