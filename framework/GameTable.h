#pragma once
#include "cards/SubUnit.h"

#include <QSize>
#include <array>

// The three bytes of a colour as games store them.
struct TRGB {
    int Red = 0, Green = 0, Blue = 0;
    friend constexpr bool operator==(const TRGB&, const TRGB&) = default;
};

// The launcher's icons, which the game windows wear too: the pictures "i" + GameInfo::Name.
inline constexpr QSize kGameIconSize{32, 32};

// One game of the collection, as the launcher, the game catalog, the settings migration and the
// common window's set-up (TfBaseForm::UseGameRow) all read it.
struct GameInfo {
    GameTag Tag;
    const char* Name;     // the launcher's: its "i" icon, "b" bevel and "l" label, the old settings' section
    const char* GameName; // the window's: its registry key and music; finds the icon "i" + Name ignoring case
    const char* Caption;  // the window's title
    const char* Label;    // the launcher's text under the icon
    int HelpTopic;
    TRGB DefaultBackColor;
    int CardSize; // 1: big faces, 2: mini faces (Klondike picks mini cards on a narrow screen)
    int DefaultWidth, DefaultHeight;
    bool Sizeable;      // false: the window keeps its default size and only the stored place is used
    int CardCount;      // the cards the common hide and free steps handle
    bool InOldSettings; // the older version's settings file has a section Name; a missing size or colour there
                        // defaults to this row's default size and colour
};

// By tag.
// clang-format off
inline constexpr std::array<GameInfo, kGameCount> kGames{{
    {kPyramid, "Pyramid", "Pyramid", "ぴらみっど", "ぴらみっど", 2, {150, 150, 50}, 1, 634, 474, false, 0, true},
    {kGap, "Gap", "Gap", "ぎゃっぷ", "ぎゃっぷ", 7, {230, 180, 180}, 2, 630, 470, true, 0, true},
    {kCouple, "Couple", "Couple", "かっぷる", "かっぷる", 10, {150, 150, 150}, 2, 410, 470, false, 52, true},
    {kGinRami, "GinRami", "Ginrami", "じん・らみー", "じん･らみー", 13, {180, 230, 230}, 1, 630, 470, true, 0, true},
    {kPuzzle, "Puzzle", "Puzzle", "ぱずるかーど", "ぱずるかーど", 19, {100, 150, 100}, 1, 550, 450, false, 11, true},
    {kFifteen, "Fifteen", "Fifteen", "よつばの くろーばー", " よつばの くろーばー", 22, {100, 175, 100}, 1, 630, 440, false,
     48, true},
    {kCrondike, "Crondike", "Crondike", "くろんだいく", "くろんだいく", 25, {100, 100, 150}, 1, 630, 470, true, 52, true},
    {kCribage, "Cribage", "Cribage", "くりべっじ", "くりべっじ", 46, {50, 50, 50}, 1, 630, 470, true, 52, false},
}};
// clang-format on

constexpr const GameInfo& GameRow(GameTag tag) { return kGames[std::size_t(tag)]; }

static_assert(
    [] {
        for (std::size_t n = 0; n < kGames.size(); ++n)
            if (kGames[n].Tag != GameTag(n)) return false;
        return true;
    }(),
    "the rows stand in tag order");
