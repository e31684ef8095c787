/*
 * Writes the localized hint into the label and sizes the window to it. Init only stores the key,
 * so it comes before enabling, or SetLocale is called after it. The language subscription lasts
 * from OnEnable to OnDisable.
 */
#include "game/hud/PanelHint.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/LocalizationManager.h"

namespace game::hud
{

void PanelHint::SetLocale()
{
    engine::Text* label = text.Get(*this);
    if (label == nullptr)
    {
        return;
    }
    label->Content = foundation::LocalizationManager::GetLocalizedString(key);
    if (auto* rect = GetComponent<engine::RectTransform>())
    {
        // Measured after the new content is set: a text 420 wide makes the window 720 wide, its
        // height unchanged.
        rect->SetSizeDelta({label->PreferredWidth() + BASE_WIDTH, rect->SizeDelta().Y});
    }
}

void PanelHint::OnEnable()
{
    SetLocale();
    foundation::LocalizationManager::Instance().OnLanguageLoaded.Add([this] { SetLocale(); }, this);
}

void PanelHint::OnDisable()
{
    // Safe to run twice: a close from a close callback hides the window once more.
    if (foundation::LocalizationManager::Inited())
    {
        foundation::LocalizationManager::Instance().OnLanguageLoaded.RemoveAll(this);
    }
}

}  // namespace game::hud
