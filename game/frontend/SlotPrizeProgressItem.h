#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/ComponentLink.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/SlotPrizeType.h"

#include <string>
#include <string_view>
#include <vector>

namespace game::frontend
{

// The star that flies from a tool row's bar into its next star slot when the tool levels up.
class SlotTempStar final : public engine::Component
{
public:
    // Units per second.
    float speed = 900.0F;

    // The slot flight from `from` to `to`, arcing upwards; ends at once when they coincide or the
    // star cannot move.
    [[nodiscard]] engine::Routine DoFly(engine::Vec2 from, engine::Vec2 to);
};

// One slot-machine tool's row: its level as lit stars, the points towards the next level as a
// bar and "gathered/needed" (or "Max"), and the percentage the level is worth. A rise in level
// is played out: the bar fills, a star flies into the next slot, the texts change.
class SlotPrizeProgressItem final : public engine::Component
{
public:
    static constexpr int STAR_SLOTS = 5;
    static constexpr std::string_view MAX_TEXT = "Max";
    static constexpr float BAR_GROW_SECONDS = 1.0F;
    static constexpr float BAR_FULL_SECONDS = 0.75F;
    static constexpr float STARS_LIT_SECONDS = 0.1F;

    foundation::SlotPrizeType PrizeType = foundation::SlotPrizeType::Boots;
    // Where a won symbol of this tool flies to.
    engine::ComponentLink<engine::RectTransform> PrizeTarget;
    float barWidth = 575.0F;
    engine::ComponentLink<engine::ParticleSystem> barEdgeEffect;
    engine::ComponentLink<engine::ParticleSystem> barFillEffect;
    engine::ComponentLink<engine::ParticleSystem> textDescrEffect;
    engine::ComponentLink<SlotTempStar> tempStar;
    engine::ComponentLink<engine::Text> progressDescText;
    engine::ComponentLink<engine::Text> progressValueText;
    engine::ComponentLink<engine::Image> progressBar;
    // Shows the percentage with a minus sign.
    bool isMinus = false;
    // Slot i is lit while its first child is shown.
    std::vector<engine::ComponentLink<engine::GameObject>> stars;
    // The level shown last.
    int lastLevel = 0;

    // Shows the tool's stored points; with effects the change is played out. A row that already
    // shows the highest level ignores further updates.
    void UpdateView(int value, bool withEffects);
    [[nodiscard]] engine::Routine UpdateWithEffects(int level, int remain);
    // The tool's description and " <b><color=#006600>+{percent}%".
    void UpdateProgressDesc(int percent);

    // "slot_axe_desc" and so on; empty for the gems and anything outside the tools.
    [[nodiscard]] static std::string SlotPrizeTypeToLocalKey(foundation::SlotPrizeType prizeType);
    // "4/15", or "Max" at the highest level.
    [[nodiscard]] static std::string ValueText(int level, int rest);

    // Star slots whose first child is hidden.
    [[nodiscard]] int GetCountEmptyStars();
    // The first child of the first unlit slot; of the last slot when all are lit; none without slots.
    [[nodiscard]] engine::GameObject* GetFirstEmptyStar();

protected:
    void Awake() override;

private:
    void LightStars(int level);
    void ShowValue(int level, int rest);
    [[nodiscard]] engine::GameObject* StarChild(std::size_t slot);
};

}  // namespace game::frontend
