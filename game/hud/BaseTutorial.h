#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/foundation/NotificationCenter.h"
#include "game/hud/TutorialTypes.h"

#include <functional>
#include <string>
#include <vector>

namespace game::hud
{

// Base of every level tutorial: the arrows it shows, its hint and the notifications it observes.
// A level tutorial overrides Launch, sets `isOn` there and arranges its first step.
class BaseTutorial : public engine::Component, public ITutorial, public foundation::NotificationObserver
{
public:
    using Callback = std::function<void()>;

    std::vector<std::string> observedEvents;
    std::vector<engine::WeakRef<engine::GameObject>> usedArrows;
    bool isOn = false;

    [[nodiscard]] bool IsOn() const override { return isOn; }

    engine::GameObject*
    MoveArrow(ArrowPoint position, ArrowSide side, float distance, float moveDistance) override;
    // A screen arrow at an anchored position of the interface; the first two coordinates of
    // `minAnchor` are the anchor minimum.
    engine::GameObject* MoveArrowUI(ArrowPoint position,
                                    ArrowPoint minAnchor,
                                    engine::Vec2 maxAnchor,
                                    ArrowSide side,
                                    float distance,
                                    float moveDistance);
    void Launch() override;
    void StartObserveEvent(const std::string& nameEvent) override;
    void StopObserveEvent(const std::string& nameEvent) override;
    void StopAllObserveEvents() override;
    void StopTutorial() override;

    [[nodiscard]] static ArrowPoint GetArrowPosition(ArrowPoint position, ArrowSide side, float distance);
    // Degrees about the view axis.
    [[nodiscard]] static float GetArrowAngle(ArrowSide side);

    void HideLastArrow();
    void HideArrow(engine::GameObject* arrow);
    void HideArrows();

    // The hint at the top centre of the screen, `posY` down from the top edge's anchor.
    void ShowHint(const std::string& text,
                  const std::string& key,
                  Callback onClose,
                  bool timeClose,
                  float durationShow,
                  float posY);
    void ShowHint(const std::string& text,
                  const std::string& key,
                  engine::Vec2 anchorMin,
                  engine::Vec2 anchorMax,
                  float posY,
                  Callback onClose,
                  bool timeClose,
                  float durationShow);
    // `text` is not used: the shown text always comes from `key`. A timed hint closes after
    // `durationShow` seconds of play time and then runs `onClose`; an untimed one stays.
    void ShowHint(const std::string& text,
                  const std::string& key,
                  engine::Vec2 anchorMin,
                  engine::Vec2 anchorMax,
                  engine::Vec2 pos,
                  Callback onClose,
                  bool timeClose,
                  float durationShow);
    void HideHint();

protected:
    [[nodiscard]] engine::Routine DelayClose(Callback onClose, float durationShow);

private:
    engine::GameObject* PlaceArrow(engine::GameObject* arrow, ArrowPoint from, ArrowPoint to, ArrowSide side);
};

}  // namespace game::hud
