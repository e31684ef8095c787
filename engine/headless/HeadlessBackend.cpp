#include "engine/headless/HeadlessBackend.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/FrameDrawer.h"

namespace engine
{

HeadlessBackend::HeadlessBackend(World& world, Vec2 screenSize, float frameSeconds)
    : m_world(world)
    , m_nullRenderer(screenSize)
    , m_renderer(&m_nullRenderer)
    , m_frameSeconds(frameSeconds)
{
    // The explicit type is the lookup key: the world finds the renderer as Renderer, whatever its
    // concrete class.
    m_world.Provide<Renderer>(m_renderer);
    m_world.Provide<AudioDevice>(&m_audio);
    m_world.Provide<Input>(&m_input);
    m_world.Provide<PointerRouter>(&m_router);
    m_world.Provide<Clipboard>(&m_clipboard);
}

HeadlessBackend::~HeadlessBackend()
{
    // The world holds bare pointers to these members, so they are withdrawn before the members
    // die. The world must therefore outlive the backend.
    m_world.Provide<Renderer>(nullptr);
    m_world.Provide<AudioDevice>(nullptr);
    m_world.Provide<Input>(nullptr);
    m_world.Provide<PointerRouter>(nullptr);
    m_world.Provide<Clipboard>(nullptr);
}

void HeadlessBackend::UseRenderer(Renderer& renderer)
{
    // Just the address is kept, so the renderer must stay alive while it is in use.
    m_renderer = &renderer;
    m_world.Provide<Renderer>(m_renderer);
}

void HeadlessBackend::Step()
{
    // Input is applied before the world steps, so this frame's updates already see it.
    m_router.Route(m_world, m_input.BeginFrame());
    // The audio clock runs on real time, so sounds go on while the game is paused.
    m_audio.Update(m_frameSeconds);
    if (m_drawing)
    {
        Renderer& renderer = *m_renderer;
        m_world.Step(m_frameSeconds, m_frameSeconds, [this, &renderer]() { DrawFrame(m_world, renderer); });
    }
    else
    {
        m_world.Step(m_frameSeconds, m_frameSeconds);
    }
}

void HeadlessBackend::Run(int frames)
{
    // A quit requested during a frame lets that frame finish and stops the next.
    for (int i = 0; i < frames && !m_world.QuitRequested(); ++i)
    {
        Step();
    }
}

void HeadlessBackend::PressAt(Vec2 screen)
{
    m_input.PressAt(screen);
}

bool HeadlessBackend::ClickObject(const Ref<GameObject>& object)
{
    GameObject* live = object.live();
    if (live == nullptr)
    {
        log::Warning("Cannot click an object that no longer exists");
        return false;
    }
    const auto point = m_router.ScreenPointOf(m_world, *live);
    if (!point)
    {
        log::Warning("Cannot click \"{}\": it is hidden or has no UI or hit rectangle", live->Name());
        return false;
    }
    m_input.PressAt(*point);
    return true;
}

void HeadlessBackend::Key(std::string_view name)
{
    m_input.Key(name);
}

void HeadlessBackend::Text(std::string utf8)
{
    m_input.Text(std::move(utf8));
}

}  // namespace engine
