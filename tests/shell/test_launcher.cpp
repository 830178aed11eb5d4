/*
 * Runs the launcher window, and the game windows it opens, over a settings store and a screen size
 * set for the tests. A test seeds values through SettingsKey, starts a TMainForm through the
 * fixture, drives it by calls or mouse events, then checks controls, globals and the store. The
 * launcher takes its stored values in as it starts and writes them as it closes, so seeding comes
 * before Start and looking at the store after Close. A launched game holds its caller in a modal
 * loop until it ends, so whatever ends it is queued on a timer first.
 */
#include "cards/Pictures.h"
#include "framework/Sound.h"
#include "cards/ProgramValues.h"
#include "cards/SubUnit.h"
#include "core/Random.h"
#include "framework/TfBaseForm.h"
#include "platform/Controls.h"
#include "platform/Screen.h"
#include "platform/SettingsStore.h"
#include "shell/GameCatalog.h"
#include "shell/TMainForm.h"
#include "tests/support/StoreFixture.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QTest>
#include <QTimer>

namespace {
// The true argument makes the key when it is missing, which is what allows the optional to be
// dereferenced at once; with false a missing key gives an empty optional.
SettingsKey MainKey() { return *SettingsKey::Open("Software\\Tamaq\\Pikotto\\Main", true); }

// Ends whatever game window is modal once the event loop runs, with the given menu command.
void QuitGameSoon(int result)
{
    // Must be queued before the launch. The result is captured by value because this function has
    // returned by the time the timer fires; 1 quits the game, another value quits everything.
    QTimer::singleShot(0, [result] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* game = dynamic_cast<TfBaseForm*>(w); game && game->isVisible())
                result == 1 ? game->mQuitClick() : game->mAllQuitClick();
    });
}
} // namespace

class Launcher : public StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        // The placement tests count on these two numbers, whatever display the tests run on.
        SetScreenSizeForTesting({1024, 768});
    }
    void TearDown() override
    {
        // A test may close the window itself; only one still open is closed here.
        if (launcher) Close();
        SetScreenSizeForTesting({});
    }
    TMainForm* Start()
    {
        // Replaces the pointer without deleting an earlier window, so a second Start in one test
        // needs a Close before it.
        launcher = Form::Create<TMainForm>();
        launcher->Show();
        return launcher;
    }
    void Close()
    {
        // Closing is the step that writes the values to the store, so it goes before the delete.
        launcher->Close();
        delete launcher;
        launcher = nullptr;
    }
    // Owned by the fixture between Start and Close. A test that deletes the window itself must set
    // this to null, or TearDown would close a dead object.
    TMainForm* launcher = nullptr;
};

TEST_F(Launcher, FirstStartOffersAllEightGamesAtTheDesignedPlace)
{
    DebugMode = true; // left over from an earlier run: never survives a start
    Start();
    EXPECT_EQ(QPoint(launcher->Left(), launcher->Top()), QPoint(309, 172));
    EXPECT_EQ(QSize(launcher->ClientWidth(), launcher->ClientHeight()), QSize(393, 312));
    EXPECT_TRUE(MusicEnabled);
    EXPECT_TRUE(SoundEnabled);
    EXPECT_FALSE(DebugMode);
    // Control names are a prefix and the row's name, such as iCouple, bCouple and lCouple. The
    // ASSERT stops the test before a missing control is dereferenced.
    for (const GameInfo& game : GameRows())
        for (const char* prefix : {"i", "b", "l"}) {
            const char* name = game.Name;
            auto* c = launcher->Find<GraphicControl>(QString(prefix) + name);
            ASSERT_NE(c, nullptr) << prefix << name;
            EXPECT_TRUE(c->Visible()) << prefix << name;
        }
    // The sheets are decoded when the first game window is made.
    EXPECT_TRUE(launcher->Find<Image>("BigPict")->Picture().isNull());
    // The window is thrown away without being shown: making it is enough to fill the launcher's
    // images.
    delete CreateGameWindow(0);
    EXPECT_EQ(launcher->Find<Image>("BigPict")->Picture().size(), QSize(242, 326));
    EXPECT_EQ(launcher->Find<Image>("MiniPict")->Picture().size(), QSize(178, 247));
    EXPECT_EQ(launcher->Find<Image>("CharaParent")->Picture().size(), QSize(151, 82));
}

TEST_F(Launcher, CloseStoresEveryValueAndStartReadsThemBackButCribbage)
{
    {
        SettingsKey key = MainKey();
        // End7 belongs to Cribbage, tag 7. Its stored true is not read, so the game starts as not
        // cleared and closing writes false over it; End2 is the counterpart that is read and kept.
        key.WriteBool("End7", true);
        key.WriteBool("End2", true);
        key.WriteBool("MIDISwitch", false);
    }
    Start();
    EXPECT_FALSE(MusicEnabled);
    EXPECT_TRUE(SubUnit->ClearedGames[2]);
    EXPECT_FALSE(SubUnit->ClearedGames[7]);
    // Changed in memory only, so End0 can be true in the store only if Close wrote it.
    SubUnit->ClearedGames[0] = true;
    launcher->MoveTo(100, 120);
    Close();

    SettingsKey key = MainKey();
    for (int n = 0; n < 8; ++n) EXPECT_TRUE(key.ValueExists("End" + QString::number(n))) << n;
    EXPECT_EQ(key.ReadBool("End0"), true);
    EXPECT_EQ(key.ReadBool("End2"), true);
    EXPECT_EQ(key.ReadBool("End7"), false);
    EXPECT_EQ(key.ReadBool("MIDISwitch"), false);
    EXPECT_EQ(key.ReadBool("wavSwitch"), true);
    EXPECT_EQ(key.ReadInteger("Form_Left"), 100);
    EXPECT_EQ(key.ReadInteger("Form_Top"), 120);
}

// The grain is drawn afresh at every paint, and no paint moves the deals' generator.
TEST_F(Launcher, EveryPaintGrainsTheBackgroundAnewWithoutDrawingFromTheDeals)
{
    Start();
    // FlushPaint carries out the invalidated paint at once. The strip returned is a copy of its
    // own, so the second paint cannot alter the first picture.
    const auto paint = [this] {
        launcher->Invalidate();
        launcher->FlushPaint();
        return launcher->BackingPicture().copy(0, 0, 4, launcher->ClientHeight());
    };
    // Seeded after the start, so that only the two paints lie between setting 321 and reading it
    // back.
    SetRandSeed(321);
    const QImage first = paint(), second = paint();
    EXPECT_NE(first, second);
    EXPECT_EQ(RandSeed(), 321u);
}

TEST_F(Launcher, KeepsTheWholeLauncherOnTheScreen)
{
    struct Row {
        int left, top;
        // Pulls in the right and bottom edges first, then the left and top, so the top left corner
        // wins if both cannot fit. With a width of 400, a left of 2000 becomes 1024 - 400 = 624,
        // and -40 becomes 0.
        QPoint expected(int w, int h) const
        {
            return {std::max(0, left + w > 1024 ? 1024 - w : left), std::max(0, top + h > 768 ? 768 - h : top)};
        }
    } rows[] = {{2000, 10}, {-40, -3}, {700, 700}};
    for (const Row& row : rows) {
        {
            SettingsKey key = MainKey();
            key.WriteInteger("Form_Left", row.left);
            key.WriteInteger("Form_Top", row.top);
        }
        Start();
        EXPECT_EQ(QPoint(launcher->Left(), launcher->Top()), row.expected(launcher->Width(), launcher->Height()))
            << row.left << "," << row.top;
        // Checked without expected(), so that this row does not rest on the helper's arithmetic
        // alone.
        if (row.left == 2000) { EXPECT_EQ(launcher->Left(), 1024 - launcher->Width()); }
        Close();
    }
}

TEST_F(Launcher, PlacesAtTheIntegerLimitsBringItWhollyOnTheScreen)
{
    for (int v : {INT32_MAX, INT32_MIN}) {
        {
            SettingsKey key = MainKey();
            key.WriteInteger("Form_Left", v);
            key.WriteInteger("Form_Top", v);
        }
        Start();
        // Written out directly because left + width, as the test above computes it, would overflow
        // an int at INT32_MAX.
        const QPoint expected = v > 0 ? QPoint(1024 - launcher->Width(), 768 - launcher->Height()) : QPoint(0, 0);
        EXPECT_EQ(QPoint(launcher->Left(), launcher->Top()), expected) << v;
        Close();
        // Closing stores the corrected place, not the extreme one. A missing value would read as
        // -1, which matches neither expected point.
        EXPECT_EQ(QPoint(MainKey().ReadInteger("Form_Left", -1), MainKey().ReadInteger("Form_Top", -1)), expected);
    }
}

TEST_F(Launcher, QuitReturnsToTheLauncherAndQuitAllEndsIt)
{
    Start();
    QuitGameSoon(1);
    launcher->LaunchGame(CreateGameWindow(kCouple), kCouple);
    EXPECT_TRUE(launcher->isVisible());
    EXPECT_NE(SubUnit, nullptr);
    EXPECT_EQ(launcher->Find<Bevel>("bCouple")->Style(), Bevel::Styles::Raised);

    QuitGameSoon(2);
    launcher->LaunchGame(CreateGameWindow(kGap), kGap);
    EXPECT_FALSE(launcher->isVisible());
    EXPECT_EQ(SubUnit, nullptr); // the launcher's close ran
    EXPECT_TRUE(MainKey().ValueExists("Form_Left"));
    EXPECT_TRUE(SettingsKey::Open("Software\\Tamaq\\Pikotto\\Gap", false).has_value());
    EXPECT_TRUE(SettingsKey::Open("Software\\Tamaq\\Pikotto\\Couple", false).has_value());
    // Quit all has already closed this window, so it is only deleted here and the pointer cleared
    // to keep TearDown from closing it again.
    delete launcher;
    launcher = nullptr;
}

TEST_F(Launcher, AnyButtonReleasedAnywhereOpensTheGame)
{
    Start();
    QWidget* client = launcher->ClientWidget();
    auto* bevel = launcher->Find<Bevel>("bPyramid");
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        // The press chooses the game and lowers its bevel. The release comes far from that bevel,
        // yet still inside the 393 by 312 client area, and opens the same game.
        QTest::mousePress(client, button, {}, QPoint(40, 30));
        EXPECT_EQ(bevel->Style(), Bevel::Styles::Lowered);
        bool opened = false;
        // Queued before the release, which returns only after the game has ended; that is why
        // opened can be captured by reference and checked right after.
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* game = dynamic_cast<TfBaseForm*>(w); game && game->isVisible()) {
                    opened = game->windowTitle() == "ぴらみっど";
                    game->mQuitClick();
                }
        });
        QTest::mouseRelease(client, button, {}, QPoint(300, 290));
        EXPECT_TRUE(opened);
        EXPECT_EQ(bevel->Style(), Bevel::Styles::Raised);
    }
}

TEST_F(Launcher, EveryRowOfTheGameTableOpensItsOwnWindowSetUpByIt)
{
    Start();
    // By tag: what each window is, as stored settings and help pages know it.
    const struct Want {
        const char *caption, *gameName;
        int helpTopic;
        TRGB colour;
        int cardSize, cardCount, height, fixedWidth; // 0: sizeable
    } wants[] = {
        {"ぴらみっど", "Pyramid", 2, {150, 150, 50}, 1, 0, 474, 634},
        {"ぎゃっぷ", "Gap", 7, {230, 180, 180}, 2, 0, 470, 0},
        {"かっぷる", "Couple", 10, {150, 150, 150}, 2, 52, 470, 410},
        {"じん・らみー", "Ginrami", 13, {180, 230, 230}, 1, 0, 470, 0},
        {"ぱずるかーど", "Puzzle", 19, {100, 150, 100}, 1, 11, 450, 550},
        {"よつばの くろーばー", "Fifteen", 22, {100, 175, 100}, 1, 48, 440, 630},
        {"くろんだいく", "Crondike", 25, {100, 100, 150}, 1, 52, 470, 0},
        {"くりべっじ", "Cribage", 46, {50, 50, 50}, 1, 52, 470, 0},
    };
    // The array is indexed by tag, so a game added to the catalog does not compile here until it
    // has its own row.
    static_assert(std::size(wants) == kGameCount);
    for (int tag = 0; tag < kGameCount; ++tag) {
        const GameInfo& row = GameRows()[std::size_t(tag)];
        const Want& want = wants[tag];
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(row.Tag, tag) << "each row stands at its own tag";
        TfBaseForm* game = CreateGameWindow(row.Tag);
        ASSERT_NE(game, nullptr);
        game->Show();
        EXPECT_EQ(game->Tag, tag);
        EXPECT_EQ(game->Caption(), QString::fromUtf8(want.caption));
        EXPECT_EQ(game->GameName, want.gameName);
        EXPECT_EQ(game->HelpTopic, want.helpTopic);
        EXPECT_EQ(game->BackColor, want.colour) << "nothing stored";
        EXPECT_EQ(game->CardSize, want.cardSize);
        EXPECT_EQ(game->CardCount, want.cardCount);
        EXPECT_EQ(game->Height(), want.height);
        if (want.fixedWidth) { EXPECT_EQ(game->Width(), want.fixedWidth); }
        EXPECT_FALSE(game->windowIcon().isNull()) << "the launcher's icon i" << row.Name;
        game->Close();
        delete game;
    }
    // Valid tags run from 0 to kGameCount - 1; the nearest value on either side gives null.
    EXPECT_EQ(CreateGameWindow(kGameCount), nullptr);
    EXPECT_EQ(CreateGameWindow(-1), nullptr);
}

// The launcher's own title bar and task bar entry show the program's icon, with its finer drawings.
TEST_F(Launcher, LauncherWindowCarriesTheProgramIcon)
{
    Start();
    const QIcon icon = launcher->windowIcon();
    const QSize size = kProgramPictureSize;
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{size, size * 2, size * 3}));
    // QImage equality also compares the pixel format, hence the conversion to RGB32 first.
    EXPECT_EQ(icon.pixmap(size).toImage().convertToFormat(QImage::Format_RGB32), ProgramPicture(kProgramPicture, size));
}

// The title bar and the task bar at 2x and 3x get the finer drawings, not the 1x icon enlarged: asked
// for a logical size at a ratio (a window on a finer screen), and asked for the pixel size alone (the
// X11 window system's icon list, one entry per size the icon offers).
TEST_F(Launcher, GameWindowIconsOfferEveryRatiosDrawing)
{
    Start();
    constexpr QSize kIconSize(32, 32);
    for (const GameInfo& row : GameRows()) {
        SCOPED_TRACE(row.Name);
        TfBaseForm* game = CreateGameWindow(row.Tag);
        ASSERT_NE(game, nullptr);
        game->Show();
        const QIcon icon = game->windowIcon();
        EXPECT_EQ(icon.availableSizes(), (QList<QSize>{kIconSize, kIconSize * 2, kIconSize * 3}));
        const QString picture = "i" + QString(row.Name);
        for (int ratio : {1, 2, 3}) {
            const QImage drawing = ProgramPicture(picture, kIconSize, ratio);
            // At ratio 2 these ask for 32 by 32 at 2x and for 64 by 64 at 1x; both must give the
            // same 64 pixel drawing.
            for (const QPixmap& pixmap : {icon.pixmap(kIconSize, ratio), icon.pixmap(kIconSize * ratio, 1)}) {
                EXPECT_EQ(pixmap.size(), kIconSize * ratio) << ratio << "x";
                EXPECT_EQ(pixmap.toImage().convertToFormat(QImage::Format_RGB32), drawing) << ratio << "x";
            }
        }
        game->Close();
        delete game;
    }
}
