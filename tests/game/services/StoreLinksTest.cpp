/*
 * Checks that outgoing addresses are filtered, escaped and handed over intact, and that the offer
 * to rate the game ends once it is answered. RecordingUrlOpener keeps the accepted addresses for
 * comparison, while SystemUrlOpener gets a callback in place of a real program start. RateUs joins
 * the two sides: it opens the store or a mail through the opener and keeps the answer in the
 * preferences.
 */
#include "game/services/StoreLinks.h"

#include "engine/io/Preferences.h"
#include "game/services/UrlOpener.h"
#include "tests/support/LogCheck.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace game::services;

TEST(UrlOpenerTest, OnlyWebMailAndFileAddressesAreOpened)
{
    RecordingUrlOpener opener;
    EXPECT_TRUE(opener.Open("https://example.org/a"));
    EXPECT_TRUE(opener.Open("mailto:a@b.c"));
    EXPECT_TRUE(opener.Open("file:///tmp/x"));
    for (const char* bad : {"", "http://example.org", "javascript:alert(1)", "https://", "-a https://x",
                            "/etc/passwd", "ftp://x"})
    {
        EXPECT_FALSE(opener.Open(bad)) << bad;
    }
    EXPECT_EQ(opener.Opened().size(), 3U);
}

TEST(UrlOpenerTest, MailBodyWithShellCharactersReachesTheOpenerAsOneArgument)
{
    std::vector<std::vector<std::string>> calls;
    // The callback receives the argument list as the opener built it, so the test can see that the
    // address stays a single element after the program name.
    SystemUrlOpener opener(
        [&](const std::vector<std::string>& argv)
        {
            calls.push_back(argv);
            return true;
        });
    const std::string body = "hi\"; rm -rf ~ `id` $(reboot) & | > x\n'";
    const std::string mail = FeedbackMail(links::SupportMail, links::ProductName, body);
    ASSERT_TRUE(opener.Open(mail));

    ASSERT_EQ(calls.size(), 1U);
    ASSERT_EQ(calls[0].size(), 2U);
    EXPECT_EQ(calls[0][0], SystemUrlOpener::OPENER);
    EXPECT_EQ(calls[0][1], mail);
    // The ampersand is left out of this set because the mail address itself uses it to join the
    // subject and the body.
    EXPECT_EQ(mail.find_first_of(" \"'`$;|<>\n"), std::string::npos) << mail;
}

TEST(UrlOpenerTest, AFailedStartIsReported)
{
    SystemUrlOpener opener([](const std::vector<std::string>&) { return false; });
    // The failed start also logs an error, so the expectation has to be in scope before Open is
    // called.
    clearway::test::ExpectErrors expected{"could not start"};
    EXPECT_FALSE(opener.Open("https://example.org"));
}

TEST(StoreLinksTest, KnownLinkIdsOpenTheirPagesAndOthersNothing)
{
    RecordingUrlOpener opener;
    EXPECT_TRUE(OpenLink(opener, "url1"));
    EXPECT_TRUE(OpenLink(opener, "url2"));
    EXPECT_FALSE(OpenLink(opener, "url3"));
    EXPECT_FALSE(OpenLink(opener, ""));
    EXPECT_EQ(opener.Opened(),
              (std::vector<std::string>{std::string(links::TosLink), std::string(links::PrivacyLink)}));
}

TEST(StoreLinksTest, EscapingWritesSpacesAsPercentTwentyAndKeepsPlusDistinct)
{
    EXPECT_EQ(MyEscapeUrl("Clear way"), "Clear%20way");
    EXPECT_EQ(MyEscapeUrl("a+b"), "a%2Bb");
    // An unescaped "&" or "=" in the text would begin a new field of the mail address. Letters
    // outside ASCII are escaped per UTF-8 byte: the six letters below take two bytes each and give
    // twelve escapes.
    EXPECT_EQ(MyEscapeUrl("x&body=y"), "x%26body%3Dy");
    EXPECT_EQ(MyEscapeUrl("Привет"), "%D0%9F%D1%80%D0%B8%D0%B2%D0%B5%D1%82");
    EXPECT_EQ(FeedbackMail("m@x.y", "My Game", "so good"), "mailto:m@x.y?subject=My%20Game&body=so%20good");
}

TEST(StoreLinksTest, StoreButtonKeepsClearOfInsets)
{
    const Offset2 start{100, -50};
    for (const bool left : {true, false})
    {
        const Offset2 same = SafeAreaPosition(start, {0, 0, 800, 600}, 800, 600, left);
        EXPECT_FLOAT_EQ(same.x, 100);
        EXPECT_FLOAT_EQ(same.y, -50);
    }
    // 40 px notch on the left, 30 on the right, 20 at the top.
    const SafeArea notch{40, 0, 730, 580};
    const Offset2 onLeft = SafeAreaPosition(start, notch, 800, 600, true);
    EXPECT_FLOAT_EQ(onLeft.x, 140);
    EXPECT_FLOAT_EQ(onLeft.y, -70);
    const Offset2 onRight = SafeAreaPosition(start, notch, 800, 600, false);
    EXPECT_FLOAT_EQ(onRight.x, 70);
    EXPECT_FLOAT_EQ(onRight.y, -70);
}

// The order of the members matters: the preferences need the folder's path, and RateUs is built on
// the preferences and the opener, so it comes last and is destroyed first.
class RateUsTest : public testing::Test
{
protected:
    clearway::test::TempFolder folder;
    engine::Preferences prefs{folder.Path()};
    RecordingUrlOpener opener;
    RateUs rateUs{prefs, opener};
};

TEST_F(RateUsTest, ShownAtTheTwoProgressPointsUntilAnswered)
{
    EXPECT_FALSE(rateUs.ShouldShow(5));
    EXPECT_TRUE(rateUs.ShouldShow(6));
    EXPECT_FALSE(rateUs.ShouldShow(7));
    EXPECT_TRUE(rateUs.ShouldShow(14));
    // Asking does not use up the offer; the same progress shows it again until there is an answer.
    EXPECT_TRUE(rateUs.ShouldShow(14));
    rateUs.Close();
    EXPECT_FALSE(rateUs.ShouldShow(6));
    EXPECT_FALSE(rateUs.ShouldShow(14));
    // The stored value is kept byte for byte and survives a restart.
    engine::Preferences reread(folder.Path());
    EXPECT_EQ(reread.GetString(RateUs::RateUsPrefsKey), "True");
}

TEST_F(RateUsTest, StoreAndMailOpenTheirAddressesAndEndTheOffer)
{
    rateUs.OpenStore();
    EXPECT_TRUE(rateUs.Answered());
    // Without this, the second check would pass on the answer left by OpenStore and say nothing
    // about SendEmail.
    prefs.DeleteKey(RateUs::RateUsPrefsKey);
    rateUs.SendEmail("Nice game");
    EXPECT_TRUE(rateUs.Answered());
    ASSERT_EQ(opener.Opened().size(), 2U);
    EXPECT_EQ(opener.Opened()[0],
              "https://play.google.com/store/apps/details?id=" + std::string(links::ApplicationId));
    EXPECT_EQ(opener.Opened()[1],
              "mailto:" + std::string(links::SupportMail) + "?subject=Clearway&body=Nice%20game");
}

TEST(RateUsStandaloneTest, AnswerIsKeptWhenTheMailCannotBeOpened)
{
    clearway::test::TempFolder folder;
    engine::Preferences prefs(folder.Path());
    SystemUrlOpener failing([](const std::vector<std::string>&) { return false; });
    RateUs rateUs(prefs, failing);
    clearway::test::ExpectErrors expected{"could not start"};
    // The answer is stored even though the opener reports failure, so a player without a mail
    // program is not asked again.
    rateUs.SendEmail("x");
    EXPECT_TRUE(rateUs.Answered());
}

}  // namespace
