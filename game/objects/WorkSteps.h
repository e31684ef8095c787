#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/level/PlayerAction.h"
#include "game/level/Resource.h"

#include <optional>
#include <string>
#include <vector>

namespace engine
{
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace game::level
{
class BaseInObject;
class HudBar;
}  // namespace game::level

namespace game::objects
{

// Small steps the two-phase objects, the gates and their openers share.
namespace work_steps
{

// A work longer than this shows its progress on a bar.
inline constexpr float MIN_BAR_DURATION = 1.0F;

// What a countdown runs on: the object's work time (tools and bonuses speed it up) or level time.
enum class CountDownTime
{
    Work,
    Level,
};

// Counts `duration` down frame by frame on the object's clock of that kind, filling `bar` when the
// work is longer than MIN_BAR_DURATION. The bar stays shown for the caller to hide; the answer says
// whether it was shown.
[[nodiscard]] engine::Task<bool> CountDownOnBar(const level::BaseInObject* object,
                                                CountDownTime time,
                                                float duration,
                                                engine::Ref<level::HudBar> bar);

// The take's row and the first phase's row of a two-phase object (a bush's growing, an altar's
// activation).
struct PhaseRows
{
    level::PlayerAction Take;
    level::PlayerAction Phase;
};

// Fetches the take's row, then the phase's; none when either is missing, logged naming the kind
// ("Bush") and the object.
[[nodiscard]] engine::Task<std::optional<PhaseRows>> FetchPhaseRows(const level::BaseInObject* object,
                                                                    std::string kind,
                                                                    std::string takeKey,
                                                                    std::string phaseKey);

// The sum of the counts of a list, character entries included.
[[nodiscard]] int Units(const std::vector<level::Resource>& list);
// Shows or hides a bar; nothing without one.
void ShowBar(const engine::Ref<level::HudBar>& bar, bool shown);
void UpdateBar(const engine::Ref<level::HudBar>& bar, float value, float maxValue);
void PlaySfx(const std::string& name);
// Adds to the level's score at a point; nothing outside a level.
void AddScores(engine::Vec2 position, int score);
// One step of the level task of that key; nothing outside a level.
void UpdateTask(const std::string& key);
// The object's node takes other objects and paths again; nothing without a node.
void FreeNode(level::BaseInObject& object);
// The object forgets the crew it waited for and the characters it sent.
void ResetCrew(level::BaseInObject& object);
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
void RebuildOverlay(level::BaseInObject& object);
// The tooltip's title key: "title" and every part of the key after the first, nothing cut
// ("act_switch_bridge01" gives "title_switch_bridge01").
[[nodiscard]] std::string TitleKey(const std::string& keyAction);
// The tooltip of the object on hover: its title and its cost and reward.
void ShowActionInfo(level::BaseInObject& object,
                    const std::string& title,
                    const std::vector<level::Resource>& income);
void ShowClickedMobile(level::BaseInObject& object,
                       const std::string& title,
                       const std::vector<level::Resource>& income);

}  // namespace work_steps

}  // namespace game::objects
