/*
 * Plays the 48-card solitaire through its real window: mouse clicks and key actions go in, and
 * card positions, the gauge, music, status text and painted pixels are checked. The fixture can
 * replace the shuffled cards with chosen ones after a normal start. A win parks the cards off the
 * table and starts an ending that runs on LastTimer. Tests that check single steps of the ending
 * switch that timer off and call its handler themselves, so they know exactly which step has run.
 */
#include "core/Random.h"
#include "framework/Announcer.h"
#include "platform/SettingsStore.h"
#include "platform/Timer.h"
#include "platform/media/MediaPlayer.h"
#include "solitaire/clover/TfFifteen.h"
#include "tests/support/GameFixture.h"
#include "tests/support/KeyActCheck.h"

#include <QEventLoop>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <map>

namespace {
// The top left corner of the card on the stock.
constexpr QPoint kStockAt(525, 260);

class CloverWindow : public GameFixture {
protected:
    void TearDown() override
    {
        // The window goes before the base fixture is torn down. The seed variable belongs to the
        // whole process, so it is removed here to keep it from reaching later tests.
        delete w;
        qunsetenv("PIKOTTO_SEED");
        GameFixture::TearDown();
    }
    void Open()
    {
        delete w;
        w = Form::Create<TfFifteen>();
        w->Show();
    }
    // A started game whose places 0, 1, ... hold the given cards; the others are kings of clubs.
    void Start(std::vector<TCardRec> places)
    {
        // A normal start comes first, so that everything around the cards is set up. Its shuffled
        // deck is then overwritten and dealt again. TakeDeck has to come before DealCards, or the
        // deal would not use the chosen cards.
        w->mStartClick();
        w->Deck.fill({kClubs, 13});
        for (std::size_t p = 0; p < places.size(); ++p) w->Deck[p] = places[p];
        w->Table.TakeDeck(w->Deck);
        w->DealCards();
    }
    // Sixteen cards that go as eight pairs of 15, place by place.
    void StartWinnable()
    {
        std::vector<TCardRec> places;
        for (int suit : {0, 1, 2, 3})
            for (int rank : {9, 6, 8, 7}) places.push_back({suit, rank});
        Start(places);
    }
    void ClickAt(QPoint p) { QTest::mouseClick(w->ClientWidget(), Qt::LeftButton, {}, p); }
    // Aims at where the card is now, so the card must be on the table for the click to reach it.
    void ClickCard(int n) { ClickAt(w->Card(n)->BoundsRect().center()); }
    QPoint At(int n) const { return w->Card(n)->BoundsRect().topLeft(); }
    // Being off the table is a position, not a hidden state.
    bool Off(int n) const { return At(n) == QPoint(kOffTableLeft, 0); }
    QString Music() const { return w->MidiPlayer->FileName.section('/', -1); }
    // Pixels of exactly this grey in the ending's text box.
    int InkOf(int grey) const
    {
        const QImage& shown = w->BackingPicture();
        int ink = 0;
        // Only exact matches count, so pixels at the edge of a letter that are blended with the
        // background are left out.
        for (int y = 155; y < 155 + 70; ++y)
            for (int x = 10; x < 600; ++x) ink += shown.pixel(x, y) == qRgb(grey, grey, grey);
        return ink;
    }

    TfFifteen* w = nullptr;
};

TEST_F(CloverWindow, OpensAtItsFixedSizeWithFortyEightCardsAndTheGaugeAway)
{
    {
        // The inner block lets go of the key before the window opens and reads its settings.
        auto key = SettingsKey::Open("Software\\Tamaq\\Pikotto\\Fifteen", true);
        key->WriteInteger("Form_Width", 300);
        key->WriteInteger("Form_Height", 200);
        key->WriteInteger("Form_Left", 50);
        key->WriteInteger("Form_Top", 60);
    }
    Open();
    // The stored size of 300 by 200 is ignored, while the stored position below is used.
    EXPECT_EQ(QSize(w->Width(), w->Height()), QSize(630, 440));
    EXPECT_EQ(QPoint(w->Left(), w->Top()), QPoint(50, 60));
    EXPECT_EQ(w->iBack->Picture().size(), QSize(40, 40));
    EXPECT_EQ(w->iLastBack->Picture().size(), QSize(40, 40));
    EXPECT_EQ(w->YamaGauge->BoundsRect(), QRect(kOffTableLeft, 220, 17, 32));
    EXPECT_EQ(w->YamaGauge->MaxValue, 32);
    EXPECT_EQ(w->LastTimer->Interval(), 100);
    EXPECT_FALSE(w->LastTimer->Enabled());
    for (int n = 0; n < 48; ++n) {
        ASSERT_NE(w->Card(n), nullptr) << n;
        EXPECT_TRUE(Off(n)) << n;
        EXPECT_EQ(w->Card(n)->Active, 1);
        EXPECT_FALSE(w->Card(n)->OnDragDrop);
    }
    // One past the last card gives null.
    EXPECT_EQ(w->Card(48), nullptr);
}

TEST_F(CloverWindow, StartDealsSixteenPlacesAndTheStockWithoutReseeding)
{
    // The variable is set so that a start which seeded from it would be noticed: it would lose the
    // 777 set below and deal another deck.
    qputenv("PIKOTTO_SEED", "1");
    Open();
    SetRandSeed(777);
    w->mStartClick();
    std::array<TCardRec, 52> expected{};
    SetRandSeed(777);
    CloverTable::ShuffleDeck(expected);
    EXPECT_EQ(w->Deck, expected) << "the sequence goes on from where it was";

    EXPECT_TRUE(w->Playing);
    EXPECT_EQ(Music(), "Fifteen.mid");
    // Places run down columns of three, 100 pixels apart across and 125 down. Card 14 is in column
    // 4, row 2, both counted from 0, so it lies at 10 + 400 = 410 and 10 + 250 = 260. The stock
    // lies under the single card of the last column.
    struct Row {
        int card;
        QPoint at;
        int faceUp;
    } rows[] = {{0, {10, 10}, 1},    {1, {10, 135}, 1},  {2, {10, 260}, 1}, {3, {110, 10}, 1},
                {14, {410, 260}, 1}, {15, {510, 10}, 1}, {16, kStockAt, 0}, {17, {kOffTableLeft, 0}, 0}};
    for (const Row& r : rows) {
        EXPECT_EQ(At(r.card), r.at) << r.card;
        EXPECT_EQ(w->Card(r.card)->FaceUp, r.faceUp) << r.card;
    }
    for (int n = 0; n < 48; ++n) {
        EXPECT_EQ(w->Card(n)->Suit, w->Deck[std::size_t(n)].Suit);
        EXPECT_EQ(w->Card(n)->Rank, w->Deck[std::size_t(n)].Rank);
        EXPECT_EQ(w->Card(n)->Active, 1);
    }
    EXPECT_EQ(w->YamaGauge->BoundsRect(), QRect(590, 220, 17, 32));
    EXPECT_EQ(w->YamaGauge->Progress(), 32);
}

TEST_F(CloverWindow, ClicksSelectRemoveAndDrawFromTheStock)
{
    Open();
    Start({{1, 9}, {1, 8}, {1, 6}});
    // Waiting paint has to be carried out before the copy, or the picture could still lack the
    // dealt cards.
    w->FlushPaint();
    const QImage plain = w->BackingPicture().copy(w->Card(0)->BoundsRect());
    ClickCard(0);
    EXPECT_EQ(w->Card(0)->Selected, 1);
    EXPECT_EQ(w->Table.SelSum, 9);
    w->FlushPaint();
    const QImage selected = w->BackingPicture().copy(w->Card(0)->BoundsRect());
    // The mask flips the three colour bytes and leaves alpha alone: white, 0xFFFFFFFF, would
    // become 0xFF000000.
    EXPECT_EQ(selected.pixel(42, 54), plain.pixel(42, 54) ^ 0x00FFFFFFu) << "a selected card shows inverted";

    ClickCard(1); // 17: refused
    EXPECT_EQ(w->Card(1)->Selected, 0);
    ClickCard(2);
    EXPECT_TRUE(Off(0));
    EXPECT_TRUE(Off(2));
    EXPECT_EQ(w->Card(0)->Selected, 0);
    EXPECT_EQ(w->Table.SelSum, 0);

    // A point inside the stock card. The 9 and the 6 have left places 0 and 2, and the drawn card
    // takes the lower one.
    ClickAt(kStockAt + QPoint(40, 50));
    EXPECT_EQ(At(16), TfFifteen::PlaceAt(0));
    EXPECT_EQ(w->Card(16)->FaceUp, 1);
    EXPECT_EQ(At(17), kStockAt);
    EXPECT_EQ(w->YamaGauge->Progress(), 31);
}

TEST_F(CloverWindow, ClicksDuringATimedWaitAreIgnored)
{
    Open();
    Start({{1, 9}});
    // The flag is set by hand, so the test needs no real wait.
    SubUnit->Waiting = true;
    ClickCard(0);
    EXPECT_EQ(w->Card(0)->Selected, 0);
    SubUnit->Waiting = false;
    ClickCard(0);
    EXPECT_EQ(w->Card(0)->Selected, 1);
}

TEST_F(CloverWindow, ClearingTheTableWinsAndStartsTheEnding)
{
    SetRandSeed(3);
    Open();
    StartWinnable();
    for (int n = 0; n < 16; ++n) ClickCard(n);
    EXPECT_TRUE(SubUnit->ClearedGames[5]);
    EXPECT_TRUE(w->Cleared);
    EXPECT_FALSE(w->Playing);
    // This takes in card 16 as well, which was still lying on the stock when the last pair went.
    for (int n = 0; n < 48; ++n) EXPECT_TRUE(Off(n)) << n;
    EXPECT_EQ(w->YamaGauge->Left(), kOffTableLeft);
    EXPECT_TRUE(w->LastTimer->Enabled());
    EXPECT_EQ(w->EndStep, 0);
    EXPECT_TRUE(QStringList({"ConConCon", "Connect", "Contest"}).contains(w->EndMessage));
    EXPECT_EQ(Music(), "FifteenE.mid");
    EXPECT_TRUE(w->MidiPlayer->Notify) << "looping";
}

TEST_F(CloverWindow, EndingLightensTheBackgroundThenWritesItsWordsAndStops)
{
    Open();
    // In debug mode a click on the bare background wins at once, so no game has to be played
    // first.
    DebugMode = true;
    ClickAt({620, 5});
    ASSERT_TRUE(w->Cleared);
    w->LastTimer->SetEnabled(false); // ticks driven here
    w->EndMessage = "Connect";
    const QImage tile = w->iBack->Picture();
    // 51 calls run steps 0 to 50, and the last one brightens by 4 * 50 = 200.
    for (int a = 0; a <= 50; ++a) w->LastTimerTimer();
    // Every part raised by 200, at most 255, and the window tiled with it.
    const QImage light = w->iLastBack->Picture();
    for (QPoint p : {QPoint(0, 0), QPoint(17, 31), QPoint(39, 39)}) {
        const QColor from = QColor::fromRgb(tile.pixel(p)), to = QColor::fromRgb(light.pixel(p));
        EXPECT_EQ(to.red(), std::min(from.red() + 200, 255));
        EXPECT_EQ(to.green(), std::min(from.green() + 200, 255));
        EXPECT_EQ(to.blue(), std::min(from.blue() + 200, 255));
    }
    // 80 and 40 are multiples of the tile's size, so the piece cut out here starts at a tile's
    // corner and can be compared with it whole.
    EXPECT_EQ(w->BackingPicture().copy(80, 40, 40, 40), light);
    EXPECT_EQ(w->iBack->Picture(), tile) << "the game's own tile is kept";

    while (w->EndStep <= 100) w->LastTimerTimer();
    // The loop stops right after step 100 has been painted, where the grey is 55. Step 300 below
    // is the same point for the last text.
    EXPECT_GT(InkOf(55), 100) << "the first word at its darkest";
    while (w->EndStep <= 300) w->LastTimerTimer();
    EXPECT_GT(InkOf(55), 100) << "Congratulation ! at its darkest";
    EXPECT_TRUE(w->LastTimer->Enabled() == false);
    EXPECT_TRUE(w->MidiPlayer->FileName.endsWith("FifteenE.mid"));
    // Switched on again so that the check after the next step shows the handler itself turning it
    // off.
    w->LastTimer->SetEnabled(true);
    w->LastTimerTimer(); // step 301
    EXPECT_FALSE(w->LastTimer->Enabled());
    EXPECT_FALSE(w->MidiPlayer->IsOpen());
    // The counter moves on after the final step too, so it ends one past 301.
    EXPECT_EQ(w->EndStep, 302);

    // A repaint of the won window: white, with the last words in the last grey.
    w->Repaint();
    // This point lies above the text box, so no letter can cover it.
    EXPECT_EQ(w->BackingPicture().pixel(600, 20), qRgb(255, 255, 255));
    EXPECT_GT(InkOf(55), 100);
}

TEST_F(CloverWindow, EndingRunsOnItsTimer)
{
    // At 100 ms a step the ending takes about 30 seconds; this scale brings it down to a moment.
    SetTimeScale(0.001);
    Open();
    StartWinnable();
    for (int n = 0; n < 16; ++n) ClickCard(n);
    QEventLoop loop;
    QTimer poll;
    // The loop ends when the ending turns its own timer off. The single shot of 20 seconds below
    // only keeps a stuck ending from hanging the run, and the check of EndStep then fails.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!w->LastTimer->Enabled()) loop.quit();
    });
    poll.start(5);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(w->EndStep, 302);
    EXPECT_TRUE(w->Cleared);
}

TEST_F(CloverWindow, StartingANewGameDuringTheEndingStopsIt)
{
    Open();
    StartWinnable();
    for (int n = 0; n < 16; ++n) ClickCard(n);
    ASSERT_TRUE(w->LastTimer->Enabled());
    // The win has parked the cards and the gauge and left the timer running, and the new game has
    // to undo all of that. A timer still running would go on painting the ending over it.
    w->mStartClick();
    EXPECT_FALSE(w->LastTimer->Enabled());
    EXPECT_FALSE(w->Cleared);
    EXPECT_EQ(Music(), "Fifteen.mid");
    EXPECT_EQ(At(0), TfFifteen::PlaceAt(0));
    EXPECT_EQ(At(16), kStockAt);
    EXPECT_EQ(w->YamaGauge->BoundsRect(), QRect(590, 220, 17, 32));
    EXPECT_EQ(w->YamaGauge->Progress(), 32);
}

TEST_F(CloverWindow, DebugModeWinsOnABackgroundClick)
{
    Open();
    Start({{1, 9}});
    ClickAt({620, 5});
    EXPECT_FALSE(SubUnit->ClearedGames[5]) << "only in debug mode";
    EXPECT_TRUE(w->Playing);

    DebugMode = true;
    ClickAt({620, 5});
    EXPECT_TRUE(SubUnit->ClearedGames[5]);
    EXPECT_TRUE(w->Cleared);
    EXPECT_TRUE(w->LastTimer->Enabled());
    for (int n = 0; n < 48; ++n) EXPECT_TRUE(Off(n)) << n;
}
TEST_F(CloverWindow, KeyPlacesAreThePlacesByColumnAndTheStockOnceAPlaceIsEmpty)
{
    Open();
    EXPECT_TRUE(w->KeyPlaces().empty()) << "nothing before a game";
    StartWinnable();
    std::vector<KeyPlace> places = w->KeyPlaces();
    // Right after the deal the index of a place is also its card number, which the lookups below
    // rely on.
    ASSERT_EQ(places.size(), 16u) << "every place, and no stock while all are filled";
    std::map<int, QString> described;
    for (const KeyPlace& p : places) {
        EXPECT_EQ(p.Control, w->Card(p.Where.index));
        EXPECT_EQ(p.Rect, w->Card(p.Where.index)->BoundsRect());
        described[p.Where.index] = p.Description;
    }
    // The row comes first and then the column, both counted from 1. Card 4 has 4 % 3 + 1 = 2 and 4
    // / 3 + 1 = 2; card 15 has row 1 and column 6.
    EXPECT_EQ(described[0], "1 段目の 1 枚目");
    EXPECT_EQ(described[4], "2 段目の 2 枚目");
    EXPECT_EQ(described[15], "1 段目の 6 枚目");

    w->KeyAct(TablePlace::OfCard(0)); // the 9 of spades
    w->KeyAct(TablePlace::OfCard(1)); // and its 6
    EXPECT_TRUE(Off(0));
    EXPECT_TRUE(Off(1));
    places = w->KeyPlaces();
    ASSERT_EQ(places.size(), 15u);
    // Fourteen cards are left, and the stock comes after them as the last entry. This is a
    // reference into places, so the list must not be fetched again while it is in use.
    const KeyPlace& stock = places.back();
    EXPECT_EQ(stock.Where, (TablePlace{TablePlace::Kind::Stock, 0}));
    EXPECT_EQ(stock.Control, w->Card(16));
    EXPECT_EQ(stock.Rect.topLeft(), kStockAt);
    EXPECT_EQ(stock.Name, "山札");
    EXPECT_EQ(stock.Description, "残り 32 枚");
    w->KeyAct(stock.Where);
    EXPECT_EQ(At(16), TfFifteen::PlaceAt(0)) << "drawn into the first empty place";
    EXPECT_EQ(At(17), kStockAt);
}

TEST_F(CloverWindow, KeyActIsTheClickOfThePlace)
{
    Open();
    // One window is played by keys and the other by mouse. The fixture deletes only w, so this one
    // is owned here.
    std::unique_ptr<TfFifteen> mouse(Form::Create<TfFifteen>());
    mouse->Show();
    // The game's shuffle goes on from the program's sequence without seeding it.
    SetRandSeed(5);
    w->mStartClick();
    SetRandSeed(5);
    mouse->mStartClick();
    // Puts the sum, the gauge and each card's position and selection into one string. What is left
    // out, such as FaceUp, could differ without being noticed. The cast holds because both windows
    // are TfFifteen.
    auto state = [](TfBaseForm& form) {
        auto& f = static_cast<TfFifteen&>(form);
        std::string s = std::to_string(f.Table.SelSum) + " " + std::to_string(f.YamaGauge->Progress());
        for (int n = 0; n < 48; ++n)
            s += QString(" %1,%2/%3")
                     .arg(f.Card(n)->Left())
                     .arg(f.Card(n)->Top())
                     .arg(f.Card(n)->Selected)
                     .toStdString();
        return s;
    };
    // Greedy, so the run goes deep: the stock when it can be drawn, else a card that completes a group,
    // else the strided one.
    auto greedy = [this](int step, const std::vector<KeyPlace>& places) {
        // The stock is the last entry when it is there at all, so looking at the back is enough.
        // The list must not be empty.
        if (places.back().Where.kind == TablePlace::Kind::Stock) return places.size() - 1;
        for (std::size_t i = 0; i < places.size(); ++i)
            if (w->Table.EffectOf(places[i].Where.index) == CloverTable::Effect::RemoveGroup) return i;
        return Strided(step, places);
    };
    ExpectKeyActIsAClick(*w, *mouse, 200, state, greedy);
    // A draw needs an empty place, so this also shows that at least one group was removed on the
    // way.
    EXPECT_LT(w->Table.StockLeft, 32) << "the run drew from the stock";
}

TEST_F(CloverWindow, EveryPickIsSaidWithItsSumAndARefusalWithWhy)
{
    Open();
    Start({{kHearts, 9}, {kHearts, 4}, {kHearts, 8}, {kHearts, 11}, {kSpades, 2}, {kHearts, 2}});
    // The presses build on each other. The 9 stays selected through the refusals, 9 + 4 makes 13,
    // and the 2 of hearts brings it to 15. That empties three places, so the second press on card
    // 16 draws where the first was refused. The jack then selected turns the 8 away for another
    // reason than before.
    const struct {
        int card;
        const char* said;
    } presses[] = {
        {0, "ハートの9を選びました。合計 9"},
        {2, "ハートの8を足すと 17 になり、15をこえます"},
        {3, "数のカードを選んでいる間は、絵札を選べません"},
        {4, "スペードの2は、選んでいるカードとマークがちがいます"},
        {16, "空いている場所がないので、山札から置けません"},
        {1, "ハートの4を選びました。合計 13"},
        {5, "ハートの9とハートの4とハートの2を取りました"},
        {16, "山札からクラブのキングを置きました"},
        {3, "ハートのジャックを選びました"},
        {2, "絵札を選んでいる間は、数のカードを選べません"},
    };
    for (const auto& p : presses) {
        ClickCard(p.card);
        EXPECT_EQ(w->Status().Text(), p.said) << "card " << p.card;
    }
}
} // namespace

TEST_F(CloverWindow, TheEndingSaysEachWordOnceAsItShows)
{
    Open();
    StartWinnable();
    for (int n = 0; n < 16; ++n) ClickCard(n);
    ASSERT_TRUE(w->Cleared);
    w->LastTimer->SetEnabled(false); // ticks driven here
    w->EndMessage = "Contest";
    // Starts with the text shown at the win. A text is added only when it differs from the one
    // before, so a word that stays for its 100 steps counts once, and a word that came back later
    // would show up as an extra entry.
    QStringList said = {w->Status().Text()};
    while (w->EndStep <= 300) {
        w->LastTimerTimer();
        if (w->Status().Text() != said.back()) said << w->Status().Text();
    }
    EXPECT_EQ(said, QStringList({"クリア！ 背景が明るくなって、ことばが順に出ます", "Contest", "じゃなくて・・・",
                                 "Congratulation !"}));
}
