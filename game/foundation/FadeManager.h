#pragma once

#include "engine/core/Routine.h"
#include "engine/ui/ComponentLink.h"
#include "engine/ui/Image.h"
#include "game/foundation/LocalSingletonBehaviour.h"

#include <string_view>

namespace game::foundation
{

// The full-screen black overlay of one scene, which every scene change fades through. Fades run
// on unscaled time, so they go on while the game is paused; the overlay is hidden when clear.
class FadeManager final : public LocalSingletonBehaviour<FadeManager>
{
public:
    static constexpr std::string_view TYPE_NAME = "FadeManager";
    // Alpha per second of the fades of a scene change.
    static constexpr float SCENE_CHANGE_SPEED = 2.0F;

    // The overlay, set in the scene.
    engine::ComponentLink<engine::Image> fadeImage;

    // Covers the screen: alpha up by `speed` per second to 1; the overlay stays shown. Run by the
    // caller (awaited); the first step stops every routine started on this component.
    [[nodiscard]] engine::Routine FadeIn(float speed);
    // Uncovers it: alpha down from 1 to 0, then the overlay is hidden.
    [[nodiscard]] engine::Routine FadeOut(float speed);

    // Opaque black at once.
    void ForceFadeIn();
    // Shown but fully transparent at once.
    void ForceFadeOut();

protected:
    void DoAwake() override;

private:
    // Shows the overlay black at this alpha; false without an overlay.
    bool Paint(float alpha);
    [[nodiscard]] float Alpha();
    void Hide();
};

}  // namespace game::foundation
