#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/ComponentLink.h"
#include "game/level/Resource.h"

#include <string>
#include <vector>

namespace engine
{
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace game::hud
{

class ResourceElementGUI;

// The element of row `index` (shown), or a new one from `elementTemplate` added to the row; null
// when the template cannot be made. `had` is how many elements the row held before the fill.
ResourceElementGUI* RowElement(engine::Component& holder,
                               engine::Transform& row,
                               int index,
                               int had,
                               const std::string& elementTemplate);
// Hides every element of a row and says how many it held.
int HideRow(engine::Transform& row);

// The object tooltip: the title, what the object costs (the header and each count coloured by
// whether the level can cover it) and what it yields. It is measured while transparent, after
// the layout has placed its rows.
class PanelActionInfo final : public engine::Component
{
public:
    using ResourceList = std::vector<level::Resource>;

    // Each block: a header label as its first child and the row of elements as its second.
    engine::ComponentLink<engine::RectTransform> needResources;
    engine::ComponentLink<engine::RectTransform> incomeResources;
    std::string elementTemplate;
    engine::ComponentLink<engine::Text> title;
    bool need = false;
    bool income = false;
    std::string lastActionName;
    ResourceList lastNeedR;
    ResourceList lastIncomeR;

    void Init(const std::string& actionName,
              const ResourceList* needR,
              const ResourceList* incomeR,
              bool recalculate);
    // Fills again from the last content without measuring (the stock changed); nothing before the
    // first fill.
    void ReInit();
    [[nodiscard]] engine::Routine CalculateSize();

private:
    void FillRow(engine::RectTransform& block, const ResourceList& list, bool colour);
};

}  // namespace game::hud
