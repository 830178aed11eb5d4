/*
 * Compares what each visible game window shows with what its rules model keeps, and tests that the
 * player has a way out of the top-level windows. CheckInvariants walks those windows, gives each
 * to CheckWindow and finishes with CheckClosable. CheckWindow looks the form up in the game
 * catalog, has CheckCards confirm the card controls, and only then, for a dealt game, runs that
 * game's function from kChecks. The findings gather in a Problems object, and an empty list means
 * that all holds. The random player calls in after its events, also from inside pauses and slides,
 * so several checks allow for a card that is on its way.
 */
#include "Invariants.h"

#include "cards/ProgramValues.h"
#include "cribbage/TfCribage.h"
#include "shell/GameCatalog.h"
#include "framework/TfBaseForm.h"
#include "ginrummy/TfGinrami.h"
#include "platform/Controls.h"
#include "platform/Timer.h"
#include "solitaire/clover/TfFifteen.h"
#include "solitaire/couple/TfNewCouple.h"
#include "solitaire/gap/TfNewGap.h"
#include "solitaire/klondike/TfCrondike.h"
#include "solitaire/puzzle/TfNewPuzzle.h"
#include "solitaire/pyramid/TfNewPyramid.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <map>
#include <vector>

namespace {

// Collects what is wrong, each line prefixed with the window it was found in.
class Problems {
public:
    explicit Problems(QString where) : where_(std::move(where)) {}
    template <class... Args> void Add(const QString& format, Args... args)
    {
        // Each arg() call fills the lowest-numbered marker still left, so the arguments must come
        // in the order of %1, %2 and so on. The window name is put in front only afterwards, so a
        // percent sign in it can't be taken for a marker.
        QString text = format;
        ((text = text.arg(args)), ...);
        list_ << where_ + ": " + text;
    }
    // The caller evaluates both arguments even when the condition holds, so an index used in
    // either must already be known to be in range. That is why many calls stand behind an if.
    void Expect(bool holds, const QString& what)
    {
        if (!holds) list_ << where_ + ": " + what;
    }
    QStringList& List() { return list_; }

private:
    QString where_;
    QStringList list_;
};

// Must match the names the windows give their card controls: CheckCards looks the controls up by
// this text.
QString CardName(int n) { return "Card_" + QString::number(n); }

// The control shows what the rules keep for the card.
template <class RuleCard> void ExpectShows(Problems& p, const TMAPaintBox& c, const RuleCard& rule, int n)
{
    bool same = c.Suit == rule.Suit && c.Rank == rule.Rank && c.FaceUp == rule.FaceUp && c.Active == rule.Active;
    // Decided at compile time: a rules card type without a Selected member is compared by the
    // other four values alone. The message leaves the selection out, so a report with four equal
    // pairs means that only Selected differs.
    if constexpr (requires { rule.Selected; }) same = same && c.Selected == rule.Selected;
    if (!same)
        p.Add("%1 shows suit %2 rank %3 face %4 active %5, the rules keep suit %6 rank %7 face %8 active %9",
              CardName(n), c.Suit, c.Rank, int(c.FaceUp), int(c.Active), rule.Suit, rule.Rank, int(rule.FaceUp),
              int(rule.Active));
}

void ExpectAt(Problems& p, const TMAPaintBox& c, QPoint place, int n, const char* what)
{
    if (c.Left() != place.x() || c.Top() != place.y())
        p.Add("%1 lies at (%2, %3), %4 is (%5, %6)", CardName(n), c.Left(), c.Top(), what, place.x(), place.y());
}

// Only the left edge tells that a card is put away; its top is not looked at.
bool OffTable(const TMAPaintBox& c) { return c.Left() == kOffTableLeft; }

// Each card number in `cards` (-1: none) at most once, within 0 .. count - 1; gives how often each came.
std::vector<int> Tally(Problems& p, const std::vector<int>& cards, int count, const char* what)
{
    // For the cards 3, -1, 3, 3 this ends with seen[3] at 3 and a single message, given when the
    // count reaches 2. Callers use the result to find cards that came up nowhere.
    std::vector<int> seen(std::size_t(count), 0);
    for (int n : cards) {
        if (n == -1) continue;
        if (n < 0 || n >= count) {
            p.Add("%1 holds card number %2", what, n);
            // A number out of range is reported but not counted, as it would index past the end of
            // seen.
            continue;
        }
        if (++seen[std::size_t(n)] == 2) p.Add("%1 holds %2 twice over", what, CardName(n));
    }
    return seen;
}

// ---------------------------------------------------------------- per game

void CheckPyramid(const TfBaseForm& form, Problems& p)
{
    // The cast is unchecked. It relies on kChecks pairing this function with the tag of the
    // pyramid game, and the same goes for the other game checks.
    const auto& w = static_cast<const TfNewPyramid&>(form);
    const PyramidTable& t = w.Table;
    // The model records the stock and waste twice: inStock and onWaste count the membership flags,
    // while atStock and atWaste count the cards whose Place puts them on the visible spot. Many
    // cards may be in the stock, but at most one lies on its place.
    int inStock = 0, onWaste = 0, atStock = 0, atWaste = 0;
    for (int n = 0; n < PyramidTable::kCards; ++n) {
        const PyramidCard& rule = t.Cards[std::size_t(n)];
        ExpectShows(p, w.CardAt(n), rule, n);
        ExpectAt(p, w.CardAt(n), w.PlaceOf(n, rule.Place), n, "its place");
        const bool stockCard = n >= PyramidTable::kFirstStock;
        // A card numbered below kFirstStock must be in the pyramid and a stock card must not be,
        // so the two truth values have to differ. Off is allowed for both kinds.
        p.Expect((rule.Place == PyramidPlace::Pyramid) != stockCard || rule.Place == PyramidPlace::Off,
                 CardName(n) + " lies on a place of the other part of the table");
        if (!stockCard) continue;
        atStock += rule.Place == PyramidPlace::Stock;
        atWaste += rule.Place == PyramidPlace::Waste;
        inStock += t.InStock[n];
        onWaste += t.OnWaste[n];
        if (w.Playing)
            p.Expect(t.InStock[n] + t.OnWaste[n] == (t.IsRemoved(n) ? 0 : 1),
                     CardName(n) + " is not in exactly one of stock and waste, or a removed card is in one");
    }
    // The totals and the top cards are compared only during play; the shown values and places
    // above are checked in any case.
    if (!w.Playing) return;
    p.Expect(inStock == t.StockCount,
             QStringLiteral("the stock counts %1 but holds %2").arg(t.StockCount).arg(inStock));
    p.Expect(onWaste == t.WasteCount,
             QStringLiteral("the waste counts %1 but holds %2").arg(t.WasteCount).arg(onWaste));
    p.Expect(atStock <= 1 && atWaste <= 1, "more than one card on the stock or the waste place");
    // The top card is asked for only when one lies there, since NextStock() is used as an index.
    // An empty place is no error here, even with cards left in the stock.
    if (atStock == 1)
        p.Expect(t.Cards[std::size_t(t.NextStock())].Place == PyramidPlace::Stock,
                 "the card on the stock place is not the next to turn");
    if (atWaste == 1)
        p.Expect(t.Cards[std::size_t(t.WasteTop())].Place == PyramidPlace::Waste,
                 "the card on the waste place is not the waste top");
}

void CheckGap(const TfBaseForm& form, Problems& p)
{
    const auto& w = static_cast<const TfNewGap&>(form);
    const GapTable& t = w.Table;
    const GapGrid pitches = w.Grid();
    const std::vector<int> grid(t.Slots.begin(), t.Slots.end());
    const std::vector<int> seen = Tally(p, grid, GapTable::kCards, "the grid");
    // A win leaves the winning rows in the slots and every card off the table for the finale.
    if (w.Cleared)
        p.Expect(t.CardsInOrder() == GapTable::kInOrderToWin,
                 QStringLiteral("won with %1 cards in order").arg(t.CardsInOrder()));
    // Positions are compared only during play, because a win clears the table while the slots keep
    // their cards.
    for (int s = 0; s < GapTable::kSlots; ++s)
        if (!t.IsEmpty(s) && w.Playing)
            ExpectAt(p, w.CardAt(t.Slots[std::size_t(s)]), {pitches.SlotLeft(s), pitches.SlotTop(s)},
                     t.Slots[std::size_t(s)], "its slot");
    for (int n = 0; n < GapTable::kCards; ++n) {
        const TMAPaintBox& c = w.CardAt(n);
        // A card that Tally found in no slot has to be put away, or the player would see a card
        // the rules don't know of.
        if (!seen[std::size_t(n)] && w.Playing) p.Expect(OffTable(c), CardName(n) + " lies on the table in no slot");
        // The slots hold bare card numbers, so suit and rank are compared with the window's Deck.
        // This holds after a win too.
        p.Expect(c.Suit == w.Deck[std::size_t(n)].Suit && c.Rank == w.Deck[std::size_t(n)].Rank,
                 CardName(n) + " shows another card than its deck entry");
    }
}

void CheckCouple(const TfBaseForm& form, Problems& p)
{
    const auto& w = static_cast<const TfNewCouple&>(form);
    const CoupleTable& t = w.Table;
    // Board maps a slot to its card and CardPos a card to its slot. The two must mirror each
    // other, so both directions are walked: first by card, then by slot.
    const std::vector<int> board(t.Board.begin(), t.Board.end());
    Tally(p, board, CoupleTable::kCards, "the grid");
    int removed = 0;
    for (int k = 0; k < CoupleTable::kCards; ++k) {
        const int pos = t.CardPos[std::size_t(k)];
        // Counted from CardPos and compared with RemovedCount at the end. With 10 recorded, 10, 11
        // or 12 removed cards pass.
        removed += pos == CoupleTable::kRemoved;
        if (CoupleTable::IsSlot(pos))
            p.Expect(t.Board[std::size_t(pos)] == k, CardName(k) + " has a slot that holds another card");
        else
            p.Expect(pos == CoupleTable::kRemoved || pos == CoupleTable::kInStock,
                     CardName(k) + " has a place that is none: " + QString::number(pos));
        // Suit, rank and the other shown values must agree even for the moving card; only its
        // position is excused.
        const TMAPaintBox& c = w.CardAt(k);
        ExpectShows(p, c, t.Cards[std::size_t(k)], k);
        // On its way, until the pause that waits for it has returned to the rules.
        if (w.IsBusy() && k == w.MovingCard) continue;
        if (CoupleTable::IsSlot(pos))
            ExpectAt(p, c, TfNewCouple::SlotPlace(pos), k, "its slot");
        else
            p.Expect(OffTable(c), CardName(k) + " lies on the table, though in the stock or removed");
    }
    // Finds what the walk by card can't: a card marked removed that still stands in a slot passes
    // above, but here its CardPos differs from the slot. The range test comes first in the
    // condition, so a bad number never indexes CardPos.
    for (int s = 0; s < CoupleTable::kSlots; ++s)
        if (const int k = t.Board[std::size_t(s)]; k != CoupleTable::kGap)
            p.Expect(k >= 0 && k < CoupleTable::kCards && t.CardPos[std::size_t(k)] == s,
                     QStringLiteral("slot %1 holds a card that lies elsewhere").arg(s));
    // A pair is recorded once both have left and the gaps are closed.
    p.Expect(removed >= t.RemovedCount && removed <= t.RemovedCount + 2,
             QStringLiteral("%1 cards removed, %2 recorded").arg(removed).arg(t.RemovedCount));
}

void CheckPuzzle(const TfBaseForm& form, Problems& p)
{
    const auto& w = static_cast<const TfNewPuzzle&>(form);
    const PuzzleBoard& b = w.Board;
    const std::vector<int> grid(b.Grid.begin(), b.Grid.end());
    const std::vector<int> seen = Tally(p, grid, PuzzleBoard::kCards, "the board");
    // Outside play only duplicates and numbers out of range are reported; a card may then be
    // missing from the board.
    if (!w.Playing) return;
    for (int n = 0; n < PuzzleBoard::kCards; ++n) {
        p.Expect(seen[std::size_t(n)] == 1, CardName(n) + " is on no place of the board");
        // PlaceOf is asked only for a card that is on the board exactly once, so that there is one
        // place to compare with.
        const TMAPaintBox& c = w.CardAt(n);
        // A sliding card leaves its place for the picture that moves.
        if (seen[std::size_t(n)] == 1 && !OffTable(c))
            ExpectAt(p, c, PuzzleBoard::CardAt(b.PlaceOf(n)), n, "its place");
        p.Expect(c.Rank == b.Ranks[std::size_t(n)], CardName(n) + " shows another rank than the board keeps");
    }
}

void CheckClover(const TfBaseForm& form, Problems& p)
{
    const auto& w = static_cast<const TfFifteen&>(form);
    const CloverTable& t = w.Table;
    const std::vector<int> places(t.Places.begin(), t.Places.end());
    Tally(p, places, CloverTable::kCards, "the places");
    int onStock = 0, selectedSum = 0;
    for (int n = 0; n < CloverTable::kCards; ++n) {
        const CloverCard& rule = t.Cards[std::size_t(n)];
        const TMAPaintBox& c = w.CardAt(n);
        ExpectShows(p, c, rule, n);
        // Selected cards from the jack up add nothing to the sum: a selected 9 and 6 give 15, a
        // selected jack gives 0.
        if (rule.Selected && rule.Rank < CloverTable::kJack) selectedSum += rule.Rank;
        switch (rule.Where) {
        case CloverWhere::Place:
            // The range is tested before Places is indexed. The position is compared under the
            // same test, so a bad place number gives one message and no lookup outside the table.
            p.Expect(rule.Place >= 0 && rule.Place < CloverTable::kPlaces && t.Places[std::size_t(rule.Place)] == n,
                     CardName(n) + " lies on a place that holds another card");
            if (rule.Place >= 0 && rule.Place < CloverTable::kPlaces)
                ExpectAt(p, c, TfFifteen::PlaceAt(rule.Place), n, "its place");
            break;
        // Stock cards are only counted here; the position of the control is not compared.
        case CloverWhere::Stock: ++onStock; break;
        case CloverWhere::Off: p.Expect(OffTable(c), CardName(n) + " lies on the table, though off it"); break;
        }
    }
    // The reverse of the check by card: a place must not keep a card that has moved on. Numbers
    // out of range are skipped, as Tally has already reported them.
    for (int s = 0; s < CloverTable::kPlaces; ++s)
        if (const int n = t.Places[std::size_t(s)]; n != CloverTable::kEmpty && n >= 0 && n < CloverTable::kCards)
            p.Expect(t.Cards[std::size_t(n)].Where == CloverWhere::Place && t.Cards[std::size_t(n)].Place == s,
                     QStringLiteral("place %1 holds a card that lies elsewhere").arg(s));
    p.Expect(onStock <= 1, "more than one card on the stock");
    p.Expect(selectedSum == t.SelSum,
             QStringLiteral("the selected ranks add up to %1, the rules count %2").arg(selectedSum).arg(t.SelSum));
}

void CheckKlondike(const TfBaseForm& form, Problems& p)
{
    const auto& w = static_cast<const TfCrondike&>(form);
    const KlondikeTable& t = w.Table;
    std::vector<int> children;
    for (int n = 0; n < KlondikeTable::kCards; ++n) {
        const KlondikeCard& rule = t.Cards[std::size_t(n)];
        // Link belongs to TnewMAPaintBox, so the control is cast to it; the window must make its
        // cards of that type.
        const auto& c = static_cast<const TnewMAPaintBox&>(w.CardAt(n));
        ExpectShows(p, c, rule, n);
        // This model stores pixel positions itself, so one comparison serves cards on and off the
        // table alike.
        ExpectAt(p, c, {rule.Left, rule.Top}, n, "its place");
        p.Expect(c.Link == rule.Child, CardName(n) + " links another card than the rules");
        // Child is the card linked to this one, or -1 for none. Tallying the links shows a card
        // that hangs on two others at once.
        children.push_back(rule.Child);
        p.Expect(rule.Child != n, CardName(n) + " lies on itself");
    }
    Tally(p, children, KlondikeTable::kCards, "the links");
    if (!w.Playing) return;
    std::vector<int> piles;
    // The cards still to be turned are the tail of StockList. With a pass of 10 and 7 left, first
    // is 3 and the entries 3 to 9 are the stock; the entries before them are not read.
    const int first = t.StockPassSize - t.StockCount;
    p.Expect(
        first >= 0 && t.StockPassSize <= KlondikeTable::kListSize && t.WasteCount >= 0 &&
            t.WasteCount <= KlondikeTable::kListSize && t.StockCount + t.WasteCount <= KlondikeTable::kStockCards,
        QStringLiteral("stock %1 of a pass of %2, waste %3").arg(t.StockCount).arg(t.StockPassSize).arg(t.WasteCount));
    // Repeats the bounds that keep the two loops below inside their lists. A stock and waste that
    // are merely too many together are reported above, but can still be read.
    if (first < 0 || t.StockPassSize > KlondikeTable::kListSize || t.WasteCount < 0 ||
        t.WasteCount > KlondikeTable::kListSize)
        return;
    for (int i = first; i < t.StockPassSize; ++i) piles.push_back(t.StockList[std::size_t(i)]);
    for (int i = 0; i < t.WasteCount; ++i) piles.push_back(t.WasteList[std::size_t(i)]);
    // Both piles go into one tally, so a card that is in the stock and in the waste counts as a
    // duplicate.
    const std::vector<int> seen = Tally(p, piles, KlondikeTable::kCards, "the stock and the waste");
    for (int n = 0; n < KlondikeTable::kCards; ++n) {
        // Off the table lie the stock and waste cards not shown, and the foundation cards covered.
        const bool inPiles = seen[std::size_t(n)] > 0, covered = t.IsOff(n) && t.Cards[std::size_t(n)].Child != -1;
        // The lists and the card's own place must agree both ways. A listed card has to count as
        // stock or waste; one that counts as such without being listed passes only as a covered
        // foundation card.
        if (inPiles)
            p.Expect(t.InStockOrWaste(n), CardName(n) + " is in the stock or waste but lies elsewhere");
        else if (t.InStockOrWaste(n))
            p.Expect(covered, CardName(n) + " lies by the stock in neither pile");
    }
}

// Every card once in the two hands, the stock and the pile.
void CheckGinRummy(const TfBaseForm& form, Problems& p)
{
    const auto& w = static_cast<const TfGinrami&>(form);
    // Before the first deal there is no model to compare with.
    if (!w.Deal) return;
    const TMan& me = *w.Deal->Me();
    const TEnemy& enemy = w.Deal->Enemy();
    const TGinTableState& t = w.Deal->Table();
    std::vector<int> all;
    // The cast gives both list entries the same pointer type, without which the list would not
    // compile.
    for (const TMan* player : {&me, static_cast<const TMan*>(&enemy)})
        for (int slot = 0; slot < TMan::kHandSlots; ++slot) all.push_back(player->HavingCard[slot]);
    // As in Klondike, the undealt cards are the last StockLeft entries of the array.
    for (int i = TGinTableState::kStockSize - t.StockLeft; i < TGinTableState::kStockSize; ++i)
        all.push_back(t.Stock[std::size_t(i)]);
    // The discard pile is filled from index 1, so its last card stands at DiscardCount itself.
    for (int i = 1; i <= t.DiscardCount; ++i) all.push_back(t.DiscardPile[std::size_t(i)]);
    const std::vector<int> seen = Tally(p, all, 52, "the hands, stock and pile");
    const int mine = me.CardsInHand(), his = enemy.CardsInHand();
    // The computer's knock is announced after its discard has left the hand, before it lies on the pile.
    int inFlight = enemy.Thinking && his == 10 ? 1 : 0;
    // The counter drops only when a missing card is met. With inFlight at 1 the first missing card
    // is forgiven and a second is reported; at 0 the first is reported already.
    for (int n = 0; n < 52; ++n)
        if (seen[std::size_t(n)] == 0 && inFlight-- <= 0) p.Add("%1 is in no hand, stock or pile", CardName(n));
    // A player holds 11 cards between drawing and discarding. The limit of 21 rules out both hands
    // being in that state at once.
    p.Expect((mine == 10 || mine == 11) && (his == 10 || his == 11) && mine + his <= 21,
             QStringLiteral("the hands hold %1 and %2 cards").arg(mine).arg(his));
    const auto expectRow = [&](const TMan& player) {
        for (int slot = 0; slot < TMan::kHandSlots; ++slot)
            if (const int n = player.HavingCard[slot]; n >= 0 && n < 52) {
                // Only the height is compared, so the order of cards within the row is free. A
                // laid-off card may hang lower by kLaidOffDrop.
                const int top = w.CardAt(n).Top(), row = TfGinrami::RowTop(player);
                p.Expect(top == row || top == row + TfGinrami::kLaidOffDrop,
                         CardName(n) + " lies outside its hand's row");
            }
    };
    expectRow(me);
    expectRow(enemy);
    if (t.DiscardCount > 0) ExpectAt(p, w.CardAt(t.PileTop()), TfGinrami::kPilePlace, t.PileTop(), "the pile");
    if (t.StockLeft > 0) ExpectAt(p, w.CardAt(t.NextStock()), TfGinrami::kStockPlace, t.NextStock(), "the stock");
}

// The hands and the play sequence hold each dealt card at most once, and the count stays within 31.
void CheckCribbage(const TfBaseForm& form, Problems& p)
{
    const auto& w = static_cast<const TfCribage&>(form);
    if (!w.Match) return;
    const TCrbMatch& m = *w.Match;
    const TCrbBa& ba = m.Ba();
    p.Expect(ba.GetSum() >= 0 && ba.GetSum() <= TCrbBa::kMaxSum, "the count stands at " + QString::number(ba.GetSum()));
    p.Expect(ba.GetPlayCount() >= 0 && ba.GetPlayCount() <= TCrbBa::kMaxPlayed,
             "the play sequence holds " + QString::number(ba.GetPlayCount()));
    std::vector<int> all;
    int sum = 0;
    const int cardWidth = w.CardProto->Width();
    // The second bound stops the loop at the end of the array when the play count, reported above,
    // is too high.
    for (int i = 0; i < ba.GetPlayCount() && i < TCrbBa::kMaxPlayed; ++i) {
        const int n = ba.GetPlayed(i);
        all.push_back(n);
        // A bad number is already in the list for Tally to report; it must not reach CardTable or
        // CardAt.
        if (n < 0 || n > TCrbMatch::kStarter) continue;
        // The starter at index 0 goes into this sum as well, so GetSum() has to include its
        // points.
        sum += CardPoint(ba.CardTable[std::size_t(n)]);
        // Both sides must be equal: index 0 has to be the starter, and no later index may be.
        p.Expect((i == 0) == (n == TCrbMatch::kStarter), "the play sequence does not begin with the starter alone");
        ExpectAt(p, w.CardAt(n), {i * TfCribage::kPlayPitch + TfCribage::kPlayLeft, TfCribage::kPlayTop}, n,
                 "its place in the play");
    }
    p.Expect(sum == ba.GetSum(),
             QStringLiteral("the played cards add up to %1, the count is %2").arg(sum).arg(ba.GetSum()));
    // Checks one seat: `first` is the lowest card number dealt to it and `top` the height of its
    // row. The enemy has the numbers from 0, the human those from kHandSize.
    const auto hand = [&](const TCrbPerson* player, int first, int top) {
        if (!player) return;
        p.Expect(player->HandCount() >= 0 && player->HandCount() <= TCrbPerson::kMaxHand,
                 "a hand holds " + QString::number(player->HandCount()));
        for (int n : player->Cards()) {
            all.push_back(n);
            p.Expect(n >= first && n < first + TCrbMatch::kHandSize, CardName(n) + " is in the other seat's hand");
            // The column follows from the card number, not from its position in the hand, so the
            // others stay put when one is played. Card 8 belongs in column 2, whatever is left
            // beside it.
            if (n >= 0 && n < 52)
                ExpectAt(p, w.CardAt(n), {(n % 6) * (cardWidth + TfCribage::kHandPitch) + TfCribage::kHandLeft, top}, n,
                         "its place in the hand");
        }
    };
    hand(m.Enemy(), 0, TfCribage::kEnemyRowTop);
    hand(m.Me(), TCrbMatch::kHandSize, TfCribage::kHumanRowTop);
    // A card may be in a hand or in the play, not both. One that is in neither is not reported.
    Tally(p, all, TCrbMatch::kStarter + 1, "the hands and the play");
}

// One row of kChecks, which is indexed by the game's Tag. The order of the rows must follow the
// tags, because each function casts the form to its own window class without a test.
struct GameCheck {
    int cards; // the card controls the window makes
    void (*check)(const TfBaseForm&, Problems&);
};

// By tag.
constexpr std::array<GameCheck, kGameCount> kChecks{{
    {PyramidTable::kCards, CheckPyramid},
    {GapTable::kCards, CheckGap},
    {CoupleTable::kCards, CheckCouple},
    {52, CheckGinRummy},
    {PuzzleBoard::kCards, CheckPuzzle},
    {CloverTable::kCards, CheckClover},
    {KlondikeTable::kCards, CheckKlondike},
    {52, CheckCribbage},
}};

const GameInfo* GameOf(const TfBaseForm& form)
{
    for (const GameInfo& row : GameRows())
        if (form.GameName == row.GameName) return &row;
    // A form without a catalog row is no error: CheckWindow then checks its cards but no model.
    return nullptr;
}

// Card(n) for each card the window makes, each named once among its children; none beyond.
bool CheckCards(const TfBaseForm& form, int made, Problems& p)
{
    // Counts the direct children by name, so two controls with the same name show up as a count of
    // 2 where Card(n) alone would give just one of them.
    std::map<QString, int> named;
    for (const auto* c : form.findChildren<TMAPaintBox*>(Qt::FindDirectChildrenOnly)) ++named[c->Name()];
    bool whole = true;
    for (int n = 0; n < 52; ++n) {
        const TMAPaintBox* c = form.Card(n);
        const int count = named.count(CardName(n)) ? named.at(CardName(n)) : 0;
        // A missing or doubled card makes the result false, which keeps the game's check from
        // asking for a control that isn't there. A surplus card is only reported, as the game
        // checks don't reach beyond their own count.
        if (n < made && (!c || count != 1 || c->Name() != CardName(n))) {
            p.Add("%1 is there %2 times, Card(%3) %4", CardName(n), count, n, c ? "gives it" : "gives none");
            whole = false;
        } else if (n >= made && (c || count != 0)) {
            p.Add("%1 is there, beyond the %2 cards of the game", CardName(n), made);
        }
    }
    return whole;
}

bool IsOurWindow(const QWidget* w)
{
    // Open menus and tooltips are top-level widgets in Qt too, but they go away by themselves and
    // need no way to be closed.
    return w->isWindow() && w->isVisible() && !(w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip);
}

// The player can end the window: by its close control, a button, the game's 終了, or a choice among
// the pictures of a dialog without a close control.
bool CanBeClosed(const QWidget& w)
{
    if (w.windowFlags() & Qt::WindowCloseButtonHint) return true;
    // Buttons are searched at any depth, while the pictures below are taken only from the window's
    // direct children.
    for (const auto* b : w.findChildren<QAbstractButton*>())
        if (b->isVisible() && b->isEnabled()) return true;
    // The quit item is within reach only if the menu that holds it is enabled as well. The answer
    // for a game is final here: its clickable cards don't count as a way out.
    if (const auto* game = dynamic_cast<const TfBaseForm*>(&w))
        return game->mQuit->isEnabled() && game->mGame->isEnabled();
    for (const auto* c : w.findChildren<GraphicControl*>(Qt::FindDirectChildrenOnly))
        if (c->Visible() && c->Enabled() && (c->OnMouseDown || c->OnClick)) return true;
    return false;
}

void CheckClosable(Problems& p)
{
    // Null when no modal window is open; then each window must offer its own way to close.
    QWidget* top = QApplication::activeModalWidget();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!IsOurWindow(w)) continue;
        const QString name = w->metaObject()->className() + QStringLiteral(" \"") + w->windowTitle() + "\"";
        // Being blocked by a modal window doesn't change isEnabled() in Qt, so this finds windows
        // that were disabled explicitly.
        p.Expect(w->isEnabled(), name + " is disabled");
        // An owned window whose owner is hidden would leave the player without the window to
        // return to.
        if (QWidget* parent = w->parentWidget())
            p.Expect(parent->window()->isVisible(), name + " stands over the hidden " +
                                                        parent->window()->metaObject()->className() +
                                                        ", which cannot bring it back");
        if (top && w != top) continue; // blocked: the window above it ends first
        p.Expect(CanBeClosed(*w), name + " offers no way to close it");
    }
}

} // namespace

QStringList CheckWindow(const QWidget& window)
{
    // Dialogs and other windows that are not game forms give an empty list; CheckInvariants still
    // tests whether they can be closed.
    const auto* form = dynamic_cast<const TfBaseForm*>(&window);
    if (!form || !form->isVisible()) return {};
    const GameInfo* game = GameOf(*form);
    Problems p(game ? QString(game->Name) : QString(form->metaObject()->className()));
    const GameCheck check = game ? kChecks[std::size_t(game->Tag)] : GameCheck{52, nullptr};
    // Before its first deal a game's model holds nothing yet, and in the debug mode (the About box's
    // hidden button) a click on the table wins any game, dealt or not. A window whose modal result is
    // set is closing, once the handlers under it have returned, and may stop a game half-way.
    const bool dealt = (form->Playing || (form->Cleared && !DebugMode)) && form->ModalResult() == 0;
    // The order matters: the game's check fetches its controls by number, so CheckCards must first
    // have found them whole. It runs before a deal too, since the controls exist by then.
    if (CheckCards(*form, check.cards, p) && check.check && dealt) check.check(*form, p);
    // The state line is added only to an existing problem. Added always, it would make the list
    // non-empty, and callers take that as a failure.
    if (!p.List().isEmpty())
        p.Add("(playing %1, cleared %2, busy %3, a command held %4)", int(form->Playing), int(form->Cleared),
              int(form->IsBusy()), int(form->CommandHeld()));
    return p.List();
}

QStringList CheckInvariants()
{
    Problems p("windows");
    QStringList problems;
    bool shown = false;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!IsOurWindow(w)) continue;
        shown = true;
        problems << CheckWindow(*w);
    }
    // With no window of ours visible the player could do nothing more, though the loops above and
    // in CheckClosable would find nothing to report.
    p.Expect(shown, "the program runs with no window shown");
    CheckClosable(p);
    return problems << p.List();
}
