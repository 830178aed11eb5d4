#pragma once
#include "KlondikeTable.h"
#include "framework/TEndingBall.h"
#include "framework/TfBaseForm.h"

#include <array>
#include <cstdint>
#include <memory>

class Gauge;
class Image;
class Timer;

// The Klondike window: the seven columns, the stock and waste, and the four foundations laid out as
// card controls; presses, drags and double-clicks handed to the rules in KlondikeTable, and the
// bouncing-ball finale drawn into iMainBack.
class TfCrondike : public TfBaseForm, private KlondikeTable::View {
    Q_OBJECT
public:
    TfCrondike();
    ~TfCrondike() override;

    // --- components
    ::Gauge* Gauge;        // cards left in the stock
    Image* iReturn;        // the recycle icon under the stock place
    Image* iMainBack;      // the finale's picture, left of the client area until the game is won
    Timer* LastTimer;      // drives the finale
    QMenu* mNumOfTurnCard; // option: cards turned at once
    QAction* m1;           // "１枚", tag 1
    QAction* m3;           // "３枚", tag 3

    // --- state
    KlondikeTable Table{*this};
    std::unique_ptr<TEndingBall> EndingBall; // from show to close

    // The number of cards a stock turn takes, as the option menu sets it.
    int NumOfTurnCard() const { return Table.NumOfTurnCard; }

    // --- events and menu commands
    void FormShow() override;
    void FormClose() override;
    void FormPaint() override;
    void FormClick() override;
    void FormDragOver(QObject* source, int x, int y, DragState state, bool& accept) override;
    void FormDragDrop(QObject* source, int x, int y) override;
    void m1Click(QAction* item);
    void iReturnMouseDown();
    void LastTimerTimer();

    // --- hooks
    void InitGame() override;
    void DealCards() override;
    void ResetGame() override;
    void GameCleared() override;
    bool CardMouseDown(TMAPaintBox* sender, MouseButton button, ShiftState shift, int x, int y) override;
    void CardDragOver(TMAPaintBox* sender, QObject* source, int x, int y, DragState state, bool& accept) override;
    void CardDragDrop(TMAPaintBox* sender, QObject* source, int x, int y) override;
    void CardDblClick(TMAPaintBox* sender) override;
    TMAPaintBox* CreateCard() override;

    // --- hooks, the keyboard: the stock, the recycle icon and the cards a press reaches; a lifted card
    // goes to the columns and foundations that take it; Return sends a card to its foundation
    std::vector<KeyPlace> KeyPlaces() override;
    void KeyAct(const TablePlace& place) override;
    void KeyDefault(const TablePlace& place) override;
    bool KeyLifts(const TablePlace& place) override;
    std::vector<KeyPlace> KeyDropPlaces(const TablePlace& lifted) override;
    void KeyDrop(const TablePlace& lifted, const TablePlace& target) override;
    QString CardDescription(const TMAPaintBox& card) override;

    // Gauge shows StockCount.
    void UpdateGauge() override;

private:
    // What a press, a drop or a double-click does, whether it came from the mouse or the keys.
    bool PressCard(int n);
    void DropOnCard(int target, int d);
    void DropOnTable(QPoint p, int d);
    bool DoubleClickCard(int n);
    // Tells a screen reader where card d has just gone.
    void AnnounceMove(int d);

    // A card's name and where it lies, for a screen reader.
    QString CardNameOf(int n) const;
    QString PlaceText(int n) const;
    static QString PlaceName(const TablePlace& place);
    // The card lying at the stock place, -1 when the stock is empty.
    int StockCard() const;

    // The card number of a drag source that is one of this window's cards, or -1.
    int DraggedCard(QObject* source) const;
    void PlaceMainBack(int left);
    // The window grows downward, within the screen's available area, until `bottom` (a client y) shows.
    void GrowToShow(int bottom);

    void CardChanged(int n) override;
    bool HasCard(int n) const override { return Card(n) != nullptr; }
    void LinkedCardMissing(int child) override;
    void CardMissing(int n) override;

    std::array<std::uint32_t, KlondikeTable::kCards> shownFront_{}; // the stacking stamp each card shows
};
