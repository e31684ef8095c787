/*
 * Runs the cheats list on screen: opening it shows the panel object, builds one row per cheat on
 * the first opening, and later only refreshes which rows are visible. A click on a row runs the
 * cheat that row shares ownership of. Opening and closing also raise events, which a separate
 * navigation component answers by hiding and showing its own object. Button and panel
 * subscriptions are tagged with the subscriber, and the publisher is kept as a weak reference, so
 * teardown copes with either side going first.
 */
#include "game/services/CheatsPanel.h"

#include "engine/assets/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <utility>

namespace game::services
{

void CheatView::Initialize(std::shared_ptr<ICheat> info)
{
    Info = std::move(info);
    if (engine::Text* title = _titleText.Get(*this); title != nullptr && Info != nullptr)
    {
        title->Content = Info->Title();
    }
    if (engine::Button* button = _cheatExecuteButton.Get(*this))
    {
        // The second argument is the tag that RemoveAll(this) uses in OnDestroy; without that
        // removal the button could call into a destroyed row.
        button->OnClick.Add([this]() { OnCheatExecuteButtonClicked(); }, this);
        m_subscribed = button;
    }
}

void CheatView::OnCheatExecuteButtonClicked()
{
    if (Info != nullptr)
    {
        Info->Execute();
    }
}

void CheatView::OnDestroy()
{
    if (engine::Button* button = m_subscribed.live())
    {
        button->OnClick.RemoveAll(this);
    }
}

void CheatsPanel::OnEnable()
{
    if (engine::Button* close = _closePanelButton.Get(*this))
    {
        close->OnClick.Add([this]() { OnCloseButtonClicked(); }, this);
        m_closeSubscribed = close;
    }
    m_sceneLoaded = world().SceneLoaded.Add([this](int /*id*/) { OnSceneChanged(); }, this);
    // The flag tells OnDisable that m_sceneLoaded holds a real id, which its default value alone
    // can't show.
    m_listening = true;
}

void CheatsPanel::OnDisable()
{
    if (engine::Button* close = m_closeSubscribed.live())
    {
        close->OnClick.RemoveAll(this);
    }
    m_closeSubscribed = nullptr;
    if (m_listening)
    {
        world().SceneLoaded.Remove(m_sceneLoaded);
        m_listening = false;
    }
}

void CheatsPanel::SetVisible(bool isVisible)
{
    if (engine::GameObject* panel = _panel.Get(*this))
    {
        panel->SetActive(isVisible);
    }
    // Rows are made or refreshed before Open is raised, so listeners find them ready. The events
    // are raised on every call, even when the visibility doesn't change.
    if (isVisible)
    {
        OnOpen();
        Open();
    }
    else
    {
        Close();
    }
}

bool CheatsPanel::IsVisible()
{
    const engine::GameObject* panel = _panel.Get(*this);
    return panel != nullptr && panel->ActiveSelf();
}

void CheatsPanel::OnCloseButtonClicked()
{
    SetVisible(false);
}

void CheatsPanel::OnOpen()
{
    if (_views)
    {
        UpdateViewsVisible();
        return;
    }
    // A cheat may hand over a routine long after this call, so the starter holds a weak reference
    // and drops the routine when the panel is gone.
    const engine::WeakRef<CheatsPanel> self(this);
    const ProjectCheats cheats(
        [self](engine::Routine routine)
        {
            if (CheatsPanel* panel = self.live())
            {
                panel->StartRoutine(std::move(routine));
            }
        });
    SpawnViews(cheats.GetCheats());
}

void CheatsPanel::OnSceneChanged()
{
    // Before the first opening there are no rows to update.
    if (_views)
    {
        UpdateViewsVisible();
    }
}

void CheatsPanel::SpawnViews(const std::vector<std::shared_ptr<ICheat>>& cheats)
{
    // Engaged before the checks: a failed spawn leaves an empty or partial list, and later
    // openings refresh that list instead of trying again.
    _views.emplace();
    auto* templates = world().Service<engine::TemplateLibrary>();
    engine::GameObject* parent = _viewsParent.Get(*this);
    if (templates == nullptr || parent == nullptr)
    {
        engine::log::Error("Cheats panel: no row template or row container to show the cheats in");
        return;
    }
    for (const std::shared_ptr<ICheat>& cheat : cheats)
    {
        engine::GameObject* row = templates->Instantiate(world(), _cheatViewPrefab, &parent->transform());
        CheatView* view = row != nullptr ? row->GetComponent<CheatView>() : nullptr;
        if (view == nullptr)
        {
            engine::log::Error("Cheats panel: the row template \"{}\" has no CheatView", _cheatViewPrefab);
            return;
        }
        view->Initialize(cheat);
        _views->emplace_back(view);
        UpdateViewVisible(*view);
    }
}

void CheatsPanel::UpdateViewsVisible()
{
    for (const engine::WeakRef<CheatView>& ref : *_views)
    {
        if (CheatView* view = ref.live())
        {
            UpdateViewVisible(*view);
        }
    }
}

void CheatsPanel::UpdateViewVisible(CheatView& view)
{
    // A row without a cheat stays hidden; otherwise the cheat is asked anew each time, as its
    // answer can change with the scene.
    view.gameObject().SetActive(view.Info != nullptr && view.Info->IsExecutable());
}

void OpenCheatsPanelButton::Awake()
{
    engine::Button* button = _button.Get(*this);
    if (button == nullptr)
    {
        button = GetComponent<engine::Button>();
    }
    if (button != nullptr)
    {
        button->OnClick.Add([this]() { OnButtonClicked(); }, this);
        m_subscribed = button;
    }
}

void OpenCheatsPanelButton::OnDestroy()
{
    if (engine::Button* button = m_subscribed.live())
    {
        button->OnClick.RemoveAll(this);
    }
}

void OpenCheatsPanelButton::OnButtonClicked()
{
    if (CheatsPanel* panel = _cheatsPanel.Get(*this))
    {
        panel->SetVisible(true);
    }
}

void CheatsCanvasNavigationPanel::Awake()
{
    CheatsPanel* cheats = _cheatsPanel.Get(*this);
    if (cheats == nullptr)
    {
        return;
    }
    cheats->Open.Add(
        [this]()
        {
            if (engine::GameObject* panel = _panel.Get(*this))
            {
                panel->SetActive(false);
            }
        },
        this);
    cheats->Close.Add(
        [this]()
        {
            if (engine::GameObject* panel = _panel.Get(*this))
            {
                panel->SetActive(true);
            }
        },
        this);
    // Kept apart from the link so OnDestroy removes both handlers from the very panel they were
    // added to.
    m_subscribed = cheats;
}

void CheatsCanvasNavigationPanel::OnDestroy()
{
    if (CheatsPanel* cheats = m_subscribed.live())
    {
        cheats->Open.RemoveAll(this);
        cheats->Close.RemoveAll(this);
    }
}

}  // namespace game::services
