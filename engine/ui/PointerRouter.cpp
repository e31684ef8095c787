#include "engine/ui/PointerRouter.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/HitRect.h"
#include "engine/render/Renderable.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine
{
namespace
{
bool HasHandler(const GameObject& object)
{
    for (PointerHandler* handler : object.GetComponents<PointerHandler>())
    {
        const auto* component = dynamic_cast<const Component*>(handler);
        if (component != nullptr && component->Enabled())
        {
            return true;
        }
    }
    return false;
}
}  // namespace

PointerRouter::Hit PointerRouter::HitTest(World& world, Vec2 screen) const
{
    const Camera* camera = Camera::Main(world);
    const Vec2 screenSize = ScreenSize(world);
    const std::vector<Renderable*> order = DrawOrder(world);
    for (auto it = order.rbegin(); it != order.rend(); ++it)
    {
        if (auto* canvas = dynamic_cast<Canvas*>(*it))
        {
            if (Graphic* graphic = canvas->Raycast(screen, camera, screenSize))
            {
                return {&graphic->gameObject(), true};
            }
        }
    }
    if (camera == nullptr)
    {
        return {};
    }
    const Vec2 point = camera->ScreenToWorld(screen, screenSize);
    HitRect* best = nullptr;
    int bestLayer = 0;
    int bestOrder = 0;
    // Later objects win ties, as they paint later.
    for (HitRect* hit : world.FindAllOfType<HitRect>())
    {
        if (!hit->Enabled() || !hit->ContainsWorldPoint(point))
        {
            continue;
        }
        const Renderable* painted = hit->GetComponent<Renderable>();
        const int layer = painted != nullptr ? SortingLayerOrder(world, painted->SortingLayer) : 0;
        const int sortingOrder = painted != nullptr ? painted->SortingOrder : 0;
        if (best == nullptr || layer > bestLayer || (layer == bestLayer && sortingOrder >= bestOrder))
        {
            best = hit;
            bestLayer = layer;
            bestOrder = sortingOrder;
        }
    }
    return best != nullptr ? Hit{&best->gameObject(), false} : Hit{};
}

GameObject* PointerRouter::TargetOf(GameObject* hit)
{
    for (GameObject* object = hit; object != nullptr;)
    {
        if (HasHandler(*object))
        {
            return object;
        }
        Transform* parent = object->transform().Parent();
        object = parent != nullptr ? &parent->Owner() : nullptr;
    }
    return nullptr;
}

void PointerRouter::Send(GameObject* target, Notice notice, const PointerEvent& event)
{
    if (target == nullptr || target->IsDestroyed())
    {
        return;
    }
    const Ref<GameObject> keep(target);
    for (PointerHandler* handler : target->GetComponents<PointerHandler>())
    {
        auto* component = dynamic_cast<Component*>(handler);
        if (!keep.alive())
        {
            return;  // a handler destroyed its own object
        }
        if (component != nullptr && component->IsActiveAndEnabled() && !component->IsDestroyed())
        {
            (handler->*notice)(event);
        }
    }
}

void PointerRouter::Hover(GameObject* target, const PointerEvent& event)
{
    GameObject* previous = m_hovered.live();
    if (previous == target)
    {
        return;
    }
    m_hovered = target;
    Send(previous, &PointerHandler::OnPointerExit, event);
    Send(target, &PointerHandler::OnPointerEnter, event);
}

void PointerRouter::Route(World& world, const std::vector<PointerInput>& inputs)
{
    for (const PointerInput& input : inputs)
    {
        const PointerEvent event{input.Position, input.Touch};
        GameObject* target = TargetOf(HitTest(world, input.Position).Object);
        switch (input.Action)
        {
            case PointerAction::Move:
                // A finger only touches; hovering is a mouse's.
                if (!input.Touch)
                {
                    Hover(target, event);
                }
                break;
            case PointerAction::Down:
                Hover(target, event);
                m_pressed = target;
                m_lastPress = target;
                ++m_pressCount;
                Send(target, &PointerHandler::OnPointerDown, event);
                break;
            case PointerAction::Up:
            {
                if (!input.Touch)
                {
                    Hover(target, event);
                }
                GameObject* pressed = m_pressed.live();
                m_pressed.reset();
                Send(pressed, &PointerHandler::OnPointerUp, event);
                if (pressed != nullptr && pressed == target)
                {
                    Send(target, &PointerHandler::OnPointerClick, event);
                }
                if (input.Touch)
                {
                    Hover(nullptr, event);
                }
                break;
            }
        }
    }
}

std::optional<Vec2> PointerRouter::ScreenPointOf(World& world, const GameObject& object) const
{
    if (object.IsDestroyed() || !object.ActiveInHierarchy())
    {
        return std::nullopt;
    }
    const Vec2 screenSize = ScreenSize(world);
    const Camera* camera = Camera::Main(world);
    if (const RectTransform* rect = object.GetComponent<RectTransform>())
    {
        if (Canvas* canvas = CanvasAbove(object))
        {
            canvas->UpdateLayout(screenSize);
            const Rect r = rect->LocalRect();
            const Vec2 centre =
                object.transform().TransformPoint({r.X + r.Width * 0.5F, r.Y + r.Height * 0.5F});
            return canvas->Projection(camera, screenSize).ToScreen(centre);
        }
    }
    if (const HitRect* hit = object.GetComponent<HitRect>(); hit != nullptr && camera != nullptr)
    {
        return camera->WorldToScreen(hit->WorldCentre(), screenSize);
    }
    return std::nullopt;
}

}  // namespace engine
