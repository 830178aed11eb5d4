#pragma once
#include "framework/TfBaseForm.h"

class Panel;
class QLabel;

// The dealer draw before every deal of Cribbage: the computer's card lies face up, four cards face
// down; the player turns one, and the higher card (2 lowest, Ace highest, then spades, hearts,
// diamonds, clubs) makes its owner dealer. The modal result says who.
class TfSetParent : public TfBaseForm {
    Q_OBJECT
public:
    static constexpr int kHumanIsDealer = 1, kEnemyIsDealer = -1;
    static constexpr int kComputerCard = 51, kOfferedCards = 4;
    static constexpr int kComputerCardTop = 10, kOfferedTop = 160, kOfferedPitch = 10;

    explicit TfSetParent(QWidget* parent = nullptr);

    Panel* pnlMessage;
    QLabel* lblMessage;

    // The card's place in the draw: ((Rank + 11) mod 13) * 4 + (3 - Suit), 0 for the 2 of clubs.
    static int DealerValue(const TMAPaintBox* card);

    void FormCreate() override;
    void FormShow() override;
    void FormActivate() override;
    void FormClose() override {} // the draw keeps no place or colour

    void DealCards() override;
    bool CardMouseDown(TMAPaintBox* sender, MouseButton button, ShiftState shift, int x, int y) override;

    // The keyboard: the four face-down cards until one is turned; a key turns it as a click does.
    std::vector<KeyPlace> KeyPlaces() override;
    void KeyAct(const TablePlace& place) override;
    QString CardDescription(const TMAPaintBox& card) override;

private:
    bool decided_ = false; // a card has been turned; the result is on its way
};
