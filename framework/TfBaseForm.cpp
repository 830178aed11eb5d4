/*
 * Runs the life of a card game window from showing to closing. FormShow applies defaults, lets
 * stored geometry and colour override them, paints the back texture and makes the cards, which
 * copy their handlers from a prototype prepared in FormCreate. The start sequence then resets,
 * shuffles and deals, and FormClose stores the geometry and frees cards. A counter of open busy
 * scopes sits across all this: while it is above zero, menu commands and the close control are
 * parked in one held slot, which is emptied when the counter returns to zero.
 */
#include "TfBaseForm.h"

#include "Announcer.h"
#include "Sound.h"
#include "cards/CardNames.h"
#include "cards/CardDraw.h"
#include "cards/Pictures.h"
#include "core/Shuffle.h"
#include "cards/SubUnit.h"
#include "platform/Accessible.h"
#include "platform/Controls.h"
#include "platform/Fonts.h"
#include "core/Random.h"
#include "platform/Screen.h"
#include "platform/SettingsStore.h"
#include "platform/Timer.h"
#include "platform/help/HelpViewer.h"
#include "platform/media/MediaPlayer.h"

#include <QCloseEvent>
#include <QMenu>
#include <map>
#include <stdexcept>
#include <string>

namespace {
constexpr int kBigCardWidth = 84, kBigCardHeight = 108;

// The texture's channel base: the spread is 100, so half of it is taken off and the top kept at 254.
int TextureBase(int v) { return std::clamp(v - 50, 0, 155); }

// What a screen reader hears when a command is held until the running handler has finished.
const QString kStartHeld = QStringLiteral("開始します");
const QString kQuitHeld = QStringLiteral("終了します");
const QString kAllQuitHeld = QStringLiteral("全終了します");
} // namespace

TfBaseForm::TfBaseForm(QWidget* parent) : Form(parent), keys_(new KeyFocus(*this, *this)), status_(new Announcer(this))
{
    iBack = new Image(this);
    iBack->SetName("iBack");
    // The size set here is the tile size: MakeBackTexture makes its picture as wide and high as
    // this image, and FormPaint repeats that picture over the window.
    iBack->SetBounds(0, 0, 57, 57);
    iBack->SetVisible(false);
    MidiPlayer = new MediaPlayer(this);
    MidiPlayer->setObjectName("MidiPlayer");
    MidiPlayer->OnNotify = [this](MediaPlayer*) { MidiPlayerNotify(); };

    mGame = AddMenu("mGame", "ｹﾞｰﾑ(&G)");
    mStart = AddMenuItem(mGame, "mStart", "開始(&S)", [this] { StartCommand(); });
    AddSeparator(mGame, "N1");
    mQuit = AddMenuItem(mGame, "mQuit", "終了(&Q)", [this] { QuitCommand(1); });
    mAllQuit = AddMenuItem(mGame, "mAllQuit", "全終了(&X)", [this] { QuitCommand(2); });
    mOption = AddMenu("mOption", "ｵﾌﾟｼｮﾝ(&O)");
    mColorDialog = AddMenuItem(mOption, "mColorDialog", "ﾊﾞｯｸｶﾗｰの設定(&B)", [this] { mColorDialogClick(); });
    mHelp = AddMenu("mHelp", "ﾍﾙﾌﾟ(&H)");
    mIndex = AddMenuItem(mHelp, "mIndex", "ﾄﾋﾟｯｸの検索(&H)", [this] { mIndexClick(); });

    SetFormFont(PixelFont("ＭＳ Ｐゴシック", 12), palette().color(QPalette::WindowText));
}

TfBaseForm::~TfBaseForm() = default;

TMAPaintBox* TfBaseForm::Card(int n) const
{
    if (n < 0 || n >= int(cards_.size())) throw std::out_of_range("no card number " + std::to_string(n));
    // The slots are QPointers, which turn null when their card is deleted, so a freed card reads
    // as nullptr here without any bookkeeping in FreeCard.
    return cards_[std::size_t(n)];
}

TMAPaintBox& TfBaseForm::CardAt(int n) const
{
    TMAPaintBox* card = Card(n);
    // An invalid number has already thrown inside Card, so this branch means a valid number whose
    // slot is empty.
    if (!card) throw std::out_of_range("card " + std::to_string(n) + " has not been made or has been freed");
    return *card;
}

TMAPaintBox* TfBaseForm::MakeCard(int n)
{
    TMAPaintBox* card = CreateCard();
    card->SetParent(this);
    card->SetName("Card_" + QString::number(n));
    card->Tag = n;
    cards_.at(std::size_t(n)) = card;
    return card;
}

// ---------------------------------------------------------------- events

void TfBaseForm::FormCreate()
{
    // Must be filled before FormShow, whose CreateCards copies these handlers. The lambdas capture
    // the window and take the card from the sender argument, so a copied handler acts on the card
    // it fires for. They call the virtual hooks, which is how a game's override is reached. The
    // casts rely on the handlers sitting on TMAPaintBox controls alone.
    CardProto = new TMAPaintBox(this);
    CardProto->SetBounds(0, 0, kBigCardWidth, kBigCardHeight);
    CardProto->OnPaint = [this](GraphicControl* c) { CardPaint(c); };
    CardProto->OnMouseDown = [this](GraphicControl* c, MouseButton b, ShiftState s, int x, int y) {
        CardMouseDown(static_cast<TMAPaintBox*>(c), b, s, x, y);
    };
    CardProto->OnDragOver = [this](GraphicControl* c, QObject* src, int x, int y, DragState st, bool& accept) {
        CardDragOver(static_cast<TMAPaintBox*>(c), src, x, y, st, accept);
    };
    CardProto->OnEndDrag = [this](GraphicControl* c, QObject* target, int x, int y) {
        CardEndDrag(static_cast<TMAPaintBox*>(c), target, x, y);
    };
    CardProto->OnDragDrop = [this](GraphicControl* c, QObject* src, int x, int y) {
        CardDragDrop(static_cast<TMAPaintBox*>(c), src, x, y);
    };
    CardProto->OnDblClick = [this](GraphicControl* c) { CardDblClick(static_cast<TMAPaintBox*>(c)); };
}

void TfBaseForm::FormShow()
{
    Playing = false;
    // The defaults go in first because ReadGeometry uses the window's current size, place and
    // colour as its fallbacks. The texture comes after it, since the stored colour may differ from
    // the default.
    SetBounds(0, 0, DefaultWidth, DefaultHeight);
    BackColor = DefaultBackColor;
    ReadGeometry();
    KeepOnScreen();
    if (!iconName_.isEmpty()) SetIcon(ProgramIcon(iconName_, kGameIconSize));
    MakeBackTexture(iBack, BackColor.Red, BackColor.Green, BackColor.Blue);
    // The new cards copy the prototype's bounds, so it is moved off the table before they are made
    // and they start there too.
    SubUnit->MoveControl(CardProto, kOffTableLeft, 0);
    CreateCards();
    if (keepDefaultSize_) {
        SetWidth(DefaultWidth);
        SetHeight(DefaultHeight);
    }
}

void TfBaseForm::UseGameRow(const GameInfo& game)
{
    Tag = game.Tag;
    SetCaption(game.Caption);
    GameName = game.GameName;
    iconName_ = QStringLiteral("i") + game.Name;
    HelpTopic = game.HelpTopic;
    DefaultBackColor = game.DefaultBackColor;
    CardSize = game.CardSize;
    DefaultWidth = game.DefaultWidth;
    DefaultHeight = game.DefaultHeight;
    CardCount = game.CardCount;
    keepDefaultSize_ = !game.Sizeable;
}

void TfBaseForm::ReadGeometry()
{
    const auto key = SettingsKey::Open(SettingsKey::kRoot + GameName, false);
    // Without a stored key the defaults set by FormShow stay in force.
    if (!key) return;
    // A value that is missing or ill-typed keeps the default; so does a size too small for the menu and
    // one card or too large for the screen, before a picture of that size is made.
    const QSize smallest = SmallestSensibleSize(), largest = AvailableScreenArea().size();
    const auto extent = [&key](const char* name, int low, int high, int fallback) {
        // The fallback serves twice: for a value the key cannot give, and for one outside low to
        // high.
        const int v = key->ReadInteger(name, fallback);
        return v >= low && v <= high ? v : fallback;
    };
    const int width = extent("Form_Width", smallest.width(), largest.width(), Width());
    const int height = extent("Form_Height", smallest.height(), largest.height(), Height());
    const int left = key->ReadInteger("Form_Left", Left());
    const int top = key->ReadInteger("Form_Top", Top());
    SetBounds(left, top, width, height);
    // The mask keeps a channel within 0 to 255 whatever was stored: 300 becomes 44 and -1 becomes
    // 255.
    BackColor.Red = key->ReadInteger("ce_0", BackColor.Red) & 0xFF;
    BackColor.Green = key->ReadInteger("ce_1", BackColor.Green) & 0xFF;
    BackColor.Blue = key->ReadInteger("ce_2", BackColor.Blue) & 0xFF;
}

QSize TfBaseForm::SmallestSensibleSize() const
{
    const QSize card = CardSize == 2 ? QSize(62, 82) : QSize(kBigCardWidth, kBigCardHeight);
    // The difference between outer and client size is what the frame and menu take. If they take
    // 16 by 59, a mini card gives 78 by 141. A CardSize other than 2 counts as big.
    return card + QSize(Width() - ClientWidth(), Height() - ClientHeight());
}

void TfBaseForm::KeepOnScreen()
{
    // Widened, so that a place stored at the limits of an integer cannot overflow.
    qint64 left = Left(), top = Top();
    // Acts when the left edge lies beyond the screen, not when the window merely sticks out. On a
    // screen 1920 wide, a 600 wide window stored at 2500 goes to 1320, while one at 1900 stays. A
    // window wider than the screen would come out negative here, and the next step puts it at 0.
    // The vertical steps work alike.
    if (ScreenWidth() < left) left = qint64(ScreenWidth()) - Width();
    if (left < 0) left = 0;
    if (ScreenHeight() < top) top = qint64(ScreenHeight()) - Height();
    if (top < 0) top = 0;
    MoveOnScreen(left, top);
}

void TfBaseForm::FormClose()
{
    CloseHelpOpenedFrom(this);
    ResetGame();
    WriteGeometry();
    for (int n = 0; n < CardCount; ++n)
        if (TMAPaintBox* card = Card(n)) FreeCard(card);
}

void TfBaseForm::WriteGeometry()
{
    // The path and value names must match those in ReadGeometry, or the stored values are not
    // found and the defaults return.
    auto key = SettingsKey::Open(SettingsKey::kRoot + GameName, true);
    key->WriteInteger("Form_Left", Left());
    key->WriteInteger("Form_Top", Top());
    key->WriteInteger("Form_Width", Width());
    key->WriteInteger("Form_Height", Height());
    key->WriteInteger("ce_0", BackColor.Red);
    key->WriteInteger("ce_1", BackColor.Green);
    key->WriteInteger("ce_2", BackColor.Blue);
}

void TfBaseForm::FormPaint() { TSubUnit::TileImage(this, iBack->Picture()); }

// ---------------------------------------------------------------- the busy rule

TfBaseForm::BusyScope::BusyScope(TfBaseForm& form) : form_(form) { ++form_.busy_; }

TfBaseForm::BusyScope::~BusyScope()
{
    // A handler with its own scope that calls Pause takes the counter from 1 to 2 and back to 1,
    // so nothing held runs yet. Its own scope then brings it to 0 and the held command runs.
    if (--form_.busy_ == 0) form_.BusyEnded();
}

void TfBaseForm::BusyEnded()
{
    // The counter is already 0, so the command runs now instead of being held again. It goes
    // before the refresh because it may change the table, and the keyboard's places must be taken
    // from the result.
    RunHeld();
    keys_->Refresh();
}

// The second test covers a wait in SubUnit that was not begun through this window's Pause, when
// the busy counter is still 0.
bool TfBaseForm::AcceptsInput() const { return !IsBusy() && !(SubUnit && SubUnit->Waiting); }

void TfBaseForm::Pause(double seconds)
{
    BusyScope busy(*this);
    SubUnit->Wait(seconds);
}

void TfBaseForm::PauseWhile(Timer& timer)
{
    BusyScope busy(*this);
    // Switched on before the wait, because the wait lasts as long as the timer is on.
    timer.SetEnabled(true);
    SubUnit->WaitWhile(timer);
}

void TfBaseForm::PaintNow()
{
    FlushPaint();
    // In Qt repaint draws before it returns, while update would leave the drawing to the event
    // loop.
    ClientWidget()->repaint();
}

void TfBaseForm::Hold(Held command)
{
    // An empty slot or a held start may be replaced; a held quit or close stays. Start then quit
    // leaves quit, and quit then start also leaves quit.
    if (held_ != Held::None && held_ != Held::Start) return;
    if (held_ == Held::None) setCursor(Qt::BusyCursor);
    // Repeating a held start is not announced again. A held close is announced with the words of
    // 全終了, its modal result being the same.
    if (held_ != command)
        Announce(command == Held::Start ? kStartHeld : command == Held::Quit ? kQuitHeld : kAllQuitHeld);
    held_ = command;
}

void TfBaseForm::RunHeld()
{
    if (held_ == Held::None) return;
    unsetCursor();
    // The slot is emptied before the command runs. A start whose deal pauses comes back here
    // through BusyEnded, and would otherwise find itself still held and run again.
    switch (std::exchange(held_, Held::None)) {
    case Held::None: break;
    case Held::Start:
        if (isVisible()) StartCommand();
        break;
    case Held::Quit: QuitCommand(1); break;
    case Held::AllQuit: QuitCommand(2); break;
    // Passes through closeEvent a second time, now with the counter at 0, so the form's own close
    // goes ahead.
    case Held::Close: close(); break;
    }
}

void TfBaseForm::closeEvent(QCloseEvent* event)
{
    if (IsBusy()) {
        // Ignoring the event keeps the window open, so the running handler can finish in it.
        event->ignore();
        Hold(Held::Close);
        return;
    }
    Form::closeEvent(event);
}

// ---------------------------------------------------------------- menu commands

void TfBaseForm::StartCommand()
{
    if (IsBusy())
        Hold(Held::Start);
    else
        mStartClick();
}

void TfBaseForm::QuitCommand(int result)
{
    if (IsBusy())
        Hold(result == 1 ? Held::Quit : Held::AllQuit);
    else if (result == 1)
        mQuitClick();
    else
        mAllQuitClick();
}

void TfBaseForm::mStartClick()
{
    // The order matters to overrides. InitGame runs on a reset table and before the shuffle,
    // Playing is already true when the deck is shuffled and dealt, and DealCards finds the cards
    // with their new suits and ranks.
    ResetGame();
    InitGame();
    Playing = true;
    ShuffleDeck();
    DealCards();
    PlayMusic(MidiPlayer, GameName);
}

void TfBaseForm::mColorDialogClick()
{
    if (!ColorDialog1.Execute(this)) return;
    // The choice lives in BackColor, from where FormClose stores it; cancelling the dialog leaves
    // colour and texture as they were.
    BackColor = {TSubUnit::GetColorPart(ColorDialog1.Color, 0), TSubUnit::GetColorPart(ColorDialog1.Color, 1),
                 TSubUnit::GetColorPart(ColorDialog1.Color, 2)};
    MakeBackTexture(iBack, BackColor.Red, BackColor.Green, BackColor.Blue);
    Repaint();
}

void TfBaseForm::mIndexClick() { ShowHelpTopic(HelpFile, HelpTopic); }

void TfBaseForm::FormHelp()
{
    if (HelpTopic != 0)
        mIndexClick();
    else
        Form::FormHelp();
}

void TfBaseForm::MidiPlayerNotify() { LoopMusic(MidiPlayer); }

// ---------------------------------------------------------------- hooks

void TfBaseForm::CardDragOver(TMAPaintBox*, QObject*, int, int, DragState, bool&) {}
void TfBaseForm::CardEndDrag(TMAPaintBox*, QObject*, int, int) {}
void TfBaseForm::CardDragDrop(TMAPaintBox*, QObject*, int, int) {}
void TfBaseForm::CardDblClick(TMAPaintBox*) {}

bool TfBaseForm::CardMouseDown(TMAPaintBox*, MouseButton, ShiftState, int, int) { return AcceptsInput(); }

std::vector<KeyPlace> TfBaseForm::KeyPlaces() { return {}; }
void TfBaseForm::KeyAct(const TablePlace&) {}
// Goes through the virtual KeyAct, so a game that overrides KeyAct alone has Return do the same as
// Space.
void TfBaseForm::KeyDefault(const TablePlace& place) { KeyAct(place); }
bool TfBaseForm::KeyLifts(const TablePlace&) { return false; }
std::vector<KeyPlace> TfBaseForm::KeyDropPlaces(const TablePlace&) { return {}; }
void TfBaseForm::KeyDrop(const TablePlace&, const TablePlace&) {}
QString TfBaseForm::CardDescription(const TMAPaintBox&) { return {}; }

void TfBaseForm::Announce(const QString& text) { status_->Say(text); }

std::vector<GraphicControl*> TfBaseForm::AccessibleControls()
{
    // Each control's words as they are now, set once so a screen reader hears of real changes only: a
    // card's face and where it lies, unless a place the keys reach names or describes it otherwise.
    std::map<GraphicControl*, std::pair<QString, QString>> words;
    for (TMAPaintBox* card : cards_)
        if (card) words[card] = {CardSpokenName(*card), CardDescription(*card)};
    const std::vector<KeyPlace> places = keys_->Places();
    for (const KeyPlace& place : places) {
        if (!place.Control) continue;
        auto& [name, description] =
            words.try_emplace(place.Control, place.Control->AccessibleName, place.Control->AccessibleDescription)
                .first->second;
        if (!place.Name.isEmpty()) name = place.Name;
        if (!place.Description.isEmpty()) description = place.Description;
    }
    for (auto& [control, text] : words) SetAccessibleText(*control, text.first, text.second);
    std::vector<GraphicControl*> controls = Form::AccessibleControls();
    for (GraphicControl* standIn : keys_->StandIns(places)) controls.push_back(standIn);
    controls.push_back(status_->Control());
    return controls;
}

void TfBaseForm::DealCards()
{
    for (int n = 0; n < CardCount; ++n) HideCard(n);
}

void TfBaseForm::GameCleared()
{
    SubUnit->ClearedGames[std::size_t(Tag)] = true;
    ResetGame();
    // Set after ResetGame, which clears it.
    Cleared = true;
    for (int n = 0; n < CardCount; ++n) HideCard(n);
}

TMAPaintBox* TfBaseForm::CreateCard()
{
    auto* card = new TMAPaintBox(this);
    card->SetParent(this);
    return card;
}

void TfBaseForm::FreeCard(TMAPaintBox* card) { delete card; }

void TfBaseForm::ShuffleDeck()
{
    Randomize();
    // Refilled in order before shuffling, so the previous deal has no influence. Suits run 0 to 3
    // and ranks 1 to 13: i = 40 gives suit 3, rank 2.
    for (int i = 0; i < 52; ++i) Deck[std::size_t(i)] = {i / 13, i % 13 + 1};
    ShuffleTopDown(std::span(Deck));
    for (int n = 51; n >= 0; --n)
        if (TMAPaintBox* card = Card(n)) {
            card->Suit = Deck[std::size_t(n)].Suit;
            card->Rank = Deck[std::size_t(n)].Rank;
            card->Invalidate();
        }
}

void TfBaseForm::ResetGame()
{
    Playing = false;
    Cleared = false;
    for (int n = 0; n < 52; ++n)
        if (TMAPaintBox* card = Card(n)) card->Active = 0;
    MidiPlayer->Close();
}

void TfBaseForm::CreateCards()
{
    for (int i = 0; i < 52; ++i) {
        TMAPaintBox* card = MakeCard(i);
        card->SetVisible(true);
        card->SetBounds(CardProto->Left(), CardProto->Top(), CardProto->Width(), CardProto->Height());
        // A later card comes in front of the earlier ones, so higher numbers start on top.
        card->BringToFront();
        card->OnPaint = CardProto->OnPaint;
        card->OnMouseDown = CardProto->OnMouseDown;
        card->OnDragOver = CardProto->OnDragOver;
        card->OnDragDrop = CardProto->OnDragDrop;
        card->OnEndDrag = CardProto->OnEndDrag;
        card->OnDblClick = CardProto->OnDblClick;
        card->SetEnabled(true);
    }
}

// ---------------------------------------------------------------- fixed operations

void TfBaseForm::CardPaint(GraphicControl* sender)
{
    auto* card = static_cast<TMAPaintBox*>(sender);
    switch (CardSize) {
    case 1: DrawBigCard(card); break;
    case 2: DrawMiniCard(card); break;
    // With any other CardSize, such as the initial 0, the card draws nothing.
    default: break;
    }
}

void TfBaseForm::MakeBackTexture(Image* image, int red, int green, int blue)
{
    // A generator of its own, started where the program's stands: the texture follows the seed, but no
    // texture moves the program's sequence, which Gap's re-deal and Clover's deal take where it stands.
    RandomGenerator looks(RandSeed());
    QImage texture(image->Width(), image->Height(), QImage::Format_RGB32);
    // A channel of 192 gives base 142 and pixels from 142 to 241; one of 20 gives base 0 and
    // pixels up to 99.
    const int br = TextureBase(red), bg = TextureBase(green), bb = TextureBase(blue);
    for (int y = 0; y < texture.height(); ++y) {
        // Format_RGB32 stores a pixel in 32 bits, which is what lets a scan line be written as
        // QRgb values.
        auto* line = reinterpret_cast<QRgb*>(texture.scanLine(y));
        for (int x = 0; x < texture.width(); ++x) {
            // The channels draw from one sequence, so changing their order would change the
            // texture made from a given seed.
            const int b = bb + looks.Next(100);
            const int g = bg + looks.Next(100);
            const int r = br + looks.Next(100);
            line[x] = qRgb(r, g, b);
        }
    }
    image->SetPicture(texture);
}

void TfBaseForm::HideCard(int n)
{
    // Moves the card and leaves its visible flag alone, so a later deal only has to move it back.
    if (TMAPaintBox* card = Card(n)) TSubUnit::MoveControl(card, kOffTableLeft, 0);
}
