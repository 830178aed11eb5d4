#include "ProgramValues.h"

QString AppDir;
bool MusicEnabled = true;
bool SoundEnabled = true;
bool DebugMode = false;
TSubUnit* SubUnit = nullptr;
Form* MainForm = nullptr;
ProgramSheets Sheets;
QString HelpFile = QStringLiteral("Pikotto.hlp");
