#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/ComponentLink.h"
#include "game/foundation/KSW_BaseWindow.h"
#include "game/foundation/LocalSingletonBehaviour.h"

#include <string>
#include <string_view>
#include <vector>

namespace game::foundation
{

// The windows of one scene by name: the rest of the game opens, closes and asks about windows
// only through here. Several windows may share a name; each call then acts on all of them, with
// the same callbacks. Names compare exactly.
class KSW_WindowManager final : public LocalSingletonBehaviour<KSW_WindowManager>
{
public:
    static constexpr std::string_view TYPE_NAME = "KSW_WindowManager";
    using Callback = KSW_BaseWindow::Callback;

    // The registered windows, in order.
    std::vector<engine::Ref<KSW_BaseWindow>> Windows;

    // The windows the scene lists, by path; looked up when the manager wakes.
    void SetWindowPaths(std::vector<std::string> paths);

    // Every window of the name that is not open is shown, moved last among its siblings when it
    // asks for that, and opened.
    void OpenWindow(Callback onStartOpen,
                    Callback onFinishOpen,
                    std::string_view name,
                    bool force,
                    bool modal,
                    bool invertingClip);
    // Every window of the name that is not closed is shown and closed.
    void CloseWindow(
        Callback onStartClose, Callback onFinishClose, std::string_view name, bool force, bool invertingClip);

    // The first window of the name, or none.
    [[nodiscard]] KSW_BaseWindow* GetWindow(std::string_view name) const;
    [[nodiscard]] bool IsOpen(std::string_view name) const;
    [[nodiscard]] bool IsOpening(std::string_view name) const;
    [[nodiscard]] bool IsClosing(std::string_view name) const;
    [[nodiscard]] bool IsOpenOrOpening(std::string_view name) const;
    [[nodiscard]] int CountOpenWindows() const;

    [[nodiscard]] static bool CanOpen(KSW_WindowStates state);
    [[nodiscard]] static bool CanClose(KSW_WindowStates state);

protected:
    void DoAwake() override;

private:
    [[nodiscard]] std::vector<engine::Ref<KSW_BaseWindow>> Named(std::string_view name) const;

    std::vector<engine::ComponentLink<KSW_BaseWindow>> m_paths;
};

}  // namespace game::foundation
