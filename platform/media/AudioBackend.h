#pragma once
#include "platform/media/MidiFile.h"
#include "platform/media/WaveFile.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

// A file checked and loaded by an opening player.
struct MediaClip {
    enum class Kind { Midi, Wave };
    QString path;
    Kind kind = Kind::Midi;
    QByteArray data;
    MidiInfo midi; // Kind::Midi
    WaveData wave; // Kind::Wave
    double Seconds() const { return kind == Kind::Midi ? midi.seconds : wave.Seconds(); }
};

// Where players send their sound; one backend serves the whole program. Called on the user-interface
// thread only.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts the clip from its beginning and returns its voice (0 when it cannot play; the reason is
    // reported to the user by the backend). When the clip reaches its end, `done` runs on the
    // user-interface thread as a queued call on `receiver`; never after Stop of that voice.
    virtual int Start(const MediaClip& clip, QObject* receiver, std::function<void(int voice)> done) = 0;
    // Plays the clip and returns when it has ended, blocking without using the processor; false when
    // it cannot play.
    virtual bool PlayToEnd(const MediaClip& clip) = 0;
    virtual void Stop(int voice) = 0;
    // Called when a player opens the clip: the device (and for a tune, the synthesizer) is readied
    // then, so that a missing device is reported when the file is opened rather than in the middle
    // of a later click.
    virtual void Prepare(const MediaClip&) {}
};

// The backend in use, chosen at first use: PIKOTTO_AUDIO=null gives the null backend at real-time pace
// (scaled by the time scale), PIKOTTO_AUDIO=device the device; unset, the device except on Qt's
// offscreen and minimal platforms, where it is the null backend.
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
};
const std::vector<AudioRequest>& NullAudioRequests();
void ClearNullAudioRequests();
// Ends every voice of the null backend in manual mode, as if each had played to its end.
void FinishNullAudio();
// Voices of the null backend that are playing now.
int NullAudioPlaying();

// Reports a failure of the media layer to the user, as a queued error message box, so that no
// notification can arrive inside the call that failed.
void ReportMediaError(const QString& text);
