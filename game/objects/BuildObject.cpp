/*
 * Runs a building's upgrades as a chain of instances, each one standing for a single level.
 * JoinLevel puts a controller on a scene object of its own; the controller's Start takes the kind
 * from the building's key and swaps the placed building for a fresh instance of the same level.
 * That instance fetches its upgrade cost once the level is ready, then every crew member runs Use
 * on it. The last worker calls OnUpgrade, whose event makes the controller spawn the next level
 * and destroy the current one. So whatever must outlive an upgrade belongs on the controller, not
 * on the building.
 */
#include "game/objects/BuildObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/ResourceManager.h"
#include "game/level/ConfigManager.h"
#include "game/level/GameManager.h"
#include "game/level/HudBar.h"
#include "game/level/IconAvailableUpgrade.h"
#include "game/level/LevelTaskController.h"
#include "game/level/NeighbourServices.h"
#include "game/level/OverseerController.h"
#include "game/level/UpgradesManager.h"
#include "game/objects/WorkSteps.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace game::objects
{

namespace
{
using level::GameManager;

// "act_build_farm02" with level 3 gives "act_build_farm03".
std::string LevelKey(const std::string& key, int level)
{
    // The last two characters are taken as the level number without a check. A key shorter than
    // two characters leaves only the number, so level 3 gives "03".
    const std::string stem = key.size() >= 2 ? key.substr(0, key.size() - 2) : std::string();
    return fmt::format("{}{:02}", stem, level);
}

// The kind named by a building's key: "act_build_farm02" gives "farm"; empty when the key names none.
std::string KindOfKey(const std::string& key)
{
    // Splits at each underscore: "act_build_farm02" gives "act", "build" and "farm02", and the
    // third part loses its two digits. Later parts are ignored, so a kind can't contain an
    // underscore. A third part of just two characters, such as "02", also gives an empty kind.
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (true)
    {
        const std::size_t at = key.find('_', from);
        parts.push_back(key.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos)
        {
            break;
        }
        from = at + 1;
    }
    if (parts.size() < 3 || parts[2].size() < 2)
    {
        return {};
    }
    return parts[2].substr(0, parts[2].size() - 2);
}

// The highest level the level file allows the kind.
int UpgradeCap(const std::string& kind)
{
    // The cap is looked up by the lowercase kind, while template names keep the key's spelling.
    // Without the manager the cap is 0, which allows no upgrade from level 0 or higher.
    return level::UpgradesManager::Inited()
               ? level::UpgradesManager::I().GetMaxUpgradeValue(foundation::ResourceManager::ToLower(kind))
               : 0;
}

bool HasLevelTemplate(const std::string& kind, int upgrade)
{
    // "farm" with 3 asks for "farm03", the same name SpawnObject builds, so both agree on which
    // levels exist.
    return static_cast<bool>(
        foundation::ResourceManager::I().GetObjectPrefab(fmt::format("{}{:02}", kind, upgrade)));
}
}  // namespace

void BuildObject::SetCanUpgrade(bool value)
{
    canUpgrade = value;
    // A forbidden upgrade skips the availability check. An allowed one may run it before the cost
    // has arrived; FetchAction repeats it when the row is there.
    if (level::IconAvailableUpgrade* icon = IconAvailable().live())
    {
        icon->LevelUpgrade(Upgrade);
        if (value)
        {
            UpdateIconAvailability();
        }
    }
}

engine::Ref<level::IconAvailableUpgrade> BuildObject::IconAvailable()
{
    // The child is searched for on first use and again whenever the remembered icon is gone, so
    // callers must expect an empty result each time.
    if (!m_icon.alive() && !iconAvailableUpgradeBar.empty())
    {
        if (engine::Transform* child = transform().Find(iconAvailableUpgradeBar))
        {
            m_icon = child->Owner().GetComponent<level::IconAvailableUpgrade>();
        }
    }
    return m_icon.live();
}

void BuildObject::UpdateIconAvailability()
{
    level::IconAvailableUpgrade* icon = IconAvailable().live();
    if (icon != nullptr && GameManager::Inited())
    {
        icon->IsAvailable(GameManager::I().RequiredResourcesExistMaxCharacters(RequiredResources));
    }
}

std::string BuildObject::TitleKey() const
{
    return work_steps::TitleKey(KeyAction);
}

void BuildObject::OnPointerEnter(const engine::PointerEvent& /*event*/)
{
    if (!Available || !CanUpgrade())
    {
        return;
    }
    if (level::IGameGUIManager* gui = level::GameGUIManagerOrNull())
    {
        gui->ShowActionInfo(foundation::LocalizationManager::GetLocalizedString(TitleKey()),
                            RequiredResources, {}, this);
    }
}

void BuildObject::OnPointerClick(const engine::PointerEvent& event)
{
    // The base handler comes first because the icon update below asks the order queue, which this
    // click may have changed. It may also leave the building destroyed, hence the check before
    // anything else is touched.
    level::BaseInObject::OnPointerClick(event);
    if (IsDestroyed() || !Available)
    {
        return;
    }
    UpdateUpgradeIconState();
    ShowTapTooltip();
}

void BuildObject::ShowTapTooltip()
{
    // The interface shows nothing for a building that is queued, at its top level or unavailable.
    if (level::IGameGUIManager* gui = level::GameGUIManagerOrNull())
    {
        gui->OnObjectClickedMobile(foundation::LocalizationManager::GetLocalizedString(TitleKey()),
                                   RequiredResources, {}, this);
    }
}

void BuildObject::OnResourcesChanged(const ResourceList& resources)
{
    level::BaseInObject::OnResourcesChanged(resources);
    UpdateIconAvailability();
}

float BuildObject::DeltaTimeWork() const
{
    // Scales the step that Use adds to its timer each frame: with a prize value of 2, work of 3
    // seconds is done in half the frames.
    return level::BaseInObject::DeltaTimeWork() * level::GetSlotPrizeValue(level::SlotPrizeType::Hammer);
}

void BuildObject::SubscribeOnSuccessUpgrade(UpgradeHandler handler, const void* key)
{
    OnSuccessUpgrade.Add(std::move(handler), key);
}

void BuildObject::UnsubscribeOnSuccessUpgrade(const void* key)
{
    OnSuccessUpgrade.RemoveLast(key);
}

void BuildObject::JoinLevel(level::GameManager& manager, const level::LevelEntry& entry)
{
    // The separate holder object is what lets the controller survive when SpawnObject destroys the
    // building.
    engine::GameObject& holder = world().CreateObject(fmt::format("BuildObjectController, {}", entry.Id));
    auto& controller = holder.AddComponent<game::objects::BuildObjectController>();
    controller.Flip = LayerObject.Flip;
    controller.ObjectID = entry.Id;
    controller.BaseBuildObject = this;
    BuildObjectController = &controller;
    // A level the file allows but no template stands for would be paid for and change nothing;
    // the controller stops offering the upgrade below it.
    const std::string kind = KindOfKey(BuildKey());
    // Looks for the first gap above the present level. From level 1 with a cap of 3 and no
    // "farm03", it passes 2, reports 3 and says the building stops at 2. It only logs; SpawnObject
    // makes the same template check when it decides whether to offer an upgrade.
    for (int upgrade = Upgrade + 1; !kind.empty() && upgrade <= UpgradeCap(kind); ++upgrade)
    {
        if (!HasLevelTemplate(kind, upgrade))
        {
            engine::log::Error("Level {}: the building \"{}\" ({}) has no template \"Objects/{}{:02}\"; it "
                               "is not upgraded past level {}",
                               entry.LevelNumber, entry.TemplateName, entry.Id, kind, upgrade, upgrade - 1);
            break;
        }
    }
    JoinLevelAsBuilding(manager, controller);
    const std::string& name = entry.TemplateName;
    if (name == "tent01" || name == "tent02" || name == "tent03")
    {
        manager.mainTentController = &controller;
    }
}

void BuildObject::JoinLevelAsBuilding(level::GameManager& /*manager*/,
                                      game::objects::BuildObjectController& /*controller*/)
{
}

void BuildObject::UpdateRequiredResourcesWithBonus(ResourceList& /*resources*/)
{
}

void BuildObject::JoinController(level::GameManager& /*manager*/,
                                 game::objects::BuildObjectController& /*controller*/)
{
}

engine::Ref<level::BuildingController> BuildObject::Controller() const
{
    return BuildObjectController;
}

void BuildObject::OnCharacterStroke(engine::Vec2 use,
                                    engine::Vec2 character,
                                    level::BaseCharacter::ActionStages /*stage*/)
{
    PlayOneShotUseEffect(use, character, true);
}

void BuildObject::Start()
{
    buildingDuration = level::ConfigManager::Instance().GetDurationAction(KeyAction);
    StartRoutine(DelayStart());
}

engine::Routine BuildObject::DelayStart()
{
    // The icon state depends on the order queue and the payability on the level's stock, so both
    // wait for the level to be ready. A building that can't be upgraded has no next cost to fetch
    // and goes straight to hiding its icon.
    co_await engine::WaitUntil([] { return GameManager::Inited() && GameManager::I().inited; });
    if (CanUpgrade())
    {
        GetAction();
    }
    UpdateUpgradeIconState();
}

void BuildObject::GetAction()
{
    StartRoutine(FetchAction());
}

engine::Routine BuildObject::FetchAction()
{
    // The routine keeps its own copy of the key, so the request and the error message don't depend
    // on the member while it is suspended.
    const std::string key = KeyAction;
    std::optional<level::PlayerAction> action =
        co_await level::ConfigManager::Instance().GetPlayerActionAsync(key);
    // Without a row the cost stays as it was and ActionFetched stays false.
    if (!action)
    {
        engine::log::Error("Building {}: no row \"{}\" in the actions table", gameObject().Name(), key);
        co_return;
    }
    RequiredResources = action->NeedResources;
    // The bonus has to be applied before the crew is counted and the icon checked, so that both
    // use the final cost.
    UpdateRequiredResourcesWithBonus(RequiredResources);
    CountStages = CountCharacters();
    actionFetched = true;
    UpdateIconAvailability();
}

void BuildObject::UpdateUpgradeIconState()
{
    level::IconAvailableUpgrade* icon = IconAvailable().live();
    if (icon == nullptr)
    {
        return;
    }
    const bool inOrder = GameManager::Inited() && GameManager::I().InputUserHandler().ObjectInOrder(*this);
    icon->gameObject().SetActive(CanUpgrade() && !inOrder);
}

engine::Routine BuildObject::Use(ResourcesCallback /*callback*/)
{
    // Each crew member runs its own copy of this routine, and they gather here. With a crew of
    // two, the first waits while the count is 1; the second raises it to 2 and both go on to work.
    WaitingWorkers += 1;
    while (WaitingWorkers < CountCharacters())
    {
        co_await engine::NextFrame();
    }
    float timer = 0.0F;
    // Work of exactly 1 second or less shows no bar. The bar is looked up again after each
    // suspension, since it may have gone in the meantime.
    const bool showBar = buildingDuration > 1.0F;
    level::HudBar* bar = showBar ? WorkBar().live() : nullptr;
    if (bar != nullptr)
    {
        bar->gameObject().SetActive(true);
    }
    while (timer < buildingDuration)
    {
        if (level::HudBar* b = showBar ? WorkBar().live() : nullptr)
        {
            b->UpdateBar(timer, buildingDuration, false);
        }
        timer += DeltaTimeWork();
        co_await engine::NextFrame();
    }
    if (level::HudBar* b = showBar ? WorkBar().live() : nullptr)
    {
        b->gameObject().SetActive(false);
    }
    // Every worker takes one stage off when its own timer ends. With two stages the first leaves 1
    // and only finishes; the second reaches 0 and completes the upgrade, so the upgrade is
    // announced once per crew.
    CountStages -= 1;
    if (CountStages <= 0)
    {
        PlayOnEndUse();
        // The instance is replaced inside this call; its data stays readable until we return.
        const int next = Upgrade + 1;
        OnUpgrade(next);
        WaitingWorkers = 0;
        SendedCharacters.clear();
        CountStages = CountCharacters();
    }
    co_await engine::NextFrame();
}

void BuildObject::OnUpgrade(int upgrade)
{
    if (level::LevelTaskController::Inited())
    {
        // The task is reported under the level just reached, not the one in this instance's key.
        level::LevelTaskController::I().UpdateTask(LevelKey(KeyAction, upgrade), 1);
    }
    level::UpdateAward("award_builder", 1);
    if (GameManager::Inited())
    {
        // The score grows with the new level: reaching level 3 gives 150.
        GameManager::I().AddScores(transform().Position(), 50 * upgrade);
    }
    // The controller replaces this building inside the call, so the position for the score is read
    // before it.
    OnSuccessUpgrade(upgrade);
    UpdateUpgradeIconState();
}

void BuildObjectController::Start()
{
    // Even the building placed by the level file is respawned at its own level. That first swap is
    // what gives it the upgrade subscription, the upgrade permission and the JoinController call.
    BuildObject* building = BaseBuildObject.live();
    if (building == nullptr)
    {
        return;
    }
    const std::string key = building->BuildKey();
    ObjectKey = KindOfKey(key);
    // Without a kind no template name can be built, so nothing is spawned and the placed building
    // never gets its permission to upgrade from here.
    if (ObjectKey.empty())
    {
        engine::log::Error("Building {}: its key \"{}\" names no kind; it stays as placed",
                           building->gameObject().Name(), key);
        return;
    }
    UpgradeValue = building->Upgrade;
    SpawnObject();
}

void BuildObjectController::SpawnObject()
{
    BuildObject* old = BaseBuildObject.live();
    if (old == nullptr || !GameManager::Inited())
    {
        return;
    }
    GameManager& manager = GameManager::I();
    // Kind "farm" at value 2 gives "farm02".
    const std::string key = fmt::format("{}{:02}", ObjectKey, UpgradeValue);
    engine::GameObject* spawned = manager.SpawnObject(key, *old);
    BuildObject* building = spawned != nullptr ? spawned->GetComponent<BuildObject>() : nullptr;
    if (building == nullptr)
    {
        engine::log::Error("Building \"{}\" has no template with a building; the old level stays", key);
        // A template without a building component is useless here; its object is removed so that
        // it doesn't stand beside the old level.
        if (spawned != nullptr)
        {
            world().Destroy(*spawned);
        }
        return;
    }
    BaseBuildObject = building;
    // The controller's address is the subscription key, and the unsubscribe call must pass the
    // same one.
    building->SubscribeOnSuccessUpgrade([this](int upgrade) { BaseBuildObject_OnSuccessUpgrade(upgrade); },
                                        this);
    // Both the level's cap and an existing template are needed. With a cap of 3, value 2 is
    // allowed if "farm03" exists; value 3 fails the first test.
    building->SetCanUpgrade(UpgradeValue < UpgradeCap(ObjectKey)
                            && HasLevelTemplate(ObjectKey, UpgradeValue + 1));
    // The mirroring is kept on the controller because each fresh instance has to be given it
    // again.
    spawned->transform().LocalScale = {Flip ? -1.0F : 1.0F, 1.0F};
    building->BuildObjectController = this;
    manager.AddObject(*building);
    building->JoinController(manager, *this);
    // The old level goes last: it is the model for the spawn, and the early returns above must
    // leave it standing.
    world().Destroy(old->gameObject());
}

void BuildObjectController::BaseBuildObject_OnSuccessUpgrade(int upgrade)
{
    // The value is set first, because SpawnObject builds the template name from it. The
    // unsubscribe has to come before the spawn too, while BaseBuildObject still points to the
    // instance that raised the event.
    UpgradeValue = upgrade;
    if (BuildObject* building = BaseBuildObject.live())
    {
        building->UnsubscribeOnSuccessUpgrade(this);
    }
    SpawnObject();
}

}  // namespace game::objects
