#pragma once

#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/ComponentLink.h"
#include "game/foundation/LocalSingletonBehaviour.h"
#include "game/hud/PanelGuide.h"
#include "game/level/NeighbourServices.h"

#include <optional>
#include <string>
#include <string_view>

namespace game::hud
{

// Reads the level's illustrated guide from the packaged data and offers it through the guide
// button; a level without a guide, or with one that cannot be shown, has no guide button.
class GuideManager final : public foundation::LocalSingletonBehaviour<GuideManager>,
                           public level::IGuideManager
{
public:
    static constexpr std::string_view TYPE_NAME = "GuideManager";
    static constexpr std::string_view FILE_NAME = "Level.txt";
    static constexpr std::string_view PICTURE_EXTENSION = ".jpg";

    engine::ComponentLink<engine::Button> guideButton;

    // "Guide/Level07", the folder of a level's guide in the packaged data.
    [[nodiscard]] static std::string GuideFolder(int levelNumber);
    // The pages of a guide file; the reason names the fault (bad JSON, no pages, a page without
    // its texts, a picture name that is not a plain file name).
    [[nodiscard]] static std::optional<GuideRoot> Parse(std::string_view text, std::string& reason);
    // A file name without folders: no "/", "\" or "..", not empty.
    [[nodiscard]] static bool IsPlainName(std::string_view name);

    void Init(int levelNumber) override;
    void OnButtonGuideClicked();

    // The guide window of the scene, or null.
    [[nodiscard]] static PanelGuide* Panel();

protected:
    void DoAwake() override;
    void DoDestroy() override;

private:
    [[nodiscard]] engine::Routine LoadImages(std::string folder, int pages);
    void SetButtonShown(bool shown);

    bool m_bound = false;
};

}  // namespace game::hud
