#include "platform/MessageBox.h"
#include "platform/SettingsStore.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Every test binary runs headless, silent, with a settings store of its own, so tests never touch the
// user's; a message box would wait for a person, so messages go to the log unless a test records them.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("PIKOTTO_AUDIO")) qputenv("PIKOTTO_AUDIO", "null");
    QApplication app(argc, argv);
    QApplication::setApplicationName("Pikotto");
    QTemporaryDir dir;
    SettingsKey::SetStoreFile(dir.filePath("Pikotto.conf"));
    SetMessageRecorder([](const QString& text) { qWarning("message box: %s", qPrintable(text)); });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
