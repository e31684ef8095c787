#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ComponentLink.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game::hud
{

// One page of a level's guide: a picture and a localized text.
struct GuideItem
{
    std::string PictureName;
    std::string Text;
    // Filled once the picture has loaded; none until then.
    std::shared_ptr<const engine::Texture> Image;
};

struct GuideRoot
{
    std::vector<GuideItem> GuideItems;
};

// The numbered button of one guide page, on the object of its button.
class GuideNavButton final : public engine::Component
{
public:
    engine::ComponentLink<engine::Text> numberText;
    engine::Event<int> OnClicked;

    [[nodiscard]] int Number() const { return number; }

    void Init(int pageNumber);
    void OnClick();

protected:
    void Awake() override;

private:
    int number = 0;
};

// The guide window: the level stands still while it shows one page and a button per page, the
// shown page's button disabled.
class PanelGuide final : public engine::Component
{
public:
    static constexpr std::string_view WINDOW_NAME = "PanelGuide";

    // Template key of the page button, such as "Objects/guide_nav_button".
    std::string guideNavButtonTemplate;
    engine::ComponentLink<engine::GameObject> guideNavButtonContainer;
    engine::ComponentLink<engine::RawImage> image;
    engine::ComponentLink<engine::Text> text;
    engine::ComponentLink<engine::Button> buttonClose;
    GuideRoot guideRoot;

    [[nodiscard]] int Index() const { return index; }

    void SetIndex(int value);

    void Init(GuideRoot root);
    void UpdatePanel();
    void OnNavButtonClicked(int number);
    void OnButtonCloseClicked();
    // A page's picture has arrived.
    void SetPicture(std::size_t page, std::shared_ptr<const engine::Texture> picture);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int index = 0;
};

}  // namespace game::hud
