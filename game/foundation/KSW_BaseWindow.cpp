/*
 * Applies a pose only for times of 0 or more, so a negative time just marks that none is held.
 */
#include "game/foundation/KSW_BaseWindow.h"

namespace game::foundation
{

void KSW_BaseWindow::SetTime(float value)
{
    time = value;
    if (value >= 0.0F)
    {
        UpdateWindow();
    }
}

}  // namespace game::foundation
