#include "TMainForm.h"
#include "cards/ProgramValues.h"
#include "platform/Fonts.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Pikotto");
    InstallFontSubstitutes();
    HelpFile = "Pikotto.hlp";
    auto* launcher = Form::Create<TMainForm>();
    launcher->IsMainForm = true;
    launcher->Show();
    const int code = app.exec();
    delete launcher;
    return code;
}
