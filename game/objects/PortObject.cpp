/*
 * Moves characters between the shore and the water at a harbour, and frees the harbour's path node
 * once it is built. The landing nodes are stored in the building controller when the harbour joins
 * the level, and boarding reads them back from there. Boarding picks the landing node whose shore
 * work point is nearest, while landing takes a free work point. Both then set the boat from
 * whether the next node of the path lies on the river.
 */
#include "game/objects/PortObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/level/BaseCharacter.h"
#include "game/level/NeighbourServices.h"
#include "game/objects/WorkSteps.h"

#include <any>

namespace game::objects
{

namespace
{
using level::GameManager;

constexpr double FREE_NODE_DELAY = 0.1;

bool OnRiver(const level::NodePtr& node)
{
    return node != nullptr && GameManager::Inited() && GameManager::I().OnRiver(*node);
}
}  // namespace

void PortObject::JoinLevelAsBuilding(level::GameManager& manager,
                                     game::objects::BuildObjectController& controller)
{
    manager.PortControllers.emplace_back(&controller);
    const level::NodePath outPoints = manager.GetPointNodes(LayerObject.SpecialPointsID);
    // Stored as a NodePath inside a std::any, so OutPoints must cast to exactly that type to find
    // it.
    controller.CustomData = outPoints;
    if (outPoints.empty())
    {
        engine::log::Error("Level {}: the harbour \"{}\" ({}) has no landing points; no boat leaves it",
                           manager.LevelNumber, gameObject().Name(), controller.ObjectID);
    }
    else if (WorkPoints.size() < outPoints.size())
    {
        engine::log::Error("Level {}: the harbour \"{}\" ({}) has {} landing points but {} work points; the "
                           "landing points past the work points are not used",
                           manager.LevelNumber, gameObject().Name(), controller.ObjectID, outPoints.size(),
                           WorkPoints.size());
    }
}

level::NodePath PortObject::OutPoints() const
{
    const game::objects::BuildObjectController* controller = BuildObjectController.live();
    if (controller == nullptr)
    {
        return {};
    }
    // The pointer form of any_cast gives null instead of throwing when the controller holds no
    // nodes, so the result is then an empty path.
    const auto* nodes = std::any_cast<level::NodePath>(&controller->CustomData);
    return nodes != nullptr ? *nodes : level::NodePath{};
}

void PortObject::ReportOnce(const std::string& what)
{
    // One flag serves every message: after a failed boarding has been logged, a failed landing at
    // the same harbour stays silent.
    if (!m_reported)
    {
        m_reported = true;
        engine::log::Error("Harbour {}: {}", gameObject().Name(), what);
    }
}

level::NodePtr PortObject::GetNearOutPoint(engine::Vec2 pos)
{
    // Distance is measured to the work point, but the node of the same index is returned: with
    // points 3 and 2 units away, outPoints[1] wins. Null means no usable pair.
    const level::NodePath outPoints = OutPoints();
    level::NodePtr best;
    float bestDistance = 0.0F;
    for (std::size_t i = 0; i < outPoints.size() && i < WorkPoints.size(); ++i)
    {
        const engine::GameObject* point = WorkPoints[i].live();
        if (point == nullptr || outPoints[i] == nullptr)
        {
            continue;
        }
        // A later point must be strictly nearer: of equal distances the first stays.
        const float distance = engine::Vec2::Distance(point->transform().Position(), pos);
        if (best == nullptr || distance < bestDistance)
        {
            best = outPoints[i];
            bestDistance = distance;
        }
    }
    return best;
}

void PortObject::EquipBoat(level::BaseCharacter& character,
                           engine::Vec2 nextNodePos,
                           const level::NodePtr& nextNode)
{
    const level::NodePtr outPoint = GetNearOutPoint(nextNodePos);
    if (outPoint == nullptr)
    {
        ReportOnce("no landing point to board a boat at; the character stays on the shore");
        // Without a landing node the boat is cleared even if the next node is on the river.
        character.SetBoatEquiped(false);
        return;
    }
    character.transform().SetPosition(outPoint->Position);
    character.SetBoatEquiped(OnRiver(nextNode));
}

void PortObject::UnequipBoat(level::BaseCharacter& character,
                             engine::Vec2 nextNodePos,
                             const level::NodePtr& nextNode)
{
    const engine::Ref<engine::GameObject> point = GetFirstFreePoint(nextNodePos, false);
    if (const engine::GameObject* p = point.live())
    {
        character.transform().SetPosition(p->transform().Position());
    }
    else
    {
        ReportOnce("no free work point to land at; the character stays where it is");
    }
    character.SetBoatEquiped(OnRiver(nextNode));
}

void PortObject::Start()
{
    BuildObject::Start();
    StartRoutine(IECheckFreeNode());
}

engine::Routine PortObject::IECheckFreeNode()
{
    co_await engine::WaitSeconds(FREE_NODE_DELAY);
    // Read after the wait; at other levels the node is left as it is.
    if (Upgrade != 1)
    {
        co_return;
    }
    if (Node != nullptr)
    {
        Node->IsFree = true;
    }
    OnDestroyed(Node);
}

void PortObject::OnUpgrade(int upgrade)
{
    work_steps::UpdateTask(KeyAction);
    level::UpdateAward("award_builder", 1);
    // Level 2 scores 100. The replacement comes last, after this harbour's key and position have
    // been read.
    work_steps::AddScores(transform().Position(), 50 * upgrade);
    OnSuccessUpgrade(upgrade);
}

void PortObject::SetUpgrade(int value)
{
    // Takes the same replacement step as OnUpgrade, but without task, award or score.
    OnSuccessUpgrade(value);
}

}  // namespace game::objects
