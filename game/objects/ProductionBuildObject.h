#pragma once

#include "game/objects/BuildObject.h"
#include "game/objects/CredenceObject.h"

namespace game::objects
{

// A building that produces resources at its drop point from level 1 on, blocked while the fire
// shrine of its resource is out.
// TODO: production, the block icon and effect and its pointer handling are not built yet.
class ProductionBuildObject : public BuildObject, public level::IProduction
{
public:
    // What one production cycle yields (set on the template).
    ResourceList DropResources;

    // The kind of the first drop: Food, Stone, Wood or Gold; std::logic_error "Unknow production
    // drop resource type" for anything else.
    [[nodiscard]] CredenceObject::Type GetCredenceType() const;

    [[nodiscard]] bool IsBlock() const override { return m_isBlock; }

    // Stored on a built building only; an unbuilt one clears the mark.
    void SetIsBlock(bool value) { m_isBlock = Upgrade > 0 && value; }

    void OnCredenceChanged(level::CredenceType type, bool blocked) override;

    [[nodiscard]] IProduction* AsProduction() override { return this; }

    [[nodiscard]] const IProduction* AsProduction() const override { return this; }

    // Its pin waits for the level the task names.
    [[nodiscard]] bool PinWaitsForLevel() const override { return true; }

    // A built one yields what it drops.
    [[nodiscard]] bool YieldsResource(level::Resource::Types type) const override;

protected:
    // A production building needs its drop point, the first joined id of its record.
    void JoinLevelAsBuilding(level::GameManager& manager,
                             game::objects::BuildObjectController& controller) override;

private:
    bool m_isBlock = false;
};

}  // namespace game::objects
