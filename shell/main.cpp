#include "Program.h"
#include "TMainForm.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TMainForm* launcher = CreateLauncher();
    launcher->Show();
    const int code = app.exec();
    delete launcher;
    return code;
}
