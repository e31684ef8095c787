/*
 * Puts localized texts and pictures on the objects that show them, and runs the picture loads of a
 * locale. The item and logo components read from LocalizationManager at start and again on each
 * OnLanguageLoaded, until their destruction removes the subscription. Picture loads count down a
 * number shared through the manager, and the carrier waits for it to reach zero.
 */
#include "game/foundation/LocalizationComponents.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/StreamingAssetsLoader.h"

namespace game::foundation
{

namespace
{
// Pictures of the locales are drawn from their bottom-left corner at the engine's usual scale.
constexpr float LOCALE_PIXELS_PER_UNIT = 100.0F;

// A missing picture is replaced by an empty sprite, so the one shown before does not stay on the
// image.
void ShowSprite(engine::Image* image, const std::shared_ptr<const engine::Sprite>& sprite)
{
    if (image != nullptr)
    {
        image->SetSprite(sprite != nullptr ? *sprite : engine::Sprite{});
    }
}
}  // namespace

void LocalizationItem::Start()
{
    Refresh();
    m_subscription = LocalizationManager::I().OnLanguageLoaded.Add([this]() { Refresh(); }, this);
}

void LocalizationItem::OnDestroy()
{
    if (LocalizationManager::Inited())
    {
        LocalizationManager::I().OnLanguageLoaded.Remove(m_subscription);
    }
}

void LocalizationItem::Refresh()
{
    if (engine::Text* text = GetComponent<engine::Text>())
    {
        text->Content = LocalizationManager::GetLocalizedString(stringId);
    }
}

void LocalizationImage::Awake()
{
    Refresh();
}

void LocalizationImage::Refresh()
{
    ShowSprite(GetComponent<engine::Image>(), LocalizationManager::GetSprite(stringId));
}

void LogoImageHelper::Awake()
{
    m_subscription = LocalizationManager::I().OnLanguageLoaded.Add([this]() { SetLogo(); }, this);
    SetLogo();
}

void LogoImageHelper::OnDestroy()
{
    if (LocalizationManager::Inited())
    {
        LocalizationManager::I().OnLanguageLoaded.Remove(m_subscription);
    }
}

void LogoImageHelper::SetLogo()
{
    ShowSprite(GetComponent<engine::Image>(), LocalizationManager::GetSprite(_isCE ? "logo_ce" : "logo"));
}

void SpriteLoader::Awake()
{
    world().SurviveSceneLoads(gameObject());
}

void SpriteLoader::Suicide()
{
    world().Destroy(gameObject());
}

// The strings are taken by value because the routine outlives the call: references to the caller's
// temporaries would dangle after the first wait.
engine::Routine SpriteLoader::LoadSprite(std::string path, std::string key)
{
    std::shared_ptr<engine::Texture> texture = co_await StreamingAssetsLoader::GetTexture2D(path);
    // The manager may have gone while the texture was loading, so it is checked again here.
    if (texture != nullptr && LocalizationManager::Inited())
    {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->Name = key;
        // The size is read here, before the texture pointer is moved into Source.
        sprite->Region = {0.0F, 0.0F, static_cast<float>(texture->Width),
                          static_cast<float>(texture->Height)};
        sprite->Source = std::move(texture);
        sprite->Pivot = {0.0F, 0.0F};
        sprite->PixelsPerUnit = LOCALE_PIXELS_PER_UNIT;
        LocalizationManager::I().StoreSprite(key, std::move(sprite));
    }
    // This runs after a failed read too; a skipped decrement would keep WaitLoadSprites looping.
    --LocalizationManager::CountSpritesLeft();
}

// The count covers all carriers, so when two loads overlap, each carrier stays until the pictures
// of both are done.
engine::Routine SpriteLoader::WaitLoadSprites(engine::Ref<SpriteLoader> self)
{
    while (LocalizationManager::CountSpritesLeft() > 0)
    {
        co_await engine::NextFrame();
    }
    // The wait spans frames in which the carrier may be destroyed, hence the Ref instead of a
    // plain pointer.
    if (SpriteLoader* loader = self.live())
    {
        loader->Suicide();
    }
}

}  // namespace game::foundation
