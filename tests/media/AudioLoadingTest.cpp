#include "platform/Controls.h"
#include "platform/MessageBox.h"
#include "platform/media/AudioBackend.h"
#include "shell/TMainForm.h"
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

    // Whether the process has mapped the audio module or one of its libraries.
    static bool AudioLibrariesMapped()
    {
        QFile maps("/proc/self/maps");
        if (!maps.open(QIODevice::ReadOnly)) return false;
        const QByteArray all = maps.readAll();
        return all.contains("libfluidsynth") || all.contains("libSDL2") || all.contains("pikotto-audio");
    }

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
