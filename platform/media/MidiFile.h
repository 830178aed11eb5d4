#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

// What the player needs to know of a standard MIDI file before handing it to the synthesizer, which
// accepts anything without complaint.
struct MidiInfo {
    int format = 0; // 0, 1 or 2
    int trackCount = 0;
    int division = 0;       // ticks per quarter note
    int64_t totalTicks = 0; // the latest end of track: where the tune ends
    int64_t noteCount = 0;  // note-on events with a velocity
    double seconds = 0;     // length at the file's tempo map
};

// Parses and checks a standard MIDI file (header, track chunks, event syntax). Returns nothing and
// sets *error when the data is not a playable file. SMPTE time division is not supported.
std::optional<MidiInfo> ParseMidi(const QByteArray& data, QString* error = nullptr);
