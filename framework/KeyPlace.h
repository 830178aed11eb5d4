#pragma once
#include "core/TablePlace.h"

#include <QRect>
#include <QString>

class GraphicControl;

// One place of a game window that the keyboard reaches, as the window lists it from its rules.
struct KeyPlace {
    TablePlace Where;
    QRect Rect;                        // client coordinates: reading order, the arrows' nearest, the focus mark
    GraphicControl* Control = nullptr; // the control that shows the place, if any: its accessible object
    QString Name;                      // what a screen reader calls it; empty for a card control, which names itself
    QString Description;               // where it lies, e.g. its column and its place in it
};
