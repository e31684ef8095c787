#pragma once

#include "engine/core/Component.h"
#include "engine/ui/ComponentLink.h"
#include "game/services/StoreLinks.h"

#include <string>

namespace engine
{
class Button;
}  // namespace engine

namespace game::services
{

// The kinds of build the scenes are made for.
enum class BuildPlatform
{
    GooglePlay,
    Desktop
};

// This build: the desktop game.
inline constexpr BuildPlatform THIS_BUILD = BuildPlatform::Desktop;

// The scene markers, one per kind of object that only some builds show.
enum class MarkerKind
{
    AdOnly,
    AnalyticsOnly,
    AnalyticsDisableOnly,
    AppleOnly,
    CollectorsEditorOnly,
    DesktopOnly,
    MacOnly,
    MobileOnly,
    StandardEditorOnly,
    GoogleAndAppStoreOnly
};

// What a marker does to its object when it wakes.
enum class MarkerAction
{
    Keep,
    Deactivate,
    // Destroyed at once, not at the end of the frame.
    DestroyObject,
    // Only the marker goes; the object stays.
    RemoveMarker
};

[[nodiscard]] MarkerAction MarkerActionOn(MarkerKind kind, BuildPlatform platform);

// A marker on a scene object: keeps, hides or removes it for this build when it wakes.
class BuildPlatformMarker : public engine::Component
{
public:
    [[nodiscard]] virtual MarkerKind Kind() const = 0;

protected:
    void Awake() override;
    // Applies the rule; false when the object or the marker is gone.
    bool ApplyMarker();
};

template <MarkerKind K>
class PlatformMarker final : public BuildPlatformMarker
{
public:
    [[nodiscard]] MarkerKind Kind() const override { return K; }
};

using AdOnly = PlatformMarker<MarkerKind::AdOnly>;
using AnalyticsOnly = PlatformMarker<MarkerKind::AnalyticsOnly>;
using AnalyticsDisableOnly = PlatformMarker<MarkerKind::AnalyticsDisableOnly>;
using AppleOnly = PlatformMarker<MarkerKind::AppleOnly>;
using CollectorsEditorOnly = PlatformMarker<MarkerKind::CollectorsEditorOnly>;
using DesktopOnly = PlatformMarker<MarkerKind::DesktopOnly>;
using MacOnly = PlatformMarker<MarkerKind::MacOnly>;
using MobileOnly = PlatformMarker<MarkerKind::MobileOnly>;
using StandardEditorOnly = PlatformMarker<MarkerKind::StandardEditorOnly>;

// Objects of the store builds (and of this one, whose store pages open in the browser).
class GoogleAndAppStoreOnly : public BuildPlatformMarker
{
public:
    [[nodiscard]] MarkerKind Kind() const final { return MarkerKind::GoogleAndAppStoreOnly; }

    virtual void DestroyRealisation();

    [[nodiscard]] bool IsGooglePlay() const { return true; }
};

// A store-build marker that takes one component of its object away instead of the object.
class GoogleAndAppStoreComponent final : public GoogleAndAppStoreOnly
{
public:
    engine::ComponentLink<engine::Component> _component;

    void DestroyRealisation() override;
};

// The store button: opens the publisher's page in the store and keeps clear of the screen's
// unsafe areas (none on a desktop window, where it stays where it was placed).
class GamesQuillonLink final : public GoogleAndAppStoreOnly
{
public:
    std::string _googlePlayLink = std::string(links::DeveloperPage);
    bool _safeAreaFix = true;
    bool _buttonOnLeftSide = true;
    SafeArea _lastSafeArea;
    Offset2 _offset;

    void OpenOurGames();
    void SafeAreaUpdate();

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    [[nodiscard]] SafeArea CurrentSafeArea() const;
};

}  // namespace game::services
