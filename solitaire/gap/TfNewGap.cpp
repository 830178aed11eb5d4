#include "TfNewGap.h"
#include "cards/CardDraw.h"

#include "GapGame.h"

#include "cards/CardNames.h"
#include "cards/ProgramValues.h"
#include "cards/SubUnit.h"
#include "framework/Sound.h"
#include "platform/Controls.h"
#include "platform/Fonts.h"
#include "platform/Timer.h"
#include "platform/Widgets.h"

#include <QAction>
#include <QLineEdit>

#include <algorithm>
#include <cstdlib>

namespace {
constexpr int kMiniCardWidth = 62, kMiniCardHeight = 82;
constexpr int kTileSize = 40; // the back texture's tile; the streak's lanes keep its phase

constexpr int kReturnSize = 32;
constexpr int kReturnColumn = 10, kReturnColumnResized = 13, kReturnRow = 4;

constexpr QRect kLastEditBounds(-500, 0, 193, 105);
constexpr int kLastEditFontPx = 96;

constexpr int kMarkerPenWidth = 3, kMarkerCorner = 10;
constexpr double kAcesPause = 2; // seconds the full deal shows before the aces leave

constexpr int kTickMs = 100;
constexpr int kBackwardRunOver = -220; // a backward run's head below this has taken its trail out
constexpr int kBandWidth = 11;
constexpr int kBandEdgeRedStep = 50;
} // namespace

TfNewGap::TfNewGap()
{
    UseGameRow(kGapGame);
    mStart->setText("開始(&G)");
    iBack->SetBounds(0, 0, kTileSize, kTileSize);

    iReturn = new Image(this);
    iReturn->SetName("iReturn");
    iReturn->SetBounds(kOffTableLeft, 0, kReturnSize, kReturnSize);
    iReturn->OnMouseDown = [this](GraphicControl*, MouseButton, ShiftState, int, int) { iReturnMouseDown(); };
    iReturn->SetParent(this);
    iReturn->AccessibleName = "配り直し";
    iReturn->AccessibleRole = QAccessible::Button;

    pBox = new PaintBox(this);
    pBox->SetName("pBox");
    pBox->SetBounds(kOffTableLeft, 0, kMiniCardWidth, kMiniCardHeight);
    pBox->OnPaint = [this](GraphicControl*) { pBoxPaint(); };
    pBox->OnDragOver = [this](GraphicControl* c, QObject* source, int x, int y, DragState, bool& accept) {
        DragOverAt(source, x + c->Left(), y + c->Top(), accept);
    };
    pBox->OnDragDrop = [this](GraphicControl* c, QObject* source, int x, int y) {
        DropAt(source, x + c->Left(), y + c->Top());
    };
    pBox->SetParent(this);

    LastEdit = NewEdit(ClientParent(this), "LastEdit", kLastEditBounds);
    LastEdit->setText("Wao!");
    LastEdit->setFont(PixelFont("ＭＳ Ｐゴシック", kLastEditFontPx));
    LastEdit->setReadOnly(true);
    // At this size the word is wider than the designed box: the box grows to it, and the word stands
    // in its middle.
    LastEdit->resize(std::max(kLastEditBounds.width(), EditWidthForText(LastEdit)), kLastEditBounds.height());
    LastEdit->setAlignment(Qt::AlignCenter);
    LastEdit->setEnabled(false);
    // A disabled control takes no clicks; they reach the window as on the bare background.
    LastEdit->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette palette = LastEdit->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Text, Qt::black);
        palette.setColor(group, QPalette::Base, this->palette().color(QPalette::Window));
    }
    LastEdit->setPalette(palette);

    LastTimer = new Timer(this, kTickMs);
    LastTimer->setObjectName("LastTimer");
    LastTimer->OnTimer = [this](Timer*) { LastTimerTimer(); };
}

TfNewGap::~TfNewGap() = default;

// ---------------------------------------------------------------- events and menu commands

void TfNewGap::FormCreate()
{
    TfBaseForm::FormCreate();
    CardProto->SetBounds(kOffTableLeft, 0, kMiniCardWidth, kMiniCardHeight);
}

void TfNewGap::FormShow()
{
    TfBaseForm::FormShow();
    Table.Clear();
    pBox->SetLeft(kOffTableLeft);
    TSubUnit::MoveControl(CardProto, kOffTableLeft, 0);
    if (Sheets.iReturn) iReturn->SetPicturesOf(*Sheets.iReturn);
    const GapGrid grid = Grid();
    iReturn->SetBounds(grid.ColumnPitch * kReturnColumn, grid.RowPitch * kReturnRow, kReturnSize, kReturnSize);
    LastEdit->move(kLastEditBounds.topLeft());
    Streak = std::make_unique<TLastRecord>();
}

void TfNewGap::FormResize()
{
    const GapGrid grid = Grid();
    if (Playing) {
        for (int s = 0; s < GapTable::kSlots; ++s)
            if (!Table.IsEmpty(s)) PlaceCard(Table.Slots[std::size_t(s)], s);
        iReturn->SetBounds(grid.ColumnPitch * kReturnColumnResized, grid.RowPitch * kReturnRow, kReturnSize,
                           kReturnSize);
        if (Streak) Streak->SetArea(ClientWidth(), ClientHeight());
    }
    if (LastTimer->Enabled() && Streak) Streak->Limit = Streak->Axis == 0 ? Width() : Height();
}

void TfNewGap::FormClick()
{
    if (DebugMode) GameCleared();
}

void TfNewGap::FormDragOver(QObject* source, int x, int y, DragState, bool& accept)
{
    DragOverAt(source, x, y, accept);
}

void TfNewGap::FormDragDrop(QObject* source, int x, int y) { DropAt(source, x, y); }

void TfNewGap::mStartClick()
{
    BusyScope busy(*this);
    TfBaseForm::mStartClick();
    TfBaseForm::Pause(kAcesPause);
    Table.RemoveAces();
}

void TfNewGap::iReturnMouseDown()
{
    // Before the first start the cards have no identities, and after a win every card is off the
    // table while the slots still hold the winning rows: a re-deal means nothing then.
    if (!Playing) return;
    BusyScope busy(*this);
    Table.Redeal();
    const int left = GapTable::kRedeals - Table.RedealCount;
    Announce(left > 0 ? QString("配り直しました。あと%1回配り直せます").arg(left) : "配り直しました。これが最後です");
}

void TfNewGap::pBoxPaint()
{
    Canvas& canvas = pBox->ControlCanvas();
    canvas.Pen = PenStyle::Solid;
    canvas.PenColor = QColor(0, 0, 255);
    canvas.PenWidth = kMarkerPenWidth;
    canvas.Brush = BrushStyle::Clear;
    canvas.RoundRect(0, 0, kMiniCardWidth, kMiniCardHeight, kMarkerCorner, kMarkerCorner);
}

void TfNewGap::LastTimerTimer()
{
    if (!Streak) return;
    Streak->Advance();
    const int at = Streak->Position();
    if ((Streak->Step() > 0 && at > Streak->Limit) || (Streak->Step() < 0 && at < kBackwardRunOver)) Streak->Restart();
    DrawStreak();
}

void TfNewGap::DrawStreak()
{
    const TLastRecord& r = *Streak;
    const int a = r.Axis;
    // The tail: the table under it comes back, the tiled background and whatever control lies there
    // (the re-deal button), 240 pixels behind a head running right or down, 200 behind one running
    // left or up.
    const int w = kBandWidth + (kTileSize - kBandWidth) * (1 - a);
    const int h = kBandWidth + (kTileSize - kBandWidth) * a;
    const int tailX = r.X - r.dX * ((r.dX - 40) / 80 + 6);
    const int tailY = r.Y - r.dY * ((r.dY - 40) / 80 + 6);
    InvalidateRect(QRect(tailX, tailY, w, h));
    FlushPaint();
    // The band: red at its edges, black along its middle.
    Canvas& canvas = FormCanvas();
    canvas.Pen = PenStyle::Solid;
    canvas.PenWidth = 1;
    for (int i = 0; i < kBandWidth; ++i) {
        canvas.PenColor = QColor(std::abs(i - kBandWidth / 2) * kBandEdgeRedStep, 0, 0);
        canvas.MoveTo(r.X + i * a, r.Y + i * (1 - a));
        canvas.LineTo(r.X - r.dX + i * a, r.Y - r.dY + i * (1 - a));
    }
}

// ---------------------------------------------------------------- drag and drop

void TfNewGap::DragOverAt(QObject* source, int x, int y, bool& accept)
{
    accept = false;
    auto* card = qobject_cast<TMAPaintBox*>(source);
    const auto s = Grid().SlotAt(x, y);
    if (!card || !s) return;
    accept = Table.Accepts(card->Tag, *s);
    const GapGrid grid = Grid();
    pBox->SetBounds(grid.SlotLeft(*s), grid.SlotTop(*s), kMiniCardWidth, kMiniCardHeight);
}

void TfNewGap::DropAt(QObject* source, int x, int y)
{
    auto* card = qobject_cast<TMAPaintBox*>(source);
    if (const auto s = Grid().SlotAt(x, y); card && s) DropCard(card->Tag, *s);
}

void TfNewGap::DropCard(int d, int s)
{
    // The platform drops only where the last drag-over accepted; the check keeps a stray call harmless.
    if (!Table.Accepts(d, s)) return;
    // Said before the drop, so that a win's words come after it.
    Announce(CardNameOf(d) + "を" + SlotName(s) + "に置きました");
    Table.Drop(d, s);
}

// ---------------------------------------------------------------- hooks

void TfNewGap::CreateCards()
{
    TfBaseForm::CreateCards();
    pBox->BringToFront();
}

void TfNewGap::InitGame()
{
    Table.StartGame();
    iReturn->SetVisible(true);
}

void TfNewGap::DealCards() { Table.Deal(); }

bool TfNewGap::CardMouseDown(TMAPaintBox* sender, MouseButton button, ShiftState shift, int x, int y)
{
    if (!TfBaseForm::CardMouseDown(sender, button, shift, x, y)) return false;
    if (!sender->Active) return true;
    sender->Selected = 1;
    sender->Repaint();
    pBox->BringToFront();
    sender->BeginDrag(true);
    return true;
}

void TfNewGap::CardDragOver(TMAPaintBox* sender, QObject* source, int x, int y, DragState, bool& accept)
{
    DragOverAt(source, x + sender->Left(), y + sender->Top(), accept);
}

void TfNewGap::CardEndDrag(TMAPaintBox* sender, QObject*, int, int)
{
    pBox->SetBounds(kOffTableLeft, 0, 1, 1);
    sender->Selected = 0;
    sender->Repaint();
}

void TfNewGap::ResetGame()
{
    TfBaseForm::ResetGame();
    // The streak lies only in the window's picture: a finale cut short repaints the table under it.
    if (LastTimer->Enabled()) Invalidate();
    LastTimer->SetEnabled(false);
    LastEdit->move(kLastEditBounds.topLeft());
}

void TfNewGap::GameCleared()
{
    TfBaseForm::GameCleared();
    for (int n = 0; n < GapTable::kCards; ++n) HideCard(n);
    if (!Streak) Streak = std::make_unique<TLastRecord>(); // a win before the window was shown
    Streak->SetArea(ClientWidth(), ClientHeight());
    Streak->Restart();
    LastTimer->SetEnabled(true);
    QPalette palette = LastEdit->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, QColor(BackColor.Red, BackColor.Green, BackColor.Blue));
    LastEdit->setPalette(palette);
    LastEdit->move((ClientWidth() - LastEdit->width()) / 2, (ClientHeight() - LastEdit->height()) / 2);
    PlayMusic(MidiPlayer, "GapE");
    Announce("4段ともそろいました。Wao!");
}

// ---------------------------------------------------------------- the keyboard

std::vector<KeyPlace> TfNewGap::KeyPlaces()
{
    // After a win the slots still hold the winning rows, but every card has left the table.
    if (!Playing) return {};
    std::vector<KeyPlace> places;
    const GapGrid grid = Grid();
    for (const TablePlace& place : Table.ActionablePlaces()) {
        if (place == GapTable::kRedealButton) {
            const int left = GapTable::kRedeals - Table.RedealCount;
            places.push_back({place, iReturn->BoundsRect(), iReturn, "配り直し", QString("あと%1回").arg(left)});
            continue;
        }
        const int s = *Table.SlotOf(place.index);
        // Only the part its right neighbour leaves uncovered shows.
        const bool covered = GapTable::ColumnOf(s) < GapTable::kColumns - 1 && !Table.IsEmpty(s + 1);
        const QRect rect(grid.SlotLeft(s), grid.SlotTop(s), covered ? grid.ColumnPitch : kMiniCardWidth,
                         kMiniCardHeight);
        places.push_back({place, rect, Card(place.index), {}, SlotDescription(s)});
    }
    return places;
}

void TfNewGap::KeyAct(const TablePlace& place)
{
    if (place == GapTable::kRedealButton) {
        iReturnMouseDown();
        return;
    }
    // A click only starts a drag, and a card a gap takes is picked up instead (KeyLifts): for a card
    // nothing takes, say where it would have to go.
    const TCardRec& card = Deck[std::size_t(place.index)];
    const QString where = card.Rank == 2 ? "左端" : CardSpokenName({card.Suit, card.Rank - 1}) + "の右";
    Announce(CardNameOf(place.index) + "を置けません。" + where + "にすき間がありません");
}

bool TfNewGap::KeyLifts(const TablePlace& place)
{
    return place.kind == TablePlace::Kind::Card && !Table.DropPlaces(place.index).empty();
}

std::vector<KeyPlace> TfNewGap::KeyDropPlaces(const TablePlace& lifted)
{
    std::vector<KeyPlace> places;
    const GapGrid grid = Grid();
    for (const TablePlace& gap : Table.DropPlaces(lifted.index)) {
        const int s = gap.index;
        const QRect rect(grid.SlotLeft(s), grid.SlotTop(s), kMiniCardWidth, kMiniCardHeight);
        places.push_back({gap, rect, nullptr, "すき間", SlotDescription(s)});
    }
    return places;
}

void TfNewGap::KeyDrop(const TablePlace& lifted, const TablePlace& target) { DropCard(lifted.index, target.index); }

QString TfNewGap::CardDescription(const TMAPaintBox& card)
{
    const auto s = Table.SlotOf(card.Tag);
    return s ? SlotDescription(*s) : QString();
}

QString TfNewGap::SlotName(int s)
{
    return QString("%1段目、左から%2番目").arg(GapTable::RowOf(s) + 1).arg(GapTable::ColumnOf(s) + 1);
}

QString TfNewGap::SlotDescription(int s) const
{
    // The gap to a card's right is where its successor may go: worth hearing while moving over cards.
    const bool gapRight = GapTable::ColumnOf(s) < GapTable::kColumns - 1 && Table.IsEmpty(s + 1);
    return SlotName(s) + (!Table.IsEmpty(s) && gapRight ? "、右にすき間" : "");
}

QString TfNewGap::CardNameOf(int n) const { return CardSpokenName(Deck[std::size_t(n)]); }

// ---------------------------------------------------------------- the rules' view

void TfNewGap::PlaceCard(int n, int s)
{
    if (TMAPaintBox* card = Card(n)) {
        const GapGrid grid = Grid();
        TSubUnit::MoveControl(card, grid.SlotLeft(s), grid.SlotTop(s));
    }
}

void TfNewGap::TakeOff(int n) { HideCard(n); }

void TfNewGap::BringToFront(int n)
{
    if (TMAPaintBox* card = Card(n)) card->BringToFront();
}

void TfNewGap::CardDealt(int n)
{
    if (TMAPaintBox* card = Card(n)) {
        card->Active = 1;
        card->FaceUp = 1;
        card->BringToFront();
        card->Invalidate();
    }
}

void TfNewGap::IdentitiesChanged()
{
    for (int n = 0; n < GapTable::kCards; ++n)
        if (TMAPaintBox* card = Card(n)) {
            card->Suit = Deck[std::size_t(n)].Suit;
            card->Rank = Deck[std::size_t(n)].Rank;
            card->Invalidate();
        }
}

void TfNewGap::Pause(double seconds) { TfBaseForm::Pause(seconds); }

// No event loop: a press cannot arrive before this drop is complete.
void TfNewGap::ShowNow() { PaintNow(); }

void TfNewGap::RedealsUsedUp() { iReturn->SetVisible(false); }

void TfNewGap::Won() { GameCleared(); }
