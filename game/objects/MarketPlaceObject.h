#pragma once

#include "game/level/BaseInObject.h"

#include <algorithm>
#include <string>

namespace game::objects
{

// The market: every character that arrives trades by itself for the deal's time and carries the
// goods home; it is never used up, never waits for a crew and never shows the availability
// highlight. Several trades may be ordered at once when the template allows several crews.
class MarketPlaceObject : public level::BaseInObject
{
public:
    // What a deal gives: the template's, replaced by the action row's when the row gives one.
    ResourceList Resources;
    // Seconds of one trade, from the action row; 0 without one unless the template sets it.
    float DurationWork = 0.0F;

    // A deal hides the character that makes it.
    [[nodiscard]] bool HidesCharacterAtWork() const override { return true; }

    [[nodiscard]] bool YieldsResource(level::Resource::Types type) const override
    {
        return std::any_of(Resources.begin(), Resources.end(),
                           [type](const level::Resource& r) { return r.Type == type; });
    }

    // Starts the fetch of the deal's cost, goods and time and returns at once.
    void GetAction();
    // While the Market game bonus runs, one more unit of every entry.
    static void UpdateResourcesWithBonus(ResourceList& resources);

    // The deal's row has arrived (or there is none to wait for).
    [[nodiscard]] bool ActionSettled() const { return m_actionSettled; }

    [[nodiscard]] engine::Routine Use(ResourcesCallback callback) override;

    // A market is never highlighted as orderable.
    void CheckShouldPing() override {}

    // The shortage pulse; the highlight is not started again after it.
    [[nodiscard]] engine::Routine NoResourcePing(int pulsationCount, float pulsationSpeed) override;

    // The tooltip of the deal: its cost and its goods.
    void OnPointerEnter(const engine::PointerEvent& event) override;
    void OnPointerClick(const engine::PointerEvent& event) override;

    // "title" and every "_" part of the key after the first ("act_trade_gold01": "title_trade_gold01").
    [[nodiscard]] std::string Title() const;

protected:
    void Awake() override;

private:
    [[nodiscard]] engine::Routine FetchAction();
    [[nodiscard]] engine::Routine IEDelayShowPopupResources();

    bool m_actionSettled = false;
};

}  // namespace game::objects
