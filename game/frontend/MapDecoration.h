#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/ComponentLink.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace game::frontend
{

// A strip of interface clouds drifting right; a cloud past `maxX` wraps back to `startX`.
class CloudController final : public engine::Component
{
public:
    std::vector<engine::ComponentLink<engine::RectTransform>> clouds;
    // Interface units per second, on unscaled time.
    float moveSpeed = 20.0F;
    float maxX = 700.0F;
    float startX = -700.0F;

protected:
    void Update() override;
};

// One background layer that follows the camera: a forced layer keeps its start offset from the
// camera, a free one follows each camera move by a fraction.
class ParallaxBackground final : public engine::Component
{
public:
    static constexpr float GLOBAL_POWER_FACTOR = 0.35F;

    float powerParallax = 1.0F;
    bool force = false;

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    engine::Transform* cameraTransform = nullptr;
    float lastCameraPositionX = 0.0F;
    float startDelta = 0.0F;
    bool inited = false;
};

// Plays a row of particle effects one after the other, then rests and starts again.
class RollOfTheFieldController final : public engine::Component
{
public:
    std::vector<engine::ComponentLink<engine::ParticleSystem>> rollers;
    float delayBetweenPlay = 10.0F;

protected:
    void Start() override;

private:
    [[nodiscard]] engine::Routine Worker();
};

}  // namespace game::frontend
