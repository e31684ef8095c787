/*
 * Runs two notices: a row of missing resources and a message that closes itself.
 * PanelNoResources::Init works out the shortage, fills the row and starts CalculateSize, which
 * keeps the window transparent until the row can be measured. PanelPathBlocked::Open shows its
 * notice and starts the closing routine. Both stop their earlier routines first, so an old run
 * cannot act on a newer notice.
 */
#include "game/hud/PanelNotices.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/hud/PanelActionInfo.h"
#include "game/hud/ResourceElementGUI.h"
#include "game/level/GameManager.h"
#include "game/level/GameResourceManager.h"

#include <algorithm>
#include <vector>

namespace game::hud
{

using level::Resource;

void PanelNoResources::Init(std::span<const Resource> noResourecs)
{
    const std::vector<Resource> copy(noResourecs.begin(), noResourecs.end());
    engine::RectTransform* row = needResources.Get(*this);
    if (row == nullptr)
    {
        return;
    }
    row->gameObject().SetActive(true);
    const int had = HideRow(row->transform());
    // Without a level there is no stock to compare with, so the whole cost is shown.
    const bool levelUp = level::GameManager::Inited() && level::GameResourceManager::Inited();
    const std::vector<Resource> delta =
        levelUp
            ? level::GameResourceManager::GetDeltaResource(copy, level::GameResourceManager::I().Resources)
            : copy;
    for (std::size_t i = 0; i < copy.size(); ++i)
    {
        if (levelUp && level::GameManager::I().RequiredResourcesExistMaxCharacters(std::span(&copy[i], 1)))
        {
            continue;
        }
        // The element is picked by the entry's index, so those of covered entries stay hidden.
        if (ResourceElementGUI* element =
                RowElement(*this, row->transform(), static_cast<int>(i), had, elementTemplate))
        {
            element->Init(i < delta.size() ? delta[i] : copy[i], true, false);
        }
    }
    StopAllRoutines();
    StartRoutine(CalculateSize());
}

engine::Routine PanelNoResources::CalculateSize()
{
    auto* group = GetComponent<engine::CanvasGroup>();
    if (group != nullptr)
    {
        // Transparent rather than inactive, so the row is still laid out while nobody sees the old
        // width.
        group->Alpha = 0.0F;
    }
    co_await engine::WaitEndOfFrame();
    auto* own = GetComponent<engine::RectTransform>();
    engine::RectTransform* row = needResources.Get(*this);
    if (own != nullptr && row != nullptr)
    {
        // A row 300 wide gives 350; one of 100 gives 150 and is raised to 200.
        own->SetSize({std::max(MIN_WIDTH, row->Size().X + WIDTH_MARGIN), own->Size().Y});
    }
    // Fetched again, since the component may have gone during the wait.
    group = GetComponent<engine::CanvasGroup>();
    if (group != nullptr)
    {
        group->Alpha = 1.0F;
    }
}

void PanelPathBlocked::Open()
{
    gameObject().SetActive(true);
    // Drops the pending close: reopened after 1 second, the notice stays for a full 1.4 seconds,
    // not the remaining 0.4.
    StopAllRoutines();
    StartRoutine(CloseLater());
}

void PanelPathBlocked::Close()
{
    gameObject().SetActive(false);
}

engine::Routine PanelPathBlocked::CloseLater()
{
    co_await engine::WaitSeconds(SHOW_SECONDS);
    Close();
}

}  // namespace game::hud
