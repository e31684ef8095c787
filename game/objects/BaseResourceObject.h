#pragma once

#include "game/level/BaseInObject.h"

namespace game::objects
{

// Base of the map objects that yield resources: the reward of one finished work, its duration and
// the effects the working characters play.
class BaseResourceObject : public level::BaseInObject
{
public:
    // What one finished work gives.
    ResourceList Resources;
    // Seconds of work; kinds that read the actions table replace it.
    float DurationWork = 5.0F;
    // The effect when a character picks the reward up.
    std::string pickupEffectUsePrefab;
    // The looped work effect now playing.
    engine::Ref<engine::GameObject> currentUseEffect;

    [[nodiscard]] float DurationWorkTotal() const { return DurationWork; }

    [[nodiscard]] engine::Routine Use(ResourcesCallback callback) override;
    void PlayOneShotUseEffect(engine::Vec2 positionUse, engine::Vec2 positionChar, bool checkOrder) override;

    // Called from the characters' animation events: the start of a dig plays the looped effect,
    // its end stops it, the end of a stroke plays the pickup effect.
    void PlayUseEffect(engine::Vec2 position, engine::Vec2 positionChar, bool checkOrder);
    void StopUseEffect();
    void PlayPickupEffect(engine::Vec2 position);

    [[nodiscard]] bool IsResourceSource() const override { return true; }

    [[nodiscard]] bool PingStopsWhenCrewSent() const override { return true; }

    // A stroke of building or cutting plays the work effect whatever the order queue holds.
    void OnCharacterStroke(engine::Vec2 use,
                           engine::Vec2 character,
                           level::BaseCharacter::ActionStages stage) override;
    void OnCharacterDigStart(engine::Vec2 use, engine::Vec2 character) override;
    void OnCharacterDigEnd() override;
    // The pickup effect plays when the work gives anything.
    void OnCharacterPickup(engine::Vec2 position) override;

    // Destroys the stopped effect after `delay` seconds of game time and lets the source play a new
    // one; run by the level controller so it outlives the source.
    [[nodiscard]] static engine::Routine IEDestroyAfterDelay(engine::Ref<BaseResourceObject> owner,
                                                             engine::Ref<engine::GameObject> effect,
                                                             float delay);

protected:
    void OnDestroy() override;

    // One character's countdown of `DurationWork` seconds of work time: the work bar shows and
    // fills while a work longer than a second runs, and the end effect plays once when at most
    // 0.1 s is left.
    [[nodiscard]] engine::Routine RunWorkTimer() { return RunWorkTimer(true); }

    // The same countdown; without `endEffect` no end effect plays while it runs.
    [[nodiscard]] engine::Routine RunWorkTimer(bool endEffect);
};

}  // namespace game::objects
