/*
 * Runs the launcher inside a QApplication, which must outlive its widgets.
 */
#include "Program.h"
#include "TMainForm.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TMainForm* launcher = CreateLauncher();
    const int code = RunLauncher(launcher);
    delete launcher;
    return code;
}
