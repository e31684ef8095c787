#pragma once

#include "engine/core/Routine.h"
#include "engine/input/PointerHandler.h"
#include "engine/ui/ComponentLink.h"
#include "engine/ui/Image.h"
#include "game/foundation/LocalSingletonBehaviour.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::frontend
{

// One picture of a splash sequence: its file, the seconds it stays fully shown, and whether a
// tap skips it.
struct Splash
{
    std::string pic;
    int time = 0;
    int clickable = 0;
};

// The packaged splash list: {"splashes":[{"pic":..,"time":..,"clickable":..}]}, in showing order.
struct SplashesList
{
    std::vector<Splash> splashes;

    // Nothing for text that is not such a list, or names a picture outside the splash folder;
    // the reason goes to `error`.
    [[nodiscard]] static std::optional<SplashesList> Init(std::string_view initStr, std::string* error);
};

// Shared by both sequencers: each picture fades in over a second, stays its time, fades out
// over a second; a tap on a skippable one fades it out from where it is.
class SplashSequence : public engine::Component, public engine::PointerHandler
{
public:
    engine::ComponentLink<engine::RawImage> imageRender;

    void OnPointerDown(const engine::PointerEvent& event) override;
    // Passed on to the logo sequence while it runs.
    void OnPointer_Down();

protected:
    // A picture of the list by its entry; none when it cannot be read.
    [[nodiscard]] virtual engine::Task<std::shared_ptr<engine::Texture>> LoadPicture(const Splash& entry) = 0;
    // What follows the last picture, or a picture that cannot be shown.
    virtual void OnSequenceOver() = 0;

    void BeginShow();
    [[nodiscard]] engine::Routine IE_ShowImage();
    [[nodiscard]] engine::Routine IE_HideImage();
    void ApplyColor();

    std::optional<SplashesList> splashesList;
    int index = 0;
    engine::Color color{1.0F, 1.0F, 1.0F, 1.0F};
    bool isCanClick = false;
};

// The portal logos of a desktop build made for a distribution portal, from the picture files
// beside the installation, before the splash list; finished at once in every other build.
class AdditionalSplashManager final : public foundation::LocalSingletonBehaviour<AdditionalSplashManager>
{
public:
    static constexpr std::string_view TYPE_NAME = "AdditionalSplashManager";
    static constexpr int LOGO_SECONDS = 4;

    // The logo sequence is over or was never needed.
    bool isFinished = false;

    // The logo files of the last portal flag that is on, relative to the folder above the
    // packaged data; empty when none is.
    [[nodiscard]] static std::vector<std::string> LogoFiles();

protected:
    void Start() override;

private:
    [[nodiscard]] engine::Routine StartUp();
};

// Scene 0: the splash pictures of "Splash/splashes.txt", then the main menu, loaded directly.
class SplashManager final : public SplashSequence
{
public:
    static constexpr std::string_view LIST_FILE = "Splash/splashes.txt";

protected:
    void Start() override;
    [[nodiscard]] engine::Task<std::shared_ptr<engine::Texture>> LoadPicture(const Splash& entry) override;
    void OnSequenceOver() override;

private:
    [[nodiscard]] engine::Routine StartUp();
};

// The logo pictures' own sequencer (its picture on its own object).
class PortalLogoSequence final : public SplashSequence
{
public:
    void Run(std::vector<Splash> logos);
    // A logo file beside the installation; none when it cannot be read.
    [[nodiscard]] engine::Task<std::shared_ptr<engine::Texture>> LoadPictureOf(Splash entry);

protected:
    [[nodiscard]] engine::Task<std::shared_ptr<engine::Texture>> LoadPicture(const Splash& entry) override;
    void OnSequenceOver() override;
};

}  // namespace game::frontend
