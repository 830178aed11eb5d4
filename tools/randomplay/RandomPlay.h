#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

// Random play through the program's real event path: a launcher is opened, the game's icon clicked, and
// seeded random input follows (clicks, right- and double-clicks, drags, keys, the menus' commands,
// dialogs answered, windows minimised and restored) from a timer, so it goes on inside every pause and
// modal dialog the game runs. After every event the invariants of Invariants.h are checked; the first
// failure ends the run. 全終了 ends the launcher, and a fresh one is opened until the events are used up.
struct RandomPlayRun {
    int game = 0;           // the game tag
    std::uint32_t seed = 1; // the input stream and, per launcher session, the deals
    long events = 2000;     // injected events to send
};

struct RandomPlayResult {
    long events = 0;         // sent
    int sessions = 0;        // launchers opened
    QString failure;         // empty when every check held
    QStringList lastEvents;  // the events before the failure, the latest last
    std::uint32_t trail = 0; // a digest of every event sent: two runs alike give the same
};

// Needs a QApplication and a settings store of its own; leaves the time scale and the seed variable
// as it found them. Message boxes are answered like any dialog when they show (see SetMessageRecorder).
RandomPlayResult PlayRandomly(const RandomPlayRun& run);
