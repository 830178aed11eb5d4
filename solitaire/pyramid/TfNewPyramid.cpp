/*
 * Puts the Pyramid rules on a window. A press on a card, by mouse or by key, goes through
 * CardMouseDown to PressCard, which hands it to PyramidTable and speaks the outcome. The rules
 * answer through CardChanged, UpdateGauge and ShowNow, which copy the table's state onto the
 * controls. InitGame readies the table for DealCards, and ResetGame stops play. A win goes to
 * GameCleared, which empties the table and starts a timer; each tick draws falling blocks straight
 * onto the form until the finale's last cue resets the window.
 */
#include "TfNewPyramid.h"
#include "cards/CardDraw.h"

#include "PyramidGame.h"

#include "cards/Pictures.h"
#include "cards/ShowCard.h"
#include "cards/SubUnit.h"
#include "cards/CardNames.h"
#include "framework/Sound.h"
#include "platform/Controls.h"
#include "platform/Timer.h"

#include <QAction>
#include <QMenu>

namespace {

// Pyramid rows, 45 pixels apart so each lower row overlaps the one above.
constexpr int kApexLeft = 300, kRowIndent = 50, kColumnPitch = 90, kPyramidTop = 10, kRowPitch = 45;

// The frame of the stock and waste and the places inside it.
constexpr int kBevelLeft = 8, kBevelTop = 8;
// Offsets from the frame's corner, not from the window. With the frame at (8, 8) the stock card
// lies at (13, 13), the waste card at (103, 13) and the recycle button at (39, 39).
constexpr QPoint kStockOffset(5, 5), kWasteOffset(95, 5), kReturnOffset(31, 31);
constexpr int kReturnSize = 32;

constexpr QRect kGaugeBounds(16, 144, 17, 24);
const QString kRecycleName = QStringLiteral("捨て札を山札に戻す");
constexpr int kTickMs = 100;
} // namespace

TfNewPyramid::TfNewPyramid()
{
    UseGameRow(kPyramidGame);
    iBack->SetBounds(0, 0, 41, 25);

    YamaGauge = new Gauge(this);
    YamaGauge->SetName("YamaGauge");
    YamaGauge->SetBounds(kGaugeBounds.x(), kGaugeBounds.y(), kGaugeBounds.width(), kGaugeBounds.height());
    YamaGauge->MaxValue = PyramidTable::kStockCards;
    YamaGauge->SetProgress(0);
    YamaGauge->SetParent(this);
    YamaGauge->AccessibleName = QStringLiteral("山札の残り");
    YamaGauge->AccessibleRole = QAccessible::ProgressBar;

    Bevel1 = new Bevel(this);
    Bevel1->SetName("Bevel1");
    Bevel1->SetShape(Bevel::Shapes::Frame);
    Bevel1->SetParent(this);

    // Made before the cards, so the stock card lies over it.
    iReturn = new Image(this);
    iReturn->SetName("iReturn");
    // Parked off the table until DealCards puts it under the stock.
    iReturn->SetBounds(kOffTableLeft, 0, kReturnSize, kReturnSize);
    iReturn->OnClick = [this](GraphicControl*) { iReturnClick(); };
    iReturn->SetParent(this);
    iReturn->AccessibleRole = QAccessible::Button;

    iBlock = new Image(this);
    iBlock->SetName("iBlock");
    iBlock->AutoSize = true;
    // Never shown itself: FormPaint and Timer1Timer only read its picture and draw it onto the
    // form.
    iBlock->SetVisible(false);
    SetProgramPicture(iBlock, "iBlock", {PyramidFinale::kBlockWidth, PyramidFinale::kBlockHeight});

    mOpen = AddMenuItem(mOption, "mOpen", "ｵｰﾌﾟﾝﾓｰﾄﾞ(&O)", [this] { mOpenClick(); });
    // insertAction puts an action in front of the one it is given, so the item is taken out and
    // set again before mColorDialog.
    mOption->removeAction(mOpen);
    mOption->insertAction(mColorDialog, mOpen);
    mOpen->setCheckable(true);
    mOpen->setChecked(false);

    Timer1 = new Timer(this, kTickMs);
    Timer1->setObjectName("Timer1");
    Timer1->OnTimer = [this](Timer*) { Timer1Timer(); };
}

TfNewPyramid::~TfNewPyramid() = default;

// Pyramid places are worked out from the card number, stock and waste from where the frame is now.
// Card 12, for example, is in row 4, which starts at card 10, so j is 2: left is 300 - 200 + 180 =
// 280 and top is 10 + 180 = 190. Off gives the parking position beyond the table.
QPoint TfNewPyramid::PlaceOf(int n, PyramidPlace place) const
{
    const QPoint bevel(Bevel1->Left(), Bevel1->Top());
    switch (place) {
    case PyramidPlace::Pyramid: {
        const int r = PyramidTable::RowOf(n), j = n - PyramidTable::FirstOfRow(r);
        return {kApexLeft - kRowIndent * r + kColumnPitch * j, kPyramidTop + kRowPitch * r};
    }
    case PyramidPlace::Stock: return bevel + kStockOffset;
    case PyramidPlace::Waste: return bevel + kWasteOffset;
    case PyramidPlace::Off: break;
    }
    return {kOffTableLeft, 0};
}

// ---------------------------------------------------------------- events and menu commands

void TfNewPyramid::FormShow()
{
    TfBaseForm::FormShow();
    iReturn->SetBounds(kOffTableLeft, 0, kReturnSize, kReturnSize);
    if (Sheets.iReturn) iReturn->SetPicturesOf(*Sheets.iReturn);
    // The frame takes its size from the card. The 10 extra pixels of height leave 5 above and 5
    // below a card lying at the offset of 5.
    Bevel1->SetBounds(kBevelLeft, kBevelTop, 2 * (CardProto->Width() + 8), CardProto->Height() + 10);
    Timer1->SetEnabled(false);
}

void TfNewPyramid::FormPaint()
{
    TfBaseForm::FormPaint();
    if (!Cleared) return;
    // A repaint during the finale shows each block where the animation last drew it, so uncovering
    // the window never disturbs the picture the falling blocks are building.
    Canvas& canvas = FormCanvas();
    canvas.Mode = CopyMode::Copy;
    const QImage& block = *iBlock->PictureCanvas(canvas.Ratio()).Picture();
    // Blocks are numbered from 1 but BlockX is indexed from 0. A block for which ShownY gives no
    // value is left out.
    for (int i = 1; i <= PyramidFinale::kBlocks; ++i)
        if (const auto y = Finale.ShownY(i)) canvas.Draw(Finale.BlockX[std::size_t(i - 1)], *y, block);
}

void TfNewPyramid::mOpenClick()
{
    // Changes nothing on the table: DealCards reads the mode at the next deal. The menu item is
    // disabled from InitGame until ResetGame, so it cannot be switched from the menu during a
    // game.
    OpenMode = OpenMode ? 0 : 1;
    mOpen->setChecked(OpenMode != 0);
}

void TfNewPyramid::iReturnClick()
{
    // Reached by mouse and by KeyAct alike. Recycle must come first, because the tag, the check
    // below and the spoken stock count all read what it leaves in Table. When the count reaches
    // kRecycles the button leaves the table, and the next DealCards brings it back.
    Table.Recycle();
    iReturn->Tag = Table.Recycles;
    if (iReturn->Tag == PyramidTable::kRecycles) TSubUnit::MoveControl(iReturn, kOffTableLeft, 0);
    Announce(QStringLiteral("捨て札を山札に戻しました。山札は %1 枚").arg(Table.StockCount));
}

void TfNewPyramid::Timer1Timer()
{
    std::vector<PyramidFinale::Move> moves;
    const PyramidFinale::Cue cue = Finale.Step(moves);
    Canvas& canvas = FormCanvas();
    canvas.Mode = CopyMode::Copy;
    const Rect blockRect = TSubUnit::MakeRect(0, 0, PyramidFinale::kBlockWidth, PyramidFinale::kBlockHeight);
    for (const PyramidFinale::Move& m : moves) {
        // Each block first has its previous position, one step higher, covered with background and
        // is then drawn at its new one. In the other order the background would wipe out any part
        // of the new block that overlaps the old position.
        canvas.CopyRect(TSubUnit::MakeRect(m.x, m.y - PyramidFinale::kStepPx, PyramidFinale::kBlockWidth,
                                           PyramidFinale::kBlockHeight),
                        iBack->PictureCanvas(), blockRect);
        canvas.CopyRect(TSubUnit::MakeRect(m.x, m.y, PyramidFinale::kBlockWidth, PyramidFinale::kBlockHeight),
                        iBlock->PictureCanvas(canvas.Ratio()), blockRect);
    }
    switch (cue) {
    case PyramidFinale::Cue::None: break;
    case PyramidFinale::Cue::Ending: PlayMusicOnce(MidiPlayer, "PyramidE"); break;
    case PyramidFinale::Cue::Reprise: PlayMusic(MidiPlayer, "PyramidF"); break;
    // Cleared stays set until the frame and gauge are back; once it is false, FormPaint stops
    // drawing the blocks.
    case PyramidFinale::Cue::Over:
        Announce(QStringLiteral("フィナーレが終わりました"));
        ResetGame();
        Bevel1->SetVisible(true);
        YamaGauge->SetVisible(true);
        Cleared = false;
        Timer1->SetEnabled(false);
        break;
    }
}

// ---------------------------------------------------------------- hooks

void TfNewPyramid::InitGame()
{
    // The mode is fixed for the length of a game; ResetGame enables the item again.
    mOpen->setEnabled(false);
    TSubUnit::MoveControl(CardProto, kOffTableLeft, 0);
    iReturn->SetEnabled(true);
    iReturn->Tag = 0;
    // A start during the finale finds the frame hidden; the new game needs it back.
    Bevel1->SetVisible(true);
    YamaGauge->SetVisible(true);
    Table.Clear();
}

void TfNewPyramid::DealCards()
{
    TfBaseForm::DealCards();
    Table.Deal(Deck, OpenMode != 0);
    // The button can lie here from the deal on, since the stock card covers it until the stock
    // place is empty.
    iReturn->SetBounds(Bevel1->Left() + kReturnOffset.x(), Bevel1->Top() + kReturnOffset.y(), kReturnSize, kReturnSize);
    Announce(QStringLiteral("配りました。7 段のピラミッドと、山札 24 枚"));
}

void TfNewPyramid::ResetGame()
{
    TfBaseForm::ResetGame();
    // Also ends a finale that is still running, so no further tick draws blocks.
    Timer1->SetEnabled(false);
    iReturn->SetEnabled(false);
    Table.Reset();
    mOpen->setEnabled(true);
}

void TfNewPyramid::GameCleared()
{
    TfBaseForm::GameCleared();
    // The finale is set to its start before the timer is enabled at the end, so the first tick
    // finds it ready. In between, cards, frame, gauge and recycle button all leave the window,
    // which the blocks then have to themselves.
    Finale.Start();
    Table.ClearTable();
    Bevel1->SetVisible(false);
    YamaGauge->SetVisible(false);
    TSubUnit::MoveControl(iReturn, kOffTableLeft, 0);
    PlayMusic(MidiPlayer, "PyramidF");
    Timer1->SetEnabled(true);
    Announce(QStringLiteral("クリア！ 石のブロックが落ちてきて、ピラミッドが積み上がります"));
}

bool TfNewPyramid::CardMouseDown(TMAPaintBox* sender, MouseButton button, ShiftState shift, int x, int y)
{
    // A press the base class turns down never reaches the rules and nothing is said here. The
    // sender's Tag is the card number the rules use.
    if (!TfBaseForm::CardMouseDown(sender, button, shift, x, y)) return false;
    PressCard(sender->Tag);
    return true;
}

void TfNewPyramid::PressCard(int n)
{
    using Effect = PyramidTable::Effect;
    // Has to be asked before Click, which changes the state the answer depends on: after a pair is
    // removed, for instance, the same question would give another effect.
    const Effect effect = Table.EffectOf(n);
    // Both names now: a removal takes the card's identity with it.
    const QString card = NameOf(n), pending = NameOf(Table.PendingTag);
    const bool won = Table.Click(n);
    switch (effect) {
    case Effect::Deselect: Announce(card + QStringLiteral("を選ぶのをやめました")); break;
    case Effect::Turn:
        // The name is read again here, after Click has turned the card. Numbers below 28 are
        // pyramid cards turned in place; higher ones came from the stock and now lie on the waste.
        Announce(n < PyramidTable::kFirstStock ? NameOf(n) + QStringLiteral("を表にしました")
                                               : QStringLiteral("山札をめくりました。捨て札は") + NameOf(n));
        break;
    case Effect::Select: Announce(card + QStringLiteral("を選びました")); break;
    case Effect::RemoveKing: Announce(card + QStringLiteral("を取りました")); break;
    case Effect::RemovePair: Announce(pending + QStringLiteral("と") + card + QStringLiteral("を取りました")); break;
    case Effect::OffTable: break;
    case Effect::Covered: Announce(QStringLiteral("このカードには、まだ下の段のカードが重なっています")); break;
    case Effect::TurnWhileSelected:
        Announce(pending + QStringLiteral("を選んでいる間はめくれません。先に選ぶのをやめてください"));
        break;
    case Effect::NotThirteen:
        Announce(pending + QStringLiteral("と") + card + QStringLiteral("では13になりません"));
        break;
    }
    // Comes last, so the removal is announced before the finale empties the table and makes its
    // own announcement.
    if (won) GameCleared();
}

QString TfNewPyramid::NameOf(int n) const { return CardSpokenName(CardAt(n)); }

// ---------------------------------------------------------------- the keyboard

std::vector<KeyPlace> TfNewPyramid::KeyPlaces()
{
    std::vector<KeyPlace> places;
    for (const TablePlace& at : Table.ActionablePlaces()) {
        switch (at.kind) {
        case TablePlace::Kind::Stock: {
            // NextStock gives -1 for an empty stock, but the rules list the Stock place only while
            // there is a card to turn, so the index is valid here.
            TMAPaintBox& card = CardAt(Table.NextStock());
            places.push_back({at, card.BoundsRect(), &card, QStringLiteral("山札"),
                              QStringLiteral("残り %1 枚").arg(Table.StockCount)});
            break;
        }
        case TablePlace::Kind::Button:
            places.push_back({at, iReturn->BoundsRect(), iReturn, kRecycleName,
                              QStringLiteral("あと %1 回").arg(PyramidTable::kRecycles - Table.Recycles)});
            break;
        default: {
            TMAPaintBox& card = CardAt(at.index);
            // The name is left empty because a card goes by its face; only the stock and the
            // button are named by their place.
            places.push_back({at, card.BoundsRect(), &card, {}, CardDescription(card)});
            break;
        }
        }
    }
    return places;
}

void TfNewPyramid::KeyAct(const TablePlace& place)
{
    switch (place.kind) {
    // Goes through CardMouseDown as a left click, so a key press meets the same base class checks
    // as the mouse.
    case TablePlace::Kind::Card: CardMouseDown(&CardAt(place.index), MouseButton::Left, {}, 0, 0); break;
    case TablePlace::Kind::Stock:
        if (const int next = Table.NextStock(); next >= 0) CardMouseDown(&CardAt(next), MouseButton::Left, {}, 0, 0);
        break;
    case TablePlace::Kind::Button: iReturnClick(); break;
    default: break;
    }
}

QString TfNewPyramid::CardDescription(const TMAPaintBox& card)
{
    const int n = card.Tag;
    switch (Table.Cards[std::size_t(n)].Place) {
    case PyramidPlace::Pyramid: {
        const int r = PyramidTable::RowOf(n);
        // Rows and cards are spoken counting from 1: card 12, with row 4 and position 2, is read
        // as row 5, card 3.
        return QStringLiteral("%1 段目の %2 枚目").arg(r + 1).arg(n - PyramidTable::FirstOfRow(r) + 1);
    }
    case PyramidPlace::Stock: return QStringLiteral("山札");
    case PyramidPlace::Waste: return QStringLiteral("捨て札");
    case PyramidPlace::Off: break;
    }
    return {};
}

void TfNewPyramid::UpdateGauge()
{
    // Progress and spoken description are set together so that the picture and the screen reader
    // give the same count.
    YamaGauge->SetProgress(Table.StockCount);
    YamaGauge->AccessibleDescription = QStringLiteral("%1 枚").arg(Table.StockCount);
    // The recycle button lies under the stock card: a screen reader finds it only once the stock is gone.
    iReturn->AccessibleName = Table.StockCount == 0 ? kRecycleName : QString();
}

// ---------------------------------------------------------------- the rules' view

void TfNewPyramid::CardChanged(int n)
{
    // A number without a control is skipped. The rules have already changed their record, so this
    // only copies it, and a card whose place is Off moves to the parking position.
    TMAPaintBox* card = Card(n);
    if (!card) return;
    const PyramidCard& c = Table.Cards[std::size_t(n)];
    ShowCard(card, c, PlaceOf(n, c.Place));
}

// No event loop: a click cannot change the pair half-way through its removal.
void TfNewPyramid::ShowNow() { PaintNow(); }
