#pragma once

#include "game/level/BaseInObject.h"

#include <cstdint>
#include <string>

namespace engine
{
class Animator;
}  // namespace engine

namespace game::objects
{

// A monster on a node of the path graph that blocks it until a crew defeats it. The fight gives
// nothing to carry home: the winner reports the task, counts a victory, scores 10 per unit of the
// cost, plays the monster's death sound and the monster vanishes, freeing its node. Its cost and
// fight time come from the actions table under its own key; a timed game bonus makes it cheaper
// and the player's sword makes the fight faster.
class EnemyObject : public level::BaseInObject
{
public:
    // The kind of monster; it chooses the death sound.
    enum class EnemyTypes : std::int32_t
    {
        Ciclop = 0,
        Minotaur = 1,
        Ghost = 2,
        Golem = 3,
        GolemLava = 4,
    };

    EnemyTypes enemyType = EnemyTypes::Ciclop;
    // The enemy's key in the actions table; its own code reads this one, not `KeyAction`. Its third
    // part names the monster in the tap tooltip.
    std::string keyAction;
    // Seconds of fight; the action's duration once fetched.
    float DurationWork = 5.0F;
    // Its own list for the removal event, which it raises itself.
    engine::Event<level::NodePtr> OnDestroyed;

    [[nodiscard]] float DurationWorkTotal() const { return DurationWork; }

    [[nodiscard]] bool PingStopsWhenCrewSent() const override { return true; }

    void SubscribeOnDestroyed(NodeHandler handler, const void* key) override
    {
        OnDestroyed.Add(std::move(handler), key);
    }

    void UnsubscribeOnDestroyed(const void* key) override { OnDestroyed.RemoveLast(key); }

    // Starts the fetch of cost and fight time; returns at once.
    void GetAction();
    // Lowers the counts in place by a quarter while the game bonus of cheaper enemies runs.
    static void UpdateRequiredResourcesWithBonus(ResourceList& resources);
    // The work time this frame, times the sword's multiplier.
    [[nodiscard]] float DeltaTimeWork() const override;
    // The fight, run by each character of the crew; the callback is never called.
    [[nodiscard]] engine::Routine Use(ResourcesCallback callback) override;

    void OnPointerEnter(const engine::PointerEvent& event) override;
    void OnPointerClick(const engine::PointerEvent& event) override;

    // The death sound of a kind of monster.
    [[nodiscard]] static const char* DeathSound(EnemyTypes type);

    // The fetch has brought the row.
    [[nodiscard]] bool ActionFetched() const { return actionFetched; }

protected:
    void Awake() override;
    void Start() override;
    // The highlight follows the animation frame by frame.
    void Update() override;

private:
    [[nodiscard]] engine::Routine FetchAction();
    // The idle animation from a random phase, so monsters of one level do not move in step.
    void StartIdle();
    [[nodiscard]] engine::Animator* AnimatorOrNull() const;

    bool actionFetched = false;
};

}  // namespace game::objects
