/*
 * Runs the Gin Rummy window, which shows one GinDeal and passes the human's moves to it.
 * SelectEnemy creates the deal with the window as its View, DealCards lays out the cards, and a
 * click or key on a card then reaches CardMouseDown, which calls Take or Discard. The deal answers
 * through the View calls, which move cards, show messages and pause before Discard returns its
 * outcome to ShowOutcome. A card's position carries meaning, since several methods read it to tell
 * hand, pile and stock apart. ResetGame saves the human's discards and then frees the deal.
 */
#include "TfGinrami.h"

#include "GinRamiGame.h"

#include "cards/CardNames.h"
#include "cards/ProgramValues.h"
#include "cards/SubUnit.h"
#include "framework/Sound.h"
#include "framework/TfSelectMan.h"
#include "platform/Controls.h"
#include "platform/Fonts.h"
#include "platform/MessageBox.h"
#include "platform/Timer.h"
#include "platform/Widgets.h"
#include "platform/media/MediaPlayer.h"

#include <QPushButton>
#include <algorithm>

namespace {
constexpr int kUpCard = 20, kFirstStockCard = 21;
constexpr int kHandCards = 10;
constexpr int kGaugeWidth = 17, kGaugeHeight = 32, kGaugeMax = 32;
constexpr int kKnockWidth = 49, kKnockHeight = 25;
constexpr int kLabelWidth = 210; // the score wraps onto a line of its own below "You win !"
constexpr int kBadLastTickMs = 1000;

// The blanks push the score onto the caption's second line.
const QString kWinCaption = QStringLiteral("You win !") + QString(27, QLatin1Char(' '));

const QString kPileName = QStringLiteral("捨て札"), kStockName = QStringLiteral("山札");

bool LiesAt(const GraphicControl& c, QPoint place) { return c.Left() == place.x() && c.Top() == place.y(); }
} // namespace

// Creates the controls once and parks them out of sight; DealCards brings the gauge, the button
// and the character onto the table, and ShowPlayerWin brings the label.
TfGinrami::TfGinrami()
{
    UseGameRow(kGinRamiGame);

    ptbCharactor = new PaintBox(this);
    ptbCharactor->SetName("ptbCharactor");
    ptbCharactor->SetBounds(kOffTableLeft, 0, kCharaWidth, kCharaHeight);
    ptbCharactor->OnPaint = [this](GraphicControl*) { ptbCharactorPaint(); };
    ptbCharactor->SetParent(this);
    ptbCharactor->AccessibleDescription = "対戦相手";

    // The member of the same name hides the class here, hence the leading colons.
    Gauge = new ::Gauge(this);
    Gauge->SetName("Gauge");
    Gauge->MaxValue = kGaugeMax;
    Gauge->SetBounds(kOffTableLeft, 0, kGaugeWidth, kGaugeHeight);
    Gauge->SetParent(this);
    Gauge->AccessibleRole = QAccessible::ProgressBar;

    LastLabel = new Label(this);
    LastLabel->SetName("LastLabel");
    LastLabel->Color = Qt::white;
    LastLabel->Font = PixelFont("ＭＳ Ｐ明朝", 37);
    LastLabel->WordWrap = true;
    LastLabel->Alignment = Qt::AlignHCenter;
    LastLabel->SetBounds(0, 0, kLabelWidth, 0);
    LastLabel->SetParent(this);
    LastLabel->SetCaption(kWinCaption);
    // Hides the label above the window whatever its height: at a height of 80 the top is -85 and
    // the lower edge ends at -5.
    LastLabel->SetTop(-LastLabel->Height() - 5);

    KnockButton = NewButton(ClientParent(this), "KnockButton", "のっく",
                            QRect(kOffTableLeft, 0, kKnockWidth, kKnockHeight), [this] { KnockButtonClick(); });
    KnockButton->setEnabled(false);
    KnockButton->setFocusPolicy(Qt::NoFocus); // the keyboard reaches it among the table's places

    WavePlayer = new MediaPlayer(this);
    WavePlayer->setObjectName("WavePlayer");

    BadLastTimer = new Timer(this, kBadLastTickMs);
    BadLastTimer->setObjectName("BadLastTimer");
    BadLastTimer->OnTimer = [this](Timer*) { BadLastTimerTimer(); };
}

// The deal's players go before the store they write to.
TfGinrami::~TfGinrami() { Deal.reset(); }

// ---------------------------------------------------------------- events and commands

void TfGinrami::FormShow()
{
    TfBaseBattleForm::FormShow();
    // The human player keeps a pointer into the store, so the old deal has to go before GinUnit is
    // replaced below.
    Deal.reset();
    LastLabel->SetTop(-LastLabel->Height() - 5);
    TSubUnit::MoveControl(Gauge, kOffTableLeft, 0);
    KnockButton->move(kOffTableLeft, 0);
    TSubUnit::MoveControl(ptbCharactor, kOffTableLeft, 0);
    GinUnit = std::make_unique<TGinUnit>();
}

void TfGinrami::FormClose()
{
    TfBaseBattleForm::FormClose(); // resets first, which saves the discards and frees the deal
    GinUnit.reset();
}

void TfGinrami::FormPaint()
{
    TfBaseBattleForm::FormPaint();
    // Centred again at each paint while a win is showing, so the label stays in the middle when
    // the window changes size.
    if (Cleared && PlayerWon == 1) CentreLastLabel();
}

void TfGinrami::KnockButtonClick()
{
    if (!Deal || Deal->Me()->KnockRequested) return;
    Deal->RequestKnock();
    // RequestKnock does nothing unless the human holds eleven cards and the deal is waiting for a
    // move, so the flag is read again before the knock is announced.
    if (Deal->Me()->KnockRequested) Announce("次に捨てるとのっくします");
}

void TfGinrami::ptbCharactorPaint() { DrawCharacter(ptbCharactor, 0); }

// Passes 0 and 1 to DrawCharacter in turn, one value each second, while the timer is enabled.
void TfGinrami::BadLastTimerTimer()
{
    DrawCharacter(ptbCharactor, BadLastTimerTag);
    BadLastTimerTag = (BadLastTimerTag + 1) % 2;
}

void TfGinrami::CentreLastLabel()
{
    const int left = (ClientWidth() - LastLabel->Width()) / 2, top = (ClientHeight() - LastLabel->Height()) / 2;
    // This runs from the paint handler, so a label already in place is left alone; moving it each
    // time could ask for another paint without end. With a client width of 630 and a label width
    // of 210, left is 210.
    if (LastLabel->Left() != left || LastLabel->Top() != top)
        LastLabel->SetBounds(left, top, LastLabel->Width(), LastLabel->Height());
}

// ---------------------------------------------------------------- hooks

void TfGinrami::InitGame()
{
    TfBaseBattleForm::InitGame();
    // ShowMelds sets Selected at a showdown; left alone, it would mark the same cards in the next
    // deal.
    for (int n = 0; n < 52; ++n) CardAt(n).Selected = 0;
    LastLabel->SetTop(-LastLabel->Height() - 5);
}

void TfGinrami::SelectEnemy()
{
    TfBaseBattleForm::SelectEnemy();
    // Without a store the human's discards are not saved, and character 5 plays just as TKinoko
    // does.
    Deal = GinDeal::ForHuman(*this, Deck, EnemyNo, GinUnit ? GinUnit->Learned() : nullptr);
    // The method goes on after the message with no deal, and DealCards then ends the game.
    if (!Deal) ShowMessage("Enemy is nothing in SelectChara");
    ptbCharactor->Tag = EnemyNo;
    ptbCharactor->AccessibleName = TfSelectMan::CharacterName(EnemyNo);
    ptbCharactor->Invalidate();
}

void TfGinrami::DealCards()
{
    TfBaseBattleForm::DealCards();
    // Without a computer player there is nobody to deal to: the table stays as it is.
    if (!Deal) {
        Playing = false;
        return;
    }
    Deal->Deal();
    for (int i = 0; i < kHandCards; ++i) {
        TMAPaintBox& his = CardAt(Deal->Enemy().HavingCard[i]);
        his.FaceUp = DebugMode ? 1 : 0;
        // CardMouseDown ignores an inactive card, so clicks on the computer's hand do nothing
        // until a card is thrown and becomes active on the pile.
        his.Active = 0;
        // Slots are laid from left to right, each card in front of the one before, so that the
        // higher slot overlaps the lower.
        his.BringToFront();
        TSubUnit::MoveControl(&his, SlotLeft(i), kEnemyRowTop);
        his.Invalidate();
        TMAPaintBox& mine = CardAt(Deal->Me()->HavingCard[i]);
        mine.Active = 1;
        mine.FaceUp = 1;
        mine.BringToFront();
        TSubUnit::MoveControl(&mine, SlotLeft(i), kMyRowTop);
        mine.Invalidate();
    }
    for (int n = kUpCard; n < 52; ++n) {
        TMAPaintBox& card = CardAt(n);
        card.FaceUp = n == kUpCard ? 1 : 0;
        card.Active = 1;
        // Only the up-card and the first stock card are on the table; the other 30 wait off it
        // until CardTaken moves the next one to the stock's place.
        const QPoint place = n == kUpCard ? kPilePlace : n == kFirstStockCard ? kStockPlace : QPoint(kOffTableLeft, 0);
        TSubUnit::MoveControl(&card, place.x(), place.y());
        card.Invalidate();
    }
    Gauge->SetBounds(kGaugePlace.x(), kGaugePlace.y(), kGaugeWidth, kGaugeHeight);
    UpdateGauge();
    KnockButton->move(kKnockPlace);
    KnockButton->setEnabled(true);
    TSubUnit::MoveControl(ptbCharactor, kCharaPlace.x(), kCharaPlace.y());
    Invalidate();
}

void TfGinrami::ResetGame()
{
    TfBaseBattleForm::ResetGame();
    // The records live in the human player, so they are written before the deal that owns it is
    // freed below.
    if (Deal) Deal->Me()->SaveDiscardRecords();
    KnockButton->setEnabled(false);
    BadLastTimer->SetEnabled(false);
    Deal.reset();
}

// Returns true when the click was used. The tests run from general to particular: the base class,
// an inactive card or no deal, the debug display, the computer's turn, and last the row the card
// lies in.
bool TfGinrami::CardMouseDown(TMAPaintBox* sender, MouseButton button, ShiftState shift, int x, int y)
{
    if (!TfBaseBattleForm::CardMouseDown(sender, button, shift, x, y)) return false;
    if (sender->Active == 0 || !Deal) return false;
    const int n = sender->Tag;
    const TEnemy& enemy = Deal->Enemy();
    if (DebugMode && button == MouseButton::Right) {
        // The marks come from the computer's last PlanDiscard, which saved them; the number shown
        // is the larger of the card's two.
        ShowMessage(QString::number(std::max(enemy.SavedRunMark[std::size_t(n)], enemy.SavedSetMark[std::size_t(n)])));
        return true;
    }
    // The computer's turn pauses while the window still takes events, so clicks do arrive here
    // during it.
    if (enemy.Thinking) return false;

    if (sender->Top() == kMyRowTop && sender->FaceUp) {
        if (!Deal->MayDiscard(n)) return false;
        // The computer's reply and a knock pause: a new game or a quit waits until the deal has shown
        // how it stands, for it would free the deal under them.
        BusyScope busy(*this);
        // ShowOutcome can free the deal, so neither Deal nor the enemy reference may be used after
        // this call.
        ShowOutcome(Deal->Discard(n));
        return true;
    }
    // This one test serves the pile and the stock, so both places need the same height on the
    // table. MayTake then accepts just the pile's top card or the next stock card.
    if (sender->Top() == kPilePlace.y()) {
        if (!Deal->MayTake(n)) return false;
        Deal->Take(n);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- the keyboard

std::vector<KeyPlace> TfGinrami::KeyPlaces()
{
    std::vector<KeyPlace> places;
    if (!Deal) return places;
    for (const TablePlace& where : Deal->ActionablePlaces()) {
        if (where.kind == TablePlace::Kind::Button) {
            // The button is a real widget, so its place carries the widget itself instead of a
            // painted card and a description.
            places.push_back({where, KnockButton->geometry(), nullptr, {}, {}, KnockButton});
            continue;
        }
        TMAPaintBox& card = CardOf(where);
        places.push_back({where, ShownRect(card), &card, {}, CardDescription(card)});
    }
    return places;
}

QRect TfGinrami::ShownRect(const TMAPaintBox& card) const
{
    // A hand card the next slot's card overlaps shows only its left strip: the focus frames what is seen.
    for (int slot = 0; slot < TMan::kHandSlots; ++slot) {
        const int n = Deal->Me()->HavingCard[slot];
        // With ten cards in the hand slot 10 is empty, and -1 must not reach CardAt.
        if (n == TMan::kNoCard) continue;
        const TMAPaintBox& other = CardAt(n);
        if (other.Top() == card.Top() && other.Left() == card.Left() + kSlotPitch)
            return {card.Left(), card.Top(), kSlotPitch, card.Height()};
    }
    return card.BoundsRect();
}

// Goes through the same handlers as the mouse, so a key press meets the same checks, busy state
// and outcome handling as a click.
void TfGinrami::KeyAct(const TablePlace& place)
{
    if (place.kind == TablePlace::Kind::Button)
        KnockButton->click();
    else
        CardMouseDown(&CardOf(place), MouseButton::Left, {}, 0, 0);
}

// PileTop and NextStock give -1 when there is no card, so the place must be one that
// ActionablePlaces offers now; it leaves out an empty pile or stock.
TMAPaintBox& TfGinrami::CardOf(const TablePlace& place) const
{
    switch (place.kind) {
    case TablePlace::Kind::Pile: return CardAt(Deal->Table().PileTop());
    case TablePlace::Kind::Stock: return CardAt(Deal->Table().NextStock());
    default: return CardAt(place.index);
    }
}

// Works out what to say from the card's position alone, so it holds only while the layout methods
// use the same constants. A card outside both rows, the pile and the stock gets an empty text.
QString TfGinrami::CardDescription(const TMAPaintBox& card)
{
    if (LiesAt(card, kPilePlace)) return kPileName;
    if (LiesAt(card, kStockPlace)) return kStockName;
    // A laid-off card has sunk below its row at the showdown.
    const bool laidOff = card.Top() == kMyRowTop + kLaidOffDrop || card.Top() == kEnemyRowTop + kLaidOffDrop;
    const int rowTop = laidOff ? card.Top() - kLaidOffDrop : card.Top();
    if (rowTop != kMyRowTop && rowTop != kEnemyRowTop) return {};
    const QString owner = rowTop == kMyRowTop ? "貴方" : "相手";
    // Counts from 1: a card at kSlotLeft is number 1, and one three pitches further right is
    // number 4.
    QString where = card.Left() == kTakenLeft
                        ? owner + "が引いたカード"
                        : owner + "の手札の" + QString::number((card.Left() - kSlotLeft) / kSlotPitch + 1) + "枚目";
    // Tested before Selected, because ShowMelds selects laid-off cards too and they would
    // otherwise be described as melds.
    if (laidOff)
        where += "、付け札";
    else if (card.Selected)
        where += "、メルド";
    return where;
}

// ---------------------------------------------------------------- what the deal shows or waits for

void TfGinrami::Pause(double seconds) { TfBaseBattleForm::Pause(seconds); }

// Called when the hand and the table state have already changed but the card still lies where it
// came from. That old position tells pile from stock, so it has to be read before the card is
// moved at the end.
void TfGinrami::CardTaken(const TMan& player, int card)
{
    TMAPaintBox& taken = CardAt(card);
    const bool shown = player.Side == 0 || DebugMode;
    if (LiesAt(taken, kPilePlace))
        Announce(player.Name + "が" + kPileName + "の" + CardSpokenName(taken) + "を取りました");
    else
        Announce(player.Name + "が" + kStockName + "から" +
                 (shown ? CardSpokenName(TCardRec{taken.Suit, taken.Rank}) + "を" : QString()) + "引きました");
    // The pile and the stock each show their next card; only the one the card came from changes.
    const TGinTableState& table = Deal->Table();
    if (table.DiscardCount > 0) TSubUnit::MoveControl(&CardAt(table.PileTop()), kPilePlace.x(), kPilePlace.y());
    UpdateGauge();
    if (table.StockLeft > 0) TSubUnit::MoveControl(&CardAt(table.NextStock()), kStockPlace.x(), kStockPlace.y());
    taken.FaceUp = shown ? 1 : 0;
    TSubUnit::MoveControl(&taken, kTakenLeft, RowTop(player));
    taken.Invalidate();
}

void TfGinrami::CardDiscarded(const TMan& player, int card, int coveredTop, int closeUpFrom)
{
    TMAPaintBox& thrown = CardAt(card);
    TSubUnit::MoveControl(&thrown, kPilePlace.x(), kPilePlace.y());
    thrown.FaceUp = 1;
    thrown.Active = 1;
    thrown.Invalidate();
    Announce(player.Name + "が" + CardSpokenName(thrown) + "を捨てました");
    // Only the pile's top is displayed; CardTaken puts the covered card back when the one above it
    // is taken.
    if (coveredTop != TGinTableState::kNoCard) HideCard(coveredTop);
    if (closeUpFrom == TMan::kNoCard) return;
    // Each card is brought to the front so the higher slot overlaps the lower.
    for (int slot = closeUpFrom; slot < kHandCards; ++slot) {
        TMAPaintBox& c = CardAt(player.HavingCard[slot]);
        if (c.Left() != SlotLeft(slot)) TSubUnit::MoveControl(&c, SlotLeft(slot), RowTop(player));
        c.BringToFront();
    }
}

void TfGinrami::KnockRefused() { ShowMessage("のっくできません !!"); }

void TfGinrami::ComputerKnocks() { ShowMessage("のっく !!"); }

void TfGinrami::KnockSounds() { PlayWave(WavePlayer, "knock.wav"); }

void TfGinrami::HandsShown(const TMan& first, const TMan& computer)
{
    for (int i = 0; i < kHandCards; ++i) {
        TMAPaintBox& c = CardAt(computer.HavingCard[i]);
        c.FaceUp = 1;
        c.Repaint();
    }
    ShowMelds(first);
    ShowMelds(computer);
    // Paints the marked hands at once, before ShowOutcome puts up its message.
    FlushPaint();
}

void TfGinrami::Noted(const TManNote& note)
{
    // The suit weights are shown only in debug mode; a corrupt slot or a bad rank is reported in
    // either mode.
    if (note.What != TManNote::Kind::SuitWeights || DebugMode) ShowMessage(note.Text);
}

// ---------------------------------------------------------------- showing the deal

void TfGinrami::ShowMelds(const TMan& player)
{
    for (int i = 0; i < kHandCards; ++i) {
        const int n = player.HavingCard[i];
        TMAPaintBox& c = CardAt(n);
        const int run = player.RunMark[std::size_t(n)], set = player.SetMark[std::size_t(n)];
        if (run != 0 || set != 0) c.Selected = 1;
        // The drop is added to the card's present position, so this may run only once for each
        // showdown. CardDescription recognises laid-off cards by the same drop.
        if (run == TMan::kLaidOff || set == TMan::kLaidOff) c.SetTop(c.Top() + kLaidOffDrop);
        c.Invalidate();
    }
}

void TfGinrami::ShowOutcome(const GinOutcome& outcome)
{
    if (outcome.How == GinOutcome::End::StockOut) {
        ShowMessage("引き分け");
        ResetGame();
        return;
    }
    // After most discards the outcome is None: the computer has replied and the human is to draw,
    // so there is nothing to show.
    if (outcome.How != GinOutcome::End::Knock) return;
    // The knocker's deadwood stays first whoever wins: if the computer knocks and the human wins,
    // the first number is the computer's.
    const int kd = outcome.Showdown.KnockerDeadwood, od = outcome.Showdown.OtherDeadwood;
    switch (outcome.FirstSeatResult()) {
    case 1: ShowPlayerWin(kd, od); break;
    case 0:
        ShowMessage("引き分け");
        PlayerWon = 0;
        GameCleared();
        break;
    default: ShowEnemyWin(Deal->Enemy().Name, kd, od); break;
    }
}

void TfGinrami::ShowPlayerWin(int knockerDeadwood, int otherDeadwood)
{
    PlayerWon = 1;
    GameCleared();
    LastLabel->SetCaption(kWinCaption + QString::number(knockerDeadwood) + " : " + QString::number(otherDeadwood));
    LastLabel->BringToFront(); // over the pile, which lies in the middle of the table
    // Comes after the new caption, since the label's size may have changed with the text.
    CentreLastLabel();
    Announce("You win ! " + QString::number(knockerDeadwood) + " : " + QString::number(otherDeadwood));
    PlayMusic(MidiPlayer, "GinramiE");
}

void TfGinrami::ShowEnemyWin(const QString& name, int knockerDeadwood, int otherDeadwood)
{
    const QString text =
        QString::number(knockerDeadwood) + "対" + QString::number(otherDeadwood) + "で" + name + "の勝ち";
    GameCleared(); // frees the deal, and the name is its computer's
    PlayerWon = 0;
    PlayMusicOnce(MidiPlayer, "GinramiB");
    // Keeps the character changing until ResetGame switches the timer off.
    BadLastTimer->SetEnabled(true);
    ShowMessage(text);
}

// Needs a deal. Right after dealing the stock is 31, one short of the gauge's maximum of 32, and
// the spoken text is built from the value the gauge then reports.
void TfGinrami::UpdateGauge()
{
    Gauge->SetProgress(Deal->Table().StockLeft);
    Gauge->AccessibleName = "山札の残り " + QString::number(Gauge->Progress()) + "枚";
}
