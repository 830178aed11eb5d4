/*
 * Sends key presses to a modal game window and its dialog and notes which help page is on view
 * after each step. The steps run from a zero timer inside ShowModal(), and the notes are compared
 * once the window has closed. ShownPage turns the state of the help window into a file name that
 * can be compared.
 */
#include "cards/ProgramValues.h"
#include "framework/TfBaseForm.h"
#include "platform/help/HelpViewer.h"
#include "tests/support/GameFixture.h"

#include <QFileInfo>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

namespace {
// A game window with Gap's help topic.
class GapLike : public TfBaseForm {
public:
    void FormShow() override
    {
        GameName = "Probe";
        // The test expects this topic to open gap.html.
        HelpTopic = 7;
        DefaultWidth = 630;
        DefaultHeight = 470;
        CardSize = 2;
        TfBaseForm::FormShow();
    }
};

// Empty when there is no help window, no browser in it, or the window is hidden.
QString ShownPage()
{
    auto* browser = HelpWindow() ? HelpWindow()->findChild<QTextBrowser*>("helpBrowser") : nullptr;
    return browser && HelpWindow()->isVisible() ? QFileInfo(browser->source().toLocalFile()).fileName() : QString();
}

// The key goes to the window's native handle, so the window must have been shown first.
void PressOn(QWidget* window, Qt::Key key) { QTest::keyClick(window->windowHandle(), key); }
} // namespace

class HelpKeys : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        HelpFile = AppDir + "Pikotto.hlp";
        game = Form::Create<GapLike>();
    }
    void TearDown() override
    {
        // Keeps a help window left by a failed test from reaching the next one.
        CloseHelp();
        delete game;
        GameFixture::TearDown();
    }
    GapLike* game = nullptr;
};

TEST_F(HelpKeys, F1ShowsTheWindowsTopicEscapeClosesTheHelpAndItGoesWithItsGameWindow)
{
    std::vector<QString> shown;
    QTimer::singleShot(0, game, [&] {
        PressOn(game, Qt::Key_F1);
        shown.push_back(ShownPage());
        PressOn(HelpWindow(), Qt::Key_Escape);
        shown.push_back(ShownPage());

        // A dialog of the game's shows the game's topic.
        auto* dialog = Form::Create<Form>(game);
        dialog->Show();
        PressOn(dialog, Qt::Key_F1);
        shown.push_back(ShownPage());
        delete dialog;
        // The help is not closed by hand after the second F1, so the last check can show that none
        // outlives the game window.
        game->mQuitClick();
    });
    game->ShowModal();
    EXPECT_EQ(shown, (std::vector<QString>{"gap.html", "", "gap.html"}));
    EXPECT_EQ(ShownPage(), "") << "the help opened from the game window closes with it";
}
