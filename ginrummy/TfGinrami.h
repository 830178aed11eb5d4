#pragma once
#include "GinTableState.h"
#include "TEnemy.h"
#include "TGinUnit.h"
#include "TIam.h"
#include "framework/TfBaseBattleForm.h"

#include <cstdint>
#include <memory>

class Gauge;
class Label;
class PaintBox;
class QPushButton;
class Timer;

// The Gin Rummy window: one deal between the human and the chosen character. Clicks become draws and
// discards; the computer replies inside the click's handler after pauses that keep the window alive,
// and a knock ends the deal with both hands shown and their melds highlighted.
class TfGinrami : public TfBaseBattleForm {
    Q_OBJECT
public:
    TfGinrami();
    ~TfGinrami() override;

    // Places on the table (left, top of a card).
    static constexpr int kEnemyRowTop = 5, kMyRowTop = 300, kSlotPitch = 48, kSlotLeft = 5;
    static constexpr int kTakenLeft = 530;
    static constexpr QPoint kPilePlace{300, 150}, kStockPlace{200, 150};
    static constexpr QPoint kGaugePlace{180, 150}, kKnockPlace{100, 250}, kCharaPlace{56, 136};
    static constexpr int kLaidOffDrop = 10; // a laid-off card sinks this far at the showdown

    // --- components
    Label* LastLabel;      // the won deal's caption; above the client area when not shown
    PaintBox* ptbCharactor; // the opponent; its Tag is the character number
    ::Gauge* Gauge;         // the stock left, of 32
    QPushButton* KnockButton;
    MediaPlayer* WavePlayer; // "knock.wav"
    Timer* BadLastTimer;     // the opponent's gloating after the human loses
    int BadLastTimerTag = 0; // the pose BadLastTimer draws next

    // --- state
    std::uint8_t PlayerWon = 0;
    TGinTableState Table;
    std::unique_ptr<TGinUnit> GinUnit; // from FormShow to FormClose; outlives the players
    std::unique_ptr<TIam> Me;
    std::unique_ptr<TEnemy> Enemy;
    // A discard with the computer's reply or a knock is being played out: its pauses pump messages, and
    // a new game must not free the players under it.
    bool TurnRunning = false;

    // --- events and commands
    void FormShow() override;
    void FormClose() override;
    void FormPaint() override;
    void mStartClick() override; // refused while a turn is being played
    void mQuitClick();
    void mAllQuitClick();
    void KnockButtonClick();
    void ptbCharactorPaint();
    void BadLastTimerTimer();

    // --- hooks
    void InitGame() override;
    void SelectEnemy() override;
    void DealCards() override;
    void ResetGame() override;
    bool CardMouseDown(TMAPaintBox* sender, MouseButton button, ShiftState shift, int x, int y) override;

    // --- the table's steps
    void TakeIntoHand(TMan& player, int card);
    // True when the discard ended the deal (the stock-exhausted draw): the players are gone then.
    bool PutOnDiscardPile(TMan& player, int card);
    void ComputerTurn();
    void KnockShowdown(TMan& knocker, TMan& other);
    void ShowMelds();
    void ShowPlayerWin(int knockerDeadwood, int otherDeadwood);
    void ShowEnemyWin(const QString& name, int knockerDeadwood, int otherDeadwood);
    void UpdateGauge();

    static int RowTop(const TMan& player) { return player.Side == 0 ? kMyRowTop : kEnemyRowTop; }
    static int SlotLeft(int slot) { return kSlotPitch * slot + kSlotLeft; }

private:
    bool QuitRefused() const;
    void CentreLastLabel();
};
