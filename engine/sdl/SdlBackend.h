#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine
{

class World;

struct WindowOptions
{
    std::string Title = "clearway";
    int Width = 1280;
    int Height = 720;
    // Font files made known to the renderer by name.
    std::vector<std::pair<std::string, std::filesystem::path>> Fonts;
    // Paint with the software renderer offscreen (shown in the window) and save the last frame
    // here when the window closes.
    std::optional<std::filesystem::path> Screenshot;
};

// Opens the window and runs the world on the wall clock until the player closes it: SDL input
// reaches the pointer router and the input service, SDL2_mixer plays the sound (silently without
// a sound card). The world is shut down before the window goes. Returns the process exit code.
int RunWindow(World& world, const WindowOptions& options);

}  // namespace engine
