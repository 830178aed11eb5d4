#pragma once
#include "ginrummy/TMan.h"

#include <array>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// A deck in which card number n is suit n / 13, rank n % 13 + 1, and a notation for cards: suit letter
// S, H, D, C (0 to 3) then rank A, 2 .. 9, T, J, Q, K, as in "S4" or "HT".
struct IdentityDeck {
    std::array<TCardRec, 52> cards{};
    IdentityDeck()
    {
        for (int n = 0; n < 52; ++n) cards[n] = {n / 13, n % 13 + 1};
    }
};

inline int CardNo(std::string_view text)
{
    const int suit = static_cast<int>(std::string_view("SHDC").find(text[0]));
    const int rank = static_cast<int>(std::string_view("A23456789TJQK").find(text[1])) + 1;
    return suit * 13 + rank - 1;
}

inline std::vector<int> CardNos(const std::string& cards)
{
    std::vector<int> out;
    std::istringstream in(cards);
    for (std::string word; in >> word;) out.push_back(CardNo(word));
    return out;
}

// A deck laid out as the deal takes it: the computer's ten cards go to the even numbers 0 .. 18, the
// human's to the odd ones, then the up-card (20) and the stock from its top (21 on); the cards nobody
// named fill the rest of the stock in suit and rank order.
inline std::array<TCardRec, 52> StackedDeck(const std::string& his, const std::string& mine, const std::string& up,
                                            const std::string& stock = "")
{
    std::array<TCardRec, 52> deck{};
    std::vector<bool> used(52, false);
    auto put = [&](int n, int card) {
        deck[std::size_t(n)] = {card / 13, card % 13 + 1};
        used[std::size_t(card)] = true;
    };
    const auto h = CardNos(his), m = CardNos(mine), s = CardNos(stock);
    for (std::size_t k = 0; k < 10; ++k) {
        put(int(2 * k), h[k]);
        put(int(2 * k + 1), m[k]);
    }
    put(20, CardNo(up));
    int n = 21;
    for (int c : s) put(n++, c);
    for (int c = 0; c < 52; ++c)
        if (!used[std::size_t(c)]) put(n++, c);
    return deck;
}

// The card number under which `deck` holds the card named `text`.
inline int NumberIn(const std::array<TCardRec, 52>& deck, std::string_view text)
{
    const int card = CardNo(text);
    for (int n = 0; n < 52; ++n)
        if (deck[std::size_t(n)].Suit == card / 13 && deck[std::size_t(n)].Rank == card % 13 + 1) return n;
    return -1;
}

// Gives the player exactly these cards, taken one by one as the table deals them, with no marks.
inline void GiveHand(TMan& man, const std::string& cards)
{
    man.HavingCard.Fill(TMan::kNoCard);
    man.ClearRunMarks();
    man.ClearSetMarks();
    for (int n : CardNos(cards)) man.TakeCard(n);
}

// The cards of slots 0 .. 10 whose `marks` entry equals `value`, in hand order.
inline std::vector<int> CardsMarked(const TMan& man, const TCardMarks& marks, int value)
{
    std::vector<int> out;
    for (int i = 0; i < TMan::kHandSlots; ++i)
        if (man.HavingCard[i] != TMan::kNoCard && marks[man.HavingCard[i]] == value) out.push_back(man.HavingCard[i]);
    return out;
}

// The human's discard that leaves the least deadwood in an eleven-card hand (the last such card in hand
// order), and that deadwood: a plain strategy that knocks whenever the deadwood allows.
struct BestDiscard {
    int card = TMan::kNoCard;
    int deadwood = 10000;
};
inline BestDiscard FindBestDiscard(const TMan& hand, TGinDeck deck)
{
    BestDiscard best;
    for (int i = 0; i < TMan::kHandSlots; ++i) {
        TMan rest(deck);
        rest.InitPlayer();
        for (int j = 0; j < TMan::kHandSlots; ++j)
            if (j != i) rest.TakeCard(hand.HavingCard[j]);
        if (const int deadwood = rest.BestMelds(); deadwood <= best.deadwood) best = {hand.HavingCard[i], deadwood};
    }
    return best;
}
