/*
 * Puts a Cribbage match on screen and passes the human's moves to it. A mouse click, the pass
 * button or a key ends in the match's HumanCard or HumanPass; the match calls back through its
 * view methods to move cards, write scores and pause, and the returned outcome leads to the next
 * deal, the win or the loss. The play area is made when the window is shown, the match on top of
 * it once an opponent is chosen, so the match must go first. A card's Top tells which row it lies
 * in, and both clicks and spoken descriptions rely on it. A win runs a timer-driven snow animation
 * until the reset; a loss stamps its text into the background tile.
 */
#include "TfCribage.h"

#include "CribageGame.h"

#include "TfSetParent.h"
#include "cards/CardNames.h"
#include "cards/SubUnit.h"
#include "framework/Sound.h"
#include "framework/TfSelectMan.h"
#include "platform/Controls.h"
#include "platform/Fonts.h"
#include "core/Random.h"
#include "platform/SettingsStore.h"
#include "platform/Timer.h"
#include "platform/Widgets.h"
#include "platform/media/MediaPlayer.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <algorithm>

namespace {
// The learned ranking lives apart from this, in the subkey Ba named by TCrbYakuRank::kStoreKey.
constexpr const char* kStoreKey = "Software\\Tamaq\\Pikotto\\Cribage";
constexpr const char* kShowSumValue = "mShowSum_Enabled";

constexpr int kTopPanelHeight = 36, kLeftPanelWidth = 41, kBottomPanelHeight = 36;
// Relative to the holding panel, so one rectangle serves both the top and the bottom score row.
constexpr QRect kPointBox(112, 8, 121, 20);
constexpr QRect kPointName(240, 8, 380, 24);
constexpr QRect kCharaBox(5, 16, TfBaseBattleForm::kCharaWidth, TfBaseBattleForm::kCharaHeight); // in Panel2
constexpr QRect kSumLabel(8, 144, 33, 24);
constexpr QRect kPassButton(8, 6, 75, 25);
constexpr int kTickMs = 100;
// Also the distance at which tmrLastTimer probes for white around a flake, so drawing and settling
// must change together.
constexpr int kFlakeRadius = 3;
// Per tick: at 100 ms a flake drifts about 50 pixels left and 100 down in a second.
constexpr int kFlakeStepX = -5, kFlakeStepY = 10;

// The big label font of the score rows and the running total.
QLabel* NewPointLabel(QWidget* parent, const QString& name, QRect bounds)
{
    auto* label = Place(new QLabel(parent), name, bounds.x(), bounds.y(), bounds.width(), bounds.height());
    label->setFont(PixelFont("ＭＳ Ｐゴシック", 19, true));
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, QColor(0, 255, 255));
    label->setPalette(p);
    return label;
}

// Read-only and without focus, so the box never takes key presses away from the table. Scores
// reads its text back, which is why it starts as "0" and not empty.
QLineEdit* NewPointBox(QWidget* parent, const QString& name)
{
    QLineEdit* edit = NewEdit(parent, name, kPointBox);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setText("0");
    return edit;
}

// The mask drops the alpha byte, so only the three colour parts have to be full.
bool IsWhite(QRgb pixel) { return (pixel & 0xFFFFFFu) == 0xFFFFFFu; }

QString SeatName(TCrbSeat seat) { return seat == TCrbSeat::Computer ? "相手" : "貴方"; }
} // namespace

// Anything outside the 11 by 5 cells counts as unset, so callers need no range check of their own.
// The cells cover the message box exactly: 11 * 20 = 220 wide, 5 * 20 = 100 high.
bool TfCribage::MaskSet(int column, int row)
{
    if (row < 0 || row >= int(kEndMask.size()) || column < 0 || column >= 11) return false;
    return kEndMask[std::size_t(row)][column] == '#';
}

TfCribage::TfCribage()
{
    UseGameRow(kCribageGame);

    QWidget* client = ClientParent(this);
    Panel1 = new Panel(client, "Panel1", QRect(0, 0, kCribageGame.DefaultWidth, kTopPanelHeight));
    Panel1->SetAlign(Panel::Align::Top);
    edtEnemyPoint = NewPointBox(Panel1, "edtEnemyPoint");
    edtEnemyPoint->setAccessibleName("相手の得点");
    lblEnemyPointName = NewPointLabel(Panel1, "lblEnemyPointName", kPointName);

    Panel2 = new Panel(client, "Panel2", QRect(0, kTopPanelHeight, kLeftPanelWidth, 300));
    lblSum = NewPointLabel(Panel2, "lblSum", kSumLabel);
    lblSum->setAccessibleDescription("場の合計");

    Panel3 = new Panel(client, "Panel3", QRect(0, 300, kCribageGame.DefaultWidth, kBottomPanelHeight));
    Panel3->SetAlign(Panel::Align::Bottom);
    edtMyPoint = NewPointBox(Panel3, "edtMyPoint");
    edtMyPoint->setAccessibleName("貴方の得点");
    lblMyPointName = NewPointLabel(Panel3, "lblMyPointName", kPointName);
    btnPass = NewButton(Panel3, "btnPass", "ぱす", kPassButton, [this] { btnPassClick(); });
    btnPass->setFocusPolicy(Qt::NoFocus); // the keyboard reaches it among the table's places

    // Windowed panels lie above the window's picture, so the character box is a control of the window
    // that shows through a gap left in Panel2 while a character is chosen.
    ptbChara = new PaintBox(this);
    ptbChara->SetName("ptbChara");
    ptbChara->SetBounds(kCharaBox.x(), kTopPanelHeight + kCharaBox.y(), kCharaBox.width(), kCharaBox.height());
    ptbChara->SetVisible(false);
    ptbChara->OnPaint = [this](GraphicControl*) { ptbCharaPaint(); };
    ptbChara->SetParent(this);
    ptbChara->AccessibleDescription = "対戦相手";

    // Both images stay hidden: they serve as drawing surfaces, and their pixels reach the window
    // only when copied.
    offScreen = new Image(this);
    offScreen->SetName("offScreen");
    offScreen->SetVisible(false);
    imgLastMsg = new Image(this);
    imgLastMsg->SetName("imgLastMsg");
    imgLastMsg->SetVisible(false);
    imgLastMsg->SetBounds(0, 0, kMsgWidth, kMsgHeight);
    imgLastMsg->MakeWindowPicture(kMsgWidth, kMsgHeight);

    WavePlayer = new MediaPlayer(this);
    WavePlayer->setObjectName("WavePlayer");

    tmrLast = new Timer(this, kTickMs);
    tmrLast->setObjectName("tmrLast");
    tmrLast->OnTimer = [this](Timer*) { tmrLastTimer(); };

    AddSeparator(mOption, "N2");
    // A check item toggles itself when chosen; that is all mShowSumClick does.
    mShowSum =
        AddMenuItem(mOption, "mShowSum", "点数合計の表示(&S)", nullptr, "場に出ているカードの点数の合計を表示する");
    mShowSum->setCheckable(true);
}

TfCribage::~TfCribage() = default;

// ---------------------------------------------------------------- events and commands

void TfCribage::FormShow()
{
    TfBaseBattleForm::FormShow();

    Ba.reset(); // a play area of an earlier show saves its ranking before the new one loads it
    // The play area is given a pointer into this optional, so the key may be reassigned only after
    // the old play area is gone. The member order in the class keeps the same rule on destruction:
    // Match, then Ba, then RankKey. When the key can't be opened the play area gets null.
    RankKey = SettingsKey::Open(TCrbYakuRank::kStoreKey, true);
    Ba = std::make_unique<TCrbBa>([this](double seconds) { Pause(seconds); }, RankKey ? &*RankKey : nullptr);
    Ba->CardTable = Deck;

    const QColor back(BackColor.Red, BackColor.Green, BackColor.Blue);
    for (Panel* panel : {Panel1, Panel2, Panel3}) panel->SetColor(back);
    lblEnemyPointName->clear();
    lblMyPointName->clear();
    lblSum->clear();
    // A missing key or value leaves the check mark as it is.
    if (const auto key = SettingsKey::Open(kStoreKey, false))
        if (const auto shown = key->ReadBool(kShowSumValue)) mShowSum->setChecked(*shown);
    LostShown = false;
    // Called directly so that the drawing surface and Panel2 fit the client area from the start,
    // without waiting for a resize.
    FormResize();
}

void TfCribage::FormClose()
{
    SettingsKey::Open(kStoreKey, true)->WriteBool(kShowSumValue, mShowSum->isChecked());
    TfBaseBattleForm::FormClose();
}

// Width and height are kept at 1 or more so that the surface is never empty. Panel2 has no
// alignment and is placed by hand: a client 470 high leaves it 470 - 36 - 36 = 398.
void TfCribage::FormResize()
{
    const int w = std::max(ClientWidth(), 1), h = std::max(ClientHeight(), 1);
    offScreen->SetBounds(0, 0, w, h);
    // The picture is replaced only when its size really differs. The comparison is in
    // device-independent units because on a scaled screen the picture can hold more pixels than w
    // by h.
    if (offScreen->Picture().deviceIndependentSize() != QSizeF(w, h)) offScreen->MakeWindowPicture(w, h);
    // Panel2 fills the left edge between the top and bottom panels.
    Panel2->setGeometry(0, Panel1->height(), kLeftPanelWidth, std::max(h - Panel1->height() - Panel3->height(), 0));
}

void TfCribage::FormRatioChanged()
{
    // offScreen is drawn anew at every tick; the message picture keeps what has settled on it.
    if (tmrLast->Enabled()) DrawWinMessage();
}

void TfCribage::btnPassClick()
{
    // Match is null before an opponent is chosen and after a reset; a press while the computer is
    // playing is dropped.
    if (!Match || !Match->AwaitsHuman()) return;
    BusyScope busy(*this);
    ShowOutcome(Match->HumanPass());
}

void TfCribage::ptbCharaPaint() { DrawCharacter(ptbChara, 0); }

void TfCribage::mShowSumClick() { mShowSum->toggle(); }

// ---------------------------------------------------------------- hooks

void TfCribage::SelectEnemy()
{
    // The base call comes first because everything below uses the EnemyNo it leaves behind.
    TfBaseBattleForm::SelectEnemy();
    ptbChara->Tag = EnemyNo;
    ptbChara->AccessibleName = TfSelectMan::CharacterName(EnemyNo);
    ptbChara->SetVisible(true);
    ShowCharaGap(true);
    ptbChara->Repaint();
    // The match keeps working on this window as its view and on the play area, so neither may be
    // replaced while it lives.
    Match = TCrbMatch::ForHuman(*this, *Ba, EnemyNo);
    // The choice gives 1 to 5; anything else plays the first.
    if (!Match) Match = TCrbMatch::ForHuman(*this, *Ba, kCrbSaru);
}

// A widget mask does not grow with the widget, so the region is made far taller than any real
// panel and survives later resizes. The box is cut out in Panel2's own coordinates, while ptbChara
// lies at the same spot in window coordinates, 36 pixels further down.
void TfCribage::ShowCharaGap(bool gap)
{
    if (gap)
        Panel2->setMask(QRegion(0, 0, kLeftPanelWidth, QWIDGETSIZE_MAX / 2) - QRegion(kCharaBox));
    else
        Panel2->clearMask();
}

// Cards 0 to 5 are the computer's, face down in the upper row; 6 to 11 are the human's, face up in
// the lower one. With cards 70 wide, card 8 goes to x = 2 * (70 + 10) + 43 = 203 in the human's
// row.
void TfCribage::DealCards()
{
    TfBaseBattleForm::DealCards();
    const int w = CardProto->Width();
    for (int n = 0; n <= 11; ++n) {
        TMAPaintBox& card = CardAt(n);
        SubUnit->MoveControl(&card, (n % 6) * (w + kHandPitch) + kHandLeft, n <= 5 ? kEnemyRowTop : kHumanRowTop);
        card.FaceUp = n > 5 ? 1 : 0;
        card.Invalidate();
    }
}

// Returns true only when the match was given the card. A played card can't be offered twice,
// because ShowPlayed moves it off the hand row.
bool TfCribage::CardMouseDown(TMAPaintBox* sender, MouseButton button, ShiftState shift, int x, int y)
{
    if (!TfBaseBattleForm::CardMouseDown(sender, button, shift, x, y)) return false;
    // Only the human's hand row counts; the cards' Active flags play no part here.
    if (!Match || !Match->AwaitsHuman() || sender->Top() != kHumanRowTop) return false;
    BusyScope busy(*this);
    ShowOutcome(Match->HumanCard(sender->Tag));
    return true;
}

// ---------------------------------------------------------------- the keyboard

std::vector<KeyPlace> TfCribage::KeyPlaces()
{
    std::vector<KeyPlace> places;
    if (!Match) return places;
    for (const TablePlace& where : Match->ActionablePlaces()) {
        if (where.kind == TablePlace::Kind::Button) {
            // The button is a child of Panel3, so its corner is mapped to the client coordinates
            // that the cards already use.
            const QRect button(btnPass->mapTo(ClientWidget(), QPoint()), btnPass->size());
            places.push_back({where, button, nullptr, {}, {}, btnPass});
            continue;
        }
        TMAPaintBox& card = CardAt(where.index);
        places.push_back({where, card.BoundsRect(), &card, {}, CardDescription(card)});
    }
    return places;
}

// Keys go through the same handlers as the mouse, so the turn and row checks there hold for them
// too.
void TfCribage::KeyAct(const TablePlace& place)
{
    if (place.kind == TablePlace::Kind::Button)
        btnPass->click();
    else
        CardMouseDown(&CardAt(place.index), MouseButton::Left, {}, 0, 0);
}

QString TfCribage::CardDescription(const TMAPaintBox& card)
{
    if (card.Top() == kPlayTop) {
        // Reverses the placing in ShowPlayed: Left 170 gives (170 - 50) / 60 = 2, the second card
        // played. Position 0 is the starter.
        const int position = (card.Left() - kPlayLeft) / kPlayPitch;
        return position == 0 ? QStringLiteral("スターター") : "場の" + QString::number(position) + "枚目";
    }
    if (card.Top() != kHumanRowTop && card.Top() != kEnemyRowTop) return {};
    // Its place among the cards still in the row, counted from the left.
    int place = 1;
    // Both hands are scanned and the row test picks out the right one. Cards that have left the
    // row are not counted, so after the leftmost card is played the next one becomes number 1.
    for (int n = 0; n < 2 * TCrbMatch::kHandSize; ++n) {
        const TMAPaintBox& other = CardAt(n);
        if (other.Top() == card.Top() && other.Left() < card.Left()) ++place;
    }
    return (card.Top() == kHumanRowTop ? "貴方" : "相手") + QString("の手札の") + QString::number(place) + "枚目";
}

void TfCribage::ResetGame()
{
    TfBaseBattleForm::ResetGame();
    Match.reset();
    tmrLast->SetEnabled(false);
    // Lose merges its text into the tile itself, so the tile has to be built again from the
    // background colour to get rid of it.
    if (LostShown) MakeBackTexture(iBack, BackColor.Red, BackColor.Green, BackColor.Blue);
    Repaint();
}

// Read from the boxes, so it speaks the last values ShowScore wrote; call it before anything
// changes them.
QString TfCribage::Scores() const { return "相手 " + edtEnemyPoint->text() + "、貴方 " + edtMyPoint->text(); }

void TfCribage::GameCleared()
{
    Announce("貴方の勝ち: " + Scores());
    TfBaseBattleForm::GameCleared();
    Canvas& off = offScreen->PictureCanvas();
    off.PenColor = off.BrushColor = Qt::white;
    // Must be emptied before DrawWinMessage, which would otherwise paint the flakes of an earlier
    // win again.
    SettledFlakes.clear();
    DrawWinMessage();
    Canvas& msg = imgLastMsg->PictureCanvas();
    msg.PenColor = msg.BrushColor = Qt::white;
    // Flakes start scattered over the whole surface, so the snow is already falling everywhere at
    // the first tick.
    for (int i = 0; i < kFlakeCount; ++i) {
        const int x = Random(offScreen->Width());
        const int y = Random(offScreen->Height());
        Flakes[std::size_t(i)] = {x, y};
        FlakeActive[std::size_t(i)] = true;
    }
    tmrLast->SetEnabled(true);
    PlayMusic(MidiPlayer, "CribageE");
}

// ---------------------------------------------------------------- what the match shows

void TfCribage::mStartClick()
{
    // Held for the whole deal, since the match may pause in nested event loops in which another
    // command can be chosen.
    BusyScope busy(*this);
    TfBaseBattleForm::mStartClick(); // the character, the dealer draw, the shuffle and the layout
    if (Match) Match->Deal(Deck);
}

// Decides what follows a move. Only a finished deal continues the match; a won or lost match goes
// to its end screen, and the remaining two outcomes leave the table as it stands.
void TfCribage::ShowOutcome(const CrbOutcome& outcome)
{
    switch (outcome.How) {
    case CrbOutcome::End::DealEnded:
        // A start or quit waiting for this handler ends the match when it runs: no deal for it.
        if (CommandHeld()) return;
        Announce("この回は終わりです: " + Scores());
        Match->NextDeal();
        return;
    case CrbOutcome::End::Won: GameCleared(); return;
    case CrbOutcome::End::Lost: Lose(); return;
    case CrbOutcome::End::None:
    case CrbOutcome::End::DealLimit: return;
    }
}

bool TfCribage::ChooseDealer()
{
    auto* dialog = Form::Create<TfSetParent>(this);
    // Only an explicit human result makes the human dealer; any other way out of the dialog leaves
    // the deal to the computer.
    const bool humanDeals = dialog->ShowModal() == TfSetParent::kHumanIsDealer;
    // The dialog goes later, from the event loop; its draw music must not play on under the table's.
    dialog->MidiPlayer->Close();
    dialog->Release();
    activateWindow();
    return humanDeals;
}

// Returned by value: the match works on its own copy of the shuffled order.
std::array<TCardRec, TCrbBa::kDeckSize> TfCribage::NewDeck()
{
    ShuffleDeck();
    return Deck;
}

void TfCribage::ShowDiscarded(int card)
{
    // The computer's throws lie face down and go unseen.
    if (CardAt(card).FaceUp) Announce(CardSpokenName(CardAt(card)) + "を捨てました");
    HideCard(card);
}

void TfCribage::ShowPlayed(int card, int position)
{
    TMAPaintBox& control = CardAt(card);
    control.FaceUp = 1;
    control.Active = 0;
    // Where cards overlap at the 60-pixel pitch, the later one covers the earlier.
    control.BringToFront();
    SubUnit->MoveControl(&control, position * kPlayPitch + kPlayLeft, kPlayTop);
    control.Invalidate();
    if (position == 0) {
        Announce("スターター: " + CardSpokenName(control));
        return;
    }
    // The player is taken from whose turn it is, and the card's points are added to the sum by
    // hand. The match therefore has to call this before it counts the card or passes the turn: a
    // sum of 15 and a card worth 7 are spoken as 22.
    QString said = SeatName(Match->EnemyTurn() ? TCrbSeat::Computer : TCrbSeat::Human) + "が" +
                   CardSpokenName(control) + "を出しました";
    // The running total, as the table shows it after the card.
    if (mShowSum->isChecked())
        said += "、合計 " + QString::number(Match->Ba().GetSum() + CardPoint(TCardRec{control.Suit, control.Rank}));
    Announce(said);
}

void TfCribage::ShowSeatText(TCrbSeat seat, const QString& text)
{
    // An empty text clears the row without speaking.
    SeatLabel(seat)->setText(text);
    if (!text.isEmpty()) Announce(SeatName(seat) + " " + text);
}

void TfCribage::ShowAnnouncement(TCrbSeat seat, const QString& text, int score)
{
    SeatLabel(seat)->setText(text);
    Announce(SeatName(seat) + " " + text + "、得点 " + QString::number(score));
}

void TfCribage::ShowScore(TCrbSeat seat, int score)
{
    (seat == TCrbSeat::Computer ? edtEnemyPoint : edtMyPoint)->setText(QString::number(score));
}

// A negative sum clears the label. An announced sum is shown even with the option off; any other
// sum is then ignored, and the label keeps its last text.
void TfCribage::ShowSum(int sum, bool announced)
{
    if (sum < 0)
        lblSum->clear();
    else if (announced || mShowSum->isChecked())
        lblSum->setText(QString::number(sum));
}

void TfCribage::PassSound() { PlayWave(WavePlayer, "pass.wav"); }

// The qualifier is needed: a plain Pause would call this override again without end.
void TfCribage::Pause(double seconds) { TfBaseForm::Pause(seconds); }

// Draws white text on black in the message picture and merges it into the background tile with Or.
// Black leaves the tile as it was (50 or 0 is 50) and white wins everywhere (50 or 255 is 255), so
// only the letters show, repeated wherever the tile is.
void TfCribage::Lose()
{
    Announce("まけ: " + Scores());
    // Tells ResetGame that the tile has to be rebuilt.
    LostShown = true;
    Canvas& msg = imgLastMsg->PictureCanvas();
    msg.PenColor = msg.BrushColor = Qt::black;
    msg.Brush = BrushStyle::Solid;
    msg.FontColor = Qt::white;
    const Rect tile(0, 0, iBack->Width(), iBack->Height());
    msg.FillRect(tile);
    msg.TextOut(0, 0, "まけ");
    Canvas& back = iBack->PictureCanvas();
    back.Mode = CopyMode::Or;
    back.CopyRect(tile, msg, tile);
    Repaint();
    PlayMusic(MidiPlayer, "CribageB");
}

// ---------------------------------------------------------------- the win animation

void TfCribage::DrawWinMessage()
{
    // Tiling wipes the whole picture, so the settled flakes are put back from their list
    // afterwards.
    TSubUnit::TileImage(imgLastMsg, iBack->Picture());
    for (const QPoint& p : SettledFlakes) DrawFlake(imgLastMsg->PictureCanvas(), p);
}

// The point is the centre: (100, 50) gives an ellipse bounded by 97 to 103 and 47 to 53.
void TfCribage::DrawFlake(Canvas& canvas, QPoint p)
{
    // White on both pictures; set here too, since a resize gives offScreen a fresh canvas.
    canvas.PenColor = canvas.BrushColor = Qt::white;
    canvas.Pen = PenStyle::Solid;
    canvas.Brush = BrushStyle::Solid;
    canvas.Ellipse(p.x() - kFlakeRadius, p.y() - kFlakeRadius, p.x() + kFlakeRadius, p.y() + kFlakeRadius);
}

// Builds one frame in offScreen and copies it to the window in a single step, so no half-drawn
// snow is seen. Order matters: background, then the message box with its settled flakes, then the
// falling ones, since the settling test reads the pixels drawn so far.
void TfCribage::tmrLastTimer()
{
    const int width = offScreen->Width(), height = offScreen->Height();
    Canvas& off = offScreen->PictureCanvas();
    Canvas& msg = imgLastMsg->PictureCanvas();
    TSubUnit::TileImage(offScreen, iBack->Picture());
    off.CopyRect(TSubUnit::MakeRect(kMsgLeft, kMsgTop, kMsgWidth, kMsgHeight), msg, Rect(0, 0, kMsgWidth, kMsgHeight));

    for (int i = 0; i < kFlakeCount; ++i) {
        // A settled flake is already part of the message picture. Its slot is neither drawn nor
        // tested, but keeps moving below until it leaves the surface and returns as a new flake.
        if (!FlakeActive[std::size_t(i)]) continue;
        const int x = Flakes[std::size_t(i)].x(), y = Flakes[std::size_t(i)].y();
        // The edges are excluded. A flake at (235, 235) is in mask column 85 / 20 = 4, row 35 / 20
        // = 1, which is set, so it may settle there. The floor rule holds from y = 298, and white
        // can also come from a lower-numbered flake drawn in this same tick.
        const bool inBox = kMsgLeft < x && x < kMsgLeft + kMsgWidth && kMsgTop < y && y < kMsgTop + kMsgHeight;
        // A flake settles on white below or beside it, or on the box's floor, inside the word's cells.
        if (inBox &&
            (IsWhite(off.Pixel(x, y + kFlakeRadius)) || IsWhite(off.Pixel(x + kFlakeRadius, y)) ||
             IsWhite(off.Pixel(x - kFlakeRadius, y)) || y > kMsgTop + kMsgHeight - kFlakeRadius) &&
            !IsWhite(off.Pixel(x, y)) && MaskSet((x - kMsgLeft) / kMaskCell, (y - kMsgTop) / kMaskCell)) {
            // Kept relative to the box, so (235, 235) is stored as (85, 35). The flake is also
            // drawn into the picture at once, to be there at the next tick; the list is for
            // repainting it.
            SettledFlakes.emplace_back(x - kMsgLeft, y - kMsgTop);
            DrawFlake(msg, SettledFlakes.back());
            FlakeActive[std::size_t(i)] = false;
        }
        DrawFlake(off, {x, y});
    }

    for (int i = 0; i < kFlakeCount; ++i) {
        QPoint& f = Flakes[std::size_t(i)];
        f += QPoint(kFlakeStepX, kFlakeStepY);
        // Flakes drift left, so one that leaves there comes back at the right edge, at any height.
        if (f.x() < 0) {
            const int x = width + Random(5);
            f = {x, Random(height)};
            FlakeActive[std::size_t(i)] = true;
        }
        // One that falls out at the bottom starts again at or just above the top.
        if (f.y() > height) {
            const int x = Random(width);
            f = {x, -Random(10)};
            FlakeActive[std::size_t(i)] = true;
        }
    }

    const Rect client(0, 0, ClientWidth(), ClientHeight());
    FormCanvas().CopyRect(client, off, client);
    ptbChara->Invalidate(); // the character sits in its panel, above the snow
}
