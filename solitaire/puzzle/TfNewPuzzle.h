#pragma once
#include "PuzzleBoard.h"
#include "framework/TfBaseForm.h"

class Image;
class Timer;

// The Puzzle card window: the board of tiles, eleven card controls that slide into the empty place
// with a short animation drawn on the window, and the ending that zooms the cards one after another
// and leaves a message over the board. The rules are PuzzleBoard's.
class TfNewPuzzle : public TfBaseForm {
    Q_OBJECT
public:
    TfNewPuzzle();
    ~TfNewPuzzle() override;

    // --- components
    Image* iCard;     // hidden, 84 x 108: the picture of the card sliding or zooming
    Image* LastImage; // hidden, 320 x 64: the end message
    Timer* Timer1;    // 50 ms: the slide
    Timer* LastTimer; // 100 ms: the ending's zoom

    // --- state
    PuzzleBoard Board; // Board.Grid: the card on each place
    int AnimStep = 0;
    int ZoomStep = 0;
    int FromCell = 0;
    int EmptyCell = 0;
    TMAPaintBox* CurCard = nullptr;
    QString Message;

    // --- events
    void FormShow() override;
    void FormPaint() override;
    void FormClick() override;
    void FormRatioChanged() override;
    void Timer1Timer();
    void LastTimerTimer();

    // --- hooks
    void CreateCards() override;
    void ShuffleDeck() override;
    void DealCards() override;
    void InitGame() override;
    bool CardMouseDown(TMAPaintBox* sender, MouseButton button, ShiftState shift, int x, int y) override;
    void GameCleared() override;
    void ResetGame() override;

    // --- the keyboard: the cards that may slide now, pressed as the mouse does
    std::vector<KeyPlace> KeyPlaces() override;
    void KeyAct(const TablePlace& place) override;
    QString CardDescription(const TMAPaintBox& card) override;

    // Slides the card into the empty place and waits for the animation. False when a reset came
    // meanwhile: the board then belongs to the new game and is left alone.
    bool Slide(TMAPaintBox* card);

private:
    void DrawTile(int place);
    void DrawMessage(Canvas& canvas);
    // iCard := the card's picture as the window shows it.
    void TakeCardPicture(TMAPaintBox& card);
    void ActivateMovable();
    // The window is asked to close or a start waits: the ending stops rather than run its course.
    bool EndingInterrupted() const;

    int resets_ = 0; // counts ResetGame calls, so an animation can tell that the game changed under it
};
