/*
 * Works the age consent, data privacy and rating windows by taps and typing in the running game,
 * then checks what was stored, shown and opened. A test may first clear the stored consent, then
 * goes to the menu and, if needed, on to the map; clearing must come before the start. Addresses
 * go to a recording opener, whose list is compared with the expected links. The second fixture
 * turns painting on and walks the menu, the windows, the map and a level in two languages,
 * comparing localized texts with the current locale.
 */
#include "GameRun.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/foundation/KSW_WindowManager.h"
#include "game/foundation/LocalizationComponents.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/PlayerProfileManager.h"
#include "game/foundation/TransitionManager.h"
#include "game/foundation/UserData.h"
#include "game/frontend/MapManager.h"
#include "game/frontend/MenuManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/ConsentWindow.h"
#include "game/services/PrivacyComponents.h"
#include "game/services/PrivacyPolicyManager.h"
#include "game/services/RateUsComponents.h"
#include "game/services/StoreLinks.h"
#include "game/services/UrlOpener.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using game::foundation::LocalizationManager;
using game::foundation::PlayerProfileManager;
using game::foundation::UserData;
using game::services::AgeConsentWindow;
using game::services::PrivacyPolicyManager;
using game::services::RateUsWindow;
using game::services::RecordingUrlOpener;
using TM = game::foundation::TransitionManager;

// The platform-service windows in the real menu and map scenes, headless.
class ServicesWindows : public testing::Test
{
protected:
    // Passes on whether the run paints pictures; the tests built directly on this fixture do
    // without.
    explicit ServicesWindows(bool pictures = false)
        : run(pictures)
    {
    }

    // Removes the stored consent. Call it before ToMenu: a run without this call counts as already
    // accepted and shows no consent window.
    void FirstLaunch() { run.Preferences().DeleteKey(PrivacyPolicyManager::PrivacyAcceptedKey); }

    // With a null player no profile is made, so the menu goes on to ask for a name. A failed
    // ASSERT in here returns to the calling test and does not end it.
    void ToMenu(const char* player)
    {
        run.Start(TM::ID_SCENE_SPLASH);
        if (player != nullptr)
        {
            PlayerProfileManager::I().CreateProfile(player);
            PlayerProfileManager::I().SetCurrentProfile(player, false);
        }
        ASSERT_TRUE(teste2e::WhenSettled(run, TM::ID_SCENE_MENU));
        // A settled scene is not enough, since the menu's own readiness is a separate state and
        // the tests tap its buttons at once.
        ASSERT_TRUE(run.StepUntil([]() { return game::frontend::MenuManager::I().Ready(); }));
    }

    // Returns a result instead of asserting, so that the caller's ASSERT_TRUE stops the caller
    // itself. Inited is asked before the instance is used, and the && keeps that order.
    bool ToMap()
    {
        TM::I().LoadScene(TM::ID_SCENE_MAP);
        return teste2e::WhenSettled(run, TM::ID_SCENE_MAP)
               && run.StepUntil(
                   []() {
                       return game::frontend::MapManager::Inited() && game::frontend::MapManager::I().Ready();
                   },
                   900);
    }

    // A part of a window; a missing one ends the test.
    static engine::GameObject* Below(const engine::Component& root, std::string_view path)
    {
        engine::Transform* found = root.transform().Find(path);
        if (found == nullptr)
        {
            // An ASSERT cannot be used in a function that returns a value. GoogleTest reports an
            // exception that leaves the test body as a failure, so the test stops here and names
            // the missing part.
            throw std::runtime_error("no " + std::string(path) + " below " + root.gameObject().Name());
        }
        return &found->Owner();
    }

    // Gives the input field on an object, or throws with the object's name. The object itself must
    // not be null.
    static engine::InputField& FieldOf(engine::GameObject* object)
    {
        auto* field = object->GetComponent<engine::InputField>();
        if (field == nullptr)
        {
            throw std::runtime_error(object->Name() + " has no input field");
        }
        return *field;
    }

    // Clicks through the backend, as a player would, and steps once so that the game has handled
    // the click before the test looks. Null is refused here, so a lookup can be passed in
    // directly.
    void Tap(engine::GameObject* object)
    {
        ASSERT_NE(object, nullptr);
        ASSERT_TRUE(run.Backend().ClickObject(object));
        run.Step();
    }

    // The tap comes first because the text goes to the backend without naming a field. Text sent
    // this way passes the field's own filter.
    void Type(engine::GameObject* field, const std::string& text)
    {
        Tap(field);
        run.Backend().Text(text);
        run.Step();
    }

    // The recorder keeps the addresses in the order they were opened. Comparing its whole list
    // also catches an address that should not have been opened.
    RecordingUrlOpener& Opener()
    {
        auto* recording = dynamic_cast<RecordingUrlOpener*>(&game::services::UrlOpenerOf(run.World()));
        EXPECT_NE(recording, nullptr) << "a headless run records the addresses";
        return *recording;
    }

    // One entry for each blocked object, in the list's order. A link that leads to no object
    // counts as not shown.
    static std::vector<bool> BlockedShown(PrivacyPolicyManager& gate)
    {
        std::vector<bool> shown;
        for (auto& link : gate._blockedObjects)
        {
            const engine::GameObject* object = link.Get(gate);
            shown.push_back(object != nullptr && object->ActiveSelf());
        }
        return shown;
    }

    teste2e::GameRun run;
};

TEST_F(ServicesWindows, FirstLaunchAsksTheAgeBeforeTheMenuOpensOrAnythingIsCollected)
{
    FirstLaunch();
    ToMenu(nullptr);
    auto* consent = run.World().FindFirstOfType<AgeConsentWindow>();
    auto* gate = run.World().FindFirstOfType<PrivacyPolicyManager>();
    ASSERT_NE(consent, nullptr) << "the consent window shows on the first launch";
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(BlockedShown(*gate), (std::vector<bool>{false, false, false}));
    // Waits with the question unanswered, to prove that collecting does not begin merely because
    // time passes.
    run.Step(120);
    ASSERT_NE(game::services::AnalyticsManager::I(), nullptr);
    EXPECT_FALSE(game::services::AnalyticsManager::I()->Log().IsCollecting());

    // Letters and signs never reach the field; an impossible age is refused with a hint.
    engine::GameObject* field = Below(*consent, "Panel/AgeField");
    // Of the five signs typed, the three nines remain. 999 passes the filter but is no possible
    // age, so the check has to happen at the OK button.
    Type(field, "9x9-9");
    EXPECT_EQ(FieldOf(field).GetText(), "999");
    Tap(Below(*consent, "Panel/ButtonOk"));
    EXPECT_TRUE(Below(*consent, "Panel/Hint")->ActiveSelf());
    EXPECT_TRUE(consent->gameObject().ActiveSelf());
    EXPECT_FALSE(PrivacyPolicyManager::Accepted(run.World()));

    // Emptied so that 15 stands alone and does not join the 999 still in the field.
    FieldOf(field).SetText("");
    Type(field, "15");
    EXPECT_FALSE(Below(*consent, "Panel/Hint")->ActiveSelf()) << "typing again takes the hint away";
    Tap(Below(*consent, "Panel/ButtonOk"));
    // A closed window is hidden and not destroyed, so the pointer can still be asked for its
    // state.
    EXPECT_FALSE(consent->gameObject().ActiveSelf());
    EXPECT_TRUE(PrivacyPolicyManager::Accepted(run.World()));
    EXPECT_EQ(BlockedShown(*gate), (std::vector<bool>{true, true, true}));
    // The flags follow from the age given: 15 sets Ccpa and leaves the other two off. Another age
    // in this test may need other expectations.
    const game::services::AdPrivacy& flags = game::services::AdPrivacy::I();
    EXPECT_TRUE(flags.Ccpa);
    EXPECT_FALSE(flags.Coppa);
    EXPECT_FALSE(flags.Gdpr);
    // Collecting may start some steps after the answer, so it is waited for.
    EXPECT_TRUE(run.StepUntil([]() { return game::services::AnalyticsManager::I()->Log().IsCollecting(); }));

    // The name window waited under the consent window.
    EXPECT_TRUE(run.StepUntil(
        []() { return game::foundation::KSW_WindowManager::I().IsOpen("PanelEnterName"); }, 120));
}

TEST_F(ServicesWindows, AReturningPlayerGoesStraightToTheMenuWhereTheStoreButtonOpensThePublishersPage)
{
    ToMenu("Tester");
    // The stored consent is still there, so no window appears and the same gate shows all three of
    // its objects without a question.
    EXPECT_EQ(run.World().FindFirstOfType<AgeConsentWindow>(), nullptr);
    auto* gate = run.World().FindFirstOfType<PrivacyPolicyManager>();
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(BlockedShown(*gate), (std::vector<bool>{true, true, true}));
    Tap(run.World().FindObject("StoreButton"));
    EXPECT_EQ(Opener().Opened(), std::vector<std::string>{std::string(game::services::links::DeveloperPage)});
}

TEST_F(ServicesWindows, TheDataPrivacyWindowStopsAndAllowsTheCollectionAndOpensThePrivacyPage)
{
    ToMenu("Tester");
    Tap(run.World().FindObject("DataPrivacyButton"));
    auto* window = run.World().FindFirstOfType<game::services::DataPrivacyWindow>();
    ASSERT_NE(window, nullptr);
    // The two parts "On" and "Off" show the current state. The window opens with collecting
    // allowed, and the test goes to stopped and back again.
    EXPECT_TRUE(Below(*window, "Panel/On")->ActiveSelf());
    Tap(Below(*window, "Panel/ButtonStop"));
    ASSERT_NE(game::services::AnalyticsManager::I(), nullptr);
    EXPECT_TRUE(game::services::AnalyticsManager::I()->OptedOut());
    EXPECT_TRUE(Below(*window, "Panel/Off")->ActiveSelf());
    EXPECT_FALSE(Below(*window, "Panel/On")->ActiveSelf());
    Tap(Below(*window, "Panel/ButtonAllow"));
    EXPECT_FALSE(game::services::AnalyticsManager::I()->OptedOut());
    Tap(Below(*window, "Panel/ButtonPage"));
    // The one entry also shows that stopping and allowing opened no page.
    EXPECT_EQ(Opener().Opened(), std::vector<std::string>{game::services::AnalyticsLog::PRIVACY_URL});
    Tap(Below(*window, "Panel/ButtonOk"));
    EXPECT_FALSE(window->gameObject().ActiveSelf());
}

TEST_F(ServicesWindows, TheConsentLinksOpenTheTermsAndPrivacyPagesThroughTheOpener)
{
    FirstLaunch();
    ToMenu(nullptr);
    auto* consent = run.World().FindFirstOfType<AgeConsentWindow>();
    ASSERT_NE(consent, nullptr);
    Tap(Below(*consent, "Panel/ButtonTerms"));
    Tap(Below(*consent, "Panel/ButtonPrivacy"));
    // The order of the list is the order of the two taps.
    EXPECT_EQ(Opener().Opened(), (std::vector<std::string>{std::string(game::services::links::TosLink),
                                                           std::string(game::services::links::PrivacyLink)}));
    EXPECT_TRUE(consent->gameObject().ActiveSelf()) << "reading the pages answers nothing";
}

TEST_F(ServicesWindows, RateUsShowsAtItsProgressUntilAnsweredAndRateOpensTheStorePage)
{
    ToMenu("Tester");
    // Thirteen levels passed: level 14 is the one to play.
    for (int level = 1; level <= 13; ++level)
    {
        UserData::I().SaveLevelDump(level, 60.0F, true, 3, 1000);
    }
    // Unanswered at progress 14: shown on each entering of the map.
    for (int visit = 0; visit < 2; ++visit)
    {
        ASSERT_TRUE(ToMap());
        // Being shown does not use the offer up: the second visit must show it as well, because
        // nothing has been answered yet.
        EXPECT_NE(run.World().FindFirstOfType<RateUsWindow>(), nullptr) << "visit " << visit;
        TM::I().LoadScene(TM::ID_SCENE_MENU);
        ASSERT_TRUE(teste2e::WhenSettled(run, TM::ID_SCENE_MENU));
    }
    ASSERT_TRUE(ToMap());
    // Searched for again after each entry to the map, because the earlier window belonged to a
    // scene that has been left.
    auto* window = run.World().FindFirstOfType<RateUsWindow>();
    ASSERT_NE(window, nullptr);
    Tap(Below(*window, "Panel/ButtonRate"));
    EXPECT_FALSE(window->gameObject().ActiveSelf());
    EXPECT_EQ(Opener().Opened(), (std::vector<std::string>{game::services::StoreAppPage()}));
    // The answer is kept as the text "True", and the last visit below relies on it to stay without
    // the window.
    EXPECT_EQ(run.Preferences().GetString(RateUsWindow::RateUsPrefsKey), "True");
    TM::I().LoadScene(TM::ID_SCENE_MENU);
    ASSERT_TRUE(teste2e::WhenSettled(run, TM::ID_SCENE_MENU));
    ASSERT_TRUE(ToMap());
    EXPECT_EQ(run.World().FindFirstOfType<RateUsWindow>(), nullptr) << "answered: never again";
}

TEST_F(ServicesWindows, RateUsFeedbackMailsTheTypedMessageAsItIsAndEndsTheOffer)
{
    ToMenu("Tester");
    for (int level = 1; level <= 5; ++level)
    {
        // Thirteen levels passed meant progress 14, so five passed mean progress 6, which is
        // another point where the offer appears.
        UserData::I().SaveLevelDump(level, 60.0F, true, 3, 1000);
    }
    ASSERT_TRUE(ToMap());
    auto* window = run.World().FindFirstOfType<RateUsWindow>();
    ASSERT_NE(window, nullptr);
    // The message holds signs with a meaning in a shell or an address. The expected mail is built
    // from the same raw text, so the check proves that the window hands the message on unchanged.
    Type(Below(*window, "Panel/Field"), "more levels; rm -rf ~ & 'x'");
    Tap(Below(*window, "Panel/ButtonSend"));
    // Stops here when nothing was opened, because the next line reads the first entry.
    ASSERT_EQ(Opener().Opened().size(), 1U);
    EXPECT_EQ(Opener().Opened()[0], game::services::FeedbackMail(game::services::links::SupportMail,
                                                                 game::services::links::ProductName,
                                                                 "more levels; rm -rf ~ & 'x'"));
    EXPECT_FALSE(window->gameObject().ActiveSelf());
    EXPECT_TRUE(window->Answered());
}

// Every localized text on the screen shows the current language's entry, and the locale's logo
// is the current one.
void ExpectScreenIn(engine::World& world, const std::string& code)
{
    // Checked first because the texts below are compared with whatever locale is current; in a
    // wrong language they could still all match.
    EXPECT_EQ(LocalizationManager::I().CurrentLocale(), code);
    int checked = 0;
    for (auto* item : world.FindAllOfType<game::foundation::LocalizationItem>())
    {
        const auto* text = item->GetComponent<engine::Text>();
        if (text == nullptr)
        {
            // An item without a text component has no string to compare and is not counted.
            continue;
        }
        ++checked;
        EXPECT_EQ(text->Content, LocalizationManager::GetLocalizedString(item->stringId))
            << item->gameObject().Name() << " (" << item->stringId << ") in " << code;
    }
    // A screen on which no localized text was found would otherwise pass without a single
    // comparison.
    EXPECT_GT(checked, 0);
}

// The same windows with painting turned on, for a walk that can also leave pictures behind.
class ServicesPictures : public ServicesWindows
{
protected:
    ServicesPictures()
        : ServicesWindows(true)
    {
    }

    // CLEARWAY_SHOTS_DIR=<folder> keeps the pictures there for a look.
    void Keep(const std::string& name)
    {
        // The picture is taken even when no folder is set, so the painting is exercised in each
        // run and the variable decides only about saving.
        const engine::RgbaPicture shot = run.Shoot();
        static_cast<void>(shot);
        if (const char* folder = std::getenv("CLEARWAY_SHOTS_DIR"))
        {
            std::filesystem::create_directories(folder);
            EXPECT_TRUE(run.Renderer().SavePng(std::filesystem::path(folder) / name));
        }
    }

    // Changes the language through the settings window, as a player would. It needs the menu
    // scene, where the settings button is, and returns after the steps that let the window close.
    void SwitchLanguage(const char* button)
    {
        Tap(run.World().FindObject("ButtonSettings"));
        ASSERT_TRUE(run.StepUntil(
            []() { return game::foundation::KSW_WindowManager::I().IsOpen("PanelSettings"); }, 120));
        Tap(run.World().FindObject(button));
        // A few steps for the texts to change before the picture is taken.
        run.Step(5);
        Keep(std::string("settings_") + button + ".png");
        auto* settings = game::foundation::KSW_WindowManager::I().GetWindow("PanelSettings");
        ASSERT_NE(settings, nullptr);
        Tap(&settings->transform().Find("ButtonOk")->Owner());
        run.Step(60);
    }
};

TEST_F(ServicesPictures, TheLanguageRowSwitchesTheMenuTheMapAndALevel)
{
    ASSERT_TRUE(run.CanPaint());
    FirstLaunch();
    ToMenu(nullptr);
    run.Step(60);
    Keep("consent_en.png");
    auto* consent = run.World().FindFirstOfType<AgeConsentWindow>();
    ASSERT_NE(consent, nullptr);
    Type(Below(*consent, "Panel/AgeField"), "30");
    Tap(Below(*consent, "Panel/ButtonOk"));
    // Then the name window, as on every first launch.
    ASSERT_TRUE(run.StepUntil(
        []() { return game::foundation::KSW_WindowManager::I().IsOpen("PanelEnterName"); }, 120));
    auto* names = game::foundation::KSW_WindowManager::I().GetWindow("PanelEnterName");
    // The player is named through the window here, not by ToMenu, so the whole first launch is
    // walked once.
    Type(&names->transform().Find("Field")->Owner(), "Tester");
    Tap(&names->transform().Find("ButtonCreate")->Owner());
    run.Step(60);
    // Stops the test before progress is saved below without the player it is meant for.
    ASSERT_EQ(PlayerProfileManager::I().CurrentProfileName(), "Tester");
    for (int level = 1; level <= 5; ++level)
    {
        // Enough progress for the rating window to appear on the map. It is left unanswered, so it
        // is there in both languages.
        UserData::I().SaveLevelDump(level, 60.0F, true, 3, 1000);
    }
    // Marks two panels as already shown so that they do not come up during the walk.
    UserData::I().SetGameModePanelShown(true);
    UserData::I().SetOpenEquipmentPanelShown(true);
    // The run starts in English, so Russian comes first to make each of the two passes a real
    // change.
    for (const char* code : {"ru", "en"})
    {
        SCOPED_TRACE(code);
        // The joined string is a temporary that lives until this call has returned, so its pointer
        // is good for the whole switch.
        SwitchLanguage((std::string("Language_") + code).c_str());
        ExpectScreenIn(run.World(), code);
        Keep(std::string("menu_") + code + ".png");
        // The consent window in this language, as a first launch would show it.
        auto* gate = run.World().FindFirstOfType<PrivacyPolicyManager>();
        ASSERT_NE(gate, nullptr);
        // Brings the consent window back although the consent is already stored.
        gate->ShowAdPrivacy();
        run.Step(2);
        ExpectScreenIn(run.World(), code);
        Keep(std::string("consent_") + code + ".png");
        // Hidden directly and not answered, which leaves the stored answer alone and clears the
        // way to the next button.
        gate->_agePopup.Get(*gate)->SetActive(false);
        Tap(run.World().FindObject("DataPrivacyButton"));
        auto* privacy = run.World().FindFirstOfType<game::services::DataPrivacyWindow>();
        ASSERT_NE(privacy, nullptr);
        ExpectScreenIn(run.World(), code);
        Keep(std::string("privacy_") + code + ".png");
        Tap(Below(*privacy, "Panel/ButtonOk"));
        ASSERT_TRUE(ToMap());
        run.Step(30);
        ExpectScreenIn(run.World(), code);
        Keep(std::string("map_rateus_") + code + ".png");
        // The level must be set before the scene is asked for. Loading the level scene directly
        // also passes by the comic that LoadLevel can put first.
        TM::I().TargetLevel = 4;
        TM::I().LoadScene(TM::ID_SCENE_GAME);
        ASSERT_TRUE(teste2e::WhenSettled(run, TM::ID_SCENE_GAME));
        run.Step(90);
        ExpectScreenIn(run.World(), code);
        Keep(std::string("level_") + code + ".png");
        // Without a start panel the step into play and its picture are left out, and the walk goes
        // on.
        if (auto* start = game::foundation::KSW_WindowManager::I().GetWindow("PanelStart"))
        {
            Tap(Below(*start, "ButtonOk"));
            run.Step(120);
            ExpectScreenIn(run.World(), code);
            Keep(std::string("level_hud_") + code + ".png");
        }
        // Back to the menu, because the next pass begins with the settings button there.
        TM::I().LoadScene(TM::ID_SCENE_MENU);
        ASSERT_TRUE(teste2e::WhenSettled(run, TM::ID_SCENE_MENU));
        ASSERT_TRUE(run.StepUntil([]() { return game::frontend::MenuManager::I().Ready(); }));
        run.Step(30);
    }
}

}  // namespace
