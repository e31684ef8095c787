// The level guide: the file's pages, refusals of files that cannot be shown, and the window's
// page buttons.
#include "WindowFixture.h"
#include "game/hud/GuideManager.h"
#include "game/hud/PanelGuide.h"
#include "tests/support/LogCheck.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace
{

using game::hud::GuideManager;
using game::hud::GuideNavButton;
using game::hud::PanelGuide;

// A guide text that must be refused. Reason is only a part of the expected message, enough to tell
// the causes apart.
struct BrokenGuide
{
    const char* Name;
    const char* Text;
    const char* Reason;
};

class GuideParseTest : public ::testing::TestWithParam<BrokenGuide>
{
};

TEST_P(GuideParseTest, RefusesAFileItCannotShow)
{
    std::string reason;
    // Parse returns a result that tests false and fills in the reason; it reads text alone, so no
    // folder or picture is needed here.
    EXPECT_FALSE(GuideManager::Parse(GetParam().Text, reason));
    EXPECT_NE(reason.find(GetParam().Reason), std::string::npos) << reason;
}

INSTANTIATE_TEST_SUITE_P(
    Files,
    GuideParseTest,
    ::testing::Values(
        BrokenGuide{"Empty", "", "not JSON"},
        BrokenGuide{"Malformed", R"({"GuideItems": [)", "not JSON"},
        BrokenGuide{"NoItems", "{}", "lists no pages"},
        BrokenGuide{"NoPages", R"({"GuideItems": []})", "lists no pages"},
        BrokenGuide{"NotAList", R"({"GuideItems": 3})", "lists no pages"},
        BrokenGuide{"PageWithoutText", R"({"GuideItems": [{"PictureName": "a"}]})", "[0] needs"},
        BrokenGuide{"PictureInAFolder", R"({"GuideItems": [{"PictureName": "x/a", "Text": "t"}]})", "plain"},
        BrokenGuide{"PictureAbove", R"({"GuideItems": [{"PictureName": "..", "Text": "t"}]})", "plain"},
        BrokenGuide{"PictureWindowsPath", R"({"GuideItems": [{"PictureName": "a\\b", "Text": "t"}]})",
                    "plain"}),
    [](const ::testing::TestParamInfo<BrokenGuide>& param) { return std::string(param.param.Name); });

// The three bytes EF BB BF are the UTF-8 byte order mark, which editors may put before the text.
// The brace after the last escape is no hex digit, so the escape ends there.
TEST(GuideParse, ReadsPagesInOrderPastAByteOrderMark)
{
    std::string reason;
    const auto root =
        GuideManager::Parse("\xEF\xBB\xBF{\"GuideItems\": [{\"PictureName\": \"map\", \"Text\": \"a\"}, "
                            "{\"PictureName\": \"tree\", \"Text\": \"b\"}]}",
                            reason);
    ASSERT_TRUE(root) << reason;
    ASSERT_EQ(root->GuideItems.size(), 2U);
    EXPECT_EQ(root->GuideItems[1].PictureName, "tree");
    EXPECT_EQ(root->GuideItems[1].Text, "b");
    // The level number is padded to two digits: 7 becomes 07.
    EXPECT_EQ(GuideManager::GuideFolder(7), "Guide/Level07");
}

// The guide window and a guide button over a packaged data folder of the test's own.
class GuideTest : public window_test::WindowTest
{
protected:
    // The button is made first and linked to the manager before any test calls Init, which shows
    // or hides it. Restart is given the one window these tests open.
    GuideTest()
    {
        Restart({"PanelGuide"});
        world->Provide(&guideData);
        engine::GameObject& buttonObject = world->CreateObject("GuideButton", &canvas->transform());
        buttonObject.AddComponent<engine::RectTransform>();
        button = &buttonObject.AddComponent<engine::Button>();
        engine::GameObject& object = world->CreateObject("GuideManager");
        manager = &object.AddComponent<GuideManager>();
        manager->guideButton.Set(button);
    }

    void Write(const std::string& relative, const std::string& text)
    {
        // Files go below the temporary folder's data directory, the same path that guideData is
        // built with.
        const std::filesystem::path path = data.Path() / "data" / relative;
        std::filesystem::create_directories(path.parent_path());
        // Binary mode keeps line ends as written. The stream is a temporary, so the file is closed
        // by the end of this statement and complete before Init reads it.
        std::ofstream(path, std::ios::binary) << text;
    }

    void WriteThreePages()
    {
        // The texts are keys of the text table, not the words on the page. The third key has no
        // entry, for the check of a missing text.
        Write("Guide/Level07/Level.txt", R"({"GuideItems": [
            {"PictureName": "map", "Text": "gui_btn_ok"},
            {"PictureName": "tree", "Text": "gui_btn_continue"},
            {"PictureName": "rock", "Text": "no_such_text"}]})");
        for (const char* picture : {"map", "tree", "rock"})
        {
            // The pictures only have to exist, so plain text stands in for image data.
            Write(std::string("Guide/Level07/") + picture + ".jpg", "not decoded here");
        }
    }

    [[nodiscard]] bool ButtonShown() const { return button->gameObject().ActiveSelf(); }

    static PanelGuide& Panel() { return Window<PanelGuide>(PanelGuide::WINDOW_NAME); }

    // The interactable flags of the page buttons, in order.
    static std::vector<bool> Clickable()
    {
        std::vector<bool> flags;
        engine::GameObject* container = Panel().guideNavButtonContainer.Get(Panel());
        // Children already destroyed can still be in the list, so they are skipped and the flags
        // match the pages. A child without a Button counts as not clickable.
        for (engine::Transform* child : container->transform().Children())
        {
            if (!child->Owner().IsDestroyed())
            {
                const auto* button = child->Owner().GetComponent<engine::Button>();
                flags.push_back(button != nullptr && button->Interactable());
            }
        }
        return flags;
    }

    // Has to be declared before guideData, whose initialiser calls data.Path(); members are
    // initialised in the order of their declaration.
    clearway::test::TempFolder data;
    engine::Packaged guideData{data.Path() / "data", std::filesystem::path(CLEARWAY_SOURCE_DIR) / "assets"};
    engine::Button* button = nullptr;
    GuideManager* manager = nullptr;
};

TEST_F(GuideTest, OpensAtPageOneWithOneButtonPerPageAndTheShownPagesButtonDisabled)
{
    WriteThreePages();
    // Comes after the files are written, since Init decides whether the button is shown.
    manager->Init(7);
    ASSERT_TRUE(ButtonShown());
    Step(5);
    button->OnClick();
    ASSERT_TRUE(Settled(PanelGuide::WINDOW_NAME));
    EXPECT_EQ(Panel().Index(), 0);
    // The button of the shown page is the one that is off, so the false entry moves with the page:
    // first here, third after the click below.
    EXPECT_EQ(Clickable(), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(window_test::Linked(Panel().text, Panel()).Content, "OK");

    engine::GameObject* pages = Panel().guideNavButtonContainer.Get(Panel());
    // Indexes the container's children directly, without the skipping done in Clickable. The
    // position is zero-based, so 2 is the third page, and at() throws if there are fewer buttons.
    auto* third = pages->transform().Children().at(2)->Owner().GetComponent<engine::Button>();
    ASSERT_NE(third, nullptr);
    third->OnClick();
    EXPECT_EQ(Panel().Index(), 2);
    EXPECT_EQ(Clickable(), (std::vector<bool>{true, true, false}));
    // A missing page text shows its key.
    EXPECT_EQ(window_test::Linked(Panel().text, Panel()).Content, "no_such_text");

    Press(PanelGuide::WINDOW_NAME, "ButtonClose");
    ASSERT_TRUE(Shut(PanelGuide::WINDOW_NAME));
    // Opening it again starts at page 1.
    button->OnClick();
    // The window was closed on index 2, so a 0 here shows that the page is not carried over to the
    // next opening.
    EXPECT_EQ(Panel().Index(), 0);
}

TEST_F(GuideTest, ALevelWithoutAGuideHasNoGuideButtonAndNoError)
{
    // No file was written for level 7. That is an ordinary level without a guide, unlike an empty
    // Level.txt, which is refused with an error in the cases below.
    manager->Init(7);
    EXPECT_FALSE(ButtonShown());
}

// A guide file that Init must refuse, with the text expected in the logged error.
struct RefusedGuide
{
    const char* Name;
    const char* File;
    const char* Error;
};

// GuideTest is already a test fixture, so only the parameter interface is added to it.
class GuideRefusalTest : public GuideTest, public ::testing::WithParamInterface<RefusedGuide>
{
};

TEST_P(GuideRefusalTest, HidesTheButtonWithOneErrorAndTheLevelGoesOn)
{
    Write("Guide/Level07/Level.txt", GetParam().File);
    // Written for every case, so no case fails for want of this picture. MissingPicture then fails
    // on its second page alone, and the path in PicturePath leads to an existing file yet is still
    // refused for its form.
    Write("Guide/Level07/map.jpg", "picture");
    {
        // The expectation lasts only for this block, so it covers errors from Init and not from
        // the steps that follow.
        clearway::test::ExpectErrors expected{GetParam().Error};
        manager->Init(7);
    }
    EXPECT_FALSE(ButtonShown());
    // Steps the world with the refused guide in place, to show that the level keeps running.
    Step(5);
}

// The first three cases repeat reasons that Parse gives. The missing picture is found only by
// Init, which looks at the files; its message counts pages from 1, so the second entry is page 2.
INSTANTIATE_TEST_SUITE_P(
    Files,
    GuideRefusalTest,
    ::testing::Values(RefusedGuide{"Empty", "", "not JSON"},
                      RefusedGuide{"Malformed", "{\"GuideItems\": [{", "not JSON"},
                      RefusedGuide{"NoPages", R"({"GuideItems": []})", "lists no pages"},
                      RefusedGuide{"MissingPicture",
                                   R"({"GuideItems": [{"PictureName": "map", "Text": "a"},
                                                      {"PictureName": "gone", "Text": "b"}]})",
                                   "\"Guide/Level07/gone.jpg\" of page 2 is missing"},
                      RefusedGuide{"PicturePath",
                                   R"({"GuideItems": [{"PictureName": "../Level07/map", "Text": "a"}]})",
                                   "not a plain file name"}),
    [](const ::testing::TestParamInfo<RefusedGuide>& param) { return std::string(param.param.Name); });

}  // namespace
