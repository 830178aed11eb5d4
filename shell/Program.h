#pragma once

class TMainForm;

// The program's start-up up to a launcher ready to show: the application title, the fonts, Qt's own
// texts in Japanese, the help file's bare name, the settings store's stale lock gone and its troubles
// reported, and the launcher as main window. A QApplication must exist.
TMainForm* CreateLauncher();

// Ends the program as 全終了 would, from wherever it stands: every modal window closes with its close
// result (a game window's close writes its values), and every pause, dialog and message box returns at
// once. Qt's own dialogs close as cancelled. The launcher closes when the loops have unwound, at the latest
// after the main loop.
void ShutDown();

// SIGTERM, SIGHUP, SIGINT (Ctrl+C in the terminal) and SIGQUIT, and the session manager's die message at the end of a
// session, call ShutDown.
void InstallShutdownHandlers();
// Whether one of those signals has come since the launcher was created.
bool Signalled();

// Shows the launcher and runs the main loop until the program ends by any route; the launcher has
// closed (and written its values) when this returns.
int RunLauncher(TMainForm* launcher);
