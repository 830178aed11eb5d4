#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// A tune in our note notation, parsed into timed MIDI events. See assets/music/README.md for the
// notation.
namespace musicgen {

constexpr int kDivision = 480; // ticks per quarter note

struct ScoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Event {
    int64_t tick;
    int order;                  // ties at one tick: note-offs, then controls, then note-ons
    std::vector<uint8_t> bytes; // a channel message or a meta event (0xff, type, data)
};

struct Track {
    std::string name;
    std::vector<Event> events;
};

struct Tune {
    std::string title;
    int64_t lengthTicks = 0;
    double seconds = 0;
    std::vector<Track> tracks; // the first holds tempo and meter
};

Tune ParseScore(const std::string& text);
std::vector<uint8_t> WriteMidi(const Tune& tune);

} // namespace musicgen
