#include "Program.h"

#include "TMainForm.h"
#include "cards/ProgramValues.h"
#include "platform/Fonts.h"
#include "platform/QtTranslation.h"

#include <QApplication>

TMainForm* CreateLauncher()
{
    QApplication::setApplicationName("Pikotto");
    InstallFontSubstitutes();
    InstallQtTranslation("ja"); // Qt's own dialogs speak the program's language; without the file, English
    HelpFile = "Pikotto.hlp";
    auto* launcher = Form::Create<TMainForm>();
    launcher->IsMainForm = true;
    return launcher;
}
