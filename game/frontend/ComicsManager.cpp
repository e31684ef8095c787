/*
 * Runs three screens: a comic, a picture gallery and a music player. Each wires its buttons in
 * Awake and uncovers itself from a routine begun in Start. The comic takes its way on from the
 * scene hub, where it must be left before Start runs, and falls back to a map if there is none.
 * The gallery changes pictures through one routine that can be stopped and begun again, and the
 * music player keeps the name of the playing track so that it can stop it later. The last two go
 * back to the menu.
 */
#include "game/frontend/ComicsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/FadeManager.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/PlayerProfileManager.h"
#include "game/foundation/ProjectSettings.h"
#include "game/foundation/ResourceManager.h"
#include "game/foundation/StreamingAssetsLoader.h"
#include "game/foundation/TransitionManager.h"
#include "game/foundation/UserData.h"
#include "game/foundation/WindowHelpers.h"
#include "game/frontend/AwardHandler.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace game::frontend
{

namespace
{
using foundation::TransitionManager;

// Shown and read marks, and the reader award, are recorded only when a profile is chosen; without
// one the comic still plays.
bool HasProfile()
{
    return !foundation::PlayerProfileManager::I().CurrentProfileName().empty();
}

// A missing part, or one without a CanvasGroup, is left as it is, so callers pass link results on
// unchecked.
void SetGroupAlpha(engine::Component* part, float alpha)
{
    if (part == nullptr)
    {
        return;
    }
    if (auto* group = part->GetComponent<engine::CanvasGroup>())
    {
        group->Alpha = alpha;
    }
}

// The screens around the comics and extras come in covered and uncover like the menu.
engine::Routine Uncover(float speed)
{
    foundation::FadeManager::I().ForceFadeIn();
    co_await engine::WaitSeconds(0.1);
    co_await foundation::FadeManager::I().FadeOut(speed);
}
}  // namespace

void ComicsManager::Awake()
{
    foundation::BindButton(*this, buttonNext, [this] { OnButtonNextClicked(); });
    foundation::BindButton(*this, buttonExit, [this] { OnButtonExitClicked(); });
    // The cross-fade plays only between frames: until then the shown pair is opaque and the next
    // pair clear.
    for (auto& link : alphaTweens)
    {
        if (engine::Tweener* tween = link.Get(*this))
        {
            tween->SetEnabled(false);
        }
    }
    SetGroupAlpha(comicsImageNext.Get(*this), 0.0F);
    SetGroupAlpha(textNext.Get(*this), 0.0F);
    SetGroupAlpha(comicsImage.Get(*this), 1.0F);
    SetGroupAlpha(text.Get(*this), 1.0F);
}

void ComicsManager::Start()
{
    foundation::FadeManager::I().ForceFadeIn();
    TransitionManager& hub = TransitionManager::I();
    // The hub's slot is emptied as the callback is taken, so a later comic cannot inherit this
    // one's way on. The explicit null is needed because a moved-from std::function holds an
    // unspecified value.
    callback = std::move(hub.ComicsCallback);
    hub.ComicsCallback = nullptr;
    if (HasProfile())
    {
        // Marked as shown from the start, even if the reader leaves early; reading to the end is
        // recorded apart, in CountAsRead.
        foundation::UserData::I().SetComicsStatus(numberComics, true);
    }
    currentFrame = 0;
    ShowFrame(comicsImage.Get(*this), text.Get(*this), currentFrame);
    StartRoutine(StartUp());
}

engine::Routine ComicsManager::StartUp()
{
    co_await engine::WaitSeconds(SETTLE_SECONDS);
    co_await foundation::FadeManager::I().FadeOut(3.0F);
}

// Fills either picture and caption pair, the shown one or the next one. An index outside the list
// changes nothing, which also covers a comic without frames.
void ComicsManager::ShowFrame(engine::Image* image, engine::Text* caption, int frame)
{
    if (frame < 0 || frame >= static_cast<int>(frames.size()))
    {
        return;
    }
    const ComicsFrame& shown = frames[static_cast<std::size_t>(frame)];
    if (image != nullptr)
    {
        image->SetSpriteName(shown.Image);
    }
    if (caption != nullptr)
    {
        caption->Content = foundation::LocalizationManager::GetLocalizedString(shown.LocalizationKey);
    }
}

void ComicsManager::OnButtonNextClicked()
{
    // IERenderFrame disables the button while it fades. The handler is public and can be called
    // without the button, so the check here keeps a second fade from starting over the first.
    if (engine::Button* next = buttonNext.Get(*this); next != nullptr && !next->Interactable())
    {
        return;
    }
    // With four frames, calls on frames 0 to 2 advance; on frame 3 the test 3 + 1 >= 4 holds and
    // the comic is left instead.
    if (!OnLastFrame())
    {
        ++currentFrame;
        RenderFrame();
        return;
    }
    CountAsRead();
    InvokeCallback();
}

void ComicsManager::OnButtonExitClicked()
{
    // Leaving earlier does not count as reading; from the last frame, exit earns the same as next.
    if (OnLastFrame())
    {
        CountAsRead();
    }
    InvokeCallback();
}

void ComicsManager::CountAsRead()
{
    if (!HasProfile())
    {
        return;
    }
    foundation::UserData& data = foundation::UserData::I();
    // The saved status guards the award counter: reading the same comic again adds nothing.
    if (!data.GetComicsReadStatus(numberComics))
    {
        AwardHandler::I().UpdateAward(READER_AWARD, 1);
        data.SaveComicsReadStatus(numberComics, true);
    }
}

void ComicsManager::InvokeCallback()
{
    // The way on is taken once: a second tap during the scene change's fade changes nothing.
    if (m_leaving)
    {
        return;
    }
    m_leaving = true;
    if (callback)
    {
        // Taken first, so a second tap in the same frame cannot run it again.
        const std::function<void()> action = std::move(callback);
        callback = nullptr;
        action();
        return;
    }
    // A comic entered without a way on must not be a dead end: back to its campaign map.
    if (numberComics > 6)
    {
        // The border lies between 6 and 7: comic 7 returns to the extra map, comic 6 to the main
        // one.
        TransitionManager::I().LoadMapExtra();
    }
    else
    {
        TransitionManager::I().LoadMap();
    }
}

void ComicsManager::RenderFrame()
{
    StartRoutine(IERenderFrame());
}

// Expects currentFrame to be advanced already. The next pair receives the new frame and the tweens
// play; then the shown pair takes the same frame and the alphas go back to their resting values.
// The swap happens without suspending, and each step starts from the same state.
engine::Routine ComicsManager::IERenderFrame()
{
    if (engine::Button* next = buttonNext.Get(*this))
    {
        next->SetInteractable(false);
    }
    ShowFrame(comicsImageNext.Get(*this), textNext.Get(*this), currentFrame);
    for (auto& link : alphaTweens)
    {
        if (engine::Tweener* tween = link.Get(*this))
        {
            // The same tweens serve each step, so they are rewound before they play again.
            tween->ResetToBeginning();
        }
    }
    PlayTweeners(alphaTweens, *this, true);
    // The wait is the fixed constant, not the duration PlayTweeners answers, so the tweens set in
    // the scene have to fit into one second.
    co_await engine::WaitSeconds(CROSS_FADE_SECONDS);
    ShowFrame(comicsImage.Get(*this), text.Get(*this), currentFrame);
    SetGroupAlpha(comicsImageNext.Get(*this), 0.0F);
    SetGroupAlpha(textNext.Get(*this), 0.0F);
    SetGroupAlpha(comicsImage.Get(*this), 1.0F);
    SetGroupAlpha(text.Get(*this), 1.0F);
    if (engine::Button* next = buttonNext.Get(*this))
    {
        next->SetInteractable(true);
    }
}

// The case of the language does not matter, and whatever is not "ru" gets the English pictures.
// The index counts from 0 and the file names from 01, so "RU" with index 9 gives
// "EXTRAS/Concepts/ru_concepts_10.png".
std::string ConceptsManager::PicturePath(std::string_view language, int index)
{
    std::string lower(language);
    // The parameter is an unsigned char because std::tolower is undefined for negative values,
    // which a plain char may hold.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const char* code = lower == "ru" ? "ru" : "en";
    return fmt::format("EXTRAS/Concepts/{}_concepts_{:02}.png", code, index + 1);
}

void ConceptsManager::Awake()
{
    foundation::BindButton(*this, backButton, [this] { OnBtn_Back(); });
    // The arrows are linked as whole objects because ButtonsShow and ButtonsHide switch the
    // objects; the click handler goes on the Button found there.
    if (engine::GameObject* next = btnNext.Get(*this))
    {
        if (auto* button = next->GetComponent<engine::Button>())
        {
            button->OnClick.Add([this] { OnBtn_Next(); }, this);
        }
    }
    if (engine::GameObject* prev = btnPrev.Get(*this))
    {
        if (auto* button = prev->GetComponent<engine::Button>())
        {
            button->OnClick.Add([this] { OnBtn_Prev(); }, this);
        }
    }
}

void ConceptsManager::Start()
{
    if (engine::RawImage* image = picture.Get(*this))
    {
        // Starting clear lets the fade-out loop of IE_ShowPicture end at once, so the first
        // picture only fades in.
        image->Tint = {1.0F, 1.0F, 1.0F, 0.0F};
    }
    ButtonsHide();
    m_show = StartRoutine(IE_ShowPicture());
    StartRoutine(StartUp());
}

engine::Routine ConceptsManager::StartUp()
{
    co_await Uncover(2.0F);
    PlayTweeners(tweeners, *this, true);
}

// Fades the old picture out, loads the one at pictureIndex, fades it in and then brings the arrows
// back. At 5 per second a full fade takes 0.2 seconds. The link is asked again after each
// suspension, since the picture may be gone by then.
engine::Routine ConceptsManager::IE_ShowPicture()
{
    constexpr float FADE_PER_SECOND = 5.0F;
    while (engine::RawImage* image = picture.Get(*this))
    {
        if (image->Tint.A <= 0.0F)
        {
            break;
        }
        image->Tint.A = std::max(0.0F, image->Tint.A - FADE_PER_SECOND * world().GetClock().DeltaTime());
        co_await engine::NextFrame();
    }
    const std::string path = PicturePath(foundation::ProjectSettings::I().language, pictureIndex);
    std::shared_ptr<engine::Texture> texture = co_await foundation::StreamingAssetsLoader::GetTexture2D(path);
    // A picture that cannot be read leaves the one before in place.
    if (engine::RawImage* image = picture.Get(*this); image != nullptr && texture != nullptr)
    {
        image->Picture = std::move(texture);
    }
    while (engine::RawImage* image = picture.Get(*this))
    {
        if (image->Tint.A >= 1.0F)
        {
            break;
        }
        image->Tint.A = std::min(1.0F, image->Tint.A + FADE_PER_SECOND * world().GetClock().DeltaTime());
        co_await engine::NextFrame();
    }
    ButtonsShow();
}

// The arrows end at the borders: index 0 has no previous one, index 9 no next one.
void ConceptsManager::ButtonsShow()
{
    if (engine::GameObject* prev = btnPrev.Get(*this))
    {
        prev->SetActive(pictureIndex != minPictureIndex);
    }
    if (engine::GameObject* next = btnNext.Get(*this))
    {
        next->SetActive(pictureIndex != maxPictureIndex);
    }
}

void ConceptsManager::ButtonsHide()
{
    if (engine::GameObject* prev = btnPrev.Get(*this))
    {
        prev->SetActive(false);
    }
    if (engine::GameObject* next = btnNext.Get(*this))
    {
        next->SetActive(false);
    }
}

// The new routine fades on from whatever alpha the stopped one left, so an interrupted change does
// not jump. The index is clamped, so 10 stays at 9.
void ConceptsManager::ShowIndex(int index)
{
    // Only the picture's own routine is stopped: the screen's start-up (its slide-in) goes on.
    StopRoutine(m_show);
    pictureIndex = std::clamp(index, minPictureIndex, maxPictureIndex);
    ButtonsHide();
    m_show = StartRoutine(IE_ShowPicture());
}

void ConceptsManager::OnBtn_Next()
{
    ShowIndex(pictureIndex + 1);
}

void ConceptsManager::OnBtn_Prev()
{
    ShowIndex(pictureIndex - 1);
}

void ConceptsManager::OnBtn_Back()
{
    // The answered duration is not waited for: the slide-out starts and the menu is requested at
    // once.
    PlayTweeners(tweeners, *this, false);
    TransitionManager::I().LoadMenu();
}

void SoundtracksManager::Awake()
{
    foundation::BindButton(*this, backButton, [this] { OnBtn_Back(); });
    for (std::size_t i = 0; i < toggles.size(); ++i)
    {
        if (engine::Toggle* toggle = toggles[i].Get(*this))
        {
            // Toggles are numbered from 1, clips are indexed from 0. The number is captured by
            // value, as the loop variable is gone when the toggle changes.
            const int number = static_cast<int>(i) + 1;
            toggle->OnValueChanged.Add([this, number](bool /*on*/) { OnToggleTrack(number); }, this);
        }
    }
}

void SoundtracksManager::Start()
{
    UpdateToggles();
    StartRoutine(StartUp());
}

engine::Routine SoundtracksManager::StartUp()
{
    co_await Uncover(2.0F);
    PlayTweeners(tweeners, *this, true);
}

// Called for switching on and for switching off alike, so it first stops what is playing and then
// starts a track only if the toggle is now on.
void SoundtracksManager::OnToggleTrack(int number)
{
    StopCurrentAudioClip();
    UpdateToggles();
    engine::Toggle* toggle = number >= 1 && number <= static_cast<int>(toggles.size())
                                 ? toggles[static_cast<std::size_t>(number - 1)].Get(*this)
                                 : nullptr;
    if (toggle != nullptr && toggle->IsOn())
    {
        PlayNewAudioTrack(number - 1);
    }
}

void SoundtracksManager::UpdateToggles()
{
    for (auto& link : toggles)
    {
        engine::Toggle* toggle = link.Get(*this);
        if (engine::GameObject* graphic = toggle != nullptr ? toggle->Graphic.Get(*toggle) : nullptr)
        {
            // The graphic stands for the off state, so it is hidden while the toggle is on.
            graphic->SetActive(!toggle->IsOn());
        }
    }
}

void SoundtracksManager::PlayNewAudioTrack(int index)
{
    if (index < 0 || index >= static_cast<int>(clips.size()))
    {
        return;
    }
    // Only a track still waiting to start is dropped; the screen's start-up goes on.
    StopRoutine(m_track);
    m_track = StartRoutine(IE_PlayNewAudioTrack(clips[static_cast<std::size_t>(index)]));
}

// The name is taken by value so that the suspended routine owns its copy and does not depend on
// the clips list.
engine::Routine SoundtracksManager::IE_PlayNewAudioTrack(std::string clip)
{
    co_await engine::WaitSeconds(TRACK_DELAY);
    // Set together with the start of the sound and not when the toggle is pressed, so it names a
    // track that was started.
    currAudioClip = clip;
    static_cast<void>(
        foundation::AudioManager::I().PlaySound(foundation::ResourceManager::GetMusic(clip),
                                                foundation::AudioManager::TypesAudioSource::Music, true));
}

void SoundtracksManager::StopCurrentAudioClip()
{
    // An empty name means there is nothing to stop, so a repeated call does nothing.
    if (currAudioClip.empty())
    {
        return;
    }
    static_cast<void>(
        foundation::AudioManager::I().StopSound(foundation::ResourceManager::GetMusic(currAudioClip), 0.0F));
    currAudioClip.clear();
}

void SoundtracksManager::OnBtn_Back()
{
    PlayTweeners(tweeners, *this, false);
    StopCurrentAudioClip();
    TransitionManager::I().LoadMenu();
}

}  // namespace game::frontend
