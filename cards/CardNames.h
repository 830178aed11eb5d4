#pragma once
#include "core/CardRec.h"

#include <QString>

class TMAPaintBox;

// What a screen reader calls a card: "<suit>の<rank>", as スペードのエース or ハートの10.
QString CardSpokenName(const TCardRec& card);
// A card control as a player sees it: its face's name, or 裏向きのカード while it lies face down.
QString CardSpokenName(const TMAPaintBox& card);
