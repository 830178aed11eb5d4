#include "TfCrondike.h"
#include "cards/CardDraw.h"

#include "CrondikeGame.h"

#include "cards/CardNames.h"
#include "cards/ProgramValues.h"
#include "cards/ShowCard.h"
#include "cards/SubUnit.h"
#include "framework/Sound.h"
#include "platform/Controls.h"
#include "platform/Fonts.h"
#include "platform/MessageBox.h"
#include "core/Random.h"
#include "platform/Screen.h"
#include "platform/SettingsStore.h"
#include "platform/Timer.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace {
constexpr int kSizeableFrame = 4; // the nominal frame on each side of the window
constexpr int kMiniCardsBelowScreenWidth = 800;
constexpr int kColumnFoot = 5; // room kept under a column's last card, as above the top row

constexpr QPoint kReturnPlace(50, 40);
constexpr int kReturnSize = 32;
constexpr int kGaugeWidth = 17, kGaugeHeight = 24;
constexpr int kGaugeLeftOfMargin = 20;

constexpr int kTickMs = 100;
constexpr int kFinaleFontSize = 28; // points; the characters stand this far up and left of their points
// LastTimerTimer picks a character by the number of its repeller point, so this list must be at
// least as long as the ball's Repellers.
const char* const kFinaleCharacters[] = {"お", "わ", "り"};

constexpr int kDefaultTurnCount = 3;
const QString kRecycleName = QStringLiteral("捨て札を山札に戻す");
} // namespace

TfCrondike::TfCrondike()
{
    UseGameRow(kCrondikeGame);

    // Made before the cards, so they lie over them.
    Gauge = new ::Gauge(this);
    Gauge->SetName("Gauge");
    Gauge->SetBounds(kOffTableLeft, 0, kGaugeWidth, kGaugeHeight);
    Gauge->MaxValue = KlondikeTable::kStockCards;
    Gauge->SetParent(this);
    Gauge->AccessibleName = "山札の残り";
    Gauge->AccessibleRole = QAccessible::ProgressBar;

    iReturn = new Image(this);
    iReturn->SetName("iReturn");
    iReturn->SetBounds(kOffTableLeft, 0, kReturnSize, kReturnSize);
    iReturn->OnMouseDown = [this](GraphicControl*, MouseButton, ShiftState, int, int) { iReturnMouseDown(); };
    iReturn->SetParent(this);
    iReturn->AccessibleRole = QAccessible::Button; // named once the stock is used up (UpdateGauge)

    iMainBack = new Image(this);
    iMainBack->SetName("iMainBack");
    iMainBack->SetParent(this);

    LastTimer = new Timer(this, kTickMs);
    LastTimer->setObjectName("LastTimer");
    LastTimer->OnTimer = [this](Timer*) { LastTimerTimer(); };

    AddSeparator(mOption, "N3");
    mNumOfTurnCard = mOption->addMenu("１度にめくる枚数(&N)");
    mNumOfTurnCard->setObjectName("mNumOfTurnCard");
    auto* group = new QActionGroup(mNumOfTurnCard);
    group->setExclusive(true);
    m1 = AddMenuItem(mNumOfTurnCard, "m1", "１枚", [this] { m1Click(m1); });
    m3 = AddMenuItem(mNumOfTurnCard, "m3", "３枚", [this] { m1Click(m3); });
    m1->setData(1);
    m3->setData(3);
    for (QAction* item : {m1, m3}) {
        item->setCheckable(true);
        group->addAction(item);
    }
    m3->setChecked(true);
}

TfCrondike::~TfCrondike() = default;

// ---------------------------------------------------------------- events and menu commands

void TfCrondike::FormShow()
{
    if (ScreenWidth() < kMiniCardsBelowScreenWidth) {
        CardSize = 2;
        Table.Geometry = KlondikeGeometry::Mini();
    } else {
        Table.Geometry = KlondikeGeometry::Big();
        // With big cards the designed width would cut off the seventh column: a window opened with
        // nothing stored is made wide enough for the whole table.
        DefaultWidth = std::max(DefaultWidth, Table.Geometry.TableauPlace(6, 0).x() + Table.Geometry.CardWidth +
                                                  Table.Geometry.LeftMargin + 2 * kSizeableFrame);
    }
    CardProto->SetBounds(CardProto->Left(), CardProto->Top(), Table.Geometry.CardWidth, Table.Geometry.CardHeight);
    TfBaseForm::FormShow();

    Table.NumOfTurnCard = kDefaultTurnCount;
    if (const auto key = SettingsKey::Open(SettingsKey::kRoot + GameName, false)) {
        // Only the two counts the menu offers: any other stored number would turn no card or too many.
        const int stored = key->ReadInteger("NumOfTurnCard", kDefaultTurnCount);
        Table.NumOfTurnCard = stored == 1 || stored == 3 ? stored : kDefaultTurnCount;
    }
    (Table.NumOfTurnCard == 1 ? m1 : m3)->setChecked(true);

    if (Sheets.iReturn) iReturn->SetPicturesOf(*Sheets.iReturn);
    TSubUnit::MoveControl(iReturn, kOffTableLeft, 0);
    EndingBall = std::make_unique<TEndingBall>();
    PlaceMainBack(-ClientWidth());
    TSubUnit::MoveControl(Gauge, kOffTableLeft, 0);
}

void TfCrondike::FormClose()
{
    // The ticks stop before the ball they use is freed.
    LastTimer->SetEnabled(false);
    TfBaseForm::FormClose();
    SettingsKey::Open(SettingsKey::kRoot + GameName, true)->WriteInteger("NumOfTurnCard", Table.NumOfTurnCard);
    EndingBall.reset();
}

void TfCrondike::FormPaint()
{
    TfBaseForm::FormPaint();
    // A frame around each foundation place: black outside, white inside.
    Canvas& canvas = FormCanvas();
    canvas.Brush = BrushStyle::Clear;
    canvas.Pen = PenStyle::Solid;
    canvas.PenWidth = 1;
    // The frames lie two pixels and one pixel outside the card place. With big cards the first
    // place starts at 315, 5, so its black frame has the corners 313, 3 and 401, 115.
    const int w = Table.Geometry.CardWidth, h = Table.Geometry.CardHeight;
    for (int f = 0; f < KlondikeTable::kFoundations; ++f) {
        const int b = Table.Geometry.FoundationPlace(f).x();
        canvas.PenColor = Qt::black;
        canvas.Rectangle(b - 2, 3, b + w + 2, h + 7);
        canvas.PenColor = Qt::white;
        canvas.Rectangle(b - 1, 4, b + w + 1, h + 6);
    }
}

void TfCrondike::FormClick()
{
    if (DebugMode) GameCleared();
}

void TfCrondike::FormDragOver(QObject* source, int x, int y, DragState, bool& accept)
{
    // The rules use d as an array index, so the -1 for a foreign source has to be caught first.
    const int d = DraggedCard(source);
    accept = d >= 0 && Table.AcceptsOnTable(x, y, d);
}

void TfCrondike::FormDragDrop(QObject* source, int x, int y)
{
    const int d = DraggedCard(source);
    if (d >= 0) DropOnTable({x, y}, d);
}

void TfCrondike::m1Click(QAction* item)
{
    Table.NumOfTurnCard = item->data().toInt();
    item->setChecked(true); // the group unchecks the other
}

void TfCrondike::iReturnMouseDown()
{
    if (Table.WasteCount == 0) return;
    Table.Recycle();
    Announce("捨て札を山札に戻しました");
}

void TfCrondike::LastTimerTimer()
{
    // The ball exists between FormShow and FormClose, so a tick without one does nothing.
    if (!EndingBall) return;
    TEndingBall& ball = *EndingBall;
    const int cw = ClientWidth(), ch = ClientHeight();
    ball.StepBall();
    // A ball past an edge is mirrored back by as much as it overshot. With width 40, X = 15 puts
    // the left edge at -5; X becomes 25 and the edge 5. On the right, client width 700 and X = 690
    // give 1400 - 690 - 40 = 670.
    if (ball.X - ball.BallWidth * 0.5 < 0) {
        ball.X = RoundHalfEven(ball.BallWidth) - ball.X;
        ball.BounceX();
    } else if (ball.X + ball.BallWidth * 0.5 > cw) {
        ball.X = 2 * cw - ball.X - RoundHalfEven(ball.BallWidth);
        ball.BounceX();
    }
    if (ball.Y - ball.BallHeight * 0.5 < 0) {
        ball.Y = RoundHalfEven(ball.BallHeight) - ball.Y;
        ball.BounceY();
    } else if (ball.Y + ball.BallHeight * 0.5 > ch) {
        ball.Y = 2 * ch - ball.Y - RoundHalfEven(ball.BallHeight);
        ball.BounceY();
    }

    // Tiling the whole picture again wipes out the previous ball. The ball is drawn after the
    // characters, so it passes in front of them.
    TSubUnit::TileImage(iMainBack, iBack->Picture());
    Canvas& canvas = iMainBack->PictureCanvas();
    for (std::size_t i = 0; i < ball.Repellers.size(); ++i)
        canvas.TextOut(ball.Repellers[i].x() - kFinaleFontSize, ball.Repellers[i].y() - kFinaleFontSize,
                       QString::fromUtf8(kFinaleCharacters[i]));
    canvas.BrushColor = ball.Color;
    canvas.Brush = BrushStyle::Solid;
    canvas.Ellipse(RoundHalfEven(ball.X - ball.BallWidth * 0.5), RoundHalfEven(ball.Y - ball.BallHeight * 0.5),
                   RoundHalfEven(ball.X + ball.BallWidth * 0.5), RoundHalfEven(ball.Y + ball.BallHeight * 0.5));

    // The scene is composed in iMainBack and copied over in one step, which keeps half-drawn
    // stages off the window.
    const Rect client = TSubUnit::MakeRect(0, 0, cw, ch);
    FormCanvas().Mode = CopyMode::Copy;
    FormCanvas().CopyRect(client, iMainBack->PictureCanvas(), client);
}

// ---------------------------------------------------------------- hooks

void TfCrondike::InitGame()
{
    iReturn->SetEnabled(true);
    PlaceMainBack(-ClientWidth());
    // The turn count is locked during a game because Recycle uses it to know how many fanned cards
    // to take away; going from three to one could leave two of them lying there.
    mNumOfTurnCard->menuAction()->setEnabled(false);
    LastTimer->SetEnabled(false);
}

void TfCrondike::DealCards()
{
    TfBaseForm::DealCards();
    Table.Deal(Deck);
    // With big cards the gauge lands at 10, 84, just left of the lower part of the stock card.
    Gauge->SetBounds(Table.Geometry.LeftMargin - kGaugeLeftOfMargin, Table.Geometry.CardHeight - kGaugeHeight,
                     kGaugeWidth, kGaugeHeight);
    TSubUnit::MoveControl(iReturn, kReturnPlace.x(), kReturnPlace.y());
}

void TfCrondike::ResetGame()
{
    TfBaseForm::ResetGame();
    mNumOfTurnCard->menuAction()->setEnabled(true);
    // This drops links and active marks, while the cards stay where they lie.
    Table.Reset();
    iReturn->SetEnabled(false);
}

void TfCrondike::GameCleared()
{
    TfBaseForm::GameCleared();
    Table.ClearTable();
    TSubUnit::MoveControl(iReturn, kOffTableLeft, 0);
    TSubUnit::MoveControl(Gauge, kOffTableLeft, 0);
    PlaceMainBack(0);
    iMainBack->PictureCanvas().Font = PointFont("ＭＳ 明朝", kFinaleFontSize);

    if (EndingBall) {
        TEndingBall& ball = *EndingBall;
        const int cw = ClientWidth(), ch = ClientHeight();
        ball.X = Random(cw - RoundHalfEven(ball.BallWidth)) + RoundHalfEven(ball.BallWidth * 0.5);
        ball.Y = Random(ch - RoundHalfEven(ball.BallHeight)) + RoundHalfEven(ball.BallHeight * 0.5);
        for (int i = 0; i < 3; ++i) ball.Repellers[std::size_t(i)] = QPoint(cw * (i + 1) / 4, ch / 2);
    }
    PlayMusic(MidiPlayer, "CrondikeE");
    LastTimer->SetEnabled(true);
    Announce("すべてのカードが組札にそろいました。おわり");
}

bool TfCrondike::CardMouseDown(TMAPaintBox* sender, MouseButton button, ShiftState shift, int x, int y)
{
    if (!TfBaseForm::CardMouseDown(sender, button, shift, x, y)) return false;
    if (PressCard(sender->Tag)) sender->BeginDrag(false);
    return true;
}

void TfCrondike::CardDragOver(TMAPaintBox* sender, QObject* source, int, int, DragState, bool& accept)
{
    const int d = DraggedCard(source);
    accept = d >= 0 && Table.AcceptsOnCard(sender->Tag, d);
}

void TfCrondike::CardDragDrop(TMAPaintBox* sender, QObject* source, int, int)
{
    const int d = DraggedCard(source);
    if (d >= 0) DropOnCard(sender->Tag, d);
}

void TfCrondike::CardDblClick(TMAPaintBox* sender) { DoubleClickCard(sender->Tag); }

TMAPaintBox* TfCrondike::CreateCard()
{
    // CardChanged casts to this type without a check, so the cards made here must stay of this
    // class.
    auto* card = new TnewMAPaintBox(this);
    card->SetParent(this);
    card->Link = KlondikeTable::kNone;
    return card;
}

void TfCrondike::UpdateGauge()
{
    Gauge->SetProgress(Table.StockCount);
    Gauge->AccessibleDescription = QString("%1枚").arg(Table.StockCount);
    // The recycle icon lies under the stock's card: a screen reader meets it only once it shows.
    iReturn->AccessibleName = Table.StockCount == 0 ? kRecycleName : QString();
}

// ---------------------------------------------------------------- moves, from the mouse and the keys

bool TfCrondike::PressCard(int n)
{
    const bool faceDown = Table.Cards[std::size_t(n)].FaceUp == 0;
    const bool drags = Table.Press(n);
    if (!faceDown || Table.Cards[std::size_t(n)].FaceUp == 0) return drags;
    if (Table.InTableau(n)) {
        Announce("めくりました。" + CardNameOf(n));
    } else {
        const int top = Table.WasteList[std::size_t(Table.WasteCount - 1)];
        Announce(QString("山札をめくりました。捨て札は%1、山札はあと%2枚").arg(CardNameOf(top)).arg(Table.StockCount));
    }
    return drags;
}

void TfCrondike::DropOnCard(int target, int d)
{
    const bool won = Table.DropOnCard(target, d);
    AnnounceMove(d);
    if (won) GameCleared();
}

void TfCrondike::DropOnTable(QPoint p, int d)
{
    Table.DropOnTable(p.x(), p.y(), d);
    AnnounceMove(d);
}

bool TfCrondike::DoubleClickCard(int n)
{
    const KlondikeCard& card = Table.Cards[std::size_t(n)];
    const QPoint from(card.Left, card.Top);
    const bool won = Table.DoubleClick(n);
    const bool moved = QPoint(card.Left, card.Top) != from;
    if (moved) AnnounceMove(n);
    if (won) GameCleared();
    return moved;
}

void TfCrondike::AnnounceMove(int d) { Announce(CardNameOf(d) + "を" + PlaceText(d) + "に置きました"); }

// ---------------------------------------------------------------- the keyboard

std::vector<KeyPlace> TfCrondike::KeyPlaces()
{
    if (!Playing) return {};
    std::vector<KeyPlace> places;
    for (const TablePlace& place : Table.ActionablePlaces()) {
        if (place == KlondikeTable::kStock) {
            TMAPaintBox* card = Card(StockCard());
            places.push_back({place, card->BoundsRect(), card, "山札", QString("あと%1枚").arg(Table.StockCount)});
        } else if (place == KlondikeTable::kRecycle) {
            places.push_back(
                {place, iReturn->BoundsRect(), iReturn, kRecycleName, QString("捨て札%1枚").arg(Table.WasteCount)});
        } else {
            TMAPaintBox* card = Card(place.index);
            QRect rect = card->BoundsRect();
            // A column card with cards on it shows only its top strip.
            if (Table.Cards[std::size_t(place.index)].Child != KlondikeTable::kNone)
                rect.setHeight(Table.Geometry.CardStep);
            places.push_back({place, rect, card, {}, PlaceText(place.index)});
        }
    }
    return places;
}

void TfCrondike::KeyAct(const TablePlace& place)
{
    if (place == KlondikeTable::kStock)
        PressCard(StockCard());
    else if (place == KlondikeTable::kRecycle)
        iReturnMouseDown();
    else if (Table.Cards[std::size_t(place.index)].FaceUp == 0)
        PressCard(place.index);
    else
        Announce(CardNameOf(place.index) + "を置ける列も組札もありません");
}

void TfCrondike::KeyDefault(const TablePlace& place)
{
    const bool faceUpCard = place.kind == TablePlace::Kind::Card && Table.Cards[std::size_t(place.index)].FaceUp != 0;
    if (!faceUpCard)
        KeyAct(place);
    else if (!DoubleClickCard(place.index))
        Announce(CardNameOf(place.index) + "は組札に置けません");
}

bool TfCrondike::KeyLifts(const TablePlace& place)
{
    return place.kind == TablePlace::Kind::Card && !Table.DropPlaces(place.index).empty();
}

std::vector<KeyPlace> TfCrondike::KeyDropPlaces(const TablePlace& lifted)
{
    std::vector<KeyPlace> places;
    for (const TablePlace& place : Table.DropPlaces(lifted.index)) {
        const int t = Table.CardAtPlace(place);
        if (t != KlondikeTable::kNone) {
            TMAPaintBox* card = Card(t);
            places.push_back({place, card->BoundsRect(), card, PlaceName(place), CardNameOf(t) + "の上"});
        } else {
            places.push_back({place, Table.PlaceRect(place), nullptr, PlaceName(place), "空き"});
        }
    }
    return places;
}

void TfCrondike::KeyDrop(const TablePlace& lifted, const TablePlace& target)
{
    const int t = Table.CardAtPlace(target);
    if (t != KlondikeTable::kNone)
        DropOnCard(t, lifted.index);
    else
        DropOnTable(Table.PlacePoint(target), lifted.index);
}

QString TfCrondike::CardDescription(const TMAPaintBox& card) { return PlaceText(card.Tag); }

QString TfCrondike::CardNameOf(int n) const
{
    const KlondikeCard& card = Table.Cards[std::size_t(n)];
    return CardSpokenName({card.Suit, card.Rank});
}

QString TfCrondike::PlaceText(int n) const
{
    if (const int k = Table.ColumnOf(n); k != KlondikeTable::kNone)
        return PlaceName(KlondikeTable::Column(k)) + QString("、上から%1枚目").arg(Table.RowOf(n) + 1);
    if (const int f = Table.FoundationOf(n); f != KlondikeTable::kNone) return PlaceName(KlondikeTable::Foundation(f));
    if (Table.InStockOrWaste(n) && !Table.IsOff(n)) return Table.Cards[std::size_t(n)].FaceUp ? "捨て札" : "山札";
    return {};
}

QString TfCrondike::PlaceName(const TablePlace& place)
{
    return QString(place.kind == TablePlace::Kind::Column ? "%1列目" : "組札%1").arg(place.index + 1);
}

int TfCrondike::StockCard() const
{
    return Table.StockCount > 0 ? Table.StockList[std::size_t(Table.StockPassSize - Table.StockCount)]
                                : KlondikeTable::kNone;
}

// ---------------------------------------------------------------- helpers

int TfCrondike::DraggedCard(QObject* source) const
{
    auto* card = qobject_cast<TnewMAPaintBox*>(source);
    // A card of another window can carry the same Tag, hence the form check. The range check keeps
    // Tag a valid index into Table.Cards.
    if (!card || card->ParentForm() != this || card->Tag < 0 || card->Tag >= KlondikeTable::kCards) return -1;
    return card->Tag;
}

void TfCrondike::PlaceMainBack(int left)
{
    const int cw = ClientWidth(), ch = ClientHeight();
    iMainBack->SetBounds(left, 0, cw, ch);
    if (iMainBack->Picture().deviceIndependentSize() != QSizeF(cw, ch)) iMainBack->MakeWindowPicture(cw, ch);
}

// ---------------------------------------------------------------- the rules' view

void TfCrondike::CardChanged(int n)
{
    auto* card = static_cast<TnewMAPaintBox*>(Card(n));
    if (!card) return;
    const KlondikeCard& c = Table.Cards[std::size_t(n)];
    card->Link = c.Child;
    ShowCard(card, c, QPoint(c.Left, c.Top));
    // Top-row and off-table cards never call for more height, so column cards alone are measured.
    if (Table.InTableau(n)) GrowToShow(c.Top + Table.Geometry.CardHeight);
    // Moves, flips and link changes arrive here too. Comparing stamps keeps such a change from
    // pulling the card over cards that should cover it.
    if (shownFront_[std::size_t(n)] != c.Front) {
        shownFront_[std::size_t(n)] = c.Front;
        card->BringToFront();
    }
}

void TfCrondike::GrowToShow(int bottom)
{
    // Only downward and never smaller: a player's larger window stays as it is, and the stored height
    // is simply the window's when it closes.
    const int wanted = bottom + kColumnFoot - ClientHeight();
    const int room = AvailableScreenArea().bottom() + 1 - (Top() + Height());
    // Wanting 75 more pixels with room for 40 grows the window by 40; a result of zero or less
    // leaves it alone.
    if (const int grow = std::min(wanted, room); grow > 0) SetHeight(Height() + grow);
}

void TfCrondike::LinkedCardMissing(int child)
{
    ShowMessage("Child = " + QString::number(child) + " ですが Child がありません");
}

void TfCrondike::CardMissing(int n) { ShowMessage("エラー Card_" + QString::number(n) + " is Nothing !"); }
