#pragma once
#include "CoupleFinale.h"
#include "CoupleTable.h"
#include "framework/TfBaseForm.h"

#include <QPoint>

class Image;
class Timer;

// The Couple window: the grid of mini cards as card controls, clicks handed to the rules in
// CoupleTable, cards sliding one column a tick into the gaps, and the flying pairs of CoupleFinale
// drawn at a win.
class TfNewCouple : public TfBaseForm, private CoupleTable::View {
    Q_OBJECT
public:
    TfNewCouple();
    ~TfNewCouple() override;

    // --- components
    Image* iMainBack; // the celebration's picture, covering the client area at a win
    Image* iCard;     // one card face for the celebration; invisible
    Timer* Timer1;    // moves the sliding card
    Timer* LastTimer; // drives the celebration

    // --- state
    CoupleTable Table{*this};
    int MovingCard = 0;
    int TargetSlot = 0;
    CoupleFinale Finale;

    // The top-left corner of a card in slot s.
    static QPoint SlotPlace(int s);

    // --- events
    void FormCreate() override;
    void Timer1Timer();
    void LastTimerTimer();

    // --- hooks
    void InitGame() override;
    void DealCards() override;
    void ResetGame() override;
    void GameCleared() override;
    bool CardMouseDown(TMAPaintBox* sender, MouseButton button, ShiftState shift, int x, int y) override;

    // --- the keyboard: the rules' places, acted on as the mouse does
    std::vector<KeyPlace> KeyPlaces() override;
    void KeyAct(const TablePlace& place) override;
    QString CardDescription(const TMAPaintBox& card) override;

private:
    // Says what a press on card p is about to do.
    void AnnouncePress(int p);
    void CardChanged(int k) override;
    bool SlideCard(int k, int slot) override;
    void AllRemoved() override { GameCleared(); }
    // Ends a slide early, or at its arrival.
    void StopSlide(bool arrived);

    bool arrived_ = false;
};
