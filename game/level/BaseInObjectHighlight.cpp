// Availability and highlight of map objects: when an object may be ordered, and how it shows it.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/BaseInObject.h"
#include "game/level/GameManager.h"
#include "game/level/GameResourceManager.h"
#include "game/level/OverseerController.h"

#include <algorithm>

namespace game::level
{

namespace
{
using Types = Resource::Types;

// The soft highlight swings between 0 and this alpha.
constexpr float PING_TOP_ALPHA = 0.5F;
constexpr float PING_SPEED = 0.5F;
// The no-resource flash.
constexpr int NO_RESOURCE_FLASHES = 3;
constexpr float NO_RESOURCE_SPEED = 10.0F;
// How far the red no-path pulse takes the green and blue channels down.
constexpr float NO_PATH_DEPTH = 0.7F;
constexpr engine::Color OPAQUE_WHITE{1.0F, 1.0F, 1.0F, 1.0F};

bool Names(const BaseInObject::ResourceList& cost, Types type)
{
    return std::any_of(cost.begin(), cost.end(), [type](const Resource& r) { return r.Type == type; });
}

// The node of a hero's home, or none when the hero or the home does not exist.
NodePtr HomeNode(const engine::Ref<BaseCharacter>& hero)
{
    if (!hero.alive() || !hero->Home.alive())
    {
        return nullptr;
    }
    return hero->Home->Node;
}

// One step of the flash and pulse swing: up to past 1, down to past 0; a finished down stroke
// counts one flash.
void Swing(float& value, bool& up, int& count, float step)
{
    if (up)
    {
        if (value > 1.0F)
        {
            up = false;
        }
        else
        {
            value += step;
        }
    }
    else if (value < 0.0F)
    {
        up = true;
        ++count;
    }
    else
    {
        value -= step;
    }
}
}  // namespace

engine::Routine BaseInObject::CheckAvailable()
{
    while (!GameManager::I().inited)
    {
        co_await engine::NextFrame();
    }
    co_await engine::WaitSeconds(1.0);
    GameManager& manager = GameManager::I();
    Available = !manager.AnyTorchExist || manager.TorchExistInPosition(transform().Position());
    CalculateAllPossiblePaths();
    manager.OnResourcesChanged.Add(
        [this](const ResourceList& resources)
        {
            if (!IsDestroyed())
            {
                GameManagerOnResourcesChanged(resources);
            }
        },
        this);
    manager.OnObjectDestroyedEvent.Add(
        [this](const NodePtr& node)
        {
            if (!IsDestroyed())
            {
                GameManagerOnObjectDestroyed(node);
            }
        },
        this);
    OnResourcesChanged(GameResourceManager::I().Resources);
    OnObjectDestroyed(nullptr);
    firstAvailableChecked = true;
}

void BaseInObject::CalculateAllPossiblePaths()
{
    GameManager& manager = GameManager::I();
    const GameManager::ObjectRef camp = manager.CampObject();
    NodePtr start = camp.empty() ? nullptr : camp->Node;
    const GameResourceManager& stock = GameResourceManager::I();
    if (Names(RequiredResources, Types::Jaison))
    {
        if (NodePtr home = HomeNode(stock.Jason))
        {
            start = std::move(home);
        }
    }
    else if (Names(RequiredResources, Types::Medea))
    {
        if (NodePtr home = HomeNode(stock.Medea))
        {
            start = std::move(home);
        }
    }
    blockedPaths = RouteCheck::Take(manager.RouteSnapshotFrom(start), Node);
}

void BaseInObject::GameManagerOnResourcesChanged(const ResourceList& resources)
{
    OnResourcesChanged(resources);
}

void BaseInObject::GameManagerOnObjectDestroyed(const NodePtr& node)
{
    OnObjectDestroyed(node);
}

void BaseInObject::OnResourcesChanged(const ResourceList& /*resources*/)
{
    GameManager& manager = GameManager::I();
    if (manager.InputUserHandler().ObjectInOrder(*this) || !CanBeUsed() || !Available || !Clickable)
    {
        return;
    }
    lastResourceExist = manager.RequiredResourcesExistMaxCharacters(RequiredResources);
    CheckShouldPing();
}

void BaseInObject::OnObjectDestroyed(const NodePtr& /*node*/)
{
    if (!lastPathExist)
    {
        if (GameManager::I().InputUserHandler().ObjectInOrder(*this) || !CanBeUsed() || !Available
            || !Clickable)
        {
            return;
        }
        lastPathExist = blockedPaths.AnyRouteClear();
    }
    CheckShouldPing();
}

void BaseInObject::OnBecomeAvailableFromTorch()
{
    // Before the first check there is nothing to redo: that check sets `Available` itself.
    if (firstAvailableChecked)
    {
        OnObjectDestroyed(nullptr);
    }
}

void BaseInObject::CheckShouldPing()
{
    const bool queued = GameManager::I().InputUserHandler().ObjectInOrder(*this);
    if (!queued && CanBeUsed() && Available && Clickable && lastPathExist && lastResourceExist)
    {
        // Raised on every such check, not only on a change: the tutorials count on it.
        OnBecameAvailable(*this);
        StartPing();
    }
    else
    {
        StopPing();
    }
}

void BaseInObject::StartPing()
{
    if (!CanPing || m_pingHeld)
    {
        return;
    }
    m_pingHeld = true;
    // A highlight made while the object cannot be used stays held, unstarted, until StopPing.
    if (CanBeUsed() && Clickable && Available)
    {
        ping = StartRoutine(Ping());
    }
}

void BaseInObject::StopPing()
{
    if (!CanPing)
    {
        return;
    }
    StopRoutine(ping);
    ping = {};
    m_pingHeld = false;
    if (engine::SpriteRenderer* overlay = m_overlay.live())
    {
        overlay->gameObject().SetActive(false);
    }
}

engine::Routine BaseInObject::Ping()
{
    engine::SpriteRenderer* overlay = m_overlay.live();
    if (overlay == nullptr)
    {
        co_return;
    }
    const engine::Color colour = overlay->Tint;
    overlay->gameObject().SetActive(true);
    while (noResourcePing)
    {
        co_await engine::NextFrame();
    }
    bool up = true;
    float alpha = colour.A;
    while (true)
    {
        engine::SpriteRenderer* shown = m_overlay.live();
        if (shown == nullptr)
        {
            co_return;
        }
        // The fixed step, once per rendered frame: the pulse goes on while the level is paused.
        const float step = PING_SPEED * world().GetClock().FixedDeltaTime;
        if (up)
        {
            alpha += step;
            up = alpha < PING_TOP_ALPHA;
        }
        else
        {
            alpha -= step;
            up = alpha <= 0.0F;
        }
        shown->Tint = {colour.R, colour.G, colour.B, alpha};
        co_await engine::NextFrame();
    }
}

void BaseInObject::PingNoResource()
{
    StopPing();
    StartRoutine(NoResourcePing(NO_RESOURCE_FLASHES, NO_RESOURCE_SPEED));
}

engine::Routine BaseInObject::NoResourcePing(int pulsationCount, float pulsationSpeed)
{
    engine::SpriteRenderer* overlay = m_overlay.live();
    if (overlay == nullptr)
    {
        co_return;
    }
    overlay->gameObject().SetActive(true);
    const engine::Color colour = overlay->Tint;
    noResourcePing = true;
    float value = 0.0F;
    bool up = true;
    int flashes = 0;
    while (true)
    {
        engine::SpriteRenderer* shown = m_overlay.live();
        if (flashes >= pulsationCount || shown == nullptr)
        {
            noResourcePing = false;
            StopPing();
            if (lastPathExist && lastResourceExist)
            {
                StartPing();
            }
            co_return;
        }
        Swing(value, up, flashes, world().GetClock().FixedDeltaTime * pulsationSpeed);
        shown->Tint = {colour.R, colour.G, colour.B, value};
        co_await engine::NextFrame();
    }
}

void BaseInObject::StartNoPathPulsate(int pulsationCount, float pulsationSpeed)
{
    // A call while a pulse is held, running or finished, only ends it.
    if (m_noPathPulsateHeld)
    {
        StopNoPathPulsate();
        return;
    }
    m_noPathPulsateHeld = true;
    noPathPulsate = StartRoutine(NoPathPulsate(pulsationCount, pulsationSpeed));
}

void BaseInObject::StopNoPathPulsate()
{
    StopRoutine(noPathPulsate);
    if (auto* sprite = GetComponent<engine::SpriteRenderer>())
    {
        sprite->Tint = OPAQUE_WHITE;
    }
    noPathPulsate = {};
    m_noPathPulsateHeld = false;
}

engine::Routine BaseInObject::NoPathPulsate(int pulsationCount, float pulsationSpeed)
{
    if (auto* sprite = GetComponent<engine::SpriteRenderer>())
    {
        sprite->Tint = {1.0F, 1.0F, 1.0F, sprite->Tint.A};
    }
    float value = 0.0F;
    bool up = true;
    int pulses = 0;
    while (pulses < pulsationCount)
    {
        const float t = engine::Clamp01(value);
        if (auto* sprite = GetComponent<engine::SpriteRenderer>())
        {
            sprite->Tint = {1.0F, 1.0F - NO_PATH_DEPTH * t, 1.0F - NO_PATH_DEPTH * t, 1.0F};
        }
        Swing(value, up, pulses, world().GetClock().FixedDeltaTime * pulsationSpeed);
        co_await engine::NextFrame();
    }
}

void BaseInObject::InitOverlay()
{
    if (m_overlay.alive())
    {
        return;
    }
    // The overlay copies the object's own picture; an object without one has no highlight.
    auto* own = GetComponent<engine::SpriteRenderer>();
    if (own == nullptr)
    {
        return;
    }
    engine::GameObject& child = world().CreateObject("Overlay - " + Name(), &transform());
    child.transform().LocalPosition = {};
    child.transform().LocalScale = {1.0F, 1.0F};
    child.transform().LocalRotation = 0.0F;
    auto& overlay = child.AddComponent<engine::SpriteRenderer>();
    overlay.SetSprite(own->CurrentSprite());
    overlay.FlipX = own->FlipX;
    overlay.FlipY = own->FlipY;
    // Drawn just over the object's own picture.
    overlay.SortingLayer = own->SortingLayer;
    overlay.SortingOrder = own->SortingOrder + 1;
    overlay.Tint = {1.0F, 1.0F, 1.0F, 0.0F};
    m_overlay = &overlay;
    child.SetActive(false);
}

}  // namespace game::level
