#pragma once

#include "engine/anim/Tweener.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/ComponentLink.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/frontend/FrontTweeners.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace game::frontend
{

// One frame of a comic: its picture and the key of its caption.
struct ComicsFrame
{
    std::string Image;
    std::string LocalizationKey;
};

// A comic scene: frames cross-faded one after the other; marked as shown when it starts and as
// read at its last frame; at its end it runs what its starter left in the scene hub.
class ComicsManager final : public engine::Component
{
public:
    static constexpr std::string_view READER_AWARD = "award_reader";
    static constexpr float CROSS_FADE_SECONDS = 1.0F;
    static constexpr float SETTLE_SECONDS = 0.1F;

    int numberComics = 1;
    engine::ComponentLink<engine::Button> buttonNext;
    engine::ComponentLink<engine::Button> buttonExit;
    engine::ComponentLink<engine::Image> comicsImage;
    engine::ComponentLink<engine::Image> comicsImageNext;
    engine::ComponentLink<engine::Text> text;
    engine::ComponentLink<engine::Text> textNext;
    // The alpha tweens of the next picture, the next caption, the picture and the caption.
    TweenerLinks alphaTweens;
    std::vector<ComicsFrame> frames;
    int currentFrame = 0;

    void OnButtonNextClicked();
    void OnButtonExitClicked();
    void RenderFrame();

    // The frame shown, for a reader driving the comic.
    [[nodiscard]] int CurrentFrame() const { return currentFrame; }

    [[nodiscard]] bool OnLastFrame() const { return currentFrame + 1 >= static_cast<int>(frames.size()); }

protected:
    void Awake() override;
    void Start() override;

private:
    [[nodiscard]] engine::Routine StartUp();
    [[nodiscard]] engine::Routine IERenderFrame();
    void CountAsRead();
    void InvokeCallback();
    void ShowFrame(engine::Image* image, engine::Text* caption, int frame);

    std::function<void()> callback;
    bool m_leaving = false;
};

// The concept-art gallery: ten pictures of the start-up language from the packaged data.
class ConceptsManager final : public engine::Component
{
public:
    static constexpr int minPictureIndex = 0;
    static constexpr int maxPictureIndex = 9;

    TweenerLinks tweeners;
    engine::ComponentLink<engine::RawImage> picture;
    engine::ComponentLink<engine::GameObject> btnNext;
    engine::ComponentLink<engine::GameObject> btnPrev;
    engine::ComponentLink<engine::Button> backButton;
    int pictureIndex = 0;

    // "EXTRAS/Concepts/en_concepts_01.png" for the language and the picture index.
    [[nodiscard]] static std::string PicturePath(std::string_view language, int index);

    void OnBtn_Next();
    void OnBtn_Prev();
    void OnBtn_Back();
    void ButtonsShow();
    void ButtonsHide();

protected:
    void Awake() override;
    void Start() override;

private:
    [[nodiscard]] engine::Routine StartUp();
    [[nodiscard]] engine::Routine IE_ShowPicture();
    void ShowIndex(int index);

    engine::RoutineHandle m_show;
};

// The soundtracks screen: five toggles, each playing one track on the music channel in a loop.
class SoundtracksManager final : public engine::Component
{
public:
    static constexpr int TRACK_COUNT = 5;
    static constexpr float TRACK_DELAY = 0.1F;

    TweenerLinks tweeners;
    std::vector<engine::ComponentLink<engine::Toggle>> toggles;
    // Music names ("music_game_01").
    std::vector<std::string> clips;
    engine::ComponentLink<engine::Button> backButton;
    // The track playing; empty for none.
    std::string currAudioClip;

    void OnToggleTrack(int number);
    void OnBtn_Back();
    void UpdateToggles();
    void PlayNewAudioTrack(int index);
    void StopCurrentAudioClip();

protected:
    void Awake() override;
    void Start() override;

private:
    [[nodiscard]] engine::Routine StartUp();
    [[nodiscard]] engine::Routine IE_PlayNewAudioTrack(std::string clip);

    engine::RoutineHandle m_track;
};

}  // namespace game::frontend
