#include "Program.h"
#include "platform/help/HelpViewer.h"

#include "TMainForm.h"
#include "platform/Fonts.h"
#include "platform/MessageBox.h"
#include "platform/QtTranslation.h"
#include "platform/SettingsStore.h"

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <csignal>
#include <memory>
#include <set>
#include <sys/socket.h>
#include <unistd.h>

namespace {
bool shuttingDown = false;
bool signalled = false;
int signalPipe[2] = {-1, -1};

// Only a write is safe in a signal handler; the loop reads the byte and does the rest.
void OnSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
}

// The session manager's die message reaches the application as a quit request. Qt would answer it by
// closing each window through its close control, which a busy game holds back and a modal dialog does
// not see; the program ends as on a signal instead. The manager's saves end nothing: it asks every new
// client for one, and checkpoints the session while it goes on.
class QuitRequests : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != qApp || event->type() != QEvent::Quit) return false;
        ShutDown();
        return true;
    }
};

QString TroubleText(SettingsKey::Trouble trouble, const QString& path, const QString& kept)
{
    switch (trouble) {
    case SettingsKey::Trouble::Unwritable:
        return QStringLiteral("設定を保存できませんでした。\n%1 に書き込めません。").arg(path);
    case SettingsKey::Trouble::Unreadable:
        return QStringLiteral("設定ファイルに読めない行がありました。読めた設定だけを使います。\n%1\n").arg(path) +
               (kept.isEmpty() ? QStringLiteral("元のファイルは残せませんでした。")
                               : QStringLiteral("元のファイルは次の名前で残しました。\n%1").arg(kept));
    case SettingsKey::Trouble::Unlocked:
        return QStringLiteral("設定ファイルのロック %1 が外れないため、ロックせずに保存しました。").arg(path);
    }
    return {};
}

// Each kind once per run, since every window's close would say it again. While the program is being
// ended no one is there to answer a box, so the note goes to the error output.
void ReportStoreTroubleOnce()
{
    auto told = std::make_shared<std::set<SettingsKey::Trouble>>();
    SettingsKey::SetTroubleHandler([told](SettingsKey::Trouble trouble, const QString& path, const QString& kept) {
        if (!told->insert(trouble).second) return;
        const QString text = TroubleText(trouble, path, kept);
        if (shuttingDown)
            qWarning("%s", qPrintable(text));
        else
            ShowError(text);
    });
}
} // namespace

TMainForm* CreateLauncher()
{
    QApplication::setApplicationName("Pikotto");
    // Names the menu entry, which is where a Wayland compositor finds the program's icon.
    QGuiApplication::setDesktopFileName("pikotto");
    if (!InstallFontSubstitutes()) {
        // Said in English too: without a Japanese font the box's own text cannot be read.
        const QString text = QStringLiteral("日本語を表示できるフォントがありません。\n"
                                            "No font for Japanese is installed (for example fonts-ipafont-gothic).");
        qWarning("%s", qPrintable(text));
        ShowError(text);
    }
    InstallQtTranslation("ja"); // Qt's own dialogs speak the program's language; without the file, English
    HelpFile = "Pikotto.hlp";
    shuttingDown = signalled = false;
    SettingsKey::RemoveStaleLock();
    ReportStoreTroubleOnce();
    auto* launcher = Form::Create<TMainForm>();
    launcher->IsMainForm = true;
    return launcher;
}

void ShutDown()
{
    shuttingDown = true;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isModal()) continue;
        if (auto* form = qobject_cast<Form*>(w))
            form->Close();
        else if (auto* dialog = qobject_cast<QDialog*>(w))
            dialog->reject(); // a chooser the platform draws runs a loop of its own, which the exit leaves running
    }
    // Ends every nested loop, and makes each one entered while they unwind return at once.
    QCoreApplication::exit(0);
}

void InstallShutdownHandlers()
{
    if (signalPipe[0] >= 0) return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, [] {
        char byte;
        [[maybe_unused]] const ssize_t n = ::read(signalPipe[0], &byte, 1);
        signalled = true;
        ShutDown();
    });
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    // Also where a starting shell left INT or QUIT ignored: a window program ends alike by any of them.
    for (const int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) sigaction(signal, &action, nullptr);
    qApp->installEventFilter(new QuitRequests(qApp));
}

bool Signalled() { return signalled; }

int RunLauncher(TMainForm* launcher)
{
    InstallShutdownHandlers();
    launcher->Show();
    const int code = QApplication::exec();
    launcher->Close(); // a shutdown from the launcher or its dialogs ends the loop before it closes
    return code;
}
