/*
 * Checks the generator that turns text scores into MIDI and synthesizes the effects. ParseScore
 * yields a Tune whose tracks hold timed MIDI events, and most tests read those events directly.
 * One also writes the tune with WriteMidi and reads it back with ParseMidi, so that writer and
 * reader must agree. In the tests track 0 is left to the tempo, and the parts follow from track 1
 * in the order of the score.
 */
#include "platform/media/MidiFile.h"
#include "tools/musicgen/Effects.h"
#include "tools/musicgen/Score.h"

#include <QByteArray>
#include <gtest/gtest.h>

using namespace musicgen;

namespace {
// Takes a score through the writer into the form ParseMidi accepts. QByteArray copies the bytes,
// so the local vector may go.
QByteArray Midi(const std::string& score)
{
    const auto bytes = WriteMidi(ParseScore(score));
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}
} // namespace

TEST(MusicgenTest, TracksEndTogetherOnTheLastBarLine)
{
    const std::string score = "tempo 120\nmeter 3/4\nbars 2\nchords | C | G7 |\n"
                              "part tune ch=1 prog=0\no4 c4 d e | g2.\n"
                              "part bass ch=2 style=pattern low=36\nR---5---5---\n"
                              "part drums ch=10 style=drums\nkick x.......o...\n";
    const Tune tune = ParseScore(score);
    // Two bars of three quarters are 6 quarters, which at 120 a minute last 3 s.
    EXPECT_EQ(tune.lengthTicks, 2 * 3 * kDivision);
    EXPECT_NEAR(tune.seconds, 3.0, 1e-9);
    const auto info = ParseMidi(Midi(score));
    ASSERT_TRUE(info);
    // One tempo track and three parts.
    EXPECT_EQ(info->trackCount, 4);
    EXPECT_EQ(info->totalTicks, tune.lengthTicks);
    // The melody has 4 notes. The one-bar patterns repeat in both bars: the bass strikes 3 times a
    // bar, giving 6, and the kick twice, giving 4.
    EXPECT_EQ(info->noteCount, 4 + 6 + 4);
    EXPECT_NEAR(info->seconds, 3.0, 1e-6);
}

TEST(MusicgenTest, NoNoteSoundsAcrossTheLoopPoint)
{
    // The chord fills the whole bar, so its note-offs would fall exactly on the loop point if they
    // were not moved forward.
    const Tune tune = ParseScore("bars 1\npart a ch=1\n[ceg]1\n");
    int64_t lastOff = 0;
    for (const auto& e : tune.tracks[1].events)
        if ((e.bytes[0] & 0xf0) == 0x80) lastOff = std::max(lastOff, e.tick);
    EXPECT_LT(lastOff, tune.lengthTicks);
}

TEST(MusicgenTest, PitchesFollowOctavesKeysAndChords)
{
    // Lists the pitches of the first part's note-on events in track order. Note-offs carry status
    // 0x80 and are left out.
    auto pitches = [](const std::string& score) {
        std::vector<int> out;
        const Tune tune = ParseScore(score);
        for (const auto& e : tune.tracks[1].events)
            if ((e.bytes[0] & 0xf0) == 0x90) out.push_back(e.bytes[1]);
        return out;
    };
    // Octave 4 puts c at 60, so c+ and d- both give 61. One > raises c to 72, and two < lead down
    // to octave 3, where b is 59. The rest adds nothing, and o4 a is 69.
    EXPECT_EQ(pitches("bars 1\npart a ch=1\no4 c8 c+8 d-8 > c8 < < b8 r8 o4 a4\n"),
              (std::vector<int>{60, 61, 61, 72, 59, 69}));
    // The key raises a plain f to 66. The signs = and - override it for their own note, giving 65
    // and 64, and g is untouched.
    EXPECT_EQ(pitches("bars 1\nkey f+\npart a ch=1\no4 f4 f=4 f-4 g4\n"), (std::vector<int>{66, 65, 64, 67}));
    // R takes the slash bass C, 36, and not the root A. The 5 is the chord's fifth, E at 40. C
    // sounds the whole chord from low upwards: 36, 40, 45.
    EXPECT_EQ(pitches("bars 1\nchords | Am/C |\npart a ch=1 style=pattern low=36\nR---5---C-------\n"),
              (std::vector<int>{36, 40, 36, 40, 45}));
}

TEST(MusicgenTest, ALaterPatternLineReplacesEarlierOnesInItsBars)
{
    const Tune tune = ParseScore("bars 2\nchords | C | C |\n"
                                 "part a ch=1 style=pattern\nR-------------------------------\nR.......R....... @2\n"
                                 "part d ch=10 style=drums\nkick x.......x.......\nkick o...o...o...o... @2\nsnare "
                                 "....x.......x...\n");
    auto noteOns = [](const Track& track) {
        std::vector<int64_t> ticks;
        for (const auto& e : track.events)
            if ((e.bytes[0] & 0xf0) == 0x90) ticks.push_back(e.tick);
        return ticks;
    };
    const int64_t bar = 4 * kDivision, half = bar / 2;
    // The first line's only strike falls at tick 0. In bar 2 the @2 line strikes at its steps 0
    // and 8 of 16, the bar's start and middle.
    EXPECT_EQ(noteOns(tune.tracks[1]), (std::vector<int64_t>{0, bar, bar + half}));
    // kick 0, half, then four in bar 2; snare on beats 2 and 4 of both bars
    EXPECT_EQ(noteOns(tune.tracks[2]).size(), 2u + 4u + 4u);
    // the two-bar note of the first line is cut where the second line takes over
    int64_t firstOff = -1;
    for (const auto& e : tune.tracks[1].events) {
        if ((e.bytes[0] & 0xf0) == 0x80) {
            firstOff = e.tick;
            break;
        }
    }
    // The starting value of -1 makes this fail when the track has no note-off.
    EXPECT_GT(firstOff, 0);
    EXPECT_LT(firstOff, bar);
}

TEST(MusicgenTest, MistakesInAScoreAreCaught)
{
    const char* bad[] = {
        "bars 1\npart a ch=1\nc4 c4 c4 | c4\n",                                // bar line inside a bar
        "bars 1\npart a ch=1\nc1 c4\n",                                        // runs past the end
        "bars 2\nchords | C |\npart a ch=1 style=pattern\nC---------------\n", // chords too short
        "bars 1\nchords | Cxyz |\n",                                           // unknown chord
        "bars 1\npart a ch=1 style=pattern\nC--\n",                            // not whole bars
        "bars 1\npart a ch=1\nc7\n",                                           // length that does not divide
        "bars 1\npart a ch=1\n{c4\n",                                          // open repeat
        "bars 1\npart d ch=10 style=drums\ngong x...\n",                       // unknown drum
        "part a ch=1\nc4\n",                                                   // no length
    };
    // Does not stop at the first score that is accepted, and prints the text of the score
    // concerned.
    for (const char* score : bad) EXPECT_THROW(ParseScore(score), ScoreError) << score;
}

TEST(MusicgenTest, EffectsAreCleanAndTheSameEveryTime)
{
    for (const auto& name : EffectNames()) {
        const auto samples = SynthesizeEffect(name);
        ASSERT_FALSE(samples.empty()) << name;
        float peak = 0;
        for (float v : samples) peak = std::max(peak, std::abs(v));
        EXPECT_LT(peak, 0.9f) << name;
        EXPECT_GT(peak, 0.3f) << name;
        // Starting and ending near zero keeps an effect from clicking when it is cut in or out.
        EXPECT_LT(std::abs(samples.front()), 0.01f) << name;
        EXPECT_LT(std::abs(samples.back()), 0.01f) << name;
        // A second synthesis must give the same file byte for byte, so noise or other variation
        // has to come from a fixed starting state.
        EXPECT_EQ(WriteWave(samples, kEffectRate), WriteWave(SynthesizeEffect(name), kEffectRate)) << name;
    }
}
