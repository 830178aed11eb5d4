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
