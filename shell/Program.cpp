#include "Program.h"

#include "TMainForm.h"
#include "cards/ProgramValues.h"
#include "platform/Fonts.h"

#include <QApplication>

TMainForm* CreateLauncher()
{
    QApplication::setApplicationName("Pikotto");
    InstallFontSubstitutes();
    HelpFile = "Pikotto.hlp";
    auto* launcher = Form::Create<TMainForm>();
    launcher->IsMainForm = true;
    return launcher;
}
