#pragma once

#include <string>

namespace engine
{

class World;

struct WindowOptions
{
    std::string Title = "clearway";
    int Width = 1280;
    int Height = 720;
};

// Opens the window and runs the world on the wall clock until the player closes it. Returns the
// process exit code.
int RunWindow(World& world, const WindowOptions& options);

}  // namespace engine
