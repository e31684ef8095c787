#pragma once

#include "game/objects/NormalResourceObject.h"

#include <string>

namespace game::level
{
class HudBar;
}  // namespace game::level

namespace game::objects
{

// An altar: first activated by the characters of its activation cost, then ready again and again
// after a fixed wait; each take fills every in-level bonus bar of the level instead of carrying
// anything home. Every arriving character runs a whole pass of its own, chosen by the state it
// finds.
class AltarObject : public NormalResourceObject
{
public:
    // The activation's key in the actions table; `KeyAction` is the take's.
    std::string activateKeyAction;
    // The bar that counts the wait until the altar is ready.
    std::string takeWorkPrefab;
    std::string notActivatedSprite;
    std::string activatedSprite;
    // Children: the sign (with its scale tween) shown while recharging, the energy while ready.
    std::string signName;
    std::string energyName;
    // Set on the template: the altar starts activated.
    bool isActivated = false;
    // Seconds of work for the activation, from its row.
    float DurationActivate = 3.0F;
    // Seconds between a take (or the activation) and the next ready moment.
    float DurationReady = 3.0F;

    [[nodiscard]] engine::Ref<level::HudBar> TakeWorkBar();

    [[nodiscard]] float DurationActivateTotal() const { return DurationActivate; }

    [[nodiscard]] bool IsActivated() const { return isActivated; }

    // The first change to true adopts the take cost and starts the endless recharge.
    void SetIsActivated(bool value);

    [[nodiscard]] bool IsReady() const { return isReady; }

    void SetIsReady(bool value);

    // The cost of one take, from its row.
    [[nodiscard]] const ResourceList& TakeNeedResources() const { return takeNeedResources; }

    [[nodiscard]] bool SetUpDone() const { return setUpDone; }

    [[nodiscard]] bool CanBeUsed() const override { return !isActivated || isReady; }

    [[nodiscard]] engine::Routine Use(ResourcesCallback callback) override;
    void OnPointerClick(const engine::PointerEvent& event) override;
    void OnPointerEnter(const engine::PointerEvent& event) override;

    // The picture, sign and energy of the state, and the overlay made again from the picture.
    void UpdateSprite();

protected:
    void Awake() override;

private:
    [[nodiscard]] engine::Routine SetUp();
    [[nodiscard]] engine::Routine Ready();
    [[nodiscard]] engine::Routine TakePass();
    [[nodiscard]] engine::Routine ActivationPass();
    [[nodiscard]] std::string Title() const;

    engine::Ref<level::HudBar> takeWorkBar;
    engine::Ref<engine::GameObject> sign;
    engine::Ref<engine::GameObject> energy;
    bool isReady = false;
    bool lastIsActivated = false;
    ResourceList takeNeedResources;
    bool setUpDone = false;
};

}  // namespace game::objects
