#include "game/frontend/FrontendComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/foundation/LinkFields.h"
#include "game/frontend/AwardShower.h"
#include "game/frontend/PanelEnterName.h"
#include "game/frontend/PanelGameAward.h"
#include "game/frontend/SlotIncomeManager.h"
#include "game/frontend/SlotPrizeProgressItem.h"
#include "game/frontend/StarChestComponents.h"

namespace game::frontend
{

namespace
{

foundation::SlotPrizeType ParsePrizeType(const nlohmann::json& value)
{
    using foundation::SlotPrizeType;
    static constexpr std::pair<const char*, SlotPrizeType> NAMES[] = {
        {"Boots", SlotPrizeType::Boots},   {"Axe", SlotPrizeType::Axe},
        {"Shovel", SlotPrizeType::Shovel}, {"Sword", SlotPrizeType::Sword},
        {"Hammer", SlotPrizeType::Hammer}, {"Pickaxe", SlotPrizeType::Pickaxe},
        {"Gem", SlotPrizeType::Gem}};
    return engine::ParseEnum(value, NAMES);
}

}  // namespace

void RegisterFrontendComponents(engine::ComponentRegistry& registry)
{
    using foundation::Link;
    using foundation::Links;
    registry.Register<InputFieldSymbolController>("InputFieldSymbolController")
        .Field("inputField", Link(&InputFieldSymbolController::inputField));
    registry.Register<PanelEnterName>("PanelEnterName")
        .Field("inputField", Link(&PanelEnterName::inputField))
        .Field("createButton", Link(&PanelEnterName::createButton))
        .Field("cancelButton", Link(&PanelEnterName::cancelButton));
    registry.Register<AwardShower>("AwardShower");
    registry.Register<PanelGameAward>("PanelGameAward")
        .Field("title", Link(&PanelGameAward::title))
        .Field("desc", Link(&PanelGameAward::desc))
        .Field("icon", Link(&PanelGameAward::icon))
        .Field("buttonOk", Link(&PanelGameAward::buttonOk));
    registry.Register<SlotIncomeManager>("SlotIncomeManager")
        .Field("incomeDuration", &SlotIncomeManager::incomeDuration)
        .Field("maxValue", &SlotIncomeManager::maxValue);
    registry.Register<SlotTempStar>("SlotTempStar").Field("speed", &SlotTempStar::speed);
    registry.Register<SlotPrizeProgressItem>("SlotPrizeProgressItem")
        .Field("PrizeType", std::function<void(SlotPrizeProgressItem&, const nlohmann::json&)>(
                                [](SlotPrizeProgressItem& item, const nlohmann::json& value)
                                { item.PrizeType = ParsePrizeType(value); }))
        .Field("PrizeTarget", Link(&SlotPrizeProgressItem::PrizeTarget))
        .Field("barWidth", &SlotPrizeProgressItem::barWidth)
        .Field("barEdgeEffect", Link(&SlotPrizeProgressItem::barEdgeEffect))
        .Field("barFillEffect", Link(&SlotPrizeProgressItem::barFillEffect))
        .Field("textDescrEffect", Link(&SlotPrizeProgressItem::textDescrEffect))
        .Field("tempStar", Link(&SlotPrizeProgressItem::tempStar))
        .Field("progressDescText", Link(&SlotPrizeProgressItem::progressDescText))
        .Field("progressValueText", Link(&SlotPrizeProgressItem::progressValueText))
        .Field("progressBar", Link(&SlotPrizeProgressItem::progressBar))
        .Field("isMinus", &SlotPrizeProgressItem::isMinus)
        .Field("stars", Links(&SlotPrizeProgressItem::stars));
    RegisterStarChestComponents(registry);
}

}  // namespace game::frontend
