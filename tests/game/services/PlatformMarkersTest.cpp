/*
 * Checks what platform markers do to their objects, along with a few neighbouring services: the
 * store button's place in the safe area, the address opener of a world and the age entry.
 * MarkerActionOn is tested first as a pure table of marker kind and build. Marker components are
 * then woken in a world to see the actions carried out, and the results there match the desktop
 * column of the table.
 */
#include "game/services/PlatformMarkers.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/services/ConsentWindow.h"
#include "game/services/UrlOpener.h"
#include "tests/support/WorldFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using game::services::AgeConsentWindow;
using game::services::BuildPlatform;
using game::services::MarkerAction;
using game::services::MarkerActionOn;
using game::services::MarkerKind;

struct MarkerCase
{
    const char* Name;
    MarkerKind Kind;
    MarkerAction OnGooglePlay;
    MarkerAction OnDesktop;
};

class MarkerTable : public testing::TestWithParam<MarkerCase>
{
};

TEST_P(MarkerTable, KeepsHidesOrRemovesPerBuild)
{
    const MarkerCase& c = GetParam();
    EXPECT_EQ(MarkerActionOn(c.Kind, BuildPlatform::GooglePlay), c.OnGooglePlay);
    EXPECT_EQ(MarkerActionOn(c.Kind, BuildPlatform::Desktop), c.OnDesktop);
}

constexpr MarkerAction KEEP = MarkerAction::Keep;
constexpr MarkerAction HIDE = MarkerAction::Deactivate;
constexpr MarkerAction DESTROY = MarkerAction::DestroyObject;
constexpr MarkerAction REMOVE = MarkerAction::RemoveMarker;

// DesktopOnly and MobileOnly are the rows where the builds differ, each destroying what the other
// keeps. AppleOnly only hides its object while MacOnly destroys it, so the two must not be treated
// alike.
INSTANTIATE_TEST_SUITE_P(
    Markers,
    MarkerTable,
    testing::Values(MarkerCase{"AdOnly", MarkerKind::AdOnly, KEEP, KEEP},
                    MarkerCase{"AnalyticsOnly", MarkerKind::AnalyticsOnly, KEEP, KEEP},
                    MarkerCase{"AnalyticsDisableOnly", MarkerKind::AnalyticsDisableOnly, HIDE, HIDE},
                    MarkerCase{"AppleOnly", MarkerKind::AppleOnly, HIDE, HIDE},
                    MarkerCase{"CollectorsEditorOnly", MarkerKind::CollectorsEditorOnly, REMOVE, REMOVE},
                    MarkerCase{"DesktopOnly", MarkerKind::DesktopOnly, DESTROY, KEEP},
                    MarkerCase{"MacOnly", MarkerKind::MacOnly, DESTROY, DESTROY},
                    MarkerCase{"MobileOnly", MarkerKind::MobileOnly, KEEP, DESTROY},
                    MarkerCase{"StandardEditorOnly", MarkerKind::StandardEditorOnly, KEEP, KEEP},
                    MarkerCase{"GoogleAndAppStoreOnly", MarkerKind::GoogleAndAppStoreOnly, KEEP, KEEP}),
    [](const testing::TestParamInfo<MarkerCase>& param) { return std::string(param.param.Name); });

class PlatformMarkersTest : public clearway::test::WorldTest
{
};

TEST_F(PlatformMarkersTest, AWakingMarkerActsOnItsObjectAtOnce)
{
    engine::GameObject& kept = world.CreateObject("Exit");
    kept.AddComponent<game::services::DesktopOnly>();
    engine::GameObject& hidden = world.CreateObject("AppleSignIn");
    hidden.AddComponent<game::services::AppleOnly>();
    engine::GameObject& gone = world.CreateObject("TouchHint");
    gone.AddComponent<game::services::MobileOnly>();
    EXPECT_TRUE(gone.IsDestroyed()) << "destroyed at once, not at the end of the frame";
    engine::GameObject& editorOnly = world.CreateObject("Collector");
    editorOnly.AddComponent<game::services::CollectorsEditorOnly>();
    // A hidden object still exists and is merely inactive. For the last marker it is the other way
    // round: the component goes and its object stays active, which is why both the object and the
    // missing component are checked.
    Step();
    EXPECT_TRUE(kept.ActiveSelf());
    EXPECT_FALSE(hidden.ActiveSelf());
    EXPECT_TRUE(editorOnly.ActiveSelf());
    EXPECT_EQ(editorOnly.GetComponent<game::services::CollectorsEditorOnly>(), nullptr);
}

TEST_F(PlatformMarkersTest, TheStoreButtonStaysWhereItWasOnAWholeScreenSafeArea)
{
    // The safe area equals the 1280 by 720 screen, so every inset is zero and the side the button
    // sits on must make no difference.
    for (const bool left : {true, false})
    {
        SCOPED_TRACE(left ? "left" : "right");
        const game::services::Offset2 at =
            game::services::SafeAreaPosition({-520, 310}, {0, 0, 1280, 720}, 1280, 720, left);
        EXPECT_FLOAT_EQ(at.x, -520);
        EXPECT_FLOAT_EQ(at.y, 310);
    }
}

TEST_F(PlatformMarkersTest, ARunWithoutADesktopOpenerRecordsTheAddresses)
{
    // With no opener provided, the world hands out one that keeps the addresses in a list. The
    // cast proves which kind it is before the list is read.
    game::services::UrlOpener& opener = game::services::UrlOpenerOf(world);
    ASSERT_TRUE(opener.Open("https://example.com/a"));
    auto* recording = dynamic_cast<game::services::RecordingUrlOpener*>(&opener);
    ASSERT_NE(recording, nullptr);
    EXPECT_EQ(recording->Opened(), std::vector<std::string>{"https://example.com/a"});
    game::services::RecordingUrlOpener provided;
    // An opener provided later takes precedence, even though the world has already handed out its
    // own.
    world.Provide<game::services::UrlOpener>(&provided);
    EXPECT_EQ(&game::services::UrlOpenerOf(world), &provided);
}

TEST(AgeConsentWindow, TakesOnlyWholeYearsUpToTheLimit)
{
    struct Case
    {
        const char* Text;
        std::optional<int> Age;
    };

    // The limit of 130 is inclusive. The text has to be digits from end to end, so "1a" gives no
    // age instead of 1, and "0012" is refused although its value would be 12. Empty text is no age
    // either, which keeps it apart from a real 0.
    for (const Case& c :
         {Case{"0", 0}, Case{"12", 12}, Case{"130", 130}, Case{"131", std::nullopt}, Case{"", std::nullopt},
          Case{"1a", std::nullopt}, Case{"-5", std::nullopt}, Case{"0012", std::nullopt}})
    {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(AgeConsentWindow::ParseAge(c.Text), c.Age);
    }
    EXPECT_EQ(AgeConsentWindow::DigitsOnly("4x2-"), "42");
    // At most three digits are kept, as many as the limit of 130 has.
    EXPECT_EQ(AgeConsentWindow::DigitsOnly("12345"), "123");
}

}  // namespace
