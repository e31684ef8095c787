/*
 * Shows a guide one page at a time, with a numbered button for each page. Init takes the pages and
 * makes the buttons; a click travels through OnClicked and OnNavButtonClicked to SetIndex, and
 * UpdatePanel then writes the picture, the text and the button states. Init and SetPicture change
 * only the data, so the shown page follows with the next SetIndex or UpdatePanel. Buttons count
 * from 1, index from 0.
 */
#include "game/hud/PanelGuide.h"

#include "engine/assets/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/WindowHelpers.h"
#include "game/level/GameManager.h"

#include <utility>
#include <vector>

namespace game::hud
{

void GuideNavButton::Init(int pageNumber)
{
    number = pageNumber;
    if (engine::Text* label = numberText.Get(*this))
    {
        label->Content = std::to_string(pageNumber);
    }
}

void GuideNavButton::OnClick()
{
    OnClicked(number);
}

void GuideNavButton::Awake()
{
    if (auto* own = GetComponent<engine::Button>())
    {
        own->OnClick.Add([this] { OnClick(); }, this);
    }
}

void PanelGuide::SetIndex(int value)
{
    index = value;
    UpdatePanel();
}

void PanelGuide::Init(GuideRoot root)
{
    // Stored before the checks below, so the pages can be shown even when no buttons can be made.
    guideRoot = std::move(root);
    engine::GameObject* container = guideNavButtonContainer.Get(*this);
    auto* library = world().Service<engine::TemplateLibrary>();
    if (container == nullptr || library == nullptr)
    {
        engine::log::Error("Guide window: no page buttons without \"{}\"", guideNavButtonContainer.Path());
        return;
    }
    // A copy: destroying a child takes it off the list being walked.
    const std::vector<engine::Transform*> old = container->transform().Children();
    for (engine::Transform* child : old)
    {
        world().Destroy(child->Owner());
    }
    for (int number = 1; number <= static_cast<int>(guideRoot.GuideItems.size()); ++number)
    {
        engine::GameObject* copy =
            library->Instantiate(world(), guideNavButtonTemplate, &container->transform());
        auto* nav = copy != nullptr ? copy->GetComponent<GuideNavButton>() : nullptr;
        if (nav == nullptr)
        {
            engine::log::Error("Guide page button \"{}\" made no page button", guideNavButtonTemplate);
            // All pages use the same template, so one failure ends the loop instead of logging the
            // same error for each page.
            return;
        }
        nav->Init(number);
        nav->OnClicked.Add([this](int page) { OnNavButtonClicked(page); }, this);
        // Activated last, once the number and the click handler are in place.
        copy->SetActive(true);
    }
}

void PanelGuide::UpdatePanel()
{
    const auto& items = guideRoot.GuideItems;
    // This covers an empty guide too: without pages even index 0 is out of range, and the window
    // keeps what it showed.
    if (index < 0 || index >= static_cast<int>(items.size()))
    {
        return;
    }
    const GuideItem& page = items[static_cast<std::size_t>(index)];
    if (engine::RawImage* picture = image.Get(*this))
    {
        // A picture still loading is null here, which clears the former page's picture rather than
        // leaving it beside the new text.
        picture->Picture = page.Image;
    }
    if (engine::Text* label = text.Get(*this))
    {
        label->Content = foundation::LocalizationManager::GetLocalizedString(page.Text);
    }
    engine::GameObject* container = guideNavButtonContainer.Get(*this);
    if (container == nullptr)
    {
        return;
    }
    for (engine::Transform* child : container->transform().Children())
    {
        // A button replaced by a later Init may still be met here after its destruction.
        if (child->Owner().IsDestroyed())
        {
            continue;
        }
        auto* nav = child->Owner().GetComponent<GuideNavButton>();
        auto* button = child->Owner().GetComponent<engine::Button>();
        if (nav != nullptr && button != nullptr)
        {
            // With index 2 the button numbered 3 is disabled and the others are enabled, so
            // leaving a page frees its button again.
            button->SetInteractable(nav->Number() != index + 1);
        }
    }
}

void PanelGuide::OnNavButtonClicked(int number)
{
    SetIndex(number - 1);
}

void PanelGuide::OnButtonCloseClicked()
{
    foundation::CloseWindow(WINDOW_NAME);
}

void PanelGuide::SetPicture(std::size_t page, std::shared_ptr<const engine::Texture> picture)
{
    // A picture for a page the present guide does not have is dropped.
    if (page < guideRoot.GuideItems.size())
    {
        guideRoot.GuideItems[page].Image = std::move(picture);
    }
}

void PanelGuide::Awake()
{
    foundation::BindButton(*this, buttonClose, [this] { OnButtonCloseClicked(); });
}

void PanelGuide::OnEnable()
{
    if (level::GameManager::Inited())
    {
        level::GameManager::I().SetIsPause(true);
    }
}

void PanelGuide::OnDisable()
{
    if (level::GameManager::Inited())
    {
        level::GameManager::I().SetIsPause(false);
    }
}

}  // namespace game::hud
