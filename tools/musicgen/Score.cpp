/*
 * Turns a line-based text score into timed MIDI events and writes them out as the bytes of a MIDI
 * file. ParseScore first reads the whole text, collecting tempo, meter, key, chords and the raw
 * lines of each part. Only then does it turn each part into notes, through MmlReader for
 * written-out melodies or ReadPattern for step patterns, and the notes into sorted note-on and
 * note-off events. WriteMidi needs those tracks in tick order, because it stores only the distance
 * from one event to the next. Errors found in the score go through Fail, which throws with the
 * line number.
 */
#include "Score.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <sstream>

namespace musicgen {
namespace {

[[noreturn]] void Fail(int line, const std::string& why)
{
    throw ScoreError("line " + std::to_string(line) + ": " + why);
}

std::vector<std::string> Words(const std::string& s)
{
    std::istringstream in(s);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Accepts a whole word only: stoi stops quietly at the first foreign character, so "12x" would
// pass as 12 without the check on `used`. Both exceptions stoi can throw, for no digits and for
// overflow, derive from logic_error.
int ToInt(const std::string& s, int line)
{
    try {
        size_t used = 0;
        const int v = std::stoi(s, &used);
        if (used != s.size()) Fail(line, "not a number: " + s);
        return v;
    } catch (const std::logic_error&) {
        Fail(line, "not a number: " + s);
    }
}

// Semitones above C. The table starts at a, hence the 9 in front; the letter must be lower case a
// to g, as nothing checks the index here.
int Semitone(char letter)
{
    static const int table[7] = {9, 11, 0, 2, 4, 5, 7}; // a b c d e f g
    return table[letter - 'a'];
}

// ReadPattern picks tones by position, so their order matters: index 1 is the third (or the
// suspended note), 2 the fifth, 3 whatever is added on top.
struct Chord {
    int root = 0;           // pitch class
    int bass = -1;          // pitch class of a slash bass, -1 for the root
    std::vector<int> tones; // intervals above the root, the root first
};

// Splits a symbol into root, quality and optional slash bass. "F#m7/C#" gives root 5 + 1 = 6,
// quality "m7" and bass 0 + 1 = 1.
Chord ParseChord(const std::string& symbol, int line)
{
    if (symbol.empty() || symbol[0] < 'A' || symbol[0] > 'G') Fail(line, "bad chord: " + symbol);
    size_t i = 1;
    // Moves the shared index `i` past the accidentals, so that the quality starts right behind
    // them. Adding 12 before the modulo keeps Cb at 11 instead of -1.
    auto pitchClass = [&](char letter) {
        int pc = Semitone(char(std::tolower(letter)));
        while (i < symbol.size() && (symbol[i] == '#' || symbol[i] == 'b')) pc += symbol[i++] == '#' ? 1 : -1;
        return (pc + 12) % 12;
    };
    Chord chord;
    chord.root = pitchClass(symbol[0]);
    const size_t slash = symbol.find('/', i);
    const std::string quality = symbol.substr(i, slash == std::string::npos ? std::string::npos : slash - i);
    static const std::map<std::string, std::vector<int>> qualities = {
        {"", {0, 4, 7}},
        {"m", {0, 3, 7}},
        {"7", {0, 4, 7, 10}},
        {"maj7", {0, 4, 7, 11}},
        {"m7", {0, 3, 7, 10}},
        {"dim", {0, 3, 6}},
        {"dim7", {0, 3, 6, 9}},
        {"m7b5", {0, 3, 6, 10}},
        {"aug", {0, 4, 8}},
        {"sus4", {0, 5, 7}},
        {"sus2", {0, 2, 7}},
        {"6", {0, 4, 7, 9}},
        {"m6", {0, 3, 7, 9}},
        {"9", {0, 4, 7, 10, 14}},
        {"add9", {0, 4, 7, 14}},
        {"7sus4", {0, 5, 7, 10}},
        {"maj9", {0, 4, 7, 11, 14}},
        {"m9", {0, 3, 7, 10, 14}},
    };
    const auto q = qualities.find(quality);
    // The quality has to match a table entry exactly; an empty one is the major triad.
    if (q == qualities.end()) Fail(line, "unknown chord quality: " + symbol);
    chord.tones = q->second;
    if (slash != std::string::npos) {
        i = slash + 1;
        if (i >= symbol.size()) Fail(line, "bad slash chord: " + symbol);
        const char letter = symbol[i++];
        if (letter < 'A' || letter > 'G') Fail(line, "bad slash chord: " + symbol);
        chord.bass = pitchClass(letter);
        // Characters left over after the bass note are an error, not ignored.
        if (i != symbol.size()) Fail(line, "bad slash chord: " + symbol);
    }
    return chord;
}

// Both readers produce these, with ticks counted from the start of the tune. `length` is the
// written length; the shortening by `gate` happens only when ParseScore makes the note-off, so
// ties and holds can still extend it.
struct Note {
    int64_t tick;
    int64_t length;
    int pitch;
    int velocity;
    int gate;      // percent
    int lane = -1; // pattern lines: the drum, or -1 for a pitched part
};

// A part's settings and its lines as read. The lines wait here uninterpreted until the whole score
// is known, each with its own number for error messages.
struct Part {
    std::string name;
    int line = 0;
    std::map<std::string, std::string> params;
    std::vector<std::pair<int, std::string>> content; // line number, text

    // The text is converted on each request, so a bad number is reported at the part's own line
    // and only when the setting is used.
    int Param(const std::string& key, int fallback) const
    {
        const auto it = params.find(key);
        return it == params.end() ? fallback : ToInt(it->second, line);
    }
    std::string Style() const
    {
        const auto it = params.find("style");
        return it == params.end() ? "mml" : it->second;
    }
};

// All positions derive from the meter. In 4/4 a bar is 4 * kDivision ticks and 16 steps; in 6/8 it
// is 6 * 4 / 8 = 3 quarters, 12 steps.
struct Timing {
    int num = 4, den = 4;
    int bars = 0;
    int64_t BarTicks() const { return int64_t(num) * 4 * kDivision / den; }
    int64_t StepTicks() const { return kDivision / 4; }
    int StepsPerBar() const { return int(BarTicks() / StepTicks()); }
    // Meters in eighths with a numerator divisible by three count in dotted quarters, 6 steps
    // each. Otherwise the beat is the denominator's note: 4 steps for a quarter, 2 for an eighth.
    int StepsPerBeat() const { return den == 8 && num % 3 == 0 ? 6 : 16 / den; }
};

// Expands {...}N repeats (nested allowed).
std::string ExpandRepeats(const std::string& s, int line)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '}') Fail(line, "unmatched }");
        if (s[i] != '{') {
            out += s[i];
            continue;
        }
        int depth = 1;
        size_t j = i + 1;
        // Stops one past the matching brace, which is why the inner text is j - i - 2 long:
        // "{ab}3" has i = 0 and j = 4, giving the two characters "ab".
        for (; j < s.size() && depth; ++j) depth += s[j] == '{' ? 1 : s[j] == '}' ? -1 : 0;
        if (depth) Fail(line, "unmatched {");
        const std::string inner = ExpandRepeats(s.substr(i + 1, j - i - 2), line);
        size_t k = j;
        while (k < s.size() && std::isdigit(static_cast<unsigned char>(s[k]))) ++k;
        // Digits right after the brace are the count; without them the group plays twice, and a
        // count of 0 drops it.
        const int times = k > j ? ToInt(s.substr(j, k - j), line) : 2;
        for (int t = 0; t < times; ++t) out += inner;
        // The loop's own ++i then lands on the first character after the count.
        i = k - 1;
    }
    return out;
}

// Reads note text into the caller's note list. Octave, velocity, gate, default length and position
// last for the life of the reader, so a part's lines continue one another. The timing, key and
// list are held by reference or pointer and must outlive it.
class MmlReader {
public:
    MmlReader(const Part& part, const Timing& timing, const std::map<char, int>& key, std::vector<Note>* notes)
        : timing_(timing), key_(key), notes_(notes)
    {
        octave_ = part.Param("oct", 4);
        velocity_ = part.Param("vel", 90);
        gate_ = part.Param("q", 90);
    }

    void Read(const std::string& raw, int line)
    {
        line_ = line;
        s_ = ExpandRepeats(raw, line);
        for (i_ = 0; i_ < s_.size();) {
            const char c = char(std::tolower(static_cast<unsigned char>(s_[i_])));
            if (std::isspace(static_cast<unsigned char>(c))) {
                ++i_;
            } else if (c >= 'a' && c <= 'g') {
                const int pitch = ReadPitch();
                // The pitch must be read before the length, since both move the same cursor
                // through the text.
                const int64_t len = ReadLength();
                Emit({pitch}, len);
            } else if (c == 'r') {
                ++i_;
                pos_ += ReadLength();
                // A rest forgets the last notes, so a tie straight after it fails instead of
                // stretching a note across the silence.
                last_.clear();
            } else if (c == '[') {
                ++i_;
                std::vector<int> pitches;
                // Octave shifts inside the brackets hold only for this chord: "[c e g > c] d"
                // plays the d in the old octave.
                const int saved = octave_;
                while (i_ < s_.size() && s_[i_] != ']') {
                    const char d = char(std::tolower(static_cast<unsigned char>(s_[i_])));
                    if (d >= 'a' && d <= 'g') {
                        pitches.push_back(ReadPitch());
                    } else if (d == '<' || d == '>') {
                        octave_ += d == '>' ? 1 : -1;
                        ++i_;
                    } else if (d == ' ') {
                        ++i_;
                    } else {
                        Fail(line_, std::string("unexpected in chord: ") + d);
                    }
                }
                if (i_ >= s_.size()) Fail(line_, "unclosed [");
                ++i_;
                octave_ = saved;
                Emit(pitches, ReadLength());
            } else if (c == '^') {
                ++i_;
                const int64_t len = ReadLength();
                if (last_.empty()) Fail(line_, "tie without a note");
                // A tie lengthens the notes already stored rather than adding new ones; after a
                // chord, each of its notes grows.
                for (size_t n : last_) (*notes_)[n].length += len;
                pos_ += len;
            } else if (c == '<' || c == '>') {
                octave_ += c == '>' ? 1 : -1;
                ++i_;
            } else if (c == 'o' || c == 'l' || c == 'v' || c == 'q') {
                ++i_;
                if (c == 'l') {
                    // Without a number ReadLength starts from the current default, so "l." makes
                    // the default itself half as long again.
                    length_ = ReadLength();
                } else {
                    const int n = ReadNumber();
                    if (n < 0) Fail(line_, std::string("number expected after ") + c);
                    (c == 'o' ? octave_ : c == 'v' ? velocity_ : gate_) = n;
                }
            } else if (c == '|') {
                ++i_;
                // A bar line adds nothing to the music; it only checks that the lengths so far
                // fill whole bars, which catches a miscounted bar where it happens.
                if (pos_ % timing_.BarTicks() != 0)
                    Fail(line_, "bar line off the bar, " + std::to_string(pos_ % timing_.BarTicks()) +
                                    " ticks into bar " + std::to_string(pos_ / timing_.BarTicks() + 1));
            } else {
                Fail(line_, std::string("unexpected character: ") + c);
            }
        }
    }

    int64_t Position() const { return pos_; }

private:
    const Timing& timing_;
    const std::map<char, int>& key_;
    std::vector<Note>* notes_;
    std::string s_;
    size_t i_ = 0;
    int line_ = 0;
    int octave_ = 4, velocity_ = 90, gate_ = 90;
    int64_t length_ = kDivision;
    int64_t pos_ = 0;
    // Indexes into the note list, not pointers, because the list may move its storage as it grows.
    std::vector<size_t> last_;

    // Returns -1 without moving when no digit follows, so callers can tell "no number" from 0.
    int ReadNumber()
    {
        size_t j = i_;
        while (j < s_.size() && std::isdigit(static_cast<unsigned char>(s_[j]))) ++j;
        if (j == i_) return -1;
        const int n = ToInt(s_.substr(i_, j - i_), line_);
        i_ = j;
        return n;
    }

    // Reads a note value such as 4 or 8, or falls back on the default length. The value must
    // divide a whole note exactly into ticks, so that rounding never shifts later notes off the
    // bar.
    int64_t ReadLength()
    {
        const int n = ReadNumber();
        int64_t len = length_;
        if (n >= 0) {
            if (n == 0 || (4 * kDivision) % n != 0) Fail(line_, "bad length " + std::to_string(n));
            len = 4 * kDivision / n;
        }
        // Each dot adds half of the previous addition: 4. lasts 1 + 1/2 quarters and 4.. lasts 1 +
        // 1/2 + 1/4.
        for (int64_t add = len / 2; i_ < s_.size() && s_[i_] == '.'; add /= 2) {
            len += add;
            ++i_;
        }
        return len;
    }

    int ReadPitch()
    {
        const char letter = char(std::tolower(static_cast<unsigned char>(s_[i_++])));
        // Octave 4 starts at middle C: 12 * (4 + 1) + 0 = 60.
        int pitch = 12 * (octave_ + 1) + Semitone(letter);
        bool accidental = false;
        while (i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '#' || s_[i_] == '-' || s_[i_] == '=')) {
            pitch += s_[i_] == '-' ? -1 : s_[i_] == '=' ? 0 : 1;
            accidental = true;
            ++i_;
        }
        // The key applies only to a note without a sign of its own. With f+ in the key, "o4 f" is
        // 60 + 5 + 1 = 66, while "f=" counts as signed and stays 65.
        if (!accidental) {
            const auto k = key_.find(letter);
            if (k != key_.end()) pitch += k->second;
        }
        if (pitch < 0 || pitch > 127) Fail(line_, "pitch out of range");
        return pitch;
    }

    // Stores the pitches as notes starting together and moves on by one length. An empty list
    // still advances the time but leaves nothing to tie to.
    void Emit(const std::vector<int>& pitches, int64_t len)
    {
        last_.clear();
        for (int p : pitches) {
            last_.push_back(notes_->size());
            notes_->push_back({pos_, len, p, velocity_, gate_, -1});
        }
        pos_ += len;
    }
};

// Maps a name to its General MIDI percussion note. A word that starts with a digit is taken as the
// note number itself.
int DrumNote(const std::string& name, int line)
{
    static const std::map<std::string, int> drums = {
        {"kick", 36},   {"side", 37},  {"snare", 38},  {"clap", 39},   {"tomf", 41},    {"hat", 42},
        {"toml", 45},   {"pedal", 44}, {"ohat", 46},   {"tomm", 47},   {"tomh", 50},    {"crash", 49},
        {"ride", 51},   {"bell", 53},  {"tamb", 54},   {"splash", 55}, {"cowbell", 56}, {"bongo", 60},
        {"lbongo", 61}, {"conga", 63}, {"lconga", 64}, {"cabasa", 69}, {"shaker", 70},  {"wood", 76},
        {"lwood", 77},  {"tri", 81},   {"otri", 81},   {"mtri", 80},   {"chimes", 84},  {"castanet", 85},
    };
    const auto it = drums.find(name);
    if (it == drums.end()) {
        if (!name.empty() && std::isdigit(static_cast<unsigned char>(name[0]))) return ToInt(name, line);
        Fail(line, "unknown drum: " + name);
    }
    return it->second;
}

// A pattern line: its steps (16th notes) tiled over a range of bars, each symbol taken against the
// chord sounding at its step.
void ReadPattern(const Part& part, const Timing& timing, const std::vector<std::vector<Chord>>& chords,
                 const std::string& text, int line, std::vector<Note>* notes)
{
    std::vector<std::string> words = Words(text);
    int drum = -1;
    if (part.Style() == "drums") {
        if (words.size() < 2) Fail(line, "drum line needs an instrument and a pattern");
        drum = DrumNote(words[0], line);
        words.erase(words.begin());
    }
    std::string steps;
    int from = 1, to = timing.bars;
    for (const auto& w : words) {
        // "@3-6" limits the line to bars 3 to 6 and "@5" to bar 5 alone, counted from 1 with both
        // ends included. Other words are joined into one pattern, with bar lines dropped as mere
        // visual aids.
        if (w[0] == '@') {
            const size_t dash = w.find('-');
            from = ToInt(w.substr(1, dash == std::string::npos ? std::string::npos : dash - 1), line);
            to = dash == std::string::npos ? from : ToInt(w.substr(dash + 1), line);
        } else {
            for (char c : w)
                if (c != '|') steps += c;
        }
    }
    const int perBar = timing.StepsPerBar();
    // Whole bars keep the repeated pattern aligned with the bar lines; an empty pattern would also
    // make the modulo below divide by zero.
    if (steps.empty() || steps.size() % perBar != 0)
        Fail(line,
             "pattern of " + std::to_string(steps.size()) + " steps, not whole bars of " + std::to_string(perBar));
    if (from < 1 || to > timing.bars || from > to) Fail(line, "bad bar range");
    // A line replaces what earlier lines of its part (or its drum) play in its bars.
    const int64_t start = int64_t(from - 1) * timing.BarTicks(), stop = int64_t(to) * timing.BarTicks();
    std::erase_if(*notes, [&](const Note& n) { return n.lane == drum && n.tick >= start && n.tick < stop; });
    // A note from before the range that still sounds at its start is cut there, so it does not
    // ring into the new pattern.
    for (Note& n : *notes)
        if (n.lane == drum && n.tick < start && n.tick + n.length > start) n.length = start - n.tick;
    const int velocity = part.Param("vel", 90);
    const int gate = part.Param("q", 90);
    const int low = part.Param("low", 48);
    std::vector<size_t> sounding;
    const int64_t count = int64_t(to - from + 1) * perBar;
    for (int64_t s = 0; s < count; ++s) {
        // The pattern counts from the first bar of the range, not of the tune. If the range is no
        // multiple of its length, the last repeat is cut short.
        const char c = steps[size_t(s % int64_t(steps.size()))];
        const int64_t tick = (int64_t(from - 1) * perBar + s) * timing.StepTicks();
        if (c == '-') {
            // A hold lengthens what the previous step left sounding. After a rest that list is
            // empty, so the hold is silent too.
            for (size_t n : sounding) (*notes)[n].length += timing.StepTicks();
            continue;
        }
        sounding.clear();
        if (c == '.') continue;
        const int inBar = int((from - 1) * perBar + s) % perBar;
        // Pitched steps get 8 more velocity on the first step of a bar and 3 on the other beats.
        // Drum symbols set the velocity themselves and so override this.
        const int accent = inBar == 0 ? 8 : inBar % timing.StepsPerBeat() == 0 ? 3 : 0;
        std::vector<int> pitches;
        int vel = velocity + accent;
        if (drum >= 0) {
            if (c == 'x')
                vel = std::min(127, velocity + 20);
            else if (c == 'o')
                vel = velocity;
            else if (c == 'g')
                vel = velocity / 2;
            else
                Fail(line, std::string("unknown drum step: ") + c);
            pitches.push_back(drum);
        } else {
            const int64_t bar = tick / timing.BarTicks();
            const auto& inThisBar = chords.at(size_t(bar));
            // The chords of a bar share it equally: with two in a 4/4 bar, steps 0 to 7 take the
            // first and 8 to 15 the second.
            const int64_t share = timing.BarTicks() / int64_t(inThisBar.size());
            const Chord& chord = inThisBar[size_t((tick % timing.BarTicks()) / share)];
            const int bassPc = chord.bass >= 0 ? chord.bass : chord.root;
            // The lowest note at or above `low` with the bass's pitch class. With low = 48 a G (7)
            // gives -41 % 12 = -5, then 7, so 55; the second modulo is needed because % keeps the
            // sign in C++.
            const int root = low + ((bassPc - low) % 12 + 12) % 12;
            std::vector<int> voiced;
            // Folds the chord into the octave starting at `low`, whatever its root, so successive
            // chords stay in one register. G7 above 48 becomes 50, 53, 55, 59 after sorting.
            for (int t : chord.tones) voiced.push_back(low + ((chord.root + t - low) % 12 + 12) % 12);
            std::sort(voiced.begin(), voiced.end());
            voiced.erase(std::unique(voiced.begin(), voiced.end()), voiced.end());
            // A chord tone just above the bass note that sounds.
            auto tone = [&](size_t k) {
                // A chord without that tone falls back on the octave above the bass, so '7' over a
                // plain triad plays the same note as '8'.
                if (k >= chord.tones.size()) return root + 12;
                return root + ((chord.root + chord.tones[k] - root) % 12 + 12) % 12;
            };
            // The bass symbols are matched first, so 3, 5, 7 and 8 never reach the digit case at
            // the bottom. 'L' is the fifth an octave lower, and 'U' the whole chord an octave
            // higher.
            switch (c) {
            case 'R': pitches.push_back(root); break;
            case '3': pitches.push_back(tone(1)); break;
            case '5': pitches.push_back(tone(2)); break;
            case '7': pitches.push_back(tone(3)); break;
            case '8': pitches.push_back(root + 12); break;
            case 'L': pitches.push_back(tone(2) - 12); break;
            case 'C': pitches = voiced; break;
            case 'U':
                pitches = voiced;
                for (int& p : pitches) p += 12;
                break;
            default:
                if (c >= '1' && c <= '9') {
                    // The remaining digits walk up the voiced chord and continue an octave higher
                    // past its end. For a C triad at 48, '1' is 48, '4' has k = 3 and gives 60,
                    // and '6' gives 67.
                    const size_t k = size_t(c - '1');
                    pitches.push_back(voiced[k % voiced.size()] + 12 * int(k / voiced.size()));
                } else {
                    Fail(line, std::string("unknown pattern step: ") + c);
                }
            }
        }
        for (int p : pitches) {
            sounding.push_back(notes->size());
            notes->push_back({tick, timing.StepTicks(), p, std::clamp(vel, 1, 127), drum >= 0 ? 50 : gate, drum});
        }
    }
}

// Writes MIDI's variable-length number, seven bits per byte with the high bit set on all but the
// last. The groups come out lowest first and are therefore pushed in reverse: 200 becomes 0x81
// 0x48. Zero still takes one byte.
void PutVarLen(std::vector<uint8_t>* out, uint32_t v)
{
    uint8_t bytes[5];
    int n = 0;
    bytes[n++] = v & 0x7f;
    while (v >>= 7) bytes[n++] = uint8_t(0x80 | (v & 0x7f));
    while (n) out->push_back(bytes[--n]);
}

void PutBe(std::vector<uint8_t>* out, uint32_t v, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i) out->push_back(uint8_t(v >> (8 * i)));
}

// Builds a meta event as 0xff, type, data length, data. Its sort order of 1 puts it after
// note-offs and before note-ons of the same tick.
Event Meta(int64_t tick, int type, const std::string& data)
{
    Event e{tick, 1, {0xff, uint8_t(type)}};
    PutVarLen(&e.bytes, uint32_t(data.size()));
    e.bytes.insert(e.bytes.end(), data.begin(), data.end());
    return e;
}

} // namespace

// Reads all directives before interpreting any part, so meter, key and chords apply to the whole
// tune wherever they stand in the text. Positions in the score count bars from 1, while those kept
// here start at 0.
Tune ParseScore(const std::string& text)
{
    Tune tune;
    Timing timing;
    std::vector<std::pair<int64_t, double>> tempos; // bar index, bpm
    std::vector<std::vector<Chord>> chords;
    std::map<char, int> key;
    std::vector<Part> parts;
    double gain = 1.0;

    std::istringstream in(text);
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        if (const size_t semi = line.find(';'); semi != std::string::npos) line.resize(semi);
        const auto words = Words(line);
        if (words.empty() || words[0][0] == '#') continue;
        const std::string& head = words[0];
        const std::string rest = line.substr(line.find(head) + head.size());
        if (head == "title") {
            tune.title =
                rest.substr(rest.find_first_not_of(' ') == std::string::npos ? 0 : rest.find_first_not_of(' '));
        } else if (head == "tempo") {
            if (words.size() < 2) Fail(lineNo, "tempo needs a value");
            const double bpm = std::stod(words[1]);
            const int bar = words.size() > 2 && words[2][0] == '@' ? ToInt(words[2].substr(1), lineNo) : 1;
            if (bpm < 20 || bpm > 300) Fail(lineNo, "tempo out of range");
            tempos.push_back({bar - 1, bpm});
        } else if (head == "meter") {
            const size_t slash = words.size() > 1 ? words[1].find('/') : std::string::npos;
            if (slash == std::string::npos) Fail(lineNo, "meter like 3/4");
            timing.num = ToInt(words[1].substr(0, slash), lineNo);
            timing.den = ToInt(words[1].substr(slash + 1), lineNo);
            if (timing.num < 1 || timing.num > 12 || (timing.den != 2 && timing.den != 4 && timing.den != 8))
                Fail(lineNo, "unsupported meter");
        } else if (head == "gain") {
            // Loudness of the whole tune in dB, shared between channel volume and velocity.
            if (words.size() < 2) Fail(lineNo, "gain needs a value in dB");
            // The factor is applied to both channel volume and velocity. With the usual MIDI curve
            // each contributes 40 * log10 of it, together 80 * log10, hence the 80: -8 dB gives
            // about 0.79 and turns a volume of 100 into 79.
            gain = std::pow(10.0, std::stod(words[1]) / 80.0);
        } else if (head == "bars") {
            timing.bars = ToInt(words.at(1), lineNo);
        } else if (head == "key") {
            for (size_t i = 1; i < words.size(); ++i) {
                const auto& w = words[i];
                if (w.size() != 2 || w[0] < 'a' || w[0] > 'g' || (w[1] != '+' && w[1] != '-' && w[1] != '#'))
                    Fail(lineNo, "key lists notes like f+ or b-");
                key[w[0]] = w[1] == '-' ? -1 : 1;
            }
        } else if (head == "chords") {
            std::string bar;
            std::istringstream cells(rest);
            while (std::getline(cells, bar, '|')) {
                const auto symbols = Words(bar);
                // Empty cells are skipped, so a line may begin and end with a bar line. Each
                // remaining cell is one bar, and further chords lines append to the list.
                if (symbols.empty()) continue;
                std::vector<Chord> inBar;
                for (const auto& s : symbols) {
                    if (s == "-" || s == "%") {
                        if (inBar.empty() && chords.empty()) Fail(lineNo, "nothing to repeat");
                        // Repeats the chord before it in the same bar or, at the start of a bar,
                        // the last chord of the previous one.
                        inBar.push_back(inBar.empty() ? chords.back().back() : inBar.back());
                    } else {
                        inBar.push_back(ParseChord(s, lineNo));
                    }
                }
                chords.push_back(inBar);
            }
        } else if (head == "part") {
            Part part;
            part.line = lineNo;
            part.name = words.size() > 1 ? words[1] : "part";
            for (size_t i = 2; i < words.size(); ++i) {
                const size_t eq = words[i].find('=');
                if (eq == std::string::npos) Fail(lineNo, "part settings are key=value");
                part.params[words[i].substr(0, eq)] = words[i].substr(eq + 1);
            }
            parts.push_back(part);
        } else {
            // A first word that is no directive makes the line part content, so a misspelt
            // directive is reported as such only before the first part.
            if (parts.empty()) Fail(lineNo, "unknown directive: " + head);
            parts.back().content.push_back({lineNo, line});
        }
    }
    if (timing.bars < 1) Fail(lineNo, "bars missing");
    if (tempos.empty()) tempos.push_back({0, 120});
    const bool usesChords =
        std::any_of(parts.begin(), parts.end(), [](const Part& p) { return p.Style() == "pattern"; });
    // Patterns look up chords by bar index, so the list must cover the tune exactly. Scores with
    // only mml and drums parts may leave chords out.
    if (usesChords && int(chords.size()) != timing.bars)
        Fail(lineNo,
             "chords give " + std::to_string(chords.size()) + " bars, the tune has " + std::to_string(timing.bars));
    tune.lengthTicks = timing.bars * timing.BarTicks();

    Track conductor;
    conductor.name = tune.title;
    conductor.events.push_back(Meta(0, 0x03, tune.title));
    {
        // The time signature stores the denominator as a power of two, so 6/8 is written as 6, 3.
        // The 24 is MIDI clocks per click and the 8 is 32nd notes per quarter.
        std::string ts = {char(timing.num), char(timing.den == 2 ? 1 : timing.den == 4 ? 2 : 3), 24, 8};
        conductor.events.push_back(Meta(0, 0x58, ts));
    }
    // The length calculation at the end also relies on this order, as it measures from each tempo
    // to the next.
    std::sort(tempos.begin(), tempos.end());
    for (const auto& [bar, bpm] : tempos) {
        // MIDI stores tempo as microseconds per quarter note in three bytes: 120 bpm gives 500000.
        // The beat is thus a quarter in every meter.
        const uint32_t us = uint32_t(std::lround(60e6 / bpm));
        conductor.events.push_back(Meta(bar * timing.BarTicks(), 0x51, {char(us >> 16), char(us >> 8), char(us)}));
    }
    tune.tracks.push_back(conductor);

    std::vector<int> usedChannels;
    for (const Part& part : parts) {
        // Channels are 1 to 16 in the score and 0 to 15 in the events. A missing ch falls back to
        // 0, becomes -1 here and is refused.
        const int channel = part.Param("ch", 0) - 1;
        if (channel < 0 || channel > 15) Fail(part.line, "part needs ch=1..16");
        std::vector<Note> notes;
        if (part.Style() == "mml") {
            MmlReader reader(part, timing, key, &notes);
            for (const auto& [line, text] : part.content) reader.Read(text, line);
        } else if (part.Style() == "pattern" || part.Style() == "drums") {
            for (const auto& [line, text] : part.content) ReadPattern(part, timing, chords, text, line, &notes);
        } else {
            Fail(part.line, "unknown style: " + part.Style());
        }
        Track track;
        track.name = part.name;
        track.events.push_back(Meta(0, 0x03, part.name));
        auto control = [&](int number, int value) {
            track.events.push_back(
                {0, 1, {uint8_t(0xb0 | channel), uint8_t(number), uint8_t(std::clamp(value, 0, 127))}});
        };
        // Every setting is sent at the start, so a tune that starts over finds its channels as at first.
        if (std::find(usedChannels.begin(), usedChannels.end(), channel) == usedChannels.end()) {
            usedChannels.push_back(channel);
            control(0, 0);
            // Channel 9, written ch=10, is the General MIDI drum channel and gets a program change
            // only when the part asks for one.
            if (channel != 9 || part.params.count("prog"))
                track.events.push_back(
                    {0, 1, {uint8_t(0xc0 | channel), uint8_t(std::clamp(part.Param("prog", 0), 0, 127))}});
            control(7, int(std::lround(part.Param("vol", 100) * gain)));
            control(10, part.Param("pan", 64));
            control(91, part.Param("rev", 40));
            control(93, part.Param("cho", 0));
            control(64, 0);
        }
        for (const Note& n : notes) {
            if (n.tick + n.length > tune.lengthTicks) Fail(part.line, "part " + part.name + " runs past the end");
            // Gate: a short gap before the next note, and no note left sounding at the end of a loop.
            const int64_t off = n.tick + std::max<int64_t>(1, std::min(n.length * n.gate / 100, n.length - 8));
            const int velocity = std::clamp(int(std::lround(n.velocity * gain)), 1, 127);
            // The order numbers settle events on one tick: note-offs (0), settings (1), then
            // note-ons (2). A repeated pitch is thus released before it is struck again.
            track.events.push_back({n.tick, 2, {uint8_t(0x90 | channel), uint8_t(n.pitch), uint8_t(velocity)}});
            track.events.push_back({off, 0, {uint8_t(0x80 | channel), uint8_t(n.pitch), 0}});
        }
        tune.tracks.push_back(std::move(track));
    }
    for (Track& t : tune.tracks) {
        // The sort has to be stable so that a channel's settings keep the order they were sent in,
        // with the bank before the program.
        std::stable_sort(t.events.begin(), t.events.end(), [](const Event& a, const Event& b) {
            return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
        });
        // The end marker sits at the tune's full length in each track, even if its last note stops
        // earlier, so the closing silence is kept.
        Event end = Meta(tune.lengthTicks, 0x2f, "");
        end.order = 3;
        t.events.push_back(end);
    }
    // Length in seconds at the tempo map.
    double seconds = 0;
    for (size_t i = 0; i < tempos.size(); ++i) {
        const int64_t from = tempos[i].first * timing.BarTicks();
        const int64_t to = i + 1 < tempos.size() ? tempos[i + 1].first * timing.BarTicks() : tune.lengthTicks;
        // Ticks over kDivision are quarter notes, each 60 / bpm seconds long: 8 bars of 4/4 at 120
        // are 32 quarters, 16 seconds.
        seconds += double(to - from) / kDivision * 60.0 / tempos[i].second;
    }
    tune.seconds = seconds;
    return tune;
}

// Writes a format 1 file: a 6-byte header with track count and ticks per quarter, then one chunk
// per track. A chunk states its size before its data, so each body is built separately first.
std::vector<uint8_t> WriteMidi(const Tune& tune)
{
    std::vector<uint8_t> out = {'M', 'T', 'h', 'd'};
    PutBe(&out, 6, 4);
    PutBe(&out, 1, 2);
    PutBe(&out, uint32_t(tune.tracks.size()), 2);
    PutBe(&out, kDivision, 2);
    for (const Track& t : tune.tracks) {
        std::vector<uint8_t> body;
        int64_t at = 0;
        for (const Event& e : t.events) {
            // Times are stored as the distance from the previous event, starting at 0 in each
            // track; the unsigned conversion needs events that never go back in time.
            PutVarLen(&body, uint32_t(e.tick - at));
            at = e.tick;
            body.insert(body.end(), e.bytes.begin(), e.bytes.end());
        }
        out.insert(out.end(), {'M', 'T', 'r', 'k'});
        PutBe(&out, uint32_t(body.size()), 4);
        out.insert(out.end(), body.begin(), body.end());
    }
    return out;
}

} // namespace musicgen
