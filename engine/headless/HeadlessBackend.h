#pragma once

#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/io/Clipboard.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/PointerRouter.h"

#include <string>
#include <string_view>

namespace engine
{

class GameObject;
class World;

// Runs a world without a window, a display or a sound card: a null renderer, a recording audio
// device, a recording clipboard and injected input, provided to the world as its services while the backend lives. Each
// frame lasts a fixed step of game and real time.
class HeadlessBackend
{
public:
    static constexpr float DEFAULT_FRAME_SECONDS = 1.0F / 60.0F;

    explicit HeadlessBackend(World& world,
                             Vec2 screenSize = DEFAULT_SCREEN_SIZE,
                             float frameSeconds = DEFAULT_FRAME_SECONDS);
    ~HeadlessBackend();
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    // One frame: the input injected since the last one reaches its targets, the world steps, the
    // audio clock moves on; with drawing on, the frame is painted.
    void Step();
    void Run(int frames);

    // Paints (and decodes pictures) through another renderer, such as the software renderer of a
    // screenshot, instead of the null one.
    void UseRenderer(Renderer& renderer);

    void SetDrawing(bool draw) { m_drawing = draw; }

    // Injected input, taken when the next frame begins.
    void PressAt(Vec2 screen);
    // Presses the middle of the object's UI or hit rectangle through the same path a player's
    // press takes; false (logged) when the object is gone, hidden or has no rectangle.
    bool ClickObject(const Ref<GameObject>& object);
    void Key(std::string_view name);
    void Text(std::string utf8);

    [[nodiscard]] NullRenderer& Null() { return m_nullRenderer; }

    [[nodiscard]] RecordingAudioDevice& Audio() { return m_audio; }

    [[nodiscard]] Input& GetInput() { return m_input; }

    [[nodiscard]] PointerRouter& Router() { return m_router; }

    [[nodiscard]] RecordingClipboard& GetClipboard() { return m_clipboard; }

private:
    World& m_world;
    NullRenderer m_nullRenderer;
    Renderer* m_renderer;
    RecordingAudioDevice m_audio;
    Input m_input;
    PointerRouter m_router;
    RecordingClipboard m_clipboard;
    float m_frameSeconds;
    bool m_drawing = false;
};

}  // namespace engine
