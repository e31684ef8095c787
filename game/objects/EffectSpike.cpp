/*
 * On waking, overwrites both ends of the start colour range on the object's own particle system
 * and on its first child's, skipping whichever is missing; other children keep the colours of
 * their template.
 */
#include "game/objects/EffectSpike.h"

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"

namespace game::objects
{

void EffectSpike::Awake()
{
    engine::ParticleSystem* systems[2] = {GetComponent<engine::ParticleSystem>(), nullptr};
    if (transform().ChildCount() > 0)
    {
        systems[1] = transform().Child(0)->Owner().GetComponent<engine::ParticleSystem>();
    }
    for (engine::ParticleSystem* system : systems)
    {
        if (system != nullptr)
        {
            system->StartColor = {effectColor1.R, effectColor1.G, effectColor1.B, 1.0F};
            system->StartColorMax = engine::Color{effectColor2.R, effectColor2.G, effectColor2.B, 1.0F};
        }
    }
}

}  // namespace game::objects
