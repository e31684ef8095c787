/*
 * Gives a torch its light: Awake finds the light among the children, and Start begins a routine
 * that waits for the level, detaches the light and fades it in. TorchFog counts a light only once
 * it has no parent, so the detaching also marks it as ready. From then on the torch reaches the
 * light only through m_light.
 */
#include "game/objects/TorchObject.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

namespace game::objects
{

namespace
{
using level::GameManager;

// The light's alpha rises by this much per second of level time.
constexpr float LIGHT_GROWTH = 1.5F;
}  // namespace

void TorchObject::Awake()
{
    BuildObject::Awake();
    if (lightName.empty())
    {
        return;
    }
    if (engine::Transform* child = transform().Find(lightName))
    {
        m_light = &child->Owner();
    }
    else
    {
        engine::log::Error("Torch \"{}\": no child \"{}\" for its light; it lights nothing", Name(),
                           lightName);
    }
}

void TorchObject::Start()
{
    BuildObject::Start();
    StartRoutine(InitLight());
    // A torch that starts already built leaves its node walkable.
    if (Upgrade > 0 && Node != nullptr)
    {
        Node->IsFree = true;
    }
}

void TorchObject::OnDestroy()
{
    BuildObject::OnDestroy();
    // Once detached the light no longer goes with the torch.
    if (engine::GameObject* own = m_light.live())
    {
        world().Destroy(*own);
    }
}

engine::Routine TorchObject::InitLight()
{
    co_await engine::WaitUntil([] { return GameManager::Inited() && GameManager::I().inited; });
    engine::GameObject* own = m_light.live();
    if (own == nullptr)
    {
        co_return;
    }
    StartRoutine(GrowLightAlpha());
    own->transform().SetParent(nullptr, true);
    // Only a torch at level 1 activates the objects within its radius here; at other levels the
    // light still detaches and grows.
    if (Upgrade == 1 && GameManager::Inited())
    {
        GameManager::I().ActivateObjectsInPosition(own->transform().Position(), radiusActivate);
    }
}

engine::Routine TorchObject::GrowLightAlpha()
{
    float alpha = 0.0F;
    if (auto* sprite = m_light.live() != nullptr ? m_light->GetComponent<engine::SpriteRenderer>() : nullptr)
    {
        sprite->Tint = {1.0F, 1.0F, 1.0F, 0.0F};
    }
    // The last alpha shown is the last value below 1.
    while (alpha < 1.0F)
    {
        // The light is looked up anew each frame, because it may be destroyed between two of them.
        if (auto* sprite =
                m_light.live() != nullptr ? m_light->GetComponent<engine::SpriteRenderer>() : nullptr)
        {
            sprite->Tint = {1.0F, 1.0F, 1.0F, alpha};
        }
        // With frames of 0.1 seconds alpha goes 0, 0.15, 0.3 and so on up to 0.9; the next value,
        // 1.05, ends the loop unshown.
        alpha += LIGHT_GROWTH * world().GetClock().DeltaTime();
        co_await engine::NextFrame();
    }
}

}  // namespace game::objects
