/*
 * Ends the launcher with SIGTERM in a child copy of this test binary and checks that it exits
 * normally, in time and with its window position stored. The parent test hands over the store path
 * in an environment variable, without which the child's case skips itself. The child moves the
 * window, presses an icon and prints a marker once the audio device is open or a time limit has
 * passed. The parent signals only after reading that marker, then reads the store file both
 * processes use.
 */
#include "platform/Controls.h"
#include "platform/SettingsStore.h"
#include "platform/media/AudioBackend.h"
#include "shell/Program.h"
#include "shell/TMainForm.h"
#include "tests/support/StoreFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>
#include <cstdio>

// The program ended by SIGTERM while its audio module starts, in a child process: this binary again.
namespace {
constexpr const char* kChildStore = "PIKOTTO_AUDIO_EXIT_STORE";
constexpr const char* kReady = "PIKOTTO-AUDIO-STARTED";

// A dbus-launch that stands for a bus daemon which never answers, and notes that it was started.
constexpr const char* kHangingDbusLaunch = "#!/bin/sh\necho $$ > \"$(dirname \"$0\")/started\"\nexec sleep 60\n";
} // namespace

TEST(AudioExitChild, Runs)
{
    const QString store = qEnvironmentVariable(kChildStore);
    if (store.isEmpty()) GTEST_SKIP() << "run by the test below as a child process";
    SettingsKey::SetStoreFile(store);
    TMainForm* launcher = CreateLauncher();
    // A zero timer fires only once an event loop runs, so these steps wait until the launcher is
    // running.
    QTimer::singleShot(0, launcher, [launcher] {
        launcher->MoveTo(70, 80);
        launcher->PressIcon(launcher->Find<Bevel>("bPyramid")); // its click loads the module
        auto* poll = new QTimer(launcher);
        QObject::connect(poll, &QTimer::timeout, [poll, since = QElapsedTimer()]() mutable {
            if (!since.isValid()) since.start();
            // A device that never opens still gets its marker after about 5 s, inside the parent's
            // 10 s wait.
            if (!Audio().DeviceOpen() && since.elapsed() < 5000) return;
            poll->stop();
            std::printf("%s\n", kReady);
            // Stdout is a pipe here and so fully buffered; unflushed, the marker would not reach
            // the parent.
            std::fflush(stdout);
        });
        poll->start(20);
    });
    RunLauncher(launcher);
    delete launcher;
}

class AudioExit : public StoreFixture {};

TEST_F(AudioExit, SigtermWhileTheDeviceStartsEndsWithinTwoSecondsWithTheStoreWrittenAndNoBusLaunched)
{
    struct Row {
        const char* what;
        QString module; // empty: the program's own
    } rows[] = {
        {"the program's module on SDL, no session bus running", {}},
        {"a module whose device start never returns", QStringLiteral(PIKOTTO_STUCK_AUDIO_MODULE)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Otherwise the position stored by the first row could satisfy the checks of the second.
        QFile::remove(StorePath());
        QTemporaryDir bin; // dbus-launch, found first on the path
        QFile launch(bin.filePath("dbus-launch"));
        ASSERT_TRUE(launch.open(QIODevice::WriteOnly));
        launch.write(kHangingDbusLaunch);
        launch.close();
        launch.setPermissions(launch.permissions() | QFileDevice::ExeOwner);
        const QString launched = bin.filePath("started");

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kChildStore, StorePath());
        env.insert("PIKOTTO_AUDIO", "device");
        env.insert("SDL_AUDIODRIVER", "dummy");
        if (!row.module.isEmpty()) env.insert("PIKOTTO_AUDIO_MODULE", row.module);
        // What makes the D-Bus library launch a bus: an X display named, no bus address, no user bus.
        env.insert("DISPLAY", ":97");
        env.remove("DBUS_SESSION_BUS_ADDRESS");
        env.insert("XDG_RUNTIME_DIR", bin.path());
        env.insert("PATH", bin.path() + ":" + env.value("PATH"));
        QProcess child;
        child.setProcessEnvironment(env);
        // The filter keeps the child from running the parent test again and spawning children
        // without end.
        child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=AudioExitChild.Runs"});
        ASSERT_TRUE(child.waitForStarted());
        QByteArray out;
        while (!out.contains(kReady) && child.waitForReadyRead(10000)) out += child.readAllStandardOutput();
        ASSERT_TRUE(out.contains(kReady)) << out.constData();

        QElapsedTimer clock;
        clock.start();
        ::kill(pid_t(child.processId()), SIGTERM);
        const bool ended = child.waitForFinished(5000);
        // Cleanup comes before the assertion on ended, since a failed ASSERT returns at once and
        // would leave processes behind.
        if (!ended) child.kill();
        // The script notes its shell's pid, and exec keeps that pid, so this kills the sleep
        // itself.
        if (QFile started(launched); started.open(QIODevice::ReadOnly))
            ::kill(started.readAll().trimmed().toInt(), SIGKILL);
        child.waitForFinished();
        ASSERT_TRUE(ended);
        // An exit after 3 s passes the 5 s wait but fails here.
        EXPECT_LT(clock.elapsed(), 2000);
        // Death by an unhandled SIGTERM would count as CrashExit.
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child.exitCode(), 0);
        EXPECT_FALSE(QFile::exists(launched)) << "a session bus was launched, a process that outlives the program";
        const auto main = SettingsKey::Open("Software\\Tamaq\\Pikotto\\Main", false);
        ASSERT_TRUE(main) << "nothing stored";
        EXPECT_EQ(main->ReadInteger("Form_Left"), 70);
        EXPECT_EQ(main->ReadInteger("Form_Top"), 80);
    }
}
