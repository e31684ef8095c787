#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/level/BaseInObject.h"

#include <any>
#include <functional>
#include <string>

namespace game::level
{
class IconAvailableUpgrade;
}  // namespace game::level

namespace game::objects
{

class BuildObjectController;

// Base of every building kind: each level of a building is its own template ("<kind><NN>"), level
// 0 a site still to be built. When the last of a crew finishes the upgrade work the building
// announces the new level and its controller replaces it by the next level's template.
class BuildObject : public level::BaseInObject, public level::IBuilding
{
public:
    using UpgradeHandler = std::function<void(int)>;

    // Seconds of one upgrade's work; replaced at start by the actions table's duration.
    float buildingDuration = 3.0F;
    // The controller that keeps the building across its levels. It holds the building, so the
    // way back must not hold the controller.
    engine::WeakRef<game::objects::BuildObjectController> BuildObjectController;
    // The level this template stands for; a new level is a new instance.
    int Upgrade = 1;
    // Raised with the new level when an upgrade completes.
    engine::Event<int> OnSuccessUpgrade;
    // The name of the template child that carries the availability icon; empty for none.
    std::string iconAvailableUpgradeBar;

    [[nodiscard]] virtual bool CanUpgrade() const { return canUpgrade; }

    // Also gives the icon the building's level and, when the upgrade is allowed, whether the
    // level can pay it.
    virtual void SetCanUpgrade(bool value);

    [[nodiscard]] virtual std::string BuildKey() const { return KeyAction; }

    [[nodiscard]] float BuildingDuration() const { return buildingDuration; }

    [[nodiscard]] float DeltaTimeWork() const override;

    [[nodiscard]] bool CanBeUsed() const override { return CanUpgrade(); }

    virtual void SubscribeOnSuccessUpgrade(UpgradeHandler handler, const void* key);
    virtual void UnsubscribeOnSuccessUpgrade(const void* key);

    // Starts the cost fetch from the actions table and returns at once.
    void GetAction();
    // Shows the icon while an upgrade is allowed and no order for it is queued or served.
    virtual void UpdateUpgradeIconState();
    // The end of an upgrade's work, with the new level.
    virtual void OnUpgrade(int upgrade);
    [[nodiscard]] engine::Routine Use(ResourcesCallback callback) override;

    // The level build gives the building its controller, which keeps it across its upgrades; the
    // controller of a tent ("tent01" to "tent03") is the level's main tent.
    void JoinLevel(level::GameManager& manager, const level::LevelEntry& entry) override;

    [[nodiscard]] const level::IBuilding* AsBuilding() const override { return this; }

    [[nodiscard]] int UpgradeLevel() const override { return Upgrade; }

    [[nodiscard]] engine::Ref<level::BuildingController> Controller() const override;

    [[nodiscard]] bool PingStopsWhenCrewSent() const override { return true; }

    // Every stroke plays the work effect, whatever the order queue holds.
    void OnCharacterStroke(engine::Vec2 use,
                           engine::Vec2 character,
                           level::BaseCharacter::ActionStages stage) override;

    // Hovering shows the next level's title and cost while it can be ordered; a tap also shows
    // them, for 2.5 s, and brings the icon up to date with the order just placed or cancelled.
    void OnPointerEnter(const engine::PointerEvent& event) override;
    void OnPointerClick(const engine::PointerEvent& event) override;
    // The stock changed: the base's highlight check, and the icon's availability.
    void OnResourcesChanged(const ResourceList& resources) override;

    // The availability icon over the building, or none when the template has none.
    [[nodiscard]] engine::Ref<level::IconAvailableUpgrade> IconAvailable();

    // The cost fetch has brought the next level's row.
    [[nodiscard]] bool ActionFetched() const { return actionFetched; }

    // The controller has just spawned this level of the building and made it its current one.
    virtual void JoinController(level::GameManager& manager,
                                game::objects::BuildObjectController& controller);

protected:
    void Start() override;
    [[nodiscard]] virtual engine::Routine DelayStart();
    // The kind's part of joining the level: the level's list of its kind, the file's links.
    virtual void JoinLevelAsBuilding(level::GameManager& manager,
                                     game::objects::BuildObjectController& controller);
    // A game bonus's cut of the next upgrade's cost, applied once when the row arrives.
    virtual void UpdateRequiredResourcesWithBonus(ResourceList& resources);
    // The tooltip a tap shows for 2.5 s: the title and the cost.
    virtual void ShowTapTooltip();
    // The tooltip title's key: "act_build_farm02" gives "title_build_farm02".
    [[nodiscard]] std::string TitleKey() const;
    // The icon's availability: the level can pay the next upgrade's cost.
    void UpdateIconAvailability();

private:
    [[nodiscard]] engine::Routine FetchAction();

    bool canUpgrade = false;
    bool actionFetched = false;
    // A child of this building: not retained, or the tree would hold itself.
    engine::WeakRef<level::IconAvailableUpgrade> m_icon;
};

// Keeps one building of the level across its upgrades, on a scene object of its own; the level
// core reaches the building's current instance through it.
class BuildObjectController : public level::BuildingController
{
public:
    // Data the level build attaches for the kind (a port's landing nodes).
    std::any CustomData;
    int UpgradeValue = 0;
    engine::Ref<BuildObject> BaseBuildObject;
    std::string DropPointID;
    // The id of the building's record in the level file, for messages.
    std::string ObjectID;
    // The kind, the prefix of its template names ("farm").
    std::string ObjectKey;
    bool Flip = false;

    [[nodiscard]] engine::Ref<level::BaseInObject> Building() const override { return BaseBuildObject; }

    // Replaces `BaseBuildObject` by a fresh instance of the template of `UpgradeValue`.
    void SpawnObject();
    void BaseBuildObject_OnSuccessUpgrade(int upgrade);

protected:
    void Start() override;
};

}  // namespace game::objects
