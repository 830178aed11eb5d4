#pragma once
#include "cards/SubUnit.h"

#include <cstdint>

class TfBaseForm;

// One game won by keys alone. The table test seeds the shuffle, makes the window with `open`, shows it
// and hands it to `play`, which starts a deal (開始, as the menu's keys give it) and plays it to its win
// with the KeyDriver only, choosing each key from the game's rules; then the test checks the win is
// recorded as a mouse win is. Each game's plan lives in <Game>Plan.cpp beside this file.
struct KeyPlayRow {
    const char* name;
    GameTag tag;
    std::uint32_t seed;
    TfBaseForm* (*open)();
    void (*play)(TfBaseForm& form);
};

// The plans, one line each.
TfBaseForm* OpenPyramid();
void PlayPyramid(TfBaseForm& form);
TfBaseForm* OpenGap();
void PlayGap(TfBaseForm& form);
TfBaseForm* OpenCouple();
void PlayCouple(TfBaseForm& form);
TfBaseForm* OpenPuzzle();
void PlayPuzzle(TfBaseForm& form);
TfBaseForm* OpenClover();
void PlayClover(TfBaseForm& form);
TfBaseForm* OpenKlondike();
void PlayKlondike(TfBaseForm& form);
TfBaseForm* OpenGinRummy();
void PlayGinRummy(TfBaseForm& form);
TfBaseForm* OpenCribbage();
void PlayCribbage(TfBaseForm& form);
