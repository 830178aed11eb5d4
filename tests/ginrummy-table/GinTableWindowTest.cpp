#include "cards/SubUnit.h"
#include "framework/Announcer.h"
#include "framework/TfSelectMan.h"
#include "ginrummy/TfGinrami.h"
#include "platform/Controls.h"
#include "platform/MessageBox.h"
#include "platform/SettingsStore.h"
#include "platform/Timer.h"
#include "platform/media/MediaPlayer.h"
#include "tests/ginrummy/GinTestSupport.h"
#include "tests/support/GameFixture.h"
#include "tests/support/KeyActCheck.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <string_view>

namespace {
// No run and no pair of ranks, whatever single card comes: the monkey throws back every card it draws,
// and its deadwood never falls to a knock.
const std::string kDeadHand = "SK ST S7 S4 HQ H9 H6 H3 DJ D8";

// The window with a deck the test chooses instead of a shuffle. It notes how the deal stood at every
// reset, to tell when a held command ran.
class StackedGinrami : public TfGinrami {
public:
    std::array<TCardRec, 52> Stacked{};
    std::vector<std::string> resets;
    void ShuffleDeck() override
    {
        Deck = Stacked;
        for (int n = 0; n < 52; ++n) {
            Card(n)->Suit = Deck[std::size_t(n)].Suit;
            Card(n)->Rank = Deck[std::size_t(n)].Rank;
        }
    }
    void ResetGame() override
    {
        if (Deal)
            resets.push_back("stock " + std::to_string(Deal->Table().StockLeft) + " pile " +
                             std::to_string(Deal->Table().DiscardCount) + " thinking " +
                             std::to_string(Deal->Enemy().Thinking));
        else
            resets.push_back("no deal");
        TfGinrami::ResetGame();
    }
};

TfSelectMan* OpenChoice()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = dynamic_cast<TfSelectMan*>(w); d && d->isVisible()) return d;
    return nullptr;
}

// Presses character box n of the opponent choice once it is open, if it opens at all.
void ChooseSoon(int n)
{
    QTimer::singleShot(0, [n] {
        if (TfSelectMan* d = OpenChoice())
            QTest::mouseClick(d->ClientWidget(), Qt::LeftButton, {},
                              d->Chara[std::size_t(n - 1)]->BoundsRect().center());
    });
}

class GinTable : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        SetMessageRecorder([this](const QString& text) { messages.push_back(text); });
        w = Form::Create<StackedGinrami>();
        w->Show();
    }
    void TearDown() override
    {
        poll_.stop();
        chooser_.stop();
        if (w) {
            w->Close();
            delete w;
        }
        SetMessageRecorder([](const QString&) {});
        GameFixture::TearDown();
    }

    // A new game from the menu against character `enemy`, dealt from `deck`.
    void Start(int enemy, const std::array<TCardRec, 52>& deck)
    {
        w->Stacked = deck;
        ChooseSoon(enemy);
        w->mStart->trigger();
        ASSERT_NE(w->Deal, nullptr);
    }
    TIam& Me() const { return *w->Deal->Me(); }
    TEnemy& Enemy() const { return w->Deal->Enemy(); }
    const TGinTableState& Table() const { return w->Deal->Table(); }
    // The card number of a card by name.
    int No(std::string_view text) const { return NumberIn(w->Deck, text); }
    // A press through the window on the part of card n that the overlapping cards leave in view.
    void Click(int n, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(w->ClientWidget(), button, {}, w->Card(n)->BoundsRect().topLeft() + QPoint(10, 50));
    }
    void ClickPile() { Click(Table().PileTop()); }
    void ClickStock() { Click(Table().NextStock()); }
    QPoint At(int n) const { return w->Card(n)->BoundsRect().topLeft(); }
    std::vector<QPoint> MyRow() const
    {
        std::vector<QPoint> row;
        for (int i = 0; i < 10; ++i) row.push_back(At(Me().HavingCard[i]));
        return row;
    }
    QString Music() const { return w->MidiPlayer->FileName.section('/', -1); }
    bool Said(const QString& text) const { return std::find(messages.begin(), messages.end(), text) != messages.end(); }
    // Runs `action` once, from inside whatever pause is running when `when` first holds.
    void OnceWhen(std::function<bool()> when, std::function<void()> action)
    {
        poll_.setInterval(1);
        QObject::disconnect(&poll_, nullptr, nullptr, nullptr);
        QObject::connect(&poll_, &QTimer::timeout, [this, when, action] {
            if (!when()) return;
            poll_.stop();
            action();
        });
        poll_.start();
    }

    // Presses character box n of the opponent choice whenever it opens, until told otherwise.
    void ChooseWhenOpen(int n)
    {
        chooser_.setInterval(1);
        QObject::disconnect(&chooser_, nullptr, nullptr, nullptr);
        QObject::connect(&chooser_, &QTimer::timeout, [this, n] {
            if (TfSelectMan* d = OpenChoice()) {
                chooser_.stop();
                QTest::mouseClick(d->ClientWidget(), Qt::LeftButton, {},
                                  d->Chara[std::size_t(n - 1)]->BoundsRect().center());
            }
        });
        chooser_.start();
    }

    StackedGinrami* w = nullptr;
    std::vector<QString> messages;
    QTimer chooser_;

private:
    QTimer poll_;
};
} // namespace

TEST_F(GinTable, OpensWithNothingDealtAndEachCharacterBecomesTheOpponent)
{
    EXPECT_EQ(w->Deal, nullptr);
    EXPECT_NE(w->GinUnit, nullptr);
    EXPECT_EQ(w->Gauge->Left(), kOffTableLeft);
    EXPECT_EQ(w->KnockButton->x(), kOffTableLeft);
    EXPECT_EQ(w->ptbCharactor->Left(), kOffTableLeft);
    EXPECT_LT(w->LastLabel->Top() + w->LastLabel->Height(), 0);

    const struct {
        int number;
        const char* name;
    } characters[] = {{1, "サル"}, {2, "おばけ"}, {3, "ろぼっと"}, {4, "きのこ"}, {5, "どっぺー"}};
    for (const auto& c : characters) {
        Start(c.number, StackedDeck(kDeadHand, "CA C2 C3 C4 C5 C6 C7 C8 C9 CT", "CJ"));
        EXPECT_EQ(Enemy().Name, QString::fromUtf8(c.name));
        EXPECT_EQ(w->ptbCharactor->Tag, c.number);
        EXPECT_EQ(Enemy().TableState, &Table());
    }
    // The deal: hands sorted into their rows, the computer's face down, up-card on the pile, stock shown.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(At(Me().HavingCard[i]), QPoint(48 * i + 5, 300));
        EXPECT_EQ(At(Enemy().HavingCard[i]), QPoint(48 * i + 5, 5));
        EXPECT_EQ(w->Card(Enemy().HavingCard[i])->FaceUp, 0);
        EXPECT_EQ(w->Card(Enemy().HavingCard[i])->Active, 0);
    }
    EXPECT_EQ(At(20), QPoint(300, 150));
    EXPECT_EQ(At(21), QPoint(200, 150));
    EXPECT_EQ(At(22), QPoint(kOffTableLeft, 0));
    EXPECT_EQ(w->Gauge->Progress(), 31);
    EXPECT_EQ(w->Gauge->BoundsRect(), QRect(180, 150, 17, 32));
    EXPECT_TRUE(w->KnockButton->isEnabled());
    EXPECT_EQ(Music(), "Ginrami.mid");

    w->Close();
    EXPECT_EQ(w->GinUnit, nullptr);
    EXPECT_EQ(w->Deal, nullptr);
}

TEST_F(GinTable, ClicksOutOfTurnDoNothing)
{
    Start(1, StackedDeck(kDeadHand, "CA C2 C3 C4 C5 C6 C7 C8 C9 CT", "CJ"));
    const auto row = MyRow();
    Click(Me().HavingCard[3]); // ten cards: nothing to throw
    EXPECT_EQ(MyRow(), row);
    w->KnockButton->click(); // before taking: no request
    EXPECT_EQ(Me().KnockRequested, 0);
    ClickStock();
    ASSERT_TRUE(Me().HoldsEleven());
    const int pile = Table().PileTop();
    ClickPile(); // eleven cards: no second take
    EXPECT_EQ(Table().PileTop(), pile);
    EXPECT_EQ(Table().StockLeft, 30);
    Click(Enemy().HavingCard[0]); // the computer's row is not the human's
    EXPECT_TRUE(Me().HoldsEleven());
}

TEST_F(GinTable, TakingAndThrowingBackLeavesTheRowAndBringsThePileTopBack)
{
    Start(1, StackedDeck(kDeadHand, "SA S2 S3 HA H2 H4 DA D2 D3 CT", "C4", "C5"));
    const auto row = MyRow();
    ClickPile(); // the up-card
    EXPECT_EQ(At(No("C4")), QPoint(530, 300));
    EXPECT_EQ(Table().DiscardCount, 0);
    Click(No("C4")); // thrown back; the monkey draws C5 and throws it back too
    EXPECT_EQ(MyRow(), row);
    ASSERT_EQ(Table().PileTop(), No("C5"));
    EXPECT_EQ(At(No("C4")), QPoint(kOffTableLeft, 0));

    ClickPile();
    EXPECT_EQ(At(No("C4")), QPoint(300, 150)); // the previous top back in view
    Click(No("C5"));
    EXPECT_EQ(MyRow(), row);
    EXPECT_EQ(At(No("C4")), QPoint(kOffTableLeft, 0));
    EXPECT_TRUE(messages.empty()); // the hand patterns' weights show in debug mode only
}

TEST_F(GinTable, ADiscardFromTheRowClosesItUp)
{
    Start(1, StackedDeck(kDeadHand, "SA S2 S3 HA H2 H4 DA D2 D3 CT", "C4", "S5"));
    ClickStock(); // sorts in after S3, so the row changes from slot 1 on
    const int taken = Me().LastTaken;
    Click(No("S2"));
    for (int i = 0; i < 10; ++i) EXPECT_EQ(At(Me().HavingCard[i]), QPoint(48 * i + 5, 300)) << i;
    EXPECT_NE(Me().FindSlot(taken), -1);
    EXPECT_EQ(Table().DiscardPile[2], No("S2"));
}

TEST_F(GinTable, TheHumansDiscardsAreLearnedInTheGinRamiKeyAtTheNextStart)
{
    Start(1, StackedDeck(kDeadHand, "SA S2 S3 HA H2 H4 DA D2 D3 CT", "C4", "S5"));
    ClickStock();
    const QString pattern = Me().HandPattern().left(15);
    Click(No("S2"));
    const auto before = SettingsKey::Open("Software\\Tamaq\\Pikotto\\GinRami", false);
    EXPECT_FALSE(before && before->ValueExists(pattern));
    Start(1, StackedDeck(kDeadHand, "SA S2 S3 HA H2 H4 DA D2 D3 CT", "C4", "S5"));
    const auto key = SettingsKey::Open("Software\\Tamaq\\Pikotto\\Ginrami", false);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->ReadInteger(pattern), std::optional<int>(2)); // the two of spades
}

TEST_F(GinTable, TheStockRunningOutIsADrawThatClearsNothing)
{
    Start(1, StackedDeck(kDeadHand, "SA S2 S5 HA H8 HK DA D4 D7 CT", "C4"));
    QString pattern;
    for (int round = 0; round < 16; ++round) {
        ASSERT_NE(w->Deal, nullptr) << round;
        ClickStock();
        if (round == 15) break;
        Click(Me().LastTaken);
        if (round == 0) pattern = Me().DiscardPatterns.front();
    }
    EXPECT_EQ(Table().StockLeft, 0);
    EXPECT_EQ(w->Gauge->Progress(), 0);
    for (int n = 0; n < 52; ++n) EXPECT_NE(At(n), QPoint(200, 150)) << n;
    EXPECT_FALSE(Said("引き分け"));
    Click(Me().LastTaken);
    EXPECT_TRUE(Said("引き分け"));
    EXPECT_EQ(w->Deal, nullptr);
    EXPECT_FALSE(w->Playing);
    EXPECT_FALSE(w->KnockButton->isEnabled());
    EXPECT_FALSE(SubUnit->ClearedGames[kGinRami]);
    // The human's discards went to the learned-discard store.
    EXPECT_TRUE(w->GinUnit->Registry->ValueExists(pattern));
}

TEST_F(GinTable, AKnockWithTooMuchDeadwoodIsRefusedAndTheComputerMoves)
{
    Start(1, StackedDeck(kDeadHand, "SA S2 S3 HA H2 H4 DA D2 CT CJ", "C4"));
    ClickStock();
    w->KnockButton->click();
    EXPECT_EQ(Me().KnockRequested, 1);
    Click(Me().LastTaken); // deadwood 30
    EXPECT_TRUE(Said("のっくできません !!"));
    ASSERT_NE(w->Deal, nullptr);
    EXPECT_EQ(Me().KnockRequested, 0);
    EXPECT_EQ(Table().StockLeft, 29); // the computer drew
    EXPECT_TRUE(w->Playing);
}

TEST_F(GinTable, AHumanKnockTheComputerUndercutsIsALoss)
{
    // The computer's six of clubs lays off onto the human's seven to nine.
    Start(1, StackedDeck("S4 S5 S6 H7 H8 H9 D2 D3 D4 C6", "C7 C8 C9 ST HT DT CJ CQ CK C2", "SA", "C3"));
    ClickStock();
    w->KnockButton->click();
    Click(No("C3"));
    EXPECT_TRUE(Said("2対0でサルの勝ち"));
    EXPECT_TRUE(SubUnit->ClearedGames[kGinRami]);
    EXPECT_EQ(w->PlayerWon, 0);
    EXPECT_EQ(Music(), "GinramiB.mid");
    EXPECT_TRUE(w->BadLastTimer->Enabled());
    EXPECT_EQ(w->Deal, nullptr);
    EXPECT_EQ(At(No("C6")), QPoint(48 * 9 + 5, 15)); // lowered
    EXPECT_EQ(w->Card(No("C6"))->Selected, 1);
    EXPECT_EQ(w->Card(No("C2"))->Selected, 0);
    for (const char* c : {"C7", "ST", "CK", "S4", "D4"}) EXPECT_EQ(w->Card(No(c))->Selected, 1) << c;
    for (const char* c : {"S4", "C6"}) EXPECT_EQ(w->Card(No(c))->FaceUp, 1) << c;

    // The character alternates its poses until the next reset.
    w->BadLastTimerTimer();
    w->BadLastTimerTimer();
    EXPECT_EQ(w->BadLastTimerTag, 0);
}

// Space does what a click does on every card the keyboard reaches, whose frame is the part of it in
// view (a click at its centre hits that card, not the one overlapping it); のっく is the button's click.
TEST_F(GinTable, KeyActIsTheClickOfThePlace)
{
    const auto deck = StackedDeck(kDeadHand, "SA S2 S3 HA H2 H4 DA D2 D3 CT", "C4");
    Start(1, deck);
    std::unique_ptr<StackedGinrami> mouse(Form::Create<StackedGinrami>());
    mouse->Show();
    mouse->Stacked = deck;
    ChooseSoon(1);
    mouse->mStart->trigger();

    const auto places = w->KeyPlaces();
    ASSERT_EQ(places.size(), 2u);
    w->KeyAct(places[0].Where.kind == TablePlace::Kind::Stock ? places[0].Where : places[1].Where);
    QTest::mouseClick(mouse->ClientWidget(), Qt::LeftButton, {}, mouse->Card(21)->BoundsRect().center());
    for (const KeyPlace& place : w->KeyPlaces()) {
        if (place.Where.kind == TablePlace::Kind::Button) {
            EXPECT_EQ(place.Rect, w->KnockButton->geometry());
            EXPECT_EQ(place.Widget, w->KnockButton) << "the button is its own accessible object";
            continue;
        }
        // The last of the row and the card just taken show whole; the others their strip of 48.
        const bool whole = place.Where.index == 21 || place.Control->Left() == 48 * 9 + 5;
        EXPECT_EQ(place.Rect.width(), whole ? 84 : 48) << place.Where.index;
    }
    w->KeyAct({TablePlace::Kind::Button, GinDeal::kKnockButton});
    EXPECT_EQ(Me().KnockRequested, 1);
    mouse->KnockButton->click();

    auto state = [](TfBaseForm& form) {
        auto& g = static_cast<StackedGinrami&>(form);
        std::string s = g.Deal ? std::to_string(g.Deal->Table().StockLeft) : "over";
        for (int n = 0; n < 52; ++n) {
            const TMAPaintBox& c = *g.Card(n);
            s += QString(" %1,%2/%3%4").arg(c.Left()).arg(c.Top()).arg(c.FaceUp).arg(c.Selected).toStdString();
        }
        return s;
    };
    // The window's own button takes no click sent to the table: the chooser leaves のっく out.
    auto cardsOnly = [](int step, const std::vector<KeyPlace>& places) {
        std::vector<std::size_t> cards;
        for (std::size_t i = 0; i < places.size(); ++i)
            if (places[i].Where.kind != TablePlace::Kind::Button) cards.push_back(i);
        return cards[std::size_t(step * 5) % cards.size()];
    };
    EXPECT_GT(ExpectKeyActIsAClick(*w, *mouse, 60, state, cardsOnly), 20);
    mouse->Close();
}

// What a sighted player sees happen is said: each draw and discard (the computer's drawn card only
// where it shows), the knock asked for, and the win with its score.
TEST_F(GinTable, WhatTheTableShowsIsSaid)
{
    std::vector<QString> said;
    QObject::connect(&w->Status(), &Announcer::Said, [&](const QString& text) { said.push_back(text); });
    Start(1, StackedDeck(kDeadHand, "SA S2 S3 HA H2 H4 DA D2 D3 CT", "C4", "S5 C5"));
    ClickStock();
    Click(No("S2"));
    ClickPile();
    w->KnockButton->click();
    EXPECT_EQ(said, (std::vector<QString>{"貴方が山札からスペードの5を引きました", "貴方がスペードの2を捨てました",
                                          "サルが山札から引きました", "サルがクラブの5を捨てました",
                                          "貴方が捨て札のクラブの5を取りました", "次に捨てるとのっくします"}));

    // The monkey's knock, beaten: the win's caption is said.
    Start(1, StackedDeck("S4 S5 S6 H7 H8 H9 D4 D5 CK C9", "SA S2 S3 HJ HQ HK DT DJ DQ C2", "SJ", "CQ D6"));
    ClickStock();
    Click(No("CQ"));
    EXPECT_TRUE(Said("のっく !!")) << "in its message box, as before";
    EXPECT_EQ(said.back(), "You win ! 10 : 2");
}

// A screen reader is told where each card lies: its row and place as the table shows them, the pile,
// the stock, the card just taken, and at the showdown the melds and the laid-off cards.
TEST_F(GinTable, EachCardIsDescribedByWhereItLies)
{
    Start(1, StackedDeck("S4 S5 S6 H7 H8 H9 D2 D3 D4 C6", "C7 C8 C9 ST HT DT CJ CQ CK C2", "SA", "C3"));
    const auto described = [this](const char* card) { return w->CardDescription(*w->Card(No(card))); };
    const std::pair<const char*, const char*> dealt[] = {
        {"ST", "貴方の手札の1枚目"},
        {"C2", "貴方の手札の4枚目"},
        {"CK", "貴方の手札の10枚目"},
        {"S4", "相手の手札の1枚目"},
        {"C6", "相手の手札の10枚目"},
        {"SA", "捨て札"},
        {"C3", "山札"},
        {"C4", ""},
    };
    for (const auto& [card, where] : dealt) EXPECT_EQ(described(card), QString::fromUtf8(where)) << card;

    ClickStock();
    EXPECT_EQ(described("C3"), "貴方が引いたカード");
    EXPECT_EQ(described("C7"), "貴方の手札の5枚目") << "the row stays as it was shown";
    w->KnockButton->click();
    Click(No("C3")); // the knock the computer undercuts with its laid-off six
    const std::pair<const char*, const char*> shown[] = {
        {"C7", "貴方の手札の5枚目、メルド"},
        {"C2", "貴方の手札の4枚目"},
        {"S4", "相手の手札の1枚目、メルド"},
        {"C6", "相手の手札の10枚目、付け札"},
    };
    for (const auto& [card, where] : shown) EXPECT_EQ(described(card), QString::fromUtf8(where)) << card;
}

TEST_F(GinTable, AComputerKnockTheHumanBeatsIsAWinAndOneHeEqualsADraw)
{
    const struct {
        const char* last; // the human's tenth card, his deadwood
        bool won;
        const char* score;
    } rows[] = {{"C2", true, "10 : 2"}, {"CT", false, nullptr}};
    for (const auto& row : rows) {
        messages.clear();
        SubUnit->ClearedGames = {};
        // The monkey draws the six of diamonds, throws the nine of clubs and knocks with the king.
        const std::string mine = std::string("SA S2 S3 HJ HQ HK DT DJ DQ ") + row.last;
        Start(1, StackedDeck("S4 S5 S6 H7 H8 H9 D4 D5 CK C9", mine, "SJ", "CQ D6"));
        ClickStock();
        Click(No("CQ"));
        EXPECT_TRUE(Said("のっく !!")) << row.last;
        EXPECT_TRUE(SubUnit->ClearedGames[kGinRami]) << row.last;
        EXPECT_EQ(w->Deal, nullptr);
        EXPECT_EQ(At(No("C9")), QPoint(300, 150)); // the computer's discard stays on the pile
        if (row.won) {
            EXPECT_EQ(w->PlayerWon, 1);
            EXPECT_EQ(w->LastLabel->Caption(), "You win !" + QString(27, ' ') + row.score);
            EXPECT_EQ(Music(), "GinramiE.mid");
            const QPoint centre = w->LastLabel->BoundsRect().center();
            EXPECT_NEAR(centre.x(), w->ClientWidth() / 2, 1);
            EXPECT_NEAR(centre.y(), w->ClientHeight() / 2, 1);
            EXPECT_FALSE(w->BadLastTimer->Enabled());
        } else {
            EXPECT_TRUE(Said("引き分け"));
            EXPECT_EQ(w->PlayerWon, 0);
            EXPECT_LT(w->LastLabel->Top(), 0);
        }
    }
}

// 開始 and 終了 during the computer's turn or the knock's pause wait until the deal has shown how it
// stands; a click on the stock meanwhile is ignored. A held start then deals a sound new game.
TEST_F(GinTable, CommandsDuringTheComputersTurnOrAKnockRunWhenTheDealHasShownHowItStands)
{
    const struct {
        const char* name;
        bool knock;   // the human knocks with deadwood 2 (the heart two) and wins
        bool quitToo; // 終了 after 開始: the quit wins
        std::vector<std::string> resets;
    } rows[] = {
        // The human drew and threw back, the monkey drew and threw: then the start's reset.
        {"start while the computer thinks", false, false, {"stock 29 pile 3 thinking 0"}},
        // The win's reset ends the showdown; the start finds no deal left.
        {"start during the knock's pause", true, false, {"stock 30 pile 2 thinking 0", "no deal"}},
        {"quit after start while the computer thinks", false, true, {}},
    };
    const auto next = StackedDeck("SA S2 S3 S4 S5 S6 S7 S8 S9 ST", "HA H2 H3 H4 H5 H6 H7 H8 H9 HT", "CK");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Nothing but melds against a hand of deadwood.
        Start(1, StackedDeck(kDeadHand, "SA S2 S3 DA D2 D3 CA C2 C3 H2", "C4"));
        w->resets.clear();
        w->SetModalResult(0);
        bool tried = false;
        OnceWhen([this, knock = row.knock] { return w->Deal && (knock ? SubUnit->Waiting : Enemy().Thinking == 1); },
                 [&] {
                     tried = true;
                     ClickStock();
                     w->Stacked = next;
                     ChooseWhenOpen(2);
                     w->mStart->trigger();
                     if (row.quitToo) w->mQuit->trigger();
                     EXPECT_TRUE(w->resets.empty());
                 });
        ClickStock();
        if (row.knock) w->KnockButton->click();
        Click(Me().LastTaken);
        ASSERT_TRUE(tried);
        EXPECT_EQ(w->resets, row.resets);
        if (row.quitToo) {
            EXPECT_EQ(w->ModalResult(), 1);
            EXPECT_EQ(w->EnemyNo, 1);
            EXPECT_EQ(Table().StockLeft, 29);
            QTest::qWait(50); // the choice must not open later either
            EXPECT_EQ(w->EnemyNo, 1);
            chooser_.stop();
            continue;
        }
        // A sound new deal against the ghost, from the new deck, the human to move.
        EXPECT_EQ(w->ModalResult(), 0);
        EXPECT_EQ(w->EnemyNo, 2);
        ASSERT_NE(w->Deal, nullptr);
        EXPECT_EQ(Enemy().Name, "おばけ");
        EXPECT_EQ(Enemy().Thinking, 0);
        EXPECT_TRUE(w->Playing);
        EXPECT_EQ(Table().StockLeft, 31);
        EXPECT_EQ(Table().PileTop(), No("CK"));
        EXPECT_FALSE(Me().HoldsEleven());
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(At(Me().HavingCard[i]), QPoint(48 * i + 5, 300)) << i;
            EXPECT_EQ(w->Deck[std::size_t(Me().HavingCard[i])].Suit, 1) << i;
            EXPECT_EQ(At(Enemy().HavingCard[i]), QPoint(48 * i + 5, 5)) << i;
            EXPECT_EQ(w->Card(Me().HavingCard[i])->Selected, 0) << i;
        }
        EXPECT_EQ(w->Gauge->Progress(), 31);
        EXPECT_TRUE(w->KnockButton->isEnabled());
        EXPECT_FALSE(w->BadLastTimer->Enabled());
        EXPECT_LT(w->LastLabel->Top(), 0);
        ClickStock();
        EXPECT_TRUE(Me().HoldsEleven());
    }
}

TEST_F(GinTable, TheCloseControlDuringTheComputersTurnEndsTheWindowOnlyAfterTheTurn)
{
    w->Close();
    delete w;
    w = Form::Create<StackedGinrami>();
    bool closedDuringTurn = false, turnPlayedOut = false;
    QTimer::singleShot(0, [&] {
        Start(1, StackedDeck(kDeadHand, "SA S2 S3 HA H2 H4 DA D2 D3 CT", "C4"));
        OnceWhen([this] { return w->Deal && Enemy().Thinking; },
                 [&] {
                     closedDuringTurn = true;
                     w->Close(); // the window's own close control
                 });
        ClickStock();
        Click(Me().LastTaken);
        turnPlayedOut = w->Deal && Table().StockLeft == 29 && Enemy().Thinking == 0;
    });
    EXPECT_EQ(w->ShowModal(), 2);
    EXPECT_TRUE(closedDuringTurn);
    EXPECT_TRUE(turnPlayedOut);
    EXPECT_EQ(w->Deal, nullptr);
    EXPECT_EQ(w->GinUnit, nullptr);
}

TEST_F(GinTable, DebugModeShowsTheComputersCardsAndItsValuationOnARightClick)
{
    DebugMode = true;
    Start(1, StackedDeck("S4 S5 HQ H9 H6 H3 DJ D8 CK C9", "SA S2 S3 HA H2 DA D2 D3 CT C2", "C4", "C5 S6"));
    for (int i = 0; i < 10; ++i) EXPECT_EQ(w->Card(Enemy().HavingCard[i])->FaceUp, 1);
    ClickStock();
    Click(Me().LastTaken);
    // The monkey drew the six of spades, kept it in its run and threw the three of hearts.
    ASSERT_EQ(Enemy().LastTaken, No("S6"));
    EXPECT_EQ(Table().PileTop(), No("H3"));
    EXPECT_EQ(w->Card(No("S6"))->FaceUp, 1);
    // The suit weights of the hand the human threw from: spades 306, hearts 203, diamonds 306, clubs 317.
    EXPECT_EQ(messages, (std::vector<QString>{"306 203 306 317 "}));
    messages.clear();
    Click(No("S6"), Qt::RightButton);
    Click(Table().NextStock(), Qt::RightButton);
    EXPECT_EQ(messages, (std::vector<QString>{"100", "0"}));
    EXPECT_FALSE(Me().HoldsEleven()); // the stock card was not taken
}
