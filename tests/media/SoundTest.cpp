#include "framework/Sound.h"
#include "MediaFixture.h"
#include "cards/ProgramValues.h"

#include <QDir>

using NV = MediaPlayer::NotifyValue;
using Kind = AudioRequest::Kind;

// A game window's music player wired as the common window wires it: its notify event runs the loop rule.
class SoundTest : public MediaFixture {
protected:
    void SetUp() override
    {
        MediaFixture::SetUp();
        AppDir = Dir();
        MusicEnabled = true;
        SoundEnabled = true;
        Write("Pyramid.mid", TinyMidi());
        Write("PyramidE.mid", TinyMidi());
        Write("knock.wav", TinyWave());
        music.OnNotify = [this](MediaPlayer* p) {
            notes.push_back(p->LastNotifyValue());
            LoopMusic(p);
        };
    }
    void TearDown() override
    {
        MusicEnabled = true;
        SoundEnabled = true;
        MediaFixture::TearDown();
    }

    // One round: whatever is playing reaches its end, and the notifications are delivered.
    void EndOfTune()
    {
        FinishNullAudio();
        Pump();
    }

    MediaPlayer music;
    MediaPlayer effect;
};

TEST_F(SoundTest, MusicRestartsFromTheBeginningEachTimeItEnds)
{
    PlayMusic(&music, "Pyramid");
    for (int i = 0; i < 4; ++i) EndOfTune();
    ASSERT_EQ(Count(Kind::Start), 5);
    for (const auto& r : NullAudioRequests()) {
        if (r.kind == Kind::Start) { EXPECT_EQ(r.path, Dir() + "Pyramid.mid"); }
    }
    EXPECT_EQ(notes, std::vector<NV>(4, NV::Successful));
    EXPECT_TRUE(music.IsPlaying());
}

TEST_F(SoundTest, AResetStopsTheLoop)
{
    PlayMusic(&music, "Pyramid");
    EndOfTune();
    music.Close(); // what ResetGame does
    EndOfTune();
    EndOfTune();
    EXPECT_EQ(Count(Kind::Start), 2);
    EXPECT_EQ(notes, (std::vector<NV>{NV::Successful, NV::Aborted}));
    EXPECT_EQ(NullAudioPlaying(), 0);
}

TEST_F(SoundTest, ReplacedOrOvertakenMusicDoesNotRestart)
{
    PlayMusic(&music, "Pyramid");
    PlayMusic(&music, "Pyramid"); // the first play is aborted by the close
    Pump();
    EXPECT_EQ(notes, std::vector<NV>{NV::Aborted});
    EXPECT_EQ(Count(Kind::Start), 2);
    music.Notify = true;
    music.Play(); // overtakes the running play: superseded, not restarted
    Pump();
    EXPECT_EQ(notes, (std::vector<NV>{NV::Aborted, NV::Superseded}));
    EXPECT_EQ(Count(Kind::Start), 2);
    EndOfTune(); // only the newest request loops
    EXPECT_EQ(Count(Kind::Start), 3);
}

TEST_F(SoundTest, MusicOffStillClosesThePlayerAndStartsNothing)
{
    PlayMusic(&music, "Pyramid");
    MusicEnabled = false;
    ClearNullAudioRequests();
    for (auto play : {&PlayMusic, &PlayMusicOnce}) {
        play(&music, "Pyramid");
        EXPECT_FALSE(music.IsOpen());
    }
    EXPECT_EQ(Count(Kind::Start), 0);
    EXPECT_EQ(Count(Kind::Stop), 1);
    EXPECT_EQ(NullAudioPlaying(), 0);
    EndOfTune();
    EXPECT_EQ(Count(Kind::Start), 0); // the aborted tune does not loop either
}

TEST_F(SoundTest, MusicOncePlaysOnceAndStaysOpen)
{
    PlayMusicOnce(&music, "PyramidE");
    EndOfTune();
    EndOfTune();
    EXPECT_EQ(Count(Kind::Start), 1);
    EXPECT_TRUE(notes.empty());
    EXPECT_TRUE(music.IsOpen());
    PlayMusic(&music, "Pyramid"); // the next music replaces it
    EndOfTune();
    EXPECT_EQ(Count(Kind::Start), 3);
}

TEST_F(SoundTest, MissingFilesAreSilent)
{
    PlayMusic(&music, "Couple");
    PlayMusicOnce(&music, "CoupleE");
    PlayWave(&effect, "pass.wav");
    EndOfTune();
    EXPECT_TRUE(NullAudioRequests().empty());
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(notes.empty());
    EXPECT_FALSE(music.IsOpen());
    EXPECT_FALSE(effect.IsOpen());
}

TEST_F(SoundTest, GarbageMusicFailsOnceAndDoesNotSpin)
{
    Write("Gap.mid", "RIFF, but not music at all");
    PlayMusic(&music, "Gap");
    EndOfTune();
    EndOfTune();
    EXPECT_EQ(notes, std::vector<NV>{NV::Failure});
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(Count(Kind::Start), 0);
}

TEST_F(SoundTest, EffectsPlayToTheEndAndCloseAfterwards)
{
    PlayWave(&effect, "knock.wav");
    EXPECT_EQ(Count(Kind::PlayToEnd), 1);
    EXPECT_EQ(NullAudioRequests().front().path, Dir() + "knock.wav");
    EXPECT_FALSE(effect.IsOpen());
}

TEST_F(SoundTest, EffectsOffOpenNothingAndDoNotPause)
{
    SetAudioMode(AudioMode::NullRealTime); // a played effect would block for its length
    SoundEnabled = false;
    effect.FileName = "untouched";
    PlayWave(&effect, "knock.wav");
    EXPECT_TRUE(NullAudioRequests().empty());
    EXPECT_FALSE(effect.IsOpen());
    EXPECT_EQ(effect.FileName, "untouched");
}

TEST_F(SoundTest, MusicKeepsPlayingWhenItsSwitchGoesOff)
{
    PlayMusic(&music, "Pyramid");
    MusicEnabled = false; // takes effect at the next request only
    EndOfTune();
    EXPECT_EQ(Count(Kind::Start), 2);
}

// A window that plays its tune whenever it is activated, and an error box whose closing activates it
// again: each report must not bring the next.
TEST_F(SoundTest, AnUnplayableTuneIsReportedOncePerFileAndThenStaysSilent)
{
    struct Row {
        const char* name;
        QByteArray bytes; // a folder when null
    } rows[] = {
        {"Empty", QByteArray("")},
        {"Truncated", TinyMidi().left(30)},
        {"Garbage", QByteArray("MThd but nothing a sequencer could play")},
        {"Folder", QByteArray()},
    };
    int boxes = 0;
    const char* activated = nullptr;
    SetMessageRecorder([&](const QString& text) {
        errors.push_back(text);
        if (++boxes < 10) PlayMusic(&music, activated); // the box closes: the window is active again
    });
    for (const Row& row : rows) {
        errors.clear();
        boxes = 0;
        activated = row.name;
        if (row.bytes.isNull())
            QDir(Dir()).mkdir(QString(row.name) + ".mid");
        else
            Write(QString(row.name) + ".mid", row.bytes);
        PlayMusic(&music, row.name);
        for (int i = 0; i < 5; ++i) Pump();
        EXPECT_EQ(errors.size(), 1u) << row.name;
        EXPECT_EQ(Count(Kind::Start), 0) << row.name;
        PlayMusic(&music, row.name); // later starts of the same run: silent
        Pump();
        EXPECT_EQ(errors.size(), 1u) << row.name;
    }
}

// Every start of a window's tune plays the one clip it opened first, so it is rendered once; an edited
// file, or another window, has a clip of its own.
TEST_F(SoundTest, AWindowKeepsTheClipsItOpened)
{
    QObject window, otherWindow;
    auto* first = new MediaPlayer(&window);
    auto* second = new MediaPlayer(&window);
    auto* other = new MediaPlayer(&otherWindow);
    auto clipOf = [](MediaPlayer* player) {
        PlayMusic(player, "Pyramid");
        return NullAudioRequests().back().clip;
    };
    const MediaClip* clip = clipOf(first);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clipOf(first), clip);
    EXPECT_EQ(clipOf(second), clip);
    EXPECT_NE(clipOf(other), clip);
    Write("Pyramid.mid", TinyMidi(960));
    EXPECT_NE(clipOf(first), clip);
}
