#include "game/scene/SaveFailureReport.h"

#include "engine/core/Log.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/PlayerProfileManager.h"
#include "game/hud/PanelCommonOk.h"
#include "tests/game/hud/WindowFixture.h"

#include <gtest/gtest.h>

namespace
{
using game::foundation::PlayerProfileManager;
using game::hud::PanelCommonOk;

constexpr std::string_view MESSAGE = "PanelCommonOk";

class SaveFailureReportTest : public window_test::WindowTest
{
};

// The scenes are registered for the run, which starts the report: a save that failed twice opens
// the message window with a text the player can read.
TEST_F(SaveFailureReportTest, AFailedSaveOpensTheMessageWindow)
{
    Restart({"PanelCommonOk"});
    ASSERT_FALSE(Windows().IsOpen(MESSAGE));
    PlayerProfileManager::SaveFailed()("Profiles/a.profile", "No space left on device");
    ASSERT_TRUE(Settled(MESSAGE));
    auto& message = Window<PanelCommonOk>(MESSAGE);
    const std::string shown = window_test::Linked(message.messageText, message).Content;
    EXPECT_EQ(shown, game::foundation::LocalizationManager::GetLocalizedString("menu_lbl_save_failed"));
    EXPECT_NE(shown, "menu_lbl_save_failed");
}

TEST_F(SaveFailureReportTest, ASceneWithoutTheMessageWindowOnlyLogs)
{
    Restart();
    PlayerProfileManager::SaveFailed()("Profiles/a.profile", "No space left on device");
    Step(30);
    SUCCEED();
}
}  // namespace
