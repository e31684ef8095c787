#pragma once

#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/ComponentLink.h"
#include "game/foundation/LocalSingletonBehaviour.h"
#include "game/frontend/FrontTweeners.h"
#include "game/frontend/ScrollingPanel.h"
#include "game/frontend/UILevel.h"

#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace game::frontend
{

// The controller of a campaign map scene (the main map with levels 1 to 50, the extra map with
// 51 to 60): the level buttons through the unlock chain, the camera remembered per profile and
// its jump to the next level, the comics replay buttons and the decoration shown with progress,
// the first-visit windows, and the map's own buttons with their slide-out before a scene change.
class MapManager final : public foundation::LocalSingletonBehaviour<MapManager>
{
public:
    static constexpr std::string_view TYPE_NAME = "MapManager";
    static constexpr std::string_view OPEN_EQUIPMENT_WINDOW = "PanelOpenEquipment";
    static constexpr std::string_view GAME_MODE_WINDOW = "PanelGameMode";
    static constexpr float NO_CAMERA_POS = std::numeric_limits<float>::lowest();
    static constexpr float SETTLE_SECONDS = 0.1F;

    TweenerLinks tweeners;
    engine::ComponentLink<engine::GameObject> parentLevels;
    engine::ComponentLink<engine::GameObject> leftArrow;
    engine::ComponentLink<engine::GameObject> rightArrow;
    engine::ComponentLink<engine::GameObject> buttonTrophy;
    float speed = 600.0F;
    float minCameraPosX = 0.0F;
    float maxCameraPosX = 0.0F;
    std::string pinGreenSprite;
    std::string pinBlueSprite;
    std::string pinGraySprite;
    std::string pinRedSprite;
    std::string pinGreenASprite;
    std::string pinBlueASprite;
    std::string pinRedASprite;
    std::string pinLightGreenSprite;
    std::string pinLightBlueSprite;
    std::string pinLightRedSprite;
    engine::ComponentLink<ScrollingPanel> scrollingPanel;
    std::vector<engine::ComponentLink<UIComics>> comicsButtons;
    std::vector<engine::ComponentLink<MapObject>> mapObjects;
    bool scrollingEnable = true;
    bool isExtra = false;
    // The map's own buttons; set in the scene.
    engine::ComponentLink<engine::Button> backButton;
    engine::ComponentLink<engine::Button> trophiesButton;
    engine::ComponentLink<engine::Button> equipmentButton;

    bool IsLeftScrolling = false;
    bool IsRightScrolling = false;
    // The camera x to store when the map ends.
    float SAVED_CAMERA_POS = NO_CAMERA_POS;
    int LAST_PASSED_LEVEL = 0;

    [[nodiscard]] float MinCameraPosX() const { return minCameraPosX; }

    [[nodiscard]] float MaxCameraPosX() const { return maxCameraPosX; }

    [[nodiscard]] bool ScrollingEnable() const { return scrollingEnable; }

    [[nodiscard]] ScrollingPanel* GetScrollingPanel() { return scrollingPanel.Get(*this); }

    // The main camera's transform; none in a scene without a camera.
    [[nodiscard]] engine::Transform* CameraTransform() const;
    // The level buttons in child order, built on first use.
    [[nodiscard]] const std::vector<UILevel*>& Levels();

    // The count of leading passed buttons (plus 50 on the extra map), once the start has run.
    [[nodiscard]] int Progress() const { return m_progress; }

    // The buttons have their state and the screen is uncovered.
    [[nodiscard]] bool Ready() const { return m_ready; }

    void Left();
    void Right();
    void MoveCamera(int levelButton);
    void SaveCameraPos();
    // Places the camera at this x, y 0.
    void PlaceCamera(float x);
    void MapManager_OnClick(UILevel& level);
    void OpenGameModePanel();
    void OpenEquipmentHintPanel();
    void OnButtonBackClicked();
    void OnButtonTrophiesClicked();
    void OnButtonEquipmentClicked();
    // A tap that ends a drag of the map is no click.
    [[nodiscard]] bool TapIsClick();
    [[nodiscard]] engine::Routine IEWaitButtonsHide(std::function<void()> callback);

protected:
    void DoAwake() override;
    void DoDestroy() override;
    void Start() override;
    void Update() override;

private:
    [[nodiscard]] engine::Routine StartUp();
    // Whether the level can be played: its file ships and reads as a level.
    [[nodiscard]] engine::Task<bool> LevelExists(int number);
    void Leave(std::function<void()> action);

    std::vector<UILevel*> m_levels;
    bool m_levelsBuilt = false;
    int m_progress = 0;
    bool m_ready = false;
    bool m_leaving = false;
};

// The main map's button into the extra campaign.
class CampaignManager final : public engine::Component
{
public:
    static constexpr std::string_view CAMPAIGN_LOCKED_KEY = "gui_lbl_campaign_locked";
    engine::ComponentLink<engine::Button> button;

    void OnCampaignButtonClicked();

protected:
    void Awake() override;
};

// The hint that points a new player to the equipment button; shown once per profile.
class PanelOpenEquipment final : public engine::Component
{
public:
    engine::ComponentLink<engine::Button> okButton;

protected:
    void Awake() override;
    void OnEnable() override;
};

}  // namespace game::frontend
