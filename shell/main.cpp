#include "CommandLine.h"
#include "Program.h"
#include "TMainForm.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    CommandLine commandLine;
    if (commandLine.Read(arguments) != CommandLine::Request::Start) {
        // Answered on the terminal: no window system is needed, so none is reached.
        QCoreApplication terminal(argc, argv);
        return commandLine.Answer();
    }
    QApplication app(argc, argv);
    TMainForm* launcher = CreateLauncher();
    const int code = RunLauncher(launcher);
    delete launcher;
    return code;
}
