#include "cards/SubUnit.h"
#include "shell/GameCatalog.h"
#include "framework/TfBaseForm.h"
#include "platform/Fonts.h"
#include "platform/MessageBox.h"
#include "platform/SettingsStore.h"
#include "shell/Program.h"
#include "shell/TMainForm.h"
#include "tests/support/StoreFixture.h"
#include "XSession.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QLibraryInfo>
#include <QLockFile>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <unistd.h>
#include <xcb/xcb.h>

// Several tests run this binary again as the program itself: the child reads what to do from these.
namespace {
constexpr const char* kChildScenario = "PIKOTTO_CHILD_SCENARIO";
constexpr const char* kChildStore = "PIKOTTO_CHILD_STORE";
constexpr const char* kReady = "PIKOTTO-CHILD-READY";
constexpr const char* kChildMessages = "PIKOTTO_CHILD_MESSAGES";

void SayReady()
{
    std::printf("%s\n", kReady);
    // Standard output to a pipe is buffered in blocks, so without the flush the line would stay in
    // the child and the parent would wait in vain.
    std::fflush(stdout);
}

TfBaseForm* ShownGame()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* game = dynamic_cast<TfBaseForm*>(w); game && game->isVisible()) return game;
    return nullptr;
}

QColorDialog* OpenChooser()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* chooser = qobject_cast<QColorDialog*>(w)) return chooser;
    return nullptr;
}

// What the window manager sends when the player clicks a window's close control.
void ClickCloseControl(QWidget* window)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    ASSERT_TRUE(x11) << "runs on X";
    xcb_connection_t* c = x11->connection();
    const auto atom = [c](const char* name) {
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(qstrlen(name)), name), nullptr);
        const xcb_atom_t a = reply->atom;
        free(reply);
        return a;
    };
    xcb_client_message_event_t event = {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = xcb_window_t(window->winId());
    event.type = atom("WM_PROTOCOLS");
    event.data.data32[0] = atom("WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c, 0, event.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    xcb_flush(c);
}

// The back colour a player picks in the tests that close the chooser.
const QColor kChosenBack(10, 20, 30);

// Opens Pyramid from the launcher as a player would, then, inside the modal game, moves it, marks a
// game cleared and stands in `what` until the program is ended from outside; `what` says when it is ready.
void OpenPyramidThen(TMainForm* launcher, std::function<void(TfBaseForm*)> what)
{
    QTimer::singleShot(0, launcher, [launcher, what = std::move(what)] {
        QTest::mousePress(launcher->ClientWidget(), Qt::LeftButton, {}, QPoint(40, 30));
        QTimer::singleShot(0, [what] { // runs in the game's modal loop
            TfBaseForm* game = ShownGame();
            game->MoveTo(50, 60);
            SubUnit->ClearedGames[1] = true;
            what(game);
        });
        QTest::mouseRelease(launcher->ClientWidget(), Qt::LeftButton, {}, QPoint(40, 30));
    });
}

void RunChildScenario(const QString& scenario, TMainForm* launcher)
{
    if (scenario == "game")
        OpenPyramidThen(launcher, [](TfBaseForm* game) {
            game->mStartClick();
            SayReady();
        });
    else if (scenario == "pause")
        OpenPyramidThen(launcher, [](TfBaseForm*) {
            SayReady();
            SubUnit->Wait(60);
        });
    else if (scenario == "finale") // Pyramid won: the falling blocks run on its timer
        OpenPyramidThen(launcher, [](TfBaseForm* game) {
            game->mStartClick();
            game->GameCleared();
            SayReady();
        });
    else if (scenario == "close in message") // the close control clicked, then the box answered
        OpenPyramidThen(launcher, [](TfBaseForm* game) {
            QTimer::singleShot(300, game, [game] { ClickCloseControl(game); });
            QTimer::singleShot(800, [] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* box = qobject_cast<QMessageBox*>(w)) box->accept();
            });
            ShowMessage("ﾉｯｸ出来ません");
        });
    else if (scenario == "close in pause")
        OpenPyramidThen(launcher, [](TfBaseForm* game) {
            QTimer::singleShot(300, game, [game] { ClickCloseControl(game); });
            game->Pause(0.8);
        });
    else if (scenario == "message")
        OpenPyramidThen(launcher, [](TfBaseForm*) {
            SayReady();
            ShowMessage("のっく !!");
        });
    else if (scenario == "chooser") // the back colour chooser open
        OpenPyramidThen(launcher, [](TfBaseForm* game) {
            QTimer::singleShot(0, SayReady); // runs in the chooser's loop, whoever draws it
            game->Find<QAction>("mColorDialog")->trigger();
        });
    else if (scenario == "chosen") // a back colour just chosen, the chooser closed
        OpenPyramidThen(launcher, [](TfBaseForm* game) {
            QTimer::singleShot(0, [] {
                OpenChooser()->setCurrentColor(kChosenBack);
                OpenChooser()->accept();
            });
            game->Find<QAction>("mColorDialog")->trigger();
            SayReady();
        });
    else if (scenario == "dialog")
        QTimer::singleShot(0, launcher, [launcher] {
            launcher->MoveTo(70, 80);
            QTimer::singleShot(0, SayReady);
            launcher->mSetteiClick();
        });
    else if (scenario == "fonts") // the font the game windows' texts are drawn in
        QTimer::singleShot(0, launcher, [] {
            std::printf("FONT: %s\n", qPrintable(QFontInfo(PixelFont("ＭＳ Ｐゴシック", 12)).family()));
            SayReady();
        });
    else if (scenario == "idle")
        QTimer::singleShot(0, launcher, [launcher] {
            launcher->MoveTo(70, 80);
            SayReady();
        });
}

struct Child {
    QProcess process;
    QByteArray output;

    // `overrides` replace variables of the test's own environment.
    void Start(const QString& scenario, const QString& store, const QProcessEnvironment& overrides = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(overrides);
        env.insert(kChildScenario, scenario);
        env.insert(kChildStore, store);
        process.setProcessEnvironment(env);
        process.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=ChildProgram.Runs"});
    }
    bool WaitUntilReady()
    {
        QElapsedTimer clock;
        clock.start();
        while (!output.contains(kReady) && clock.elapsed() < 60000)
            if (process.waitForReadyRead(1000))
                output += process.readAllStandardOutput();
            else if (process.state() == QProcess::NotRunning)
                return false;
        return output.contains(kReady);
    }
    // All the child has written on its output so far.
    QString Output()
    {
        output += process.readAllStandardOutput();
        return QString::fromUtf8(output);
    }
    void Signal(int signal) { ::kill(pid_t(process.processId()), signal); }
};
} // namespace

// The program in a child process: a launcher over the given store, standing in the given scenario.
TEST(ChildProgram, Runs)
{
    const QString scenario = qEnvironmentVariable(kChildScenario);
    if (scenario.isEmpty()) GTEST_SKIP() << "run by the tests below as a child process";
    SettingsKey::SetStoreFile(qEnvironmentVariable(kChildStore));
    if (scenario == "holdlock") {
        QLockFile lock(qEnvironmentVariable(kChildStore) + ".lock");
        ASSERT_TRUE(lock.lock());
        SayReady();
        for (;;) ::pause();
    }
    if (qEnvironmentVariableIsSet(kChildMessages)) // each box's text on the output, one line each
        SetMessageRecorder([](const QString& text) {
            std::printf("MESSAGE: %s\n", qPrintable(QString(text).replace('\n', ' ')));
            std::fflush(stdout);
        });
    else
        SetMessageRecorder(nullptr); // boxes that wait for a person, as in the program
    TMainForm* launcher = CreateLauncher();
    RunChildScenario(scenario, launcher);
    RunLauncher(launcher);
    delete launcher;
}

// ---------------------------------------------------------------------------------------------------
// Ended from outside

// Where the child draws: offscreen, with Qt's own dialogs, or on an X server with the choosers of a
// GNOME-like desktop, which run a loop of their own.
enum class Desk { Offscreen, X };

QProcessEnvironment OnX(const QString& display)
{
    QProcessEnvironment env;
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("DISPLAY", display);
    env.insert("QT_QPA_PLATFORMTHEME", "gtk3");
    env.insert("GSETTINGS_BACKEND", "memory"); // no settings daemon here, nor an accessibility bus
    env.insert("NO_AT_BRIDGE", "1");
    return env;
}

class Shutdown : public StoreFixture {
protected:
    // What closing every window as 全終了 writes: the launcher's cleared games, and the place it or the
    // game stood at, with the game's back colour.
    void ExpectQuitAllValues(bool inGame, const QColor& back)
    {
        const auto main = SettingsKey::Open("Software\\Tamaq\\Pikotto\\Main", false);
        ASSERT_TRUE(main);
        for (int n = 0; n < 8; ++n) EXPECT_TRUE(main->ValueExists("End" + QString::number(n)));
        if (!inGame) {
            EXPECT_EQ(main->ReadInteger("Form_Left"), 70);
            EXPECT_EQ(main->ReadInteger("Form_Top"), 80);
            return;
        }
        EXPECT_EQ(main->ReadInteger("End1"), 1);
        const auto game = SettingsKey::Open("Software\\Tamaq\\Pikotto\\Pyramid", false);
        ASSERT_TRUE(game);
        EXPECT_EQ(game->ReadInteger("Form_Left"), 50);
        EXPECT_EQ(game->ReadInteger("Form_Top"), 60);
        EXPECT_EQ(game->ReadInteger("ce_0"), back.red());
        EXPECT_EQ(game->ReadInteger("ce_1"), back.green());
        EXPECT_EQ(game->ReadInteger("ce_2"), back.blue());
    }
    void ExpectEndedWithin2s(Child& child, const QElapsedTimer& clock)
    {
        ASSERT_TRUE(child.process.waitForFinished(5000));
        EXPECT_LT(clock.elapsed(), 2000);
        EXPECT_EQ(child.process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child.process.exitCode(), 0);
    }
    XServer x;
};

TEST_F(Shutdown, SignalsCloseEveryWindowAsQuitAllWouldWithinTwoSeconds)
{
    const TRGB own = GameRow(kPyramid).DefaultBackColor;
    const QColor pyramidBack(own.Red, own.Green, own.Blue);
    struct State {
        const char* scenario;
        bool inGame;
        Desk desk;
        QColor back;
    } states[] = {
        {"idle", false, Desk::Offscreen, {}},   // the launcher
        {"dialog", false, Desk::Offscreen, {}}, // the settings dialog over it
        {"game", true, Desk::Offscreen, pyramidBack},
        {"pause", true, Desk::Offscreen, pyramidBack},
        {"finale", true, Desk::Offscreen, pyramidBack},
        {"message", true, Desk::Offscreen, pyramidBack},
        {"chooser", true, Desk::Offscreen, pyramidBack}, // the chooser closes as cancelled
        {"chooser", true, Desk::X, pyramidBack},
        {"chosen", true, Desk::Offscreen, kChosenBack},
        {"chosen", true, Desk::X, kChosenBack},
    };
    const std::pair<int, const char*> kSignals[] = {
        {SIGTERM, "TERM"}, {SIGINT, "INT"}, {SIGHUP, "HUP"}, {SIGQUIT, "QUIT"}};
    ASSERT_TRUE(x.Start()) << "Xvfb (package xvfb) is needed";
    // Without the plugin the chooser on X would be Qt's own, and the rows on X would prove nothing.
    ASSERT_TRUE(QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platformthemes/libqgtk3.so"))
        << "GTK's platform theme (package qt6-gtk-platformtheme) is needed";
    for (const State& state : states)
        for (const auto& [signal, signalName] : kSignals) {
            SCOPED_TRACE(std::string("SIG") + signalName + " in " + state.scenario +
                         (state.desk == Desk::X ? " on X" : " offscreen"));
            QFile::remove(StorePath());
            Child child;
            child.Start(state.scenario, StorePath(), state.desk == Desk::X ? OnX(x.Display()) : QProcessEnvironment());
            ASSERT_TRUE(child.WaitUntilReady());
            QElapsedTimer clock;
            clock.start();
            child.Signal(signal);
            ExpectEndedWithin2s(child, clock);
            ExpectQuitAllValues(state.inGame, state.back);
        }
}

// The close control of a game window, clicked while a message box of the game is open, as while a
// pause runs: held, and carried out once the box is answered or the pause is over.
TEST_F(Shutdown, TheCloseControlClickedWhileTheGameWaitsIsCarriedOutAfterwards)
{
    ASSERT_TRUE(x.Start()) << "Xvfb (package xvfb) is needed";
    const TRGB own = GameRow(kPyramid).DefaultBackColor;
    for (const char* scenario : {"close in message", "close in pause"}) {
        SCOPED_TRACE(scenario);
        QFile::remove(StorePath());
        Child child;
        child.Start(scenario, StorePath(), OnX(x.Display()));
        ASSERT_TRUE(child.process.waitForFinished(10000)) << "the program did not end";
        EXPECT_EQ(child.process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child.process.exitCode(), 0);
        ExpectQuitAllValues(true, QColor(own.Red, own.Green, own.Blue));
    }
}

// A session manager, as a desktop session runs one: it registers the program, asks it to save its state
// (as it does with every new client, and on a checkpoint), and at logout asks it to save and then to die.
TEST_F(Shutdown, ALogoutThroughTheSessionManagerClosesEveryWindowAsQuitAllWouldWithinTwoSeconds)
{
    struct Row {
        const char* scenario;
        bool inGame;
        int logoutSave; // what the manager asks for at logout
    } rows[] = {
        {"pause", true, SmSaveBoth},
        {"chooser", true, SmSaveGlobal},
        {"dialog", false, SmSaveBoth},
        {"idle", false, SmSaveLocal},
    };
    ASSERT_TRUE(x.Start()) << "Xvfb (package xvfb) is needed";
    const TRGB own = GameRow(kPyramid).DefaultBackColor;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.scenario);
        QFile::remove(StorePath());
        SessionManager manager;
        ASSERT_FALSE(manager.Address().isEmpty());
        QProcessEnvironment env = OnX(x.Display());
        env.insert("SESSION_MANAGER", manager.Address());
        env.insert("ICEAUTHORITY", StorePath() + ".ice"); // none of the user's
        Child child;
        child.Start(row.scenario, StorePath(), env);
        ASSERT_TRUE(manager.WaitForRegistration(10000));
        ASSERT_TRUE(child.WaitUntilReady());

        // Saves that end nothing leave the program running: the one every new client gets, a
        // checkpoint, and a logout that is cancelled.
        EXPECT_TRUE(manager.SaveYourself(SmSaveLocal, false, SmInteractStyleNone, 5000));
        EXPECT_TRUE(manager.SaveYourself(SmSaveBoth, false, SmInteractStyleAny, 5000));
        EXPECT_TRUE(manager.SaveYourself(SmSaveBoth, true, SmInteractStyleAny, 5000));
        manager.CancelShutdown();
        EXPECT_FALSE(child.process.waitForFinished(300));

        QElapsedTimer clock;
        clock.start();
        EXPECT_TRUE(manager.SaveYourself(row.logoutSave, true, SmInteractStyleAny, 2000));
        manager.Die();
        ExpectEndedWithin2s(child, clock);
        ExpectQuitAllValues(row.inGame, QColor(own.Red, own.Green, own.Blue));
    }
}

// A lock that is never given back, here a folder in its place, delays the exit by no more than a
// moment: the values are written without it, and the error output says so.
TEST_F(Shutdown, ALockThatIsNeverFreedLeavesTheExitWithinTwoSecondsAndTheValuesWritten)
{
    QFile::remove(StorePath());
    ASSERT_TRUE(QDir().mkpath(StorePath() + ".lock"));
    Child child;
    child.Start("game", StorePath());
    ASSERT_TRUE(child.WaitUntilReady());
    QElapsedTimer clock;
    clock.start();
    child.Signal(SIGTERM);
    ExpectEndedWithin2s(child, clock);
    const TRGB own = GameRow(kPyramid).DefaultBackColor;
    ExpectQuitAllValues(true, QColor(own.Red, own.Green, own.Blue));
    EXPECT_TRUE(child.process.readAllStandardError().contains((StorePath() + ".lock").toUtf8()));
}

// ---------------------------------------------------------------------------------------------------
// The fonts

// Fontconfig told to see only some folders: the IPA fonts as installed, the IPA Mincho ones beside
// DejaVu (a Japanese font, though not the one asked for), or none at all.
TEST(Fonts, AnotherJapaneseFontStandsInAndNoneAtAllIsToldOnce)
{
    struct Row {
        const char* what;
        QStringList folders;
        const char* family; // what "ＭＳ Ｐゴシック" resolves to
        bool told;
    } rows[] = {
        {"every font", {"/usr/share/fonts"}, "IPAPGothic", false},
        {"IPA Mincho beside others",
         {"/usr/share/fonts/opentype/ipafont-mincho", "/usr/share/fonts/truetype/dejavu"},
         "IPAMincho",
         false},
        {"no font", {}, "", true},
    };
    QTemporaryDir dir;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        QString config = "<?xml version=\"1.0\"?>\n<fontconfig>\n<cachedir>" + dir.filePath("cache") + "</cachedir>\n";
        for (const QString& folder : row.folders) config += "<dir>" + folder + "</dir>\n";
        config += "</fontconfig>\n";
        const QString file = dir.filePath(QString::number(&row - rows) + ".conf");
        QFile configFile(file);
        ASSERT_TRUE(configFile.open(QIODevice::WriteOnly));
        configFile.write(config.toUtf8());
        configFile.close();

        QProcessEnvironment env;
        env.insert("FONTCONFIG_FILE", file);
        env.insert(kChildMessages, "1");
        Child child;
        child.Start("fonts", dir.filePath("Pikotto.conf"), env);
        ASSERT_TRUE(child.WaitUntilReady());
        child.Signal(SIGTERM);
        ASSERT_TRUE(child.process.waitForFinished(5000));
        const QString out = child.Output();
        const QString err = QString::fromUtf8(child.process.readAllStandardError());
        const QString note = "No font for Japanese is installed";
        EXPECT_EQ(out.count("MESSAGE: "), row.told ? 1 : 0) << out.toStdString();
        EXPECT_EQ(out.count(note), row.told ? 1 : 0) << out.toStdString();
        EXPECT_EQ(err.count(note), row.told ? 1 : 0) << err.toStdString();
        EXPECT_TRUE(out.contains(QString("FONT: ") + row.family + "\n")) << out.toStdString();
    }
}

// ---------------------------------------------------------------------------------------------------
// The store's own troubles

class StoreTrouble : public StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        SetMessageRecorder([this](const QString& text) { messages << text; });
    }
    void TearDown() override
    {
        SetMessageRecorder([](const QString& text) { qWarning("message box: %s", qPrintable(text)); });
        SettingsKey::SetTroubleHandler(nullptr);
    }
    // One run of the program that writes the launcher's values and then some more.
    void RunOnce()
    {
        TMainForm* launcher = CreateLauncher();
        launcher->IsMainForm = false; // no main loop here to quit
        launcher->Show();
        launcher->Close();
        delete launcher;
        SettingsKey::Open("Software\\Tamaq\\Pikotto\\Pyramid", true)->WriteInteger("Form_Left", 1);
    }
    QStringList messages;
};

TEST_F(StoreTrouble, AStoreThatCannotBeWrittenIsToldOncePerRunWithItsPath)
{
    QTemporaryDir dir;
    const QString fileAsFolder = dir.filePath("file");
    QFile(fileAsFolder).open(QIODevice::WriteOnly);
    struct Row {
        const char* what;
        QString store;
        std::function<void(const QString&)> spoil;
        bool rootWrites; // root is not held back by permissions
    } rows[] = {
        {"a folder in the file's place", dir.filePath("a/Pikotto.conf"), [](const QString& f) { QDir().mkpath(f); },
         false},
        {"a file in the folder's place", fileAsFolder + "/Pikotto.conf", [](const QString&) {}, false},
        {"a read-only file", dir.filePath("b/Pikotto.conf"),
         [](const QString& f) {
             QDir().mkpath(QFileInfo(f).path());
             QFile file(f);
             file.open(QIODevice::WriteOnly);
             file.setPermissions(QFileDevice::ReadOwner);
         },
         true},
        {"a read-only folder", dir.filePath("c/Pikotto.conf"),
         [](const QString& f) {
             QDir().mkpath(QFileInfo(f).path());
             QFile::setPermissions(QFileInfo(f).path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
         },
         true},
        {"a folder the system keeps read-only", "/proc/Pikotto.conf", [](const QString&) {}, false},
    };
    for (const Row& row : rows) {
        // The rows not marked fail for root as well: a folder or file is in the way, or /proc
        // takes no new files.
        if (row.rootWrites && geteuid() == 0) continue;
        row.spoil(row.store);
        SettingsKey::SetStoreFile(row.store);
        messages.clear();
        RunOnce();
        ASSERT_EQ(messages.size(), 1) << row.what;
        EXPECT_TRUE(messages[0].startsWith("設定を保存できませんでした。")) << row.what;
        EXPECT_TRUE(messages[0].contains(row.store)) << row.what;
        RunOnce(); // the next run tells it again
        EXPECT_EQ(messages.size(), 2) << row.what;
    }
    QFile::setPermissions(dir.filePath("c"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    SettingsKey::SetStoreFile(StorePath()); // a store that takes the writes says nothing
    messages.clear();
    RunOnce();
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(SettingsKey::Open("Software\\Tamaq\\Pikotto\\Main", false));
}

TEST_F(StoreTrouble, TheLockAKilledWriterLeftIsGoneAtStartButALiveOneStays)
{
    const QString lock = StorePath() + ".lock";
    Child dead, live;
    dead.Start("holdlock", StorePath());
    ASSERT_TRUE(dead.WaitUntilReady());
    dead.Signal(SIGKILL);
    // The owner must really be gone before the next start judges its lock.
    dead.process.waitForFinished();
    ASSERT_TRUE(QFileInfo::exists(lock)); // what a kill in the middle of a write leaves
    delete CreateLauncher();              // a start that writes nothing yet
    EXPECT_FALSE(QFileInfo::exists(lock));

    live.Start("holdlock", StorePath());
    ASSERT_TRUE(live.WaitUntilReady());
    delete CreateLauncher();
    // Same file name, but a living owner: a start that removed this lock could let two processes
    // write at once.
    EXPECT_TRUE(QFileInfo::exists(lock));
    live.Signal(SIGKILL);
    live.process.waitForFinished();
}

TEST_F(StoreTrouble, AStoreThatCouldNotBeReadWholeIsSetAsideAndToldOnceWithBothPaths)
{
    const QByteArray good = "[Main]\nMIDISwitch=0\nEnd2=1\n[Crondike]\nNumOfTurnCard=1\n";
    struct Row {
        const char* what;
        QByteArray text;
    } rows[] = {
        {"an open quote first", "x=\"\n" + good},
        {"a lone quote first", "\"\n" + good},
        {"random bytes with a quote", QByteArray("\x01\xFF\"\x00\xC3\n", 6) + good},
        {"a value that is no number", good + "[Main]\nForm_Top=abc\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const QString store = StorePath() + "-" + QString::number(&row - rows);
        {
            QFile file(store);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(row.text);
        }
        SettingsKey::SetStoreFile(store);
        messages.clear();
        RunOnce();
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains(store + "\n")) << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains(store + ".broken")) << messages[0].toStdString();
        QFile kept(store + ".broken");
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), row.text);

        SettingsKey::SetStoreFile(store); // the next run
        const auto main = SettingsKey::Open("Software\\Tamaq\\Pikotto\\Main", false);
        EXPECT_EQ(main->ReadInteger("MIDISwitch"), 0);
        EXPECT_EQ(main->ReadInteger("End2"), 1);
        EXPECT_EQ(SettingsKey::Open("Software\\Tamaq\\Pikotto\\Crondike", false)->ReadInteger("NumOfTurnCard"), 1);
        messages.clear();
        RunOnce(); // a store written by the program reads whole
        EXPECT_TRUE(messages.isEmpty());
    }
}
