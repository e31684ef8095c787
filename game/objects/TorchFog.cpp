/*
 * Covers an area with a grid of cloud sprites and fades them around burning torches. Start builds
 * the grid once; Update then gathers the lights, works out a target alpha for each cloud and moves
 * the cloud towards it at a limited speed. CoverAt reads the alpha reached so far, while TargetAt
 * gives the alpha being aimed for, so the two differ during a fade.
 */
#include "game/objects/TorchFog.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/GameManager.h"
#include "game/objects/TorchObject.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace game::objects
{

namespace
{
using level::GameManager;

// Neighbouring clouds lean a little off the grid so the fog does not look tiled.
constexpr float JITTER = 0.2F;
}  // namespace

void TorchFog::Start()
{
    MakeClouds();
}

void TorchFog::Awake()
{
    if (GameManager::Inited())
    {
        GameManager::I().fogObjects.emplace_back(&gameObject());
    }
}

void TorchFog::MakeClouds()
{
    // The spacing is a divisor below; with zero or less no clouds are made, and CoverAt then
    // returns 0.
    if (spacing <= 0.0F)
    {
        return;
    }
    // The extra one puts a cloud on the far border too: with the default area and spacing,
    // ceil(1000 / 60) + 1 = 18 columns and ceil(600 / 60) + 1 = 11 rows.
    const int columns = static_cast<int>(std::ceil(areaSize.X / spacing)) + 1;
    const int rows = static_cast<int>(std::ceil(areaSize.Y / spacing)) + 1;
    for (int row = 0; row < rows; ++row)
    {
        for (int column = 0; column < columns; ++column)
        {
            // A fixed pattern, the same on every run.
            const float dx = ((column * 7 + row * 3) % 5 - 2) * JITTER * spacing / 2.0F;
            const float dy = ((column * 3 + row * 5) % 5 - 2) * JITTER * spacing / 2.0F;
            const engine::Vec2 centre{areaMin.X + static_cast<float>(column) * spacing + dx,
                                      areaMin.Y + static_cast<float>(row) * spacing + dy};
            engine::GameObject& cloud =
                world().CreateObject(fmt::format("Cloud {}-{}", row, column), &transform());
            cloud.transform().SetPosition(centre);
            auto& sprite = cloud.AddComponent<engine::SpriteRenderer>();
            sprite.SetSpriteName(cloudSprite);
            sprite.SortingOrder = sortingOrder;
            sprite.Tint = {1.0F, 1.0F, 1.0F, cloudAlpha};
            m_clouds.push_back(Cloud{centre, &sprite, cloudAlpha});
        }
    }
}

std::vector<TorchFog::Light> TorchFog::BurningLights() const
{
    std::vector<Light> lights;
    if (!GameManager::Inited() || !GameManager::I().inited)
    {
        return lights;
    }
    for (const auto& object : GameManager::I().Torchs())
    {
        const auto* torch = dynamic_cast<const TorchObject*>(object.live());
        const engine::GameObject* light = torch != nullptr ? torch->Light().live() : nullptr;
        // The light stands by itself once the torch has started; a torch without one lights nothing.
        if (torch != nullptr && torch->IsLit() && light != nullptr && light->transform().Parent() == nullptr)
        {
            lights.push_back(Light{light->transform().Position(), torch->RadiusActivate()});
        }
    }
    return lights;
}

float TorchFog::TargetAt(engine::Vec2 point, const std::vector<Light>& lights) const
{
    float target = cloudAlpha;
    for (const Light& light : lights)
    {
        // Clear over the whole radius, so whatever the torch makes available can be seen.
        const float beyond = engine::Vec2::Distance(point, light.Centre) - light.Radius;
        // With a radius of 100 and an edge of 80, a point 140 away is 40 beyond, so its share is
        // 0.5 and its target 0.92 * 0.5 = 0.46. An edge of zero gives a hard border and avoids the
        // division.
        const float share =
            edge > 0.0F ? std::clamp(beyond / edge, 0.0F, 1.0F) : (beyond <= 0.0F ? 0.0F : 1.0F);
        // Where lights overlap the clearest one wins; their effects do not add up.
        target = std::min(target, cloudAlpha * share);
    }
    return target;
}

float TorchFog::TargetAt(engine::Vec2 point) const
{
    return TargetAt(point, BurningLights());
}

float TorchFog::CoverAt(engine::Vec2 point) const
{
    const Cloud* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const Cloud& cloud : m_clouds)
    {
        const float distance = engine::Vec2::Distance(point, cloud.Centre);
        if (distance < best)
        {
            best = distance;
            nearest = &cloud;
        }
    }
    // The nearest cloud counts only within one spacing, which is what makes points far outside the
    // field read as 0.
    return nearest != nullptr && best <= spacing ? nearest->Alpha : 0.0F;
}

void TorchFog::Update()
{
    // Gathered once per frame and shared by all clouds, so the torches are not searched again for
    // each one.
    const std::vector<Light> lights = BurningLights();
    const float step = fadeSpeed * world().GetClock().DeltaTime();
    for (Cloud& cloud : m_clouds)
    {
        const float target = TargetAt(cloud.Centre, lights);
        if (cloud.Alpha == target)
        {
            continue;
        }
        // The min and max stop the step exactly on the target, so the equality test above holds
        // afterwards and a settled cloud is skipped.
        cloud.Alpha = cloud.Alpha < target ? std::min(target, cloud.Alpha + step)
                                           : std::max(target, cloud.Alpha - step);
        if (engine::SpriteRenderer* sprite = cloud.Sprite.live())
        {
            sprite->Tint.A = cloud.Alpha;
            // A cleared cloud costs no drawing.
            sprite->gameObject().SetActive(cloud.Alpha > 0.0F);
        }
    }
}

}  // namespace game::objects
