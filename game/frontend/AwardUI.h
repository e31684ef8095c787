#pragma once

#include "engine/core/Component.h"
#include "engine/input/PointerHandler.h"

#include <string>
#include <string_view>

namespace game::frontend
{

// One trophy level's icon on the trophies screen. Its image shows the medal set in the scene, or
// the locked picture while the trophy is not won; the pointer on it shows the screen's tooltip,
// and so does a tap, which a finger's lifting does not take away.
class AwardUI final : public engine::Component, public engine::PointerHandler
{
public:
    std::string baseKey;
    int level = 1;

    [[nodiscard]] const std::string& Key() const { return baseKey; }

    [[nodiscard]] int Level() const { return level; }

    // A locked trophy shows the screen's locked picture in place of its medal.
    void Init(bool unlocked);

    [[nodiscard]] bool Unlocked() const { return m_unlocked; }

    void OnPointerEnter(const engine::PointerEvent& event) override;
    void OnPointerExit(const engine::PointerEvent& event) override;
    void OnPointerClick(const engine::PointerEvent& event) override;

private:
    bool m_unlocked = true;
};

}  // namespace game::frontend
