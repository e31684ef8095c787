#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ComponentLink.h"

#include <optional>

namespace game::services
{

// The tester canvas: holds the tester tools across scene loads. A later copy removes its own
// object; the first keeps its state.
class CheatsCanvas final : public engine::Component
{
public:
    // The live canvas, or null.
    [[nodiscard]] static CheatsCanvas* Instance();

protected:
    void Awake() override;
};

// The hidden button of the tester canvas: a run of quick clicks shows the canvas (its group's
// alpha), one click hides it again once it has been shown a moment. Times are real-time seconds.
class ChangeCanvasVisibilityButton final : public engine::Component
{
public:
    int _neededClicksAmountToShow = 5;
    float _secondsToResetClicksAmount = 2.0F;
    float _cooldownSecondsToHide = 1.0F;
    // The button on this object unless set.
    engine::ComponentLink<engine::Button> _button;
    engine::ComponentLink<engine::CanvasGroup> _canvasGroup;
    int _clicksAmount = 0;
    std::optional<double> _lastShowTime;
    std::optional<double> _lastClickTime;

    void OnButtonClicked();
    void TryShowCanvas();
    void TryHideCanvas();
    [[nodiscard]] bool CanvasCanBeHidden() const;
    [[nodiscard]] bool NeedResetClicksAmount() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    [[nodiscard]] double Now() const;
    [[nodiscard]] engine::Button* TargetButton();

    engine::WeakRef<engine::Button> m_subscribed;
};

}  // namespace game::services
