/*
 * Start runs a routine that waits one frame and ends; SetWindowTitle ignores its argument and
 * changes nothing.
 */
#include "game/foundation/SceneHelpers.h"

#include "engine/core/Routine.h"

namespace game::foundation
{

namespace
{
engine::Routine WaitOneFrame()
{
    co_await engine::NextFrame();
}
}  // namespace

void WindowsSetTitle::SetWindowTitle(std::string_view /*title*/)
{
}

void WindowsSetTitle::Start()
{
    StartRoutine(WaitOneFrame());
}

}  // namespace game::foundation
