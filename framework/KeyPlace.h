#pragma once
#include "core/TablePlace.h"

#include <QRect>
#include <QString>

class GraphicControl;
class QWidget;

// One place of a game window that the keyboard reaches, as the window lists it from its rules.
struct KeyPlace {
    TablePlace Where;
    QRect Rect;                        // client coordinates: reading order, the arrows' nearest, the focus mark
    GraphicControl* Control = nullptr; // the control that shows the place, if any: its accessible object
    QString Name;                      // what a screen reader calls it; empty for a card control, which names itself
    QString Description;               // where it lies, e.g. its column and its place in it
    // A windowed control (a push button) that shows the place instead: it is its own accessible object,
    // named by itself, so a screen reader meets it once.
    QWidget* Widget = nullptr;
};
