#pragma once
#include "PyramidFinale.h"
#include "PyramidTable.h"
#include "framework/TfBaseForm.h"

#include <cstdint>

class Bevel;
class Gauge;
class Image;
class Timer;

// The Pyramid window: the pyramid, the stock and the waste laid out as card controls, clicks handed to
// the rules in PyramidTable, and the falling-blocks finale of PyramidFinale drawn on the window.
class TfNewPyramid : public TfBaseForm, private PyramidTable::View {
    Q_OBJECT
public:
    TfNewPyramid();
    ~TfNewPyramid() override;

    // --- components
    Gauge* YamaGauge; // cards left in the stock
    Bevel* Bevel1;    // frame around the stock and waste places
    Image* iReturn;   // the recycle button under the stock
    Image* iBlock;    // the finale's block, 40 x 22
    QAction* mOpen;   // open mode, first item of the option menu
    Timer* Timer1;    // drives the finale

    // --- state
    PyramidTable Table{*this};
    std::uint8_t OpenMode = 0; // the covered cards are dealt face up; lives as long as the window
    PyramidFinale Finale;

    // Where a card of that place lies, in client coordinates (pyramid places need the card number).
    QPoint PlaceOf(int n, PyramidPlace place) const;

    // --- events and menu commands
    void FormShow() override;
    void FormPaint() override;
    void mOpenClick();
    void iReturnClick();
    void Timer1Timer();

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

    // YamaGauge shows StockCount; the recycle button is named while the stock is empty.
    void UpdateGauge() override;

private:
    // A press on card n that the common step let through, said as it is carried out.
    void PressCard(int n);
    QString NameOf(int n) const;
    void CardChanged(int n) override;
    void ShowNow() override;
};
