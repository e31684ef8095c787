#pragma once

#include "game/objects/ReleasingObject.h"

namespace game::objects
{

// A captive: freeing it sends a figure from its place to the camp, where it vanishes; the camp
// gains no worker, and the captive leaves the map. It gives no reward.
class CaptiveObject : public ReleasingObject
{
public:
    CaptiveObject();

    [[nodiscard]] engine::Routine Use(ResourcesCallback callback) override;

protected:
    // A figure walks from the captive's place to the camp.
    void Release() override;
};

// A captive worker.
class WorkerTrapObject final : public CaptiveObject
{
};

// A captive sheep; it behaves like the captive worker.
class SheepObject final : public CaptiveObject
{
};

}  // namespace game::objects
