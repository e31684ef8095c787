#pragma once

#include "engine/core/Ref.h"
#include "game/objects/BuildObject.h"
#include "game/objects/CredenceObject.h"

#include <optional>
#include <string>

namespace engine
{
class ParticleSystem;
}

namespace game::objects
{

class ResourcesDropPoint;

// A building that, once built, produces one item every `productionDuration` seconds and flies it
// to its drop point, but only while the point is empty; blocked (no production, no orders) while a
// fire shrine of its resource stands unlit.
class ProductionBuildObject : public BuildObject, public level::IProduction
{
public:
    // Seconds to produce one item, on plain level time.
    float productionDuration = 3.0F;
    // The first entry is the product: its type and its count name the item template ("food02").
    ResourceList DropResources;
    // Set by the controller each time a level of the building is spawned.
    engine::Ref<ResourcesDropPoint> DropPoint;
    // Template children: the blocked icon and the blocked effect.
    std::string iconBlock;
    std::string blockEffect;
    // The production bar's template.
    std::string incomeBarPrefab = "workbar";

    // The shrine kind of the first drop: Food, Stone, Wood or Gold; std::logic_error "Unknow
    // production drop resource type" for anything else.
    [[nodiscard]] CredenceObject::Type GetCredenceType() const;
    // The same without the exception: none for a drop that is no material.
    [[nodiscard]] std::optional<CredenceObject::Type> CredenceTypeOrNone() const;

    [[nodiscard]] bool IsBlock() const override { return m_isBlock; }

    // On a built level the effect and the icon follow the value; an unbuilt one stays unblocked.
    void SetIsBlock(bool value);
    // 0 while blocked, else the frame time.
    [[nodiscard]] float WorkerDeltaTime() const;
    // The production bar, made hidden on first use.
    [[nodiscard]] engine::Ref<level::HudBar> IncomeWorkBar();
    // Starts production on a built level whose data passed the checks.
    void StartWork();
    // The endless production cycle.
    [[nodiscard]] engine::Routine Worker();

    // The fault that keeps the building from producing, or none: no drop, a drop that is no
    // material, no item template.
    [[nodiscard]] std::optional<std::string> ProductionFault() const;

    // The building's data failed the checks: it never produces.
    [[nodiscard]] bool Inert() const { return m_inert; }

    void OnCredenceChanged(level::CredenceType type, bool blocked) override;

    [[nodiscard]] IProduction* AsProduction() override { return this; }

    [[nodiscard]] const IProduction* AsProduction() const override { return this; }

    // Its pin waits for the level the task names.
    [[nodiscard]] bool PinWaitsForLevel() const override { return true; }

    // A built one yields what it drops.
    [[nodiscard]] bool YieldsResource(level::Resource::Types type) const override;

    void OnPointerClick(const engine::PointerEvent& event) override;
    void OnPointerEnter(const engine::PointerEvent& event) override;
    // Its icon also stays hidden while the building is blocked.
    void UpdateUpgradeIconState() override;

    // The joined drop point is taken, its node kept walkable, and production starts; a point the
    // level lacks or bad production data leave the building inert with one located error.
    void JoinController(level::GameManager& manager,
                        game::objects::BuildObjectController& controller) override;

protected:
    void Awake() override;
    void OnDestroy() override;
    [[nodiscard]] engine::Routine DelayStart() override;
    void UpdateRequiredResourcesWithBonus(ResourceList& resources) override;
    // The title, the cost and what the next level drops; nothing while blocked.
    void ShowTapTooltip() override;
    // A production building needs its drop point, the first joined id of its record.
    void JoinLevelAsBuilding(level::GameManager& manager,
                             game::objects::BuildObjectController& controller) override;

private:
    // The next level's template drops, for the tooltips; none when it has no production building.
    [[nodiscard]] std::optional<ResourceList> NextLevelDrops() const;

    bool m_isBlock = false;
    bool m_inert = false;
    engine::Ref<level::HudBar> m_incomeWorkBar;
    engine::Ref<engine::ParticleSystem> m_blockEffect;
};

}  // namespace game::objects
