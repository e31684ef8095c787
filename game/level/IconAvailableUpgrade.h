#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine
{
class SpriteRenderer;
}  // namespace engine

namespace game::level
{

// The sign over a building that says whether its first build or its next upgrade can be paid.
class IconAvailableUpgrade final : public engine::Component
{
public:
    std::string spriteAvailable;
    std::string spriteUnavailable;
    std::string spriteBuildAvailable;
    std::string spriteBuildUnavailable;

    [[nodiscard]] int LevelUpgrade() const { return levelUpgrade; }

    // The building's upgrade level; 0 before its first build. Written before `IsAvailable`.
    void LevelUpgrade(int value) { levelUpgrade = value; }

    [[nodiscard]] bool IsAvailable() const { return isAvailable; }

    // Stores the value and shows the sprite of the build or upgrade case.
    void IsAvailable(bool value);

    // The sprite name the current values pick.
    [[nodiscard]] const std::string& CurrentSpriteName() const;

private:
    // On this same object: not retained, or the object would hold itself.
    engine::WeakRef<engine::SpriteRenderer> spriteRenderer;
    bool isAvailable = false;
    int levelUpgrade = 0;
};

}  // namespace game::level
