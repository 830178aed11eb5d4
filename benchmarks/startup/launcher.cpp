// The program's own start, watched until the launcher is painted.
#include "Probe.h"
#include "shell/Program.h"
#include "shell/TMainForm.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TMainForm* launcher = CreateLauncher();
    ReportWhenPainted(launcher->ClientWidget());
    launcher->Show();
    const int code = app.exec();
    delete launcher;
    return code;
}
