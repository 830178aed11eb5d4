#pragma once
#include <QStringList>

class QWidget;

// What must hold after every event, whatever the player did: each shown game window has each of its
// card controls exactly once, its rules' model and its controls agree (each game's own bookkeeping,
// every card accounted for), and every window the program shows can be closed by the player. Gives
// what is wrong, empty when all holds.
QStringList CheckInvariants();

// The checks of one window only: its cards and, for a game window, its model.
QStringList CheckWindow(const QWidget& window);
