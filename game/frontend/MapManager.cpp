/*
 * Runs a campaign map from scene load to scene change. DoAwake binds the buttons and restores the
 * camera, Start hands a star lookup to the bonus interface, and StartUp unlocks the level buttons
 * in order, derives the progress from them and lifts the fade before bonuses and first-visit
 * windows appear. Update scrolls the camera between its limits, SAVED_CAMERA_POS carries the
 * camera x to DoDestroy for storing, and the map's own exits pass through Leave, which plays the
 * buttons out first. The campaign button and the equipment hint are small components beside it.
 */
#include "game/frontend/MapManager.h"

#include "engine/assets/Packaged.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/foundation/FadeManager.h"
#include "game/foundation/KSW_WindowManager.h"
#include "game/foundation/PlayerProfileManager.h"
#include "game/foundation/ProjectSettings.h"
#include "game/foundation/TransitionManager.h"
#include "game/foundation/UserData.h"
#include "game/foundation/WindowHelpers.h"
#include "game/frontend/AwardScreenManager.h"
#include "game/frontend/GameBonusesManager.h"
#include "game/frontend/GameBonusesUIManager.h"
#include "game/frontend/PanelSelectPlayer.h"
#include "game/hud/PanelGameMode.h"
#include "game/level/LevelParser.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace game::frontend
{

namespace
{
using foundation::TransitionManager;
using foundation::UserData;

// Offset between a button's place on the extra map and its level number: the first button there is
// level 51.
constexpr int EXTRA_MAP_FIRST = 50;

bool IsNoCameraPos(float x)
{
    // The "never saved" mark is the lowest float; compared with a relative tolerance.
    const float mark = MapManager::NO_CAMERA_POS;
    // The mark is about -3.4e38, so the tolerance is about 3.4e32: wide in absolute terms, yet an
    // ordinary camera x such as 0 or -700 is nowhere near it.
    return std::fabs(x - mark) <= std::fabs(mark) * 0.000001F;
}

void SetShown(const engine::Component& holder, engine::ComponentLink<engine::GameObject>& link, bool shown)
{
    if (engine::GameObject* object = link.Get(holder))
    {
        object->SetActive(shown);
    }
}

// An empty profile name means nobody is selected. The map then skips its reads and writes of
// UserData and still works, with nothing remembered.
bool HasProfile()
{
    return !foundation::PlayerProfileManager::I().CurrentProfileName().empty();
}
}  // namespace

engine::Transform* MapManager::CameraTransform() const
{
    engine::Camera* camera = engine::Camera::Main(world());
    return camera != nullptr ? &camera->transform() : nullptr;
}

const std::vector<UILevel*>& MapManager::Levels()
{
    if (!m_levelsBuilt)
    {
        // Set before the search, so a map without a level parent keeps an empty list and does not
        // search again. Buttons added later are not picked up.
        m_levelsBuilt = true;
        m_levels.reserve(UserData::COUNT_LEVELS_IN_GAME);
        if (engine::GameObject* parent = parentLevels.Get(*this))
        {
            for (engine::Transform* child : parent->transform().Children())
            {
                // Children without a UILevel are passed over, so an index in the list counts level
                // buttons, not children.
                if (auto* level = child->Owner().GetComponent<UILevel>())
                {
                    m_levels.push_back(level);
                }
            }
        }
    }
    return m_levels;
}

void MapManager::DoAwake()
{
    foundation::BindButton(*this, backButton, [this] { OnButtonBackClicked(); });
    foundation::BindButton(*this, trophiesButton, [this] { OnButtonTrophiesClicked(); });
    foundation::BindButton(*this, equipmentButton, [this] { OnButtonEquipmentClicked(); });
    SetShown(*this, buttonTrophy, foundation::ProjectSettings::I().isTrophiesEnabled);
    // The buttons above are bound on every map; a map that does not scroll has no camera position
    // to restore.
    if (!scrollingEnable)
    {
        return;
    }
    const float stored = HasProfile() ? UserData::I().GetMapCameraPos() : NO_CAMERA_POS;
    LAST_PASSED_LEVEL = HasProfile() ? UserData::I().GetMapLastPassedLevel() : 0;
    // A stored x is used as it is, inside the limits or not.
    PlaceCamera(IsNoCameraPos(stored) ? minCameraPosX : stored);
    // Records the starting x at once, so DoDestroy has a real position to store even if the player
    // never scrolls.
    SaveCameraPos();
}

void MapManager::DoDestroy()
{
    // Without a camera SAVED_CAMERA_POS still holds the mark, and the position stored earlier is
    // left as it was.
    if (scrollingEnable && HasProfile() && !IsNoCameraPos(SAVED_CAMERA_POS))
    {
        UserData::I().SaveMapCameraPos(SAVED_CAMERA_POS);
    }
}

void MapManager::Start()
{
    if (GameBonusesUIManager::Inited())
    {
        // The chest's stars fly from the finished level's button on this map.
        GameBonusesUIManager::I().levelStar = [this](int levelNumber, int starIndex) -> engine::GameObject*
        {
            const int first = isExtra ? EXTRA_MAP_FIRST + 1 : 1;
            const std::vector<UILevel*>& levels = Levels();
            // Turns a level number into a list index: level 53 on the extra map is 53 - 51 = 2,
            // while level 7 there gives -44 and so null.
            const int index = levelNumber - first;
            if (index < 0 || index >= static_cast<int>(levels.size()))
            {
                return nullptr;
            }
            const std::vector<engine::Image*> stars = levels[static_cast<std::size_t>(index)]->Stars();
            if (stars.empty())
            {
                // A button without star images serves as the starting point itself.
                return &levels[static_cast<std::size_t>(index)]->gameObject();
            }
            // A button with fewer images than asked for gives its last one: index 2 with a single
            // image becomes 0.
            engine::Image* star =
                stars[static_cast<std::size_t>(std::clamp(starIndex, 0, static_cast<int>(stars.size()) - 1))];
            return star != nullptr ? &star->gameObject() : nullptr;
        };
    }
    StartRoutine(StartUp());
}

engine::Task<bool> MapManager::LevelExists(int number)
{
    // A level that ships no file is simply not there yet: no load is tried and nothing logged.
    const auto* packaged = world().Service<engine::Packaged>();
    const auto file = packaged != nullptr ? packaged->DataPath(level::LevelParser::LevelFilePath(number))
                                          : std::optional<std::filesystem::path>();
    std::error_code error;
    // The overload with an error code reports a failed file check as false instead of throwing out
    // of the coroutine.
    if (!file || !std::filesystem::is_regular_file(*file, error))
    {
        co_return false;
    }
    std::shared_ptr<const level::Level> loaded;
    // A file that is there but cannot be read must not end the start-up: the exception is logged,
    // loaded stays null and the button is locked like one without a file.
    try
    {
        loaded = co_await level::LevelParser::Instance().GetLevel(number);
    }
    catch (const std::exception& e)
    {
        engine::log::Warning("Level {} is shown locked: {}", number, e.what());
    }
    co_return loaded != nullptr;
}

engine::Routine MapManager::StartUp()
{
    // Covers the screen first, because the loads below can take several frames while the buttons
    // still lack their state.
    foundation::FadeManager::I().ForceFadeIn();
    const bool profile = HasProfile();
    int progress = 0;
    const std::vector<UILevel*> levels = Levels();
    for (std::size_t i = 0; i < levels.size(); ++i)
    {
        UILevel* button = levels[i];
        button->Init();
        button->OnClick.Add([this](UILevel& level) { MapManager_OnClick(level); }, this);
        // Relies on the previous button having got its state in the pass before, so the order
        // matters. With buttons 1 and 2 passed and 3 enabled, button 4 finds no passed neighbour
        // and is locked, and so is each one after it. The first button has no such condition.
        const bool chainOpen = i == 0 || levels[i - 1]->UnlockType == UILevel::UnlockTypes::Passed;
        // Behind a locked button every button is locked whatever its file: its load is skipped.
        bool exists = false;
        if (chainOpen)
        {
            exists = co_await LevelExists(button->NumberLevel);
        }
        if (!exists || !chainOpen)
        {
            button->SetUnlockType(UILevel::UnlockTypes::Disabled, 0);
            continue;
        }
        // No record means the level was never stored: it is open with 0 stars. Without a profile
        // that holds for the first button too, and the chain ends there.
        const std::optional<foundation::LevelDumpData> record =
            profile ? UserData::I().GetLevelDump(button->NumberLevel) : std::nullopt;
        if (record)
        {
            button->SetUnlockType(record->Passed ? UILevel::UnlockTypes::Passed
                                                 : UILevel::UnlockTypes::Enabled,
                                  record->EarnedStars);
            if (record->Passed)
            {
                // A passed button can stand only behind passed ones, so the last index plus one is
                // also their count: passed at 0, 1 and 2 gives 3.
                progress = static_cast<int>(i) + 1;
            }
        }
        else
        {
            button->SetUnlockType(UILevel::UnlockTypes::Enabled, 0);
        }
    }
    // Added after the loop, so the comics and decoration below compare against level numbers: 3
    // passed on the extra map become 53.
    if (isExtra)
    {
        progress += EXTRA_MAP_FIRST;
    }
    m_progress = progress;
    // The camera jumps only when progress differs from the stored value; otherwise the remembered
    // position stands. With 50 buttons, 6 stored and 7 passed, it goes to button 8, the next to
    // play.
    if (scrollingEnable && progress != LAST_PASSED_LEVEL && progress + 1 < static_cast<int>(levels.size()))
    {
        MoveCamera(progress + 1);
        if (profile)
        {
            UserData::I().SaveMapLastPassedLevel(progress);
        }
    }
    for (auto& link : comicsButtons)
    {
        if (UIComics* comics = link.Get(*this))
        {
            comics->Init(progress);
        }
    }
    for (auto& link : mapObjects)
    {
        if (MapObject* decoration = link.Get(*this))
        {
            // Sets both states, so decoration the scene left active is hidden again until its
            // level is reached.
            decoration->gameObject().SetActive(progress >= decoration->MinPassedLevel);
        }
    }
    co_await engine::WaitSeconds(SETTLE_SECONDS);
    co_await foundation::FadeManager::I().FadeOut(2.0F);
    // Set only after the fade, and the bonus calls follow it, so the star flights start on an
    // uncovered screen.
    m_ready = true;
    if (profile && GameBonusesUIManager::Inited())
    {
        GameBonusesUIManager::I().OnMapLoaded();
    }
    if (profile && GameBonusesManager::Inited())
    {
        GameBonusesManager::I().OnMapLoad();
    }
    PlayTweeners(tweeners, *this, true);
    // The hint belongs to the moment after two passed levels. Its shown flag is set by
    // PanelOpenEquipment when it is enabled, which keeps it from opening on later visits.
    if (profile && !UserData::I().OpenEquipmentPanelShown() && progress == 2)
    {
        OpenEquipmentHintPanel();
    }
    if (profile && !UserData::I().GameModePanelShown())
    {
        OpenGameModePanel();
    }
}

void MapManager::Update()
{
    engine::Transform* camera = CameraTransform();
    if (!scrollingEnable || camera == nullptr)
    {
        return;
    }
    const float x = camera->Position().X;
    // The limits are checked before any move: reaching one hides its arrow and clears the
    // scrolling flag, so a held arrow stops there.
    if (x <= minCameraPosX)
    {
        SetShown(*this, leftArrow, false);
        IsLeftScrolling = false;
    }
    else
    {
        SetShown(*this, leftArrow, true);
    }
    if (x >= maxCameraPosX)
    {
        SetShown(*this, rightArrow, false);
        IsRightScrolling = false;
    }
    else
    {
        SetShown(*this, rightArrow, true);
    }
    if (IsLeftScrolling)
    {
        Left();
    }
    if (IsRightScrolling)
    {
        Right();
    }
}

void MapManager::PlaceCamera(float x)
{
    if (engine::Transform* camera = CameraTransform())
    {
        camera->SetPosition({x, 0.0F});
    }
}

void MapManager::Left()
{
    engine::Transform* camera = CameraTransform();
    if (camera == nullptr)
    {
        return;
    }
    const float step = speed * world().GetClock().DeltaTime();
    // At speed 600 and a frame of 0.02 seconds the step is 12; a camera 5 units from the limit is
    // put on the limit, not 7 past it.
    if (camera->Position().X - step < minCameraPosX)
    {
        PlaceCamera(minCameraPosX);
    }
    else
    {
        PlaceCamera(camera->Position().X - step);
        SaveCameraPos();
    }
}

void MapManager::Right()
{
    engine::Transform* camera = CameraTransform();
    if (camera == nullptr)
    {
        return;
    }
    const float step = speed * world().GetClock().DeltaTime();
    if (camera->Position().X + step > maxCameraPosX)
    {
        PlaceCamera(maxCameraPosX);
    }
    else
    {
        PlaceCamera(camera->Position().X + step);
        SaveCameraPos();
    }
}

void MapManager::MoveCamera(int levelButton)
{
    const std::vector<UILevel*>& levels = Levels();
    // Buttons are numbered from 1 here while the list starts at 0. A number outside the list
    // leaves the camera where it is.
    if (levelButton < 1 || levelButton > static_cast<int>(levels.size()))
    {
        return;
    }
    const float x = levels[static_cast<std::size_t>(levelButton - 1)]->transform().Position().X;
    // A button near the edge of the map may lie beyond the limits; clamping keeps the view inside:
    // x -200 with a minimum of 0 gives 0.
    PlaceCamera(std::clamp(x, minCameraPosX, maxCameraPosX));
    SaveCameraPos();
}

void MapManager::SaveCameraPos()
{
    if (engine::Transform* camera = CameraTransform())
    {
        SAVED_CAMERA_POS = camera->Position().X;
    }
}

bool MapManager::TapIsClick()
{
    const ScrollingPanel* panel = scrollingPanel.Get(*this);
    // Without scrolling or a panel there is no drag to confuse with a tap, so each tap counts.
    return !scrollingEnable || panel == nullptr || panel->CanClickLevel();
}

void MapManager::MapManager_OnClick(UILevel& level)
{
    if (!TapIsClick())
    {
        return;
    }
    const int number = level.NumberLevel;
    // The number is copied into the action, which runs only after the buttons have slid out.
    Leave([number] { TransitionManager::I().LoadLevel(number, true); });
}

void MapManager::Leave(std::function<void()> action)
{
    // The first exit wins. The flag is never cleared, so further taps during the slide-out cannot
    // start a second scene change.
    if (m_leaving)
    {
        return;
    }
    m_leaving = true;
    StartRoutine(IEWaitButtonsHide(std::move(action)));
}

// The callback is taken by value, so the coroutine owns it across the wait; a reference to the
// caller's object could dangle by the time it is called.
engine::Routine MapManager::IEWaitButtonsHide(std::function<void()> callback)
{
    const float duration = PlayTweeners(tweeners, *this, false);
    co_await engine::WaitSeconds(duration);
    callback();
}

void MapManager::OpenGameModePanel()
{
    if (!foundation::KSW_WindowManager::Inited())
    {
        return;
    }
    foundation::KSW_BaseWindow* window = foundation::KSW_WindowManager::I().GetWindow(GAME_MODE_WINDOW);
    if (auto* panel = window != nullptr ? window->GetComponent<hud::PanelGameMode>() : nullptr)
    {
        // Init comes before opening, so the panel is prepared by the time it shows. If the window
        // or its panel component is missing, nothing opens.
        panel->Init();
        foundation::OpenWindow(GAME_MODE_WINDOW);
    }
}

void MapManager::OpenEquipmentHintPanel()
{
    foundation::OpenWindow(OPEN_EQUIPMENT_WINDOW);
}

void MapManager::OnButtonBackClicked()
{
    const bool extra = isExtra;
    Leave(
        [extra]
        {
            if (extra)
            {
                // Returns to the scene id that CampaignManager stores when it opens the extra map.
                TransitionManager::I().LoadScene(TransitionManager::I().SceneToMapExtraID);
            }
            else
            {
                TransitionManager::I().LoadMenu();
            }
        });
}

void MapManager::OnButtonTrophiesClicked()
{
    Leave(
        []
        {
            // Set before the load is requested, so the award screen can already tell where it was
            // opened from.
            AwardScreenManager::IsOpenedFromMap = true;
            TransitionManager::I().LoadTrophies();
        });
}

void MapManager::OnButtonEquipmentClicked()
{
    // The hint has served its purpose once the equipment button is pressed, so it is closed before
    // leaving.
    if (foundation::KSW_WindowManager::Inited()
        && foundation::KSW_WindowManager::I().IsOpenOrOpening(OPEN_EQUIPMENT_WINDOW))
    {
        foundation::CloseWindow(OPEN_EQUIPMENT_WINDOW);
    }
    Leave([] { TransitionManager::I().LoadSlots(); });
}

void CampaignManager::Awake()
{
    engine::Button* click = button.Get(*this);
    if (click == nullptr)
    {
        // With no button linked, one on the same object is used; with neither, the component does
        // nothing.
        click = GetComponent<engine::Button>();
    }
    if (click != nullptr)
    {
        click->OnClick.Add([this] { OnCampaignButtonClicked(); }, this);
    }
}

void CampaignManager::OnCampaignButtonClicked()
{
    if (!MapManager::Inited())
    {
        return;
    }
    MapManager& map = MapManager::I();
    if (!map.ScrollingEnable() || !map.TapIsClick())
    {
        return;
    }
    if (HasProfile() && UserData::I().GetLastLevelPassed() > EXTRA_MAP_FIRST)
    {
        // Must be stored before the extra map loads, since its back button reads this id. Without
        // a profile this branch is skipped and the locked message appears.
        TransitionManager::I().SceneToMapExtraID = TransitionManager::ID_SCENE_MAP;
        TransitionManager::I().LoadMapExtra();
        return;
    }
    ShowCommonMessage(CAMPAIGN_LOCKED_KEY);
}

void PanelOpenEquipment::Awake()
{
    foundation::BindButton(*this, okButton,
                           [] { foundation::CloseWindow(MapManager::OPEN_EQUIPMENT_WINDOW); });
}

void PanelOpenEquipment::OnEnable()
{
    if (!foundation::PlayerProfileManager::I().CurrentProfileName().empty())
    {
        // Marked when the panel appears, not when OK is pressed, so leaving the map with the hint
        // still open counts as having seen it.
        foundation::UserData::I().SetOpenEquipmentPanelShown(true);
    }
}

}  // namespace game::frontend
