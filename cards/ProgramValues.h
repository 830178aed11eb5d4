#pragma once
#include <QString>

class Form;
class Image;
class TSubUnit;

// Program-wide values that the launcher sets at start-up and every window reads.
extern QString AppDir;    // the program directory (ProgramDirectory()), with a trailing separator
extern bool MusicEnabled; // stored as "MIDISwitch"
extern bool SoundEnabled; // stored as "wavSwitch"
extern bool DebugMode;    // false at every start
extern TSubUnit* SubUnit; // the utility object, for the launcher's lifetime

// The picture sheets the launcher holds for the whole run. The card drawers and the opponent games
// read them here rather than through the launcher's class.
struct ProgramSheets {
    Image* BigPict = nullptr;     // 242 x 326, big card faces and back
    Image* MiniPict = nullptr;    // 178 x 247, mini card faces and back
    Image* CharaParent = nullptr; // 151 x 82, five characters in two poses
    Image* iReturn = nullptr;     // 32 x 32, the return button picture
};
extern ProgramSheets Sheets;

extern QString HelpFile; // AppDir + "Pikotto.hlp" once the launcher has started

// The folder the program calls its program directory: its tunes, effects and help, and an older
// version's settings file, lie there. It is the executable's own folder when that holds the program's
// data, as in the build tree; otherwise the installed data folder relative to it, bin/../share/pikotto,
// so a moved installation still finds its data. With a trailing separator.
QString ProgramDirectory();
QString ProgramDirectoryFor(const QString& executableDir);
