/*
 * Runs the production cycle of a building: wait until its drop point is empty, fill a timer, drop
 * the resources, and start again. JoinLevelAsBuilding records the drop point's id in the
 * controller, and JoinController later resolves it, checks the data and starts the worker, so they
 * must run in that order. The block state, taken from the credence object of the building's
 * material, is shared by the timer, the bar, the icons and the pointer handlers. A building at
 * level 0 neither produces nor blocks.
 */
#include "game/objects/ProductionBuildObject.h"

#include "engine/assets/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "game/foundation/ResourceManager.h"
#include "game/level/GameManager.h"
#include "game/level/HudBar.h"
#include "game/level/IconAvailableUpgrade.h"
#include "game/level/LevelComponents.h"
#include "game/level/NeighbourServices.h"
#include "game/level/OverseerController.h"
#include "game/objects/CostBonus.h"
#include "game/objects/ResourcesDropPoint.h"
#include "game/objects/WorkSteps.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace game::objects
{

namespace
{
namespace steps = work_steps;
using level::GameManager;
using Types = level::Resource::Types;

// The parts of a key between its underscores.
std::vector<std::string> KeyParts(const std::string& key)
{
    // Empty parts are kept, so "a__b" gives "a", "" and "b", and an empty key still gives one
    // empty part.
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (true)
    {
        const std::size_t at = key.find('_', from);
        parts.push_back(key.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos)
        {
            return parts;
        }
        from = at + 1;
    }
}

// The item template a drop names: "food02" for two food.
std::string ItemTemplate(const level::Resource& drop)
{
    return foundation::ResourceManager::ToLower(
        fmt::format("{}{:02}", level::Resource::TypeName(drop.Type), drop.Count));
}
}  // namespace

std::optional<CredenceObject::Type> ProductionBuildObject::CredenceTypeOrNone() const
{
    // The first drop alone decides the material; later drops have no say in blocking.
    if (DropResources.empty())
    {
        return std::nullopt;
    }
    // By name: the two kinds number their members differently.
    switch (DropResources.front().Type)
    {
        case Types::Food:
            return CredenceObject::Type::Food;
        case Types::Stone:
            return CredenceObject::Type::Stone;
        case Types::Wood:
            return CredenceObject::Type::Wood;
        case Types::Gold:
            return CredenceObject::Type::Gold;
        default:
            return std::nullopt;
    }
}

CredenceObject::Type ProductionBuildObject::GetCredenceType() const
{
    // Throws where CredenceTypeOrNone returns nothing, so call it only when the first drop is
    // known to be one of the four materials.
    const std::optional<CredenceObject::Type> type = CredenceTypeOrNone();
    if (!type)
    {
        // The text is the one the data tools look for.
        throw std::logic_error("Unknow production drop resource type");
    }
    return *type;
}

std::optional<std::string> ProductionBuildObject::ProductionFault() const
{
    // An unbuilt building may lack drops without that being a fault, since it makes nothing yet.
    if (Upgrade <= 0)
    {
        return std::nullopt;
    }
    if (DropResources.empty())
    {
        return std::string("it drops nothing");
    }
    if (!CredenceTypeOrNone())
    {
        return fmt::format("Unknow production drop resource type ({})",
                           level::Resource::TypeName(DropResources.front().Type));
    }
    // The template is looked up for the first drop only.
    const std::string item = ItemTemplate(DropResources.front());
    if (!foundation::ResourceManager::I().GetObjectPrefab(item))
    {
        return fmt::format("no item template \"Objects/{}\"", item);
    }
    return std::nullopt;
}

void ProductionBuildObject::Awake()
{
    BuildObject::Awake();
    m_blockEffect = steps::ChildParticles(gameObject(), blockEffect);
}

void ProductionBuildObject::SetIsBlock(bool value)
{
    engine::ParticleSystem* effect = m_blockEffect.live();
    engine::Transform* icon = iconBlock.empty() ? nullptr : transform().Find(iconBlock);
    // Below level 1 the argument is ignored: the icon and effect go off, the flag becomes false,
    // and the upgrade icon is not refreshed.
    if (Upgrade <= 0)
    {
        if (icon != nullptr)
        {
            icon->Owner().SetActive(false);
        }
        if (effect != nullptr)
        {
            effect->Stop();
            effect->gameObject().SetActive(false);
        }
        m_isBlock = false;
        return;
    }
    if (effect != nullptr)
    {
        if (value)
        {
            effect->gameObject().SetActive(true);
            effect->Play();
        }
        else
        {
            effect->Stop();
            effect->gameObject().SetActive(false);
        }
    }
    m_isBlock = value;
    if (icon != nullptr)
    {
        icon->Owner().SetActive(value);
    }
    // Must follow the change of m_isBlock, because the override reads it to decide whether the
    // upgrade icon is hidden.
    UpdateUpgradeIconState();
}

float ProductionBuildObject::WorkerDeltaTime() const
{
    // A zero step pauses the worker's timer where it stands instead of resetting it.
    return m_isBlock ? 0.0F : world().GetClock().DeltaTime();
}

engine::Ref<level::HudBar> ProductionBuildObject::IncomeWorkBar()
{
    return BarMadeOnce(m_incomeWorkBar, incomeBarPrefab);
}

void ProductionBuildObject::StartWork()
{
    // The inert flag set by JoinController keeps a building with faulty data from ever getting a
    // worker.
    if (Upgrade > 0 && !m_inert)
    {
        StartRoutine(Worker());
    }
}

engine::Routine ProductionBuildObject::Worker()
{
    float timer = 0.0F;
    co_await engine::WaitUntil([] { return GameManager::Inited() && GameManager::I().GameStarted; });
    while (true)
    {
        if (Upgrade <= 0)
        {
            co_await engine::NextFrame();
            continue;
        }
        // A new cycle waits until the last drop has been taken, so time spent with a full drop
        // point adds nothing to the timer.
        while (!DropPoint.alive() || !DropPoint->IsEmpty())
        {
            co_await engine::NextFrame();
        }
        // With a duration of 10, a block at 4 holds the timer at 4 and hides the bar; once
        // unblocked it continues from 4.
        while (timer < productionDuration)
        {
            steps::ShowBar(IncomeWorkBar(), !m_isBlock);
            steps::UpdateBar(IncomeWorkBar(), timer, productionDuration);
            timer += WorkerDeltaTime();
            co_await engine::NextFrame();
        }
        steps::ShowBar(IncomeWorkBar(), false);
        // Looked up again because many frames may have passed since the point was found empty.
        if (ResourcesDropPoint* point = DropPoint.live())
        {
            point->Drop(DropResources, transform().Position());
        }
        // Any overshoot is discarded: a timer that ended at 10.02 restarts at 0, not 0.02.
        timer = 0.0F;
        // Gives up the frame even when the duration is zero and the drop point is still empty;
        // otherwise the loop would never yield.
        co_await engine::NextFrame();
    }
}

engine::Routine ProductionBuildObject::DelayStart()
{
    co_await engine::WaitUntil([] { return GameManager::Inited() && GameManager::I().inited; });
    // A drop that is no material was reported at the join; it has no shrine to wait for.
    if (const std::optional<CredenceObject::Type> type = CredenceTypeOrNone())
    {
        if (GameManager::I().CredenceExist(*type))
        {
            // Blocked until the credence object is fired. If the level has none for this material,
            // the state is left alone.
            SetIsBlock(!GameManager::I().CredenceFired(*type));
        }
    }
    if (CanUpgrade())
    {
        GetAction();
    }
    UpdateUpgradeIconState();
}

void ProductionBuildObject::UpdateRequiredResourcesWithBonus(ResourceList& resources)
{
    if (level::BonuseIsActive(level::GameBonusTypes::BuildsCost))
    {
        ReduceCostByQuarter(resources);
    }
}

void ProductionBuildObject::OnCredenceChanged(level::CredenceType type, bool blocked)
{
    // An empty optional equals no type, so a building without a known material ignores every
    // change.
    if (CredenceTypeOrNone() == type)
    {
        SetIsBlock(blocked);
    }
}

bool ProductionBuildObject::YieldsResource(level::Resource::Types type) const
{
    // Unlike the credence type, this looks at every drop, not just the first.
    return Upgrade > 0
           && std::any_of(DropResources.begin(), DropResources.end(),
                          [type](const level::Resource& r) { return r.Type == type; });
}

std::optional<ProductionBuildObject::ResourceList> ProductionBuildObject::NextLevelDrops() const
{
    const std::vector<std::string> parts = KeyParts(KeyAction);
    // The third part must have at least two characters, or the subtraction below would wrap
    // around.
    if (parts.size() < 3 || parts[2].size() < 2)
    {
        return std::nullopt;
    }
    // The last two characters are replaced by the next level: at level 1, a third part "mill01"
    // gives "mill02". The number comes from Upgrade, not from the key's digits.
    const std::string next = fmt::format("{}{:02}", parts[2].substr(0, parts[2].size() - 2), Upgrade + 1);
    const engine::TemplateNode* node = foundation::ResourceManager::I().GetObjectPrefab(next);
    if (node == nullptr)
    {
        return std::nullopt;
    }
    for (const engine::TemplateNode::ComponentData& component : node->Components)
    {
        if (component.Type != nullptr && component.Type->Name == "ProductionBuildObject")
        {
            const auto drops = component.Fields.find("DropResources");
            // A template without the field gives an empty list, which callers still show; no
            // template or no such component gives nothing, and they show no tooltip.
            return drops != component.Fields.end() ? level::ParseResources(*drops) : ResourceList{};
        }
    }
    return std::nullopt;
}

void ProductionBuildObject::OnPointerEnter(const engine::PointerEvent& /*event*/)
{
    if (!Available || !CanUpgrade())
    {
        return;
    }
    // While blocked, the hint about the missing credence replaces the income of the next level.
    if (m_isBlock)
    {
        if (level::IGameGUIManager* gui = level::GameGUIManagerOrNull())
        {
            gui->ShowNeedCredence(this);
        }
        return;
    }
    if (const std::optional<ResourceList> income = NextLevelDrops())
    {
        steps::ShowActionInfo(*this, TitleKey(), *income);
    }
}

void ProductionBuildObject::OnPointerClick(const engine::PointerEvent& event)
{
    BuildObject::OnPointerClick(event);
    if (!Available || !CanUpgrade() || !GameManager::Inited())
    {
        return;
    }
    GameManager& manager = GameManager::I();
    if (m_isBlock)
    {
        const engine::Ref<level::BaseInObject> camp = manager.CampObject();
        const std::optional<CredenceObject::Type> type = CredenceTypeOrNone();
        // The credence object is pinged only if a path joins the camp to this building, so an
        // unreachable building points nowhere.
        if (type && camp.alive() && level::OverseerController::PathExist(camp->Node, Node))
        {
            if (level::BaseInObject* shrine = manager.GetCredenceObject(*type).live())
            {
                shrine->PingNoResource();
            }
        }
    }
}

void ProductionBuildObject::ShowTapTooltip()
{
    // A blocked building shows no income here; its click handler pings the credence object
    // instead.
    if (!CanUpgrade() || m_isBlock)
    {
        return;
    }
    if (const std::optional<ResourceList> income = NextLevelDrops())
    {
        steps::ShowClickedMobile(*this, TitleKey(), *income);
    }
}

void ProductionBuildObject::UpdateUpgradeIconState()
{
    // The base runs first because it may show the icon; hiding it afterwards lets the block win.
    BuildObject::UpdateUpgradeIconState();
    if (level::IconAvailableUpgrade* icon = m_isBlock ? IconAvailable().live() : nullptr)
    {
        icon->gameObject().SetActive(false);
    }
}

void ProductionBuildObject::OnDestroy()
{
    // The bar has its own game object, so it is destroyed explicitly along with the building.
    if (level::HudBar* bar = m_incomeWorkBar.live())
    {
        world().Destroy(bar->gameObject());
    }
    BuildObject::OnDestroy();
}

void ProductionBuildObject::JoinLevelAsBuilding(level::GameManager& manager,
                                                game::objects::BuildObjectController& controller)
{
    // Checked before front() is called, which is undefined on an empty list. Only the first joined
    // id is used.
    if (LayerObject.JoinObjectsIDs.empty())
    {
        throw level::LevelError("Для добывающих зданий требуется joined drop placement!!!");
    }
    controller.DropPointID = LayerObject.JoinObjectsIDs.front();
    manager.ProductionBuildsControllers.emplace_back(&controller);
}

void ProductionBuildObject::JoinController(level::GameManager& manager,
                                           game::objects::BuildObjectController& controller)
{
    const engine::Ref<ResourcesDropPoint> point =
        manager.GetObject(controller.DropPointID).As<ResourcesDropPoint>();
    std::optional<std::string> fault = ProductionFault();
    // A production fault takes precedence, so a missing drop point is named only when the drops
    // themselves are in order. It makes even a level 0 building inert.
    if (!point.alive() && !fault)
    {
        fault = fmt::format("its joined id \"{}\" is no drop point", controller.DropPointID);
    }
    if (fault)
    {
        m_inert = true;
        engine::log::Error("Level {}: production building \"{}\" ({}): {}; it produces nothing",
                           manager.LevelNumber, Name(), controller.ObjectID, *fault);
        return;
    }
    DropPoint = point;
    point->TargetResources = DropResources;
    if (point->Node != nullptr)
    {
        point->Node->IsFree = true;
    }
    // Comes last because the worker relies on DropPoint and on the drop point's target resources
    // being set.
    StartWork();
}

}  // namespace game::objects
