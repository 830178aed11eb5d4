#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {
// Generous: the suite runs a test per core, and an X server, two buses and a reader start here.
constexpr int kWaitMs = 45000;
constexpr int kSayTries = 90, kSayIntervalMs = 500;

// A process of the test's own, ended when the test ends.
struct Child {
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
    ~Child()
    {
        if (process->state() == QProcess::NotRunning) return;
        process->terminate();
        if (!process->waitForFinished(2000)) process->kill(), process->waitForFinished(2000);
    }
};

// Reads lines of `child` until one starts with `prefix`; every line read goes to `lines`.
bool ReadUntil(QProcess& child, const QString& prefix, QStringList* lines = nullptr)
{
    for (;;) {
        while (child.canReadLine()) {
            const QString line = QString::fromUtf8(child.readLine()).chopped(1);
            if (lines) lines->append(line);
            if (line.startsWith(prefix)) return true;
        }
        if (!child.waitForReadyRead(kWaitMs)) return false;
    }
}

QString Missing()
{
    for (const char* tool : {"Xvfb", "dbus-daemon"})
        if (QStandardPaths::findExecutable(tool).isEmpty()) return QString("%1 is not installed").arg(tool);
    if (!QFileInfo::exists("/usr/libexec/at-spi-bus-launcher")) return "at-spi2-core is not installed";
    if (QProcess::execute("/usr/bin/python3", {"-c", "import pyatspi"}) != 0) return "python3-pyatspi is not installed";
    return {};
}
} // namespace

// A dealt Pyramid read from outside through Qt's AT-SPI bridge, on an X server and a session bus of the
// test's own (the accessibility bus starts on it as on a desktop), as a screen reader reads it.
TEST(AtspiBridge, AScreenReaderReadsTheDealtCardsByNameAndHearsWhatTheWindowSays)
{
    if (const QString missing = Missing(); !missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    QTemporaryDir home;
    Child x, bus, game, reader;

    // The accessibility bus starts from the session bus with its environment: its socket lies in the
    // test's own runtime folder, not in one a desktop of the same user may be using.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", home.path());
    env.insert("XDG_CONFIG_HOME", home.path());
    env.insert("HOME", home.path());
    x.process->start("Xvfb", {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
    ASSERT_TRUE(x.process->waitForReadyRead(kWaitMs)) << "the X server tells its display";
    const QString display = ":" + QString::fromUtf8(x.process->readLine()).trimmed();
    env.insert("DISPLAY", display);
    bus.process->setProcessEnvironment(env);
    bus.process->start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
    ASSERT_TRUE(bus.process->waitForReadyRead(kWaitMs)) << "the bus tells its address";
    const QString address = QString::fromUtf8(bus.process->readLine()).trimmed();

    env.insert("DBUS_SESSION_BUS_ADDRESS", address);
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    env.insert("PIKOTTO_SEED", "5");
    env.insert("PIKOTTO_AUDIO", "null");
    game.process->setProcessEnvironment(env);
    reader.process->setProcessEnvironment(env);

    game.process->start(PIKOTTO_ATSPI_CHILD, {"pyramid"});
    ASSERT_TRUE(ReadUntil(*game.process, "ready")) << game.process->readAllStandardError().toStdString();
    const QString said = "ためしに言います";
    reader.process->start("/usr/bin/python3", {PIKOTTO_ATSPI_READER, said});
    QStringList tree;
    ASSERT_TRUE(ReadUntil(*reader.process, "listening", &tree)) << reader.process->readAllStandardError().toStdString();

    // depth, role, name, description
    const QRegularExpression cardName(
        "^((スペード|ハート|ダイヤ|クラブ)の(エース|[2-9]|10|ジャック|クイーン|キング)|裏向きのカード)$");
    int faces = 0, backs = 0, described = 0, status = 0;
    for (const QString& line : tree) {
        const QStringList f = line.split('\t');
        if (f.size() < 4) continue;
        if (f[1] == "status bar") ++status;
        if (f[1] != "image" || !cardName.match(f[2]).hasMatch()) continue;
        (f[2] == "裏向きのカード" ? backs : faces)++;
        if (!f[3].isEmpty()) ++described;
    }
    EXPECT_EQ(faces + backs, 28) << "the pyramid's cards (the stock is named as the stock)\n"
                                 << tree.join('\n').toStdString();
    EXPECT_GE(faces, 7) << "at least the bottom row shows its faces";
    EXPECT_EQ(described, faces + backs) << "each says where it lies";
    EXPECT_EQ(status, 1);

    // The bridge learns of the reader's listener a moment after it has asked: the window says it again
    // until it is heard.
    QStringList heard;
    for (int tries = 0; tries < kSayTries && !heard.join('\n').contains("heard"); ++tries) {
        game.process->write(("say " + said + "\n").toUtf8());
        game.process->waitForBytesWritten(kWaitMs);
        if (reader.process->waitForReadyRead(kSayIntervalMs))
            while (reader.process->canReadLine()) heard << QString::fromUtf8(reader.process->readLine()).chopped(1);
    }
    ASSERT_FALSE(heard.isEmpty()) << "no spoken event came";
    EXPECT_EQ(heard.back(), "heard status bar\t" + said);
    game.process->write("quit\n");
    game.process->waitForBytesWritten(kWaitMs);
    EXPECT_TRUE(game.process->waitForFinished(kWaitMs));
}
