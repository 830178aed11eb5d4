#pragma once
#include "cribbage/CrbBa.h"
#include "cribbage/CrbPlayers.h"

#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <vector>

// "5S", "10H", "JD", "AC": rank A, 2..10, J, Q, K and suit S, H, D, C.
inline TCardRec ParseCard(const char* text)
{
    const QString s = QString::fromLatin1(text);
    const QString rank = s.left(s.size() - 1);
    static const QString suits = "SHDC";
    int r = 0;
    if (rank == "A")
        r = 1;
    else if (rank == "J")
        r = 11;
    else if (rank == "Q")
        r = 12;
    else if (rank == "K")
        r = 13;
    else
        r = rank.toInt();
    return {int(suits.indexOf(s.back())), r};
}

// A play area with the initial ranking, reached by the players through the table link, recording its pauses.
class CribbageFixture : public ::testing::Test, public TCrbTableLink {
protected:
    void SetUp() override
    {
        Ba = std::make_unique<TCrbBa>([this](double seconds) { Pauses.push_back(seconds); });
    }
    void TearDown() override { Ba.reset(); }
    TCrbBa* CurrentBa() const override { return Ba.get(); }

    // Gives the card the next free card number and returns that number.
    int Card(const char* text)
    {
        Ba->CardTable[nextCard] = ParseCard(text);
        return nextCard++;
    }
    std::vector<int> Cards(std::initializer_list<const char*> texts)
    {
        std::vector<int> numbers;
        for (const char* t : texts) numbers.push_back(Card(t));
        return numbers;
    }
    // Plays every card quietly; the first is the starter.
    void PlayAll(const std::vector<int>& cards)
    {
        for (int c : cards) ASSERT_GE(Ba->Play(c, false), 0);
    }

    std::unique_ptr<TCrbBa> Ba;
    std::vector<double> Pauses;

private:
    int nextCard = 0;
};
