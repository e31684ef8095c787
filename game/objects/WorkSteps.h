#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/level/Resource.h"

#include <string>
#include <vector>

namespace engine
{
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace game::objects
{

class BaseInObject;
class HudBar;

// Small steps the two-phase objects, the gates and their openers share.
namespace work_steps
{

// The sum of the counts of a list, character entries included.
[[nodiscard]] int Units(const std::vector<level::Resource>& list);
// Shows or hides a bar; nothing without one.
void ShowBar(const engine::Ref<HudBar>& bar, bool shown);
void UpdateBar(const engine::Ref<HudBar>& bar, float value, float maxValue);
void PlaySfx(const std::string& name);
// Adds to the level's score at a point; nothing outside a level.
void AddScores(engine::Vec2 position, int score);
// One step of the level task of that key; nothing outside a level.
void UpdateTask(const std::string& key);
// The particle system of the named child of `owner`; none when the name is empty or the child has
// none (logged, naming the object).
[[nodiscard]] engine::Ref<engine::ParticleSystem> ChildParticles(engine::GameObject& owner,
                                                                 const std::string& childName);
void Play(const engine::Ref<engine::ParticleSystem>& effect);
void Stop(const engine::Ref<engine::ParticleSystem>& effect);
// Shows a sprite by name on the object's own renderer.
void ShowSprite(engine::GameObject& owner, const std::string& sprite);
// Makes the highlight overlay again from the object's current picture and shows it (it stays
// transparent until the highlight colours it).
void RebuildOverlay(BaseInObject& object);
// The tooltip of the object on hover: its title and its cost and reward.
void ShowActionInfo(BaseInObject& object,
                    const std::string& title,
                    const std::vector<level::Resource>& income);
void ShowClickedMobile(BaseInObject& object,
                       const std::string& title,
                       const std::vector<level::Resource>& income);

}  // namespace work_steps

}  // namespace game::objects
