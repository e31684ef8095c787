#include "game/objects/PortalObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/foundation/NotificationCenter.h"
#include "game/level/BaseCharacter.h"
#include "game/level/NeighbourServices.h"
#include "game/objects/WorkSteps.h"

#include <vector>

namespace game::objects
{

namespace
{
using level::GameManager;

constexpr double FREE_NODE_DELAY = 0.1;

// What a crew's order paid for a building: its cost without the characters, who come back by
// themselves.
std::vector<level::Resource> MaterialCost(const std::vector<level::Resource>& cost)
{
    std::vector<level::Resource> paid;
    for (const level::Resource& r : cost)
    {
        using Types = level::Resource::Types;
        if (r.Type != Types::Worker && r.Type != Types::Jaison && r.Type != Types::Medea && r.Count > 0)
        {
            paid.push_back(r);
        }
    }
    return paid;
}
}  // namespace

PortalObject* PortalObject::Mirror() const
{
    const level::BuildingController* controller = MirrorPortalController.live();
    if (controller == nullptr)
    {
        return nullptr;
    }
    level::BaseInObject* building = controller->Building().live();
    return building != nullptr ? dynamic_cast<PortalObject*>(building) : nullptr;
}

void PortalObject::JoinLevelAsBuilding(level::GameManager& manager,
                                       game::objects::BuildObjectController& controller)
{
    manager.PortalControllers.emplace_back(&controller);
}

void PortalObject::Start()
{
    BuildObject::Start();
    StartRoutine(IECheckFreeNode());
    StartRoutine(IEJoinPortals());
}

engine::Routine PortalObject::IECheckFreeNode()
{
    co_await engine::WaitSeconds(FREE_NODE_DELAY);
    if (Upgrade != 1)
    {
        co_return;
    }
    if (Node != nullptr)
    {
        Node->IsFree = true;
    }
    OnDestroyed(Node);
    // A portal built before the level began comes alive without the effect.
    if (GameManager::Inited() && GameManager::I().time > VFX_AFTER && !activateVfx.empty())
    {
        SpawnEffect(activateVfx, transform().Position(), nullptr);
    }
}

engine::Routine PortalObject::IEJoinPortals()
{
    float timeOut = JOIN_TIMEOUT;
    if (GameManager::Inited())
    {
        (void)GameManager::I().Portals();
    }
    while (true)
    {
        PortalObject* twin = Mirror();
        if (twin != nullptr || timeOut <= 0.0F)
        {
            if (twin != nullptr && GameManager::Inited() && Node != nullptr && twin->Node != nullptr)
            {
                GameManager::I().Graph.AddNode(Node, twin->Node);
            }
            co_return;
        }
        if (GameManager::Inited())
        {
            (void)GameManager::I().Portals();
        }
        timeOut -= world().GetClock().DeltaTime();
        co_await engine::NextFrame();
    }
}

void PortalObject::Transfer(level::BaseCharacter& gnome)
{
    PortalObject* twin = Mirror();
    if (twin == nullptr)
    {
        if (!m_reportedNoTwin)
        {
            m_reportedNoTwin = true;
            engine::log::Error("Portal {} has no twin; {} stays where it is", gameObject().Name(),
                               gnome.gameObject().Name());
        }
        return;
    }
    gnome.transform().SetPosition(twin->transform().Position());
}

bool PortalObject::IsCurrent() const
{
    const game::objects::BuildObjectController* controller = BuildObjectController.live();
    return controller == nullptr || controller->BaseBuildObject.Is(this);
}

void PortalObject::RefundTwinOrder(PortalObject& twin) const
{
    // A queued order with no crew sent yet is given back by the order queue when it finds its
    // object gone; a crew already on its way would lose what it paid.
    if (twin.SendedCharacters.empty() || !GameManager::Inited())
    {
        return;
    }
    const std::vector<level::Resource> paid = MaterialCost(twin.RequiredResources);
    if (!paid.empty())
    {
        GameManager::I().AddResources(paid, false);
    }
}

void PortalObject::OnUpgrade(int upgrade)
{
    // The twin's build made a new instance while a crew still worked on this one: the crew is
    // released and nothing is built twice.
    if (!IsCurrent())
    {
        return;
    }
    if (upgrade == 1)
    {
        // The observers run at once, while this portal and its pairing still exist.
        foundation::NotificationCenter::DefaultCenter().PostNotification(this, "OnPortalActivated");
        work_steps::PlaySfx("portal_opened");
    }
    work_steps::UpdateTask(KeyAction);
    level::UpdateAward("award_builder", 1);
    if (GameManager::Inited())
    {
        (void)GameManager::I().Portals();
    }
    // Read before the controller replaces this instance.
    PortalObject* twin = Mirror();
    const engine::Ref<PortalObject> twinRef = twin;
    OnSuccessUpgrade(upgrade);
    if (PortalObject* live = twinRef.live(); live != nullptr && live->Upgrade < upgrade)
    {
        RefundTwinOrder(*live);
        live->SetUpgrade(live->Upgrade + 1);
    }
}

void PortalObject::SetUpgrade(int value)
{
    OnSuccessUpgrade(value);
}

}  // namespace game::objects
