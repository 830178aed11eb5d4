#pragma once

class TMainForm;

// The program's start-up up to a launcher ready to show: the application title, the fonts, Qt's own
// texts in Japanese, the help file's bare name, and the launcher as main window. A QApplication must exist.
TMainForm* CreateLauncher();
