/*
 * Drives the Pyramid window as a player would, by mouse, keyboard and menu, and reads the results
 * from its cards, gauge, recycle button, music and status text. The fixture holds one window at a
 * time: Open makes it, Start or WinByPair brings it to a known table, and TearDown deletes it.
 * Start runs the normal start first and then deals a prepared deck over the shuffled one. A win
 * begins the finale, which runs on Timer1; the tests either call its handler tick by tick or let
 * an event loop run it.
 */
#include "framework/Announcer.h"
#include "platform/Controls.h"
#include "platform/SettingsStore.h"
#include "platform/Timer.h"
#include "platform/media/MediaPlayer.h"
#include "solitaire/pyramid/TfNewPyramid.h"
#include "tests/support/GameFixture.h"
#include "tests/support/KeyActCheck.h"

#include <QAction>
#include <QEventLoop>
#include <QTimer>
#include <QMenu>
#include <QTest>

namespace {
constexpr QPoint kStockPlace(13, 13), kWastePlace(103, 13);

// A deck of aces of spades except where a test says otherwise.
std::array<TCardRec, 52> Deck(std::initializer_list<std::pair<int, int>> ranks)
{
    std::array<TCardRec, 52> deck;
    deck.fill({0, 1});
    for (auto [n, rank] : ranks) deck[std::size_t(n)] = {2, rank};
    return deck;
}

class PyramidWindow : public GameFixture {
protected:
    void TearDown() override
    {
        // The window goes before the base fixture takes down what it set up. Deleting null is
        // allowed, so a test need not have opened one.
        delete w;
        GameFixture::TearDown();
    }
    void Open()
    {
        delete w;
        w = Form::Create<TfNewPyramid>();
        w->Show();
    }
    // A started game whose cards are the given deck.
    void Start(const std::array<TCardRec, 52>& deck)
    {
        // The start sets the playing state, the recycle button and the music; the deal after it
        // exchanges the cards. Deck is set too, so that the window's copy and the table agree.
        w->mStartClick();
        w->Deck = deck;
        w->Table.Deal(deck, w->OpenMode != 0);
    }
    // A press and release through the window, as the mouse gives it.
    void ClickAt(QPoint p) { QTest::mouseClick(w->ClientWidget(), Qt::LeftButton, {}, p); }
    // Clicks the visible top strip of card n: lower rows overlap the rest of it.
    void ClickCard(int n) { ClickAt(w->Card(n)->BoundsRect().topLeft() + QPoint(42, 20)); }
    // Calls the handler itself, so it does not matter what lies over the card. ClickCard goes
    // through the window instead and depends on the position.
    void Press(int n) { w->CardMouseDown(w->Card(n), MouseButton::Left, {}, 0, 0); }
    QPoint At(int n) const { return w->Card(n)->BoundsRect().topLeft(); }
    // Removed cards and those below the top of the stock or the waste share this place, so Off
    // alone does not mean removed.
    bool Off(int n) const { return At(n) == QPoint(kOffTableLeft, 0); }
    QString Music() const { return w->MidiPlayer->FileName.section('/', -1); }
    // Wins through the handlers: every card under the apex is a king, the apex pairs with the stock top.
    void WinByPair()
    {
        std::initializer_list<std::pair<int, int>> ranks = {{0, 6}, {51, 7}};
        auto deck = Deck(ranks);
        for (int n = 1; n < 28; ++n) deck[std::size_t(n)] = {0, 13};
        Start(deck);
        for (int n = 27; n >= 1; --n) {
            // In open mode the cards are face up already. A turning press would then take the king
            // away at once, and the next press would be for a card that is gone.
            if (w->Card(n)->FaceUp == 0) Press(n);
            Press(n);
        }
        if (w->Card(0)->FaceUp == 0) Press(0); // turned while nothing is selected
        Press(51);                             // onto the waste
        Press(51);                             // selected
        Press(0);
    }

    TfNewPyramid* w = nullptr;
};

TEST_F(PyramidWindow, OpensAtItsFixedSizeWithTheStoredPlaceAndColourAndNoCards)
{
    {
        // Width and height are stored only to show that they are ignored: the window stays 634 by
        // 474 and takes just the place and the colour.
        auto key = SettingsKey::Open("Software\\Tamaq\\Pikotto\\Pyramid", true);
        key->WriteInteger("Form_Width", 900);
        key->WriteInteger("Form_Height", 600);
        key->WriteInteger("Form_Left", 30);
        key->WriteInteger("Form_Top", 40);
        key->WriteInteger("ce_0", 10);
        key->WriteInteger("ce_1", 20);
        key->WriteInteger("ce_2", 30);
    }
    Open();
    EXPECT_EQ(QSize(w->Width(), w->Height()), QSize(634, 474));
    EXPECT_EQ(QPoint(w->Left(), w->Top()), QPoint(30, 40));
    EXPECT_EQ(w->BackColor, (TRGB{10, 20, 30}));
    EXPECT_EQ(QSize(w->iBack->Width(), w->iBack->Height()), QSize(41, 25));

    EXPECT_EQ(w->Bevel1->BoundsRect(), QRect(8, 8, 184, 118));
    EXPECT_EQ(w->Bevel1->Shape(), Bevel::Shapes::Frame);
    EXPECT_TRUE(w->Bevel1->Visible());
    EXPECT_EQ(w->YamaGauge->BoundsRect(), QRect(16, 144, 17, 24));
    EXPECT_EQ(w->YamaGauge->MaxValue, 24);
    EXPECT_EQ(w->YamaGauge->Progress(), 0);
    EXPECT_TRUE(w->YamaGauge->Visible());
    EXPECT_EQ(w->iReturn->BoundsRect(), QRect(kOffTableLeft, 0, 32, 32));
    EXPECT_EQ(w->iReturn->Picture(), Sheets.iReturn->Picture());
    EXPECT_EQ(QSize(w->iBlock->Width(), w->iBlock->Height()), QSize(40, 22));
    EXPECT_FALSE(w->iBlock->Visible());
    EXPECT_FALSE(w->Timer1->Enabled());
    EXPECT_EQ(w->Timer1->Interval(), 100);

    EXPECT_EQ(w->mOption->actions().value(0), w->mOpen);
    EXPECT_EQ(w->mOpen->text(), "ｵｰﾌﾟﾝﾓｰﾄﾞ(&O)");
    EXPECT_FALSE(w->mOpen->isChecked());
    EXPECT_TRUE(w->mOpen->isEnabled());

    EXPECT_FALSE(w->Playing);
    for (int n = 0; n < 52; ++n) EXPECT_TRUE(Off(n)) << n;
}

TEST_F(PyramidWindow, StartDealsTheShuffledDeckOntoItsPlaces)
{
    Open();
    // The seed is read from the environment, which the whole process shares, so it is removed
    // again right after the start.
    qputenv("PIKOTTO_SEED", "2024");
    w->mStartClick();
    qunsetenv("PIKOTTO_SEED");
    EXPECT_TRUE(w->Playing);
    for (int n = 0; n < 52; ++n) {
        EXPECT_EQ(w->Card(n)->Suit, w->Deck[std::size_t(n)].Suit) << n;
        EXPECT_EQ(w->Card(n)->Rank, w->Deck[std::size_t(n)].Rank) << n;
    }
    // Rows are 45 apart and cards in a row 90: the bottom row starts at x 0 and y 280, and card
    // 27, its seventh, is at 6 * 90 = 540.
    struct Row {
        int card;
        QPoint place;
        int faceUp, active;
    } rows[] = {{0, {300, 10}, 0, 0},    {1, {250, 55}, 0, 0},           {2, {340, 55}, 0, 0},
                {20, {500, 235}, 0, 0},  {21, {0, 280}, 1, 1},           {27, {540, 280}, 1, 1},
                {51, kStockPlace, 0, 1}, {50, {kOffTableLeft, 0}, 0, 1}, {28, {kOffTableLeft, 0}, 0, 1}};
    for (const Row& r : rows) {
        EXPECT_EQ(At(r.card), r.place) << r.card;
        EXPECT_EQ(w->Card(r.card)->FaceUp, r.faceUp) << r.card;
        EXPECT_EQ(w->Card(r.card)->Active, r.active) << r.card;
    }
    // The button lies within the stock place, under card 51, and a click reaches it once no stock
    // card covers it.
    EXPECT_EQ(w->iReturn->BoundsRect(), QRect(39, 39, 32, 32));
    EXPECT_TRUE(w->iReturn->Enabled());
    EXPECT_EQ(w->iReturn->Tag, 0);
    EXPECT_EQ(w->YamaGauge->Progress(), 24);
    EXPECT_FALSE(w->mOpen->isEnabled());
    EXPECT_EQ(Music(), "Pyramid.mid");
}

TEST_F(PyramidWindow, ClicksRemoveKingsAndPairsAndKeepAFirstSixSelected)
{
    Open();
    Start(Deck({{21, 13}, {22, 6}, {24, 6}, {26, 7}, {15, 5}}));
    ClickCard(21);
    EXPECT_TRUE(Off(21)) << "a king in the bottom row leaves on one click";
    EXPECT_EQ(w->Table.PendingRank, 0);

    ClickCard(22);
    EXPECT_EQ(w->Card(22)->Selected, 1);
    ClickCard(24);
    EXPECT_EQ(w->Card(22)->Selected, 1) << "6 then 6 keeps the first selected";
    EXPECT_EQ(w->Card(24)->Selected, 0);
    ClickCard(15);
    EXPECT_EQ(w->Card(22)->Selected, 1) << "the covered card did not answer";

    ClickCard(26);
    EXPECT_TRUE(Off(22));
    EXPECT_TRUE(Off(26));
    EXPECT_EQ(w->Card(22)->Rank, 0);
    EXPECT_EQ(w->Card(15)->Active, 1) << "both covers gone";
    EXPECT_EQ(w->Card(15)->FaceUp, 0);
    ClickCard(15);
    EXPECT_EQ(w->Card(15)->FaceUp, 1);
    EXPECT_EQ(w->Card(15)->Selected, 0);
    ClickCard(15);
    EXPECT_EQ(w->Card(15)->Selected, 1);
    ClickCard(15);
    EXPECT_EQ(w->Card(15)->Selected, 0);
}

TEST_F(PyramidWindow, StockTurnsEmptiesAndRecyclesTwiceThenTheButtonIsGone)
{
    Open();
    Start(Deck({}));
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        for (int turned = 1; turned <= 24; ++turned) {
            // The 24 turns of a round go from card 51 down to 28: turn 1 gives 52 - 1 = 51, turn
            // 24 gives 28.
            const int top = 52 - turned;
            ClickAt(kStockPlace + QPoint(10, 10));
            ASSERT_EQ(At(top), kWastePlace) << "the waste shows the card just turned";
            ASSERT_EQ(w->Card(top)->FaceUp, 1);
            if (top < 51) { ASSERT_TRUE(Off(top + 1)); }
            ASSERT_EQ(w->YamaGauge->Progress(), 24 - turned);
        }
        // The stock place is empty: the button under it takes the click, twice in a game.
        ClickAt(kStockPlace + QPoint(40, 40));
        // The click above lands at (53, 53), inside the button, a square of 32 that starts at 39.
        // The second recycle moves the button off the table, so in round 2 the same click finds
        // nothing to press.
        if (round < 2) {
            EXPECT_EQ(w->iReturn->Tag, round + 1);
            EXPECT_EQ(w->YamaGauge->Progress(), 24);
            EXPECT_EQ(At(51), kStockPlace);
            EXPECT_EQ(w->Card(51)->FaceUp, 0);
            EXPECT_TRUE(Off(28));
            EXPECT_EQ(w->iReturn->Left(), round == 0 ? 39 : kOffTableLeft);
        } else {
            EXPECT_EQ(w->iReturn->Tag, 2);
            EXPECT_EQ(w->Table.StockCount, 0);
            EXPECT_EQ(w->YamaGauge->Progress(), 0);
            EXPECT_EQ(At(28), kWastePlace) << "nothing was recycled";
        }
    }
}

TEST_F(PyramidWindow, ApexPairWinsAtOnceAndRecordsPyramidAsCleared)
{
    Open();
    WinByPair();
    EXPECT_TRUE(SubUnit->ClearedGames[0]);
    EXPECT_TRUE(w->Cleared);
    EXPECT_FALSE(w->Playing);
    // The timer is enabled but has not ticked yet, which is why FinaleTick is still 0 below.
    EXPECT_TRUE(w->Timer1->Enabled());
    for (int n = 0; n < 52; ++n) EXPECT_TRUE(Off(n)) << n;
    EXPECT_FALSE(w->Bevel1->Visible());
    EXPECT_FALSE(w->YamaGauge->Visible());
    EXPECT_EQ(w->iReturn->Left(), kOffTableLeft);
    EXPECT_TRUE(w->mOpen->isEnabled());
    EXPECT_EQ(Music(), "PyramidF.mid");
    EXPECT_EQ(w->Finale.FinaleTick, 0);
    EXPECT_EQ(w->Table.StockCount, 23) << "won with the stock still there";
}

TEST_F(PyramidWindow, FinaleBuildsThePyramidToItsMusicAndGivesTheTableBack)
{
    Open();
    WinByPair();
    w->Timer1->SetEnabled(false); // ticks driven here
    w->FlushPaint();              // nothing left to recompose: what follows is the finale's own drawing
    const QImage& block = w->iBlock->Picture();
    // Compares the 40 by 22 pixels of the block with the same area of the backing picture. This
    // works for every block at rest because rows are 25 apart and blocks in a row 50, so no block
    // covers part of another.
    auto blockShownAt = [&](int x, int y) {
        return w->BackingPicture().copy(x, y, 40, 22) == block.copy(0, 0, 40, 22);
    };
    std::map<int, QString> music;
    // Starts with the track the win has set, so the map holds only the changes: PyramidE at 90 and
    // PyramidF again at 350.
    QString last = Music();
    for (int tick = 1; tick <= 451; ++tick) {
        w->Timer1Timer();
        if (Music() != last) music[tick] = last = Music();
        // Tick 339 is the last one before new heights are drawn. The apex now rests at 100 + 25 =
        // 125 and row 9 at 325.
        if (tick == 339) {
            for (int i = 1; i <= 45; ++i) {
                const int rest = PyramidFinale::RowLine(PyramidFinale::RowOf(i)) + 25;
                ASSERT_TRUE(blockShownAt(PyramidFinale::HomeX(i), rest)) << "block " << i << " at rest";
            }
            // A repaint shows the blocks where the animation left them.
            w->Repaint();
            for (int i = 1; i <= 45; ++i) {
                const int rest = PyramidFinale::RowLine(PyramidFinale::RowOf(i)) + 25;
                ASSERT_TRUE(blockShownAt(PyramidFinale::HomeX(i), rest)) << "block " << i << " after a repaint";
            }
        }
        if (tick < 451) { ASSERT_TRUE(w->Cleared) << tick; }
    }
    EXPECT_EQ(music, (std::map<int, QString>{{90, "PyramidE.mid"}, {350, "PyramidF.mid"}}));
    EXPECT_FALSE(w->Cleared);
    EXPECT_FALSE(w->Timer1->Enabled());
    EXPECT_FALSE(w->MidiPlayer->IsOpen());
    EXPECT_TRUE(w->Bevel1->Visible());
    EXPECT_TRUE(w->YamaGauge->Visible());
    EXPECT_TRUE(w->mOpen->isEnabled());
    for (int n = 0; n < 52; ++n) EXPECT_TRUE(Off(n)) << n;
    // Cleared on the window ends with the animation, while the record of the cleared game stays.
    EXPECT_TRUE(SubUnit->ClearedGames[0]);
}

TEST_F(PyramidWindow, FinaleRunsOnItsTimer)
{
    // 451 ticks at an interval of 100 come to 45100, more than the 20000 the loop below is given,
    // hence the time scale. It is set before the window and its timer exist.
    SetTimeScale(0.001);
    Open();
    WinByPair();
    // An event loop of its own: QTest's waits sleep between events and would slow the ticks down.
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!w->Timer1->Enabled()) loop.quit();
    });
    poll.start(5);
    // Without this limit a finale that never ended would hang the test; with it the loop returns
    // and the tick count below fails instead.
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(w->Finale.FinaleTick, 451);
    EXPECT_FALSE(w->Cleared);
}

TEST_F(PyramidWindow, StartDuringTheFinaleResetsIt)
{
    Open();
    WinByPair();
    w->Timer1->SetEnabled(false);
    // 120 ticks take the animation past the cue at 90, so the start has to replace PyramidE as
    // well as stop the blocks. The timer is enabled again afterwards to give the start something
    // to stop.
    for (int tick = 0; tick < 120; ++tick) w->Timer1Timer();
    w->Timer1->SetEnabled(true);
    w->mStartClick();
    EXPECT_FALSE(w->Timer1->Enabled());
    EXPECT_FALSE(w->Cleared);
    EXPECT_TRUE(w->Playing);
    EXPECT_TRUE(w->Bevel1->Visible());
    EXPECT_TRUE(w->YamaGauge->Visible());
    EXPECT_EQ(w->YamaGauge->Progress(), 24);
    EXPECT_EQ(At(51), kStockPlace);
    EXPECT_EQ(At(0), QPoint(300, 10));
    EXPECT_EQ(Music(), "Pyramid.mid");
    EXPECT_TRUE(SubUnit->ClearedGames[0]);
}

TEST_F(PyramidWindow, StartWhileACardIsSelectedBeginsWithNoneSelected)
{
    Open();
    Start(Deck({{23, 4}}));
    ClickCard(23);
    ASSERT_EQ(w->Card(23)->Selected, 1);
    // A 4 left pending from the old game would pair with the first 9 clicked in the new one, so
    // the start has to end the selection.
    w->mStartClick();
    for (int n = 0; n < 52; ++n) EXPECT_EQ(w->Card(n)->Selected, 0) << n;
    EXPECT_EQ(w->Table.PendingRank, 0);
    EXPECT_EQ(w->Table.PendingTag, 0);
}

TEST_F(PyramidWindow, OpenModeChangesOnlyBetweenGamesAndLastsAsLongAsTheWindow)
{
    Open();
    w->mOpen->trigger();
    EXPECT_EQ(w->OpenMode, 1);
    EXPECT_TRUE(w->mOpen->isChecked());
    w->mStartClick();
    for (int n = 0; n < 28; ++n) EXPECT_EQ(w->Card(n)->FaceUp, 1) << n;
    EXPECT_EQ(w->Card(15)->Active, 0);

    // Qt ignores a trigger on a disabled action, so neither OpenMode nor the check mark may change
    // here.
    w->mOpen->trigger(); // disabled while playing
    EXPECT_EQ(w->OpenMode, 1);
    EXPECT_TRUE(w->mOpen->isChecked());

    WinByPair();
    w->mOpen->trigger(); // the finale is between games
    EXPECT_EQ(w->OpenMode, 0);
    EXPECT_FALSE(w->mOpen->isChecked());
    w->mOpen->trigger();
    EXPECT_EQ(w->OpenMode, 1);

    Open();
    EXPECT_EQ(w->OpenMode, 0);
    EXPECT_FALSE(w->mOpen->isChecked());
}
// The keyboard's places after a deal: the bottom row by row and place, and the stock, named.
TEST_F(PyramidWindow, KeyPlacesOfADealAreTheBottomRowAndTheStock)
{
    Open();
    EXPECT_TRUE(w->KeyPlaces().empty()) << "nothing before a game";
    Start(Deck({}));
    const std::vector<KeyPlace> places = w->KeyPlaces();
    // Seven cards of the bottom row and the stock make 8; the other 21 pyramid cards are covered.
    ASSERT_EQ(places.size(), 8u);
    for (int j = 0; j < 7; ++j) {
        const KeyPlace& p = places[std::size_t(j)];
        EXPECT_EQ(p.Where, TablePlace::OfCard(21 + j));
        EXPECT_EQ(p.Control, w->Card(21 + j));
        EXPECT_EQ(p.Rect, w->Card(21 + j)->BoundsRect());
        EXPECT_TRUE(p.Name.isEmpty()) << "a card names itself";
        EXPECT_EQ(p.Description, QString("7 段目の %1 枚目").arg(j + 1));
    }
    const KeyPlace& stock = places.back();
    // The stock is known by its kind with index 0, while Control is the card now on top of it.
    EXPECT_EQ(stock.Where, (TablePlace{TablePlace::Kind::Stock, 0}));
    EXPECT_EQ(stock.Control, w->Card(51));
    EXPECT_EQ(stock.Name, "山札");
    EXPECT_EQ(stock.Description, "残り 24 枚");
    EXPECT_EQ(w->CardDescription(*w->Card(0)), "1 段目の 1 枚目");
    // The text counts rows and places from 1. Card 13 is in row 4, which starts at card 10, so it
    // is called the fourth card of the fifth row.
    EXPECT_EQ(w->CardDescription(*w->Card(13)), "5 段目の 4 枚目");

    for (int n = 51; n >= 28; --n) w->KeyAct({TablePlace::Kind::Stock, 0});
    const std::vector<KeyPlace> emptied = w->KeyPlaces();
    ASSERT_FALSE(emptied.empty());
    EXPECT_EQ(emptied.back().Where, (TablePlace{TablePlace::Kind::Button, 0}));
    EXPECT_EQ(emptied.back().Control, w->iReturn);
    EXPECT_EQ(emptied.back().Description, "あと 2 回");
    EXPECT_EQ(w->CardDescription(*w->Card(28)), "捨て札");
}

// Space does what a click does, on every kind of place the keyboard reaches.
TEST_F(PyramidWindow, KeyActIsTheClickOfThePlace)
{
    Open();
    // Both windows get the same shuffled deck through the seed. One is played by keys and the
    // other by mouse, and their states must stay equal.
    std::unique_ptr<TfNewPyramid> mouse(Form::Create<TfNewPyramid>());
    mouse->Show();
    qputenv("PIKOTTO_SEED", "7");
    w->mStartClick();
    mouse->mStartClick();
    qunsetenv("PIKOTTO_SEED");
    auto state = [](TfBaseForm& form) {
        auto& p = static_cast<TfNewPyramid&>(form);
        // The recycle count, the gauge and each card's place, rank, face and selection go into one
        // string, so two windows can be compared as text. The cast needs both forms to be Pyramid
        // windows.
        std::string s = std::to_string(p.iReturn->Tag) + " " + std::to_string(p.YamaGauge->Progress());
        for (int n = 0; n < 52; ++n) {
            const TMAPaintBox& c = *p.Card(n);
            s += QString(" %1,%2/%3%4%5")
                     .arg(c.Left())
                     .arg(c.Top())
                     .arg(c.Rank)
                     .arg(c.FaceUp)
                     .arg(c.Selected)
                     .toStdString();
        }
        return s;
    };
    // Every other step the stock or the recycle button, when the list has it (it comes last).
    auto stockOften = [](int step, const std::vector<KeyPlace>& places) {
        // The list must not be empty here. While a card is selected the stock is not listed, so
        // the last place is a card and Strided picks the step.
        const bool pile = places.back().Where.kind != TablePlace::Kind::Card;
        return step % 2 == 0 && pile ? places.size() - 1 : Strided(step, places);
    };
    EXPECT_EQ(ExpectKeyActIsAClick(*w, *mouse, 200, state, stockOften), 200);
    // Two recycles need at most 48 turns, and every second one of the 200 steps goes to the stock
    // or the button when it is listed.
    EXPECT_EQ(w->iReturn->Tag, 2) << "the run reached the recycle button";
}

// A screen reader hears each press as a sighted player sees it, and why nothing happened when nothing did.
TEST_F(PyramidWindow, EveryPressIsSaidWithItsCards)
{
    Open();
    Start(Deck({{21, 13}, {22, 6}, {24, 6}, {26, 7}, {51, 9}}));
    // The presses run in order on one table and build on each other: the 6 at 22 stays selected
    // through three refusals until the 7 at 26 takes it away, and only then can the stock be
    // turned.
    const struct {
        int card;
        const char* said;
    } presses[] = {
        {21, "ダイヤのキングを取りました"},
        {22, "ダイヤの6を選びました"},
        {24, "ダイヤの6とダイヤの6では13になりません"},
        {51, "ダイヤの6を選んでいる間はめくれません。先に選ぶのをやめてください"},
        {15, "このカードには、まだ下の段のカードが重なっています"},
        {26, "ダイヤの6とダイヤの7を取りました"},
        {51, "山札をめくりました。捨て札はダイヤの9"},
        {51, "ダイヤの9を選びました"},
        {51, "ダイヤの9を選ぶのをやめました"},
    };
    for (const auto& p : presses) {
        Press(p.card);
        EXPECT_EQ(w->Status().Text(), p.said) << "card " << p.card;
    }
    // Card 51 is already on the waste and no stock card has been removed, so 23 more turns empty
    // the stock and the recycle brings back all 24.
    for (int n = 50; n >= 28; --n) Press(n);
    w->KeyAct({TablePlace::Kind::Button, 0});
    EXPECT_EQ(w->Status().Text(), "捨て札を山札に戻しました。山札は 24 枚");
    WinByPair();
    EXPECT_EQ(w->Status().Text(), "クリア！ 石のブロックが落ちてきて、ピラミッドが積み上がります");
}
} // namespace

// What a screen reader finds on a dealt table besides the cards: the stock's gauge with its count,
// and the recycle button once the stock place is empty.
TEST_F(PyramidWindow, TheGaugeAndTheRecycleButtonAreNamedForAScreenReader)
{
    Open();
    Start(Deck({}));
    auto named = [this](const QString& name) -> GraphicControl* {
        // Searches only the controls the window offers to a screen reader, so null means that none
        // is offered under that name at the moment.
        for (GraphicControl* c : w->AccessibleControls())
            if (c->AccessibleName == name) return c;
        return nullptr;
    };
    GraphicControl* gauge = named("山札の残り");
    ASSERT_EQ(gauge, w->YamaGauge);
    EXPECT_EQ(gauge->AccessibleRole, QAccessible::ProgressBar);
    EXPECT_EQ(gauge->AccessibleDescription, "24 枚");
    EXPECT_EQ(named("山札"), w->Card(51));
    EXPECT_EQ(named("捨て札を山札に戻す"), nullptr) << "hidden under the stock";

    for (int n = 51; n >= 28; --n) w->KeyAct({TablePlace::Kind::Stock, 0});
    EXPECT_EQ(gauge->AccessibleDescription, "0 枚");
    GraphicControl* button = named("捨て札を山札に戻す");
    ASSERT_EQ(button, w->iReturn);
    EXPECT_EQ(button->AccessibleRole, QAccessible::Button);
    EXPECT_EQ(button->AccessibleDescription, "あと 2 回");
    w->KeyAct({TablePlace::Kind::Button, 0});
    EXPECT_EQ(named("捨て札を山札に戻す"), nullptr) << "under the stock again";
}
