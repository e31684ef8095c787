#pragma once

#include "engine/core/Component.h"
#include "engine/ui/ComponentLink.h"
#include "game/foundation/KSW_UGUIWindow.h"

#include <string>

namespace game::foundation
{

// What the buttons on or beside a window call: open or close that window, open another by name.
class KSW_Panel final : public engine::Component
{
public:
    using Callback = KSW_BaseWindow::Callback;

    // Defaults to the name of the window on the same object.
    std::string title;
    engine::ComponentLink<KSW_UGUIWindow> windowPanel;

    void OpenPanel(Callback callbackStart, Callback callbackFinish);
    // Always plays the close inverted; `invert` changes nothing.
    void ClosePanel(bool invert, Callback callbackStart, Callback callbackFinish);
    void OnButtonCancelClick();
    void OpenAnotherPanel(const std::string& panelTitle);

protected:
    void Awake() override;
};

// One step of a clip scenario.
struct KSW_WindowInspector
{
    KSW_WindowInspector() = default;
    KSW_WindowInspector(engine::Ref<KSW_BaseWindow> window,
                        bool force,
                        bool modal,
                        bool invertingClip,
                        bool animationState,
                        float delayBefore,
                        float delayAfter);

    engine::Ref<KSW_BaseWindow> Window;
    bool Force = false;
    bool Modal = false;
    bool InvertingClip = false;
    // True plays the open clip, false the close clip.
    bool AnimationState = true;
    float DelayBefore = 0.0F;
    float DelayAfter = 0.0F;
    // Where the scene puts the window, when it gives a path instead of the window.
    std::string WindowPath;
};

// Plays a list of window clips one after another (for showing off and checking clips); the S key
// starts it too. It never sets the final states of the windows and never hides them.
class KSW_WindowClipScenario final : public engine::Component
{
public:
    std::vector<KSW_WindowInspector> Windows;

    // Starts the scenario unless one is under way.
    void PlayScenario();
    [[nodiscard]] bool Playing() const;

protected:
    void Update() override;

private:
    [[nodiscard]] engine::Routine Scenario();

    engine::RoutineHandle scenarioPlaying;
};

}  // namespace game::foundation
