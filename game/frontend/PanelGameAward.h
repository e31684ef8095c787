#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ComponentLink.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>
#include <string_view>

namespace game::frontend
{

// The level-end window of one unlocked trophy: its name, what it took and its picture, closed
// with OK. While it is up the level's pause window stays shut.
class PanelGameAward final : public engine::Component
{
public:
    static constexpr std::string_view WINDOW_NAME = "PanelGameAward";

    engine::ComponentLink<engine::Text> title;
    engine::ComponentLink<engine::Text> desc;
    engine::ComponentLink<engine::Image> icon;
    engine::ComponentLink<engine::Button> buttonOk;

    // A missing picture keeps the image's own.
    void Init(const std::string& titleText,
              const std::string& descText,
              const std::shared_ptr<const engine::Sprite>& iconSprite);
    void Ok();
    // Waits until the window is shown, then until it is hidden again (closed with OK).
    [[nodiscard]] engine::Routine IEActive();

protected:
    void Awake() override;
    void OnEnable() override;
};

}  // namespace game::frontend
