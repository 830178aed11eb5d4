/*
 * Drives the puzzle window by mouse, keys and menu, and checks cards, board, timers, music and
 * painted pixels. A click that moves a card returns only after the slide and, when it solves the
 * puzzle, after the whole ending, so a test can look at the result straight after ClickCard.
 * Moments in between are reached by timers that fire inside that wait: Driver polls each
 * millisecond, a single shot acts once. Where single frames matter, the window's own timer is
 * slowed to kNever and the test calls its handler itself.
 */
#include "core/Random.h"
#include "framework/Announcer.h"
#include "platform/SettingsStore.h"
#include "platform/Timer.h"
#include "platform/media/MediaPlayer.h"
#include "solitaire/puzzle/TfNewPuzzle.h"
#include "tests/support/GameFixture.h"
#include "tests/support/KeyActCheck.h"

#include <QTest>
#include <QTimer>
#include <map>

namespace {
using B = PuzzleBoard;

class PuzzleWindow : public GameFixture {
protected:
    void TearDown() override
    {
        // The window goes before the base fixture is torn down. A test that opened none is fine
        // too, since w starts as null.
        delete w;
        // The variable belongs to the whole process and would fix the deals of later tests if it
        // stayed.
        qunsetenv("PIKOTTO_SEED");
        GameFixture::TearDown();
    }
    void Open()
    {
        // Lets one test open the window several times, each time with a new one.
        delete w;
        w = Form::Create<TfNewPuzzle>();
        w->Show();
    }
    // A started game whose card n has rank ranks[n] (hearts).
    void Start(std::array<int, 11> ranks)
    {
        // Starting first puts the window into play with a random deal. The ranks are then replaced
        // both in the deck and on the card controls, because the two must agree, and DealCards
        // lays the cards out again.
        w->mStartClick();
        for (int n = 0; n < 11; ++n) {
            w->Deck[std::size_t(n)] = {1, ranks[std::size_t(n)]};
            w->Card(n)->Suit = 1;
            w->Card(n)->Rank = ranks[std::size_t(n)];
        }
        w->DealCards();
    }
    void ClickAt(QPoint p) { QTest::mouseClick(w->ClientWidget(), Qt::LeftButton, {}, p); }
    // Uses the card's present bounds, so the click follows a card that has already slid.
    void ClickCard(int n) { ClickAt(w->Card(n)->BoundsRect().center()); }
    QPoint At(int n) const { return w->Card(n)->BoundsRect().topLeft(); }
    bool Off(int n) const { return At(n) == QPoint(kOffTableLeft, 0); }
    std::set<int> ActiveCards() const
    {
        std::set<int> active;
        for (int n = 0; n < 11; ++n)
            if (w->Card(n)->Active) active.insert(n);
        return active;
    }
    // Keeps only what follows the last slash, so the tests do not depend on the folder of the
    // music files.
    QString Music() const { return w->MidiPlayer->FileName.section('/', -1); }
    // Black pixels of the message in the middle of the client area, where no card covers the board.
    int MessageInk() const
    {
        const QImage& shown = w->BackingPicture();
        // The message picture is 320 by 64 and is centred in the client area.
        const QRect box((w->ClientWidth() - 320) / 2, (w->ClientHeight() - 64) / 2, 320, 64);
        std::vector<QRect> cards;
        for (int n = 0; n < 11; ++n) cards.push_back(w->Card(n)->BoundsRect());
        int ink = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) {
                // Pixels under a card are left out, since black in its face would count as message
                // text.
                bool covered = false;
                for (const QRect& c : cards) covered = covered || c.contains(x, y);
                ink += !covered && shown.pixel(x, y) == qRgb(0, 0, 0);
            }
        return ink;
    }
    // Calls `step` from the event loop every millisecond while `running` holds, for timers a test drives
    // itself: their own interval is made too long to fire.
    struct Driver {
        // Destroying the timer stops the calls. The steps refer to the test's local variables, so
        // a Driver has to be declared after them and is then destroyed first.
        QTimer timer;
        Driver(std::function<void()> step)
        {
            QObject::connect(&timer, &QTimer::timeout, std::move(step));
            timer.start(1);
        }
    };
    static constexpr int kNever = 1000000;
    // The ranks in order: sliding card 10 out and back solves it.
    void WinBySlidingOutAndBack()
    {
        Start({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
        // Dealing the solved order does not end the game by itself, so the card has to leave its
        // place and return. The second click is aimed at where the first one left it.
        ClickCard(10);
        ClickCard(10);
    }

    TfNewPuzzle* w = nullptr;
};

TEST_F(PuzzleWindow, OpensAtItsFixedSizeWithElevenCardsOffTheTable)
{
    {
        // The stored size differs from the window's own so that the checks can tell them apart:
        // 900 by 700 must be ignored, while the position (12, 34) is taken over.
        auto key = SettingsKey::Open("Software\\Tamaq\\Pikotto\\Puzzle", true);
        key->WriteInteger("Form_Width", 900);
        key->WriteInteger("Form_Height", 700);
        key->WriteInteger("Form_Left", 12);
        key->WriteInteger("Form_Top", 34);
    }
    Open();
    EXPECT_EQ(QSize(w->Width(), w->Height()), QSize(550, 450));
    EXPECT_EQ(QPoint(w->Left(), w->Top()), QPoint(12, 34));
    EXPECT_EQ(w->iBack->Picture().size(), QSize(100, 126));
    EXPECT_EQ(w->iCard->Picture().size(), QSize(84, 108));
    EXPECT_EQ(w->LastImage->Picture().size(), QSize(320, 64));
    EXPECT_EQ(w->Timer1->Interval(), 50);
    EXPECT_EQ(w->LastTimer->Interval(), 100);
    EXPECT_FALSE(w->Timer1->Enabled());
    EXPECT_FALSE(w->LastTimer->Enabled());
    for (int n = 0; n < 11; ++n) {
        ASSERT_NE(w->Card(n), nullptr);
        EXPECT_TRUE(Off(n)) << n;
        EXPECT_EQ(w->Card(n)->Tag, n);
        EXPECT_EQ(w->Card(n)->FaceUp, 1);
        EXPECT_FALSE(w->Card(n)->OnDragOver) << "no drag handlers";
    }
    // Asking for a card past the eleventh gives null.
    EXPECT_EQ(w->Card(11), nullptr);
}

TEST_F(PuzzleWindow, BoardTilesAreLaidOffsetUnderThePlaces)
{
    Open();
    w->Repaint();
    const QImage& shown = w->BackingPicture();
    const QImage& tile = w->iBack->Picture();
    // No game has been started, so no card covers place 6 and its whole tile of 100 by 126 can be
    // compared.
    EXPECT_EQ(shown.copy(232, 145, 100, 126), tile) << "the tile of place 6";
    // The margin is 32 wide and 19 high. Its corner repeats the tile's top left part, whereas a
    // seamless pattern shifted by the offset would show the bottom right part there.
    EXPECT_EQ(shown.copy(0, 0, 32, 19), tile.copy(0, 0, 32, 19)) << "the strip corner";
}

TEST_F(PuzzleWindow, StartDealsTheCardsInPlaceOrderWithTheTwoNeighboursOfTheGapActive)
{
    qputenv("PIKOTTO_SEED", "2024");
    Open();
    w->mStartClick();
    EXPECT_TRUE(w->Playing);
    EXPECT_EQ(Music(), "Puzzle.mid");
    std::set<int> ranks;
    for (int n = 0; n < 11; ++n) {
        EXPECT_EQ(At(n), B::CardAt(n)) << n;
        EXPECT_EQ(w->Card(n)->Suit, w->Deck[0].Suit);
        EXPECT_EQ(w->Card(n)->Rank, w->Deck[std::size_t(n)].Rank);
        ranks.insert(w->Card(n)->Rank);
        EXPECT_EQ(w->Board.Grid[std::size_t(n)], n);
    }
    // Eleven different ranks with 11 as the highest: ace to jack, once each.
    EXPECT_EQ(ranks.size(), 11u);
    EXPECT_EQ(*ranks.rbegin(), 11);
    EXPECT_EQ(w->Board.Grid[11], -1);
    EXPECT_EQ(ActiveCards(), (std::set<int>{7, 10}));

    // The seed fixes the deal: the shuffle seeds the generator again every time.
    std::array<TCardRec, 52> first = w->Deck;
    w->mStartClick();
    EXPECT_EQ(w->Deck, first);
}

TEST_F(PuzzleWindow, AClickSlidesANeighbourIntoTheGapAndNothingElseMoves)
{
    Open();
    // The first three ranks are out of order and stay so through the slides below, so none of them
    // can set off the ending.
    Start({3, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11});
    ClickCard(0); // not beside the gap
    EXPECT_EQ(At(0), B::CardAt(0));
    EXPECT_EQ(ActiveCards(), (std::set<int>{7, 10}));

    ClickCard(10);
    EXPECT_EQ(At(10), B::CardAt(11));
    EXPECT_EQ(w->Board.Grid[11], 10);
    EXPECT_EQ(w->Board.Grid[10], -1);
    EXPECT_FALSE(w->Timer1->Enabled());
    // Steps 1 to 4 are the drawn frames; step 5 puts the card in its place and ends the slide.
    EXPECT_EQ(w->AnimStep, 5);
    EXPECT_EQ(ActiveCards(), (std::set<int>{6, 9, 10}));

    // Each click moves the gap to the place just left, so these three take it from 10 to 6, 5 and
    // 4.
    ClickCard(6); // down into place 10
    EXPECT_EQ(At(6), B::CardAt(10));
    ClickCard(5);
    EXPECT_EQ(At(5), B::CardAt(6));
    ClickCard(4);
    EXPECT_EQ(At(4), B::CardAt(5));
    // The gap is now at place 4, the left end of the middle row: the card at the right end of the row
    // above (place 3) is no neighbour.
    EXPECT_EQ(w->Board.EmptyPlace(), 4);
    // Card 4 has just moved to place 5 and is therefore the gap's right neighbour; cards 0 and 8
    // lie above and below it.
    EXPECT_EQ(ActiveCards(), (std::set<int>{0, 4, 8}));
    ClickCard(3);
    EXPECT_EQ(At(3), B::CardAt(3));
    EXPECT_FALSE(w->Cleared);
}

TEST_F(PuzzleWindow, SlideDrawsTheCardsPictureOnItsWayAndLeavesTheControlInTheGap)
{
    Open();
    Start({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    w->FlushPaint();
    // Taken from the painted window before the slide, so the frames are compared with what was
    // really shown.
    const QImage face = w->BackingPicture().copy(w->Card(10)->BoundsRect());
    std::vector<QImage> frames;
    // With its usual interval the slide could move on between the test's own tick and its copy,
    // and a frame would be missed.
    w->Timer1->SetInterval(kNever);
    Driver ticks([&] {
        // The driver also runs before the slide starts and after it ends; Timer1 is enabled only
        // during it.
        if (!w->Timer1->Enabled()) return;
        w->Timer1Timer();
        // From step 5 on the card has landed and there is no frame to copy, which leaves the four
        // expected below.
        if (w->AnimStep > 4) return;
        const QPoint at = B::SlideFrame(10, 11, w->AnimStep);
        frames.push_back(w->BackingPicture().copy(at.x(), at.y(), 84, 108));
    });
    ClickCard(10);
    EXPECT_EQ(w->iCard->Picture(), face);
    ASSERT_EQ(frames.size(), 4u);
    for (const QImage& f : frames) EXPECT_EQ(f, face);
    w->FlushPaint();
    EXPECT_EQ(w->BackingPicture().copy(w->Card(10)->BoundsRect()), face);
    // A card lies 8 right of and 6 below its tile's corner, so the bare place must match the tile
    // from (8, 6) on.
    const QImage& tile = w->iBack->Picture();
    EXPECT_EQ(w->BackingPicture().copy(B::CardAt(10).x(), B::CardAt(10).y(), 84, 108), tile.copy(8, 6, 84, 108))
        << "place 10 shows the bare tile";
}

TEST_F(PuzzleWindow, SolvingThePuzzleZoomsEveryCardThenLeavesTheMessageOverTheBoard)
{
    Open();
    WinBySlidingOutAndBack(); // returns when the ending is over
    EXPECT_TRUE(SubUnit->ClearedGames[4]);
    EXPECT_TRUE(w->Cleared);
    EXPECT_FALSE(w->Playing);
    EXPECT_FALSE(w->LastTimer->Enabled());
    EXPECT_EQ(w->ZoomStep, 10);
    // The message is drawn at random, so either may appear.
    EXPECT_TRUE(w->Message == "任務終了！" || w->Message == "妊婦終了！");
    EXPECT_EQ(Music(), "PuzzleE.mid");
    for (int n = 0; n < 11; ++n) {
        EXPECT_TRUE(Off(n)) << n;
        EXPECT_EQ(w->Card(n)->Active, 0);
    }
    w->FlushPaint();
    EXPECT_GT(MessageInk(), 200);
    // White around the text leaves the tiles: the top left corner of the message box shows the board.
    const QPoint corner((w->ClientWidth() - 320) / 2, (w->ClientHeight() - 64) / 2);
    // Taken before the forced repaint and compared after it: the corner must look the same in a
    // full redraw as it did when the ending had finished.
    const QImage before = w->BackingPicture().copy(corner.x(), corner.y(), 2, 2);
    w->Repaint();
    EXPECT_EQ(w->BackingPicture().copy(corner.x(), corner.y(), 2, 2), before);
    EXPECT_NE(before.pixel(0, 0), qRgb(255, 255, 255));
}

TEST_F(PuzzleWindow, EndingGrowsEachCardFromWhereItLay)
{
    Open();
    Start({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    ClickCard(10);
    w->FlushPaint();
    // Card 4, the five, at normal size before the ending; its zoomed picture is checked against
    // this one.
    const QImage five = w->BackingPicture().copy(QRect(B::CardAt(4), QSize(84, 108)));
    std::map<int, QImage> biggest; // card -> its picture at full zoom, seen from inside the ending
    w->LastTimer->SetInterval(kNever);
    Driver ticks([&] {
        // CurCard is the card being zoomed and is null outside the ending, so the slide that comes
        // first is left to its own timer.
        if (!w->CurCard) return;
        w->LastTimerTimer();
        if (w->ZoomStep == 10) {
            // The control still lies at its old place while its picture grows, so its corner gives
            // the rectangle of the zoom.
            const QRect r = B::ZoomRect(w->CurCard->BoundsRect().topLeft(), 10);
            // Cuts off what lies left of or above the window, since QImage::copy would fill that
            // part with blank pixels. The size of 2000 is merely larger than the window.
            biggest[w->CurCard->Tag] = w->BackingPicture().copy(r.intersected(QRect(0, 0, 2000, 2000)));
        }
    });
    ClickCard(10);
    EXPECT_EQ(biggest.size(), 11u);
    ASSERT_TRUE(biggest.count(4));
    const QImage& zoomed = biggest[4];
    // The card of place 4 (the 5) is drawn at three times its size, clipped at the window's left edge.
    EXPECT_EQ(B::ZoomRect(B::CardAt(4), 10).left(), -44);
    // The card lies at x 40 and grows by 84 to each side, so 44 columns are outside the window and
    // 208 remain. Its top is 151 - 108 = 43, so the height is whole.
    EXPECT_EQ(zoomed.size(), QSize(252 - 44, 324));
    EXPECT_EQ(zoomed.pixel(252 / 2 - 44, 324 / 2), five.pixel(42, 54)) << "the card's centre";
    // Scaling by QImage without smoothing, its default, gives exactly the pixels that the window
    // drew, so the pictures can be compared for equality.
    EXPECT_EQ(zoomed, five.scaled(252, 324).copy(44, 0, 208, 324));
}

TEST_F(PuzzleWindow, StartingANewGameDuringTheEndingStopsItAndRemovesTheMessage)
{
    Open();
    Start({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    ClickCard(10);
    bool started = false;
    Driver inEnding([&] {
        // Acts once, as soon as a card has reached step 3, so the restart comes while the click
        // below is still waiting in the ending.
        if (started || !w->CurCard || w->ZoomStep < 3) return;
        started = true;
        EXPECT_TRUE(w->Cleared);
        EXPECT_TRUE(w->LastTimer->Enabled());
        w->mStartClick();
    });
    ClickCard(10);
    EXPECT_TRUE(started);
    EXPECT_FALSE(w->Cleared);
    EXPECT_TRUE(w->Playing);
    EXPECT_FALSE(w->LastTimer->Enabled());
    // The ending was broken off in the middle of a card and not run to its last step.
    EXPECT_LT(w->ZoomStep, 10);
    EXPECT_EQ(Music(), "Puzzle.mid");
    for (int n = 0; n < 11; ++n) EXPECT_EQ(At(n), B::CardAt(n)) << "the new deal stays where it was dealt";
    EXPECT_EQ(ActiveCards(), (std::set<int>{7, 10}));
    w->Repaint();
    EXPECT_EQ(MessageInk(), 0);
}

TEST_F(PuzzleWindow, StartingANewGameDuringASlideLeavesTheNewDealAlone)
{
    Open();
    Start({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    // A delay of 0 fires on the next turn of the event loop, and that turn comes inside the slide
    // started by the click below. The check of Timer1 confirms it.
    QTimer::singleShot(0, w, [this] {
        EXPECT_TRUE(w->Timer1->Enabled());
        w->mStartClick();
    });
    ClickCard(10);
    EXPECT_TRUE(w->Playing);
    // The interrupted click goes on after the restart. If it still carried out its move, card 10
    // would be at place 11 of the new deal.
    for (int p = 0; p < 11; ++p) EXPECT_EQ(w->Board.Grid[std::size_t(p)], p);
    EXPECT_EQ(w->Board.Grid[11], -1);
    for (int n = 0; n < 11; ++n) EXPECT_EQ(At(n), B::CardAt(n)) << n;
    EXPECT_EQ(ActiveCards(), (std::set<int>{7, 10}));
}

TEST_F(PuzzleWindow, ClicksDuringTheSlideOrTheEndingAreIgnored)
{
    Open();
    Start({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    // This click arrives while the other one waits for its slide. If it were accepted, a second
    // card would head for the same gap.
    QTimer::singleShot(0, w, [this] { ClickCard(7); });
    ClickCard(10);
    EXPECT_EQ(At(7), B::CardAt(7)) << "card 7 was beside the gap until the slide began";
    EXPECT_EQ(At(10), B::CardAt(11));
}

TEST_F(PuzzleWindow, ClosingTheWindowDuringTheEndingEndsItSoon)
{
    Open();
    Start({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    ClickCard(10);
    w->LastTimer->SetInterval(kNever);
    int ticks = 0;
    Driver zooms([&] {
        if (!w->CurCard) return;
        // The window is closed just before the third call of the handler, so that call is the
        // first to find it closed. It must end the wait there: a fourth tick would mean that the
        // ending went on.
        if (++ticks == 3) w->mQuitClick();
        w->LastTimerTimer();
    });
    ClickCard(10);
    EXPECT_EQ(ticks, 3) << "the tick after the close ended the ending";
    EXPECT_EQ(w->ModalResult(), 1);
    EXPECT_FALSE(w->LastTimer->Enabled());
    EXPECT_EQ(w->CurCard, nullptr);
}

TEST_F(PuzzleWindow, DebugModeWinsOnABackgroundClick)
{
    Open();
    // The first two cards are swapped, so the win below cannot come from the board being solved.
    Start({2, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    // The point lies in the margin above and left of the tiles, where there is no card. A
    // background click follows again below, with DebugMode switched on.
    ClickAt({5, 5});
    EXPECT_FALSE(SubUnit->ClearedGames[4]) << "only in debug mode";
    EXPECT_TRUE(w->Playing);

    DebugMode = true;
    ClickAt(B::CardAt(11) + QPoint(40, 40)); // the empty place is background too
    EXPECT_TRUE(SubUnit->ClearedGames[4]);
    EXPECT_TRUE(w->Cleared);
    for (int n = 0; n < 11; ++n) EXPECT_TRUE(Off(n)) << n;
    w->FlushPaint();
    EXPECT_GT(MessageInk(), 200);
}
} // namespace

namespace {
TEST_F(PuzzleWindow, StartFromTheMenuDuringASlideOrTheEndingIsCarriedOutAfterItWithASoundDeal)
{
    for (bool inEnding : {false, true}) {
        SCOPED_TRACE(inEnding ? "ending" : "slide");
        Open();
        Start({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
        if (inEnding) ClickCard(10); // the last move but one
        bool held = false;
        Driver duringPause([&] {
            // A slide is recognised by Timer1, the ending by CurCard. Waiting for step 2 puts the
            // command into the middle of a zoom.
            const bool pausing = inEnding ? w->CurCard && w->ZoomStep >= 2 : w->Timer1->Enabled();
            if (held || !pausing) return;
            // Goes through the menu action, not straight to mStartClick as in the tests above:
            // while the window is busy, the command is held and not carried out at once.
            w->mStart->trigger();
            held = w->CommandHeld() && w->IsBusy();
        });
        // In the first pass this is an ordinary slide, in the second the slide that solves the
        // puzzle and starts the ending.
        ClickCard(10);
        EXPECT_TRUE(held);
        // The held start has been carried out by the time the click returns, so the checks from
        // here on see the new deal.
        EXPECT_FALSE(w->IsBusy());
        EXPECT_FALSE(w->Cleared);
        EXPECT_TRUE(w->Playing);
        EXPECT_FALSE(w->Timer1->Enabled());
        EXPECT_FALSE(w->LastTimer->Enabled());
        EXPECT_EQ(w->CurCard, nullptr);
        for (int p = 0; p < 11; ++p) EXPECT_EQ(w->Board.Grid[std::size_t(p)], p);
        EXPECT_EQ(w->Board.Grid[11], -1);
        for (int n = 0; n < 11; ++n) {
            EXPECT_EQ(At(n), B::CardAt(n)) << n;
            // The new deal is random, so the cards are compared with the deck they were dealt from
            // and not with fixed ranks.
            EXPECT_EQ(w->Card(n)->Rank, w->Deck[std::size_t(n)].Rank) << n;
        }
        EXPECT_EQ(ActiveCards(), (std::set<int>{7, 10}));
        EXPECT_EQ(Music(), "Puzzle.mid");
    }
}
TEST_F(PuzzleWindow, KeyPlacesAreTheCardsThatMaySlideAndNoneDuringASlideOrAfterTheWin)
{
    Open();
    EXPECT_TRUE(w->KeyPlaces().empty()) << "nothing before a game";
    Start({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    std::vector<KeyPlace> places = w->KeyPlaces();
    ASSERT_EQ(places.size(), 2u);
    std::map<int, QString> described;
    for (const KeyPlace& p : places) {
        EXPECT_EQ(p.Control, w->Card(p.Where.index));
        EXPECT_EQ(p.Rect, w->Card(p.Where.index)->BoundsRect());
        described[p.Where.index] = p.Description;
    }
    // Rows and cards are counted from one: place 7 is row 7 / 4 = 1 and column 3, described as row
    // 2, card 4; place 10 is described as row 3, card 3.
    EXPECT_EQ(described, (std::map<int, QString>{{7, "2 段目の 4 枚目"}, {10, "3 段目の 3 枚目"}}));

    bool checked = false;
    Driver probe([&] {
        if (checked || !w->Timer1->Enabled()) return;
        checked = true;
        EXPECT_TRUE(w->KeyPlaces().empty()) << "during the slide";
    });
    // Like a click, KeyAct returns only after the slide, so the probe has had its chance by then.
    w->KeyAct(TablePlace::OfCard(10));
    EXPECT_TRUE(checked);
    EXPECT_EQ(w->Board.PlaceOf(10), 11);
    // The description goes by the place where the card now lies, 11, and not by its number.
    EXPECT_EQ(w->CardDescription(*w->Card(10)), "3 段目の 4 枚目");
    // The gap at place 10 has three neighbours: 6, 9 and 11.
    EXPECT_EQ(w->KeyPlaces().size(), 3u);

    w->KeyAct(TablePlace::OfCard(10)); // back: solved
    EXPECT_TRUE(SubUnit->ClearedGames[4]);
    EXPECT_TRUE(w->KeyPlaces().empty());
}

TEST_F(PuzzleWindow, KeyActIsTheClickOfTheCard)
{
    Open();
    std::unique_ptr<TfNewPuzzle> mouse(Form::Create<TfNewPuzzle>());
    mouse->Show();
    // Both windows read the same seed at their start and so get the same deal, without which their
    // states could not be compared.
    qputenv("PIKOTTO_SEED", "11");
    w->mStartClick();
    mouse->mStartClick();
    // Writes position and active flag of the eleven cards as one text, so that two windows can be
    // compared in one go and a difference can be read.
    auto state = [](TfBaseForm& form) {
        auto& p = static_cast<TfNewPuzzle&>(form);
        std::string s;
        for (int n = 0; n < 11; ++n)
            s += QString(" %1,%2/%3").arg(p.Card(n)->Left()).arg(p.Card(n)->Top()).arg(p.Card(n)->Active).toStdString();
        return s;
    };
    EXPECT_EQ(ExpectKeyActIsAClick(*w, *mouse, 30, state), 30);
}

TEST_F(PuzzleWindow, EverySlideIsSaidWithItsDirectionAndARefusedPressWithWhy)
{
    Open();
    Start({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    ClickCard(0);
    EXPECT_EQ(w->Status().Text(), "そのカードは空いている場所のとなりではありません");
    ClickCard(7); // place 7 above the empty place 11
    // Start deals hearts, and with the ranks in order card n is the n + 1, so card 7 is the 8 and
    // card 6 the 7.
    EXPECT_EQ(w->Status().Text(), "ハートの8を下へ動かしました");
    ClickCard(6); // place 6 beside the empty place 7
    EXPECT_EQ(w->Status().Text(), "ハートの7を右へ動かしました");
}
} // namespace
