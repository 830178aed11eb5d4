// A window of the program for a screen reader outside the process to read: "launcher" shows the
// launcher, "pyramid" a dealt Pyramid. Lines on standard input drive it: "say <text>" announces the
// text in the game window, "quit" ends. It prints "ready" once the window is up.
#include "cards/SubUnit.h"
#include "framework/TfBaseForm.h"
#include "shell/GameCatalog.h"
#include "shell/TMainForm.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Pikotto");
    const QString mode = argc > 1 ? QString(argv[1]) : QString("launcher");
    auto* launcher = Form::Create<TMainForm>();
    launcher->IsMainForm = true;
    TfBaseForm* game = nullptr;
    if (mode == "pyramid") {
        game = CreateGameWindow(kPyramid);
        game->Show();
        game->mStartClick();
    } else {
        launcher->Show();
    }
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char line[512];
        const ssize_t n = read(STDIN_FILENO, line, sizeof line - 1);
        if (n <= 0) return QApplication::quit();
        const QString command = QString::fromUtf8(line, int(n)).trimmed();
        if (command.startsWith("say ") && game) game->Announce(command.mid(4));
        if (command == "quit") QApplication::quit();
    });
    QTimer::singleShot(0, [] {
        std::puts("ready");
        std::fflush(stdout);
    });
    const int result = app.exec();
    delete game;
    launcher->Close();
    delete launcher;
    return result;
}
