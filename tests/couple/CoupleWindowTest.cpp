/*
 * Drives a real couple window through mouse clicks, key actions, a menu trigger and hand-driven
 * timer ticks, and compares the card controls with the table's rules. The fixture opens the
 * window, deals a chosen deck over the shuffled one and clicks cards by index or by slot. Slides
 * run in an event loop inside the click that completes a pair, so that click returns after the
 * cards have moved or the slide was cut short. Tests look into the middle of a slide with a probe
 * timer that fires from that same loop.
 */
#include "cards/CardDraw.h"
#include "framework/Announcer.h"
#include "platform/Controls.h"
#include "platform/SettingsStore.h"
#include "platform/Timer.h"
#include "platform/media/MediaPlayer.h"
#include "solitaire/couple/TfNewCouple.h"
#include "tests/support/GameFixture.h"
#include "tests/support/KeyActCheck.h"

#include <QTest>
#include <QTimer>
#include <functional>

namespace {
// Card k has rank 20 + k, so no two cards pair, except where a test gives ranks.
std::array<TCardRec, 52> Deck(std::initializer_list<std::pair<int, int>> ranks = {})
{
    std::array<TCardRec, 52> deck;
    for (int k = 0; k < 52; ++k) deck[std::size_t(k)] = {k % 4, 20 + k};
    // Replaces the rank alone; the suit stays k % 4, which the spoken texts further down depend
    // on.
    for (auto [k, rank] : ranks) deck[std::size_t(k)].Rank = rank;
    return deck;
}

// Cards 2m and 2m + 1 share a rank, so the two front slots always hold a pair.
std::array<TCardRec, 52> PairedDeck()
{
    std::array<TCardRec, 52> deck;
    // Ranks run 1 to 13 twice: cards 0 and 1 are aces, 24 and 25 kings, and 26 and 27 aces again.
    for (int k = 0; k < 52; ++k) deck[std::size_t(k)] = {k % 4, k / 2 % 13 + 1};
    return deck;
}

class CoupleWindow : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        // PairFlight lives outside the window and survives a new deal, so it is cleared here and
        // again in TearDown to keep one test's celebration out of the next.
        PairFlight = {};
    }
    void TearDown() override
    {
        // The window goes before the base fixture is torn down. A test that never called Open
        // leaves w null, and deleting null does nothing.
        delete w;
        PairFlight = {};
        GameFixture::TearDown();
    }
    void Open()
    {
        delete w;
        w = Form::Create<TfNewCouple>();
        w->Show();
    }
    // A started game whose cards are the given deck.
    void Start(const std::array<TCardRec, 52>& deck)
    {
        // The start click puts the window into play with a shuffled deck; the next two lines then
        // replace that deck in both places. Deck and Table must receive the same cards, since
        // tests compare the controls with Deck.
        w->mStartClick();
        w->Deck = deck;
        w->Table.Deal(deck);
    }
    // A press and release through the window, as the mouse gives it.
    void ClickCard(int k, Qt::MouseButton button = Qt::LeftButton)
    {
        // The point is taken from the card's present bounds, so the click follows a card that has
        // slid to another slot.
        QTest::mouseClick(w->ClientWidget(), button, {}, w->Card(k)->BoundsRect().center());
    }
    // Looks up the card at the moment of the call, so the same slot number can mean a different
    // card after a pair has left. The slot must hold a card.
    void ClickSlot(int s) { ClickCard(w->Table.Board[std::size_t(s)]); }
    QPoint At(int k) const { return w->Card(k)->BoundsRect().topLeft(); }
    bool Off(int k) const { return At(k) == QPoint(kOffTableLeft, 0); }
    QString Music() const { return w->MidiPlayer->FileName.section('/', -1); }
    // Runs `probe` once inside the first slide, from the slide's own event loop.
    void DuringTheNextSlide(std::function<void()> probe)
    {
        // An interval of 0 makes the timer fire whenever an event loop runs. Timeouts are ignored
        // until Timer1 is enabled, which marks a slide in progress.
        auto* timer = new QTimer(w);
        timer->setInterval(0);
        QObject::connect(timer, &QTimer::timeout, timer, [this, timer, probe] {
            if (!w->Timer1->Enabled()) return;
            // Stopped before the probe runs, so a probe that processes events or starts a new deal
            // cannot be entered a second time.
            timer->stop();
            probe();
        });
        timer->start();
    }
    // Plays a whole game by clicking the two front cards 26 times.
    void PlayToTheEnd()
    {
        Start(PairedDeck());
        for (int pair = 0; pair < 26; ++pair) {
            // The cards behind a removed pair move up two places, so pair 3, for instance, finds
            // cards 6 and 7 in slots 0 and 1. The check stops the run at the first pair where that
            // fails.
            ASSERT_EQ(w->Table.Board[0], 2 * pair);
            ClickSlot(0);
            ClickSlot(1);
        }
    }

    // Owned by the fixture: created in Open, deleted by the next Open or by TearDown.
    TfNewCouple* w = nullptr;
};

TEST_F(CoupleWindow, OpensAtItsFixedSizeWithTheStoredPlaceAndAnEmptyTable)
{
    {
        // Written before Open so that the window finds the values when it is created. The stored
        // size, 900 by 600, must be ignored, while the stored position is used.
        auto key = SettingsKey::Open("Software\\Tamaq\\Pikotto\\Couple", true);
        key->WriteInteger("Form_Width", 900);
        key->WriteInteger("Form_Height", 600);
        key->WriteInteger("Form_Left", 30);
        key->WriteInteger("Form_Top", 40);
    }
    Open();
    EXPECT_EQ(QSize(w->Width(), w->Height()), QSize(410, 470));
    EXPECT_EQ(QPoint(w->Left(), w->Top()), QPoint(30, 40));
    EXPECT_EQ(QSize(w->iBack->Width(), w->iBack->Height()), QSize(80, 100));
    EXPECT_EQ(w->iMainBack->BoundsRect(), QRect(40, 192, 41, 41));
    EXPECT_EQ(QSize(w->iCard->Width(), w->iCard->Height()), QSize(62, 82));
    EXPECT_FALSE(w->iCard->Visible());
    for (Timer* t : {w->Timer1, w->LastTimer}) {
        EXPECT_FALSE(t->Enabled());
        EXPECT_EQ(t->Interval(), 100);
    }
    EXPECT_FALSE(w->Playing);
    for (int k = 0; k < 52; ++k) EXPECT_EQ(w->Card(k)->BoundsRect(), QRect(kOffTableLeft, 0, 62, 82)) << k;
}

TEST_F(CoupleWindow, StartDealsTwentyCardsOntoTheGridAndKeepsTheRestInTheStock)
{
    Open();
    w->mStartClick();
    EXPECT_TRUE(w->Playing);
    EXPECT_EQ(Music(), "Couple.mid");
    EXPECT_EQ(w->iMainBack->BoundsRect(), QRect(kOffTableLeft, 0, 1, 1));
    // Columns are 80 apart and rows 100, starting at (10, 10). Slot 13 is column 3 of row 2, hence
    // (3 * 80 + 10, 2 * 100 + 10) = (250, 210).
    const std::pair<int, QPoint> places[] = {{0, {10, 10}},           {4, {330, 10}},   {5, {10, 110}},
                                             {13, {250, 210}},        {19, {330, 310}}, {20, {kOffTableLeft, 0}},
                                             {51, {kOffTableLeft, 0}}};
    for (auto [k, p] : places) EXPECT_EQ(At(k), p) << k;
    for (int k = 0; k < 52; ++k) {
        EXPECT_EQ(w->Card(k)->FaceUp, 1) << k;
        EXPECT_EQ(w->Card(k)->Active, 1) << k;
        EXPECT_EQ(w->Card(k)->Suit, w->Deck[std::size_t(k)].Suit) << k;
        EXPECT_EQ(w->Card(k)->Rank, w->Deck[std::size_t(k)].Rank) << k;
    }
}

TEST_F(CoupleWindow, ASlidingCardMovesOneColumnATickAndRowByRowUpwards)
{
    Open();
    Start(Deck());
    // A tick moves the card 80 to the left. From column 0 it goes on to x = -70, beyond the edge,
    // and the next tick puts it at x = 410 one row higher, just right of the last column at 330.
    struct Row {
        const char* what;
        int target;
        std::vector<QPoint> path; // from where it starts to where it stops
    } rows[] = {
        {"a stock card to the last slot", 19, {{490, 310}, {410, 310}, {330, 310}}},
        {"a stock card to slot 18", 18, {{490, 310}, {410, 310}, {330, 310}, {250, 310}}},
        {"within a row", 5, {{170, 110}, {90, 110}, {10, 110}}},
        {"round the row end", 4, {{10, 110}, {-70, 110}, {410, 10}, {330, 10}}},
        {"two rows up", 12, {{90, 310}, {10, 310}, {-70, 310}, {410, 210}, {330, 210}, {250, 210}, {170, 210}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Places the card by hand and sets the moving card and target directly, so the path can be
        // tested without making a pair.
        TSubUnit::MoveControl(w->Card(30), r.path[0].x(), r.path[0].y());
        w->MovingCard = 30;
        w->TargetSlot = r.target;
        w->Timer1->SetEnabled(true); // ticks driven here; the timer only says whether it is still sliding
        std::vector<QPoint> path = {At(30)};
        // The longest path takes 6 ticks; the cap of 10 makes a card that misses its target fail
        // the test instead of looping for ever.
        for (int tick = 0; tick < 10 && w->Timer1->Enabled(); ++tick) {
            w->Timer1Timer();
            path.push_back(At(30));
        }
        EXPECT_FALSE(w->Timer1->Enabled());
        EXPECT_EQ(path, r.path);
        EXPECT_EQ(path.back(), TfNewCouple::SlotPlace(r.target));
    }
}

TEST_F(CoupleWindow, APairLeavesAndTheCardsBehindItSlideForwardInTheEventLoop)
{
    Open();
    Start(Deck({{0, 5}, {6, 5}}));
    ClickCard(0, Qt::RightButton); // any button
    EXPECT_EQ(w->Card(0)->Selected, 1);

    // Inside the first slide: waiting, cards refuse clicks, menu-free checks only.
    bool waiting = false, refused = false;
    // Capturing locals by reference works because the click on card 6 below does not return until
    // the slides are over.
    DuringTheNextSlide([&] {
        waiting = SubUnit->Waiting;
        refused = !w->CardMouseDown(w->Card(10), MouseButton::Left, {}, 1, 1);
    });
    // Where stock card 20 is before each tick of its slide.
    std::vector<QPoint> stockPath;
    const auto tick = w->Timer1->OnTimer;
    // Wraps the window's own handler and notes the position before passing the tick on. The final
    // position, (250, 310), is therefore absent from the recorded path.
    w->Timer1->OnTimer = [&](Timer* t) {
        if (w->MovingCard == 20) stockPath.push_back(At(20));
        tick(t);
    };
    ClickCard(6);

    EXPECT_TRUE(waiting);
    EXPECT_TRUE(refused);
    EXPECT_EQ(w->Card(10)->Selected, 0);
    EXPECT_FALSE(SubUnit->Waiting);
    EXPECT_FALSE(w->Timer1->Enabled());
    EXPECT_TRUE(Off(0));
    EXPECT_TRUE(Off(6));
    EXPECT_EQ(w->Card(0)->Selected, 0);
    // Slots 0 and 6 became empty. Cards between the two gaps move up one slot, cards behind both
    // move up two, and the stock fills slots 18 and 19.
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(At(k), TfNewCouple::SlotPlace(k - 1)) << k;
    for (int k = 7; k <= 19; ++k) EXPECT_EQ(At(k), TfNewCouple::SlotPlace(k - 2)) << k;
    EXPECT_EQ(At(20), TfNewCouple::SlotPlace(18));
    EXPECT_EQ(At(21), TfNewCouple::SlotPlace(19));
    EXPECT_TRUE(Off(22));
    EXPECT_EQ(stockPath, (std::vector<QPoint>{{490, 310}, {410, 310}, {330, 310}}))
        << "a stock card enters just beyond the bottom row";
    EXPECT_EQ(w->Table.RemovedCount, 2);

    // The grid answers again.
    ClickCard(10);
    EXPECT_EQ(w->Card(10)->Selected, 1);
}

TEST_F(CoupleWindow, StartDuringASlideDealsAFreshGameThatTheOldPairLeavesAlone)
{
    Open();
    Start(Deck({{0, 5}, {1, 5}}));
    // Calls the handler directly, so the new deal happens in the middle of the slide, unlike a
    // start from the menu, which is held back.
    DuringTheNextSlide([&] { w->mStartClick(); });
    ClickSlot(0);
    ClickSlot(1);
    EXPECT_TRUE(w->Playing);
    EXPECT_FALSE(w->Timer1->Enabled());
    EXPECT_FALSE(SubUnit->Waiting);
    // The interrupted pair must not be entered in the new game's removed list when control returns
    // to the old click.
    EXPECT_EQ(w->Table.RemovedCount, 0);
    EXPECT_FALSE(w->Table.Selecting);
    for (int k = 0; k < 52; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(w->Table.CardPos[std::size_t(k)], k < 20 ? k : CoupleTable::kInStock);
        EXPECT_EQ(At(k), k < 20 ? TfNewCouple::SlotPlace(k) : QPoint(kOffTableLeft, 0));
        EXPECT_EQ(w->Card(k)->Rank, w->Deck[std::size_t(k)].Rank);
        EXPECT_EQ(w->Card(k)->Selected, 0);
    }
}

TEST_F(CoupleWindow, ClosingDuringASlideEndsItWithoutTouchingTheFreedCards)
{
    Open();
    Start(Deck({{0, 5}, {1, 5}}));
    DuringTheNextSlide([&] { w->Close(); });
    ClickSlot(0);
    ClickSlot(1);
    // Closing has dropped the cards, but the window object itself still exists and can be
    // questioned until TearDown deletes it.
    EXPECT_EQ(w->Card(0), nullptr);
    EXPECT_FALSE(w->Timer1->Enabled());
    EXPECT_FALSE(SubUnit->Waiting);
    EXPECT_FALSE(SubUnit->ClearedGames[2]);
}

TEST_F(CoupleWindow, TheLastPairWinsAndTheRemovedPairsFlyToTheEndingMusic)
{
    Open();
    PlayToTheEnd();
    EXPECT_TRUE(SubUnit->ClearedGames[2]);
    EXPECT_TRUE(w->Cleared);
    EXPECT_FALSE(w->Playing);
    EXPECT_EQ(Music(), "CoupleE.mid");
    EXPECT_TRUE(w->LastTimer->Enabled());
    EXPECT_FALSE(w->Timer1->Enabled());
    EXPECT_EQ(w->iMainBack->BoundsRect(), QRect(0, 0, w->ClientWidth(), w->ClientHeight()));
    for (int k = 0; k < 52; ++k) {
        EXPECT_TRUE(Off(k)) << k;
        EXPECT_EQ(w->Card(k)->Active, 0) << k;
    }
    for (int pair = 0; pair < 26; ++pair) {
        // PlayToTheEnd clicks slot 0 before slot 1, and the card clicked first is recorded first,
        // so the even card leads in each pair.
        EXPECT_EQ(w->Table.Removed[std::size_t(2 * pair)], 2 * pair);
        EXPECT_EQ(w->Table.Removed[std::size_t(2 * pair + 1)], 2 * pair + 1);
    }

    // Seven ticks in, both cards of the first pair are in full view on the window.
    w->LastTimer->SetEnabled(false);
    // With the timer switched off, the ticks made by hand are the ones that count, so the
    // positions below are exact.
    for (int tick = 0; tick < 7; ++tick) w->LastTimerTimer();
    // A reference to the shared flight, not a copy: the last check in this test reads the next
    // pair's position through it.
    const CouplePairFlight& f = PairFlight;
    ASSERT_EQ(f.PairIndex, 0);
    EXPECT_EQ(QPoint(f.X1, f.Y1), QPoint(8, 50));
    EXPECT_EQ(QPoint(f.X2, f.Y2), QPoint(w->ClientWidth() - 70, 150));
    // Draws a card on a blank image of card size, giving the picture expected at the flying card's
    // place in the window.
    auto face = [](TMAPaintBox* card) {
        Image image(nullptr);
        image.SetBounds(0, 0, 62, 82);
        image.SetPicture(NewPicture(62, 82));
        DrawMiniCardOnImage(&image, card);
        return image.Picture();
    };
    EXPECT_EQ(w->BackingPicture().copy(f.X1, f.Y1, 62, 82), face(w->Card(0)));
    EXPECT_EQ(w->BackingPicture().copy(f.X2, f.Y2, 62, 82), face(w->Card(1)));
    EXPECT_NE(face(w->Card(0)), face(w->Card(2))) << "the pictures tell cards apart";
    // A repaint shows the same picture: the celebration's image covers the table.
    w->Repaint();
    EXPECT_EQ(w->BackingPicture().copy(f.X1, f.Y1, 62, 82), face(w->Card(0)));

    // The pair goes on until B has dropped out of the window; then the next pair begins.
    int ticks = 7;
    // The limit of 200 ends the loop if the pair never drops out. PairIndex goes from 0 to 2, in
    // step with the places in Removed, where a pair takes two.
    while (PairFlight.PairIndex == 0 && ticks < 200) {
        w->LastTimerTimer();
        ++ticks;
    }
    EXPECT_EQ(PairFlight.PairIndex, 2);
    // Both X1 values fit a start at -62, one card width outside the left edge, and 10 a tick: -62
    // + 7 * 10 = 8 above, and -62 + 10 = -52 here.
    EXPECT_EQ(QPoint(f.X1, f.Y1), QPoint(-52, 50));
}

TEST_F(CoupleWindow, StartDuringTheCelebrationStopsItAndDealsAgain)
{
    Open();
    PlayToTheEnd();
    w->LastTimer->SetEnabled(false);
    for (int tick = 0; tick < 30; ++tick) w->LastTimerTimer();
    // Copied by value, so the comparison at the end shows whether the new start altered the shared
    // flight.
    const CouplePairFlight stopped = PairFlight;
    // Switched on again so that the start has a running celebration to stop.
    w->LastTimer->SetEnabled(true);
    w->mStartClick();
    EXPECT_FALSE(w->LastTimer->Enabled());
    EXPECT_FALSE(w->Cleared);
    EXPECT_TRUE(w->Playing);
    EXPECT_EQ(w->iMainBack->BoundsRect(), QRect(kOffTableLeft, 0, 1, 1));
    EXPECT_EQ(At(0), QPoint(10, 10));
    EXPECT_EQ(At(19), QPoint(330, 310));
    EXPECT_EQ(Music(), "Couple.mid");
    EXPECT_TRUE(SubUnit->ClearedGames[2]);
    EXPECT_EQ(PairFlight.PairIndex, stopped.PairIndex) << "the flight belongs to the run";
    EXPECT_EQ(PairFlight.X1, stopped.X1);
}
} // namespace

TEST_F(CoupleWindow, StartFromTheMenuDuringASlideIsCarriedOutAfterItWithASoundDeal)
{
    Open();
    Start(Deck({{0, 5}, {1, 5}}));
    bool heldDuringSlide = false;
    const auto oldDeck = w->Deck;
    DuringTheNextSlide([&] {
        // Goes through the menu action, not the handler, so the command is held while the slide
        // runs and carried out afterwards. Inside the slide the deck must still be the old one.
        w->mStart->trigger();
        heldDuringSlide = w->Deck == oldDeck && w->CommandHeld();
    });
    ClickSlot(0);
    ClickSlot(1);
    EXPECT_TRUE(heldDuringSlide);
    EXPECT_FALSE(w->Deck == oldDeck) << "shuffled anew after the slide";
    EXPECT_TRUE(w->Playing);
    EXPECT_FALSE(w->Timer1->Enabled());
    EXPECT_FALSE(SubUnit->Waiting);
    EXPECT_FALSE(w->IsBusy());
    EXPECT_EQ(w->Table.RemovedCount, 0);
    for (int k = 0; k < 52; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(At(k), k < 20 ? TfNewCouple::SlotPlace(k) : QPoint(kOffTableLeft, 0));
        EXPECT_EQ(w->Card(k)->Rank, w->Deck[std::size_t(k)].Rank);
        EXPECT_EQ(w->Card(k)->Selected, 0);
    }
}

TEST_F(CoupleWindow, KeyPlacesAreTheGridByRowAndColumnAndNoneWhileACardSlides)
{
    Open();
    EXPECT_TRUE(w->KeyPlaces().empty()) << "nothing before a game";
    Start(Deck({{0, 3}, {6, 3}}));
    const std::vector<KeyPlace> places = w->KeyPlaces();
    ASSERT_EQ(places.size(), 20u);
    for (const KeyPlace& p : places) {
        // The slot comes from the table and not from the place's position in the list, so the
        // check does not depend on the order of KeyPlaces. Slot 6 reads as row 2, card 2.
        const int k = p.Where.index, slot = w->Table.CardPos[std::size_t(k)];
        EXPECT_EQ(p.Control, w->Card(k));
        EXPECT_EQ(p.Rect, w->Card(k)->BoundsRect());
        EXPECT_EQ(p.Description, QString("%1 段目の %2 枚目").arg(slot / 5 + 1).arg(slot % 5 + 1));
    }
    w->KeyAct(TablePlace::OfCard(0));
    EXPECT_EQ(w->Card(0)->Selected, 1);
    // Cards 0 and 6 touch diagonally. With one of them selected, the places shrink from 20 to that
    // card and its partner.
    ASSERT_EQ(w->KeyPlaces().size(), 2u) << "the selected three and its touching partner";

    bool sliding = false, empty = false;
    DuringTheNextSlide([&] {
        sliding = true;
        empty = w->KeyPlaces().empty();
    });
    w->KeyAct(TablePlace::OfCard(6));
    EXPECT_TRUE(sliding);
    EXPECT_TRUE(empty);
    EXPECT_TRUE(Off(0));
    EXPECT_TRUE(Off(6));
    // Two stock cards refilled the grid and nothing is selected, so all 20 slots can be reached
    // again.
    EXPECT_EQ(w->KeyPlaces().size(), 20u);
}

TEST_F(CoupleWindow, KeyActIsTheClickOfTheCard)
{
    Open();
    std::unique_ptr<TfNewCouple> mouse(Form::Create<TfNewCouple>());
    mouse->Show();
    Start(PairedDeck());
    // Repeats what Start does, since Start acts on w alone; both windows must hold the same deck
    // for their states to match.
    mouse->mStartClick();
    mouse->Deck = PairedDeck();
    mouse->Table.Deal(PairedDeck());
    auto state = [](TfBaseForm& form) {
        auto& c = static_cast<TfNewCouple&>(form);
        std::string s;
        // Position and selection of all 52 cards go into the text, so a difference in any card
        // between the two windows shows up.
        for (int k = 0; k < 52; ++k)
            s += QString(" %1,%2/%3")
                     .arg(c.Card(k)->Left())
                     .arg(c.Card(k)->Top())
                     .arg(c.Card(k)->Selected)
                     .toStdString();
        return s;
    };
    ExpectKeyActIsAClick(*w, *mouse, 200, state);
    EXPECT_TRUE(w->Cleared) << "the run played the deal out";
    EXPECT_TRUE(mouse->Cleared);
}

TEST_F(CoupleWindow, EveryPressIsSaidWithItsCards)
{
    Open();
    // Threes in slots 0, 6 and 2; slot 1 holds a five.
    Start(Deck({{0, 3}, {6, 3}, {2, 3}, {1, 5}}));
    // The order matters, as each press builds on the selection left by those before it. Card 2 has
    // the right rank but does not touch card 0, and card 1 touches it but has another rank; both
    // refusals leave card 0 selected.
    const struct {
        int card;
        const char* said;
    } presses[] = {
        {0, "スペードの3を選びました"},
        {2, "ダイヤの3はスペードの3のとなりではありません"},
        {1, "ハートの5はスペードの3と数がちがいます"},
        {0, "スペードの3を選ぶのをやめました"},
        {0, "スペードの3を選びました"},
        {6, "スペードの3とダイヤの3を取りました"},
    };
    for (const auto& p : presses) {
        ClickCard(p.card);
        EXPECT_EQ(w->Status().Text(), p.said) << "card " << p.card;
    }
    // Deals afresh, so the half-played game above has no effect on the run.
    PlayToTheEnd();
    EXPECT_EQ(w->Status().Text(), "クリア！ 取ったカップルが順に現れて、回りながら落ちていきます");
}
