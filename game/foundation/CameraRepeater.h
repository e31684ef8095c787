#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/ComponentLink.h"

#include <concepts>

namespace game::foundation
{

// What the copy needs of a camera: an orthographic size (the engine's cameras are all
// orthographic, so there is no projection flag to copy).
template <typename C>
concept OrthographicCamera = std::derived_from<C, engine::Component> && requires(C camera)
{
    {
        camera.OrthographicSize
        } -> std::convertible_to<float>;
};

// Makes the camera on its own object follow another camera each frame: world position,
// orthographic size and world rotation. The game names the instance `CameraRepeater`.
template <OrthographicCamera Camera>
class CameraRepeaterFor final : public engine::Component
{
public:
    // The camera to copy, set in the scene (by path in a template).
    engine::ComponentLink<Camera> targetCamera;

    // The camera on its own object, looked up on first use.
    [[nodiscard]] Camera* CurrentCamera()
    {
        if (!currentCamera.alive())
        {
            currentCamera = GetComponent<Camera>();
        }
        return currentCamera.live();
    }

protected:
    void Update() override
    {
        Camera* own = CurrentCamera();
        const Camera* target = targetCamera.Get(*this);
        if (own == nullptr || target == nullptr)
        {
            return;
        }
        engine::Transform& mine = own->transform();
        const engine::Transform& theirs = target->transform();
        mine.SetPosition(theirs.Position());
        const engine::Transform* parent = mine.Parent();
        mine.LocalRotation = theirs.Rotation() - (parent != nullptr ? parent->Rotation() : 0.0F);
        own->OrthographicSize = target->OrthographicSize;
    }

private:
    engine::Ref<Camera> currentCamera;
};

// The copy between the engine's cameras.
using CameraRepeater = CameraRepeaterFor<engine::Camera>;

}  // namespace game::foundation
