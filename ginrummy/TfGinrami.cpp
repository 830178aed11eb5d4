#include "TfGinrami.h"

#include "GinCharacters.h"
#include "cards/ProgramValues.h"
#include "cards/SubUnit.h"
#include "framework/Sound.h"
#include "platform/Controls.h"
#include "platform/Fonts.h"
#include "platform/MessageBox.h"
#include "platform/Timer.h"
#include "platform/Widgets.h"
#include "platform/media/MediaPlayer.h"

#include <QAction>
#include <QPushButton>
#include <QScopeGuard>
#include <algorithm>

namespace {
constexpr int kWindowWidth = 630, kWindowHeight = 470;
constexpr TRGB kBackColor{180, 230, 230};
constexpr int kHelpTopic = 13;

constexpr int kDealtCards = 20, kUpCard = 20, kFirstStockCard = 21;
constexpr int kHandCards = 10;
constexpr int kKnockLimit = 10;  // the most deadwood the human may knock with
constexpr int kGaugeWidth = 17, kGaugeHeight = 32, kGaugeMax = 32;
constexpr int kKnockWidth = 49, kKnockHeight = 25;
constexpr int kLabelWidth = 210; // the score wraps onto a line of its own below "You win !"
constexpr int kBadLastTickMs = 1000;
constexpr double kThinkSeconds = 1, kDiscardSeconds = 3, kKnockSeconds = 1;

// The blanks push the score onto the caption's second line.
const QString kWinCaption = QStringLiteral("You win !") + QString(27, QLatin1Char(' '));
} // namespace

TfGinrami::TfGinrami()
{
    Tag = kGinRami;
    SetCaption("じん・らみー");

    ptbCharactor = new PaintBox(this);
    ptbCharactor->SetName("ptbCharactor");
    ptbCharactor->SetBounds(kOffTableLeft, 0, kCharaWidth, kCharaHeight);
    ptbCharactor->OnPaint = [this](GraphicControl*) { ptbCharactorPaint(); };
    ptbCharactor->SetParent(this);

    Gauge = new ::Gauge(this);
    Gauge->SetName("Gauge");
    Gauge->MaxValue = kGaugeMax;
    Gauge->SetBounds(kOffTableLeft, 0, kGaugeWidth, kGaugeHeight);
    Gauge->SetParent(this);

    LastLabel = new Label(this);
    LastLabel->SetName("LastLabel");
    LastLabel->Color = Qt::white;
    LastLabel->Font = PixelFont("ＭＳ Ｐ明朝", 37);
    LastLabel->WordWrap = true;
    LastLabel->Alignment = Qt::AlignHCenter;
    LastLabel->SetBounds(0, 0, kLabelWidth, 0);
    LastLabel->SetParent(this);
    LastLabel->SetCaption(kWinCaption);
    LastLabel->SetTop(-LastLabel->Height() - 5);

    KnockButton = NewButton(ClientParent(this), "KnockButton", "のっく",
                            QRect(kOffTableLeft, 0, kKnockWidth, kKnockHeight), [this] { KnockButtonClick(); });
    KnockButton->setEnabled(false);

    WavePlayer = new MediaPlayer(this);
    WavePlayer->setObjectName("WavePlayer");

    BadLastTimer = new Timer(this, kBadLastTickMs);
    BadLastTimer->setObjectName("BadLastTimer");
    BadLastTimer->OnTimer = [this](Timer*) { BadLastTimerTimer(); };

    // The quit commands are refused while the computer thinks or a pause runs.
    disconnect(mQuit, &QAction::triggered, this, nullptr);
    disconnect(mAllQuit, &QAction::triggered, this, nullptr);
    connect(mQuit, &QAction::triggered, this, [this] { mQuitClick(); });
    connect(mAllQuit, &QAction::triggered, this, [this] { mAllQuitClick(); });
}

// The players go before the store they write to.
TfGinrami::~TfGinrami()
{
    Me.reset();
    Enemy.reset();
}

// ---------------------------------------------------------------- events and commands

void TfGinrami::FormShow()
{
    GameName = "Ginrami";
    HelpTopic = kHelpTopic;
    DefaultBackColor = kBackColor;
    CardSize = 1;
    DefaultWidth = kWindowWidth;
    DefaultHeight = kWindowHeight;
    TfBaseBattleForm::FormShow();
    Me.reset();
    Enemy.reset();
    LastLabel->SetTop(-LastLabel->Height() - 5);
    TSubUnit::MoveControl(Gauge, kOffTableLeft, 0);
    KnockButton->move(kOffTableLeft, 0);
    TSubUnit::MoveControl(ptbCharactor, kOffTableLeft, 0);
    GinUnit = std::make_unique<TGinUnit>();
}

void TfGinrami::FormClose()
{
    TfBaseBattleForm::FormClose(); // resets first, which saves the discards and frees the players
    GinUnit.reset();
}

void TfGinrami::FormPaint()
{
    TfBaseBattleForm::FormPaint();
    if (Cleared && PlayerWon == 1) CentreLastLabel();
}

void TfGinrami::mStartClick()
{
    // A new game would free the players the running turn or knock still uses.
    if (TurnRunning) return;
    TfBaseBattleForm::mStartClick();
}

bool TfGinrami::QuitRefused() const { return Enemy && (Enemy->Thinking || SubUnit->Waiting); }

void TfGinrami::mQuitClick()
{
    if (!QuitRefused()) TfBaseBattleForm::mQuitClick();
}

void TfGinrami::mAllQuitClick()
{
    if (!QuitRefused()) TfBaseBattleForm::mAllQuitClick();
}

void TfGinrami::KnockButtonClick()
{
    if (Me && Me->HoldsEleven()) Me->KnockRequested = 1;
}

void TfGinrami::ptbCharactorPaint() { DrawCharacter(ptbCharactor, 0); }

void TfGinrami::BadLastTimerTimer()
{
    DrawCharacter(ptbCharactor, BadLastTimerTag);
    BadLastTimerTag = (BadLastTimerTag + 1) % 2;
}

void TfGinrami::CentreLastLabel()
{
    const int left = (ClientWidth() - LastLabel->Width()) / 2, top = (ClientHeight() - LastLabel->Height()) / 2;
    if (LastLabel->Left() != left || LastLabel->Top() != top) LastLabel->SetBounds(left, top, LastLabel->Width(), LastLabel->Height());
}

// ---------------------------------------------------------------- hooks

void TfGinrami::InitGame()
{
    TfBaseBattleForm::InitGame();
    for (int n = 0; n < 52; ++n)
        if (TMAPaintBox* card = Card(n)) card->Selected = 0;
    LastLabel->SetTop(-LastLabel->Height() - 5);
}

void TfGinrami::SelectEnemy()
{
    TfBaseBattleForm::SelectEnemy();
    Me = NewPlayer<TIam>(TGinDeck(Deck), GinUnit.get());
    Enemy = NewEnemy(EnemyNo, TGinDeck(Deck), &Table, GinUnit.get());
    if (!Enemy) ShowMessage("Enemy is nothing in SelectChara");
    ptbCharactor->Tag = EnemyNo;
    ptbCharactor->Invalidate();
}

void TfGinrami::DealCards()
{
    TfBaseBattleForm::DealCards();
    // Without a computer player there is nobody to deal to: the table stays as it is.
    if (!Me || !Enemy) {
        Playing = false;
        return;
    }
    for (int n = 0; n < kDealtCards; ++n) {
        if (n % 2 == 0) Enemy->TakeCard(n);
        else Me->TakeCard(n);
    }
    for (int i = 0; i < kHandCards; ++i) {
        TMAPaintBox* his = Card(Enemy->HavingCard[i]);
        his->FaceUp = DebugMode ? 1 : 0;
        his->Active = 0;
        his->BringToFront();
        TSubUnit::MoveControl(his, SlotLeft(i), kEnemyRowTop);
        his->Invalidate();
        TMAPaintBox* mine = Card(Me->HavingCard[i]);
        mine->Active = 1;
        mine->FaceUp = 1;
        mine->BringToFront();
        TSubUnit::MoveControl(mine, SlotLeft(i), kMyRowTop);
        mine->Invalidate();
    }
    Table.Deal();
    for (int n = kUpCard; n < 52; ++n) {
        TMAPaintBox* card = Card(n);
        card->FaceUp = n == kUpCard ? 1 : 0;
        card->Active = 1;
        const QPoint place = n == kUpCard ? kPilePlace : n == kFirstStockCard ? kStockPlace : QPoint(kOffTableLeft, 0);
        TSubUnit::MoveControl(card, place.x(), place.y());
        card->Invalidate();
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
    if (Me) Me->SaveDiscardRecords();
    KnockButton->setEnabled(false);
    BadLastTimer->SetEnabled(false);
    Me.reset();
    Enemy.reset();
}

bool TfGinrami::CardMouseDown(TMAPaintBox* sender, MouseButton button, ShiftState shift, int x, int y)
{
    if (!TfBaseBattleForm::CardMouseDown(sender, button, shift, x, y)) return false;
    if (sender->Active == 0 || !Me || !Enemy) return false;
    const int n = sender->Tag;
    if (DebugMode && button == MouseButton::Right) {
        ShowMessage(QString::number(std::max(Enemy->SavedRunMark[std::size_t(n)], Enemy->SavedSetMark[std::size_t(n)])));
        return true;
    }
    if (Enemy->Thinking) return false;

    if (sender->Top() == kMyRowTop && sender->FaceUp) {
        if (!Me->HoldsEleven()) return false;
        TurnRunning = true;
        const auto done = qScopeGuard([this] { TurnRunning = false; });
        Me->DiscardCard(n);
        if (PutOnDiscardPile(*Me, n)) return true; // the stock-exhausted draw: the players are gone
        if (Me->KnockRequested) {
            if (Me->BestMelds() <= kKnockLimit) {
                KnockShowdown(*Me, *Enemy);
                return true;
            }
            Me->KnockRequested = 0;
            ShowMessage("のっくできません !!");
        }
        ComputerTurn();
        return true;
    }
    if (sender->Top() == kPilePlace.y()) {
        if (Me->HoldsEleven()) return false;
        TakeIntoHand(*Me, n);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- the table's steps

void TfGinrami::TakeIntoHand(TMan& player, int card)
{
    player.TakeCard(card);
    const bool fromPile = Table.PileTop() == card, fromStock = Table.NextStock() == card;
    Table.Take(card);
    if (fromPile && Table.DiscardCount > 0)
        TSubUnit::MoveControl(Card(Table.PileTop()), kPilePlace.x(), kPilePlace.y());
    if (fromStock) {
        UpdateGauge();
        if (Table.StockLeft > 0) TSubUnit::MoveControl(Card(Table.NextStock()), kStockPlace.x(), kStockPlace.y());
    }
    TMAPaintBox* taken = Card(card);
    taken->FaceUp = player.Side == 0 || DebugMode ? 1 : 0;
    TSubUnit::MoveControl(taken, kTakenLeft, RowTop(player));
    taken->Invalidate();
}

bool TfGinrami::PutOnDiscardPile(TMan& player, int card)
{
    const int previous = Table.PileTop();
    TMAPaintBox* thrown = Card(card);
    TSubUnit::MoveControl(thrown, kPilePlace.x(), kPilePlace.y());
    thrown->FaceUp = 1;
    thrown->Active = 1;
    thrown->Invalidate();
    if (previous != TGinTableState::kNoCard) HideCard(previous);
    Table.Discard(card);

    // A card thrown back leaves the row as it was; otherwise the cards from the first changed slot on
    // close up, each brought to the front so the higher slot overlaps the lower.
    if (card != player.LastTaken) {
        const int start = std::max(0, std::min(player.FindSlot(player.LastTaken), player.LastDiscardSlot));
        for (int slot = start; slot < kHandCards; ++slot) {
            TMAPaintBox* c = Card(player.HavingCard[slot]);
            if (!c) continue;
            if (c->Left() != SlotLeft(slot)) TSubUnit::MoveControl(c, SlotLeft(slot), RowTop(player));
            c->BringToFront();
        }
    }

    if (Table.StockLeft == 0 && player.Side == 0 && Me && Me->KnockRequested == 0) {
        ShowMessage("引き分け");
        ResetGame();
        return true;
    }
    return false;
}

void TfGinrami::ComputerTurn()
{
    if (Table.StockLeft == 0 || !Enemy || !Me) return;
    // Nothing frees the players while this runs: clicks, quits and a new game are refused meanwhile.
    TEnemy& enemy = *Enemy;
    enemy.Thinking = 1;
    SubUnit->Wait(kThinkSeconds);
    const int top = Table.PileTop();
    int discard;
    if (top != TGinTableState::kNoCard && enemy.TakeTest(top) != top) {
        discard = enemy.PlanDiscard(top);
        TakeIntoHand(enemy, top);
    } else {
        const int next = Table.NextStock();
        discard = enemy.PlanDiscard(next);
        TakeIntoHand(enemy, next);
    }
    SubUnit->Wait(kDiscardSeconds);
    enemy.DiscardCard(discard);
    const bool knocks = enemy.WantsKnock();
    if (knocks) ShowMessage("のっく !!");
    PutOnDiscardPile(enemy, discard);
    enemy.Thinking = 0;
    if (knocks) KnockShowdown(enemy, *Me);
}

void TfGinrami::KnockShowdown(TMan& knocker, TMan& other)
{
    PlayWave(WavePlayer, "knock.wav");
    SubUnit->Wait(kKnockSeconds);
    for (int i = 0; i < kHandCards; ++i)
        if (TMAPaintBox* c = Card(Enemy->HavingCard[i])) {
            c->FaceUp = 1;
            c->Repaint();
        }
    const TShowdownResult r = TMan::Showdown(knocker, other);
    ShowMelds();
    const bool humanKnocked = &knocker == Me.get();
    // The reset inside each result display frees the players: nothing below may touch them.
    if ((humanKnocked && r.Result == 1) || (!humanKnocked && r.Result == -1)) {
        ShowPlayerWin(r.KnockerDeadwood, r.OtherDeadwood);
    } else if (r.Result == 0) {
        ShowMessage("引き分け");
        PlayerWon = 0;
        GameCleared();
    } else {
        ShowEnemyWin(Enemy->Name, r.KnockerDeadwood, r.OtherDeadwood);
    }
}

void TfGinrami::ShowMelds()
{
    std::vector<TMAPaintBox*> shown;
    for (const TMan* player : {static_cast<const TMan*>(Me.get()), static_cast<const TMan*>(Enemy.get())})
        for (int i = 0; i < kHandCards; ++i) {
            const int n = player->HavingCard[i];
            TMAPaintBox* c = Card(n);
            if (!c) continue;
            const int run = player->RunMark[std::size_t(n)], set = player->SetMark[std::size_t(n)];
            if (run != 0 || set != 0) c->Selected = 1;
            if (run == TMan::kLaidOff || set == TMan::kLaidOff) c->SetTop(c->Top() + kLaidOffDrop);
            shown.push_back(c);
        }
    for (TMAPaintBox* c : shown) c->Invalidate();
    FlushPaint();
}

void TfGinrami::ShowPlayerWin(int knockerDeadwood, int otherDeadwood)
{
    PlayerWon = 1;
    GameCleared();
    LastLabel->SetCaption(kWinCaption + QString::number(knockerDeadwood) + " : " + QString::number(otherDeadwood));
    LastLabel->BringToFront(); // over the pile, which lies in the middle of the table
    CentreLastLabel();
    PlayMusic(MidiPlayer, "GinramiE");
}

void TfGinrami::ShowEnemyWin(const QString& name, int knockerDeadwood, int otherDeadwood)
{
    const QString text = QString::number(knockerDeadwood) + "対" + QString::number(otherDeadwood) + "で" + name + "の勝ち";
    GameCleared(); // frees the players, and the name may be one of theirs
    PlayerWon = 0;
    PlayMusicOnce(MidiPlayer, "GinramiB");
    BadLastTimer->SetEnabled(true);
    ShowMessage(text);
}

void TfGinrami::UpdateGauge() { Gauge->SetProgress(Table.StockLeft); }
