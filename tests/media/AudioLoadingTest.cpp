#include "platform/Controls.h"
#include "platform/MessageBox.h"
#include "platform/media/AudioBackend.h"
#include "shell/TMainForm.h"
#include "tests/media/MediaFixture.h"
#include "tests/support/StoreFixture.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTest>

// The launcher as the program starts it, with SDL's dummy driver standing in for a sound card.
class AudioLoading : public StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        qputenv("SDL_AUDIODRIVER", "dummy");
    }
    void TearDown() override
    {
        if (launcher) Close();
        SetAudioMode(AudioMode::NullInstant);
        qunsetenv("SDL_AUDIODRIVER");
    }
    void Start(AudioMode mode)
    {
        SetAudioMode(mode);
        launcher = Form::Create<TMainForm>();
        launcher->Show();
    }
    void PressAndRelease()
    {
        launcher->PressIcon(launcher->Find<Bevel>("bPyramid"));
        QTest::qWait(50);
    }
    void Close()
    {
        launcher->Close();
        delete launcher;
        launcher = nullptr;
    }

    static QByteArray Maps()
    {
        QFile maps("/proc/self/maps");
        return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
    }
    // Whether the process has mapped the audio module or one of its libraries.
    static bool AudioLibrariesMapped()
    {
        const QByteArray all = Maps();
        return all.contains("libfluidsynth") || all.contains("libSDL2") || all.contains("pikotto-audio");
    }
    static bool SynthesizerMapped() { return Maps().contains("libfluidsynth"); }

    TMainForm* launcher = nullptr;
};

// Once loaded, a library stays: the cases run in this order, in one test.
TEST_F(AudioLoading, NoAudioLibraryIsLoadedBeforeTheFirstSoundAndNoneWithoutSound)
{
    ASSERT_FALSE(AudioLibrariesMapped()) << "the test program itself links them";
    Start(AudioMode::NullRealTime); // PIKOTTO_AUDIO=null
    PressAndRelease();
    EXPECT_FALSE(AudioLibrariesMapped()) << "the null backend loaded the module";
    Close();

    Start(AudioMode::Device);
    EXPECT_FALSE(AudioLibrariesMapped()) << "start-up loaded the module";
    PressAndRelease();
    QDeadlineTimer deadline(5000);
    while (!AudioLibrariesMapped() && !deadline.hasExpired()) QTest::qWait(20);
    EXPECT_TRUE(AudioLibrariesMapped()) << "the click did not load the module";
}

// FluidSynth and its libraries only ever in the synthesizer's own process, which ends once the tune is
// rendered: a looping tune is played from its rendering alone.
TEST_F(AudioLoading, NoSynthesizerIsMappedWhileARenderedTunePlaysNorAfterIt)
{
    if (!QFile::exists(SoundFontPath())) GTEST_SKIP() << "no SoundFont";
    SetAudioMode(AudioMode::Device);
    QTemporaryDir dir;
    QFile file(dir.filePath("tune.mid"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(TinyMidi(1920)); // 2 s
    file.close();
    MediaPlayer player;
    player.FileName = file.fileName();
    ASSERT_TRUE(player.Open());
    int loops = 0;
    player.Notify = true;
    player.OnNotify = [&loops](MediaPlayer* p) {
        if (p->LastNotifyValue() != MediaPlayer::NotifyValue::Successful) return;
        ++loops;
        p->Play();
    };
    player.Play();
    bool mapped = false;
    QDeadlineTimer deadline(30000);
    while (loops < 2 && !deadline.hasExpired()) {
        mapped = mapped || SynthesizerMapped();
        QTest::qWait(20);
    }
    ASSERT_EQ(loops, 2) << "the tune was not heard to its end twice";
    EXPECT_FALSE(mapped) << "FluidSynth was mapped while the tune rendered or played";
    EXPECT_TRUE(ChildProcesses().empty()) << "the synthesizer runs on while nothing renders";
    player.Close();
    QTest::qWait(100);
    EXPECT_FALSE(SynthesizerMapped()) << "after the tune";
}
