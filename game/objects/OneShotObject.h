#pragma once

#include "game/objects/NormalResourceObject.h"

#include <span>
#include <string>

namespace game::objects
{

// A map object that a crew works exactly once: the crew waits for its last member and works the
// duration like at any source, and the last to finish completes it. The object then usually stays
// on the map as scenery (often with a picture of its used state), its node is free so paths run
// through it, and it is never ordered or highlighted again. Every completion gives the whole
// reward, reports the task and scores a flat 200; the kinds differ only in the order of those
// steps and in a few steps of their own, so each kind is its list of steps.
class OneShotObject : public NormalResourceObject
{
public:
    // One step of a completion.
    enum class Step
    {
        // The whole reward, gems included, to the completing character.
        Reward,
        FreeNode,
        // The picture of the used state; a kind without one keeps its look.
        UsedSprite,
        Task,
        Score,
        HideBar,
        RaiseDestroyed,
        SetUsed,
        RemovePin,
        // The crew's counters; the characters still to finish stay as they are, for no order
        // follows.
        ResetCrew,
        // The highlight stops and never starts again.
        StopPingForGood,
        // The highlight stops and the highlight rule runs again (it stays off: the object is used).
        StopPingAndCheck,
        // The object leaves the map.
        RemoveFromScene,
        // A call sound by the key and the template's destroy effect.
        PlayDestroyEffect,
        // The camp lets a worker walk from the object to the camp.
        ReleaseWorker,
    };

    // The fixed score of a completion, whatever the reward.
    static constexpr int SCORE = 200;

    // The sprite of the used state (each kind names this field in its template its own way).
    std::string usedSprite;
    // The template child whose particles play when the object is destroyed.
    std::string destroyEffect;

    // The object has been used.
    [[nodiscard]] bool Used() const { return used; }

    [[nodiscard]] bool CanBeUsed() const override { return !used; }

    // The completion steps of this kind, in order.
    [[nodiscard]] std::span<const Step> Completion() const { return m_completion; }

    [[nodiscard]] engine::Routine Use(ResourcesCallback callback) override;
    // The source's tooltip until the object is used; nothing after.
    void OnPointerEnter(const engine::PointerEvent& event) override;

protected:
    explicit OneShotObject(std::span<const Step> completion)
        : m_completion(completion)
    {
    }

private:
    void Run(Step step, const ResourcesCallback& callback);

    std::span<const Step> m_completion;
    bool used = false;
};

// The one-shot kinds. Each differs from the others only by its list of completion steps.
class AppleTreeObject final : public OneShotObject
{
public:
    AppleTreeObject();
};

class ChestObject final : public OneShotObject
{
public:
    ChestObject();
};

class DragonHomeObject final : public OneShotObject
{
public:
    DragonHomeObject();
};

class ExcavationsPlaceObject final : public OneShotObject
{
public:
    ExcavationsPlaceObject();
};

class FireGateObject final : public OneShotObject
{
public:
    FireGateObject();
};

class FriksHomeObject final : public OneShotObject
{
public:
    FriksHomeObject();
};

class HerbalistHutObject final : public OneShotObject
{
public:
    HerbalistHutObject();
};

class HouseObject final : public OneShotObject
{
public:
    HouseObject();
};

class LibraryObject final : public OneShotObject
{
public:
    LibraryObject();
};

class LotusFlowerObject final : public OneShotObject
{
public:
    LotusFlowerObject();
};

class MoonStoneObject final : public OneShotObject
{
public:
    MoonStoneObject();
};

class PeliasHouseObject final : public OneShotObject
{
public:
    PeliasHouseObject();
};

class MeteoriteObject final : public OneShotObject
{
public:
    MeteoriteObject();
};

class StatueObject final : public OneShotObject
{
public:
    StatueObject();
};

class WaterLily final : public OneShotObject
{
public:
    WaterLily();
};

class MineEntranceObject final : public OneShotObject
{
public:
    MineEntranceObject();
};

class OasisObject final : public OneShotObject
{
public:
    OasisObject();
};

class VolcanoEntrance final : public OneShotObject
{
public:
    VolcanoEntrance();
};

class PalaceOfCirceObject final : public OneShotObject
{
public:
    PalaceOfCirceObject();
};

}  // namespace game::objects
