#pragma once

#include "engine/core/Component.h"
#include "engine/ui/ComponentLink.h"

#include <string>
#include <vector>

namespace game::hud
{

// Puts the scene's dialog windows, each kept as its own template under "Windows/", on the
// interface canvas when the scene wakes, and registers them with the scene's window manager, so a
// window's look lives in one file however many scenes show it.
class WindowTemplates final : public engine::Component
{
public:
    // Template keys, such as "Windows/PanelStart".
    std::vector<std::string> templates;
    // The canvas the windows are placed on; set in the scene.
    engine::ComponentLink<engine::GameObject> parent;

protected:
    void Awake() override;
};

}  // namespace game::hud
