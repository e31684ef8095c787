/*
 * Decides what becomes of a marked scene object in this build, and runs the store button. A
 * marker's Awake has its kind and THIS_BUILD turned into an action, which ApplyMarker carries out
 * on the object or on the marker alone. GamesQuillonLink builds on that: it binds its click only
 * if the marker step left it in place, records its placed position in Start, and moves itself
 * again when the safe area differs from the one last applied.
 */
#include "game/services/PlatformMarkers.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/services/UrlOpener.h"

namespace game::services
{

MarkerAction MarkerActionOn(MarkerKind kind, BuildPlatform platform)
{
    const bool desktop = platform == BuildPlatform::Desktop;
    switch (kind)
    {
        case MarkerKind::AnalyticsDisableOnly:
        case MarkerKind::AppleOnly:
            return MarkerAction::Deactivate;
        case MarkerKind::CollectorsEditorOnly:
            return MarkerAction::RemoveMarker;
        // On the desktop build DesktopOnly objects stay and MobileOnly ones are destroyed; with
        // GooglePlay the two answers swap.
        case MarkerKind::DesktopOnly:
            return desktop ? MarkerAction::Keep : MarkerAction::DestroyObject;
        case MarkerKind::MacOnly:
            return MarkerAction::DestroyObject;
        case MarkerKind::MobileOnly:
            return desktop ? MarkerAction::DestroyObject : MarkerAction::Keep;
        case MarkerKind::AdOnly:
        case MarkerKind::AnalyticsOnly:
        case MarkerKind::StandardEditorOnly:
        case MarkerKind::GoogleAndAppStoreOnly:
            return MarkerAction::Keep;
    }
    // Reached only by a value outside the enum, which leaves the object as it is.
    return MarkerAction::Keep;
}

void BuildPlatformMarker::Awake()
{
    static_cast<void>(ApplyMarker());
}

bool BuildPlatformMarker::ApplyMarker()
{
    // A false result tells a derived Awake to stop, because the object or this marker has been
    // handed to Destroy. A deactivated object still exists, so that case returns true and the
    // caller carries on.
    switch (MarkerActionOn(Kind(), THIS_BUILD))
    {
        case MarkerAction::Keep:
            return true;
        case MarkerAction::Deactivate:
            gameObject().SetActive(false);
            return true;
        case MarkerAction::DestroyObject:
            world().Destroy(gameObject());
            return false;
        case MarkerAction::RemoveMarker:
            world().Destroy(*this);
            return false;
    }
    return true;
}

void GoogleAndAppStoreOnly::DestroyRealisation()
{
    world().Destroy(gameObject());
}

void GoogleAndAppStoreComponent::DestroyRealisation()
{
    // The link is resolved through this marker, so the linked component goes first and the marker
    // last.
    if (engine::Component* component = _component.Get(*this))
    {
        world().Destroy(*component);
    }
    world().Destroy(*this);
}

void GamesQuillonLink::Awake()
{
    if (!ApplyMarker())
    {
        return;
    }
    if (auto* button = gameObject().GetComponent<engine::Button>())
    {
        button->OnClick.Add([this] { OpenOurGames(); }, this);
    }
}

void GamesQuillonLink::OnDestroy()
{
    // The click handler captures this component, so it has to leave the button here, or a later
    // click would call into a destroyed object.
    if (auto* button = gameObject().GetComponent<engine::Button>())
    {
        button->OnClick.RemoveAll(this);
    }
}

void GamesQuillonLink::OpenOurGames()
{
    static_cast<void>(UrlOpenerOf(world()).Open(_googlePlayLink));
}

SafeArea GamesQuillonLink::CurrentSafeArea() const
{
    // A desktop window has no notch or rounded corner: all of it is safe.
    const engine::Vec2 screen = engine::ScreenSize(world());
    return {0, 0, screen.X, screen.Y};
}

void GamesQuillonLink::Start()
{
    if (!_safeAreaFix)
    {
        return;
    }
    if (const auto* rect = gameObject().GetComponent<engine::RectTransform>())
    {
        // The position set in the scene is recorded once, before the first move. SafeAreaUpdate
        // starts from it each time, so repeated updates do not add up.
        _offset = {rect->AnchoredPosition().X, rect->AnchoredPosition().Y};
    }
    SafeAreaUpdate();
}

void GamesQuillonLink::SafeAreaUpdate()
{
    const SafeArea area = CurrentSafeArea();
    const engine::Vec2 screen = engine::ScreenSize(world());
    const Offset2 place = SafeAreaPosition(_offset, area, screen.X, screen.Y, _buttonOnLeftSide);
    if (auto* rect = gameObject().GetComponent<engine::RectTransform>())
    {
        rect->SetAnchoredPosition({place.x, place.y});
    }
    _lastSafeArea = area;
}

void GamesQuillonLink::FixedUpdate()
{
    if (_safeAreaFix && !(CurrentSafeArea() == _lastSafeArea))
    {
        SafeAreaUpdate();
    }
}

}  // namespace game::services
