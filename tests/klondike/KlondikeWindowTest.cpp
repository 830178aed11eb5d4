/*
 * Drives the real Klondike window through mouse events, keyboard hooks and accessible objects, and
 * compares what its controls and painted picture show with the table behind them. The fixture
 * opens a window, starts a game and, where the cards matter, deals a fixed deck over the first
 * one; helper methods then click, double-click, drag or play a whole game. Tests that depend on
 * screen size, stored settings or time scale set these before the window opens. Later tests check
 * that the keys give the same table as the mouse and that a screen reader hears the result.
 */
#include "core/Random.h"
#include "framework/Announcer.h"
#include "platform/Accessible.h"
#include "platform/Controls.h"
#include "platform/MessageBox.h"
#include "platform/SettingsStore.h"
#include "platform/Timer.h"
#include "platform/media/MediaPlayer.h"
#include "solitaire/klondike/TfCrondike.h"
#include "tests/keyplay/KeyDriver.h"
#include "tests/support/GameFixture.h"

#include <QAction>
#include <QEventLoop>
#include <QMenu>
#include <QTest>
#include <QTimer>

namespace {
constexpr QPoint kOff(-200, 0);
const QString kKey = "Software\\Tamaq\\Pikotto\\Crondike";

// The columns before k hold 1 + 2 + ... + k cards: column 3 starts at 3 * 4 / 2 = 6 and ends at 6
// + 3 = 9.
int FirstOfColumn(int k) { return k * (k + 1) / 2; }

// A deck won by double-clicks alone in one-card mode: the stock turns up aces to sixes suit by suit,
// and the columns, emptied from the last to the first and each from its end, give sevens to kings.
std::array<TCardRec, 52> DoubleClickDeck()
{
    std::array<TCardRec, 52> deck;
    // Four suits of one rank follow each other before the rank rises: i = 5 puts the two of hearts
    // at 33. In the order of turning, each card thus finds its predecessor already on a
    // foundation.
    for (int i = 0; i < 24; ++i) deck[std::size_t(28 + i)] = {i % 4, 1 + i / 4};
    // Counts in the order of play, not of dealing: the end of column 6, card 27, gets the seven of
    // spades, and card 0, reached at i = 27, the king of clubs.
    int i = 0;
    for (int k = 6; k >= 0; --k)
        for (int r = k; r >= 0; --r, ++i) deck[std::size_t(FirstOfColumn(k) + r)] = {i % 4, 7 + i / 4};
    return deck;
}

// DoubleClickDeck with column ends that give moves: a red seven onto either of two black eights, a
// king into a column emptied, a red queen onto it.
std::array<TCardRec, 52> MovesDeck()
{
    // The replaced entries leave the deck uneven, with the seven of hearts twice and no seven of
    // spades, so it serves for single moves and not for a whole game.
    auto deck = DoubleClickDeck();
    deck[0] = {1, 7};  // column 0: a red seven
    deck[2] = {0, 8};  // column 1 ends in a black eight
    deck[5] = {3, 13}; // column 2 ends in a king of clubs
    deck[9] = {1, 12}; // column 3 ends in a red queen
    deck[20] = {0, 8}; // column 5 ends in a black eight
    deck[27] = {2, 7}; // column 6 ends in a red seven
    return deck;
}

class KlondikeWindow : public GameFixture {
protected:
    void TearDown() override
    {
        delete w;
        // A test may have set a recorder that writes to its own locals, which are gone by now; the
        // replacement sends later messages to the log.
        SetMessageRecorder([](const QString& text) { qWarning("message box: %s", qPrintable(text)); });
        GameFixture::TearDown();
    }
    void Open()
    {
        // Deleting the old window first lets a test open several in a row; on the first call w is
        // null and the delete does nothing.
        delete w;
        w = Form::Create<TfCrondike>();
        w->Show();
    }
    // A started game whose cards are the given deck.
    void Start(const std::array<TCardRec, 52>& deck)
    {
        // mStartClick puts the window in play with a deal of its own, which the given deck then
        // replaces. The other way round the start would deal over the test's cards.
        w->mStartClick();
        w->Deck = deck;
        w->Table.Deal(deck);
    }
    TnewMAPaintBox* CardBox(int n) const { return static_cast<TnewMAPaintBox*>(w->Card(n)); }
    // Reads the place of the control and not of the table record, so the tests see where the
    // window really shows a card.
    QPoint At(int n) const { return w->Card(n)->BoundsRect().topLeft(); }
    // A point on the visible top strip of card n.
    QPoint On(int n) const { return At(n) + QPoint(10, 8); }
    QWidget* Client() const { return w->ClientWidget(); }
    void Click(QPoint p) { QTest::mouseClick(Client(), Qt::LeftButton, {}, p); }
    void DoubleClick(QPoint p) { QTest::mouseDClick(Client(), Qt::LeftButton, {}, p); }
    void Drag(QPoint from, QPoint to)
    {
        // A short move of 8 pixels each way comes between press and target, so the window sees the
        // drag begin near the card before it reaches the place of the drop.
        QTest::mousePress(Client(), Qt::LeftButton, {}, from);
        QTest::mouseMove(Client(), from + QPoint(8, 8));
        QTest::mouseMove(Client(), to);
        QTest::mouseRelease(Client(), Qt::LeftButton, {}, to);
    }
    QString Music() const { return w->MidiPlayer->FileName.section('/', -1); }
    // Plays DoubleClickDeck to the end through the mouse.
    void PlayToTheEnd()
    {
        const QPoint stock = w->Table.Geometry.StockPlace() + QPoint(10, 10);
        const QPoint waste = w->Table.Geometry.WastePlace() + QPoint(10, 10);
        // Works in one-card mode only: each click turns one card and the double-click sends it
        // off, so the waste is empty again before the next of the 24 turns.
        for (int turn = 0; turn < 24; ++turn) {
            Click(stock);
            DoubleClick(waste);
        }
        ASSERT_EQ(w->Table.StockCount, 0);
        ASSERT_EQ(w->Table.WasteCount, 0);
        for (int k = 6; k >= 0; --k)
            for (int r = k; r >= 0; --r) {
                const int n = FirstOfColumn(k) + r;
                // The dealt end of a column is face up already. The cards it covered are face down
                // when reached and need a click before the double-click can send them.
                if (CardBox(n)->FaceUp == 0) Click(On(n));
                ASSERT_EQ(CardBox(n)->FaceUp, 1) << n;
                DoubleClick(On(n));
                if (n > 0) { ASSERT_FALSE(w->Cleared) << n; }
            }
    }

    // Plays DoubleClickDeck to the end through the keyboard hooks, in the order PlayToTheEnd clicks.
    void PlayToTheEndByKeys()
    {
        for (int turn = 0; turn < 24; ++turn) {
            w->KeyAct(KlondikeTable::kStock);
            // The top of the waste is the last entry in use, at WasteCount - 1; it exists here
            // because the line before has just turned a card.
            w->KeyDefault(TablePlace::OfCard(w->Table.WasteList[std::size_t(w->Table.WasteCount - 1)]));
        }
        ASSERT_EQ(w->Table.WasteCount, 0);
        for (int k = 6; k >= 0; --k)
            for (int r = k; r >= 0; --r) {
                const int n = FirstOfColumn(k) + r;
                if (CardBox(n)->FaceUp == 0) w->KeyAct(TablePlace::OfCard(n));
                w->KeyDefault(TablePlace::OfCard(n));
            }
    }
    // The pointer leads into the vector passed in, so the caller has to keep that vector while
    // using it. A temporary does only for a comparison with nullptr in the same expression. Null
    // means the place is not offered.
    const KeyPlace* Find(const std::vector<KeyPlace>& places, const TablePlace& where) const
    {
        const auto it = std::find_if(places.begin(), places.end(), [&](const KeyPlace& p) { return p.Where == where; });
        return it == places.end() ? nullptr : &*it;
    }

    // What the window last said to a screen reader.
    std::string Said() const { return w->Status().Text().toStdString(); }

    TfCrondike* w = nullptr;
};

TEST_F(KlondikeWindow, OpensWithItsSetUpAndTheTableEmpty)
{
    Open();
    // Big cards: the window opens wide enough for all seven columns, not at the designed 630.
    EXPECT_EQ(QSize(w->Width(), w->Height()), QSize(722, 470));
    // Column 6 starts at 30 + 6 * 95 = 600 and a big card is 84 wide, so the client area must
    // reach at least 684.
    EXPECT_LE(w->Table.Geometry.TableauPlace(6, 0).x() + 84, w->ClientWidth());
    EXPECT_EQ(w->CardSize, 1);
    for (int n = 0; n < 52; ++n) {
        TnewMAPaintBox* card = CardBox(n);
        ASSERT_NE(qobject_cast<TnewMAPaintBox*>(w->Card(n)), nullptr) << n;
        EXPECT_EQ(card->Link, -1) << n;
        EXPECT_EQ(card->BoundsRect(), QRect(kOff, QSize(84, 108))) << n;
    }
    EXPECT_EQ(w->Gauge->BoundsRect(), QRect(kOff, QSize(17, 24)));
    EXPECT_EQ(w->Gauge->MaxValue, 24);
    EXPECT_EQ(w->iReturn->BoundsRect(), QRect(kOff, QSize(32, 32)));
    EXPECT_EQ(w->iReturn->Picture(), Sheets.iReturn->Picture());
    EXPECT_EQ(w->iMainBack->BoundsRect(), QRect(-w->ClientWidth(), 0, w->ClientWidth(), w->ClientHeight()));
    EXPECT_FALSE(w->LastTimer->Enabled());
    EXPECT_EQ(w->LastTimer->Interval(), 100);
    ASSERT_NE(w->EndingBall, nullptr);

    const QList<QAction*> options = w->mOption->actions();
    ASSERT_EQ(options.size(), 3);
    EXPECT_EQ(options[0], w->mColorDialog);
    EXPECT_TRUE(options[1]->isSeparator());
    EXPECT_EQ(options[1]->objectName(), "N3");
    EXPECT_EQ(options[2], w->mNumOfTurnCard->menuAction());
    EXPECT_EQ(w->mNumOfTurnCard->title(), "１度にめくる枚数(&N)");
    EXPECT_EQ(w->mNumOfTurnCard->actions(), (QList<QAction*>{w->m1, w->m3}));
    EXPECT_EQ(w->m1->text(), "１枚");
    EXPECT_EQ(w->m3->text(), "３枚");
    EXPECT_TRUE(w->m3->isChecked());
    EXPECT_FALSE(w->m1->isChecked());
    EXPECT_EQ(w->NumOfTurnCard(), 3);
    EXPECT_EQ(w->FindComponent("mNumOfTurnCard"), w->mNumOfTurnCard);
}

TEST_F(KlondikeWindow, ANarrowScreenGivesMiniCardsAndTheirMeasures)
{
    // Set before Open, because the card size is chosen from the screen when the window opens: 2
    // here for mini cards, 1 for big ones.
    SetScreenSizeForTesting({640, 480});
    Open();
    EXPECT_EQ(w->CardSize, 2);
    EXPECT_EQ(QSize(w->Card(0)->Width(), w->Card(0)->Height()), QSize(62, 82));
    w->mStartClick();
    EXPECT_EQ(At(28), QPoint(20, 5));
    EXPECT_EQ(At(27), QPoint(20 + 6 * 80, 120 + 6 * 16));
    // The gauge stands 20 pixels left of the stock place with its foot at the card height, 58 + 24
    // = 82, against 84 + 24 = 108 for big cards. The icon keeps its place in both sizes.
    EXPECT_EQ(w->Gauge->BoundsRect(), QRect(0, 58, 17, 24));
    EXPECT_EQ(w->iReturn->BoundsRect(), QRect(50, 40, 32, 32));
}

TEST_F(KlondikeWindow, TheTurnCountIsReadAtShowChosenBetweenGamesAndWrittenAtClose)
{
    // Of the values tried, 1 and 3 are taken as they are; a missing value, 0 and 2 fall back to 3.
    struct Row {
        std::optional<int> stored;
        int count;
    } rows[] = {{std::nullopt, 3}, {1, 1}, {3, 3}, {0, 3}, {2, 3}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.stored.value_or(-1));
        {
            // The block ends the life of the key before the window opens and reads the value.
            auto key = SettingsKey::Open(kKey, true);
            if (r.stored)
                key->WriteInteger("NumOfTurnCard", *r.stored);
            else
                key->DeleteValue("NumOfTurnCard");
        }
        Open();
        EXPECT_EQ(w->NumOfTurnCard(), r.count);
        EXPECT_EQ(w->m1->isChecked(), r.count == 1) << "the menu shows the count in use";
        EXPECT_EQ(w->m3->isChecked(), r.count == 3);
    }

    EXPECT_TRUE(w->mNumOfTurnCard->menuAction()->isEnabled());
    w->m1->trigger();
    EXPECT_EQ(w->NumOfTurnCard(), 1);
    EXPECT_TRUE(w->m1->isChecked());
    EXPECT_FALSE(w->m3->isChecked());
    w->mStartClick();
    EXPECT_FALSE(w->mNumOfTurnCard->menuAction()->isEnabled()) << "not during a game";
    Click(On(28));
    EXPECT_EQ(w->Table.WasteCount, 1) << "one card turned";
    w->GameCleared();
    EXPECT_TRUE(w->mNumOfTurnCard->menuAction()->isEnabled());

    w->Close();
    EXPECT_EQ(SettingsKey::Open(kKey, false)->ReadInteger("NumOfTurnCard"), std::optional<int>(1));
    EXPECT_EQ(w->EndingBall, nullptr);
}

TEST_F(KlondikeWindow, StartDealsAndTheCardControlsShowTheTable)
{
    Open();
    w->mStartClick();
    EXPECT_TRUE(w->Playing);
    for (int n = 0; n < 52; ++n) {
        const KlondikeCard& c = w->Table.Cards[std::size_t(n)];
        EXPECT_EQ(At(n), QPoint(c.Left, c.Top)) << n;
        EXPECT_EQ(CardBox(n)->FaceUp, c.FaceUp) << n;
        EXPECT_EQ(CardBox(n)->Active, c.Active) << n;
        EXPECT_EQ(CardBox(n)->Link, c.Child) << n;
        // Suit and rank are checked against the window's deck, so a control that shows another
        // card's face is caught even when its place is right.
        EXPECT_EQ(CardBox(n)->Suit, w->Deck[std::size_t(n)].Suit) << n;
        EXPECT_EQ(CardBox(n)->Rank, w->Deck[std::size_t(n)].Rank) << n;
    }
    EXPECT_EQ(At(0), QPoint(30, 120));
    EXPECT_EQ(At(28), QPoint(30, 5));
    EXPECT_EQ(CardBox(3)->Link, 4);
    EXPECT_EQ(w->Gauge->BoundsRect(), QRect(10, 84, 17, 24));
    EXPECT_EQ(w->Gauge->Progress(), 24);
    EXPECT_EQ(w->iReturn->BoundsRect(), QRect(50, 40, 32, 32));
    EXPECT_TRUE(w->iReturn->Enabled());
    EXPECT_EQ(Music(), "Crondike.mid");
    // The point lies on the strip of card 26 above card 27, so the click does reach the covered
    // card: the end starts 19 pixels lower.
    Click(On(26));
    EXPECT_EQ(CardBox(26)->FaceUp, 0) << "a covered card stays face down";
}

TEST_F(KlondikeWindow, StockAndRecycleIconAnswerTheMouse)
{
    Open();
    w->mStartClick();
    const QPoint stock(40, 15);
    for (int turn = 1; turn <= 8; ++turn) {
        Click(stock);
        ASSERT_EQ(w->Gauge->Progress(), 24 - 3 * turn) << turn;
    }
    EXPECT_EQ(At(51), QPoint(30 + 95 + 38, 5));
    EXPECT_EQ(CardBox(50)->Link, 51);
    // The stock place is empty: the icon under it takes the click.
    Click(QPoint(60, 50));
    // The point 60, 50 lies inside both the icon, which starts at 50, 40, and the stock place. The
    // same click therefore recycles when the place is empty and turns cards when a card lies
    // there.
    EXPECT_EQ(w->Table.StockCount, 24);
    EXPECT_EQ(w->Gauge->Progress(), 24);
    EXPECT_EQ(At(28), QPoint(30, 5));
    EXPECT_EQ(CardBox(28)->FaceUp, 0);
    for (int n = 29; n < 52; ++n) EXPECT_EQ(At(n), kOff) << n;
    // Now the stock card covers the icon again.
    Click(QPoint(60, 50));
    EXPECT_EQ(w->Table.StockCount, 21);
}

TEST_F(KlondikeWindow, CardsMoveByDragAndDropOntoCardsAndEmptyColumns)
{
    Open();
    Start(MovesDeck());

    // Where the end of column 6 overlaps the card above it, the press finds the end card.
    Drag(QPoint(610, 240), On(20) + QPoint(0, 40));
    // The press at 610, 240 lies on card 26 as well, which reaches from 215 to 322. The end of the
    // column must win, and it lands below card 20 in row 6.
    EXPECT_EQ(At(27), QPoint(505, 120 + 6 * 19));

    Drag(On(0), On(2) + QPoint(20, 40));
    EXPECT_EQ(At(0), QPoint(125, 120 + 2 * 19)) << "onto the eight";
    EXPECT_EQ(CardBox(2)->Link, 0);

    Drag(On(9), QPoint(40, 150));
    EXPECT_EQ(At(9), QPoint(220 + 95, 120 + 3 * 19)) << "a queen is refused by an empty column";

    Drag(On(5), QPoint(50, 150));
    EXPECT_EQ(At(5), QPoint(30, 120)) << "a king fills the empty column";
    EXPECT_EQ(CardBox(4)->Active, 1);
    EXPECT_EQ(CardBox(4)->Link, -1);

    Drag(On(9), On(5) + QPoint(0, 30));
    EXPECT_EQ(At(9), QPoint(30, 139)) << "the queen goes onto the king";

    // Card 4 was uncovered when the king left and still lies face down; it turns on a click, not
    // by itself.
    EXPECT_EQ(CardBox(4)->FaceUp, 0);
    Click(On(4));
    EXPECT_EQ(CardBox(4)->FaceUp, 1);
}

TEST_F(KlondikeWindow, AKingDraggedWithItsPileBringsEveryCardAlong)
{
    Open();
    auto deck = DoubleClickDeck();
    deck[0] = {3, 8};   // column 0: a black eight, to be moved away
    deck[9] = {1, 9};   // column 3 ends in a red nine
    deck[5] = {1, 13};  // column 2 ends in a red king
    deck[2] = {0, 12};  // column 1 ends in a black queen
    deck[14] = {2, 11}; // column 4 ends in a red jack
    Start(deck);
    // Each move clears the way for the next: the eight empties column 0, then queen and jack go
    // onto the king, which leaves a pile of three at the end of column 2.
    Drag(On(0), On(9) + QPoint(0, 40));
    ASSERT_EQ(At(0), QPoint(315, 196));
    Drag(On(2), On(5) + QPoint(0, 40));
    Drag(On(14), On(2) + QPoint(0, 40));
    ASSERT_EQ(At(14), QPoint(220, 196));
    Drag(On(5), QPoint(40, 150));
    EXPECT_EQ(At(5), QPoint(30, 120));
    EXPECT_EQ(At(2), QPoint(30, 139));
    EXPECT_EQ(At(14), QPoint(30, 158));
    EXPECT_EQ(CardBox(4)->Active, 1) << "the card the king lay on";
    // The jack lies on top: a press where all three overlap drags the jack.
    Drag(QPoint(40, 170), On(0) + QPoint(0, 40));
    // At 40, 170 the three cards, starting at 120, 139 and 158, overlap, and the last one takes
    // the press.
    EXPECT_EQ(At(14), QPoint(30, 158)) << "a red jack is refused by a black eight";
    Drag(QPoint(40, 170), QPoint(400, 400));
    EXPECT_EQ(At(14), QPoint(30, 158));
    EXPECT_EQ(CardBox(2)->Link, 14);
}

TEST_F(KlondikeWindow, DoubleClicksSendAcesAndTheirSuitsToTheFoundations)
{
    Open();
    auto deck = DoubleClickDeck();
    deck[0] = {2, 1}; // the ace of diamonds ends column 0
    deck[2] = {0, 1}; // the ace of spades ends column 1
    deck[5] = {2, 2}; // the two of diamonds ends column 2
    Start(deck);
    DoubleClick(On(0));
    EXPECT_EQ(At(0), QPoint(315, 5));
    DoubleClick(On(2));
    EXPECT_EQ(At(2), QPoint(410, 5)) << "the first foundation is taken";
    DoubleClick(On(5));
    EXPECT_EQ(At(5), QPoint(315, 5));
    EXPECT_EQ(At(0), kOff);
    // Only an ace takes an empty foundation place.
    Drag(On(5), QPoint(600, 20));
    EXPECT_EQ(At(5), QPoint(315, 5));
}

TEST_F(KlondikeWindow, AWholeGamePlayedByTheMouseEndsInTheFinale)
{
    Open();
    // The count is chosen before the start because the menu is locked during a game.
    w->m1->trigger();
    Start(DoubleClickDeck());
    PlayToTheEnd();
    ASSERT_TRUE(w->Cleared);
    EXPECT_TRUE(SubUnit->ClearedGames[6]);
    EXPECT_FALSE(w->Playing);
    for (int n = 0; n < 52; ++n) EXPECT_EQ(At(n), kOff) << n;
    EXPECT_EQ(w->iReturn->Left(), -200);
    EXPECT_EQ(w->Gauge->Left(), -200);
    EXPECT_EQ(w->iMainBack->BoundsRect(), QRect(0, 0, w->ClientWidth(), w->ClientHeight()));
    EXPECT_TRUE(w->LastTimer->Enabled());
    EXPECT_EQ(Music(), "CrondikeE.mid");
    EXPECT_TRUE(w->mNumOfTurnCard->menuAction()->isEnabled());

    const TEndingBall& ball = *w->EndingBall;
    const int cw = w->ClientWidth(), ch = w->ClientHeight();
    EXPECT_EQ(ball.Repellers[0], QPoint(cw / 4, ch / 2));
    EXPECT_EQ(ball.Repellers[1], QPoint(cw / 2, ch / 2));
    EXPECT_EQ(ball.Repellers[2], QPoint(cw * 3 / 4, ch / 2));
    EXPECT_GE(ball.X, 27);
    EXPECT_LT(ball.X, cw - 27);
    EXPECT_GE(ball.Y, 27);
    EXPECT_LT(ball.Y, ch - 27);
}

TEST_F(KlondikeWindow, TheBallStaysInsideAndIsDrawnOverTheCharacters)
{
    Open();
    w->mStartClick();
    w->GameCleared();
    w->LastTimer->SetEnabled(false); // ticks driven here
    const TEndingBall& ball = *w->EndingBall;
    const int cw = w->ClientWidth(), ch = w->ClientHeight();
    bool bounced = false;
    for (int tick = 0; tick < 400; ++tick) {
        const double vx = ball.VX, vy = ball.VY;
        w->LastTimerTimer();
        bounced = bounced || (vx > 0) != (ball.VX > 0) || (vy > 0) != (ball.VY > 0);
        ASSERT_GE(ball.X - ball.BallWidth / 2, -1.0) << tick;
        ASSERT_LE(ball.X + ball.BallWidth / 2, cw + 1.0) << tick;
        ASSERT_GE(ball.Y - ball.BallHeight / 2, -1.0) << tick;
        ASSERT_LE(ball.Y + ball.BallHeight / 2, ch + 1.0) << tick;
        // The centre of the ball must show its own colour even while it passes a character, which
        // holds only when the ball is drawn last.
        ASSERT_EQ(QColor(w->BackingPicture().pixel(ball.X, ball.Y)), ball.Color) << tick;
    }
    EXPECT_TRUE(bounced);
    // Each character stands up and left of its point: some dark pixels there, once the ball is away.
    auto farFromAll = [&] {
        for (const QPoint& p : ball.Repellers)
            if (std::abs(ball.X - p.x()) < 100 && std::abs(ball.Y - p.y()) < 100) return false;
        return true;
    };
    // Runs on for at most 1000 ticks until the ball is 100 pixels or more from each point along at
    // least one axis; a ball still covering a character would hide the pixels counted next.
    for (int tick = 0; tick < 1000 && !farFromAll(); ++tick) w->LastTimerTimer();
    ASSERT_TRUE(farFromAll());
    const QImage& picture = w->iMainBack->Picture();
    for (const QPoint& p : ball.Repellers) {
        int dark = 0;
        for (int y = p.y() - 28; y < p.y() + 10; ++y)
            for (int x = p.x() - 28; x < p.x() + 10; ++x)
                if (qGray(picture.pixel(x, y)) < 40) ++dark;
        EXPECT_GT(dark, 20) << p.x();
    }
    EXPECT_EQ(w->BackingPicture().copy(0, 0, cw, ch), picture.copy(0, 0, cw, ch));
}

TEST_F(KlondikeWindow, TheFinaleRunsOnItsTimerUntilTheNextStartOrTheClose)
{
    SetTimeScale(0.01);
    Open();
    w->mStartClick();
    w->GameCleared();
    QEventLoop loop;
    QTimer::singleShot(100, &loop, &QEventLoop::quit); // ticks of a millisecond at this scale
    loop.exec();
    const TEndingBall& ball = *w->EndingBall;
    EXPECT_EQ(QColor(w->BackingPicture().pixel(ball.X, ball.Y)), ball.Color) << "the ball was drawn";

    w->mStartClick();
    EXPECT_FALSE(w->LastTimer->Enabled());
    EXPECT_EQ(w->iMainBack->Left(), -w->ClientWidth());
    EXPECT_TRUE(w->Playing);

    w->GameCleared();
    // Close frees the ball, so the timer has to be stopped as well; the wait after it would let a
    // leftover tick run.
    w->Close();
    EXPECT_FALSE(w->LastTimer->Enabled());
    EXPECT_EQ(w->EndingBall, nullptr);
    QTimer::singleShot(50, &loop, &QEventLoop::quit);
    loop.exec(); // no tick reaches the freed ball
}

TEST_F(KlondikeWindow, DebugModeWinsOnAClickOnTheBareTable)
{
    Open();
    w->mStartClick();
    // The longest column ends at 120 + 6 * 19 + 108 = 342, so at y 380 no card lies under the
    // click.
    Click(QPoint(600, 380));
    EXPECT_TRUE(w->Playing) << "not in normal play";
    EXPECT_FALSE(SubUnit->ClearedGames[6]);

    DebugMode = true;
    Click(On(27));
    EXPECT_TRUE(w->Playing) << "a card is no bare table";
    Click(QPoint(600, 380));
    EXPECT_TRUE(SubUnit->ClearedGames[6]);
    EXPECT_TRUE(w->Cleared);
    EXPECT_TRUE(w->LastTimer->Enabled());
    EXPECT_EQ(At(0), kOff);
}

TEST_F(KlondikeWindow, FoundationPlacesAreFramedBlackOutsideWhiteInside)
{
    Open();
    w->SetClientSize(720, 480); // the default size cuts the last foundation
    w->Repaint();
    const QImage& picture = w->BackingPicture();
    for (int f = 0; f < 4; ++f) {
        // Left edge of foundation f: 315, 410, 505 and 600. The black line runs 2 pixels outside
        // the place and the white one 1 pixel outside, so for f = 0 black starts at 313 and white
        // at 314.
        const int b = 315 + f * 95;
        SCOPED_TRACE(f);
        EXPECT_EQ(QColor(picture.pixel(b - 2, 3)), QColor(Qt::black));
        EXPECT_EQ(QColor(picture.pixel(b + 84 + 1, 114)), QColor(Qt::black));
        EXPECT_EQ(QColor(picture.pixel(b - 1, 4)), QColor(Qt::white));
        EXPECT_EQ(QColor(picture.pixel(b + 84, 113)), QColor(Qt::white));
        EXPECT_NE(QColor(picture.pixel(b + 40, 50)), QColor(Qt::white)) << "unfilled";
        EXPECT_NE(QColor(picture.pixel(b + 84 + 2, 50)), QColor(Qt::black)) << "right edge exclusive";
    }
}

TEST_F(KlondikeWindow, AMissingLinkedCardIsReportedByMessage)
{
    std::vector<QString> messages;
    SetMessageRecorder([&](const QString& text) { messages.push_back(text); });
    Open();
    auto deck = DoubleClickDeck();
    deck[0] = {1, 13};
    Start(deck);
    // Cards run from 0 to 51, so 60 has no control. MoveChildren meets the link, stops there and
    // the window answers with a message.
    w->Table.Cards[0].Child = 60;
    w->Table.MoveChildren(0);
    EXPECT_EQ(messages, std::vector<QString>{"Child = 60 ですが Child がありません"});
}
} // namespace

// A column whose last card would run below the client area makes the window taller, downward and
// within the screen's available area; a window the player made taller keeps its height, and the
// height it ends with is the one stored.
TEST_F(KlondikeWindow, ALongColumnMakesTheWindowTallerWithinTheScreen)
{
    struct Case {
        const char* what;
        QSize screen;
        int playerHeight; // 0: the window as it opened
        int cards;        // in column 0, up to the 25 a stock and one column card make
        int height;       // the window's afterwards; 0: just tall enough
    } cases[] = {
        {"eleven cards fit", {1024, 768}, 0, 11, 470},
        {"the twelfth grows the window", {1024, 768}, 0, 12, 0},
        {"up to the screen's bottom", {1024, 600}, 0, 25, 600},
        {"a taller window stays", {1024, 768}, 700, 12, 700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetScreenSizeForTesting(c.screen);
        Open();
        if (c.playerHeight) w->SetHeight(c.playerHeight);
        // The window has to start at the top edge, or the room down to the screen's bottom would
        // be less than the full height the cases assume.
        ASSERT_EQ(w->Top(), 0);
        // The last card starts 19 pixels lower for each card before it: twelve cards end at 120 +
        // 11 * 19 + 108 = 437, and twenty-five at 684, beyond a screen of 600.
        const int lastBottom = 120 + (c.cards - 1) * 19 + 108;
        // Window height minus client height is what surrounds the client area; added to the
        // column's end and a margin of 5 it gives the height just tall enough. It is taken before
        // the deal, while the window still has its old size.
        const int height = c.height ? c.height : w->Height() + lastBottom + 5 - w->ClientHeight();
        Start(DoubleClickDeck());
        // Stock cards laid on the column's only card, linked as a pile is.
        for (int i = 1; i < c.cards; ++i) w->Table.Cards[std::size_t(i == 1 ? 0 : 26 + i)].Child = 27 + i;
        // The links run 0, 28, 29 and so on to card 26 + cards, which is 38 for twelve and 51 for
        // twenty-five; moving the children lays the chain out and makes the window grow.
        w->Table.MoveChildren(0);
        const int last = c.cards == 1 ? 0 : 26 + c.cards;
        EXPECT_EQ(At(last).y() + 108, lastBottom) << "the column step stays";
        EXPECT_EQ(w->Height(), height);
        if (c.height == 0) { EXPECT_EQ(w->ClientHeight(), lastBottom + 5); }
        EXPECT_EQ(w->Width(), 722) << "only downward";
        w->Close();
        EXPECT_EQ(SettingsKey::Open(kKey, false)->ReadInteger("Form_Height"), std::optional<int>(height));
        // The stored height would otherwise be used when the next case opens its window.
        SettingsKey::Open(kKey, true)->DeleteValue("Form_Height");
    }
}

// ---------------------------------------------------------------- the keyboard hooks

TEST_F(KlondikeWindow, TheKeysReachTheStockTheRecycleIconAndEveryCardAPressReaches)
{
    Open();
    EXPECT_TRUE(w->KeyPlaces().empty()) << "no game yet";
    Start(DoubleClickDeck());

    std::vector<KeyPlace> places = w->KeyPlaces();
    ASSERT_EQ(places.size(), 8u) << "the stock and the seven column ends";
    EXPECT_EQ(places[0].Where, KlondikeTable::kStock);
    EXPECT_EQ(places[0].Control, w->Card(28));
    EXPECT_EQ(places[0].Rect, QRect(30, 5, 84, 108));
    EXPECT_EQ(places[0].Name, "山札");
    EXPECT_EQ(places[0].Description, "あと24枚");
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE(k);
        // Only column ends are offered after a deal, since the cards above them are face down and
        // covered; spoken columns and rows count from 1.
        const int end = FirstOfColumn(k) + k;
        const KeyPlace& p = places[std::size_t(k + 1)];
        EXPECT_EQ(p.Where, TablePlace::OfCard(end));
        EXPECT_EQ(p.Control, w->Card(end));
        EXPECT_EQ(p.Rect, w->Card(end)->BoundsRect());
        EXPECT_EQ(p.Name, "");
        EXPECT_EQ(p.Description, QString("%1列目、上から%2枚目").arg(k + 1).arg(k + 1));
    }

    // Space on the stock turns it as a click does; once it is empty the recycle icon takes its place.
    for (int turn = 1; turn <= 8; ++turn) w->KeyAct(KlondikeTable::kStock);
    EXPECT_EQ(w->Gauge->Progress(), 0);
    places = w->KeyPlaces();
    EXPECT_EQ(Find(places, KlondikeTable::kStock), nullptr);
    const KeyPlace* recycle = Find(places, KlondikeTable::kRecycle);
    ASSERT_NE(recycle, nullptr);
    EXPECT_EQ(recycle->Control, w->iReturn);
    EXPECT_EQ(recycle->Name, "捨て札を山札に戻す");
    const KeyPlace* top = Find(places, TablePlace::OfCard(51));
    ASSERT_NE(top, nullptr) << "the fan's top card";
    EXPECT_EQ(top->Description, "捨て札");
    EXPECT_EQ(Find(places, TablePlace::OfCard(50)), nullptr) << "covered by the top";
    w->KeyAct(KlondikeTable::kRecycle);
    EXPECT_EQ(Said(), "捨て札を山札に戻しました");
    EXPECT_EQ(w->Table.StockCount, 24);
    EXPECT_EQ(At(28), QPoint(30, 5));
}

TEST_F(KlondikeWindow, KeyMovesShowTheTableMouseMovesShow)
{
    auto deck = MovesDeck();
    deck[28] = {1, 1}; // the stock turns up the ace of hearts on top of its fan
    // A turn of three puts card 30, the ace of spades, on top of the fan and card 28, the ace of
    // hearts, at its bottom.
    deck[30] = {0, 1};

    SetRandSeed(7); // the same back texture
    Open();
    Start(deck);
    Drag(QPoint(610, 240), On(20) + QPoint(0, 40));
    Drag(On(0), On(2) + QPoint(20, 40));
    Drag(On(5), QPoint(50, 150));
    Drag(On(9), On(5) + QPoint(0, 30));
    Click(On(26));
    Click(w->Table.Geometry.StockPlace() + QPoint(10, 10));
    DoubleClick(On(30));
    w->FlushPaint();
    // Picture and cards are copied, because the next Open deletes the window they belong to.
    const QImage byMouse = w->BackingPicture().copy();
    const auto cardsByMouse = w->Table.Cards;

    SetRandSeed(7);
    Open();
    Start(deck);
    const std::vector<KeyPlace> ontoEight = w->KeyDropPlaces(TablePlace::OfCard(27));
    ASSERT_EQ(ontoEight.size(), 2u);
    EXPECT_EQ(ontoEight[0].Where, KlondikeTable::Column(1));
    EXPECT_EQ(ontoEight[1].Where, KlondikeTable::Column(5));
    EXPECT_EQ(ontoEight[1].Control, w->Card(20));
    EXPECT_EQ(ontoEight[1].Rect, w->Card(20)->BoundsRect());
    EXPECT_EQ(ontoEight[1].Name, "6列目");
    EXPECT_EQ(ontoEight[1].Description, "スペードの8の上");
    w->KeyDrop(TablePlace::OfCard(27), KlondikeTable::Column(5));
    EXPECT_EQ(Said(), "ダイヤの7を6列目、上から7枚目に置きました");
    w->KeyDrop(TablePlace::OfCard(0), KlondikeTable::Column(1));
    const std::vector<KeyPlace> afterTwoMoves = w->KeyPlaces();
    const KeyPlace* eight = Find(afterTwoMoves, TablePlace::OfCard(2));
    ASSERT_NE(eight, nullptr);
    // The seven now covers the eight from 19 pixels down, so just the strip that still shows is
    // given instead of the full 108.
    EXPECT_EQ(eight->Rect, QRect(125, 139, 84, 19)) << "covered: its top strip";

    const std::vector<KeyPlace> forTheQueen = w->KeyDropPlaces(TablePlace::OfCard(9));
    ASSERT_EQ(forTheQueen.size(), 1u);
    EXPECT_EQ(forTheQueen[0].Where, KlondikeTable::Column(2)) << "onto the king, not into the empty column";
    const std::vector<KeyPlace> emptyColumn = w->KeyDropPlaces(TablePlace::OfCard(5));
    ASSERT_EQ(emptyColumn.size(), 1u);
    EXPECT_EQ(emptyColumn[0].Where, KlondikeTable::Column(0));
    EXPECT_EQ(emptyColumn[0].Control, nullptr);
    EXPECT_EQ(emptyColumn[0].Rect, QRect(30, 120, 84, 108));
    EXPECT_EQ(emptyColumn[0].Description, "空き");
    w->KeyDrop(TablePlace::OfCard(5), KlondikeTable::Column(0));
    w->KeyDrop(TablePlace::OfCard(9), KlondikeTable::Column(0));
    ASSERT_NE(Find(w->KeyPlaces(), TablePlace::OfCard(26)), nullptr) << "a face-down column end";
    // False here because the card is face down and Space turns it. Further down it is false again
    // for another reason: both black eights are covered by then and nothing takes the seven.
    EXPECT_FALSE(w->KeyLifts(TablePlace::OfCard(26)));
    w->KeyAct(TablePlace::OfCard(26));
    EXPECT_EQ(Said(), "めくりました。ハートの7");
    w->KeyAct(KlondikeTable::kStock);
    EXPECT_EQ(Said(), "山札をめくりました。捨て札はスペードのエース、山札はあと21枚");
    w->KeyDefault(TablePlace::OfCard(30));
    EXPECT_EQ(w->Table.FoundationOf(30), 0) << "Return: to its foundation";
    EXPECT_EQ(Said(), "スペードのエースを組札1に置きました");
    w->FlushPaint();
    // Whole pictures are compared, which works only because both windows were opened from the same
    // seed and the steps match one for one.
    EXPECT_TRUE(w->BackingPicture() == byMouse);
    for (int n = 0; n < 52; ++n) {
        SCOPED_TRACE(n);
        const KlondikeCard &a = w->Table.Cards[std::size_t(n)], &b = cardsByMouse[std::size_t(n)];
        EXPECT_EQ(QPoint(a.Left, a.Top), QPoint(b.Left, b.Top));
        EXPECT_EQ(a.FaceUp, b.FaceUp);
        EXPECT_EQ(a.Active, b.Active);
        EXPECT_EQ(a.Child, b.Child);
    }

    // Return on a card that fits no foundation, Space on one that fits nowhere: nothing moves, and
    // the reader hears why.
    const QPoint seven = At(27);
    w->KeyDefault(TablePlace::OfCard(27));
    EXPECT_EQ(At(27), seven);
    EXPECT_EQ(Said(), "ダイヤの7は組札に置けません");
    ASSERT_FALSE(w->KeyLifts(TablePlace::OfCard(26)));
    w->KeyAct(TablePlace::OfCard(26));
    EXPECT_EQ(Said(), "ハートの7を置ける列も組札もありません");
}

TEST_F(KlondikeWindow, AWholeGamePlayedByTheKeyHooksIsWonAsByTheMouse)
{
    Open();
    w->m1->trigger();
    Start(DoubleClickDeck());
    PlayToTheEndByKeys();
    EXPECT_TRUE(w->Cleared);
    EXPECT_EQ(Said(), "すべてのカードが組札にそろいました。おわり");
    EXPECT_TRUE(SubUnit->ClearedGames[6]);
    EXPECT_TRUE(w->KeyPlaces().empty());
    EXPECT_TRUE(w->LastTimer->Enabled());
}

TEST_F(KlondikeWindow, AScreenReaderHearsTheStockGaugeAndMeetsTheRecycleIconOnlyOnceItShows)
{
    Open();
    Start(DoubleClickDeck());
    // Each call asks the window for its controls anew, so the same search gives the icon once the
    // stock place is empty and null while a card covers it.
    const auto find = [&](const QString& name) -> GraphicControl* {
        for (GraphicControl* c : w->AccessibleControls())
            if (c->AccessibleName == name) return c;
        return nullptr;
    };
    ASSERT_EQ(find("山札の残り"), w->Gauge);
    EXPECT_EQ(w->Gauge->AccessibleDescription, "24枚");
    EXPECT_EQ(w->Gauge->AccessibleRole, QAccessible::ProgressBar);
    EXPECT_EQ(find("捨て札を山札に戻す"), nullptr) << "under the stock's card";

    for (int turn = 1; turn <= 8; ++turn) w->KeyAct(KlondikeTable::kStock);
    EXPECT_EQ(w->Gauge->AccessibleDescription, "0枚");
    ASSERT_EQ(find("捨て札を山札に戻す"), w->iReturn);
    EXPECT_EQ(w->iReturn->AccessibleRole, QAccessible::Button);
    w->KeyAct(KlondikeTable::kRecycle);
    EXPECT_EQ(find("捨て札を山札に戻す"), nullptr) << "covered again";
}

TEST_F(KlondikeWindow, TheFocusAfterAKeyMoveTellsWhereTheCardLiesNow)
{
    Open();
    auto deck = DoubleClickDeck();
    deck[0] = {0, 1}; // the ace of spades ends column 0
    Start(deck);
    ASSERT_TRUE(Move(*w, TablePlace::OfCard(0), KlondikeTable::Foundation(0)));
    ASSERT_EQ(w->Table.FoundationOf(0), 0);
    // The focus stays on the card it moved, and a screen reader reads the card's words at once.
    auto* focused = qobject_cast<GraphicControl*>(w->Keys().FocusedObject());
    ASSERT_EQ(focused, w->Card(0));
    EXPECT_EQ(focused->AccessibleName, "スペードのエース");
    EXPECT_EQ(focused->AccessibleDescription, "組札1");
    // Lifted, the stock is no place the keys go to, and still the stock to a screen reader.
    ASSERT_TRUE(ActOn(*w, TablePlace::OfCard(0)));
    ASSERT_TRUE(LiftedPlace(*w));
    // Called for its effect alone; the list it returns is not used, and the card's name is read
    // after it.
    w->AccessibleControls();
    EXPECT_EQ(w->Card(28)->AccessibleName, "山札");
    Press(*w, Qt::Key_Escape);

    // A reader keeps what it has read: a card that moves tells it its new place.
    std::vector<std::pair<QObject*, QAccessible::Event>> heard;
    // The watcher writes to a local vector by reference, so it is removed again right after the
    // move and before the events are examined.
    WatchAccessibleEvents([&](QObject* object, QAccessible::Event type) { heard.emplace_back(object, type); });
    ASSERT_TRUE(Move(*w, TablePlace::OfCard(0), KlondikeTable::Foundation(1)));
    WatchAccessibleEvents(nullptr);
    // Spoken foundations count from 1, so Foundation(1) is heard with the number 2.
    EXPECT_EQ(focused->AccessibleDescription, "組札2");
    const auto changed =
        std::find(heard.begin(), heard.end(),
                  std::pair<QObject*, QAccessible::Event>(w->Card(0), QAccessible::DescriptionChanged));
    ASSERT_NE(changed, heard.end());
    EXPECT_LT(changed - heard.begin(),
              std::find(changed, heard.end(), std::pair<QObject*, QAccessible::Event>(w->Card(0), QAccessible::Focus)) -
                  heard.begin())
        << "told before the focus comes back to it";
}
