#pragma once
#include "platform/Controls.h"

#include <cstdint>

// The card control: a paint box that knows which card it shows. It has no drawing of its own; the game
// window routes its paint to CardPaint. A card off the table lies at (-200, 0) with its size kept.
class TMAPaintBox : public PaintBox {
    Q_OBJECT
public:
    using PaintBox::PaintBox;

    std::uint8_t FaceUp = 0;   // 1: the face is drawn, 0: the back
    std::uint8_t Selected = 0; // 1: the whole card is colour-inverted after drawing
    std::int32_t Suit = 0;
    std::int32_t Rank = 0;
    std::uint8_t Active = 0; // 1: the current game accepts mouse input on this card
};

// Klondike's card control, with one link field whose meaning that game gives.
class TnewMAPaintBox : public TMAPaintBox {
    Q_OBJECT
public:
    using TMAPaintBox::TMAPaintBox;

    std::int32_t Link = 0;
};

constexpr int kOffTableLeft = -200;
