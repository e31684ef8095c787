/*
 * Ties the component names and field names used in window templates to C++ types and their
 * members. Each Register call returns a builder, and each Field call on it pairs a name with a
 * setter, made by Link for a single link or by Links for a list. The image fields that two game
 * mode types share are added by ModeImageFields, so both accept the same names.
 */
#include "game/hud/PanelComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/foundation/LinkFields.h"
#include "game/frontend/PanelEnterName.h"
#include "game/hud/PanelCommonOk.h"
#include "game/hud/PanelFinish.h"
#include "game/hud/PanelGameMode.h"
#include "game/hud/PanelPause.h"
#include "game/hud/PanelSettings.h"
#include "game/hud/PanelStart.h"
#include "game/hud/PanelYesNo.h"

#include <string>
#include <vector>

namespace game::hud
{

namespace
{
using Json = nlohmann::json;

using foundation::Link;
using foundation::Links;

// C must have a GameModeImages member called images. The template is used for PanelGameMode and
// ButtonGameMode, and a field added here reaches both.
template <typename C>
void ModeImageFields(engine::ComponentTypeBuilder<C>& type)
{
    using Images = GameModeImages;
    // The links sit one level down, inside images, so the setter needs two member pointers: one to
    // images and one to the link within it.
    const auto image = [](engine::ComponentLink<engine::Image> Images::*member)
    { return Link(&C::images, member); };
    // The member pointer is captured by value because the setter outlives this call. For
    // "relaxOnSprite" the setter writes the JSON string to c.images.relaxOnSprite; a value that is
    // not a string makes get throw.
    const auto sprite = [](std::string Images::*member)
    { return [member](C& c, const Json& v) { c.images.*member = v.get<std::string>(); }; };
    type.Field("relaxModeImage", image(&Images::relaxModeImage))
        .Field("normalModeImage", image(&Images::normalModeImage))
        .Field("hardModeImage", image(&Images::hardModeImage))
        .Field("relaxOnSprite", sprite(&Images::relaxOnSprite))
        .Field("relaxOffSprite", sprite(&Images::relaxOffSprite))
        .Field("normalOnSprite", sprite(&Images::normalOnSprite))
        .Field("normalOffSprite", sprite(&Images::normalOffSprite))
        .Field("hardOnSprite", sprite(&Images::hardOnSprite))
        .Field("hardOffSprite", sprite(&Images::hardOffSprite));
}
}  // namespace

// The quoted names are the contract with the templates. A C++ member can be renamed freely as long
// as its string stays, but changing a string means changing the templates that use it.
void RegisterPanels(engine::ComponentRegistry& registry)
{
    registry.Register<TaskBlock>("TaskBlock")
        .Field("text", Link(&TaskBlock::text))
        .Field("icon", Link(&TaskBlock::icon));
    registry.Register<PanelYesNo>("PanelYesNo")
        .Field("message", Link(&PanelYesNo::message))
        .Field("buttonYes", Link(&PanelYesNo::buttonYes))
        .Field("buttonNo", Link(&PanelYesNo::buttonNo));
    registry.Register<PanelCommonOk>("PanelCommonOk")
        .Field("messageText", Link(&PanelCommonOk::messageText))
        .Field("buttonOk", Link(&PanelCommonOk::buttonOk));
    registry.Register<PanelPause>("PanelPause")
        .Field("buttonContinue", Link(&PanelPause::buttonContinue))
        .Field("buttonRestart", Link(&PanelPause::buttonRestart))
        .Field("buttonSettings", Link(&PanelPause::buttonSettings))
        .Field("buttonMap", Link(&PanelPause::buttonMap))
        .Field("buttonMenu", Link(&PanelPause::buttonMenu));
    // The order inside stars and explosions matters: PanelFinish shows them by index, and entry 0
    // of both lists appears at the same moment.
    registry.Register<PanelFinish>("PanelFinish")
        .Field("timeBlock", Link(&PanelFinish::timeBlock))
        .Field("timeText", Link(&PanelFinish::timeText))
        .Field("bestTimeText", Link(&PanelFinish::bestTimeText))
        .Field("scoreText", Link(&PanelFinish::scoreText))
        .Field("bestScoreText", Link(&PanelFinish::bestScoreText))
        .Field("stars", Links(&PanelFinish::stars))
        .Field("explosions", Links(&PanelFinish::explosions))
        .Field("buttonContinue", Link(&PanelFinish::buttonContinue))
        .Field("buttonRestart", Link(&PanelFinish::buttonRestart));
    registry.Register<PanelSettings>("PanelSettings")
        .Field("soundSlider", Link(&PanelSettings::soundSlider))
        .Field("musicSlider", Link(&PanelSettings::musicSlider))
        .Field("fullscreenToggle", Link(&PanelSettings::fullscreenToggle))
        .Field("cursorToggle", Link(&PanelSettings::cursorToggle))
        .Field("copyrightText", Link(&PanelSettings::copyrightText))
        .Field("versionText", Link(&PanelSettings::versionText))
        .Field("buttonOk", Link(&PanelSettings::buttonOk));
    // The builder is kept in a variable because ModeImageFields takes it by non-const reference,
    // which a temporary cannot bind to. The panel's own buttons are then added to the same
    // builder.
    auto mode = registry.Register<PanelGameMode>("PanelGameMode");
    ModeImageFields(mode);
    mode.Field("buttonRelax", Link(&PanelGameMode::buttonRelax))
        .Field("buttonNormal", Link(&PanelGameMode::buttonNormal))
        .Field("buttonHard", Link(&PanelGameMode::buttonHard));
    // The button gets just the shared image fields here.
    auto modeButton = registry.Register<ButtonGameMode>("ButtonGameMode");
    ModeImageFields(modeButton);
    // The name entry types live in the frontend namespace but are registered together with the
    // other windows.
    registry.Register<frontend::InputFieldSymbolController>("InputFieldSymbolController")
        .Field("inputField", Link(&frontend::InputFieldSymbolController::inputField));
    registry.Register<frontend::PanelEnterName>("PanelEnterName")
        .Field("inputField", Link(&frontend::PanelEnterName::inputField))
        .Field("createButton", Link(&frontend::PanelEnterName::createButton))
        .Field("cancelButton", Link(&frontend::PanelEnterName::cancelButton));
}

}  // namespace game::hud
