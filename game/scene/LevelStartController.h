#pragma once

#include "engine/core/Routine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/ComponentLink.h"
#include "game/foundation/LocalSingletonBehaviour.h"
#include "game/level/Level.h"

#include <string>
#include <string_view>

namespace game::scene
{

// Brings the level scene from a black screen to the start window: loads the level chosen on the
// campaign map, applies the game mode to the star limits, shows the background, sets up the
// tasks, the upgrade caps, the level with its map objects and the interface, waits until all of it
// is in, fades in and opens the start window. A level that cannot be loaded or built goes back to
// the campaign map. One per level scene: the scene's composition, which also wakes the front-end
// services the level calls.
class LevelStartController final : public foundation::LocalSingletonBehaviour<LevelStartController>
{
public:
    static constexpr std::string_view TYPE_NAME = "LevelStartController";
    static constexpr std::string_view START_WINDOW = "PanelStart";
    // Alpha per second of the fade that uncovers the built level.
    static constexpr float FADE_OUT_SPEED = 3.0F;
    // Game seconds the screen stays covered once the level is built.
    static constexpr float SETTLE_SECONDS = 1.0F;

    // This start's own copy of the level; the cached one is never changed.
    level::Level CurrentLevel;
    // Shows the level's background picture; set in the scene.
    engine::ComponentLink<engine::SpriteRenderer> levelBack;

    // Hard mode's star limits are 7 s shorter; the bar's length is never changed.
    static void ConfigureLevelTime(level::Level& current);

    // The start-up has run to the open start window.
    [[nodiscard]] bool StartWindowOpened() const { return m_startWindowOpened; }

protected:
    // Covers the screen at once, so nothing of the unbuilt level shows.
    void DoAwake() override;
    void Start() override;

private:
    [[nodiscard]] engine::Routine StartUp();
    // Logs why the level cannot be played and leaves for the campaign map, so the player is not
    // left in front of a black screen.
    void ReturnToMap(int levelNumber, const std::string& reason);

    bool m_startWindowOpened = false;
};

}  // namespace game::scene
