/*
 * Reads the game mode from the profile and shows it as three pictures, both in the chooser window
 * and on the map's button. A click in the chooser ends in Choose, which stores the mode, redraws
 * and closes the window. The button hears of changes through the profile's event, subscribed in
 * OnEnable and dropped in OnDisable. Neither component keeps a mode of its own, so a redraw has to
 * follow the store.
 */
#include "game/hud/PanelGameMode.h"

#include "game/foundation/UserData.h"
#include "game/foundation/WindowHelpers.h"

namespace game::hud
{

namespace
{
void SetSprite(const engine::Component& holder,
               engine::ComponentLink<engine::Image>& image,
               const std::string& sprite)
{
    if (engine::Image* target = image.Get(holder))
    {
        target->SetSpriteName(sprite);
    }
}
}  // namespace

void GameModeImages::Show(const engine::Component& holder, int gameMode)
{
    const bool relax = gameMode == PanelGameMode::MODE_RELAX;
    const bool hard = gameMode == PanelGameMode::MODE_HARD;
    SetSprite(holder, relaxModeImage, relax ? relaxOnSprite : relaxOffSprite);
    // Normal is what remains: a mode of 7 is neither relax nor hard, so the normal picture is the
    // one switched on.
    SetSprite(holder, normalModeImage, !relax && !hard ? normalOnSprite : normalOffSprite);
    SetSprite(holder, hardModeImage, hard ? hardOnSprite : hardOffSprite);
}

void PanelGameMode::Init()
{
    UpdateState();
}

void PanelGameMode::UpdateState()
{
    images.Show(*this, foundation::UserData::I().GameMode());
}

void PanelGameMode::OnButtonRelaxModeClicked()
{
    Choose(MODE_RELAX);
}

void PanelGameMode::OnButtonNormalModeClicked()
{
    Choose(MODE_NORMAL);
}

void PanelGameMode::OnButtonHardModeClicked()
{
    Choose(MODE_HARD);
}

void PanelGameMode::Choose(int gameMode)
{
    foundation::UserData::I().SetGameMode(gameMode);
    UpdateState();
    foundation::CloseWindow(WINDOW_NAME);
}

void PanelGameMode::Awake()
{
    foundation::BindButton(*this, buttonRelax, [this] { OnButtonRelaxModeClicked(); });
    foundation::BindButton(*this, buttonNormal, [this] { OnButtonNormalModeClicked(); });
    foundation::BindButton(*this, buttonHard, [this] { OnButtonHardModeClicked(); });
}

void PanelGameMode::OnEnable()
{
    foundation::UserData::I().SetGameModePanelShown(true);
}

void ButtonGameMode::OnGameModeChanged(int /*gameMode*/)
{
    // The mode is read again from the profile.
    UpdateState();
}

void ButtonGameMode::UpdateState()
{
    images.Show(*this, foundation::UserData::I().GameMode());
}

void ButtonGameMode::OnEnable()
{
    m_subscription =
        foundation::UserData::I().OnGameModeChanged.Add([this](int mode) { OnGameModeChanged(mode); }, this);
    // The mode may have changed while the button was disabled and unsubscribed, so the pictures
    // are refreshed without waiting for the next event.
    UpdateState();
}

void ButtonGameMode::OnDisable()
{
    // The profile is touched only while it exists. The id is cleared either way, so a second
    // disable has nothing to remove.
    if (m_subscription && foundation::UserData::Inited())
    {
        foundation::UserData::I().OnGameModeChanged.Remove(*m_subscription);
    }
    m_subscription.reset();
}

}  // namespace game::hud
