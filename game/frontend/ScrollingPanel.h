#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/input/PointerHandler.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ComponentLink.h"
#include "engine/ui/Image.h"
#include "game/foundation/LayerMaskExtensions.h"

#include <string>
#include <vector>

namespace game::frontend
{

// Drags the map camera sideways with the pointer, and tells a tap from the end of a drag.
class ScrollingPanel final : public engine::Component
{
public:
    // The interface layers on which a press starts a drag.
    foundation::LayerMask mask;
    std::vector<engine::ComponentLink<engine::Canvas>> canvases;
    // The map's own interface (its ground and buttons) is put on this layer when the scene starts.
    std::vector<engine::ComponentLink<engine::GameObject>> dragLayerRoots;
    int dragLayer = 8;
    // Screen pixels of horizontal movement that still count as a tap.
    float dragBorder = 10.0F;
    engine::Vec2 downPosition;
    engine::Vec2 downCameraPosition;
    engine::Vec2 pos;
    bool isDrag = false;

    // The pointer is within `dragBorder` of the press that began the drag.
    [[nodiscard]] bool CanClickLevel() const;
    // Whether a tap at this screen x still counts as a tap.
    [[nodiscard]] bool CanClickAt(float pointerX) const;

protected:
    void Start() override;
    void Update() override;

private:
    bool m_wasHeld = false;
};

// The look of a scroll arrow: pressed, hovered or normal.
class MapArrowScrolling final : public engine::Component, public engine::PointerHandler
{
public:
    std::string arrowActive;
    std::string arrowPressed;
    std::string arrowNormal;
    // True for the right arrow: holding it scrolls the map to the right.
    bool right = false;

    [[nodiscard]] bool IsActive() const { return isActive; }

    void SetIsActive(bool value);

    [[nodiscard]] bool IsPressed() const { return isPressed; }

    void SetIsPressed(bool value);
    void UpdateState();

    void OnPointerEnter(const engine::PointerEvent& event) override;
    void OnPointerExit(const engine::PointerEvent& event) override;
    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;

private:
    void SetScrolling(bool held);

    bool isActive = false;
    bool isPressed = false;
};

// One drifting map cloud: fades in, stays a random while, fades out, drifting right all along.
class CloudObject final : public engine::Component
{
public:
    float speedFadeOut = 1.0F;
    float speedFadeIn = 1.0F;
    float minTimeIdle = 2.0F;
    float maxTimeIdle = 5.0F;
    float moveSpeed = 10.0F;
    float maxAlpha = 0.8F;

    engine::Event<CloudObject&> OnFadeOut;

    [[nodiscard]] engine::Image* Image();
    void StartMove();
    void FadeIn();
    void FadeOut();

protected:
    void OnDisable() override;

private:
    [[nodiscard]] engine::Routine IEStartMove();
    [[nodiscard]] engine::Routine IEMove();
    [[nodiscard]] engine::Routine IEFadeIn(float speed);
    [[nodiscard]] engine::Routine IEFadeOut(float speed);
    void SetAlpha(float alpha);
};

namespace map
{

// Spawns the map's drifting clouds from the scene's object pool, at most one a frame.
class CloudController final : public engine::Component
{
public:
    std::vector<int> cloudTemplateIDs;
    engine::ComponentLink<engine::GameObject> parent;
    engine::Vec2 minOffsetSpawn;
    engine::Vec2 maxOffsetSpawn;
    int maxCloudsSameTime = 4;
    std::vector<engine::Ref<engine::GameObject>> usedClouds;

    void OnFadeOut(CloudObject& cloud);

protected:
    void Awake() override;

private:
    [[nodiscard]] engine::Routine Worker();
};

}  // namespace map

}  // namespace game::frontend
