#pragma once

namespace game::scene
{

// Tells the player when a save could not be written even on its second try: the scene's message
// window shows "menu_lbl_save_failed" (the error with the file and reason is in the log already).
// A scene without the message window only logs. Listens for the rest of the run.
void ReportSaveFailures();

}  // namespace game::scene
