#include "TfNewCouple.h"

#include "CoupleGame.h"

#include "cards/ShowCard.h"
#include "cards/CardDraw.h"
#include "cards/SubUnit.h"
#include "cards/CardNames.h"
#include "framework/Sound.h"
#include "platform/Controls.h"
#include "platform/Timer.h"
#include "platform/media/MediaPlayer.h"

namespace {
constexpr int kCardWidth = 62, kCardHeight = 82;
constexpr QRect kMainBackStart(40, 192, 41, 41);

// The grid: 80 pixels a column and 100 a row from (10, 10), so cards lie 18 pixels apart.
constexpr int kSlotLeft = 10, kSlotTop = 10, kColumnPitch = 80, kRowPitch = 100;
// A stock card enters on the bottom row, just beyond its right end.
constexpr int kStockEntryTop = kSlotTop + 3 * kRowPitch;
// A sliding card that has gone this far off the left edge jumps to the right end of the row above.
constexpr int kWrapBelowLeft = -110;

constexpr int kTickMs = 100;
} // namespace

TfNewCouple::TfNewCouple()
{
    UseGameRow(kCoupleGame);
    iBack->SetBounds(0, 0, 80, 100);

    iMainBack = new Image(this);
    iMainBack->SetName("iMainBack");
    iMainBack->SetBounds(kMainBackStart.x(), kMainBackStart.y(), kMainBackStart.width(), kMainBackStart.height());
    iMainBack->SetParent(this);

    // Never parented: a buffer, not something on the table.
    iCard = new Image(this);
    iCard->SetName("iCard");
    iCard->SetBounds(kOffTableLeft, 0, kCardWidth, kCardHeight);
    iCard->SetVisible(false);
    iCard->MakeWindowPicture(kCardWidth, kCardHeight);

    Timer1 = new Timer(this, kTickMs);
    Timer1->setObjectName("Timer1");
    Timer1->OnTimer = [this](Timer*) { Timer1Timer(); };

    LastTimer = new Timer(this, kTickMs);
    LastTimer->setObjectName("LastTimer");
    LastTimer->OnTimer = [this](Timer*) { LastTimerTimer(); };
}

TfNewCouple::~TfNewCouple() = default;

QPoint TfNewCouple::SlotPlace(int s)
{
    return {kSlotLeft + kColumnPitch * CoupleTable::ColumnOf(s), kSlotTop + kRowPitch * CoupleTable::RowOf(s)};
}

// ---------------------------------------------------------------- events

void TfNewCouple::FormCreate()
{
    TfBaseForm::FormCreate();
    CardProto->SetBounds(kOffTableLeft, 0, kCardWidth, kCardHeight);
}

void TfNewCouple::Timer1Timer()
{
    TMAPaintBox* card = Card(MovingCard);
    // A held command ends the gap closing here: it starts anew or closes the window anyway.
    if (!card || CommandHeld()) {
        StopSlide(false);
        return;
    }
    // One column a tick, right to left, row by row upwards. Slots and entry points all lie on the
    // column raster, so the card stops exactly on its slot.
    int left = card->Left() - kColumnPitch, top = card->Top();
    if (left < kWrapBelowLeft) {
        left = (Width() / kColumnPitch) * kColumnPitch + kSlotLeft;
        top -= kRowPitch;
    }
    TSubUnit::MoveControl(card, left, top);
    const QPoint target = SlotPlace(TargetSlot);
    if (target.x() >= left && target.y() >= top) StopSlide(true);
}

void TfNewCouple::LastTimerTimer()
{
    Finale.Step(ClientWidth(), ClientHeight(), iCard->Width());
    const CouplePairFlight& f = PairFlight;
    TSubUnit::TileImage(iMainBack, iBack->Picture());
    if (f.PairIndex >= 0 && f.PairIndex + 1 < CoupleTable::kCards) {
        Canvas& back = iMainBack->PictureCanvas();
        const int w = iCard->Width(), h = iCard->Height();
        const Rect whole = TSubUnit::MakeRect(0, 0, w, h);
        auto drawCard = [&](int removedAt, int x, int y) {
            TMAPaintBox* card = Card(Table.Removed[std::size_t(removedAt)]);
            if (!card) return;
            DrawMiniCardOnImage(iCard, card);
            back.CopyRect(TSubUnit::MakeRect(x, y, w, h), iCard->PictureCanvas(), whole);
        };
        drawCard(f.PairIndex, f.X1, f.Y1);
        drawCard(f.PairIndex + 1, f.X2, f.Y2);
    }
    Canvas& canvas = FormCanvas();
    canvas.Mode = CopyMode::Copy;
    canvas.Draw(0, 0, iMainBack->Picture());
}

// ---------------------------------------------------------------- hooks

void TfNewCouple::InitGame()
{
    iMainBack->SetBounds(kOffTableLeft, 0, 1, 1);
    LastTimer->SetEnabled(false);
    Table.Clear();
}

void TfNewCouple::DealCards()
{
    TfBaseForm::DealCards();
    Table.Deal(Deck);
    Announce(QStringLiteral("配りました。横 5 枚、縦 4 段の 20 枚"));
}

void TfNewCouple::ResetGame()
{
    TfBaseForm::ResetGame();
    // A slide in progress ends here, and the gap closing that waits for it stops with it.
    StopSlide(false);
    LastTimer->SetEnabled(false);
    Table.Reset();
}

void TfNewCouple::GameCleared()
{
    TfBaseForm::GameCleared();
    const int w = ClientWidth(), h = ClientHeight();
    iMainBack->SetBounds(0, 0, w, h);
    // Starts as the table looks, so nothing flashes before the first tick.
    iMainBack->MakeWindowPicture(w, h);
    TSubUnit::TileImage(iMainBack, iBack->Picture());
    LastTimer->SetEnabled(true);
    MidiPlayer->Close();
    PlayMusic(MidiPlayer, "CoupleE");
    Announce(QStringLiteral("クリア！ 取ったカップルが順に現れて、回りながら落ちていきます"));
}

bool TfNewCouple::CardMouseDown(TMAPaintBox* sender, MouseButton button, ShiftState shift, int x, int y)
{
    if (!TfBaseForm::CardMouseDown(sender, button, shift, x, y)) return false;
    if (Timer1->Enabled()) return false;
    BusyScope busy(*this); // the gap closing slides cards and may end in a win
    AnnouncePress(sender->Tag);
    Table.Click(sender->Tag);
    return true;
}

void TfNewCouple::AnnouncePress(int p)
{
    using Effect = CoupleTable::Effect;
    const auto name = [this](int k) { return CardSpokenName(CardAt(k)); };
    const int s = Table.SelectedCard();
    switch (Table.EffectOf(p)) {
    case Effect::Deselect: Announce(name(p) + QStringLiteral("を選ぶのをやめました")); break;
    case Effect::Select: Announce(name(p) + QStringLiteral("を選びました")); break;
    case Effect::TakePair: Announce(name(s) + QStringLiteral("と") + name(p) + QStringLiteral("を取りました")); break;
    case Effect::NotOnGrid: break;
    case Effect::NotTouching:
        Announce(name(p) + QStringLiteral("は") + name(s) + QStringLiteral("のとなりではありません"));
        break;
    case Effect::OtherRank:
        Announce(name(p) + QStringLiteral("は") + name(s) + QStringLiteral("と数がちがいます"));
        break;
    }
}

// ---------------------------------------------------------------- the keyboard

std::vector<KeyPlace> TfNewCouple::KeyPlaces()
{
    std::vector<KeyPlace> places;
    // A click is not taken while a card slides, and neither is a key.
    if (Timer1->Enabled()) return places;
    for (const TablePlace& at : Table.ActionablePlaces()) {
        TMAPaintBox& card = CardAt(at.index);
        places.push_back({at, card.BoundsRect(), &card, {}, CardDescription(card)});
    }
    return places;
}

void TfNewCouple::KeyAct(const TablePlace& place)
{
    if (place.kind == TablePlace::Kind::Card) CardMouseDown(&CardAt(place.index), MouseButton::Left, {}, 0, 0);
}

QString TfNewCouple::CardDescription(const TMAPaintBox& card)
{
    const int slot = Table.CardPos[std::size_t(card.Tag)];
    if (!CoupleTable::IsSlot(slot)) return {};
    return QStringLiteral("%1 段目の %2 枚目").arg(CoupleTable::RowOf(slot) + 1).arg(CoupleTable::ColumnOf(slot) + 1);
}

// ---------------------------------------------------------------- the rules' view

void TfNewCouple::CardChanged(int k)
{
    TMAPaintBox* card = Card(k);
    if (!card) return;
    const CoupleCard& c = Table.Cards[std::size_t(k)];
    const int pos = Table.CardPos[std::size_t(k)];
    ShowCard(card, c, CoupleTable::IsSlot(pos) ? SlotPlace(pos) : QPoint(kOffTableLeft, 0));
}

bool TfNewCouple::SlideCard(int k, int slot)
{
    TMAPaintBox* card = Card(k);
    if (!card) return false;
    MovingCard = k;
    TargetSlot = slot;
    if (card->Left() == kOffTableLeft)
        TSubUnit::MoveControl(card, (Width() / kColumnPitch + 1) * kColumnPitch + kSlotLeft, kStockEntryTop);
    // The timer moves the card; the pause only waits for it to stop.
    arrived_ = false;
    PauseWhile(*Timer1);
    return arrived_;
}

void TfNewCouple::StopSlide(bool arrived)
{
    arrived_ = arrived;
    Timer1->SetEnabled(false);
}
