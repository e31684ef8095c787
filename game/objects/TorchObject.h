#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/level/GameManager.h"
#include "game/objects/BuildObject.h"

#include <string>

namespace engine
{
class GameObject;
}  // namespace engine

namespace game::objects
{

// A torch: built once it burns (level 1). A lit torch frees its node, fades its light in and makes
// the map objects within its radius of the light available. The light then stands in the scene by
// itself, so the fog can be lifted around it while the torch is replaced.
class TorchObject : public BuildObject, public level::ITorch
{
public:
    // The template child that is the torch's light (a sprite); none: the torch lights nothing.
    std::string lightName;
    float radiusActivate = 350.0F;

    // A torch of level 1 burns for good, whatever the level's upgrade limits say.
    [[nodiscard]] bool CanUpgrade() const override { return Upgrade != 1; }

    [[nodiscard]] float RadiusActivate() const { return radiusActivate; }

    // The light, detached once the level is initialised; none when the template has none.
    [[nodiscard]] engine::Ref<engine::GameObject> Light() const { return m_light; }

    [[nodiscard]] bool IsLit() const override { return Upgrade == 1; }

    [[nodiscard]] const ITorch* AsTorch() const override { return this; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void JoinLevelAsBuilding(level::GameManager& manager,
                             game::objects::BuildObjectController& controller) override
    {
        manager.TorchControllers.emplace_back(&controller);
    }

private:
    [[nodiscard]] engine::Routine InitLight();
    [[nodiscard]] engine::Routine GrowLightAlpha();

    engine::Ref<engine::GameObject> m_light;
};

}  // namespace game::objects
