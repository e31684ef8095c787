/*
 * Moves the scenery of a map through three components that work independently of each other.
 * Clouds drift and wrap in Update, a background layer follows the main camera on the fixed step,
 * and a coroutine plays particle effects in list order. The background layer stays still unless
 * its Start found a camera; cloud and particle links that resolve to nothing are skipped.
 */
#include "game/frontend/MapDecoration.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace game::frontend
{

void CloudController::Update()
{
    const float step = moveSpeed * world().GetClock().UnscaledDeltaTime();
    for (auto& link : clouds)
    {
        engine::RectTransform* cloud = link.Get(*this);
        if (cloud == nullptr)
        {
            continue;
        }
        engine::Vec2 anchored = cloud->AnchoredPosition();
        anchored.X += step;
        cloud->SetAnchoredPosition(anchored);
        if (anchored.X >= maxX)
        {
            // Placed one width before startX: with startX at -700, a cloud 200 wide goes to -900.
            // Any overshoot past maxX is dropped.
            cloud->SetAnchoredPosition({startX - cloud->Size().X, anchored.Y});
            cloud->SetPivot({0.0F, 0.5F});
        }
    }
}

void ParallaxBackground::Start()
{
    engine::Camera* camera = engine::Camera::Main(world());
    if (camera == nullptr)
    {
        return;
    }
    cameraTransform = &camera->transform();
    const float cameraX = cameraTransform->Position().X;
    if (force)
    {
        // Fixed from here on: camera at 100 and layer at 30 give 70, so a camera at 150 puts the
        // layer at 80.
        startDelta = cameraX - transform().Position().X;
    }
    else
    {
        lastCameraPositionX = cameraX;
    }
    inited = true;
}

void ParallaxBackground::FixedUpdate()
{
    if (!inited || cameraTransform == nullptr)
    {
        return;
    }
    const float cameraX = cameraTransform->Position().X;
    if (force)
    {
        const engine::Vec2 own = transform().Position();
        transform().SetPosition({cameraX - startDelta, own.Y});
        return;
    }
    // Scaled by the fixed step as well, so a free layer lags well behind the camera.
    const float dx = cameraX - lastCameraPositionX;
    // A camera move of 10 with power 1 and a fixed step of 0.02 shifts the layer by 10 * 0.35 *
    // 0.02 = 0.07.
    transform().LocalPosition.X +=
        dx * powerParallax * GLOBAL_POWER_FACTOR * world().GetClock().FixedDeltaTime;
    lastCameraPositionX = cameraX;
}

void RollOfTheFieldController::Start()
{
    StartRoutine(Worker());
}

engine::Routine RollOfTheFieldController::Worker()
{
    for (;;)
    {
        bool any = false;
        for (auto& link : rollers)
        {
            engine::ParticleSystem* roller = link.Get(*this);
            if (roller == nullptr)
            {
                continue;
            }
            any = true;
            roller->Play();
            // Waiting out this effect's duration holds back the next one in the row.
            co_await engine::WaitSeconds(roller->Duration);
        }
        // A row with nothing to play still rests, so the loop never spins within a frame.
        co_await engine::WaitSeconds(any || delayBetweenPlay > 0.0F ? delayBetweenPlay : 1.0F);
    }
}

}  // namespace game::frontend
