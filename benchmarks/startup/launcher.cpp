// The program's own start: the same steps as its entry point, watched until the launcher is painted.
#include "Probe.h"
#include "cards/ProgramValues.h"
#include "platform/Fonts.h"
#include "shell/TMainForm.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Pikotto");
    InstallFontSubstitutes();
    HelpFile = "Pikotto.hlp";
    auto* launcher = Form::Create<TMainForm>();
    launcher->IsMainForm = true;
    ReportWhenPainted(launcher->ClientWidget());
    launcher->Show();
    const int code = app.exec();
    delete launcher;
    return code;
}
