/*
 * Runs the world in an SDL window until it asks to quit. RunWindow sets up the window, renderer,
 * sound and input, hands them to the world for the length of the run and then tears them down.
 * Each pass of RunFrames drains SDL's events, routes the input, steps and draws the world, then
 * sleeps as long as the pacer says. The pacer learns from the event pump whether the window is
 * seen, and from the renderer's count of painted frames whether the picture is moving.
 */
#include "engine/sdl/SdlBackend.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/io/Clipboard.h"
#include "engine/render/FrameDrawer.h"
#include "engine/sdl/FramePacer.h"
#include "engine/sdl/SdlAudioDevice.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/PointerRouter.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine
{
namespace
{
struct WindowDeleter
{
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};

// The refresh rate of the display the window is on; 0 when SDL does not know it.
double RefreshRate(SDL_Window& window)
{
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(&window, &mode) != 0)
    {
        return 0.0;
    }
    return mode.refresh_rate;
}

// Turns SDL's events into the world's input: window pixels from the top-left become screen
// pixels from the bottom-left of the painted picture.
class EventPump
{
public:
    // Keeps references only, so everything passed in must outlive the pump.
    EventPump(World& world, SDL_Window& window, SdlRenderer& renderer, Input& input, FramePacer& pacer)
        : m_world(world)
        , m_window(window)
        , m_renderer(renderer)
        , m_input(input)
        , m_pacer(pacer)
    {
    }

    void Poll()
    {
        SDL_Event event;
        // The queue is emptied before the frame collects its input, so a press and release that
        // came together reach the same frame.
        while (SDL_PollEvent(&event) != 0)
        {
            Handle(event);
        }
    }

private:
    // Window and picture can differ in size, so the position is scaled as y is flipped: in an
    // 800x600 window over a 1600x1200 picture, (200, 150) becomes x = 400 and y = 1200 - 300 =
    // 900. Dividing by at least 1 covers a window that reports no size.
    [[nodiscard]] Vec2 FromWindow(int x, int y) const
    {
        int w = 1;
        int h = 1;
        SDL_GetWindowSize(&m_window, &w, &h);
        const Vec2 size = m_renderer.OutputSize();
        return {static_cast<float>(x) * size.X / static_cast<float>(std::max(w, 1)),
                size.Y - static_cast<float>(y) * size.Y / static_cast<float>(std::max(h, 1))};
    }

    // SDL gives finger positions as shares from 0 to 1, so no window size is needed: (0.25, 0.25)
    // on a 1600x1200 picture is (400, 900).
    [[nodiscard]] Vec2 FromFinger(float x, float y) const
    {
        const Vec2 size = m_renderer.OutputSize();
        return {x * size.X, size.Y - y * size.Y};
    }

    void Handle(const SDL_Event& event)
    {
        switch (event.type)
        {
            case SDL_QUIT:
                m_world.RequestQuit();
                break;
            case SDL_WINDOWEVENT:
                Window(event.window.event);
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                m_renderer.Invalidate();
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                m_world.PauseChanged(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                m_world.PauseChanged(false);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Repeats sent while a key is held are dropped, so one press queues one down and
                // one up.
                if (event.key.repeat == 0)
                {
                    m_input.QueueKey(SDL_GetKeyName(event.key.keysym.sym), event.type == SDL_KEYDOWN);
                }
                break;
            case SDL_TEXTINPUT:
                m_input.QueueText(event.text.text);
                break;
            default:
                Pointer(event);
                break;
        }
    }

    void Pointer(const SDL_Event& event)
    {
        switch (event.type)
        {
            case SDL_MOUSEMOTION:
                // Touches are taken from the finger events; SDL's mouse copies of them are skipped.
                if (event.motion.which != SDL_TOUCH_MOUSEID)
                {
                    m_input.QueuePointer({PointerAction::Move, FromWindow(event.motion.x, event.motion.y)});
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                {
                    const PointerAction action =
                        event.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up;
                    m_input.QueuePointer({action, FromWindow(event.button.x, event.button.y)});
                }
                break;
            case SDL_MOUSEWHEEL:
                if (event.wheel.which != SDL_TOUCH_MOUSEID)
                {
                    const float steps = static_cast<float>(event.wheel.y);
                    // A flipped wheel reports opposite signs; negating them gives a turn the same
                    // meaning under either setting.
                    m_input.QueueWheel(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -steps : steps);
                }
                break;
            // A dDist of 0.05 on a 1600-pixel-wide picture queues 80 pixels; closing fingers give
            // a negative number.
            case SDL_MULTIGESTURE:
                // SDL gives the change of the fingers' distance as a share of the touch surface.
                m_input.QueuePinch(event.mgesture.dDist * m_renderer.OutputSize().X);
                break;
            case SDL_FINGERDOWN:
                m_input.QueuePointer(
                    {PointerAction::Down, FromFinger(event.tfinger.x, event.tfinger.y), true});
                break;
            case SDL_FINGERUP:
                m_input.QueuePointer({PointerAction::Up, FromFinger(event.tfinger.x, event.tfinger.y), true});
                break;
            case SDL_FINGERMOTION:
                m_input.QueuePointer(
                    {PointerAction::Move, FromFinger(event.tfinger.x, event.tfinger.y), true});
                break;
            default:
                break;
        }
    }

    // Each event reports one change while the pacer wants the whole state, so focus and visibility
    // are kept as flags and both are passed on after every window event, even one that changed
    // neither.
    void Window(Uint8 change)
    {
        switch (change)
        {
            case SDL_WINDOWEVENT_FOCUS_LOST:
                m_focused = false;
                m_world.FocusChanged(false);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                m_focused = true;
                m_world.FocusChanged(true);
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                // Minimizing also reports a pause to the world; hiding alone only tells the pacer.
                m_shown = false;
                m_world.PauseChanged(true);
                break;
            case SDL_WINDOWEVENT_RESTORED:
                m_shown = true;
                m_renderer.Invalidate();
                m_world.PauseChanged(false);
                break;
            case SDL_WINDOWEVENT_HIDDEN:
                m_shown = false;
                break;
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_EXPOSED:
                m_shown = true;
                m_renderer.Invalidate();
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                m_renderer.Invalidate();
                break;
            case SDL_WINDOWEVENT_MOVED:
            case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                m_pacer.SetRefreshRate(RefreshRate(m_window));
                break;
            default:
                break;
        }
        m_pacer.SetWindowState(m_shown, m_focused);
    }

    World& m_world;
    SDL_Window& m_window;
    SdlRenderer& m_renderer;
    Input& m_input;
    FramePacer& m_pacer;
    bool m_focused = true;
    bool m_shown = true;
};

// The desktop's clipboard, reachable while the window is open.
class SdlClipboard final : public Clipboard
{
public:
    bool SetText(std::string_view text) override
    {
        // SDL needs a terminated string, which a string_view does not promise, hence the copy.
        if (SDL_SetClipboardText(std::string(text).c_str()) != 0)
        {
            log::Warning("Cannot write the clipboard: {}", SDL_GetError());
            return false;
        }
        return true;
    }
};

// The services of a window run, provided while it lasts.
class Services
{
public:
    // The world receives bare pointers, which the destructor clears before their objects die. That
    // holds only while this object is declared after the services it hands out.
    Services(World& world, Renderer& renderer, AudioDevice& audio, Input& input, PointerRouter& router)
        : m_world(world)
    {
        world.Provide<Renderer>(&renderer);
        world.Provide<AudioDevice>(&audio);
        world.Provide<Input>(&input);
        world.Provide<PointerRouter>(&router);
        world.Provide<Clipboard>(&m_clipboard);
    }

    ~Services()
    {
        m_world.Provide<Renderer>(nullptr);
        m_world.Provide<AudioDevice>(nullptr);
        m_world.Provide<Input>(nullptr);
        m_world.Provide<PointerRouter>(nullptr);
        m_world.Provide<Clipboard>(nullptr);
    }

    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

private:
    World& m_world;
    SdlClipboard m_clipboard;
};

std::unique_ptr<SdlRenderer> MakeRenderer(SDL_Window* window, const WindowOptions& options)
{
    if (!options.Screenshot)
    {
        return SdlRenderer::CreateForWindow(window);
    }
    auto renderer = SdlRenderer::CreateOffscreen(options.Width, options.Height);
    if (renderer)
    {
        renderer->ShowIn(window);
    }
    return renderer;
}

// Sleeps out the rest of the paced frame. While idle, any event ends the wait early so a click
// or a focus change is answered at once; while active, input never shortens a frame.
void WaitForNextFrame(const FramePacer& pacer, Uint64 frameStart, double frequency)
{
    const double start = static_cast<double>(frameStart) / frequency;
    const double now = static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
    // The cast drops the fraction: 0.0116 s left becomes 11 ms, so the sleep asked for is not
    // longer than the rest, and less than 1 ms left means no sleep at all.
    const auto milliseconds = static_cast<Uint32>(pacer.WaitAfter(start, now) * 1000.0);
    if (milliseconds == 0)
    {
        return;
    }
    if (pacer.Idle())
    {
        // With a null event SDL leaves what woke it in the queue, so the next Poll still handles
        // it.
        SDL_WaitEventTimeout(nullptr, static_cast<int>(milliseconds));
    }
    else
    {
        SDL_Delay(milliseconds);
    }
}

// The order matters: events are polled before BeginFrame collects the input, and input is routed
// before the step that reacts to it. Quitting is tested only between frames, so the frame in which
// the request arrives is finished.
void RunFrames(World& world,
               SdlRenderer& renderer,
               SdlAudioDevice& audio,
               EventPump& events,
               Input& input,
               PointerRouter& router,
               FramePacer& pacer)
{
    Uint64 last = SDL_GetPerformanceCounter();
    const auto frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    while (!world.QuitRequested())
    {
        events.Poll();
        const Uint64 now = SDL_GetPerformanceCounter();
        // Subtracting the raw counters first keeps the difference exact: at 10,000,000 ticks a
        // second, 166,667 ticks give about 0.0167 s. The time includes the previous frame's sleep.
        const auto seconds = static_cast<float>(static_cast<double>(now - last) / frequency);
        last = now;
        router.Route(world, input.BeginFrame());
        audio.Update(seconds);
        const std::uint64_t painted = renderer.PaintedFrames();
        world.Step(seconds, seconds, [&world, &renderer]() { DrawFrame(world, renderer); });
        // A step that painted nothing leaves the count as it was, and an unfocused window then
        // drops to the idle rate.
        pacer.SetAnimating(renderer.PaintedFrames() != painted);
        // The wait counts from the same reading that timed the step, so work done since then is
        // taken off the sleep.
        WaitForNextFrame(pacer, now, frequency);
    }
}
}  // namespace

int RunWindow(World& world, const WindowOptions& options)
{
    // A picture painted on the CPU goes to the window as it is, not through a GPU texture (which a
    // display without a GPU emulates at a high cost).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Sound is not asked for here: SdlAudioDevice::Open starts it on its own, so a machine without
    // sound still gets its window.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    {
        log::Error("Cannot open a window: {}", SDL_GetError());
        return 1;
    }
    std::unique_ptr<SDL_Window, WindowDeleter> window(
        SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.Width,
                         options.Height, SDL_WINDOW_RESIZABLE));
    std::unique_ptr<SdlRenderer> renderer = window ? MakeRenderer(window.get(), options) : nullptr;
    // Covers a failed window as well as a failed renderer. The error is logged before the
    // clean-up, which could replace SDL's message.
    if (!renderer)
    {
        log::Error("Cannot open a window: {}", SDL_GetError());
        window.reset();
        SDL_Quit();
        return 1;
    }
    for (const auto& [name, file] : options.Fonts)
    {
        renderer->RegisterFont(name, file);
    }
    int exitCode = 0;
    {
        // Destruction runs in reverse: the pump and pacer go first, then Services clears the
        // world's pointers, and only then do the router, input and audio die. The block ends
        // before SDL_Quit so that the mixer is closed while SDL still runs.
        SdlAudioDevice audio;
        audio.Open();
        Input input;
        PointerRouter router;
        const Services services(world, *renderer, audio, input, router);
        FramePacer pacer(RefreshRate(*window));
        EventPump events(world, *window, *renderer, input, pacer);
        RunFrames(world, *renderer, audio, events, input, router, pacer);
        // The picture is saved after the last frame, while the renderer still exists; a failed
        // save changes only the exit code.
        if (options.Screenshot && !renderer->SavePng(*options.Screenshot))
        {
            exitCode = 1;
        }
        // Quit-time hooks still reach the services.
        world.Shutdown();
    }
    // The renderer goes before the window it was given, and both before SDL_Quit.
    renderer.reset();
    window.reset();
    SDL_Quit();
    return exitCode;
}

}  // namespace engine
