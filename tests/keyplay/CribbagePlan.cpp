#include "KeyDriver.h"
#include "KeyPlans.h"

#include "cribbage/TfCribage.h"
#include "cribbage/TfSetParent.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// While it lives, every dealer draw shown is made by keys: the first arrow lands on the first face-down
// card, Space turns it.
class DealerDrawsByKeys : public QObject {
public:
    DealerDrawsByKeys() { qApp->installEventFilter(this); }
    ~DealerDrawsByKeys() override { qApp->removeEventFilter(this); }
    int Draws() const { return draws_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* draw = qobject_cast<TfSetParent*>(watched);
        if (draw && event->type() == QEvent::Show) {
            ++draws_;
            QTimer::singleShot(0, draw, [draw] {
                Press(*draw, Qt::Key_Right);
                Press(*draw, Qt::Key_Space);
            });
        }
        return false;
    }

private:
    int draws_ = 0;
};

// What the robot would do with the human's hand now: throw away its highest card, play the card that
// scores most, else the highest that fits; -1 to pass.
int RobotChoice(TCrbMatch& match)
{
    auto robot = CreateCrbEnemy(kCrbRobot);
    robot->Ba = &match;
    for (const int card : match.Me()->Cards()) robot->AddCard(card);
    return match.CurrentPhase() == TCrbMatch::Phase::Discarding ? robot->ChooseDiscard() : robot->ChoosePlay();
}
} // namespace

TfBaseForm* OpenCribbage() { return Form::Create<TfCribage>(); }

// The monkey chosen by keys, every dealer draw by keys, and the human's seat played as the robot plays,
// until the match is over.
void PlayCribbage(TfBaseForm& form)
{
    auto& w = static_cast<TfCribage&>(form);
    const DealerDrawsByKeys draws;
    OnNextDialog([](Form& choice) { Press(choice, Qt::Key_Return); }); // the first character
    StartByKeys(w);
    ASSERT_TRUE(w.Match && w.Match->Me()) << "開始 and the opponent choice by their keys";
    EXPECT_EQ(w.EnemyNo, 1);
    constexpr int kMostSteps = 400;
    // A won match is freed with its players; a lost one stays, over.
    int deals = 0;
    for (int step = 0; w.Match && w.Match->CurrentPhase() != TCrbMatch::Phase::Over; ++step) {
        deals = w.Match->DealsPlayed() + 1; // the deal under way
        ASSERT_LT(step, kMostSteps);
        ASSERT_TRUE(w.Match->AwaitsHuman()) << "step " << step;
        const int card = RobotChoice(*w.Match);
        const TablePlace at =
            card < 0 ? TablePlace{TablePlace::Kind::Button, TCrbMatch::kPassButton} : TablePlace::OfCard(card);
        ASSERT_TRUE(ActOn(w, at)) << "step " << step << ", card " << card;
    }
    EXPECT_EQ(draws.Draws(), deals) << "a dealer draw before every deal";
    // Seed 12 deals the same cards every time: the match is won in nine deals.
    EXPECT_EQ(deals, 9);
    EXPECT_EQ(LastAnnouncement(w), "貴方の勝ち: 相手 18、貴方 63");
}
