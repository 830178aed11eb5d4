/*
 * Exercises the help viewer on the installed pages and on small folders made for the purpose. A
 * context number is resolved to a page, falling back to the contents, and shown in one shared
 * window that is reused until CloseHelp deletes it. Searches, the window's placement and its use
 * beside modal windows are checked as well. The window belongs to the process and not to a test,
 * so the fixture closes it after each one.
 */
#include "platform/Screen.h"
#include "platform/help/HelpViewer.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// The help as the build copies it beside the program, which is where the tests run from.
QString ProgramHelpFile() { return QCoreApplication::applicationDirPath() + "/Pikotto.hlp"; }

QTextBrowser* Browser()
{
    // The browser is found by object name inside the help window. Null means that no help is open,
    // which ShownFile turns into an empty name.
    return HelpWindow() != nullptr ? HelpWindow()->findChild<QTextBrowser*>("helpBrowser") : nullptr;
}

QString ShownFile()
{
    QTextBrowser* browser = Browser();
    return browser != nullptr ? QFileInfo(browser->source().toLocalFile()).fileName() : QString();
}

class Help : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without the copied pages the other expectations would fail for no clear reason, so this
        // stops first and names the folder.
        ASSERT_TRUE(QFileInfo::exists(HelpFolder(ProgramHelpFile()) + "/index.html"))
            << "help pages not copied to " << HelpFolder(ProgramHelpFile()).toStdString();
    }
    void TearDown() override { CloseHelp(); }
};

struct Topic {
    // The numbers have gaps; those between them belong to no page of their own.
    int context;
    const char* page;
    const char* title;
};

TEST_F(Help, EveryContextNumberOpensItsPage)
{
    const Topic topics[] = {
        {1, "launcher.html", "Pikotto の使い方"},
        {2, "pyramid.html", "ぴらみっど"},
        {7, "gap.html", "ぎゃっぷ"},
        {10, "couple.html", "かっぷる"},
        {13, "ginrummy.html", "じん・らみー"},
        {19, "puzzle.html", "ぱずるかーど"},
        {22, "clover.html", "よつばの くろーばー"},
        {25, "klondike.html", "くろんだいく"},
        {46, "cribbage.html", "くりべっじ"},
    };
    for (const Topic& t : topics) {
        SCOPED_TRACE(t.context);
        // The number is resolved without a window first, so a wrong mapping can be told from a
        // page that fails to load.
        EXPECT_EQ(QFileInfo(HelpTopicPage(ProgramHelpFile(), t.context)).fileName(), t.page);
        ShowHelpTopic(ProgramHelpFile(), t.context);
        ASSERT_NE(HelpWindow(), nullptr);
        EXPECT_TRUE(HelpWindow()->isVisible());
        EXPECT_EQ(ShownFile(), t.page);
        EXPECT_EQ(Browser()->documentTitle(), QString::fromUtf8(t.title));
        // Pages are written, not stubs: each game page says how its menu is used.
        EXPECT_TRUE(Browser()->toPlainText().contains("メニュー"));
    }
}

TEST_F(Help, UnknownNumbersAndTheContentsCommandShowTheContents)
{
    // 3 and 45 fall in gaps between known numbers, 999 lies above them, and 0 and -1 lie below.
    for (int context : {0, 3, 45, 999, -1}) {
        SCOPED_TRACE(context);
        EXPECT_EQ(QFileInfo(HelpTopicPage(ProgramHelpFile(), context)).fileName(), "index.html");
        ShowHelpTopic(ProgramHelpFile(), context);
        EXPECT_EQ(ShownFile(), "index.html");
    }
    // Moves away from the contents first, so that the contents command has something to change.
    ShowHelpTopic(ProgramHelpFile(), 2);
    ShowHelpContents(ProgramHelpFile());
    EXPECT_EQ(ShownFile(), "index.html");
    EXPECT_EQ(HelpWindow()->focusWidget(), HelpWindow()->findChild<QLineEdit*>("helpSearch"));
}

TEST_F(Help, ContentsLinkEveryTopic)
{
    ShowHelpContents(ProgramHelpFile());
    const QString html = Browser()->toHtml();
    for (const char* page : {"launcher.html", "pyramid.html", "gap.html", "couple.html", "ginrummy.html", "puzzle.html",
                             "clover.html", "klondike.html", "cribbage.html", "characters.html"})
        EXPECT_TRUE(html.contains(page)) << page;
}

TEST_F(Help, OneWindowIsReusedAndClosed)
{
    ShowHelpTopic(ProgramHelpFile(), 2);
    // A QPointer becomes null when its object is destroyed, so the check after CloseHelp proves
    // that the window was deleted and not merely hidden.
    QPointer<QWidget> first = HelpWindow();
    ShowHelpTopic(ProgramHelpFile(), 7);
    EXPECT_EQ(HelpWindow(), first.data());
    EXPECT_EQ(ShownFile(), "gap.html");
    CloseHelp();
    EXPECT_EQ(HelpWindow(), nullptr);
    EXPECT_TRUE(first.isNull());
    CloseHelp(); // closing twice is harmless
}

TEST_F(Help, MissingHelpSaysSoInTheWindow)
{
    QTemporaryDir empty;
    // Neither this file nor a folder beside it exists. The viewer still opens and names the folder
    // it looked for, and a search gives no hits instead of failing.
    const QString helpFile = empty.filePath("Pikotto.hlp");
    EXPECT_TRUE(HelpTopicPage(helpFile, 2).isEmpty());
    ShowHelpTopic(helpFile, 2);
    ASSERT_NE(Browser(), nullptr);
    EXPECT_TRUE(Browser()->toPlainText().contains("ヘルプが見つかりません"));
    EXPECT_TRUE(Browser()->toPlainText().contains("Pikotto.help"));
    ShowHelpContents(helpFile);
    EXPECT_TRUE(Browser()->toPlainText().contains("ヘルプが見つかりません"));
    EXPECT_TRUE(SearchHelp(helpFile, "ぺあ").isEmpty());
}

TEST_F(Help, MappedPageThatIsMissingFallsBackToTheContents)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("Old.help"));
    // The file closes as f goes out of scope, so the text is on disk when the lambda returns. A
    // failed ASSERT inside leaves the lambda, not the test.
    const auto write = [&](const QString& name, const QByteArray& text) {
        QFile f(dir.filePath("Old.help/" + name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    write("index.html", "<html><head><title>Contents</title></head><body>top</body></html>");
    write("a.html", "<html><head><title>A</title></head><body>a</body></html>");
    // Each mapping is a number and a page name. The comment line and the malformed one must not
    // disturb the others; 6 is mapped properly, but its page was not written.
    write("contexts.txt", "# comment\n5 a.html\n6 gone.html\nbad line\n");
    const QString helpFile = dir.filePath("Old.hlp");
    EXPECT_EQ(QFileInfo(HelpTopicPage(helpFile, 5)).fileName(), "a.html");
    EXPECT_EQ(QFileInfo(HelpTopicPage(helpFile, 6)).fileName(), "index.html");
}

TEST_F(Help, SearchFindsPagesByEveryWord)
{
    // Drops the folders but keeps the order of the hits.
    const auto files = [](const QList<HelpSearchHit>& hits) {
        QStringList names;
        for (const HelpSearchHit& h : hits) names << QFileInfo(h.page).fileName();
        return names;
    };
    EXPECT_TRUE(files(SearchHelp(ProgramHelpFile(), "のっく")).contains("ginrummy.html"));
    EXPECT_FALSE(files(SearchHelp(ProgramHelpFile(), "のっく")).contains("pyramid.html"));
    // Two words separated by a space must both occur, which narrows the hits to a single page.
    EXPECT_EQ(files(SearchHelp(ProgramHelpFile(), "ぺあろいやる ひず・のっぶ")), QStringList{"cribbage.html"});
    // Half-width and lower-case input finds the full-width "ＢＧＭ" of the pages.
    EXPECT_TRUE(files(SearchHelp(ProgramHelpFile(), "bgm")).contains("launcher.html"));
    EXPECT_TRUE(SearchHelp(ProgramHelpFile(), "存在しない言葉ですよ").isEmpty());
    const QList<HelpSearchHit> hits = SearchHelp(ProgramHelpFile(), "くりべっじ");
    ASSERT_FALSE(hits.isEmpty());
    EXPECT_EQ(QFileInfo(hits.front().page).fileName(), "index.html"); // contents order
}

TEST_F(Help, SearchFieldListsTheHitsAsLinks)
{
    ShowHelpContents(ProgramHelpFile());
    auto* search = HelpWindow()->findChild<QLineEdit*>("helpSearch");
    ASSERT_NE(search, nullptr);
    // Setting the text alone is followed by Return, the key that starts the search.
    search->setText("ふぃふてぃーん");
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_TRUE(Browser()->toPlainText().contains("くりべっじ"));
    EXPECT_TRUE(Browser()->toHtml().contains("cribbage.html"));

    search->setText("<b>なし</b>");
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_TRUE(Browser()->toPlainText().contains("見つかりませんでした"));
    EXPECT_TRUE(Browser()->toPlainText().contains("<b>なし</b>")); // shown as typed, not as markup
}

// Game windows are modal; help opened from one must not be blocked by it.
TEST_F(Help, UsableWhileAModalWindowShows)
{
    // Finds the contents button by how its label begins, then clicks at its centre, converted to
    // the coordinates of the help window.
    const auto clickContents = [] {
        QPushButton* contents = nullptr;
        for (QPushButton* b : HelpWindow()->findChildren<QPushButton*>())
            if (b->text().startsWith("目次")) contents = b;
        ASSERT_NE(contents, nullptr);
        QWindow* window = HelpWindow()->windowHandle();
        ASSERT_NE(window, nullptr);
        // Through the window, so that modality applies as it does to a player's click.
        QTest::mouseClick(window, Qt::LeftButton, {}, contents->mapTo(HelpWindow(), contents->rect().center()));
    };

    // On the heap, so that it can be deleted halfway through while the help stays open.
    auto* game = new QDialog;
    game->setWindowModality(Qt::ApplicationModal);
    game->show();
    ShowHelpTopic(ProgramHelpFile(), 2);
    ASSERT_EQ(ShownFile(), "pyramid.html");
    clickContents();
    EXPECT_EQ(ShownFile(), "index.html");

    // The game window goes while the help stays open; the next game's help opens in the same window.
    delete game;
    auto* next = new QDialog;
    next->setWindowModality(Qt::ApplicationModal);
    next->show();
    ShowHelpTopic(ProgramHelpFile(), 7);
    ASSERT_EQ(ShownFile(), "gap.html");
    clickContents();
    EXPECT_EQ(ShownFile(), "index.html");
    delete next;
}

// The help opens over the window it was opened from and wholly on the screen's available area,
// title bar included.
TEST_F(Help, OpensOverItsWindowAndWhollyOnTheScreen)
{
    constexpr int kFrame = 4, kCaption = 19; // the nominal frame, the offscreen platform drawing none
    // The help's client area is 680 by 540 where it fits, so with its frame it takes 688 by 567.
    // In the second case the game's centre is (615, 515): x = 615 - 344 = 271, while y would be
    // 231 and is held at 768 - 567 = 201. In the third, x = 850 - 344 = 506 is held at 1024 - 688
    // = 336, and a negative y becomes 0. On the small screen the size shrinks to 640 - 8 = 632 by
    // 480 - 27 = 453.
    struct Case {
        const char* what;
        QSize screen;
        QRect game; // the game window's client area
        QRect
            wanted; // the help window's frame corner and size: the frame centred on the game's, then kept on the screen
    } cases[] = {
        {"centred over its window", {1024, 768}, {172, 135, 680, 540}, {168, 121, 680, 540}},
        {"moved up where it would run below", {1024, 768}, {300, 280, 630, 470}, {271, 201, 680, 540}},
        {"moved left off the right edge", {1024, 768}, {700, 100, 300, 200}, {336, 0, 680, 540}},
        {"shrunk to a small screen", {640, 480}, {0, 23, 630, 470}, {0, 0, 632, 453}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the help opens, because its place is worked out from this size.
        SetScreenSizeForTesting(c.screen);
        QDialog game;
        game.setGeometry(c.game);
        game.setWindowModality(Qt::ApplicationModal);
        game.show();
        ShowHelpTopic(ProgramHelpFile(), 2);
        ASSERT_NE(HelpWindow(), nullptr);
        // For a top-level widget pos() is the frame's corner while size() leaves the frame out, so
        // the frame and title bar are added below before testing that it fits.
        const QRect help(HelpWindow()->pos(), HelpWindow()->size());
        EXPECT_EQ(help, c.wanted);
        const QRect outer(help.topLeft(), help.size() + QSize(2 * kFrame, 2 * kFrame + kCaption));
        EXPECT_TRUE(QRect(QPoint(), c.screen).contains(outer));
        // Closed so that the next case opens a new window and places it afresh.
        CloseHelp();
    }
    // An empty size drops the override for the tests that follow.
    SetScreenSizeForTesting({});
}

} // namespace
