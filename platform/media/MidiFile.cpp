/*
 * Validates the bytes of a MIDI file and works out its length in ticks and seconds. ParseMidi
 * reads the header, then gives each track chunk to ParseTrack through a Reader bounded to that
 * chunk. Tempo changes of all tracks gather in one map, turned into seconds only once the latest
 * end tick is known. The first fault ends the parse, its reason passed out through Fail.
 */
#include "MidiFile.h"

#include <algorithm>
#include <map>
#include <string_view>

namespace {
// A cursor over big-endian bytes. Be and direct reads through p check no bounds, so Has must come
// first; VarLen checks for itself.
struct Reader {
    const unsigned char* p;
    const unsigned char* end;

    bool Has(int64_t n) const { return end - p >= n; }
    uint32_t Be(int bytes)
    {
        uint32_t v = 0;
        for (int i = 0; i < bytes; ++i) v = (v << 8) | *p++;
        return v;
    }
    // Seven bits per byte, the high bit meaning that more follow: 0x81 0x48 gives 1 * 128 + 72 =
    // 200. False when the data runs out or a fourth byte still asks for another.
    bool VarLen(uint32_t* v)
    {
        *v = 0;
        for (int i = 0; i < 4; ++i) {
            if (!Has(1)) return false;
            const unsigned char b = *p++;
            *v = (*v << 7) | (b & 0x7f);
            if (!(b & 0x80)) return true;
        }
        return false;
    }
};

bool Fail(QString* error, const QString& why)
{
    if (error) *error = why;
    return false;
}

// Walks one track, collecting its end tick, note count and tempo changes.
bool ParseTrack(Reader r, int64_t* endTick, int64_t* notes, std::map<int64_t, uint32_t>* tempos, QString* error)
{
    int64_t tick = 0;
    int running = 0;
    while (r.Has(1)) {
        uint32_t delta = 0;
        if (!r.VarLen(&delta)) return Fail(error, "bad delta time");
        tick += delta;
        if (!r.Has(1)) return Fail(error, "truncated event");
        // Only peeked at: without the high bit it is already the first data byte of an event that
        // reuses the running status, and must stay unread.
        int status = *r.p;
        if (status & 0x80) {
            ++r.p;
        } else if (running) {
            status = running;
        } else {
            return Fail(error, "data byte without status");
        }
        if (status == 0xff) {
            if (!r.Has(1)) return Fail(error, "truncated meta event");
            const int type = *r.p++;
            uint32_t len = 0;
            if (!r.VarLen(&len) || !r.Has(len)) return Fail(error, "truncated meta event");
            // Microseconds per quarter note. A later change at the same tick replaces the earlier
            // one, also across tracks.
            if (type == 0x51 && len == 3) {
                Reader t{r.p, r.p + 3};
                (*tempos)[tick] = t.Be(3);
            }
            r.p += len;
            running = 0;
            if (type == 0x2f) {
                *endTick = tick;
                return true;
            }
        } else if (status == 0xf0 || status == 0xf7) {
            uint32_t len = 0;
            if (!r.VarLen(&len) || !r.Has(len)) return Fail(error, "truncated system exclusive");
            r.p += len;
            running = 0;
        } else if (status >= 0xf0) {
            return Fail(error, "system message in a file");
        } else {
            const int kind = status & 0xf0;
            const int size = (kind == 0xc0 || kind == 0xd0) ? 1 : 2;
            if (!r.Has(size)) return Fail(error, "truncated channel event");
            for (int i = 0; i < size; ++i)
                if (r.p[i] & 0x80) return Fail(error, "bad data byte");
            // A note-on with velocity 0 is a note-off, so it does not count.
            if (kind == 0x90 && r.p[1] > 0) ++*notes;
            r.p += size;
            running = status;
        }
    }
    return Fail(error, "track without end");
}
} // namespace

std::optional<MidiInfo> ParseMidi(const QByteArray& data, QString* error)
{
    Reader r{reinterpret_cast<const unsigned char*>(data.constData()),
             reinterpret_cast<const unsigned char*>(data.constData()) + data.size()};
    if (!r.Has(14) || std::string_view(data.constData(), 4) != "MThd") {
        Fail(error, "not a standard MIDI file");
        return std::nullopt;
    }
    r.p += 4;
    const uint32_t headerLen = r.Be(4);
    if (headerLen < 6 || !r.Has(headerLen)) {
        Fail(error, "bad header");
        return std::nullopt;
    }
    MidiInfo info;
    info.format = int(r.Be(2));
    const int declaredTracks = int(r.Be(2));
    info.division = int(r.Be(2));
    r.p += headerLen - 6;
    if (info.format > 2 || declaredTracks == 0 || (info.format == 0 && declaredTracks != 1)) {
        Fail(error, "bad header");
        return std::nullopt;
    }
    // Zero would divide by zero in the tempo map below; the high bit marks SMPTE time.
    if (info.division <= 0 || (info.division & 0x8000)) {
        Fail(error, "unsupported time division");
        return std::nullopt;
    }
    std::map<int64_t, uint32_t> tempos;
    // Chunks of other types are skipped without counting towards the declared tracks.
    while (info.trackCount < declaredTracks) {
        if (!r.Has(8)) {
            Fail(error, "missing track");
            return std::nullopt;
        }
        const bool isTrack = std::string_view(reinterpret_cast<const char*>(r.p), 4) == "MTrk";
        r.p += 4;
        const uint32_t len = r.Be(4);
        if (!r.Has(len)) {
            Fail(error, "truncated track");
            return std::nullopt;
        }
        if (isTrack) {
            int64_t end = 0;
            if (!ParseTrack(Reader{r.p, r.p + len}, &end, &info.noteCount, &tempos, error)) return std::nullopt;
            info.totalTicks = std::max(info.totalTicks, end);
            ++info.trackCount;
        }
        r.p += len;
    }
    // Tempo map: 120 bpm until the first tempo event.
    double us = 0;
    int64_t at = 0;
    uint32_t tempo = 500000;
    // Each pass adds the stretch before a change at the tempo then in force. With division 480,
    // 1920 ticks and a change to 250000 at tick 960: 1000000 + 500000 us, so 1.5 s.
    for (const auto& [tick, t] : tempos) {
        if (tick >= info.totalTicks) break;
        us += double(tick - at) * tempo / info.division;
        at = tick;
        tempo = t;
    }
    us += double(info.totalTicks - at) * tempo / info.division;
    info.seconds = us / 1e6;
    return info;
}
