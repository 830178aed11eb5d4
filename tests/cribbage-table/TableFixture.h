#pragma once
#include "cribbage/TfCribage.h"
#include "cribbage/TfSetParent.h"
#include "framework/TfSelectMan.h"
#include "platform/media/MediaPlayer.h"
#include "tests/support/GameFixture.h"

#include <QApplication>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

// A card by rank and suit letter: S spades, H hearts, D diamonds, C clubs.
inline TCardRec C(int rank, char suit)
{
    const int s = suit == 'S' ? 0 : suit == 'H' ? 1 : suit == 'D' ? 2 : 3;
    return {s, rank};
}

// A deck whose listed card numbers hold the given cards; the rest are kings of clubs nobody plays.
inline std::array<TCardRec, 52> DeckWith(std::initializer_list<std::pair<int, TCardRec>> cards)
{
    std::array<TCardRec, 52> deck;
    deck.fill(C(13, 'C'));
    for (auto [n, card] : cards) deck[std::size_t(n)] = card;
    return deck;
}

// The table with the shuffle replaced by the decks a test queues (the real shuffle once they run out).
class RiggedCribage : public TfCribage {
public:
    std::deque<std::array<TCardRec, 52>> decks;
    std::function<void()> beforeReset; // called as each reset begins, the match still there
    void ResetGame() override
    {
        if (beforeReset) beforeReset();
        TfCribage::ResetGame();
    }

    void ShuffleDeck() override
    {
        TfCribage::ShuffleDeck();
        if (decks.empty()) return;
        Deck = decks.front();
        decks.pop_front();
        for (int n = 0; n < 52; ++n) {
            Card(n)->Suit = Deck[std::size_t(n)].Suit;
            Card(n)->Rank = Deck[std::size_t(n)].Rank;
        }
    }
};

// Answers the modal dialogs the way a player would, with clicks: the opponent choice with one
// character, each dealer draw by the next entry of `humanDeals` (true: the human deals), or by
// `humanDealsByDefault` once the list is used up.
class DialogAnswerer {
public:
    int character = kCrbRobot;
    std::deque<bool> humanDeals;
    bool humanDealsByDefault = true;
    int choices = 0, draws = 0;
    std::function<void()> beforeChoice; // called as each opponent choice appears

    DialogAnswerer()
    {
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Answer(); });
        timer_.start();
    }

private:
    static void ClickAt(Form* form, QPoint p) { QTest::mouseClick(form->ClientWidget(), Qt::LeftButton, {}, p); }

    void Answer()
    {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible() || top->property("answered").toBool()) continue;
            if (auto* choice = dynamic_cast<TfSelectMan*>(top)) {
                top->setProperty("answered", true);
                if (beforeChoice) beforeChoice();
                ++choices;
                ClickAt(choice, choice->Chara[std::size_t(character - 1)]->BoundsRect().center());
            } else if (auto* draw = dynamic_cast<TfSetParent*>(top)) {
                if (draw->Card(TfSetParent::kComputerCard)->Left() < 0) continue; // not dealt yet
                top->setProperty("answered", true);
                ++draws;
                bool human = humanDealsByDefault;
                if (!humanDeals.empty()) {
                    human = humanDeals.front();
                    humanDeals.pop_front();
                }
                TMAPaintBox* computer = draw->Card(TfSetParent::kComputerCard);
                TMAPaintBox* mine = draw->Card(0);
                if (human) { // the lowest card against the highest
                    computer->Suit = 3, computer->Rank = 2;
                    mine->Suit = 0, mine->Rank = 1;
                    ClickAt(draw, mine->BoundsRect().center());
                } else {
                    ClickAt(draw, computer->BoundsRect().center()); // its own card: the computer deals
                }
            }
        }
    }

    QTimer timer_;
};

// Notes every text the three labels of the table show, in order, however briefly.
class LabelLog {
public:
    explicit LabelLog(TfCribage* w) : w_(w)
    {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
        timer_.start();
    }
    std::vector<std::string> Texts(const char* label) const
    {
        auto it = seen_.find(label);
        return it == seen_.end() ? std::vector<std::string>{} : it->second;
    }

private:
    void Look()
    {
        for (QLabel* label : {w_->lblEnemyPointName, w_->lblMyPointName, w_->lblSum}) {
            const std::string name = label->objectName().toStdString();
            const std::string text = label->text().toStdString();
            std::string& last = last_[name];
            if (text != last && !text.empty()) seen_[name].push_back(text);
            last = text;
        }
    }

    TfCribage* w_;
    QTimer timer_;
    std::map<std::string, std::string> last_;
    std::map<std::string, std::vector<std::string>> seen_;
};

class TableFixture : public GameFixture {
protected:
    void TearDown() override
    {
        delete w;
        w = nullptr;
        GameFixture::TearDown();
    }

    RiggedCribage* Open()
    {
        delete w;
        w = Form::Create<RiggedCribage>();
        w->Show();
        return w;
    }
    // Starts a match on the queued decks: it returns with the human to throw two cards away.
    void Start(std::initializer_list<std::array<TCardRec, 52>> decks)
    {
        for (const auto& d : decks) w->decks.push_back(d);
        w->mStartClick();
    }
    void Click(int card)
    {
        QTest::mouseClick(w->ClientWidget(), Qt::LeftButton, {}, w->Card(card)->BoundsRect().center());
    }
    // The human throws away cards 10 and 11 and keeps 6 to 9.
    void DiscardLastTwo()
    {
        Click(10);
        Click(11);
    }
    // The human deals DeckTo31: K of hearts (20), the robot's Jack (30), the Queen is refused, the Ace
    // makes 31.
    void PlayTo31()
    {
        DiscardLastTwo();
        Click(6);
        ASSERT_EQ(w->Match->Ba().GetSum(), 30);
        Click(7);
        Click(8);
    }
    QPoint At(int card) const { return w->Card(card)->BoundsRect().topLeft(); }

    enum class Command { Start, Quit, AllQuit, CloseControl };
    void Give(Command command)
    {
        switch (command) {
        case Command::Start: w->mStart->trigger(); break;
        case Command::Quit: w->mQuit->trigger(); break;
        case Command::AllQuit: w->mAllQuit->trigger(); break;
        case Command::CloseControl: w->close(); break;
        }
    }
    // A command held during a handler ran once it returned: a new match (`choices` opponent choices
    // before it), the window's result, or the window closed with the players gone.
    void ExpectCarriedOut(Command command, int choices)
    {
        switch (command) {
        case Command::Start:
            ASSERT_TRUE(QTest::qWaitFor([&] { return answers.choices == choices + 1 && !w->IsBusy(); }));
            ExpectAFreshDeal();
            break;
        case Command::Quit:
        case Command::AllQuit:
            EXPECT_TRUE(QTest::qWaitFor([&] { return w->ModalResult() != 0; }));
            EXPECT_EQ(w->ModalResult(), command == Command::Quit ? 1 : 2);
            break;
        case Command::CloseControl:
            EXPECT_TRUE(QTest::qWaitFor([&] { return !w->isVisible(); }));
            EXPECT_EQ(w->Match, nullptr);
            break;
        }
    }
    // A match has just begun: scores at 0, the robot has thrown two away, the human holds six.
    void ExpectAFreshDeal() const
    {
        const TCrbMatch& m = *w->Match;
        EXPECT_EQ(m.CurrentPhase(), TCrbMatch::Phase::Discarding);
        EXPECT_FALSE(m.EnemyTurn());
        EXPECT_EQ(m.MyScore(), 0);
        EXPECT_EQ(m.EnemyScore(), 0);
        EXPECT_EQ(w->edtMyPoint->text(), "0");
        EXPECT_EQ(w->edtEnemyPoint->text(), "0");
        EXPECT_EQ(m.Ba().GetPlayCount(), 0);
        EXPECT_EQ(m.Enemy()->HandCount(), 4);
        EXPECT_EQ(m.Me()->HandCount(), 6);
        for (int c : m.Me()->Cards()) EXPECT_EQ(At(c), QPoint((c % 6) * 94 + 43, 270)) << c;
        for (int c : m.Enemy()->Cards()) EXPECT_EQ(At(c), QPoint((c % 6) * 94 + 43, 45)) << c;
        EXPECT_EQ(At(TCrbMatch::kStarter), QPoint(kOffTableLeft, 0));
        EXPECT_EQ(w->lblMyPointName->text(), "カードを捨てて下さい");
        EXPECT_EQ(w->lblSum->text(), "");
    }
    QString Music() const { return w->MidiPlayer->FileName.section('/', -1); }

    DialogAnswerer answers;
    RiggedCribage* w = nullptr;
};

// The robot is dealt K and Q of clubs (thrown away), J of diamonds, Q of hearts, 3 of hearts and 2 of
// diamonds; the starter is the 10 of spades.
inline std::array<TCardRec, 52> DeckForHuman(TCardRec c6, TCardRec c7, TCardRec c8, TCardRec c9)
{
    // clang-format off
    return DeckWith({{0, C(13, 'C')}, {1, C(12, 'C')}, {2, C(11, 'D')}, {3, C(12, 'H')}, {4, C(3, 'H')},
                     {5, C(2, 'D')}, {6, c6}, {7, c7}, {8, c8}, {9, c9}, {10, C(4, 'S')}, {11, C(6, 'H')},
                     {12, C(10, 'S')}});
    // clang-format on
}

// The human keeps K of hearts, Q of diamonds, A of clubs and 7 of clubs.
inline std::array<TCardRec, 52> DeckTo31() { return DeckForHuman(C(13, 'H'), C(12, 'D'), C(1, 'C'), C(7, 'C')); }
