#include "engine/sdl/SdlBackend.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <SDL2/SDL.h>

#include <memory>

namespace engine
{
namespace
{
struct WindowDeleter
{
    void operator()(SDL_Window* window) const
    {
        SDL_DestroyWindow(window);
    }
};

struct RendererDeleter
{
    void operator()(SDL_Renderer* renderer) const
    {
        SDL_DestroyRenderer(renderer);
    }
};
}  // namespace

int RunWindow(World& world, const WindowOptions& options)
{
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    {
        log::Error("Cannot open a window: {}", SDL_GetError());
        return 1;
    }
    std::unique_ptr<SDL_Window, WindowDeleter> window(
        SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.Width,
                         options.Height, SDL_WINDOW_RESIZABLE));
    if (!window)
    {
        log::Error("Cannot open a window: {}", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer(
        SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_PRESENTVSYNC));
    if (!renderer)
    {
        renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    while (!world.QuitRequested())
    {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0)
        {
            if (event.type == SDL_QUIT)
            {
                world.RequestQuit();
            }
            else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            {
                world.FocusChanged(false);
            }
            else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            {
                world.FocusChanged(true);
            }
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        const auto seconds = static_cast<float>(static_cast<double>(now - last) / frequency);
        last = now;
        world.Step(seconds, seconds, [&renderer]() {
            SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
            SDL_RenderClear(renderer.get());
            SDL_RenderPresent(renderer.get());
        });
    }
    renderer.reset();
    window.reset();
    SDL_Quit();
    return 0;
}

}  // namespace engine
