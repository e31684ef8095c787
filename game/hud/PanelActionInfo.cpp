/*
 * Fills the object tooltip and then fits its body to the content. Init stores what it is given,
 * fills the cost and income rows through FillRow, and may start CalculateSize, which measures over
 * several frames because the layout needs time to place new rows. Row elements are pooled: HideRow
 * switches them off, and RowElement switches them back on or makes more. ReInit repeats the last
 * fill from the stored lists. The need and income flags that Init sets tell the later measuring
 * which blocks count.
 */
#include "game/hud/PanelActionInfo.h"

#include "engine/assets/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/hud/HudColors.h"
#include "game/hud/ResourceElementGUI.h"
#include "game/level/GameManager.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace game::hud
{

namespace
{
// Space around the rows of the tooltip's body.
constexpr float BODY_WIDTH_MARGIN = 20.0F;
constexpr float BODY_HEIGHT_MARGIN = 13.0F;

bool Covered(std::span<const level::Resource> list)
{
    // Without a level manager every cost counts as covered, so the header takes ENOUGH_COLOR.
    return !level::GameManager::Inited() || level::GameManager::I().RequiredResourcesExistMaxCharacters(list);
}

engine::Transform* ChildOf(engine::Transform& parent, int index)
{
    return parent.ChildCount() > index ? parent.Child(index) : nullptr;
}

void SetAlpha(engine::Component& holder, float alpha)
{
    if (auto* group = holder.GetComponent<engine::CanvasGroup>())
    {
        group->Alpha = alpha;
    }
}
}  // namespace

int HideRow(engine::Transform& row)
{
    const int count = row.ChildCount();
    for (int i = 0; i < count; ++i)
    {
        // Elements are switched off, not destroyed, so that the next fill can use them again.
        row.Child(i)->Owner().SetActive(false);
    }
    return count;
}

// With had = 2 and three resources, indexes 0 and 1 reuse children and index 2 instantiates the
// template. Callers must pass the count taken before the fill, since the row grows during it.
ResourceElementGUI* RowElement(
    engine::Component& holder, engine::Transform& row, int index, int had, const std::string& elementTemplate)
{
    engine::GameObject* element = nullptr;
    if (had > index)
    {
        element = &row.Child(index)->Owner();
        element->SetActive(true);
    }
    else if (auto* templates = holder.world().Service<engine::TemplateLibrary>())
    {
        element = templates->Instantiate(holder.world(), elementTemplate, &row);
        if (element != nullptr)
        {
            element->transform().LocalScale = {1.0F, 1.0F};
        }
    }
    // An element without a ResourceElementGUI also gives null, and FillRow then skips that
    // resource.
    return element != nullptr ? element->GetComponent<ResourceElementGUI>() : nullptr;
}

void PanelActionInfo::Init(const std::string& actionName,
                           const ResourceList* needR,
                           const ResourceList* incomeR,
                           bool recalculate)
{
    lastActionName = actionName;
    lastNeedR = needR != nullptr ? *needR : ResourceList{};
    lastIncomeR = incomeR != nullptr ? *incomeR : ResourceList{};
    if (engine::Text* label = title.Get(*this))
    {
        label->Content = actionName;
    }
    engine::RectTransform* needBlock = needResources.Get(*this);
    engine::RectTransform* incomeBlock = incomeResources.Get(*this);
    // CalculateSize reads these flags frames later, so they must match the lists stored above.
    need = !lastNeedR.empty();
    income = !lastIncomeR.empty();
    if (needBlock != nullptr)
    {
        needBlock->gameObject().SetActive(true);
        if (engine::Transform* header = ChildOf(needBlock->transform(), 0))
        {
            if (auto* text = header->Owner().GetComponent<engine::Text>())
            {
                // The header judges the whole list at once, while FillRow judges each resource
                // alone.
                text->Tint = Covered(lastNeedR) ? ENOUGH_COLOR : LACKING_COLOR;
            }
        }
        if (need)
        {
            FillRow(*needBlock, lastNeedR, true);
        }
        else
        {
            needBlock->gameObject().SetActive(false);
        }
    }
    if (incomeBlock != nullptr)
    {
        incomeBlock->gameObject().SetActive(true);
        if (income)
        {
            FillRow(*incomeBlock, lastIncomeR, false);
        }
        else
        {
            incomeBlock->gameObject().SetActive(false);
        }
    }
    if (recalculate)
    {
        // An earlier measurement may still be waiting, perhaps with the tooltip transparent. The
        // new one starts from the beginning and restores the alpha at its end.
        StopAllRoutines();
        StartRoutine(CalculateSize());
    }
}

void PanelActionInfo::FillRow(engine::RectTransform& block, const ResourceList& list, bool colour)
{
    engine::Transform* row = ChildOf(block.transform(), 1);
    if (row == nullptr)
    {
        return;
    }
    const int had = HideRow(*row);
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        ResourceElementGUI* element = RowElement(*this, *row, static_cast<int>(i), had, elementTemplate);
        if (element != nullptr)
        {
            // For the income row colour is false, which also skips the stock check. The span of
            // one element tests this resource by itself.
            element->Init(list[i], colour, colour && Covered(std::span(&list[i], 1)));
        }
    }
}

void PanelActionInfo::ReInit()
{
    // An empty name marks a tooltip that has nothing to repeat.
    if (lastActionName.empty())
    {
        return;
    }
    // Copies: Init stores its arguments as the last ones.
    const ResourceList needR = lastNeedR;
    const ResourceList incomeR = lastIncomeR;
    Init(lastActionName, &needR, &incomeR, false);
}

engine::Routine PanelActionInfo::CalculateSize()
{
    SetAlpha(*this, 0.0F);
    // The fill has just changed the rows, so their sizes are read only after the frame's end.
    co_await engine::WaitEndOfFrame();
    engine::RectTransform* needBlock = needResources.Get(*this);
    engine::RectTransform* incomeBlock = incomeResources.Get(*this);
    for (engine::RectTransform* block : {needBlock, incomeBlock})
    {
        engine::Transform* row = block != nullptr ? ChildOf(block->transform(), 1) : nullptr;
        auto* rowRect = row != nullptr ? row->Owner().GetComponent<engine::RectTransform>() : nullptr;
        if (rowRect != nullptr && block->gameObject().ActiveSelf())
        {
            // The block takes the width of its row and keeps its own height. Inactive blocks are
            // left alone.
            block->SetSize({rowRect->Size().X, block->Size().Y});
        }
    }
    co_await engine::WaitEndOfFrame();
    // Links are resolved again after each wait, because an object may be destroyed while the
    // routine is suspended.
    needBlock = needResources.Get(*this);
    incomeBlock = incomeResources.Get(*this);
    engine::RectTransform* needParent = needBlock != nullptr ? needBlock->ParentRect() : nullptr;
    engine::RectTransform* incomeParent = incomeBlock != nullptr ? incomeBlock->ParentRect() : nullptr;
    for (engine::RectTransform* parent : {needParent, incomeParent})
    {
        if (parent != nullptr)
        {
            engine::RebuildLayoutImmediate(parent->gameObject());
        }
    }
    // A hidden block counts as zero width. The widths are kept as plain numbers over the next
    // wait.
    const float sizeNeed = need && needParent != nullptr ? needParent->Size().X : 0.0F;
    const float sizeIncome = income && incomeParent != nullptr ? incomeParent->Size().X : 0.0F;
    co_await engine::WaitEndOfFrame();
    needBlock = needResources.Get(*this);
    needParent = needBlock != nullptr ? needBlock->ParentRect() : nullptr;
    engine::RectTransform* body = needParent != nullptr ? needParent->ParentRect() : nullptr;
    if (body != nullptr)
    {
        // Widths of 180 and 120 give a body width of 180 + 20 = 200. A need parent at Y -40 with
        // height 90 gives a body height of 40 + 90 + 13 = 143.
        const float height =
            std::fabs(needParent->AnchoredPosition().Y) + needParent->Size().Y + BODY_HEIGHT_MARGIN;
        body->SetSize({std::max(sizeNeed, sizeIncome) + BODY_WIDTH_MARGIN, height});
    }
    SetAlpha(*this, 1.0F);
    co_await engine::NextFrame();
}

}  // namespace game::hud
