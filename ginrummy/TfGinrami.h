#pragma once
#include "GinDeal.h"
#include "TGinUnit.h"
#include "framework/TfBaseBattleForm.h"

#include <cstdint>
#include <memory>

class Gauge;
class Label;
class PaintBox;
class QPushButton;
class Timer;

// The Gin Rummy window: shows one deal between the human and the chosen character and forwards clicks
// to it as draws and discards. The deal plays the computer's reply inside the click's handler, through
// pauses that keep the window alive; the window shows what the deal reports and how it ended.
class TfGinrami : public TfBaseBattleForm, private GinDeal::View {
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
    Label* LastLabel;       // the won deal's caption; above the client area when not shown
    PaintBox* ptbCharactor; // the opponent; its Tag is the character number
    ::Gauge* Gauge;         // the stock left, of 32
    QPushButton* KnockButton;
    MediaPlayer* WavePlayer; // "knock.wav"
    Timer* BadLastTimer;     // the opponent's gloating after the human loses
    int BadLastTimerTag = 0; // the pose BadLastTimer draws next

    // --- state
    std::uint8_t PlayerWon = 0;
    std::unique_ptr<TGinUnit> GinUnit; // from FormShow to FormClose; outlives the deal
    std::unique_ptr<GinDeal> Deal;     // from the opponent's choice to the reset

    // --- events and commands
    void FormShow() override;
    void FormClose() override;
    void FormPaint() override;
    void KnockButtonClick();
    void ptbCharactorPaint();
    void BadLastTimerTimer();

    // --- hooks
    void InitGame() override;
    void SelectEnemy() override;
    void DealCards() override;
    void ResetGame() override;
    bool CardMouseDown(TMAPaintBox* sender, MouseButton button, ShiftState shift, int x, int y) override;

    // --- the keyboard: the deal's places; a key acts as the click there
    std::vector<KeyPlace> KeyPlaces() override;
    void KeyAct(const TablePlace& place) override;
    // Where a card lies, told from where the window has put it: a row and its place in it, the pile or
    // the stock, and whether the showdown marked it.
    QString CardDescription(const TMAPaintBox& card) override;

    // --- showing the deal
    void ShowMelds(const TMan& player);
    // How a discard left the deal: a draw, a win or a loss ends the game and frees the deal.
    void ShowOutcome(const GinOutcome& outcome);
    void ShowPlayerWin(int knockerDeadwood, int otherDeadwood);
    void ShowEnemyWin(const QString& name, int knockerDeadwood, int otherDeadwood);
    void UpdateGauge();

    static int RowTop(const TMan& player) { return player.Side == 0 ? kMyRowTop : kEnemyRowTop; }
    static int SlotLeft(int slot) { return kSlotPitch * slot + kSlotLeft; }

private:
    // --- what the deal shows or waits for
    void Pause(double seconds) override;
    void CardTaken(const TMan& player, int card) override;
    void CardDiscarded(const TMan& player, int card, int coveredTop, int closeUpFrom) override;
    void KnockRefused() override;
    void ComputerKnocks() override;
    void KnockSounds() override;
    void HandsShown(const TMan& first, const TMan& computer) override;
    void Noted(const TManNote& note) override;

    void CentreLastLabel();
    // The card control a place of the deal shows: the pile's top, the next stock card or a hand's card.
    TMAPaintBox& CardOf(const TablePlace& place) const;
    // Where a card of the human's hand can be seen, for the keyboard's focus.
    QRect ShownRect(const TMAPaintBox& card) const;
};
