#pragma once
#include "GapTable.h"
#include "framework/TLastRecord.h"
#include "framework/TfBaseForm.h"

#include <memory>

class Image;
class PaintBox;
class QLineEdit;
class Timer;

// The Gap window: the 4 x 13 grid of mini cards, drags into the gaps handed to the rules in GapTable,
// five re-deals under iReturn, and the finale: a giant "Wao!" while red streaks sweep the window.
class TfNewGap : public TfBaseForm, private GapTable::View {
    Q_OBJECT
public:
    TfNewGap();
    ~TfNewGap() override;

    // --- components
    Image* iReturn;      // the re-deal button
    PaintBox* pBox;      // the drop marker: a blue rounded frame over the slot under the pointer
    QLineEdit* LastEdit; // the finale's word
    Timer* LastTimer;    // drives the finale streak

    // --- state
    GapTable Table{*this, Deck};
    std::unique_ptr<TLastRecord> Streak; // made by FormShow, kept for the window's life

    GapGrid Grid() const { return GapGrid::ForWindow(Width(), Height()); }

    // --- events and menu commands
    void FormCreate() override;
    void FormShow() override;
    void FormResize() override;
    void FormClick() override;
    void FormDragOver(QObject* source, int x, int y, DragState state, bool& accept) override;
    void FormDragDrop(QObject* source, int x, int y) override;
    void mStartClick() override;
    void iReturnMouseDown();
    void pBoxPaint();
    void LastTimerTimer();

    // --- hooks
    void CreateCards() override;
    void InitGame() override;
    void DealCards() override;
    bool CardMouseDown(TMAPaintBox* sender, MouseButton button, ShiftState shift, int x, int y) override;
    void CardDragOver(TMAPaintBox* sender, QObject* source, int x, int y, DragState state, bool& accept) override;
    void CardEndDrag(TMAPaintBox* sender, QObject* target, int x, int y) override;
    void ResetGame() override;
    void GameCleared() override;

    // --- hooks, the keyboard: every card on the grid, lifted into the gaps that take it
    std::vector<KeyPlace> KeyPlaces() override;
    void KeyAct(const TablePlace& place) override;
    bool KeyLifts(const TablePlace& place) override;
    // No double-click in Gap: Return picks a card up as Space does.
    bool KeyReturnLifts(const TablePlace&) override { return true; }
    std::vector<KeyPlace> KeyDropPlaces(const TablePlace& lifted) override;
    void KeyDrop(const TablePlace& lifted, const TablePlace& target) override;
    QString CardDescription(const TMAPaintBox& card) override;

    // The drag-over and drop rules at a client point.
    void DragOverAt(QObject* source, int x, int y, bool& accept);
    void DropAt(QObject* source, int x, int y);
    // Card d into slot s, where the rules accept it: a mouse drop and a key drop both end here.
    void DropCard(int d, int s);
    void DrawStreak();

private:
    // Where slot s lies, for a screen reader: its row and column; the description adds a gap to the
    // right of a card there.
    static QString SlotName(int s);
    QString SlotDescription(int s) const;
    QString CardNameOf(int n) const;

    void PlaceCard(int n, int s) override;
    void TakeOff(int n) override;
    void BringToFront(int n) override;
    void CardDealt(int n) override;
    void IdentitiesChanged() override;
    void Pause(double seconds) override;
    void ShowNow() override;
    void RedealsUsedUp() override;
    void Won() override;
};
