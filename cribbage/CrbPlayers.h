#pragma once
#include "CrbBa.h"

#include <array>
#include <memory>
#include <span>

// The one thing the players need from the table window: the play area it currently holds. Players keep
// this link rather than the play area itself, so they always reach the window's current one.
class TCrbTableLink {
public:
    virtual TCrbBa* CurrentBa() const = 0;

protected:
    ~TCrbTableLink() = default;
};

// A hand of up to six card numbers, looked up in the play area.
class TCrbPerson {
public:
    static constexpr int kMaxHand = 6;

    TCrbPerson() = default;
    virtual ~TCrbPerson() = default;
    TCrbPerson(const TCrbPerson&) = delete;
    TCrbPerson& operator=(const TCrbPerson&) = delete;

    void Clear() { Count = 0; }
    // Appends the card; false (nothing changed) when the hand is full.
    virtual bool AddCard(int card);
    void DeleteAt(int i);
    // Removes the card if the hand holds it; -1 or a foreign card changes nothing.
    void RemoveCard(int card);
    // A card the player gives up, thrown away or played.
    virtual void Discard(int card) { RemoveCard(card); }
    int HandCount() const { return Count; }
    int CardAt(int i) const { return Hand[i]; }
    std::span<const int> Cards() const { return {Hand.data(), std::size_t(Count)}; }

    // Set by the table right after it creates the player.
    const TCrbTableLink* Ba = nullptr;

protected:
    TCrbBa& PlayArea() const { return *Ba->CurrentBa(); }
    const TCardRec& CardOf(int card) const { return PlayArea().CardTable[card]; }
    int PointsOf(int card) const { return CardPoint(CardOf(card)); }

    int Count = 0;
    std::array<int, kMaxHand> Hand{};
};

// Learns from a card the human gives up: `hand` still holds `card`, and the play area is as it was
// before the card is played. Only cards given up during the play (four or fewer in hand) teach anything.
void LearnChoice(std::span<const int> hand, int card, TCrbBa& ba, TCrbYakuRank& rank);

// The human player; the table turns clicks into Discard.
class TCrbMe : public TCrbPerson {
public:
    // Every card the human gives up, discarded or played: learn from it, then take it out of the hand.
    void Discard(int card) override;
    void LearnChoice(int card);
};
