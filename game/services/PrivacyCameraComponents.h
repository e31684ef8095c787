#pragma once

namespace engine
{
class ComponentRegistry;
}  // namespace engine

namespace game::services
{

// Registers the analytics, consent and touch-camera component types that scenes name.
void RegisterPrivacyCameraComponents(engine::ComponentRegistry& registry);

}  // namespace game::services
