#pragma once
#include <QString>

// Program-wide values that the launcher sets at start-up and every window reads. The others live
// with their owners: SubUnit (cards/SubUnit.h), the picture sheets (cards/CardDraw.h), the music and
// effect switches (framework/Sound.h), the help file (platform/help/HelpViewer.h).
extern QString AppDir; // the program directory (ProgramDirectory()), with a trailing separator
extern bool DebugMode; // false at every start

// The folder the program calls its program directory: its tunes, effects and help, and an older
// version's settings file, lie there. It is the executable's own folder when that holds the program's
// data, as in the build tree; otherwise the installed data folder relative to it, bin/../share/pikotto,
// so a moved installation still finds its data. With a trailing separator.
QString ProgramDirectory();
QString ProgramDirectoryFor(const QString& executableDir);
