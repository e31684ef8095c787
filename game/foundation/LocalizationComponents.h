#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <string>

namespace game::foundation
{

// Puts the localized text of `stringId` on the text of its object when it starts and after
// every language load.
class LocalizationItem final : public engine::Component
{
public:
    std::string stringId;

    void Refresh();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Event<>::Id m_subscription = 0;
};

// Puts the locale's picture `stringId` ("logo") on the image of its object when created; it does
// not follow later language changes.
class LocalizationImage final : public engine::Component
{
public:
    std::string stringId;

    void Refresh();

protected:
    void Awake() override;
};

// Shows the locale's logo ("logo", or "logo_ce" with `_isCE`) on the image of its object and
// follows language changes.
class LogoImageHelper final : public engine::Component
{
public:
    bool _isCE = false;

    void SetLogo();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Event<>::Id m_subscription = 0;
};

// Carries the picture loads of a language; it survives scene loads and removes itself once the
// pictures are in.
class SpriteLoader final : public engine::Component
{
public:
    // Reads one picture and stores it under `key` ("en:logo"); a picture that cannot be read
    // stores nothing. Either way one fewer is left.
    [[nodiscard]] static engine::Routine LoadSprite(std::string path, std::string key);
    // Destroys the carrier once no picture is left to load.
    [[nodiscard]] static engine::Routine WaitLoadSprites(engine::Ref<SpriteLoader> self);

    void Suicide();

protected:
    void Awake() override;
};

}  // namespace game::foundation
