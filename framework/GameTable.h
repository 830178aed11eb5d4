#pragma once
#include "cards/SubUnit.h"

#include <QPoint>
#include <QSize>

// The three bytes of a colour as games store them.
struct TRGB {
    int Red = 0, Green = 0, Blue = 0;
    friend constexpr bool operator==(const TRGB&, const TRGB&) = default;
};

// The launcher's icons, which the game windows wear too: the pictures "i" + GameInfo::Name.
inline constexpr QSize kGameIconSize{32, 32};

class TfBaseForm;

// Where the launcher shows a game: its icon, the bevel under it and its label, which sizes itself to
// its text unless given a box to wrap the text in.
struct LauncherPlace {
    QPoint Icon, Bevel, Label;
    QSize LabelBox{}; // empty: none
};

// One game of the collection, described once in its own folder (<Game>Game.cpp) and read by the
// launcher, the game catalog, the settings migration and the game's window (TfBaseForm::UseGameRow).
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
    LauncherPlace Place;
    TfBaseForm* (*CreateWindow)(); // a new window of the game, owned by the application, not yet shown
};
