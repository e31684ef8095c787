#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/ComponentLink.h"
#include "engine/ui/Image.h"

namespace game::foundation
{

// The controller of the loader scene: shows the loading screen, loads the scene hub's target
// scene in the background with the progress on its bar, fades to black and lets the target
// replace the loader.
class Loader final : public engine::Component
{
public:
    // Seconds waited after covering the screen and before the last fade.
    static constexpr float SETTLE_SECONDS = 0.1F;

    // The progress bar: an image filled by the load's progress, set in the scene.
    engine::ComponentLink<engine::Image> loadBar;

protected:
    void Start() override;

private:
    [[nodiscard]] engine::Routine LoadingScreen();
    [[nodiscard]] engine::Routine LoadTarget();
    void SetBar(float fill);
};

}  // namespace game::foundation
