/*
 * Turns presses on card controls into calls on the rules in Table and shows what they report back.
 * Mouse and keyboard both end in CardMouseDown, which speaks the outcome and then calls
 * Table.Click; during that call CardChanged and GaugeChanged copy the new state onto the controls,
 * and TableCleared starts the ending. LastTimer drives the ending, with EndStep choosing the frame
 * for each tick, until the frames run out or ResetGame stops it. InitGame has to come before
 * DealCards, as dealing neither clears a selection nor refills the gauge.
 */
#include "TfFifteen.h"

#include "FifteenGame.h"

#include "cards/ShowCard.h"
#include "cards/ProgramValues.h"
#include "cards/SubUnit.h"
#include "cards/CardNames.h"
#include "framework/Sound.h"
#include "platform/Controls.h"
#include "platform/Fonts.h"
#include "platform/Timer.h"
#include "platform/media/MediaPlayer.h"

namespace {
constexpr int kTileSize = 40;
constexpr int kCardWidth = 84, kCardHeight = 108;

// Places in columns of three, 100 pixels apart across and 125 down.
constexpr int kPlacesLeft = 10, kPlacesTop = 10, kColumnPitch = 100, kRowPitch = 125, kPerColumn = 3;
constexpr QPoint kStockAt(525, 260);
constexpr QPoint kGaugeAt(590, 220);
constexpr int kGaugeWidth = 17, kGaugeHeight = 32;
constexpr int kTickMs = 100;
constexpr int kEndFontPx = 67; // 50 points on a 96-dpi screen
} // namespace

TfFifteen::TfFifteen()
{
    UseGameRow(kFifteenGame);
    iBack->SetBounds(0, 0, kTileSize, kTileSize);

    // This control stays hidden: it only holds the lightened copy of the background tile, which
    // TileImage spreads over the window.
    iLastBack = new Image(this);
    iLastBack->SetName("iLastBack");
    iLastBack->SetBounds(0, 0, kTileSize, kTileSize);
    iLastBack->SetVisible(false);
    iLastBack->SetPicture(NewPicture(kTileSize, kTileSize));

    YamaGauge = new Gauge(this);
    YamaGauge->SetName("YamaGauge");
    YamaGauge->MaxValue = CloverTable::kStockCards;
    YamaGauge->SetBounds(kGaugeAt.x(), kGaugeAt.y(), kGaugeWidth, kGaugeHeight);
    YamaGauge->SetParent(this);
    YamaGauge->AccessibleName = QStringLiteral("山札の残り");
    YamaGauge->AccessibleRole = QAccessible::ProgressBar;

    LastTimer = new Timer(this, kTickMs);
    LastTimer->setObjectName("LastTimer");
    LastTimer->OnTimer = [this](Timer*) { LastTimerTimer(); };

    endFont_ = PixelFont("ＭＳ 明朝", kEndFontPx);
    endFont_.setItalic(true);
}

TfFifteen::~TfFifteen() = default;

QPoint TfFifteen::PlaceAt(int place)
{
    // Places fill a column downwards first: place 7 is column 2, row 1, at (210, 135). Place 15
    // stands alone at the top of the sixth column, which leaves the room below it for the stock.
    return {place / kPerColumn * kColumnPitch + kPlacesLeft, place % kPerColumn * kRowPitch + kPlacesTop};
}

// ---------------------------------------------------------------- events

void TfFifteen::FormShow()
{
    TfBaseForm::FormShow();
    YamaGauge->SetLeft(kOffTableLeft);
}

void TfFifteen::FormPaint()
{
    TfBaseForm::FormPaint();
    if (!Cleared) return;
    Canvas& canvas = FormCanvas();
    canvas.Brush = BrushStyle::Solid;
    canvas.BrushColor = Qt::white;
    canvas.FillRect({0, 0, ClientWidth(), ClientHeight()});
    WriteEnding(canvas, QStringLiteral("Congratulation !"));
}

void TfFifteen::FormRatioChanged()
{
    // The ending draws on the window without painting it, and the window has just been painted as
    // FormPaint says: its latest frame goes over that again.
    if (!LastTimer->Enabled() || EndStep == 0) return;
    // LastTimerTimer advances EndStep after drawing, so the frame on the screen is the one before
    // it. At 0 nothing has been drawn yet.
    const CloverEndingFrame frame = CloverEnding::Frame(EndStep - 1, EndMessage);
    if (frame.kind == CloverEndingFrame::Kind::Over) return;
    // During the words the tile still holds the last brightening, so the background comes back as
    // light as it was.
    TSubUnit::TileImage(this, iLastBack->Picture());
    if (frame.kind == CloverEndingFrame::Kind::Write) WriteEnding(FormCanvas(), frame.text);
}

void TfFifteen::FormClick()
{
    if (DebugMode) GameCleared();
}

void TfFifteen::LastTimerTimer()
{
    const CloverEndingFrame frame = CloverEnding::Frame(EndStep, EndMessage);
    switch (frame.kind) {
    case CloverEndingFrame::Kind::Brighten:
        Brighten(frame.amount);
        TSubUnit::TileImage(this, iLastBack->Picture());
        break;
    case CloverEndingFrame::Kind::Write:
        // The colour is kept in a member because repaints between ticks write with it as well.
        endColor_ = QColor(frame.grey, frame.grey, frame.grey);
        WriteEnding(FormCanvas(), frame.text);
        // Each word is said once, as it starts to show.
        if (CloverEnding::Frame(EndStep - 1, EndMessage).text != frame.text) Announce(frame.text);
        break;
    case CloverEndingFrame::Kind::Over:
        // Reached at step 301, one tick after the last drawn frame. Nothing is drawn here, so the
        // final text stays.
        LastTimer->SetEnabled(false);
        MidiPlayer->Close();
        break;
    }
    ++EndStep;
}

void TfFifteen::Brighten(int amount)
{
    // The amount is added to the untouched tile of iBack, not to the previous result, so the steps
    // don't pile up. A part of 100 shows 140 at amount 40 and is held at 255 at amount 200.
    const QImage& from = iBack->Picture();
    QImage to = iLastBack->Picture();
    for (int y = 0; y < kTileSize; ++y)
        for (int x = 0; x < kTileSize; ++x) {
            const QColor c = QColor::fromRgb(from.pixel(x, y));
            to.setPixel(x, y,
                        qRgb(std::min(c.red() + amount, 255), std::min(c.green() + amount, 255),
                             std::min(c.blue() + amount, 255)));
        }
    iLastBack->SetPicture(to);
}

void TfFifteen::WriteEnding(Canvas& canvas, const QString& text)
{
    canvas.Font = endFont_;
    canvas.FontColor = endColor_;
    canvas.Brush = BrushStyle::Solid;
    canvas.BrushColor = Qt::white;
    canvas.TextOut(CloverEnding::kTextLeft, CloverEnding::kTextTop, text);
}

// ---------------------------------------------------------------- hooks

void TfFifteen::CreateCards()
{
    for (int n = 0; n < CloverTable::kCards; ++n) {
        TMAPaintBox* card = MakeCard(n);
        card->SetEnabled(true);
        card->SetBounds(kOffTableLeft, 0, kCardWidth, kCardHeight);
        card->OnPaint = CardProto->OnPaint;
        card->OnMouseDown = CardProto->OnMouseDown;
        card->Active = 1;
    }
}

void TfFifteen::ShuffleDeck()
{
    CloverTable::ShuffleDeck(Deck);
    // The rules work on their own copy of suits and ranks, so a new order in Deck has no effect
    // until it is handed over.
    Table.TakeDeck(Deck);
}

void TfFifteen::InitGame()
{
    Table.Start();
    Repaint();
}

void TfFifteen::DealCards()
{
    Table.Deal();
    TSubUnit::MoveControl(YamaGauge, kGaugeAt.x(), kGaugeAt.y());
    Announce(QStringLiteral("配りました。16 枚と、山札 32 枚"));
}

bool TfFifteen::CardMouseDown(TMAPaintBox* sender, MouseButton button, ShiftState shift, int x, int y)
{
    // When the base class refuses the press, nothing is spoken and the rules don't see it.
    if (!TfBaseForm::CardMouseDown(sender, button, shift, x, y)) return false;
    // Said before the press: a win inside it starts the ending, which has its own words.
    AnnouncePress(sender->Tag);
    Table.Click(sender->Tag);
    return true;
}

void TfFifteen::AnnouncePress(int n)
{
    using Effect = CloverTable::Effect;
    const QString card = NameOf(n);
    // The sum as it would be with this card: 9 selected and a 4 pressed gives 13. It is spoken
    // only for number cards, as a face card's rank doesn't count.
    const int total = Table.SelSum + Table.Cards[std::size_t(n)].Rank;
    switch (Table.EffectOf(n)) {
    case Effect::Deselect: Announce(card + QStringLiteral("を選ぶのをやめました")); break;
    case Effect::Draw: Announce(QStringLiteral("山札から") + card + QStringLiteral("を置きました")); break;
    case Effect::Select:
        Announce(card + (Table.IsFaceCard(n) ? QStringLiteral("を選びました")
                                             : QStringLiteral("を選びました。合計 %1").arg(total)));
        break;
    case Effect::RemoveGroup: {
        QString group;
        // The pressed card is not selected yet at this point, so the loop finds the others and the
        // card is added once, at the end.
        for (int m : Table.Places)
            if (m != CloverTable::kEmpty && Table.Cards[std::size_t(m)].Selected) group += NameOf(m) + u'と';
        Announce(group + card + QStringLiteral("を取りました"));
        break;
    }
    case Effect::OffTable: break;
    case Effect::NoEmptyPlace: Announce(QStringLiteral("空いている場所がないので、山札から置けません")); break;
    case Effect::OtherSuit: Announce(card + QStringLiteral("は、選んでいるカードとマークがちがいます")); break;
    case Effect::FacesSelected: Announce(QStringLiteral("絵札を選んでいる間は、数のカードを選べません")); break;
    case Effect::NumbersSelected: Announce(QStringLiteral("数のカードを選んでいる間は、絵札を選べません")); break;
    case Effect::OverFifteen: Announce(card + QStringLiteral("を足すと %1 になり、15をこえます").arg(total)); break;
    }
}

QString TfFifteen::NameOf(int n) const
{
    const CloverCard& c = Table.Cards[std::size_t(n)];
    // The stock's card by what it is: a draw is said with the card it shows once drawn.
    return CardSpokenName(TCardRec{c.Suit, c.Rank});
}

// ---------------------------------------------------------------- the keyboard

std::vector<KeyPlace> TfFifteen::KeyPlaces()
{
    std::vector<KeyPlace> places;
    for (const TablePlace& at : Table.ActionablePlaces()) {
        if (at.kind == TablePlace::Kind::Stock) {
            // StockCard can't be -1 here, because ActionablePlaces lists the stock only when a
            // card lies on it.
            TMAPaintBox& card = CardAt(Table.StockCard());
            places.push_back({at, card.BoundsRect(), &card, QStringLiteral("山札"),
                              QStringLiteral("残り %1 枚").arg(Table.StockLeft)});
        } else {
            TMAPaintBox& card = CardAt(at.index);
            places.push_back({at, card.BoundsRect(), &card, {}, CardDescription(card)});
        }
    }
    return places;
}

void TfFifteen::KeyAct(const TablePlace& place)
{
    const int n = place.kind == TablePlace::Kind::Stock ? Table.StockCard() : place.index;
    // Going through the mouse handler gives a key press the same checks and the same spoken words
    // as a click.
    if (n >= 0) CardMouseDown(&CardAt(n), MouseButton::Left, {}, 0, 0);
}

QString TfFifteen::CardDescription(const TMAPaintBox& card)
{
    const CloverCard& c = Table.Cards[std::size_t(card.Tag)];
    if (c.Where == CloverWhere::Stock) return QStringLiteral("山札");
    if (c.Where != CloverWhere::Place) return {};
    // Counted from one for the listener: place 7 is row 2, third card along.
    return QStringLiteral("%1 段目の %2 枚目").arg(c.Place % kPerColumn + 1).arg(c.Place / kPerColumn + 1);
}

void TfFifteen::GameCleared()
{
    TfBaseForm::GameCleared();
    // The cards leave the table first, as the ending is drawn on the window itself.
    Table.ClearTable();
    endFont_ = PixelFont("ＭＳ 明朝", kEndFontPx);
    endFont_.setItalic(true);
    // Until the first word sets a grey, a repaint that writes the closing text does so in white on
    // white.
    endColor_ = Qt::white;
    iLastBack->SetPicture(iBack->Picture());
    // Drawn once and kept, since asking Random again at each tick could change the word halfway
    // through its fade.
    EndMessage = CloverEnding::ChooseFirstWord();
    EndStep = 0;
    LastTimer->SetEnabled(true);
    PlayMusic(MidiPlayer, "FifteenE");
    Announce(QStringLiteral("クリア！ 背景が明るくなって、ことばが順に出ます"));
}

void TfFifteen::ResetGame()
{
    TfBaseForm::ResetGame();
    YamaGauge->SetLeft(kOffTableLeft);
    // An ending still running would draw over the next game and close its music at its end.
    LastTimer->SetEnabled(false);
    // With no card active, EffectOf answers OffTable for all of them, so clicks do nothing and the
    // keyboard finds no places.
    Table.Reset();
}

// ---------------------------------------------------------------- the rules' view

void TfFifteen::CardChanged(int n)
{
    TMAPaintBox* card = Card(n);
    // The rules may report a card that has no control; its state stays in Table and there is
    // nothing to move.
    if (!card) return;
    const CloverCard& c = Table.Cards[std::size_t(n)];
    QPoint at(kOffTableLeft, 0);
    if (c.Where == CloverWhere::Place)
        at = PlaceAt(c.Place);
    else if (c.Where == CloverWhere::Stock)
        at = kStockAt;
    ShowCard(card, c, at);
}

void TfFifteen::GaugeChanged()
{
    YamaGauge->SetProgress(Table.StockLeft);
    YamaGauge->AccessibleDescription = QStringLiteral("%1 枚").arg(Table.StockLeft);
}

// PickCard makes this call as its last step, so GameCleared can empty the table inside it without
// disturbing the pick.
void TfFifteen::TableCleared() { GameCleared(); }
