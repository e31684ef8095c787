#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine
{
class SpriteRenderer;
}  // namespace engine

namespace game::objects
{

// The fog over a level with torches: a field of cloud sprites over the map, above the map objects,
// thinned away around the light of every burning torch. The level build shows it only when the
// level places a torch.
class TorchFog : public engine::Component
{
public:
    // The cloud picture, the covered area (x, y, width, height around the scene origin) and the
    // distance between cloud centres.
    std::string cloudSprite;
    engine::Vec2 areaMin{-500.0F, -300.0F};
    engine::Vec2 areaSize{1000.0F, 600.0F};
    float spacing = 60.0F;
    // The clouds' alpha where the fog is whole, and how far beyond a torch's radius the fog thickens
    // from none to whole.
    float cloudAlpha = 0.92F;
    float edge = 80.0F;
    // Alpha a cloud gains or loses per second of level time.
    float fadeSpeed = 1.5F;
    int sortingOrder = 15;

    // How thick the fog is at a point: the alpha of the cloud nearest to it (0 outside the field).
    [[nodiscard]] float CoverAt(engine::Vec2 point) const;

    // How thick the fog should be at a point with the torches that burn now.
    [[nodiscard]] float TargetAt(engine::Vec2 point) const;

protected:
    // The level build shows or hides the fog; it knows the fog through its list.
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    struct Cloud
    {
        engine::Vec2 Centre;
        engine::Ref<engine::SpriteRenderer> Sprite;
        float Alpha = 0.0F;
    };

    struct Light
    {
        engine::Vec2 Centre;
        float Radius = 0.0F;
    };

    void MakeClouds();
    [[nodiscard]] std::vector<Light> BurningLights() const;
    [[nodiscard]] float TargetAt(engine::Vec2 point, const std::vector<Light>& lights) const;

    std::vector<Cloud> m_clouds;
};

}  // namespace game::objects
