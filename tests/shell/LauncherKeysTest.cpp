/*
 * Opens games from the launcher by key presses and one mouse click, then checks which game came
 * and where the keyboard focus ended. The press that opens a game runs pending events before it
 * returns, so OpenAndQuit queues its observer first and lets it run inside the press. The observer
 * leaves its findings in two fields of the fixture, which the tests read after the press has
 * returned.
 */
#include "framework/GameTable.h"
#include "framework/TfBaseForm.h"
#include "platform/Controls.h"
#include "platform/Screen.h"
#include "platform/help/HelpViewer.h"
#include "shell/GameCatalog.h"
#include "shell/TMainForm.h"
#include "tests/keyplay/KeyDriver.h"
#include "tests/support/LauncherFixture.h"

#include <QApplication>
#include <QFileInfo>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

namespace {
// The visibility check matters because Qt also lists hidden top-level windows; null means no game
// is showing.
TfBaseForm* ShownGame()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* game = dynamic_cast<TfBaseForm*>(w); game && game->isVisible()) return game;
    return nullptr;
}

constexpr TablePlace Icon(GameTag tag) { return {TablePlace::Kind::Button, tag}; }
} // namespace

class LauncherKeys : public LauncherFixture {
protected:
    void TearDown() override
    {
        // The F1 test leaves its help window open, so it is closed here, ahead of the base
        // teardown.
        CloseHelp();
        LauncherFixture::TearDown();
    }
    // Opens a game by `open`; notes what the press showed and which game came, then quits it.
    void OpenAndQuit(const std::function<void()>& open)
    {
        bevelLowered = false;
        opened.clear();
        QTimer::singleShot(0, launcher, [this] {
            // Runs inside the press, which lets pending events run once the bevel is down.
            for (const GameInfo& game : GameRows())
                if (launcher->Find<Bevel>("b" + QString(game.Name))->Style() == Bevel::Styles::Lowered)
                    bevelLowered = true;
            // Queued from inside the first timer, so it fires on a later turn of the event loop.
            // If no game is showing then, opened stays empty and the caller's comparison fails.
            QTimer::singleShot(0, [this] {
                if (TfBaseForm* game = ShownGame()) {
                    opened = game->GameName;
                    game->mQuitClick();
                }
            });
        });
        open();
    }
    bool bevelLowered = false;
    QString opened;
};

TEST_F(LauncherKeys, ReturnOrSpaceOpensTheFocusedGameAsAClickDoesAndTheFocusComesBackToItsIcon)
{
    struct Row {
        std::vector<int> keys;
        GameTag game;
    } rows[] = {
        {{Qt::Key_Return}, kPyramid},
        {{Qt::Key_Right, Qt::Key_Space}, kGap},
        {{Qt::Key_Down, Qt::Key_Right, Qt::Key_Right, Qt::Key_Return}, kCrondike},
        {{Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space}, kGinRami},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(GameRow(row.game).Name);
        // The row before left the focus on its own game, so each row goes back to the same icon.
        launcher->Keys().Focus(Icon(kPyramid));
        // All keys but the last only move the focus: for kCrondike, Down, Right, Right go first
        // and Return opens.
        for (std::size_t i = 0; i + 1 < row.keys.size(); ++i) Press(*launcher, row.keys[i]);
        OpenAndQuit([&] { Press(*launcher, row.keys.back()); });
        EXPECT_TRUE(bevelLowered) << "the bevel goes down as under a click";
        EXPECT_EQ(opened, GameRow(row.game).GameName);
        EXPECT_TRUE(launcher->isVisible());
        EXPECT_EQ(launcher->Keys().Focused(), Icon(row.game));
        EXPECT_TRUE(launcher->Keys().MarkShown());
    }

    // A game opened by the mouse leaves the focus on its icon too.
    OpenAndQuit([&] { QTest::mouseClick(launcher->ClientWidget(), Qt::LeftButton, {}, QPoint(210, 30)); });
    EXPECT_EQ(opened, "Couple");
    EXPECT_EQ(launcher->Keys().Focused(), Icon(kCouple));
    // A click moves the focus without showing its mark, unlike the key presses above.
    EXPECT_FALSE(launcher->Keys().MarkShown());
}

TEST_F(LauncherKeys, F1ShowsTheLaunchersTopic)
{
    Press(*launcher, Qt::Key_F1);
    ASSERT_NE(HelpWindow(), nullptr);
    auto* browser = HelpWindow()->findChild<QTextBrowser*>("helpBrowser");
    EXPECT_EQ(QFileInfo(browser->source().toLocalFile()).fileName(), "launcher.html");
}
