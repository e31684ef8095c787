#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/ComponentLink.h"
#include "engine/ui/Text.h"
#include "game/services/CheatsList.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game::services
{

// One row of the cheats panel: the cheat's title and a button that runs it.
class CheatView final : public engine::Component
{
public:
    engine::ComponentLink<engine::Text> _titleText;
    engine::ComponentLink<engine::Button> _cheatExecuteButton;
    std::shared_ptr<ICheat> Info;

    void Initialize(std::shared_ptr<ICheat> info);
    void OnCheatExecuteButtonClicked();

protected:
    void OnDestroy() override;

private:
    engine::WeakRef<engine::Button> m_subscribed;
};

// The list of cheats on the tester canvas: rows are made on the first opening from the project's
// cheat list, and only the rows of cheats the active scene allows are shown, also after a scene
// change while the panel exists.
class CheatsPanel final : public engine::Component
{
public:
    // The row template ("Windows/CheatView").
    std::string _cheatViewPrefab;
    engine::ComponentLink<engine::GameObject> _panel;
    engine::ComponentLink<engine::Button> _closePanelButton;
    engine::ComponentLink<engine::GameObject> _viewsParent;
    // None until the first opening.
    std::optional<std::vector<engine::WeakRef<CheatView>>> _views;

    engine::Event<> Open;
    engine::Event<> Close;

    void SetVisible(bool isVisible);
    void OnCloseButtonClicked();

    [[nodiscard]] bool IsVisible();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnOpen();
    void OnSceneChanged();
    void SpawnViews(const std::vector<std::shared_ptr<ICheat>>& cheats);
    void UpdateViewsVisible();
    static void UpdateViewVisible(CheatView& view);

    engine::WeakRef<engine::Button> m_closeSubscribed;
    engine::Event<int>::Id m_sceneLoaded{};
    bool m_listening = false;
};

// Opens the cheats panel.
class OpenCheatsPanelButton final : public engine::Component
{
public:
    // The button on this object unless set.
    engine::ComponentLink<engine::Button> _button;
    engine::ComponentLink<CheatsPanel> _cheatsPanel;

    void OnButtonClicked();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::WeakRef<engine::Button> m_subscribed;
};

// The tester canvas's navigation: hidden while the cheats panel is open.
class CheatsCanvasNavigationPanel final : public engine::Component
{
public:
    engine::ComponentLink<engine::GameObject> _panel;
    engine::ComponentLink<CheatsPanel> _cheatsPanel;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::WeakRef<CheatsPanel> m_subscribed;
};

}  // namespace game::services
