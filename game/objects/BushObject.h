#pragma once

#include "game/objects/NormalResourceObject.h"

#include <string>

namespace engine
{
class ParticleSystem;
}

namespace game::level
{
class HudBar;
}  // namespace game::level

namespace game::objects
{

// A bush: first grown by the characters of its grow cost (unless its template places it grown),
// then it ripens fruit again and again after a fixed wait; each ripe crop is carried home by one
// order. Every arriving character runs a whole pass of its own, chosen by the state it finds. The
// level counts it as a source only while the fruit is ripe.
class BushObject : public NormalResourceObject
{
public:
    std::string notGrowedSprite;
    std::string notRipedSprite;
    std::string ripedSprite;
    // The growing's key in the actions table; `KeyAction` is the take's.
    std::string growKeyAction;
    // The bar that counts the ripening.
    std::string takeWorkPrefab;
    // Set on the template: the fruit is ripe; the bush is grown.
    bool isRiped = false;
    bool isGrowed = false;
    // The child whose particles play when the fruit ripens.
    std::string ripeEffectName;
    // Seconds of work for the growing, from its row.
    float DurationGrow = 3.0F;
    // Seconds of ripening.
    float DurationGrowFruits = 3.0F;

    [[nodiscard]] engine::Ref<level::HudBar> TakeWorkBar();

    [[nodiscard]] float DurationGrowTotal() const { return DurationGrow; }

    [[nodiscard]] bool IsGrowed() const { return isGrowed; }

    // Only while ripe.
    [[nodiscard]] bool YieldsResource(level::Resource::Types type) const override
    {
        return NormalResourceObject::YieldsResource(type) && isRiped;
    }

    // The first change to true adopts the take cost and starts the endless ripening.
    void SetIsGrowed(bool value);

    [[nodiscard]] bool IsRiped() const { return isRiped; }

    void SetIsRiped(bool value);

    // The cost of one take, from its row.
    [[nodiscard]] const ResourceList& TakeNeedResources() const { return takeNeedResources; }

    [[nodiscard]] bool SetUpDone() const { return setUpDone; }

    // In both phases: a bush that is neither grown nor ripe can't be ordered.
    [[nodiscard]] bool CanBeUsed() const override { return isRiped; }

    [[nodiscard]] engine::Routine Use(ResourcesCallback callback) override;
    void OnPointerClick(const engine::PointerEvent& event) override;
    void OnPointerEnter(const engine::PointerEvent& event) override;

    void UpdateSprite();

protected:
    void Awake() override;

private:
    [[nodiscard]] engine::Routine SetUp();
    [[nodiscard]] engine::Routine Growing();
    [[nodiscard]] engine::Routine TakePass(ResourcesCallback callback);
    [[nodiscard]] engine::Routine GrowPass();
    [[nodiscard]] std::string Title() const;

    engine::Ref<level::HudBar> takeWorkBar;
    engine::Ref<engine::ParticleSystem> ripeEffect;
    bool lastIsGrowed = false;
    ResourceList takeNeedResources;
    bool setUpDone = false;
};

}  // namespace game::objects
