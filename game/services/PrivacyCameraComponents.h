#pragma once

namespace engine
{
class ComponentRegistry;
}  // namespace engine

namespace game::services
{

// Registers the analytics, consent and touch-camera component types that scenes name, and the
// platform ones below.
void RegisterPrivacyCameraComponents(engine::ComponentRegistry& registry);
// The build-platform markers, the store button and the rate-us window.
void RegisterPlatformComponents(engine::ComponentRegistry& registry);

}  // namespace game::services
