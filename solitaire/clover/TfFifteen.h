#pragma once
#include "CloverTable.h"
#include "framework/TfBaseForm.h"

class Gauge;
class Image;
class Timer;

// The Four-leaf clover window: sixteen places in five columns of three and one more, the face-down
// stock with its gauge, clicks handed to the rules in CloverTable, and the 30-second ending drawn on
// the window from CloverEnding's script.
class TfFifteen : public TfBaseForm, private CloverTable::View {
    Q_OBJECT
public:
    TfFifteen();
    ~TfFifteen() override;

    // --- components
    Image* iLastBack; // hidden, 40 x 40: the tile lightened for the ending
    Gauge* YamaGauge; // cards left in the stock
    Timer* LastTimer; // 100 ms: the ending

    // --- state
    CloverTable Table{*this}; // Table.Places, Table.SelSum
    int EndStep = 0;
    QString EndMessage;

    static QPoint PlaceAt(int place);

    // --- events
    void FormShow() override;
    void FormPaint() override;
    void FormClick() override;
    void FormRatioChanged() override;
    void LastTimerTimer();
    // iLastBack := iBack with every colour part raised by `amount`, at most 255.
    void Brighten(int amount);

    // --- hooks
    void CreateCards() override;
    void ShuffleDeck() override;
    void DealCards() override;
    void InitGame() override;
    bool CardMouseDown(TMAPaintBox* sender, MouseButton button, ShiftState shift, int x, int y) override;
    void GameCleared() override;
    void ResetGame() override;

    // --- the keyboard: the rules' places, acted on as the mouse does
    std::vector<KeyPlace> KeyPlaces() override;
    void KeyAct(const TablePlace& place) override;
    QString CardDescription(const TMAPaintBox& card) override;

private:
    // Says what a press on card n is about to do.
    void AnnouncePress(int n);
    QString NameOf(int n) const;
    void CardChanged(int n) override;
    void GaugeChanged() override;
    void TableCleared() override;
    // Writes on the window in the ending's font, over a white box as the window's canvas does.
    void WriteEnding(Canvas& canvas, const QString& text);

    QFont endFont_;
    QColor endColor_ = Qt::white;
};
