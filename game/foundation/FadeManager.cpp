#include "game/foundation/FadeManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace game::foundation
{

bool FadeManager::Paint(float alpha)
{
    engine::Image* image = fadeImage.Get(*this);
    if (image == nullptr)
    {
        return false;
    }
    if (!image->gameObject().ActiveSelf())
    {
        image->gameObject().SetActive(true);
    }
    image->Tint = {0.0F, 0.0F, 0.0F, alpha};
    return true;
}

void FadeManager::DoAwake()
{
    if (engine::Image* image = fadeImage.Get(*this))
    {
        image->gameObject().SetActive(false);
    }
}

float FadeManager::Alpha()
{
    const engine::Image* image = fadeImage.Get(*this);
    return image != nullptr ? image->Tint.A : 0.0F;
}

void FadeManager::Hide()
{
    if (engine::Image* image = fadeImage.Get(*this))
    {
        image->Tint.A = 0.0F;
        image->gameObject().SetActive(false);
    }
}

engine::Routine FadeManager::FadeIn(float speed)
{
    // The fade runs in its caller's routine, which may outlive this scene: it holds the overlay's
    // manager and ends when the manager is gone.
    const engine::Ref<FadeManager> self(this);
    StopAllRoutines();
    // Without an overlay there is nothing to fade; a speed that never arrives ends at once.
    if (!Paint(0.0F))
    {
        co_return;
    }
    if (speed <= 0.0F)
    {
        Paint(1.0F);
        co_return;
    }
    float alpha = 0.0F;
    while (Alpha() < 1.0F)
    {
        alpha += speed * world().GetClock().UnscaledDeltaTime();
        Paint(alpha);
        co_await engine::NextFrame();
        if (!self.alive())
        {
            co_return;
        }
    }
    Paint(1.0F);
}

engine::Routine FadeManager::FadeOut(float speed)
{
    const engine::Ref<FadeManager> self(this);
    StopAllRoutines();
    if (!Paint(1.0F))
    {
        co_return;
    }
    float alpha = 1.0F;
    while (speed > 0.0F && Alpha() > 0.0F)
    {
        alpha -= speed * world().GetClock().UnscaledDeltaTime();
        Paint(alpha);
        co_await engine::NextFrame();
        if (!self.alive())
        {
            co_return;
        }
    }
    Hide();
}

void FadeManager::ForceFadeIn()
{
    Paint(1.0F);
}

void FadeManager::ForceFadeOut()
{
    Paint(0.0F);
}

}  // namespace game::foundation
