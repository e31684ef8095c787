#include "game/frontend/FrontendComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/foundation/LinkFields.h"
#include "game/frontend/PanelEnterName.h"

namespace game::frontend
{

void RegisterFrontendComponents(engine::ComponentRegistry& registry)
{
    using foundation::Link;
    registry.Register<InputFieldSymbolController>("InputFieldSymbolController")
        .Field("inputField", Link(&InputFieldSymbolController::inputField));
    registry.Register<PanelEnterName>("PanelEnterName")
        .Field("inputField", Link(&PanelEnterName::inputField))
        .Field("createButton", Link(&PanelEnterName::createButton))
        .Field("cancelButton", Link(&PanelEnterName::cancelButton));
}

}  // namespace game::frontend
