#include "cards/ProgramValues.h"
#include "platform/MessageBox.h"
#include "platform/help/HelpViewer.h"
#include "platform/media/MediaPlayer.h"
#include "shell/Program.h"
#include "shell/TMainForm.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <gtest/gtest.h>

// Run from the bin/ folder of an installation, where check_install.sh puts it: the launcher, started
// the way the program starts it, takes its tunes, effects and help from share/pikotto.
TEST(InstalledLauncher, FindsItsDataInTheInstalledFolder)
{
    const QString data = QDir(QCoreApplication::applicationDirPath() + "/../share/pikotto").canonicalPath();
    ASSERT_FALSE(data.isEmpty()) << "not run from an installation";
    QStringList messages;
    SetMessageRecorder([&messages](const QString& text) { messages << text; });

    TMainForm* launcher = CreateLauncher();
    launcher->Show();
    EXPECT_EQ(AppDir, data + "/");
    EXPECT_EQ(launcher->ClickPlayer->FileName, data + "/Click.wav");
    EXPECT_TRUE(launcher->ClickPlayer->IsOpen());
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QChar(10)).toStdString();

    launcher->mIndexClick();
    auto* browser = HelpWindow() ? HelpWindow()->findChild<QTextBrowser*>("helpBrowser") : nullptr;
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->source().toLocalFile(), data + "/Pikotto.help/index.html");
    EXPECT_EQ(browser->documentTitle(), "目次");

    // Qt's own buttons in the program's language, from the translations the package depends on.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "キャンセル");

    launcher->Close();
    delete launcher;
    SetMessageRecorder({});
}
