#pragma once

#include "engine/core/Component.h"

#include <string_view>

namespace game::foundation
{

// Sets the window title where a platform has one; on this one it does nothing.
class WindowsSetTitle final : public engine::Component
{
public:
    void SetWindowTitle(std::string_view title);

protected:
    void Start() override;
};

// Marks the scene's background object; it has no behaviour of its own.
class RenderBackground final : public engine::Component
{
};

}  // namespace game::foundation
