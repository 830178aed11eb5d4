#include "core/Random.h"
#include "framework/Announcer.h"
#include "platform/Controls.h"
#include "platform/Timer.h"
#include "platform/media/MediaPlayer.h"
#include "solitaire/gap/TfNewGap.h"
#include "tests/keyplay/KeyDriver.h"
#include "tests/support/GameFixture.h"

#include <QAction>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTest>

#include <map>

namespace {
constexpr int H = 1, S = 0, C = 3, D = 2;

class GapWindow : public GameFixture {
protected:
    // The window goes before the base fixture is torn down. A test that opened none leaves w null,
    // which delete accepts.
    void TearDown() override
    {
        delete w;
        GameFixture::TearDown();
    }
    // Replaces the window of an earlier call, so a loop can begin each case with a fresh one. The
    // events are processed so that showing is finished before the test looks or clicks.
    void Open()
    {
        delete w;
        w = Form::Create<TfNewGap>();
        w->Show();
        QCoreApplication::processEvents();
    }
    // A started game whose cards show `deck`, dealt in order, with the aces gone again.
    void Start(const std::array<TCardRec, 52>& deck)
    {
        // The real start comes first because it sets the game going; its shuffled deal is then
        // replaced by the wanted one.
        w->mStartClick();
        w->Deck = deck;
        for (int n = 0; n < 52; ++n) {
            // Suit and rank are held twice, in Deck for the rules and in the control for the
            // display, so both are overwritten. This must happen before RemoveAces, which picks
            // the cards to take away by their rank.
            w->Card(n)->Suit = deck[std::size_t(n)].Suit;
            w->Card(n)->Rank = deck[std::size_t(n)].Rank;
        }
        w->Table.Clear();
        w->Table.Deal();
        w->Table.RemoveAces();
    }
    // Card n = suit n div 13, rank n mod 13 + 1: each row one suit from its ace, the aces in column 0.
    static std::array<TCardRec, 52> OrderedDeck()
    {
        std::array<TCardRec, 52> deck;
        // Card 14, for example, gets suit 1 and rank 2, the 2 of hearts. With the aces gone, slots
        // 0, 13, 26 and 39 are the gaps, each open to a 2 of any suit.
        for (int n = 0; n < 52; ++n) deck[std::size_t(n)] = {n / 13, n % 13 + 1};
        return deck;
    }
    // Every row 2 .. king of one suit in columns 0..11, the aces in column 12.
    static std::array<TCardRec, 52> SolvedDeck()
    {
        std::array<TCardRec, 52> deck;
        const int suits[4] = {H, S, C, D};
        // Card 50 lies in row 3, column 11 and becomes the king of diamonds; card 51, in column
        // 12, becomes the ace that leaves its slot empty.
        for (int n = 0; n < 52; ++n) deck[std::size_t(n)] = {suits[n / 13], n % 13 == 12 ? 1 : n % 13 + 2};
        return deck;
    }

    QWidget* Client() const { return w->ClientWidget(); }
    // The default offset gives a point well inside the slot, such as (30, 144) for slot 13 at the
    // default size. An offset of {0, 0} gives the corner, to be compared with At.
    QPoint SlotPoint(int s, QPoint offset = {20, 40}) const
    {
        const GapGrid g = w->Grid();
        return QPoint(g.SlotLeft(s), g.SlotTop(s)) + offset;
    }
    QPoint At(int n) const { return w->Card(n)->BoundsRect().topLeft(); }
    // A card off the table is parked beside the visible area, not hidden, so its position is what
    // tells.
    bool Off(int n) const { return At(n) == QPoint(kOffTableLeft, 0); }
    QString Music() const { return w->MidiPlayer->FileName.section('/', -1); }

    // Press on `from`, move over `to` twice (onto the marker once it is there), release.
    void DragMouse(QPoint from, QPoint to, const std::function<void()>& whileOver = {})
    {
        QTest::mousePress(Client(), Qt::LeftButton, {}, from);
        QTest::mouseMove(Client(), (from + to) / 2);
        QTest::mouseMove(Client(), to);
        QTest::mouseMove(Client(), to + QPoint(1, 0));
        // Checked before the release, since the release clears the card's inversion and sends the
        // marker away.
        if (whileOver) whileOver();
        QTest::mouseRelease(Client(), Qt::LeftButton, {}, to + QPoint(1, 0));
    }

    static const KeyPlace* Find(const std::vector<KeyPlace>& places, const TablePlace& where)
    {
        const auto it = std::find_if(places.begin(), places.end(), [&](const KeyPlace& p) { return p.Where == where; });
        return it == places.end() ? nullptr : &*it;
    }

    // What the window last said to a screen reader.
    std::string Said() const { return w->Status().Text().toStdString(); }

    // Owned by the fixture and null until Open, so the helpers that use it need an open window.
    TfNewGap* w = nullptr;
};
} // namespace

TEST_F(GapWindow, OpensWithItsComponentsAndNoGame)
{
    Open();
    EXPECT_EQ(w->mStart->text(), "開始(&G)");
    EXPECT_EQ(QSize(w->Width(), w->Height()), QSize(630, 470));
    EXPECT_EQ(QSize(w->iBack->Width(), w->iBack->Height()), QSize(40, 40));

    EXPECT_EQ(w->iReturn->BoundsRect(), QRect(450, 376, 32, 32));
    EXPECT_TRUE(w->iReturn->Visible());
    EXPECT_EQ(w->iReturn->Picture(), Sheets.iReturn->Picture());
    EXPECT_EQ(w->pBox->Left(), kOffTableLeft);
    EXPECT_EQ(w->LastEdit->pos(), QPoint(-500, 0));
    EXPECT_EQ(w->LastEdit->height(), 105);
    EXPECT_GE(w->LastEdit->width(), 193);
    EXPECT_EQ(w->LastEdit->text(), "Wao!");
    EXPECT_EQ(w->LastEdit->font().pixelSize(), 96);
    EXPECT_FALSE(w->LastEdit->isEnabled());
    EXPECT_TRUE(w->LastEdit->isReadOnly());
    EXPECT_FALSE(w->LastTimer->Enabled());
    EXPECT_EQ(w->LastTimer->Interval(), 100);
    ASSERT_TRUE(w->Streak);

    EXPECT_FALSE(w->Playing);
    for (int n = 0; n < 52; ++n) {
        EXPECT_TRUE(Off(n)) << n;
        EXPECT_EQ(QSize(w->Card(n)->Width(), w->Card(n)->Height()), QSize(62, 82)) << n;
    }
    for (int s = 0; s < 52; ++s) EXPECT_TRUE(w->Table.IsEmpty(s));
}

TEST_F(GapWindow, StartDealsEveryCardFaceUpAndTwoSecondsLaterTheAcesLeave)
{
    Open();
    // Fixes the shuffle for this one start, and is unset right after it so that later starts in
    // the process are not tied to the seed.
    qputenv("PIKOTTO_SEED", "2024");
    w->mStartClick();
    qunsetenv("PIKOTTO_SEED");
    EXPECT_TRUE(w->Playing);
    EXPECT_EQ(Music(), "Gap.mid");
    int aces = 0;
    for (int n = 0; n < 52; ++n) {
        SCOPED_TRACE(n);
        TMAPaintBox* card = w->Card(n);
        EXPECT_EQ(card->FaceUp, 1);
        EXPECT_EQ(card->Active, 1);
        EXPECT_EQ(card->Rank, w->Deck[std::size_t(n)].Rank);
        // Card n was dealt into slot n, so an ace leaves exactly slot n empty, and each other card
        // must still be where it was dealt.
        if (card->Rank == 1) {
            ++aces;
            EXPECT_TRUE(Off(n));
            EXPECT_TRUE(w->Table.IsEmpty(n));
        } else {
            EXPECT_EQ(At(n), QPoint((n % 13) * 45 + 10, (n / 13) * 94 + 10));
            EXPECT_EQ(w->Table.Slots[std::size_t(n)], n);
        }
    }
    EXPECT_EQ(aces, 4);
    EXPECT_EQ(At(14), QPoint(55, 104));
}

TEST_F(GapWindow, DraggingATwoIntoAColumnZeroGapMovesItThere)
{
    Open();
    Start(OrderedDeck());
    // Card 1, the 2 of spades, shows its left part from under card 2.
    DragMouse(At(1) + QPoint(15, 40), SlotPoint(13), [&] {
        // Cards are 62 wide on a pitch of 45, so the right 17 pixels of one lie under the next.
        // Card 1 begins at x 55 and card 2 at 100; the press at 70 therefore hits card 1.
        EXPECT_EQ(w->Card(1)->Selected, 1) << "inverted while dragged";
        EXPECT_EQ(w->pBox->BoundsRect(), QRect(10, 104, 62, 82)) << "the marker frames the slot";
    });
    EXPECT_EQ(At(1), QPoint(10, 104));
    EXPECT_EQ(w->Table.Slots[13], 1);
    EXPECT_TRUE(w->Table.IsEmpty(1)) << "the slot it came from is a gap";
    EXPECT_EQ(w->Card(1)->Selected, 0);
    EXPECT_EQ(w->pBox->BoundsRect(), QRect(kOffTableLeft, 0, 1, 1));

    // The dropped card lies under its right neighbour: a press on the overlap takes card 14.
    QTest::mousePress(Client(), Qt::LeftButton, {}, QPoint(60, 144));
    // The point at x 60 belongs to both cards: card 1 now covers 10 to 71 and card 14 begins at
    // 55. A drop raises the dropped card first and then the run to its right, which puts card 14
    // on top.
    EXPECT_EQ(w->Card(14)->Selected, 1);
    EXPECT_EQ(w->Card(1)->Selected, 0);
    QTest::mouseRelease(Client(), Qt::LeftButton, {}, QPoint(60, 144));
    EXPECT_EQ(w->Card(14)->Selected, 0);
    EXPECT_EQ(At(14), QPoint(55, 104)) << "a press without a move drops nowhere";
}

// The marker shows which slot the pointer is over, not whether the card fits there. Only the
// release asks the rules, and a refusal must leave both the table and the control unchanged.
TEST_F(GapWindow, ARefusedDropLeavesTheCardButTheMarkerFollowsThePointer)
{
    Open();
    Start(OrderedDeck());
    // The 6 of spades into the column-0 gap of row 2: not a 2.
    DragMouse(At(5) + QPoint(15, 40), SlotPoint(26), [&] { EXPECT_EQ(w->pBox->BoundsRect(), QRect(10, 198, 62, 82)); });
    EXPECT_EQ(At(5), QPoint(5 * 45 + 10, 10));
    EXPECT_EQ(w->Table.Slots[5], 5);
    EXPECT_TRUE(w->Table.IsEmpty(26));
    EXPECT_EQ(w->pBox->BoundsRect(), QRect(kOffTableLeft, 0, 1, 1));

    // Between games no card answers.
    w->ResetGame();
    QTest::mousePress(Client(), Qt::LeftButton, {}, At(5) + QPoint(15, 40));
    EXPECT_EQ(w->Card(5)->Selected, 0);
    QTest::mouseRelease(Client(), Qt::LeftButton, {}, At(5) + QPoint(15, 40));
}

TEST_F(GapWindow, TheLastDropWinsAndStartsTheFinale)
{
    Open();
    Start(SolvedDeck());
    w->Table.MoveCardToSlot(50, 51); // the king of diamonds out of place, into column 12
    TSubUnit::MoveControl(w->Card(50), w->Grid().SlotLeft(51), w->Grid().SlotTop(51));
    w->Card(50)->BringToFront();
    DragMouse(At(50) + QPoint(40, 40), SlotPoint(50, {40, 40}));

    EXPECT_TRUE(SubUnit->ClearedGames[kGap]);
    EXPECT_TRUE(w->Cleared);
    EXPECT_FALSE(w->Playing);
    EXPECT_TRUE(w->LastTimer->Enabled());
    for (int n = 0; n < 52; ++n) EXPECT_TRUE(Off(n)) << n;
    EXPECT_EQ(w->LastEdit->pos(), QPoint((w->ClientWidth() - w->LastEdit->width()) / 2, (w->ClientHeight() - 105) / 2));
    EXPECT_EQ(w->LastEdit->palette().color(QPalette::Disabled, QPalette::Base), QColor(230, 180, 180));
    EXPECT_EQ(Music(), "GapE.mid");
    EXPECT_EQ(Said(), "4段ともそろいました。Wao!");
    EXPECT_EQ(w->Streak->AreaWidth, w->ClientWidth());
    EXPECT_EQ(w->Streak->AreaHeight, w->ClientHeight());

    // The re-deal means nothing now.
    const auto layout = w->Table.Slots;
    QTest::mouseClick(Client(), Qt::LeftButton, {}, w->iReturn->BoundsRect().center());
    EXPECT_EQ(w->Table.Slots, layout);
    EXPECT_EQ(w->Table.RedealCount, 0);

    // The streak runs on its own timer until the next start puts everything back.
    QTest::qWait(50);
    w->mStartClick();
    EXPECT_FALSE(w->LastTimer->Enabled());
    EXPECT_EQ(w->LastEdit->pos(), QPoint(-500, 0));
    EXPECT_TRUE(w->Playing);
}

TEST_F(GapWindow, FiveRedealsThenTheButtonIsHiddenUntilTheNextStart)
{
    Open();
    // Before a start the button does nothing.
    QTest::mouseClick(Client(), Qt::LeftButton, {}, w->iReturn->BoundsRect().center());
    for (int n = 0; n < 52; ++n) ASSERT_TRUE(Off(n));

    Start(OrderedDeck());
    for (int i = 1; i <= 5; ++i) {
        // The click returns only after the whole re-deal, pauses included, so the checks below see
        // its final state.
        SCOPED_TRACE(i);
        QTest::mouseClick(Client(), Qt::RightButton, {}, w->iReturn->BoundsRect().center());
        EXPECT_EQ(w->Table.RedealCount, i) << "any button";
        // The fifth re-deal is the last one allowed, and the button disappears with it.
        EXPECT_EQ(w->iReturn->Visible(), i < 5);
        int aces = 0, off = 0;
        for (int n = 0; n < 52; ++n) {
            // A re-deal shuffles the entries of Deck among the gathered card numbers, so the
            // controls must take over their new suit and rank. Otherwise a card would show one
            // face and be judged by another.
            EXPECT_EQ(w->Card(n)->Suit, w->Deck[std::size_t(n)].Suit);
            EXPECT_EQ(w->Card(n)->Rank, w->Deck[std::size_t(n)].Rank);
            off += Off(n);
            if (w->Card(n)->Rank == 1) {
                ++aces;
                EXPECT_TRUE(Off(n));
            }
        }
        EXPECT_EQ(aces, 4);
        // Four aces off and four cards off in all means that no other card was lost on the way.
        EXPECT_EQ(off, 4);
        for (int s = 0; s < 52; ++s)
            if (!w->Table.IsEmpty(s)) { EXPECT_EQ(At(w->Table.Slots[std::size_t(s)]), SlotPoint(s, {0, 0})); }
    }
    const auto layout = w->Table.Slots;
    QTest::mouseClick(Client(), Qt::LeftButton, {}, w->iReturn->BoundsRect().center());
    EXPECT_EQ(w->Table.Slots, layout) << "a sixth press finds no button";
    EXPECT_EQ(w->Table.RedealCount, 5);

    w->mStartClick();
    EXPECT_TRUE(w->iReturn->Visible());
    EXPECT_EQ(w->Table.RedealCount, 0);
}

TEST_F(GapWindow, DebugModeWinsOnABackgroundClick)
{
    Open();
    // The grid begins at (10, 10), so this point is background whether or not cards are dealt.
    QTest::mouseClick(Client(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(SubUnit->ClearedGames[kGap]) << "not without debug mode";
    EXPECT_FALSE(w->LastTimer->Enabled());

    DebugMode = true;
    QTest::mouseClick(Client(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(SubUnit->ClearedGames[kGap]) << "even before a game was started";
    EXPECT_TRUE(w->LastTimer->Enabled());
    EXPECT_EQ(Music(), "GapE.mid");

    Start(OrderedDeck());
    QTest::mouseClick(Client(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(w->Cleared);
    for (int n = 0; n < 52; ++n) EXPECT_TRUE(Off(n)) << n;
    // A click on the giant word is a click on the background too.
    QTest::mouseClick(Client(), Qt::LeftButton, {}, w->LastEdit->geometry().center());
    EXPECT_TRUE(w->LastTimer->Enabled());
}

TEST_F(GapWindow, TheStreakDrawsItsBandAndRestoresTheBackgroundBehindIt)
{
    Open();
    w->GameCleared();
    // The finale has started the timer; left on, it could add a tick between two checks. Calling
    // its handler directly works all the same.
    w->LastTimer->SetEnabled(false); // ticks by hand
    w->FlushPaint();
    const QImage& tile = w->iBack->Picture();
    // The mask drops the alpha byte, so only colours are compared.
    auto pixel = [&](int x, int y) { return w->BackingPicture().pixel(x, y) & 0xFFFFFF; };
    // The tile repeats every 40 pixels from the window's corner, so (180, 90) must show the tile's
    // pixel (20, 10).
    auto background = [&](int x, int y) { return tile.pixel(x % 40, y % 40) & 0xFFFFFF; };

    struct Case {
        const char* what;
        int axis, x, y, dx, dy;
        QPoint edge, middle; // band pixels after the first tick
        int ticksToErase;    // further ticks until the first tick's band is gone
        QPoint erased;
    } cases[] = {
        {"right", 0, 160, 85, 40, 0, {180, 85}, {180, 90}, 5, {180, 90}},
        {"left", 0, 400, 125, -40, 0, {380, 135}, {380, 130}, 5, {380, 130}},
        {"down", 1, 205, 40, 0, 40, {205, 60}, {210, 60}, 5, {210, 60}},
        {"up", 1, 85, 360, 0, -40, {95, 340}, {90, 340}, 5, {90, 340}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TLastRecord& r = *w->Streak;
        r.Axis = c.axis;
        r.X = c.x;
        r.Y = c.y;
        r.dX = c.dx;
        r.dY = c.dy;
        // Far beyond any position reached here, so the run is not ended and replaced by a random
        // one halfway through a case.
        r.Limit = 100000;
        w->LastTimerTimer();
        EXPECT_EQ(pixel(c.edge.x(), c.edge.y()), 0xFA0000u);
        EXPECT_EQ(pixel(c.middle.x(), c.middle.y()), 0x000000u);
        // Counting from 1 gives four ticks after the first; the band is still there then, and the
        // fifth, below, wipes it.
        for (int i = 1; i < c.ticksToErase; ++i) w->LastTimerTimer();
        EXPECT_EQ(pixel(c.erased.x(), c.erased.y()), 0x000000u) << "still there one tick before";
        w->LastTimerTimer();
        EXPECT_EQ(pixel(c.erased.x(), c.erased.y()), background(c.erased.x(), c.erased.y()));
        EXPECT_EQ(pixel(c.edge.x(), c.edge.y()), background(c.edge.x(), c.edge.y()));
    }
}

TEST_F(GapWindow, ARunEndsBeyondItsLimitForwardAndBelowMinus220Backward)
{
    Open();
    w->GameCleared();
    w->LastTimer->SetEnabled(false);
    // The step is taken first and the new position then tested, with both bounds still inside.
    // Forward, 640 + 40 = 680 goes on at a limit of 680 and 641 + 40 = 681 ends the run. Backward,
    // -180 - 40 = -220 goes on and -181 - 40 = -221 ends it.
    struct Case {
        int axis, position, step, limit;
        bool restarts;
    } cases[] = {
        {0, 862, 40, 862, true},   {0, 822, 40, 862, false},   {1, 640, 40, 680, false},   {1, 641, 40, 680, true},
        {0, -200, -40, 862, true}, {1, -180, -40, 680, false}, {1, -140, -40, 680, false}, {0, -181, -40, 862, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.axis << " " << c.position << " " << c.step);
        TLastRecord& r = *w->Streak;
        // The whole record is reset so that nothing of the previous case's run is left over; this
        // clears the area too, which is why it is set again.
        r = TLastRecord{};
        r.SetArea(w->ClientWidth(), w->ClientHeight());
        r.Axis = c.axis;
        (c.axis == 0 ? r.X : r.Y) = c.position;
        (c.axis == 0 ? r.Y : r.X) = 85;
        (c.axis == 0 ? r.dX : r.dY) = c.step;
        r.Limit = c.limit;
        const std::uint32_t seed = RandSeed();
        w->LastTimerTimer();
        // Only a new run draws random numbers, so a changed seed shows that the old run ended.
        EXPECT_EQ(RandSeed() != seed, c.restarts);
        // After a restart the position is random, so it can be checked only while the run goes on.
        if (!c.restarts) { EXPECT_EQ(r.Position(), c.position + c.step); }
    }
}

TEST_F(GapWindow, AResizeDuringAGameLaysTheGridOutAgain)
{
    Open();
    Start(OrderedDeck());
    w->SetBounds(0, 0, 700, 520);
    QCoreApplication::processEvents();
    ASSERT_EQ(QSize(w->Width(), w->Height()), QSize(700, 520));
    const GapGrid g = w->Grid();
    EXPECT_EQ(g.ColumnPitch, 50);
    EXPECT_EQ(g.RowPitch, 104);
    for (int s = 0; s < 52; ++s)
        if (!w->Table.IsEmpty(s)) {
            // The slots keep their cards and only the places change: slot 14 moves from (55, 104)
            // to (60, 114).
            EXPECT_EQ(At(w->Table.Slots[std::size_t(s)]), QPoint(g.SlotLeft(s), g.SlotTop(s)));
        }
    // Thirteen column pitches and four row pitches, so (650, 416). In the freshly opened window
    // the button stood at 450, ten pitches of 45.
    EXPECT_EQ(w->iReturn->BoundsRect(), QRect(50 * 13, 104 * 4, 32, 32));
    EXPECT_EQ(w->Streak->AreaWidth, w->ClientWidth());

    // During the finale only the run's limit follows the window.
    DebugMode = true;
    QTest::mouseClick(Client(), Qt::LeftButton, {}, QPoint(5, 5));
    w->SetBounds(0, 0, 640, 480);
    QCoreApplication::processEvents();
    // The direction of the run is chosen at random, so either the new width or the new height is
    // the right limit.
    EXPECT_EQ(w->Streak->Limit, w->Streak->Axis == 0 ? 640 : 480);
}

TEST_F(GapWindow, TheFinaleWordShowsWholeAndCentredInItsBox)
{
    Open();
    w->GameCleared();
    QLineEdit* edit = w->LastEdit;
    ASSERT_EQ(edit->font().pixelSize(), 96) << "the font stays";
    // Whichever end the caret is at, the first letter shows at the left and the last at the right:
    // nothing is scrolled out of the box.
    for (int caret : {0, 4}) {
        SCOPED_TRACE(caret);
        edit->setCursorPosition(caret);
        // Eight pixels inside either edge must already belong to the outermost letter; a scrolled
        // text would answer with some other position.
        EXPECT_EQ(edit->cursorPositionAt(QPoint(8, edit->height() / 2)), 0);
        EXPECT_EQ(edit->cursorPositionAt(QPoint(edit->width() - 8, edit->height() / 2)), 4);
    }
    // The word stands in the middle: as much room left of it as right of it, measured on its ink and
    // corrected by the letters' own side bearings.
    const QImage shot = edit->grab().toImage();
    // These starting values lie the wrong way round, so a box without any dark pixel fails the
    // check below. The three outermost pixels are left out of the search to keep the frame from
    // counting as ink.
    int first = shot.width(), last = -1;
    for (int x = 3; x < shot.width() - 3; ++x)
        for (int y = 3; y < shot.height() - 3; ++y)
            if (qGray(shot.pixel(x, y)) < 60) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    ASSERT_LT(first, last) << "the word is drawn";
    const QFontMetrics metrics(edit->font());
    const QRect ink = metrics.boundingRect(edit->text());
    const int advance = metrics.horizontalAdvance(edit->text());
    // Both sides give the room beside the text's advance. In a box 200 wide with an advance of 168
    // and ink from 4 to 161, a centred word has its ink from 20 to 177: 20 - 4 = 16 on the left
    // and 22 - 6 = 16 on the right.
    EXPECT_NEAR(first - ink.left(), shot.width() - 1 - last - (advance - 1 - ink.right()), 3);
}

// The streak is drawn straight into the window's picture; what it passes must come back, and a
// start during the finale must leave the table as a fresh paint of it would be.
class GapFinaleTraces : public GapWindow {
protected:
    // Puts the run at a chosen place and ticks it by hand. Only the step along the axis is set,
    // the other being 0, and painting is flushed so that the picture is ready to compare.
    void RunStreak(int axis, int x, int y, int step, int ticks)
    {
        TLastRecord& r = *w->Streak;
        r.Axis = axis;
        r.X = x;
        r.Y = y;
        r.dX = axis == 0 ? step : 0;
        r.dY = axis == 1 ? step : 0;
        r.Limit = 100000;
        for (int i = 0; i < ticks; ++i) w->LastTimerTimer();
        w->FlushPaint();
    }
    QImage Region(QRect r) const { return w->BackingPicture().copy(r); }
    // The picture as a full repaint of the window gives it.
    QImage Repainted()
    {
        // Without the invalidation the flush would have no reason to draw again what is already
        // painted.
        w->Invalidate();
        w->FlushPaint();
        return w->BackingPicture().copy();
    }
};

TEST_F(GapFinaleTraces, TheStreakGivesBackTheRedealButtonItCrosses)
{
    Open();
    w->GameCleared();
    w->LastTimer->SetEnabled(false); // ticks by hand
    w->FlushPaint();
    const QRect button = w->iReturn->BoundsRect();
    ASSERT_TRUE(w->iReturn->Visible());
    const QImage shown = Region(button);
    struct Case {
        const char* what;
        int axis, x, y, step;
    } cases[] = {
        {"across, right", 0, 430, button.top() + 4, 40},
        {"across, left", 0, 500, button.top() + 10, -40},
        {"down", 1, button.left() + 5, 350, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // From 430 one tick reaches 470, and the button covers 450 to 481, so part of it is
        // overdrawn.
        RunStreak(c.axis, c.x, c.y, c.step, 1);
        ASSERT_NE(Region(button), shown) << "the band lies over the button";
        // Goes on from where the first tick ended. A piece is wiped five ticks after it was drawn,
        // so after nine ticks the first four pieces are gone, and these reach from 430 to 590,
        // past the whole button.
        RunStreak(c.axis, w->Streak->X, w->Streak->Y, c.step, 8); // head and tail both past it
        EXPECT_EQ(Region(button), shown);
    }
}

TEST_F(GapFinaleTraces, AStartDuringTheFinaleLeavesNoTrace)
{
    struct Case {
        const char* what;
        int axis, x, y, step, ticks;
    } cases[] = {
        {"a piece at the right edge", 0, 480, 388, 40, 4},
        {"the band over the re-deal button", 0, 440, 380, 40, 2},
        {"a run down the right edge", 1, 610, 120, 40, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open();
        w->GameCleared();
        w->LastTimer->SetEnabled(false);
        w->FlushPaint();
        // Fewer than five ticks in each case, so none of the band has been wiped yet and the start
        // finds all of it in the picture.
        RunStreak(c.axis, c.x, c.y, c.step, c.ticks);
        w->LastTimer->SetEnabled(true); // the finale is running when the player starts
        w->mStartClick();
        w->FlushPaint();
        // Copied before Repainted is called, because that draws the same picture anew and would
        // erase a leftover trace.
        const QImage after = w->BackingPicture().copy();
        EXPECT_EQ(after, Repainted());
    }
}

TEST_F(GapWindow, StartDuringAPauseIsCarriedOutAfterItWithASoundDeal)
{
    // A sound deal: every card shows its deck entry, the four aces are off the table and the other 48
    // lie in their slots, no re-deal used.
    auto expectSoundDeal = [this] {
        int off = 0;
        for (int n = 0; n < 52; ++n) {
            EXPECT_EQ(w->Card(n)->Rank, w->Deck[std::size_t(n)].Rank) << n;
            off += Off(n);
            if (w->Card(n)->Rank == 1) { EXPECT_TRUE(Off(n)) << n; }
        }
        EXPECT_EQ(off, 4);
        for (int s = 0; s < 52; ++s)
            if (!w->Table.IsEmpty(s)) { EXPECT_EQ(At(w->Table.Slots[std::size_t(s)]), SlotPoint(s, {0, 0})); }
        // Holds for the interrupted re-deal as well, since the held start sets the count back.
        EXPECT_EQ(w->Table.RedealCount, 0);
        EXPECT_TRUE(w->Playing);
        EXPECT_FALSE(w->IsBusy());
    };
    // During the pause before the aces leave, and during a re-deal's pauses.
    for (bool duringRedeal : {false, true}) {
        SCOPED_TRACE(duringRedeal ? "re-deal" : "aces");
        Open();
        // Laid out before the timer is set, because this start has a pause of its own in which the
        // timer would already fire.
        if (duringRedeal) Start(OrderedDeck());
        bool held = false;
        std::array<TCardRec, 52> deckDuringPause{};
        // The call below returns only when its pause is over, so the second start is queued
        // beforehand and fires from the event loop that the pause runs.
        QTimer::singleShot(0, w, [&] {
            ASSERT_TRUE(w->IsBusy());
            deckDuringPause = w->Deck;
            w->mStart->trigger();
            // A held start must not touch the deck yet: the interrupted step still has cards to
            // place by it.
            held = w->Deck == deckDuringPause && w->CommandHeld();
        });
        if (duringRedeal)
            QTest::mouseClick(Client(), Qt::LeftButton, {}, w->iReturn->BoundsRect().center());
        else
            w->mStart->trigger();
        EXPECT_TRUE(held) << "held while the pause runs";
        // The deck saved during the pause must differ from the final one, which shows that the
        // held start was carried out and not dropped.
        EXPECT_FALSE(w->Deck == deckDuringPause) << "a new shuffle after it";
        expectSoundDeal();
    }
}

// ---------------------------------------------------------------- the keyboard hooks

TEST_F(GapWindow, TheKeysReachEveryCardOnTheGridAndTheRedealButton)
{
    Open();
    EXPECT_TRUE(w->KeyPlaces().empty()) << "no game yet";

    Start(OrderedDeck()); // the aces have left column 0
    const std::vector<KeyPlace> places = w->KeyPlaces();
    ASSERT_EQ(places.size(), 49u);
    const KeyPlace two = *Find(places, TablePlace::OfCard(1)); // the 2 of spades, under the 3's left edge
    EXPECT_EQ(two.Control, w->Card(1));
    EXPECT_EQ(two.Rect, QRect(55, 10, 45, 82)) << "the part its right neighbour leaves uncovered";
    EXPECT_EQ(two.Description, "1段目、左から2番目");
    EXPECT_EQ(Find(places, TablePlace::OfCard(51))->Rect, QRect(550, 292, 62, 82)) << "column 12 shows whole";
    const KeyPlace redeal = *Find(places, GapTable::kRedealButton);
    EXPECT_EQ(redeal.Control, w->iReturn);
    EXPECT_EQ(redeal.Rect, w->iReturn->BoundsRect());
    EXPECT_EQ(redeal.Name, "配り直し");
    EXPECT_EQ(redeal.Description, "あと5回");

    // A 2 lifts, the gaps that take it are the places to put it, and a drop there moves it.
    ASSERT_TRUE(w->KeyLifts(TablePlace::OfCard(1)));
    const std::vector<KeyPlace> gaps = w->KeyDropPlaces(TablePlace::OfCard(1));
    ASSERT_EQ(gaps.size(), 4u);
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(gaps[std::size_t(row)].Where, GapTable::Gap(row * 13));
        EXPECT_EQ(gaps[std::size_t(row)].Control, nullptr);
        EXPECT_EQ(gaps[std::size_t(row)].Name, "すき間");
        EXPECT_EQ(gaps[std::size_t(row)].Rect, QRect(10, 10 + row * 94, 62, 82));
    }
    w->KeyDrop(TablePlace::OfCard(1), GapTable::Gap(0));
    EXPECT_EQ(Said(), "スペードの2を1段目、左から1番目に置きました");
    EXPECT_EQ(At(1), QPoint(10, 10));
    EXPECT_TRUE(w->Table.IsEmpty(1));
    EXPECT_EQ(w->CardDescription(*w->Card(1)), "1段目、左から1番目、右にすき間");
    EXPECT_EQ(w->KeyDropPlaces(TablePlace::OfCard(2)).front().Where, GapTable::Gap(1)) << "the 3 follows it";

    // A card no gap takes is not lifted; acting on it changes nothing and says why.
    struct Refusal {
        int card;
        const char* said;
    } refusals[] = {{5, "スペードの6を置けません。スペードの5の右にすき間がありません"},
                    {27, "ダイヤの2を置けません。左端にすき間がありません"}};
    for (int s : {13, 26, 39}) w->Table.MoveCardToSlot(w->Table.Slots[std::size_t(s - 1)], s); // kings to the left end
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.card);
        EXPECT_FALSE(w->KeyLifts(TablePlace::OfCard(r.card)));
        const auto layout = w->Table.Slots;
        w->KeyAct(TablePlace::OfCard(r.card));
        EXPECT_EQ(w->Table.Slots, layout);
        EXPECT_EQ(Said(), r.said);
    }

    w->KeyAct(GapTable::kRedealButton);
    EXPECT_EQ(w->Table.RedealCount, 1);
    EXPECT_EQ(Said(), "配り直しました。あと4回配り直せます");
    const std::vector<KeyPlace> before = w->KeyPlaces();
    EXPECT_EQ(Find(before, GapTable::kRedealButton)->Description, "あと4回");
    w->Table.RedealCount = GapTable::kRedeals - 1;
    w->KeyAct(GapTable::kRedealButton);
    EXPECT_EQ(Said(), "配り直しました。これが最後です");
    const std::vector<KeyPlace> after = w->KeyPlaces();
    EXPECT_EQ(Find(after, GapTable::kRedealButton), nullptr) << "no re-deal left";
}

TEST_F(GapWindow, AKeyDropShowsTheTableAMouseDropShows)
{
    // Into a column-0 gap, and into the middle of a row, where the run to its right must come to the
    // front again so the dropped card lies under its neighbour.
    struct Move {
        int card, slot;
    } moves[] = {{1, 13}, {14, 0}, {15, 1}}; // 2S down a row, 2H up into its place, 3H after it
    const auto play = [&](bool byKeys) {
        SetRandSeed(7); // the same back texture
        Open();
        Start(OrderedDeck());
        for (const Move& m : moves) {
            if (byKeys)
                w->KeyDrop(TablePlace::OfCard(m.card), GapTable::Gap(m.slot));
            else
                DragMouse(At(m.card) + QPoint(15, 40), SlotPoint(m.slot));
        }
        EXPECT_EQ(w->Table.Slots[1], 15) << (byKeys ? "keys" : "mouse");
        w->FlushPaint();
        return w->BackingPicture().copy();
    };
    const QImage byMouse = play(false);
    EXPECT_TRUE(play(true) == byMouse);
}

TEST_F(GapWindow, AScreenReaderSeesTheGridTheRedealButtonAndTheGapsALiftedCardMayGoTo)
{
    Open();
    Start(OrderedDeck());
    const auto seen = [&] {
        std::map<std::string, std::pair<std::string, QAccessible::Role>> named; // name: description, role
        int cards = 0;
        for (GraphicControl* c : w->AccessibleControls()) {
            if (qobject_cast<TMAPaintBox*>(c)) ++cards;
            named[c->AccessibleName.toStdString()] = {c->AccessibleDescription.toStdString(), c->AccessibleRole};
        }
        return std::pair(cards, named);
    };
    auto [cards, named] = seen();
    EXPECT_EQ(cards, 48) << "the aces are off the table";
    EXPECT_EQ(named["スペードの2"], std::pair(std::string("1段目、左から2番目"), QAccessible::Graphic));
    EXPECT_EQ(named["配り直し"], std::pair(std::string("あと5回"), QAccessible::Button));

    // Lifted, the 2 may go to the four column-0 gaps: each an object of its own, though nothing draws it.
    ASSERT_TRUE(ActOn(*w, TablePlace::OfCard(1)));
    ASSERT_EQ(LiftedPlace(*w), TablePlace::OfCard(1));
    std::vector<std::string> gaps;
    for (GraphicControl* c : w->AccessibleControls())
        if (c->AccessibleName == "すき間") gaps.push_back(c->AccessibleDescription.toStdString());
    EXPECT_EQ(gaps, (std::vector<std::string>{"1段目、左から1番目", "2段目、左から1番目", "3段目、左から1番目",
                                              "4段目、左から1番目"}));
    Press(*w, Qt::Key_Escape);
    EXPECT_FALSE(LiftedPlace(*w));
    // Gap has no double-click: Return picks a card up as Space does.
    Press(*w, Qt::Key_Return);
    EXPECT_EQ(LiftedPlace(*w), TablePlace::OfCard(1));
}
