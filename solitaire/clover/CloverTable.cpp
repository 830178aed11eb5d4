/*
 * Keeps one game in Cards, Places and SelSum and reports changes to the view as they are made.
 * Click sorts a press into deselecting, drawing or picking; PickEffect judges a pick without
 * changing anything, so EffectOf can tell the outcome beforehand. Places and each card's Where and
 * Place describe the same layout from two sides and have to change together. Start comes before
 * Deal, which leaves selection, sum and gauge alone. The ending is a pure function from tick to
 * frame, so a frame can be asked for again.
 */
#include "CloverTable.h"

#include "core/Shuffle.h"
#include "core/Random.h"

#include <cstdlib>

void CloverTable::ShuffleDeck(std::array<TCardRec, 52>& deck)
{
    constexpr int kNumberCards = 36; // aces to nines of four suits
    // Entry 35 becomes suit 3, rank 9, and entry 36 suit 0, rank 36 / 4 + 2 = 11, which skips the
    // tens. Entries 48 to 51 are neither filled nor shuffled.
    for (int i = 0; i < kCards; ++i) deck[std::size_t(i)] = {i % 4, i < kNumberCards ? i / 4 + 1 : i / 4 + 2};
    ShuffleTopDown(std::span(deck).first(kCards));
}

void CloverTable::TakeDeck(const std::array<TCardRec, 52>& deck)
{
    for (int n = 0; n < kCards; ++n) {
        At(n).Suit = deck[std::size_t(n)].Suit;
        At(n).Rank = deck[std::size_t(n)].Rank;
        view_.CardChanged(n);
    }
}

void CloverTable::Start()
{
    SelSum = 0;
    StockLeft = kStockCards;
    Places.fill(kEmpty);
    for (int n = 0; n < kCards; ++n) {
        At(n).Active = 1;
        // A card still selected when the last game stopped would otherwise take its rank off the new
        // game's sum when it is clicked.
        At(n).Selected = 0;
        Put(n, CloverWhere::Off);
    }
    view_.GaugeChanged();
}

void CloverTable::Deal()
{
    for (int n = 0; n < kCards; ++n) {
        At(n).Active = 1;
        At(n).FaceUp = n < kPlaces ? 1 : 0;
        if (n < kPlaces) {
            Places[std::size_t(n)] = n;
            Put(n, CloverWhere::Place, n);
        } else {
            Put(n, n == kFirstStock ? CloverWhere::Stock : CloverWhere::Off);
        }
    }
}

void CloverTable::Reset()
{
    for (int n = 0; n < kCards; ++n) {
        At(n).Active = 0;
        view_.CardChanged(n);
    }
}

void CloverTable::ClearTable()
{
    Places.fill(kEmpty);
    for (int n = 0; n < kCards; ++n) Put(n, CloverWhere::Off);
}

// The tests run in the same order as in Click, so what is announced or offered to the keyboard
// matches what a press does.
CloverTable::Effect CloverTable::EffectOf(int n) const
{
    const CloverCard& c = Cards[std::size_t(n)];
    if (!c.Active || c.Where == CloverWhere::Off) return Effect::OffTable;
    if (c.Selected) return Effect::Deselect;
    if (!c.FaceUp) {
        for (int m : Places)
            if (m == kEmpty) return Effect::Draw;
        return Effect::NoEmptyPlace;
    }
    return PickEffect(n);
}

// Card n must not be selected itself, or the loop would count it towards its own group.
CloverTable::Effect CloverTable::PickEffect(int n) const
{
    const int suit = Cards[std::size_t(n)].Suit;
    int faces = 0, numbers = 0;
    for (int m : Places) {
        if (m == kEmpty || !Cards[std::size_t(m)].Selected) continue;
        if (Cards[std::size_t(m)].Suit != suit) return Effect::OtherSuit;
        ++(IsFaceCard(m) ? faces : numbers);
    }
    if (IsFaceCard(n)) {
        if (numbers > 0) return Effect::NumbersSelected;
        return faces == 2 ? Effect::RemoveGroup : Effect::Select; // the jack, queen and king of the suit
    }
    if (faces > 0) return Effect::FacesSelected;
    // With 7 and 5 selected SelSum is 12: a 3 makes 15 and completes the group, a 2 makes 14 and
    // joins, a 4 makes 16 and is refused.
    const int total = Cards[std::size_t(n)].Rank + SelSum;
    if (total > kSum) return Effect::OverFifteen;
    return total == kSum ? Effect::RemoveGroup : Effect::Select;
}

void CloverTable::Click(int n)
{
    const CloverCard& c = Cards[std::size_t(n)];
    if (!c.Active || c.Where == CloverWhere::Off) return;
    if (c.Selected)
        Deselect(n);
    else if (!c.FaceUp)
        DrawFromStock(n);
    else
        PickCard(n);
}

std::vector<TablePlace> CloverTable::ActionablePlaces() const
{
    std::vector<TablePlace> places;
    for (int m : Places)
        if (m != kEmpty && Acts(EffectOf(m))) places.push_back(TablePlace::OfCard(m));
    if (const int stock = StockCard(); stock >= 0 && Acts(EffectOf(stock)))
        places.push_back({TablePlace::Kind::Stock, 0});
    return places;
}

int CloverTable::StockCard() const
{
    for (int n = kFirstStock; n < kCards; ++n)
        if (Cards[std::size_t(n)].Where == CloverWhere::Stock) return n;
    return -1;
}

void CloverTable::Deselect(int n)
{
    // Face cards never entered the sum in PickCard, so they must not be taken out of it here.
    if (!IsFaceCard(n)) SelSum -= At(n).Rank;
    At(n).Selected = 0;
    view_.CardChanged(n);
}

void CloverTable::DrawFromStock(int n)
{
    int p = 0;
    while (p < kPlaces && Places[std::size_t(p)] != kEmpty) ++p;
    if (p == kPlaces) return;
    At(n).FaceUp = 1;
    Places[std::size_t(p)] = n;
    Put(n, CloverWhere::Place, p);
    // Drawing card 16 brings 17 onto the stock. Card 47 has no successor, so after it the stock is
    // empty.
    if (n != kLastCard) Put(n + 1, CloverWhere::Stock);
    --StockLeft;
    view_.GaugeChanged();
}

void CloverTable::PickCard(int n)
{
    const Effect effect = PickEffect(n);
    if (!Acts(effect)) return;
    // The completing card is selected too, since RemoveSelected takes away only selected cards.
    // Its rank is not added, because the removal sets the sum to 0.
    Select(n);
    if (effect == Effect::RemoveGroup)
        RemoveSelected();
    else if (!IsFaceCard(n))
        SelSum += At(n).Rank;
    bool empty = true;
    for (int m : Places) empty = empty && m == kEmpty;
    // The stock's lower cards lie off the table like removed ones, so this holds with cards left there.
    if (empty && Cards[kLastCard].Where == CloverWhere::Off) view_.TableCleared();
}

void CloverTable::RemoveSelected()
{
    SelSum = 0;
    for (int& m : Places) {
        if (m == kEmpty || !At(m).Selected) continue;
        // m refers to the slot in Places, so the card number is copied before the slot is emptied.
        const int n = m;
        m = kEmpty;
        At(n).Selected = 0; // the sum was cleared above: this is not Deselect
        Put(n, CloverWhere::Off);
    }
}

void CloverTable::Select(int n)
{
    At(n).Selected = 1;
    view_.CardChanged(n);
}

void CloverTable::Put(int n, CloverWhere where, int place)
{
    At(n).Where = where;
    At(n).Place = where == CloverWhere::Place ? place : -1;
    view_.CardChanged(n);
}

// ---------------------------------------------------------------- the ending

QString CloverEnding::ChooseFirstWord()
{
    static const char* const kWords[] = {"ConConCon", "Connect", "Contest"};
    return QString::fromLatin1(kWords[Random(3)]);
}

CloverEndingFrame CloverEnding::Frame(int a, const QString& firstWord)
{
    using Kind = CloverEndingFrame::Kind;
    // The amount climbs from 0 at tick 0 to 200 at tick 50. The greys below stay within 55 to 255:
    // the first word goes from 251 at tick 51 to 55 at tick 100 and back to 255 at tick 150, and
    // the last one ends at 1255 - 1200 = 55.
    if (a <= kBrightenTicks) return {Kind::Brighten, 4 * a, 0, {}};
    if (a <= 150) return {Kind::Write, 0, std::abs(100 - a) * 4 + 55, firstWord};
    if (a <= 250) return {Kind::Write, 0, std::abs(200 - a) * 4 + 55, QStringLiteral("じゃなくて・・・")};
    if (a <= kLastTick) return {Kind::Write, 0, 1255 - 4 * a, QStringLiteral("Congratulation !")};
    return {};
}
