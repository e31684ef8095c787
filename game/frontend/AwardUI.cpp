#include "game/frontend/AwardUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/frontend/AwardScreenManager.h"

namespace game::frontend
{

void AwardUI::Init(bool unlocked)
{
    m_unlocked = unlocked;
    if (unlocked)
    {
        return;
    }
    if (auto* image = GetComponent<engine::Image>())
    {
        image->SetSpriteName(AwardScreenManager::I().DisabledAwardSprite());
    }
}

void AwardUI::OnPointerEnter(const engine::PointerEvent& /*event*/)
{
    AwardScreenManager::I().Show(*this);
}

void AwardUI::OnPointerExit(const engine::PointerEvent& event)
{
    // A finger leaves as it lifts: the tooltip it opened stays until the next tap.
    if (!event.Touch)
    {
        AwardScreenManager::I().Hide();
    }
}

void AwardUI::OnPointerClick(const engine::PointerEvent& /*event*/)
{
    AwardScreenManager::I().Show(*this);
}

}  // namespace game::frontend
