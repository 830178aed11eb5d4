/*
 * Keeps the piles of a Klondike game and applies its rules, telling a view what changed instead of
 * drawing. A pile is a chain in which Child names the card lying on top, while the kind of pile is
 * read from a card's position, so a move must keep both in step. Press turns a card or permits a
 * drag. The Accepts methods judge a drop; DropOnCard and DropOnTable then carry it out without
 * judging it again. StockList stays as it is during a pass, and Recycle replaces it with the
 * waste.
 */
#include "KlondikeTable.h"

// ---------------------------------------------------------------- small steps

void KlondikeTable::MoveCard(int n, QPoint p)
{
    At(n).Left = p.x();
    At(n).Top = p.y();
    view_.CardChanged(n);
}

void KlondikeTable::BringToFront(int n)
{
    At(n).Front = ++frontStamp_;
    view_.CardChanged(n);
}

void KlondikeTable::SetChild(int n, int child)
{
    At(n).Child = child;
    view_.CardChanged(n);
}

// Links run only upwards, so the card underneath has to be searched for; kNone means that n starts
// its chain.
int KlondikeTable::CardBelow(int n) const
{
    for (int c = 0; c < kCards; ++c)
        if (Cards[std::size_t(c)].Child == n) return c;
    return kNone;
}

int KlondikeTable::FindCardByCode(int code) const
{
    for (int c = 0; c < kCards; ++c)
        if (CardCode({Cards[std::size_t(c)].Suit, Cards[std::size_t(c)].Rank}) == code) return c;
    return kNone;
}

// Card n must already be in its final place, because each child is set from its parent: with a
// step of 15, a card at 100 puts the next at 115, then 130.
void KlondikeTable::MoveChildren(int n)
{
    // Bounded by the number of cards, so links that ever formed a ring cannot hang the window.
    for (int steps = 0; steps < kCards && At(n).Child != kNone; ++steps) {
        const int child = At(n).Child;
        if (child < 0 || child >= kCards || !view_.HasCard(child)) {
            view_.LinkedCardMissing(child);
            return;
        }
        BringToFront(child);
        MoveCard(child, {At(n).Left, At(n).Top + Geometry.CardStep});
        n = child;
    }
}

int KlondikeTable::ColumnOf(int n) const
{
    if (IsOff(n) || !InTableau(n)) return kNone;
    const int k = (Cards[std::size_t(n)].Left - Geometry.LeftMargin) / Geometry.ColumnPitch;
    return k >= 0 && k < kColumns ? k : kNone;
}

int KlondikeTable::RowOf(int n) const
{
    return ColumnOf(n) == kNone ? kNone : (Cards[std::size_t(n)].Top - Geometry.TableauTop) / Geometry.CardStep;
}

int KlondikeTable::FoundationOf(int n) const
{
    if (IsOff(n) || !OnFoundation(n)) return kNone;
    const int f = (Cards[std::size_t(n)].Left - Geometry.FoundationsStart()) / Geometry.ColumnPitch;
    return f < kFoundations ? f : kNone;
}

// ---------------------------------------------------------------- places

std::vector<TablePlace> KlondikeTable::ActionablePlaces() const
{
    std::vector<TablePlace> places;
    if (StockCount > 0)
        places.push_back(kStock);
    else if (WasteCount > 0)
        places.push_back(kRecycle);
    for (int n = 0; n < kCards; ++n) {
        const KlondikeCard& card = Cards[std::size_t(n)];
        // The stock's own card is the stock place above; a card off the table cannot be pressed.
        const bool turns = card.Active != 0 && card.FaceUp == 0 && n < kTableauCards;
        if (!IsOff(n) && (turns || MayDrag(n))) places.push_back(TablePlace::OfCard(n));
    }
    return places;
}

std::vector<TablePlace> KlondikeTable::DropPlaces(int d) const
{
    std::vector<TablePlace> places;
    if (IsOff(d) || !MayDrag(d)) return places;
    const auto takes = [&](const TablePlace& place) {
        const int t = CardAtPlace(place);
        if (t != kNone) return AcceptsOnCard(t, d);
        const QPoint p = PlacePoint(place);
        return AcceptsOnTable(p.x(), p.y(), d);
    };
    // A card's own column or foundation never takes it: what lies there is the card itself or ranks
    // below it.
    for (int k = 0; k < kColumns; ++k)
        if (takes(Column(k))) places.push_back(Column(k));
    for (int f = 0; f < kFoundations; ++f)
        if (takes(Foundation(f))) places.push_back(Foundation(f));
    return places;
}

int KlondikeTable::CardAtPlace(const TablePlace& place) const
{
    for (int n = 0; n < kCards; ++n) {
        if (place.kind == TablePlace::Kind::Column && ColumnOf(n) == place.index &&
            Cards[std::size_t(n)].Child == kNone)
            return n;
        // A covered foundation card is off the table, which FoundationOf rejects, so no Child test
        // is needed here.
        if (place.kind == TablePlace::Kind::Foundation && FoundationOf(n) == place.index) return n;
    }
    return kNone;
}

QRect KlondikeTable::PlaceRect(const TablePlace& place) const
{
    const QPoint corner = place.kind == TablePlace::Kind::Column ? Geometry.TableauPlace(place.index, 0)
                                                                 : Geometry.FoundationPlace(place.index);
    return {corner, QSize(Geometry.CardWidth, Geometry.CardHeight)};
}

// ---------------------------------------------------------------- games

void KlondikeTable::Reset()
{
    for (int n = 0; n < kCards; ++n) {
        KlondikeCard& card = At(n);
        if (card.Child == kNone && card.Active == 0) continue;
        card.Child = kNone;
        card.Active = 0;
        view_.CardChanged(n);
    }
}

void KlondikeTable::ClearTable()
{
    for (int n = 0; n < kCards; ++n)
        if (!IsOff(n)) MoveOff(n);
}

void KlondikeTable::Deal(const std::array<TCardRec, kCards>& deck)
{
    for (int n = 0; n < kCards; ++n) {
        At(n).Suit = deck[std::size_t(n)].Suit;
        At(n).Rank = deck[std::size_t(n)].Rank;
    }
    // Cards go out column by column: column 2 gets 3, 4 and 5, linked in that order, with only 5
    // face up and active. Press relies on this numbering to tell tableau cards from stock cards.
    int n = 0;
    for (int column = 0; column < kColumns; ++column)
        for (int row = 0; row <= column; ++row, ++n) {
            KlondikeCard& card = At(n);
            const bool last = row == column;
            card.FaceUp = last ? 1 : 0;
            card.Active = last ? 1 : 0;
            card.Child = last ? kNone : n + 1;
            card.Left = Geometry.TableauPlace(column, row).x();
            card.Top = Geometry.TableauPlace(column, row).y();
            // Also reports the card to the view, so it comes after the fields are set.
            BringToFront(n);
        }
    for (; n < kCards; ++n) {
        StockList[std::size_t(n - kTableauCards)] = n;
        KlondikeCard& card = At(n);
        card.FaceUp = 0;
        card.Active = 1;
        card.Child = kNone;
        const QPoint p = n == kTableauCards ? Geometry.StockPlace() : QPoint(kOffLeft, 0);
        MoveCard(n, p);
    }
    StockCount = kStockCards;
    WasteCount = 0;
    StockPassSize = kStockCards;
    view_.UpdateGauge();
}

// ---------------------------------------------------------------- input

bool KlondikeTable::MayDrag(int n) const
{
    const KlondikeCard& card = Cards[std::size_t(n)];
    // In the tableau a face-up card may leave with its whole chain; elsewhere a card with another
    // linked on it stays put.
    return card.Active != 0 && card.FaceUp != 0 && (InTableau(n) || card.Child == kNone);
}

// True means that a drag may start. Turning a card gives false, so a freshly turned tableau card
// needs a second press to be dragged.
bool KlondikeTable::Press(int n)
{
    KlondikeCard& card = At(n);
    if (card.Active == 0) return false;
    if (card.FaceUp) return MayDrag(n);
    if (n < kTableauCards) {
        card.FaceUp = 1;
        view_.CardChanged(n);
    } else {
        TurnStock(n);
    }
    return false;
}

void KlondikeTable::HideChainBelow(int top)
{
    for (int n = top, steps = 0; n != kNone && steps < kCards; ++steps) {
        const int below = CardBelow(n);
        At(n).Child = kNone;
        MoveOff(n);
        n = below;
    }
}

// StockPassSize - StockCount is the index of the stock's top card, and s must be that card. With
// 24 cards and three per turn, the first turn takes entries 0 to 2, puts entry 3 on the stock's
// place and leaves StockCount at 21, so the next turn starts at 24 - 21 = 3.
void KlondikeTable::TurnStock(int s)
{
    if (WasteCount > 0) HideChainBelow(WasteList[std::size_t(WasteCount - 1)]);

    std::array<int, kListSize> turned{};
    int count = 0;
    turned[std::size_t(count++)] = s;
    At(s).FaceUp = 1;
    MoveCard(s, Geometry.WastePlace());
    BringToFront(s);
    if (NumOfTurnCard > 1) {
        for (int i = 1; i <= NumOfTurnCard - 1; ++i) {
            // A short stock turns what it has: with two cards left and three per turn, 2 < 3 ends
            // the loop at i = 2.
            if (StockCount < i + 1) break;
            const int c = StockList[std::size_t(StockPassSize - StockCount + i)];
            At(c).FaceUp = 1;
            MoveCard(c, Geometry.WastePlace() + QPoint(Geometry.ColumnPitch * i / 5, 0));
            BringToFront(c);
            turned[std::size_t(count++)] = c;
        }
        for (int i = 0; i + 1 < count; ++i) SetChild(turned[std::size_t(i)], turned[std::size_t(i + 1)]);
    }
    if (StockCount > NumOfTurnCard)
        MoveCard(StockList[std::size_t(StockPassSize - StockCount + NumOfTurnCard)], Geometry.StockPlace());

    // The counts change only now, because the index sums above need the old StockCount.
    for (int i = 0; i < count; ++i) {
        WasteList[std::size_t(WasteCount)] = StockList[std::size_t(StockPassSize - StockCount)];
        --StockCount;
        ++WasteCount;
    }
    view_.UpdateGauge();
}

void KlondikeTable::Recycle()
{
    if (WasteCount == 0) return;
    for (int i = 1; i <= NumOfTurnCard && WasteCount - i >= 0; ++i) {
        const int c = WasteList[std::size_t(WasteCount - i)];
        At(c).Child = kNone;
        MoveOff(c);
    }
    // Must follow the loop, which takes entry 0 off as well when the waste is small. The order is
    // kept, so the card turned first comes first again.
    MoveCard(WasteList[0], Geometry.StockPlace());
    for (int i = 0; i < WasteCount; ++i) {
        At(WasteList[std::size_t(i)]).FaceUp = 0;
        view_.CardChanged(WasteList[std::size_t(i)]);
    }
    StockList = WasteList;
    StockCount = WasteCount;
    WasteCount = 0;
    view_.UpdateGauge();
    // Cards played from the waste are not in the new pass: with 20 left, the index restarts at 20
    // - 20 = 0.
    StockPassSize = StockCount;
}

// ---------------------------------------------------------------- drag and drop

bool KlondikeTable::AcceptsOnCard(int t, int d) const
{
    const KlondikeCard& target = Cards[std::size_t(t)];
    const KlondikeCard& dragged = Cards[std::size_t(d)];
    if (InStockOrWaste(t)) return false;
    // Only the free end of a pile takes a card: a drop on a covered card would leave the cards that
    // covered it lying in place without a link.
    if (target.Child != kNone) return false;
    bool accept;
    // Foundations build up in suit with single cards, a 5 on a 4; columns build down in
    // alternating colours, a 7 on an 8.
    if (InTopRow(t))
        accept = dragged.Child == kNone && dragged.Suit == target.Suit && dragged.Rank == target.Rank + 1;
    else
        accept = SuitColor[std::size_t(dragged.Suit)] != SuitColor[std::size_t(target.Suit)] &&
                 dragged.Rank == target.Rank - 1;
    return accept && target.FaceUp != 0;
}

bool KlondikeTable::AcceptsOnTable(int x, int y, int d) const
{
    const KlondikeGeometry& g = Geometry;
    if (x < g.LeftMargin || x >= 7 * g.ColumnPitch + g.LeftMargin) return false;
    // The remainder is the offset within a column: with a pitch of 80 and cards 70 wide, 155
    // leaves 75 and misses the card place.
    const bool overCardPlace = (x - g.LeftMargin) % g.ColumnPitch < g.CardWidth;
    switch (Cards[std::size_t(d)].Rank) {
    case kKing: return g.TableauTop < y && y < g.TableauTop + g.CardHeight && overCardPlace;
    case kAce:
        return KlondikeGeometry::kTopRowTop < y && y < g.CardHeight + KlondikeGeometry::kTopRowTop && overCardPlace &&
               3 * g.ColumnPitch <= x - g.LeftMargin && x - g.LeftMargin < 7 * g.ColumnPitch;
    default: return false;
    }
}

// Must run while d still stands at its source: its position tells waste from foundation and is
// where a covered foundation card returns.
void KlondikeTable::DetachFromSource(int d)
{
    if (InTopRow(d)) {
        if (Cards[std::size_t(d)].Left < Geometry.WasteAreaEnd()) {
            --WasteCount;
            view_.UpdateGauge();
            // While the fan has cards left, the next one is already showing; after its last card,
            // the one turned before comes back onto the table.
            if (!LiesOnCard(d) && WasteCount > 0)
                MoveCard(WasteList[std::size_t(WasteCount - 1)], Geometry.WastePlace());
        } else if (OnFoundation(d)) {
            const int below = CardBelow(d);
            // DropOnCard took this card off the table but kept its link to d, which is how it is
            // found again.
            if (below != kNone) MoveCard(below, {At(d).Left, At(d).Top});
        }
    }
    const int below = CardBelow(d);
    if (below != kNone) {
        At(below).Child = kNone;
        // Lets the next Press turn the uncovered card if it is still face down.
        At(below).Active = 1;
        view_.CardChanged(below);
    }
}

bool KlondikeTable::DropOnCard(int t, int d)
{
    DetachFromSource(d);
    BringToFront(d);
    if (InTableau(t)) {
        MoveCard(d, {At(t).Left, At(t).Top + Geometry.CardStep});
        MoveChildren(d);
    } else {
        MoveCard(d, {At(t).Left, At(t).Top});
        MoveOff(t);
    }
    SetChild(t, d);
    return Won();
}

bool KlondikeTable::Won()
{
    if (StockCount != 0 || WasteCount != 0) return false;
    // With stock and waste empty, a card not yet on a foundation can only be in the tableau, so an
    // empty tableau is a win.
    int inTableau = 0;
    for (int n = 0; n < kCards; ++n) {
        if (!view_.HasCard(n)) {
            view_.CardMissing(n);
            return false;
        }
        if (InTableau(n)) ++inTableau;
    }
    return inTableau == 0;
}

// No win test is needed: an accepted drop here is a king starting a column or an ace starting a
// foundation, and neither ends the game.
void KlondikeTable::DropOnTable(int x, int y, int d)
{
    DetachFromSource(d);
    // Snaps to the column's left edge: with margin 10 and pitch 80, x = 190 gives 180 / 80 = 2, so
    // left is 170.
    const int left = (x - Geometry.LeftMargin) / Geometry.ColumnPitch * Geometry.ColumnPitch + Geometry.LeftMargin;
    MoveCard(d, {left, y >= Geometry.TableauTop ? Geometry.TableauTop : KlondikeGeometry::kTopRowTop});
    MoveChildren(d);
}

bool KlondikeTable::DoubleClick(int d)
{
    const KlondikeCard& card = At(d);
    if (card.FaceUp == 0 || card.Child != kNone) return false;
    const KlondikeGeometry& g = Geometry;
    if (card.Rank == kAce) {
        std::array<bool, kFoundations> free;
        free.fill(true);
        for (int n = 0; n < kCards; ++n)
            if (InTopRow(n) && Cards[std::size_t(n)].Left > g.WasteAreaEnd()) {
                const int f = (Cards[std::size_t(n)].Left - g.LeftMargin - 3 * g.ColumnPitch) / g.ColumnPitch;
                if (f >= 0 && f < kFoundations) free[std::size_t(f)] = false;
            }
        for (int f = 0; f < kFoundations; ++f)
            if (free[std::size_t(f)]) {
                // Half a pitch into column f + 3 makes DropOnTable snap to that foundation's left
                // edge, and the small y selects the top row.
                DropOnTable((f + 3) * g.ColumnPitch + g.LeftMargin + g.ColumnPitch / 2, g.CardStep / 2, d);
                return false;
            }
        return false;
    }
    // One code lower stands for the next lower rank of the suit; aces, which have none, were
    // handled above. The result is true only when the drop wins the game.
    const int below = FindCardByCode(CardCode({card.Suit, card.Rank}) - 1);
    return below != kNone && InTopRow(below) && At(below).Left > g.WasteAreaEnd() && DropOnCard(below, d);
}
