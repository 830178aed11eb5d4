#include "MediaFixture.h"
#include "platform/media/MidiFile.h"
#include "platform/media/ModuleAudio.h"
#include "platform/media/WaveFile.h"
#include "platform/media/device/RenderedTune.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTest>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <csignal>
#include <functional>

using NV = MediaPlayer::NotifyValue;

class MediaPlayerTest : public MediaFixture {
protected:
    MediaPlayer player;
    void OpenTune()
    {
        player.FileName = Write("tune.mid", TinyMidi());
        ASSERT_TRUE(player.Open());
        Watch(&player);
    }
    // Runs the event loop until `done`, at most `ms`; whether it came (QTRY_ would return silently).
    static bool WaitFor(const std::function<bool()>& done, int ms)
    {
        QDeadlineTimer deadline(ms);
        while (!done() && !deadline.hasExpired()) QTest::qWait(2);
        return done();
    }
};

TEST_F(MediaPlayerTest, OpensMidiAndWaveByContentAndRefusesTheRest)
{
    struct Row {
        const char* name;
        QByteArray bytes;
        bool opens;
    };
    // Names do not decide the outcome: c.mid and d.mid have the right extension and are refused
    // for their bytes. Twenty bytes of MIDI stop inside the first track's eight-byte chunk header,
    // which starts at offset 14. Thirty bytes of WAVE are less than a plain 44-byte header.
    const Row rows[] = {
        {"a.mid", TinyMidi(), true},
        {"b.wav", TinyWave(), true},
        {"c.mid", QByteArray("this is not music"), false},
        {"d.mid", TinyMidi().left(20), false}, // truncated track
        {"e.wav", TinyWave().left(30), false},
        {"f.mid", QByteArray(), false},
        {"g.mid", TinyMidi(0), false}, // ends where it starts
        {"h.wav", TinyWave(0), false},
    };
    for (const Row& row : rows) {
        errors.clear();
        player.FileName = Write(row.name, row.bytes);
        EXPECT_EQ(player.Open(), row.opens) << row.name;
        // The one player is reused, so c.mid is opened right after b.wav succeeded: a refused file
        // must also leave the player closed and not still holding the previous one.
        EXPECT_EQ(player.IsOpen(), row.opens) << row.name;
        Pump();
        // A refusal must produce exactly one message, which is counted after Pump because messages
        // may be queued.
        EXPECT_EQ(errors.size(), row.opens ? 0u : 1u) << row.name;
    }
    errors.clear();
    player.FileName = Dir() + "absent.wav";
    EXPECT_FALSE(player.Open());
    Pump();
    EXPECT_EQ(errors.size(), 1u); // opening a missing file directly is the caller's error
}

TEST_F(MediaPlayerTest, EndOfPlayIsReportedLaterNeverInsidePlay)
{
    OpenTune();
    player.Notify = true;
    player.Play();
    EXPECT_TRUE(player.IsPlaying());
    FinishNullAudio();
    // The backend has finished, but the report waits in the event queue. Callers may therefore
    // rely on OnNotify not running inside their own call.
    EXPECT_TRUE(notes.empty());
    Pump();
    EXPECT_EQ(notes, std::vector<NV>{NV::Successful});
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_TRUE(player.IsOpen());
}

TEST_F(MediaPlayerTest, PlayWithoutNotifyReportsNothing)
{
    OpenTune();
    player.Notify = false;
    player.Play();
    FinishNullAudio();
    Pump();
    EXPECT_TRUE(notes.empty());
}

TEST_F(MediaPlayerTest, PlayAtTheEndStartsAgainFromTheBeginning)
{
    OpenTune();
    player.Notify = true;
    for (int i = 0; i < 3; ++i) {
        player.Play();
        FinishNullAudio();
        Pump();
    }
    // Each Play after an end needs a fresh Start request, unlike a Play on a running tune, which
    // sends none.
    EXPECT_EQ(Count(AudioRequest::Kind::Start), 3);
    EXPECT_EQ(notes.size(), 3u);
}

TEST_F(MediaPlayerTest, ANewerPlaySupersedesAndOnlyItReportsTheEnd)
{
    OpenTune();
    player.Notify = true;
    player.Play();
    player.Play(); // while running: goes on, the first request is superseded
    Pump();
    EXPECT_EQ(notes, std::vector<NV>{NV::Superseded});
    EXPECT_EQ(Count(AudioRequest::Kind::Start), 1);
    FinishNullAudio();
    Pump();
    // notes is not cleared in between, so the list shows the order too: the first request's
    // Superseded, then a single Successful for the second.
    EXPECT_EQ(notes, (std::vector<NV>{NV::Superseded, NV::Successful}));
}

TEST_F(MediaPlayerTest, CloseAbortsAndTheStaleEndIsDropped)
{
    OpenTune();
    player.Notify = true;
    player.Play();
    FinishNullAudio(); // the end is already on its way ...
    player.Close();    // ... when the player closes
    EXPECT_TRUE(notes.empty());
    Pump();
    EXPECT_EQ(notes, std::vector<NV>{NV::Aborted});
    EXPECT_FALSE(player.IsOpen());
    // The player has not yet handled the end when Close runs, so it still counts as playing and
    // sends a Stop. The queued end must then not add a Successful after Aborted.
    EXPECT_EQ(Count(AudioRequest::Kind::Stop), 1);
}

TEST_F(MediaPlayerTest, PlayOnAClosedPlayerFails)
{
    Watch(&player);
    player.Notify = true;
    // No file was ever opened here. The failure takes the same queued path as a success, so notes
    // is still empty when Play returns.
    player.Play();
    EXPECT_TRUE(notes.empty());
    Pump();
    EXPECT_EQ(notes, std::vector<NV>{NV::Failure});
    EXPECT_EQ(Count(AudioRequest::Kind::Start), 0);
}

TEST_F(MediaPlayerTest, WaitPlaysToTheEndBeforeReturning)
{
    OpenTune();
    player.Wait = true;
    player.Notify = true;
    player.Play();
    EXPECT_FALSE(player.IsPlaying());
    // Wait turns the play into one blocking PlayToEnd request. IsPlaying is already false on
    // return, yet the notification still comes through the queue.
    EXPECT_EQ(Count(AudioRequest::Kind::PlayToEnd), 1);
    EXPECT_TRUE(notes.empty());
    Pump();
    EXPECT_EQ(notes, std::vector<NV>{NV::Successful});
}

TEST_F(MediaPlayerTest, ADestroyedPlayerStopsAndHearsNothingMore)
{
    // Allocated by hand so that it can be deleted in the middle of a play, with the end of the
    // tune arriving only afterwards.
    auto* p = new MediaPlayer;
    int calls = 0;
    p->OnNotify = [&](MediaPlayer*) { ++calls; };
    p->FileName = Write("tune.mid", TinyMidi());
    ASSERT_TRUE(p->Open());
    p->Notify = true;
    p->Play();
    delete p;
    FinishNullAudio();
    Pump();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(NullAudioPlaying(), 0);
}

TEST_F(MediaPlayerTest, RealTimeNullBackendEndsAfterTheTunesLength)
{
    SetAudioMode(AudioMode::NullRealTime);
    // TinyMidi runs at 960 ticks a second, so 96 ticks last 0.1 s.
    player.FileName = Write("tune.mid", TinyMidi(96)); // 0.1 s
    ASSERT_TRUE(player.Open());
    QEventLoop loop;
    player.OnNotify = [&](MediaPlayer*) { loop.quit(); };
    player.Notify = true;
    player.Play();
    // Guards against a hang: without a notification the loop ends after 5 s, and the check of
    // LastNotifyValue shows what happened.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    loop.exec();
    EXPECT_EQ(player.LastNotifyValue(), NV::Successful);
    // The clock starts only after Play has returned, so a little less than the full 100 ms is
    // accepted.
    EXPECT_GE(clock.elapsed(), 90);
}

// With no audio device at all, or without the audio module: the user hears of it once, every play
// fails at once, nothing hangs.
TEST_F(MediaPlayerTest, WithoutAnAudioDeviceEveryPlayFailsAndTheUserIsToldOnce)
{
    const struct {
        const char* variable;
        const char* value;
    } causes[] = {{"SDL_AUDIODRIVER", "no-such-driver"}, {"PIKOTTO_AUDIO_MODULE", "/nonexistent/pikotto-audio.so"}};
    OpenTune();
    MediaPlayer effect;
    effect.FileName = Write("e.wav", TinyWave());
    ASSERT_TRUE(effect.Open());
    for (const auto& cause : causes) {
        SCOPED_TRACE(cause.variable);
        // Set before the switch to device mode, so that the device path finds the variable when it
        // starts up.
        qputenv(cause.variable, cause.value);
        SetAudioMode(AudioMode::Device);
        notes.clear();
        errors.clear();
        for (int i = 0; i < 3; ++i) {
            player.Notify = true;
            player.Play();
            effect.Wait = true;
            effect.Play(); // returns at once
        }
        Pump();
        // Only player is watched, so its three plays fill notes. The failures of effect show up in
        // errors alone, where six failed plays may leave just one message.
        EXPECT_EQ(notes, (std::vector<NV>{NV::Failure, NV::Failure, NV::Failure}));
        EXPECT_EQ(errors.size(), 1u);
        player.Close();
        Pump();
        qunsetenv(cause.variable);
    }
}

// The no-device message arrives while the user holds a mouse button: a box opened then would take the
// release, and with it the click or the drop. It waits until every button is up, then comes once.
TEST_F(MediaPlayerTest, TheNoDeviceMessageWaitsUntilNoMouseButtonIsHeld)
{
    QWidget window;
    window.resize(200, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QWindow* handle = window.windowHandle();
    const QPoint at(100, 100);
    OpenTune();
    qputenv("PIKOTTO_AUDIO_MODULE", "/nonexistent/pikotto-audio.so");
    SetAudioMode(AudioMode::Device);

    QTest::mousePress(handle, Qt::LeftButton, {}, at);
    player.Notify = true;
    player.Play();
    ASSERT_TRUE(WaitFor([this] { return !notes.empty(); }, 5000)) << "the module's load has not failed";
    EXPECT_EQ(notes, std::vector<NV>{NV::Failure});
    Pump();
    EXPECT_TRUE(errors.empty()) << "shown while the left button is down";

    QTest::mousePress(handle, Qt::RightButton, {}, at);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, at);
    Pump();
    EXPECT_TRUE(errors.empty()) << "shown while the right button is still down";

    QTest::mouseRelease(handle, Qt::RightButton, {}, at);
    Pump();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors.front().startsWith("音声を出力できません")) << errors.front().toStdString();
    qunsetenv("PIKOTTO_AUDIO_MODULE");
}

// SDL's dummy driver pulls from the mixer at real-time pace: the whole device path without a device.
class DeviceAudioTest : public MediaPlayerTest {
protected:
    void SetUp() override
    {
        MediaPlayerTest::SetUp();
        qputenv("SDL_AUDIODRIVER", "dummy");
        SetAudioMode(AudioMode::Device);
    }
    void TearDown() override
    {
        MediaPlayerTest::TearDown();
        qunsetenv("SDL_AUDIODRIVER");
    }
    NV PlayAndWait(MediaPlayer* p, qint64* elapsedMs)
    {
        QEventLoop loop;
        bool ended = false;
        p->OnNotify = [&](MediaPlayer*) {
            ended = true;
            loop.quit();
        };
        p->Notify = true;
        QElapsedTimer clock;
        p->Play();
        clock.start();
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        if (!ended) loop.exec();
        *elapsedMs = clock.elapsed();
        return p->LastNotifyValue();
    }
    // A clip played without a player: one note held for `seconds`.
    static std::shared_ptr<MediaClip> TuneOf(int seconds)
    {
        auto clip = std::make_shared<MediaClip>();
        clip->data = TinyMidi(seconds * 960);
        clip->midi = *ParseMidi(clip->data);
        clip->seconds = clip->midi.seconds;
        return clip;
    }
    static const RenderedTune* Rendering(const std::shared_ptr<MediaClip>& clip)
    {
        return static_cast<const RenderedTune*>(clip->rendering.get());
    }
    // Loads the module, so that a start reaches it at once.
    void LoadModule()
    {
        player.FileName = Write("e.wav", TinyWave(220));
        ASSERT_TRUE(player.Open());
        player.Wait = true;
        player.Play();
    }
};

TEST_F(DeviceAudioTest, AnEffectEndsWithItsLength)
{
    // 2205 frames at 22050 Hz make 0.1 s. The lower bound of 80 ms leaves room for the part that
    // passes before the clock starts.
    player.FileName = Write("e.wav", TinyWave(2205)); // 0.1 s
    ASSERT_TRUE(player.Open());
    qint64 ms = 0;
    EXPECT_EQ(PlayAndWait(&player, &ms), NV::Successful);
    EXPECT_GE(ms, 80);
    EXPECT_TRUE(errors.empty());
}

TEST_F(DeviceAudioTest, ATuneEndsAtItsLastTickNotWhenTheSynthesizerSaysSo)
{
    if (!QFile::exists(SoundFontPath())) GTEST_SKIP() << "no SoundFont";
    player.FileName = Write("tune.mid", TinyMidi(240)); // 0.25 s
    ASSERT_TRUE(player.Open());
    qint64 ms = 0;
    EXPECT_EQ(PlayAndWait(&player, &ms), NV::Successful);
    EXPECT_GE(ms, 200);
    EXPECT_LT(ms, 2500); // the synthesizer's own "done" comes about 3 s after the last note
    EXPECT_TRUE(errors.empty());
}

TEST_F(DeviceAudioTest, ATuneLoopsThroughItsNotifications)
{
    if (!QFile::exists(SoundFontPath())) GTEST_SKIP() << "no SoundFont";
    player.FileName = Write("tune.mid", TinyMidi(120)); // 0.125 s
    ASSERT_TRUE(player.Open());
    QEventLoop loop;
    int ends = 0;
    // Restarts the tune from inside its own notification. The first two ends make ends 1 and 2 and
    // play again; the third makes it 3 and quits. A value other than Successful quits at once
    // without being counted, so a failure shows as ends below 3 without a long wait.
    player.OnNotify = [&](MediaPlayer* p) {
        if (p->LastNotifyValue() == NV::Successful && ++ends < 3)
            p->Play();
        else
            loop.quit();
    };
    player.Notify = true;
    player.Play();
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(ends, 3);
}

// A tune is rendered only while it is played: stopped, it waits where it was and goes on from there
// when played again; a tune started meanwhile takes the synthesizer, and the waiting one starts over
// at its next play.
TEST_F(DeviceAudioTest, ATuneIsRenderedOnlyWhilePlayed)
{
    if (!QFile::exists(SoundFontPath())) GTEST_SKIP() << "no SoundFont";
    LoadModule();
    // Until `done` or the deadline; the lowest frame count seen on the way.
    auto readyUntil = [](const RenderedTune* tune, const std::function<bool()>& done) {
        int64_t lowest = tune->ready;
        QDeadlineTimer deadline(30000);
        while (!done() && !deadline.hasExpired()) {
            lowest = std::min<int64_t>(lowest, tune->ready);
            QTest::qWait(2);
        }
        return lowest;
    };
    QObject receiver;
    // Longer than the rendering keeps ahead of play, so that it is not whole before it is stopped.
    const auto first = TuneOf(8), second = TuneOf(8), third = TuneOf(8);

    int voice = Audio().Start(first, &receiver, {});
    const RenderedTune* tune = Rendering(first);
    readyUntil(tune, [&] { return tune->ready > 0; });
    Audio().Stop(voice);
    QTest::qWait(300); // the step under way ends
    const int64_t paused = tune->ready;
    EXPECT_GT(paused, 0) << "forgot what it had rendered";
    QTest::qWait(300);
    EXPECT_EQ(tune->ready, paused) << "rendered on while nobody played it";
    ASSERT_FALSE(tune->complete);
    voice = Audio().Start(first, &receiver, {});
    EXPECT_GE(readyUntil(tune, [&] { return tune->complete.load(); }), paused) << "started over";
    EXPECT_TRUE(tune->complete);
    Audio().Stop(voice);

    voice = Audio().Start(second, &receiver, {});
    tune = Rendering(second);
    readyUntil(tune, [&] { return tune->ready > 0; });
    Audio().Stop(voice);
    voice = Audio().Start(third, &receiver, {});
    readyUntil(tune, [&] { return tune->ready == 0; });
    EXPECT_EQ(tune->ready, 0) << "kept its frames while another tune rendered";
    Audio().Stop(voice);
    voice = Audio().Start(second, &receiver, {});
    readyUntil(tune, [&] { return tune->complete.load(); });
    EXPECT_TRUE(tune->complete);
    Audio().Stop(voice);
}

// The synthesizer's work spreads over a tune's first pass: the rendering keeps a few seconds ahead of
// play, never behind it and never far ahead, until the tune is whole.
TEST_F(DeviceAudioTest, ARenderingKeepsAFewSecondsAheadOfPlay)
{
    if (!QFile::exists(SoundFontPath())) GTEST_SKIP() << "no SoundFont";
    LoadModule();
    const auto clip = TuneOf(9);
    QObject receiver;
    const int voice = Audio().Start(clip, &receiver, {});
    const RenderedTune* tune = Rendering(clip);
    QElapsedTimer played;
    played.start();
    ASSERT_TRUE(WaitFor([tune] { return tune->ready > 0; }, 10000));
    double most = 0, least = 1e9; // seconds ahead of the time played, from its first second on
    while (!tune->complete && played.elapsed() < 20000) {
        const double ahead = double(tune->ready) / kMixRate - played.elapsed() / 1000.0;
        most = std::max(most, ahead);
        if (played.elapsed() > 1000) least = std::min(least, ahead);
        QTest::qWait(20);
    }
    EXPECT_TRUE(tune->complete);
    EXPECT_LT(most, 3.5) << "rendered far ahead of play";
    EXPECT_GT(least, 0.5) << "play came close to the rendering";
    EXPECT_GT(played.elapsed(), 3500) << "whole long before its end";
    Audio().Stop(voice);
}

// A synthesizer that goes in the middle of a tune fails that play; the next play renders the tune
// again from its start, in a synthesizer of its own.
TEST_F(DeviceAudioTest, ATuneWhoseSynthesizerEndsMidwayFailsAndRendersAnewAtItsNextPlay)
{
    if (!QFile::exists(SoundFontPath())) GTEST_SKIP() << "no SoundFont";
    LoadModule();
    const auto clip = TuneOf(8);
    QObject receiver;
    std::vector<bool> ends;
    int voice = Audio().Start(clip, &receiver, [&ends](int, bool played) { ends.push_back(played); });
    const RenderedTune* tune = Rendering(clip);
    ASSERT_TRUE(WaitFor([tune] { return tune->ready > 0; }, 10000));
    ASSERT_FALSE(tune->complete);
    const auto children = ChildProcesses();
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(children.front().second, "pikotto-synth");
    ::kill(children.front().first, SIGKILL);
    ASSERT_TRUE(WaitFor([&ends] { return !ends.empty(); }, 5000));
    EXPECT_EQ(ends, std::vector<bool>{false});

    voice = Audio().Start(clip, &receiver, {});
    EXPECT_TRUE(WaitFor([tune] { return tune->complete || tune->failed; }, 20000));
    EXPECT_FALSE(tune->failed);
    EXPECT_GE(tune->end, int64_t(8 * kMixRate) - 1024) << "not rendered whole from its start";
    Audio().Stop(voice);
    EXPECT_TRUE(WaitFor([] { return ChildProcesses().empty(); }, 5000)) << "the synthesizer runs on";
}

// Tunes fail, each told once, and effects still play: without a SoundFont, and without a synthesizer
// (a package that lost it, or one that ends at once, as with a library missing).
TEST_F(DeviceAudioTest, WithoutASoundFontOrASynthesizerTunesFailAndEffectsStillPlay)
{
    const QString absent = Dir() + "absent.sf2";
    const char* endsAtOnce = "#!/bin/sh\nexit 127\n";
    struct Row {
        const char* what;
        QString soundFont;       // empty: the system's
        const char* synthesizer; // beside a copy of the module; nullptr: the module as built, with its own
        QString told;            // in the message
    } rows[] = {
        {"no SoundFont", absent, nullptr, absent},
        {"no synthesizer", {}, "", "pikotto-synth"},
        {"a synthesizer that ends at once", {}, endsAtOnce, "pikotto-synth"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        errors.clear();
        if (!row.soundFont.isEmpty()) qputenv("PIKOTTO_SOUNDFONT", row.soundFont.toUtf8());
        QTemporaryDir copy;
        if (row.synthesizer) {
            const QString module = copy.filePath("pikotto-audio.so");
            ASSERT_TRUE(QFile::copy(AudioModulePath(), module));
            qputenv("PIKOTTO_AUDIO_MODULE", module.toUtf8());
        }
        if (row.synthesizer && *row.synthesizer) {
            QFile synthesizer(copy.filePath("pikotto-synth"));
            ASSERT_TRUE(synthesizer.open(QIODevice::WriteOnly));
            synthesizer.write(row.synthesizer);
            synthesizer.setPermissions(synthesizer.permissions() | QFileDevice::ExeOwner);
        }
        SetAudioMode(AudioMode::Device);
        player.FileName = Write(QString(row.what) + ".mid", TinyMidi(240)); // a clip of its own, unrendered
        ASSERT_TRUE(player.Open());
        MediaPlayer other;
        other.FileName = player.FileName;
        ASSERT_TRUE(other.Open());
        qint64 ms = 0;
        EXPECT_EQ(PlayAndWait(&player, &ms), NV::Failure);
        EXPECT_EQ(PlayAndWait(&other, &ms), NV::Failure);
        MediaPlayer effect;
        effect.FileName = Write("e.wav", TinyWave());
        ASSERT_TRUE(effect.Open());
        EXPECT_EQ(PlayAndWait(&effect, &ms), NV::Successful);
        qunsetenv("PIKOTTO_SOUNDFONT");
        qunsetenv("PIKOTTO_AUDIO_MODULE");
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_TRUE(errors.front().startsWith("MIDI の音色ファイルを読み込めません")) << errors.front().toStdString();
        EXPECT_TRUE(errors.front().contains(row.told)) << errors.front().toStdString();
    }
}

// An idle program keeps no device open: it opens for a sound and closes about 2 s after the last.
TEST_F(DeviceAudioTest, TheDeviceIsOpenOnlyWhileSomethingPlays)
{
    EXPECT_FALSE(Audio().DeviceOpen());
    player.FileName = Write("e.wav", TinyWave(2205));
    ASSERT_TRUE(player.Open());
    EXPECT_FALSE(Audio().DeviceOpen()) << "opened with the file";
    // With Wait, Play returns when the effect is over, so the next check finds the device still
    // open after the sound, and the clock measures only the time until it closes.
    player.Wait = true;
    player.Play();
    EXPECT_TRUE(Audio().DeviceOpen()) << "closed at once";
    QElapsedTimer clock;
    clock.start();
    while (Audio().DeviceOpen() && clock.elapsed() < 5000) QTest::qWait(50);
    EXPECT_FALSE(Audio().DeviceOpen());
    EXPECT_GE(clock.elapsed(), 1500);
}

TEST_F(DeviceAudioTest, ASynchronousEffectBlocksForItsLength)
{
    player.FileName = Write("e.wav", TinyWave(2205));
    ASSERT_TRUE(player.Open());
    player.Wait = true;
    // Started before Play, unlike in PlayAndWait, because here the length of the call itself is
    // tested. The upper bound lies below the roughly 2 s for which the device stays open, so Play
    // must not wait for it to close.
    QElapsedTimer clock;
    clock.start();
    player.Play();
    EXPECT_GE(clock.elapsed(), 80);
    EXPECT_LT(clock.elapsed(), 1500);
}

TEST(MidiFileTest, LengthFollowsTheTempoMap)
{
    // 960 ticks at 120 bpm = 1 s; with a tempo of 60 bpm from tick 480: 0.5 s + 1 s.
    auto info = ParseMidi(TinyMidi(960));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->totalTicks, 960);
    EXPECT_NEAR(info->seconds, 1.0, 1e-9);
    EXPECT_EQ(info->noteCount, 1);
    QByteArray slow = TinyMidi(960);
    // Insert a tempo event (1,000,000 us per quarter) at the start of the track: 2 s.
    slow.insert(22, QByteArray("\x00\xff\x51\x03\x0f\x42\x40", 7));
    // The last byte of the big-endian track length must grow by the seven inserted bytes, or the
    // track would end too early. This works as long as that byte does not overflow.
    slow[21] = char(slow[21] + 7);
    info = ParseMidi(slow);
    ASSERT_TRUE(info);
    EXPECT_NEAR(info->seconds, 2.0, 1e-9);
}

TEST(WaveFileTest, DecodesAndResamplesToStereo)
{
    auto wave = ParseWave(TinyWave(2205));
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->rate, 22050);
    EXPECT_EQ(wave->Frames(), 2205u);
    // 16-bit samples are divided by 32768, so the first one, -3000, becomes about -0.0916.
    EXPECT_NEAR(wave->samples[0], -3000 / 32768.0, 1e-6);
    const auto stereo = ToStereo(*wave, 44100);
    // Doubling the rate turns 2205 frames into 4410, with two interleaved samples each: 8820
    // values. The mono source is copied to both channels.
    EXPECT_EQ(stereo.size(), 2u * 4410);
    EXPECT_EQ(stereo[0], stereo[1]);
}
