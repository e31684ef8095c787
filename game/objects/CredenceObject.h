#pragma once

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/objects/NormalResourceObject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine
{
class ParticleSystem;
}

namespace game::level
{
class HudBar;
}  // namespace game::level

namespace game::objects
{

// A fire shrine of one resource: lit by the characters of its cost, it burns for a set time and
// goes out, and can be lit again. While a shrine of a resource burns the production buildings of
// that resource work; the level controller blocks and frees them from the shrine's event. Every
// arriving character runs a whole lighting pass of its own.
class CredenceObject : public NormalResourceObject, public level::IFireShrine
{
public:
    // The resource whose production a shrine governs.
    using Type = level::CredenceType;

    // Set on the template.
    Type CredenceType = Type::Wood;
    // Children whose particles are the flames.
    std::vector<std::string> fireEffectNames;
    // The bar that shows the burning time left.
    std::string fireBarPrefab;
    // The key whose duration is the burning time; `KeyAction` is the lighting work's.
    std::string workKey;
    // Seconds of burning; from `workKey`'s row when it is set.
    float durationFire = 0.0F;
    // The shrine burns.
    bool isFire = false;
    // Raised on a change of burning, before the new state is stored: take it from the argument.
    engine::Event<Type, bool> OnCredenceStateChanged;

    [[nodiscard]] engine::Ref<level::HudBar> FireBar();

    [[nodiscard]] bool IsFire() const override { return isFire; }

    [[nodiscard]] Type ShrineType() const override { return CredenceType; }

    [[nodiscard]] const level::IFireShrine* AsFireShrine() const override { return this; }

    // Its state changes reach the level controller, which keeps it among the level's shrines.
    void JoinLevel(level::GameManager& manager, const level::LevelEntry& entry) override;

    void SetIsFire(bool value);

    [[nodiscard]] bool SetUpDone() const { return setUpDone; }

    [[nodiscard]] bool CanBeUsed() const override { return !isFire; }

    [[nodiscard]] engine::Routine Use(ResourcesCallback callback) override;
    void OnPointerClick(const engine::PointerEvent& event) override;
    void OnPointerEnter(const engine::PointerEvent& event) override;

    // Lights the shrine for `durationFire` seconds of work time. A lighting while it burns
    // starts the whole burn again, so a relight is never cut short by the burn before it.
    void Fire();

protected:
    void Awake() override;

private:
    [[nodiscard]] engine::Routine SetUp();
    [[nodiscard]] engine::Routine Burn();

    engine::Ref<level::HudBar> fireBar;
    std::vector<engine::Ref<engine::ParticleSystem>> fireEffects;
    engine::RoutineHandle burning;
    bool setUpDone = false;
};

}  // namespace game::objects
