#pragma once
#include "platform/media/MidiFile.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

// The rate of everything the program plays: tunes are rendered at it, effects resampled to it.
constexpr int kMixRate = 44100;

// A file checked and loaded by an opening player, shared by every play of it.
struct MediaClip {
    enum class Kind { Midi, Wave };
    QString path;
    Kind kind = Kind::Midi;
    QByteArray data;                                  // Kind::Midi: the file
    MidiInfo midi;                                    // Kind::Midi
    std::shared_ptr<const std::vector<float>> stereo; // Kind::Wave: stereo frames at kMixRate
    double seconds = 0;
    // The backend's rendering of a tune, made at its first play and kept as long as the clip, so that
    // loops and replays do not render again.
    mutable std::shared_ptr<void> rendering;
};

// Where players send their sound; one backend serves the whole program. Called on the user-interface
// thread only.
class AudioBackend {
public:
    using Done = std::function<void(int voice, bool played)>;
    virtual ~AudioBackend() = default;

    // Starts the clip from its beginning and returns its voice, a number never 0. When the clip has
    // played to its end, or turns out not to be playable (no device, no SoundFont; the backend tells
    // the user), `done` runs on the user-interface thread as a queued call on `receiver`; never after
    // Stop of that voice.
    int Start(std::shared_ptr<const MediaClip> clip, QObject* receiver, Done done)
    {
        const int voice = nextVoice_++;
        StartVoice(voice, std::move(clip), receiver, std::move(done));
        return voice;
    }
    // Plays the clip and returns when it has ended, blocking without using the processor; false when
    // it cannot play.
    virtual bool PlayToEnd(std::shared_ptr<const MediaClip> clip) = 0;
    virtual void Stop(int voice) = 0;
    // False once the backend knows that the clip cannot be heard (no device; for a tune, no SoundFont).
    virtual bool CanPlay(const MediaClip&) const { return true; }
    // Whether an audio device is open now: only while something plays, and a short while after.
    virtual bool DeviceOpen() const { return false; }

    // The backend's side of Start: may be called from any thread.
    virtual void StartVoice(int voice, std::shared_ptr<const MediaClip> clip, QObject* receiver, Done done) = 0;

private:
    int nextVoice_ = 1;
};

// The backend in use, chosen at first use: PIKOTTO_AUDIO=null gives the null backend at real-time pace
// (scaled by the time scale), PIKOTTO_AUDIO=device the device; unset, the device except on Qt's
// offscreen and minimal platforms, where it is the null backend. The device backend lives in a module
// of its own, loaded at the first play.
AudioBackend& Audio();

enum class AudioMode {
    Device,       // the synthesizer and the effects on the audio device
    NullInstant,  // no sound; every play ends on the next turn of the event loop
    NullRealTime, // no sound; every play ends after its length (times the time scale)
    NullManual,   // no sound; plays end when a test calls FinishNullAudio
};
void SetAudioMode(AudioMode mode);

// What players asked of the null backend, in order (tests).
struct AudioRequest {
    enum class Kind { Start, PlayToEnd, Stop };
    Kind kind;
    QString path; // empty for Stop
    int voice;
    const MediaClip* clip = nullptr; // the clip played, for Start and PlayToEnd
};
const std::vector<AudioRequest>& NullAudioRequests();
void ClearNullAudioRequests();
// Ends every voice of the null backend in manual mode, as if each had played to its end.
void FinishNullAudio();
// Voices of the null backend that are playing now.
int NullAudioPlaying();

// The SoundFont named by PIKOTTO_SOUNDFONT, else the system's General MIDI one.
QString SoundFontPath();

// What can keep the media layer from being heard; the device backend tells the user once of each.
enum class MediaFault {
    NoDevice,    // no audio device, or the audio module or one of its libraries missing; detail: why
    NoSoundFont, // detail: the SoundFont's path
};

// Reports a failure of the media layer to the user as an error message box, queued so that no
// notification arrives inside the call that failed, and held back while a mouse button is down so that
// it never breaks into a press or a drag. Thread-safe.
void ReportMediaError(const QString& text);
