#pragma once

#include "game/level/GameManager.h"
#include "game/objects/BuildObject.h"

#include <string>

namespace game::objects
{

// A portal on a path node, paired with the other portal of its kind. Once built its node is free
// and joined to its twin's, and a character whose walk reaches it comes out of the twin. Building
// one portal of a pair builds the other too.
class PortalObject : public BuildObject, public level::IPortal
{
public:
    // How long a new portal looks for its twin before it stays unjoined.
    static constexpr float JOIN_TIMEOUT = 15.0F;
    // A portal that comes alive after this much level time shows its effect.
    static constexpr float VFX_AFTER = 3.0F;

    // The controller of the paired portal, written by the level controller's pairing.
    // Not retaining: the two portals of a pair point at each other through their controllers.
    engine::WeakRef<level::BuildingController> MirrorPortalController;
    // The effect made where the portal comes alive during play.
    std::string activateVfx;
    // The building key from which the controller names the portal's level templates.
    std::string PortalKey;

    [[nodiscard]] IPortal* AsPortal() override { return this; }

    [[nodiscard]] engine::WeakRef<level::BuildingController>& MirrorPortal() override
    {
        return MirrorPortalController;
    }

    [[nodiscard]] std::string BuildKey() const override { return PortalKey; }

    // The current instance of the paired portal; none without a pair.
    [[nodiscard]] PortalObject* Mirror() const;

    void Transfer(level::BaseCharacter& gnome) override;
    void OnUpgrade(int upgrade) override;
    // Has the controller replace this portal by its template of level `value`.
    void SetUpgrade(int value);

protected:
    void Start() override;
    void JoinLevelAsBuilding(level::GameManager& manager,
                             game::objects::BuildObjectController& controller) override;

private:
    [[nodiscard]] engine::Routine IECheckFreeNode();
    [[nodiscard]] engine::Routine IEJoinPortals();
    // This instance is still the one its controller keeps.
    [[nodiscard]] bool IsCurrent() const;
    // A crew sent to the twin will find it built by this portal: what its order paid comes back.
    void RefundTwinOrder(PortalObject& twin) const;

    bool m_reportedNoTwin = false;
};

}  // namespace game::objects
