#pragma once

#include "game/level/GameManager.h"
#include "game/objects/BuildObject.h"

#include <string>

namespace game::objects
{

// A harbour on the shore between the land paths and a river. Once built its node is free: a
// character whose path crosses it boards a boat here and lands at the harbour on the other side.
// Its landing nodes in the water are the level record's special points; landing node i belongs
// to work point i on the shore.
class PortObject : public BuildObject, public level::IPort
{
public:
    // The building key from which the controller names the harbour's level templates.
    std::string PortKey;

    [[nodiscard]] bool IsPort() const override { return true; }

    [[nodiscard]] IPort* AsPort() override { return this; }

    [[nodiscard]] std::string BuildKey() const override { return PortKey; }

    // The landing nodes, as the level build gave them to the controller.
    [[nodiscard]] level::NodePath OutPoints() const;

    [[nodiscard]] level::NodePtr GetNearOutPoint(engine::Vec2 pos) override;
    void EquipBoat(level::BaseCharacter& character,
                   engine::Vec2 nextNodePos,
                   const level::NodePtr& nextNode) override;
    void UnequipBoat(level::BaseCharacter& character,
                     engine::Vec2 nextNodePos,
                     const level::NodePtr& nextNode) override;
    void OnUpgrade(int upgrade) override;
    // Has the controller replace this harbour by its template of level `value`.
    void SetUpgrade(int value);

protected:
    void Start() override;
    // The landing nodes are the record's special points; a harbour without any, or with fewer
    // work points than landing nodes, is reported by name.
    void JoinLevelAsBuilding(level::GameManager& manager,
                             game::objects::BuildObjectController& controller) override;

private:
    [[nodiscard]] engine::Routine IECheckFreeNode();
    // Logs a data fault of this harbour once.
    void ReportOnce(const std::string& what);

    bool m_reported = false;
};

}  // namespace game::objects
