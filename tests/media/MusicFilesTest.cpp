/*
 * Checks the music and sound effects in the program directory against limits on length, loudness
 * and structure. Each row of a table of tunes drives two tests: one only parses the MIDI file, the
 * other also renders it in-process and measures the samples. The second takes tick count and
 * duration from the parser, so a tune that does not parse fails both. Effects are only decoded and
 * measured.
 */
#include "platform/media/MidiFile.h"
#include "platform/media/AudioBackend.h"
#include "platform/media/device/TuneRenderer.h"
#include "platform/media/WaveFile.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

// The tunes and effects the build puts into the program directory.
namespace {
// The name is the file name without ".mid" and also becomes the test's suffix, so it must be
// unique and hold only letters, digits or underscores. Both bounds are inclusive.
struct TuneRow {
    const char* name;
    double minSeconds, maxSeconds;
};

// GoogleTest finds this by argument lookup and prints a failing row by its name instead of its raw
// bytes.
std::ostream& operator<<(std::ostream& out, const TuneRow& row) { return out << row.name; }

const TuneRow kTunes[] = {
    // game tunes: loops of 20 to 60 s
    {"Pyramid", 20, 60},
    {"Gap", 20, 60},
    {"Couple", 20, 60},
    {"Ginrami", 20, 60},
    {"Puzzle", 20, 60},
    {"Fifteen", 20, 60},
    {"Crondike", 20, 60},
    {"Cribage", 20, 60},
    {"SetParent", 20, 60},
    // the finales
    {"PyramidF", 14, 30},
    {"PyramidE", 23, 27},
    {"GapE", 10, 30},
    {"CoupleE", 10, 30},
    {"PuzzleE", 6, 20},
    {"FifteenE", 10, 30},
    {"CrondikeE", 10, 30},
    {"GinramiE", 10, 30},
    {"CribageE", 10, 30},
    // the losses: short phrases
    {"GinramiB", 4, 12},
    {"CribageB", 4, 15},
};

QByteArray ReadAppFile(const QString& name)
{
    // Nothing is put between the two parts, so the directory macro must end with a slash.
    QFile file(QStringLiteral(PIKOTTO_APPDIR) + name);
    // A file that cannot be opened yields empty data, so it shows up as a parse failure in the
    // calling test.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class TuneTest : public ::testing::TestWithParam<TuneRow> {};
} // namespace

TEST_P(TuneTest, IsAStandardMidiFileOfItsLength)
{
    const TuneRow row = GetParam();
    const QByteArray data = ReadAppFile(QString(row.name) + ".mid");
    QString why;
    const auto info = ParseMidi(data, &why);
    ASSERT_TRUE(info) << why.toStdString();
    EXPECT_EQ(info->format, 1);
    EXPECT_GE(info->trackCount, 3); // tempo, and at least a melody and a bass
    EXPECT_GE(info->noteCount, 20);
    EXPECT_GE(info->seconds, row.minSeconds);
    EXPECT_LE(info->seconds, row.maxSeconds);
}

// Rendered through the synthesizer: audible all through, never clipped, and ending where its ticks end.
TEST_P(TuneTest, RendersAudiblyWithoutClipping)
{
    if (!QFile::exists(SoundFontPath())) GTEST_SKIP() << "no SoundFont";
    const TuneRow row = GetParam();
    const QByteArray data = ReadAppFile(QString(row.name) + ".mid");
    const auto info = ParseMidi(data);
    ASSERT_TRUE(info);
    constexpr int kRate = 22050, kWindow = 10240; // windows of about 0.46 s
    TuneRenderer renderer(kRate);
    ASSERT_TRUE(renderer.Load(QFile::encodeName(SoundFontPath()).toStdString()));
    RenderedTune tune(data.toStdString(), info->totalTicks, info->seconds, kRate);
    ASSERT_TRUE(renderer.Begin(tune));
    // Rendering goes in steps until Continue returns false; whether the tune is whole is asserted
    // separately.
    while (renderer.Continue(tune, 8192)) {}
    ASSERT_TRUE(tune.complete);
    const int64_t end = tune.end;
    EXPECT_NEAR(double(end) / kRate, info->seconds, 64.0 / kRate + 0.01);
    EXPECT_LE(tune.ready - end, 3 * kRate + 64); // the ring-out is bounded
    // Two interleaved samples per frame, cut at the last tick so that the ring-out does not count
    // as silence.
    std::vector<int16_t> pcm(size_t(2 * end));
    tune.Read(0, end, pcm.data());
    double sum = 0, windowSum = 0;
    int peak = 0, windows = 0, silentWindows = 0;
    for (int64_t i = 0; i < 2 * end; ++i) {
        const int v = pcm[size_t(i)];
        sum += double(v) * v;
        windowSum += double(v) * v;
        peak = std::max(peak, std::abs(v));
        // i counts samples, not frames, so a window closes every 20480 steps; a shorter remainder
        // at the end is not judged.
        if ((i + 1) % (2 * kWindow) == 0) {
            ++windows;
            silentWindows += std::sqrt(windowSum / (2.0 * kWindow)) / 32768 < 0.003;
            windowSum = 0;
        }
    }
    EXPECT_GT(std::sqrt(sum / (2.0 * double(end))) / 32768, 0.02);
    EXPECT_LT(peak, 32440); // 0.99 of full scale
    // Integer division: a 20 s tune has 43 windows and may have 4 silent, a 4 s tune has 8 and may
    // have none.
    EXPECT_LE(silentWindows, windows / 10) << "mostly silent";
}

INSTANTIATE_TEST_SUITE_P(Shipped, TuneTest, ::testing::ValuesIn(kTunes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EffectFileTest, EveryEffectIsACleanShortWave)
{
    for (const char* name : {"Click.wav", "knock.wav", "pass.wav"}) {
        QString why;
        const auto wave = ParseWave(ReadAppFile(name), &why);
        ASSERT_TRUE(wave) << name << ": " << why.toStdString();
        EXPECT_EQ(wave->bits, 16) << name;
        EXPECT_GT(wave->Seconds(), 0.02) << name;
        EXPECT_LT(wave->Seconds(), 1.0) << name;
        float peak = 0;
        for (float v : wave->samples) peak = std::max(peak, std::abs(v));
        EXPECT_LT(peak, 0.95f) << name << " clips";
        EXPECT_GT(peak, 0.1f) << name << " is too quiet";
        EXPECT_LT(std::abs(wave->samples.back()), 0.01f) << name << " ends with a click";
    }
}
