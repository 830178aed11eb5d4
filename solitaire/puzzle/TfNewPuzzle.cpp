#include "TfNewPuzzle.h"

#include "PuzzleGame.h"

#include "cards/ProgramValues.h"
#include "cards/SubUnit.h"
#include "cards/CardNames.h"
#include "framework/Sound.h"
#include "platform/Controls.h"
#include "platform/Fonts.h"
#include "core/Random.h"
#include "platform/Timer.h"

namespace {
// A slide takes 5 ticks of 50 ms, a quarter of a second; a zoom takes 10 ticks of 100 ms, about a
// second for each card.
constexpr int kSlideTickMs = 50, kZoomTickMs = 100;
constexpr int kMessageWidth = 320, kMessageHeight = 64;
constexpr int kMessagePx = 64; // 48 points on a 96-dpi screen: five characters fill the picture

using B = PuzzleBoard;
const Rect kCardRect = TSubUnit::MakeRect(0, 0, B::kCardWidth, B::kCardHeight);

// Where place `to` lies seen from place `from` beside it.
QString Direction(int from, int to)
{
    if (B::Row(to) != B::Row(from)) return B::Row(to) < B::Row(from) ? QStringLiteral("上") : QStringLiteral("下");
    return B::Column(to) < B::Column(from) ? QStringLiteral("左") : QStringLiteral("右");
}

QString PlaceDescription(int place)
{
    return QStringLiteral("%1 段目の %2 枚目").arg(B::Row(place) + 1).arg(B::Column(place) + 1);
}
} // namespace

TfNewPuzzle::TfNewPuzzle()
{
    UseGameRow(kPuzzleGame);
    iBack->SetBounds(0, 0, B::kTileWidth, B::kTileHeight);

    iCard = new Image(this);
    iCard->SetName("iCard");
    iCard->SetBounds(0, 0, B::kCardWidth, B::kCardHeight);
    iCard->SetVisible(false);
    iCard->MakeWindowPicture(B::kCardWidth, B::kCardHeight);

    LastImage = new Image(this);
    LastImage->SetName("LastImage");
    LastImage->SetBounds(0, 0, kMessageWidth, kMessageHeight);
    LastImage->SetVisible(false);
    LastImage->MakeWindowPicture(kMessageWidth, kMessageHeight);

    Timer1 = new Timer(this, kSlideTickMs);
    Timer1->setObjectName("Timer1");
    Timer1->OnTimer = [this](Timer*) { Timer1Timer(); };
    LastTimer = new Timer(this, kZoomTickMs);
    LastTimer->setObjectName("LastTimer");
    LastTimer->OnTimer = [this](Timer*) { LastTimerTimer(); };
}

TfNewPuzzle::~TfNewPuzzle() = default;

// ---------------------------------------------------------------- events

void TfNewPuzzle::FormShow()
{
    TfBaseForm::FormShow();
    iBack->SetBounds(0, 0, B::kTileWidth, B::kTileHeight);
}

void TfNewPuzzle::FormPaint()
{
    Canvas& canvas = FormCanvas();
    canvas.Mode = CopyMode::Copy;
    const QImage& tile = iBack->Picture();
    // The extra column and row cover the remainder of the division: a width of 640 gives 7
    // columns, 700 pixels of tiles.
    const int cols = Width() / B::kTileWidth + 1, rows = Height() / B::kTileHeight + 1;
    // The strips left of and above the offset grid first, then the grid itself.
    for (int c = 0; c < cols; ++c) canvas.Draw(c * B::kTileWidth, 0, tile);
    for (int r = 0; r < rows; ++r) canvas.Draw(0, r * B::kTileHeight, tile);
    for (int k = 0; k < cols * rows; ++k)
        canvas.Draw(k % cols * B::kTileWidth + B::kGridLeft, k / cols * B::kTileHeight + B::kGridTop, tile);
    // Drawn again on each paint after the clear, because the tiles have just covered the old
    // message.
    if (Cleared) DrawMessage(canvas);
}

// Composes the message off screen on a white ground, which also wipes any earlier text, then
// blends it into the middle of the client area.
void TfNewPuzzle::DrawMessage(Canvas& canvas)
{
    Canvas& text = LastImage->PictureCanvas();
    text.PenColor = Qt::white;
    text.BrushColor = Qt::white;
    text.Brush = BrushStyle::Solid;
    text.Rectangle(0, 0, kMessageWidth, kMessageHeight);
    text.Font = PixelFont("ＭＳ 明朝", kMessagePx);
    text.FontColor = Qt::black;
    text.TextOut(0, 0, Message);
    // AND: the black text darkens the tiles, the white around it leaves them as they were.
    canvas.Mode = CopyMode::And;
    canvas.CopyRect(TSubUnit::MakeRect((ClientWidth() - kMessageWidth) / 2, (ClientHeight() - kMessageHeight) / 2,
                                       kMessageWidth, kMessageHeight),
                    text, TSubUnit::MakeRect(0, 0, kMessageWidth, kMessageHeight));
    canvas.Mode = CopyMode::Copy;
}

void TfNewPuzzle::FormRatioChanged()
{
    // The zooming card is taken again from the table, where it lies painted at the new ratio; a sliding
    // card is off the table and keeps its picture for the few frames left.
    if (CurCard) TakeCardPicture(*CurCard);
}

void TfNewPuzzle::TakeCardPicture(TMAPaintBox& card)
{
    iCard->PictureCanvas().CopyRect(kCardRect, card.ControlCanvas(), kCardRect);
}

void TfNewPuzzle::FormClick()
{
    if (!DebugMode) return;
    BusyScope busy(*this); // the ending pauses
    GameCleared();
}

void TfNewPuzzle::Timer1Timer()
{
    // Ticks 1 to 4 draw and tick 5 only stops the timer. From place 10 to 11 the card's left edge
    // goes from 240 to 260, 280, 300 and 320; Slide then puts the control at 340.
    ++AnimStep;
    if (AnimStep >= B::kSlideEndStep) {
        Timer1->SetEnabled(false);
        return;
    }
    // Restoring this one tile is enough: the strip that the card uncovers between two frames lies
    // inside the tile it started from.
    DrawTile(FromCell);
    const QPoint at = B::SlideFrame(FromCell, EmptyCell, AnimStep);
    Canvas& canvas = FormCanvas();
    canvas.Mode = CopyMode::Copy;
    canvas.CopyRect(TSubUnit::MakeRect(at.x(), at.y(), B::kCardWidth, B::kCardHeight), iCard->PictureCanvas(),
                    kCardRect);
}

void TfNewPuzzle::LastTimerTimer()
{
    if (!CurCard) return;
    // A window asked to close or to start anew ends its ending instead of waiting for the zooms to run out.
    if (EndingInterrupted()) {
        LastTimer->SetEnabled(false);
        return;
    }
    ZoomStep += 1;
    Canvas& canvas = FormCanvas();
    canvas.Mode = CopyMode::Copy;
    canvas.CopyRect(Rect::FromQRect(B::ZoomRect({CurCard->Left(), CurCard->Top()}, ZoomStep)), iCard->PictureCanvas(),
                    kCardRect);
    if (ZoomStep >= B::kZoomSteps) LastTimer->SetEnabled(false);
}

// ---------------------------------------------------------------- hooks

void TfNewPuzzle::CreateCards()
{
    for (int n = 0; n < B::kCards; ++n) {
        TMAPaintBox* card = MakeCard(n);
        card->SetVisible(true);
        card->SetEnabled(true);
        card->SetBounds(kOffTableLeft, 0, B::kCardWidth, B::kCardHeight);
        card->FaceUp = 1;
        card->OnPaint = CardProto->OnPaint;
        card->OnMouseDown = CardProto->OnMouseDown;
    }
}

void TfNewPuzzle::ShuffleDeck()
{
    Randomize();
    // DealCards later gives the same Deck to Board, so the ranks shown by the controls and those
    // tested by Solved agree only if no shuffle comes between.
    B::ShuffleDeck(Deck);
    for (int n = 0; n < B::kCards; ++n)
        if (TMAPaintBox* card = Card(n)) {
            card->Suit = Deck[std::size_t(n)].Suit;
            card->Rank = Deck[std::size_t(n)].Rank;
            card->Invalidate();
        }
}

void TfNewPuzzle::DealCards()
{
    TfBaseForm::DealCards();
    Board.Deal(Deck);
    for (int n = 0; n < B::kCards; ++n) {
        TMAPaintBox& card = CardAt(n);
        card.FaceUp = 1;
        card.Invalidate();
        const QPoint at = B::CardAt(n);
        TSubUnit::MoveControl(&card, at.x(), at.y());
    }
    ActivateMovable();
    Announce(QStringLiteral("配りました。空いている場所は右下です"));
}

void TfNewPuzzle::InitGame()
{
    FormCanvas().Mode = CopyMode::Copy;
    FormPaint();
}

bool TfNewPuzzle::CardMouseDown(TMAPaintBox* sender, MouseButton, ShiftState, int, int)
{
    if (!sender->Active) {
        if (Playing) Announce(QStringLiteral("そのカードは空いている場所のとなりではありません"));
        return false;
    }
    BusyScope busy(*this); // the slide, and the ending after the last one
    for (int n = 0; n < B::kCards; ++n) CardAt(n).Active = 0;
    const int from = Board.PlaceOf(sender->Tag), to = Board.EmptyPlace();
    if (!Slide(sender)) return true;
    Announce(CardSpokenName(*sender) + QStringLiteral("を") + Direction(from, to) + QStringLiteral("へ動かしました"));
    ActivateMovable();
    if (Board.Solved()) {
        for (int n = 0; n < B::kCards; ++n) CardAt(n).Active = 0;
        GameCleared();
    }
    return true;
}

bool TfNewPuzzle::Slide(TMAPaintBox* card)
{
    FromCell = Board.PlaceOf(card->Tag);
    EmptyCell = Board.EmptyPlace();
    FlushPaint(); // the card's picture as it shows now
    TakeCardPicture(*card);
    TSubUnit::MoveControl(card, kOffTableLeft, 0);
    FlushPaint(); // its place shows bare before the first frame is drawn over it

    const int resets = resets_;
    AnimStep = 0;
    PauseWhile(*Timer1);
    if (resets != resets_) return false;

    DrawTile(EmptyCell);
    DrawTile(FromCell);
    const QPoint at = B::CardAt(EmptyCell);
    TSubUnit::MoveControl(card, at.x(), at.y());
    Board.Move(FromCell, EmptyCell);
    return true;
}

void TfNewPuzzle::GameCleared()
{
    // The ending zooms the cards from where they lie, so the common step's clearing of the table waits
    // until the ending is over.
    std::array<QPoint, B::kCards> lying{};
    for (int n = 0; n < B::kCards; ++n) lying[std::size_t(n)] = CardAt(n).BoundsRect().topLeft();
    TfBaseForm::GameCleared();
    for (int n = 0; n < B::kCards; ++n)
        TSubUnit::MoveControl(&CardAt(n), lying[std::size_t(n)].x(), lying[std::size_t(n)].y());

    const int resets = resets_;
    Message = B::EndMessage();
    const auto order = B::EndingOrder();
    PlayMusicOnce(MidiPlayer, "PuzzleE");
    Announce(QStringLiteral("そろいました！ カードが一枚ずつ大きくなります"));
    for (int n : order) {
        ZoomStep = 0;
        CurCard = &CardAt(n);
        CurCard->Repaint();
        TakeCardPicture(*CurCard);
        PauseWhile(*LastTimer);
        if (resets != resets_ || EndingInterrupted()) {
            CurCard = nullptr;
            return;
        }
    }
    CurCard = nullptr;
    for (int n = 0; n < B::kCards; ++n) HideCard(n);
    Repaint();
    Announce(Message);
}

void TfNewPuzzle::ResetGame()
{
    TfBaseForm::ResetGame();
    // Stopping the timers ends a wait in progress, and the raised counter tells the waiting method
    // that its game is gone.
    Timer1->SetEnabled(false);
    LastTimer->SetEnabled(false);
    ++resets_;
}

// ---------------------------------------------------------------- the keyboard

std::vector<KeyPlace> TfNewPuzzle::KeyPlaces()
{
    std::vector<KeyPlace> places;
    for (const TablePlace& at : Board.ActionablePlaces()) {
        TMAPaintBox& card = CardAt(at.index);
        // During a slide and after the win no card is active: a key is as refused as a click.
        if (card.Active) places.push_back({at, card.BoundsRect(), &card, {}, CardDescription(card)});
    }
    return places;
}

void TfNewPuzzle::KeyAct(const TablePlace& place)
{
    if (place.kind == TablePlace::Kind::Card) CardMouseDown(&CardAt(place.index), MouseButton::Left, {}, 0, 0);
}

QString TfNewPuzzle::CardDescription(const TMAPaintBox& card)
{
    const int place = Board.PlaceOf(card.Tag);
    return place < 0 || card.Left() == kOffTableLeft ? QString() : PlaceDescription(place);
}

// ---------------------------------------------------------------- helpers

void TfNewPuzzle::DrawTile(int place)
{
    const QPoint at = B::TileAt(place);
    Canvas& canvas = FormCanvas();
    canvas.Mode = CopyMode::Copy;
    canvas.Draw(at.x(), at.y(), iBack->Picture());
}

void TfNewPuzzle::ActivateMovable()
{
    // Only switches cards on; after a move the caller must have cleared the old flags first.
    for (int n : Board.MovableCards()) CardAt(n).Active = 1;
}

// Asked in the tick to cut the current zoom short, and again after the wait so that the next card
// does not start.
bool TfNewPuzzle::EndingInterrupted() const { return ModalResult() != 0 || CommandHeld(); }
