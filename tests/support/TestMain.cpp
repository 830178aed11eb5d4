#include "platform/MessageBox.h"
#include "platform/SettingsStore.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Every test binary runs headless, silent, with a settings store of its own, so tests never touch the
// user's; a message box would wait for a person, so messages go to the log unless a test records them.
int main(int argc, char** argv)
{
    // The offscreen platform draws no frame; without this it pretends to, and shifts windows by it.
    QTemporaryDir platformDir;
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM", "offscreen");
    if (platform == "offscreen") {
        QFile config(platformDir.filePath("offscreen.json"));
        if (config.open(QIODevice::WriteOnly))
            config.write(R"({"windowFrameMargins": false,
            "screens": [{"name": "Offscreen", "x": 0, "y": 0, "width": 800, "height": 600,
                         "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config.fileName()).toLocal8Bit());
    }
    if (qEnvironmentVariableIsEmpty("PIKOTTO_AUDIO")) qputenv("PIKOTTO_AUDIO", "null");
    QApplication app(argc, argv);
    QApplication::setApplicationName("Pikotto");
    QTemporaryDir dir;
    SettingsKey::SetStoreFile(dir.filePath("Pikotto.conf"));
    SetMessageRecorder([](const QString& text) { qWarning("message box: %s", qPrintable(text)); });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
