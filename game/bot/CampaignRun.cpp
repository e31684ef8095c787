#include "game/bot/CampaignRun.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/ui/Button.h"
#include "game/foundation/KSW_WindowManager.h"
#include "game/foundation/PlayerProfileManager.h"
#include "game/foundation/TransitionManager.h"
#include "game/foundation/UserData.h"
#include "game/frontend/ComicsManager.h"
#include "game/frontend/GameBonusesUIManager.h"
#include "game/frontend/MapManager.h"
#include "game/frontend/MenuManager.h"
#include "game/frontend/PanelEnterName.h"
#include "game/frontend/PrizeWindow.h"
#include "game/frontend/StarChest.h"
#include "game/hud/PanelFinish.h"
#include "game/level/GameManager.h"
#include "game/services/ConsentWindow.h"
#include "game/services/RateUsComponents.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace game::bot
{

namespace
{
using foundation::KSW_WindowManager;
using foundation::TransitionManager;

// Frames between two taps, so a window's opening or a button's slide has time to run.
constexpr std::int64_t ACTION_FRAMES = 20;
// Frames before a tap that should have changed the scene is tried again.
constexpr std::int64_t RETAP_FRAMES = 300;
// Frames on a shown map before its first tap: the chest's stars are on their way by then.
constexpr std::int64_t CHEST_WAIT_FRAMES = 45;

engine::GameObject* FindBelow(engine::GameObject& root, std::string_view name)
{
    if (root.Name() == name)
    {
        return &root;
    }
    for (const engine::Transform* child : root.transform().Children())
    {
        if (engine::GameObject* found = FindBelow(child->Owner(), name))
        {
            return found;
        }
    }
    return nullptr;
}

// A part of an open window, none while the window is not open.
engine::GameObject* WindowPart(std::string_view window, std::string_view part)
{
    if (!KSW_WindowManager::Inited() || !KSW_WindowManager::I().IsOpen(window))
    {
        return nullptr;
    }
    foundation::KSW_BaseWindow* found = KSW_WindowManager::I().GetWindow(window);
    return found != nullptr ? FindBelow(found->gameObject(), part) : nullptr;
}

bool Interactable(const engine::GameObject* object)
{
    const auto* button = object != nullptr ? object->GetComponent<engine::Button>() : nullptr;
    return button != nullptr && button->Interactable() && object->ActiveInHierarchy();
}
}  // namespace

CampaignPlayer::CampaignPlayer(engine::World& world, engine::HeadlessBackend& backend, Settings settings)
    : m_world(world)
    , m_backend(backend)
    , m_settings(settings)
{
}

std::string CampaignPlayer::LevelLine(const AutoplayResult& result)
{
    return fmt::format(R"({{"level":{},"mode":"{}","stars":{},"time":{:.2f},"score":{}}})", result.Level,
                       ModeName(result.Mode), result.Stars, result.Time, result.Score);
}

bool CampaignPlayer::Click(engine::GameObject* object)
{
    if (object == nullptr || m_frames - m_lastAction < ACTION_FRAMES)
    {
        return false;
    }
    m_lastAction = m_frames;
    return m_backend.ClickObject(object);
}

bool CampaignPlayer::Fail(std::string reason)
{
    m_reason = std::move(reason);
    m_screen = m_world.ActiveSceneName();
    return false;
}

bool CampaignPlayer::Play(const std::function<void(const AutoplayResult&)>& onLevel)
{
    while (m_finished < m_settings.Levels)
    {
        if (m_world.QuitRequested())
        {
            return Fail("the game quit");
        }
        const int scene = m_world.ActiveSceneId();
        const double now = m_world.GetClock().UnscaledTime();
        if (scene != m_lastScene)
        {
            m_lastScene = scene;
            m_sceneSince = now;
        }
        Step step = Step::Waiting;
        switch (scene)
        {
            case TransitionManager::ID_SCENE_MENU:
                step = MenuStep();
                break;
            case TransitionManager::ID_SCENE_MAP:
            case TransitionManager::ID_SCENE_MAP_EXTRA:
                step = MapStep();
                break;
            case TransitionManager::ID_SCENE_GAME:
                step = LevelStep(onLevel);
                break;
            default:
                if (scene >= TransitionManager::ID_SCENE_COMICS1
                    && scene <= TransitionManager::ID_SCENE_COMICS8)
                {
                    step = ComicStep();
                }
                break;
        }
        if (step == Step::Failed)
        {
            return false;
        }
        if (m_world.ActiveSceneId() == scene && now - m_sceneSince > m_settings.ScreenSeconds)
        {
            return Fail(fmt::format("nothing moved on for {:.0f} s of game time", m_settings.ScreenSeconds));
        }
        m_backend.Step();
        ++m_frames;
    }
    return true;
}

CampaignPlayer::Step CampaignPlayer::MenuStep()
{
    if (!frontend::MenuManager::Inited() || !frontend::MenuManager::I().Ready())
    {
        return Step::Waiting;
    }
    // A first launch asks for the player's age before anything else.
    if (services::AgeConsentWindow* consent = m_world.FindFirstOfType<services::AgeConsentWindow>())
    {
        if (!m_ageTyped)
        {
            if (!Click(FindBelow(consent->gameObject(), "AgeField")))
            {
                return Step::Waiting;
            }
            m_ageTyped = true;
            m_backend.Text(std::string(PLAYER_AGE));
            return Step::Acted;
        }
        return Click(FindBelow(consent->gameObject(), "ButtonOk")) ? Step::Acted : Step::Waiting;
    }
    if (engine::GameObject* field = WindowPart(frontend::PanelEnterName::WINDOW_NAME, "Field"))
    {
        if (!m_nameTyped)
        {
            // The player taps the field, then types.
            if (!Click(field))
            {
                return Step::Waiting;
            }
            m_nameTyped = true;
            m_backend.Text(std::string(PLAYER_NAME));
            return Step::Acted;
        }
        return Click(WindowPart(frontend::PanelEnterName::WINDOW_NAME, "ButtonCreate")) ? Step::Acted
                                                                                        : Step::Waiting;
    }
    if (engine::GameObject* ok = WindowPart("PanelCommonOk", "ButtonOk"))
    {
        return Click(ok) ? Step::Acted : Step::Waiting;
    }
    if (foundation::PlayerProfileManager::I().CurrentProfileName().empty())
    {
        return Step::Waiting;
    }
    return Click(m_world.FindObject("ButtonPlay")) ? Step::Acted : Step::Waiting;
}

bool CampaignPlayer::TakeChestPrize()
{
    if (!frontend::GameBonusesUIManager::Inited())
    {
        return false;
    }
    const bool prizeWindow = KSW_WindowManager::Inited()
                             && KSW_WindowManager::I().IsOpenOrOpening(frontend::GameBonusPanel::WINDOW_NAME);
    // The map's own windows are answered first; the chest's hint closes by itself.
    if (!prizeWindow && KSW_WindowManager::Inited() && KSW_WindowManager::I().CountOpenWindows() > 0)
    {
        return false;
    }
    if (prizeWindow && KSW_WindowManager::I().IsOpenOrOpening(frontend::GameBonusPanel::WINDOW_NAME))
    {
        // One chest is picked; the prize then flies to its icon and the window closes by itself.
        foundation::KSW_BaseWindow* window =
            KSW_WindowManager::I().GetWindow(frontend::GameBonusPanel::WINDOW_NAME);
        auto* panel = window != nullptr ? window->GetComponent<frontend::GameBonusPanel>() : nullptr;
        frontend::GameBonusPanelChest* chest = panel != nullptr ? panel->Chest(0) : nullptr;
        if (panel != nullptr && !panel->chestSelected
            && KSW_WindowManager::I().IsOpen(frontend::GameBonusPanel::WINDOW_NAME) && chest != nullptr
            && chest->gameObject().ActiveInHierarchy())
        {
            static_cast<void>(Click(&chest->gameObject()));
        }
        return true;
    }
    // Stars still flying into the chest.
    if (m_world.FindObject("FlyingStar") != nullptr)
    {
        return true;
    }
    frontend::GameBonusesUIManager& ui = frontend::GameBonusesUIManager::I();
    frontend::GameBonusBlock* block = ui.bonusBlock.Get(ui);
    if (block != nullptr && block->IsOpen())
    {
        static_cast<void>(Click(block->openChestObject.Get(*block)));
        return true;
    }
    return false;
}

bool CampaignPlayer::AnswerMapWindows()
{
    static constexpr std::array<std::string_view, 3> MODE_BUTTONS{"ButtonNormal", "ButtonHard",
                                                                  "ButtonRelax"};
    if (WindowPart(frontend::MapManager::GAME_MODE_WINDOW, "ButtonNormal") != nullptr)
    {
        const auto choice = MODE_BUTTONS.at(static_cast<std::size_t>(std::clamp(m_settings.Mode, 0, 2)));
        static_cast<void>(Click(WindowPart(frontend::MapManager::GAME_MODE_WINDOW, choice)));
        return true;
    }
    // Every other window of the map is a message or a hint with its OK.
    for (const auto& window : KSW_WindowManager::I().Windows)
    {
        if (window.alive() && KSW_WindowManager::I().IsOpen(window->gameObject().Name()))
        {
            if (engine::GameObject* ok = FindBelow(window->gameObject(), "ButtonOk"))
            {
                static_cast<void>(Click(ok));
                return true;
            }
        }
    }
    // A window still opening or closing takes the taps meant for the map.
    return KSW_WindowManager::Inited() && KSW_WindowManager::I().CountOpenWindows() > 0;
}

CampaignPlayer::Step CampaignPlayer::MapStep()
{
    if (!frontend::MapManager::Inited() || !frontend::MapManager::I().Ready())
    {
        m_mapReadyAt = -1;
        return Step::Waiting;
    }
    if (m_mapReadyAt < 0)
    {
        m_mapReadyAt = m_frames;
    }
    // The rate-us offer is put off.
    if (services::RateUsWindow* rateUs = m_world.FindFirstOfType<services::RateUsWindow>())
    {
        return Click(FindBelow(rateUs->gameObject(), "ButtonLater")) ? Step::Acted : Step::Waiting;
    }
    // The chest's stars start flying a little after the map is shown: a player watches them land.
    if (m_frames - m_mapReadyAt < CHEST_WAIT_FRAMES || TakeChestPrize() || AnswerMapWindows())
    {
        return Step::Waiting;
    }
    foundation::UserData& data = foundation::UserData::I();
    // The game mode of a profile made in an earlier run: the run's own choice holds.
    if (data.GameModePanelShown() && data.GameMode() != m_settings.Mode)
    {
        data.SetGameMode(m_settings.Mode);
    }
    for (frontend::UILevel* level : frontend::MapManager::I().Levels())
    {
        if (level->UnlockType == frontend::UILevel::UnlockTypes::Enabled)
        {
            engine::GameObject* pin = FindBelow(level->gameObject(), "Pin");
            return Click(pin != nullptr ? pin : &level->gameObject()) ? Step::Acted : Step::Waiting;
        }
    }
    Fail("no level on the map is open and unpassed");
    return Step::Failed;
}

CampaignPlayer::Step CampaignPlayer::ComicStep()
{
    auto* comic = m_world.FindFirstOfType<frontend::ComicsManager>();
    engine::GameObject* next = m_world.FindObject("ButtonNext");
    if (comic == nullptr || !Interactable(next))
    {
        return Step::Waiting;
    }
    return Click(next) ? Step::Acted : Step::Waiting;
}

CampaignPlayer::Step CampaignPlayer::LevelStep(const std::function<void(const AutoplayResult&)>& onLevel)
{
    AutoPlayer::Settings settings;
    settings.Level = TransitionManager::I().TargetLevel;
    settings.Mode = m_settings.Mode;
    settings.ScreenSize = m_settings.ScreenSize;
    AutoPlayer bot(m_world, m_backend, settings);
    const AutoplayResult result = bot.Play();
    if (!result.Finished)
    {
        Fail(fmt::format("level {}: {}", result.Level, result.Reason));
        return Step::Failed;
    }
    ++m_finished;
    onLevel(result);
    // The finish window's continue leads back to the map (through a comic after some levels).
    for (int frame = 0; frame < static_cast<int>(m_settings.ScreenSeconds * 60.0); ++frame)
    {
        if (m_world.ActiveSceneId() != TransitionManager::ID_SCENE_GAME)
        {
            return Step::Acted;
        }
        if (m_finished >= m_settings.Levels && foundation::UserData::I().GetLevelDump(result.Level))
        {
            // The record is written; the run ends on the finish window.
            return Step::Acted;
        }
        // A trophy won in the level shows its window first, each closed by its OK.
        if (engine::GameObject* ok = WindowPart("PanelGameAward", "ButtonOk");
            ok != nullptr && Interactable(ok))
        {
            static_cast<void>(Click(ok));
        }
        // One tap starts the scene change; a second one within its fade would start it again.
        engine::GameObject* next = WindowPart(hud::PanelFinish::WINDOW_NAME, "ButtonContinue");
        if (Interactable(next) && m_frames - m_lastAction >= RETAP_FRAMES)
        {
            static_cast<void>(Click(next));
        }
        m_backend.Step();
        ++m_frames;
    }
    Fail("the finish window never led back to the map");
    return Step::Failed;
}

}  // namespace game::bot
