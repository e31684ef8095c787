/*
 * Drives the trophies screen from its covered start to the way out. Start hides the tooltip, holds
 * the back button at the beginning of its slide and launches a routine that sets the icons, fades
 * the cover away and then slides the button in. Icon states are set once per visit from the stored
 * counters, while Show and Hide touch just the tooltip panel. The static flag picks the scene the
 * back button loads.
 */
#include "game/frontend/AwardScreenManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/foundation/FadeManager.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/TransitionManager.h"
#include "game/frontend/AwardHandler.h"
#include "game/frontend/AwardShower.h"
#include "game/frontend/AwardTargets.h"
#include "game/frontend/AwardUI.h"
#include "game/frontend/PanelAward.h"
#include "game/hud/HudText.h"

#include <string>

namespace game::frontend
{

namespace
{
constexpr float SETTLE_SECONDS = 0.1F;
constexpr float FADE_SPEED = 3.0F;
}  // namespace

// Being static, it can be set before this screen's object exists; left untouched, it leads back to
// the main menu.
bool AwardScreenManager::IsOpenedFromMap = false;

void AwardScreenManager::OnButtonBackClick()
{
    if (IsOpenedFromMap)
    {
        foundation::TransitionManager::I().LoadMap();
    }
    else
    {
        foundation::TransitionManager::I().LoadMenu();
    }
}

void AwardScreenManager::Show(const AwardUI& award)
{
    PanelAward* panel = panelAward.Get(*this);
    if (panel == nullptr)
    {
        return;
    }
    // The collector trophy is not looked up in the threshold table, so its target stays 0.
    int target = 0;
    if (award.Key() != AwardTargets::COLLECTOR_KEY)
    {
        const auto targets = AwardTargets::GetTargets(award.Key());
        // Levels count from 1: with three thresholds, level 3 reads index 2, while 0 and 4 are
        // refused and leave the panel as it was. Ok is tested first, since the list is there to
        // read just on success.
        if (!targets.Ok() || award.Level() < 1 || award.Level() > static_cast<int>(targets.Get().size()))
        {
            engine::log::Error("Trophy icon \"{}\" has no level {} ({})", award.Key(), award.Level(),
                               targets.Ok() ? std::string("out of range") : targets.Error());
            return;
        }
        target = targets.Get()[static_cast<std::size_t>(award.Level() - 1)];
    }
    panel->gameObject().SetActive(true);
    using foundation::LocalizationManager;
    const std::string title =
        LocalizationManager::GetLocalizedString(AwardShower::NameKey(award.Key(), award.Level()));
    // Localized texts are never format patterns: only "{0}" is replaced.
    const std::string description = hud::FillPlaceholders(
        LocalizationManager::GetLocalizedString(AwardShower::DescKey(award.Key(), award.Level())),
        {std::to_string(target)});
    panel->Init(title, description, award.transform().Position());
}

void AwardScreenManager::Hide()
{
    if (PanelAward* panel = panelAward.Get(*this))
    {
        panel->gameObject().SetActive(false);
    }
}

void AwardScreenManager::DoAwake()
{
    if (engine::TweenAnchoredPosition* tween = backButton.Get(*this))
    {
        if (auto* button = tween->GetComponent<engine::Button>())
        {
            button->OnClick.Add([this]() { OnButtonBackClick(); }, this);
        }
        else
        {
            engine::log::Error("The back button at \"{}\" of the trophies screen has no button",
                               backButton.Path());
        }
    }
}

void AwardScreenManager::Start()
{
    // The back button waits out of sight until the screen has faded in.
    if (engine::TweenAnchoredPosition* tween = backButton.Get(*this))
    {
        // Disabling the tween after sampling its start keeps it from moving the button before
        // StartScreen plays it.
        tween->Sample(0.0F, false);
        tween->SetEnabled(false);
    }
    Hide();
    StartRoutine(StartScreen());
}

void AwardScreenManager::InitAwards()
{
    for (engine::ComponentLink<AwardUI>& link : awards)
    {
        AwardUI* award = link.Get(*this);
        if (award == nullptr)
        {
            engine::log::Error("No trophy icon at \"{}\" on the trophies screen", link.Path());
            continue;
        }
        // Both queries read the profile, not AwardHandler's cache, so counts still waiting in the
        // cache do not show here. AwardHandler writes them on leaving the previous scene.
        award->Init(award->Key() == AwardTargets::COLLECTOR_KEY
                        ? AwardHandler::I().AllAwardsUnlocked()
                        : AwardHandler::I().IsUnlocked(award->Key(), award->Level()));
    }
}

engine::Routine AwardScreenManager::StartScreen()
{
    // The cover goes up before the icons are set, so their change to won or locked is not seen.
    foundation::FadeManager::I().ForceFadeIn();
    InitAwards();
    co_await engine::WaitSeconds(SETTLE_SECONDS);
    co_await foundation::FadeManager::I().FadeOut(FADE_SPEED);
    // The link is resolved again because the waits above span frames, during which the button may
    // have gone.
    if (engine::TweenAnchoredPosition* tween = backButton.Get(*this))
    {
        tween->ResetToBeginning();
        tween->PlayForward();
    }
}

}  // namespace game::frontend
