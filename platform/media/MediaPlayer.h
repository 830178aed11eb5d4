#pragma once
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

struct MediaClip;

// A media player component: plays one standard MIDI or WAV file. It holds a file name and an
// open/closed state; Play with Wait set returns when the file has played, otherwise the end of play is
// reported through OnNotify (when Notify is set) as a queued call on the user-interface thread, never
// from inside Play or Close. A play at the end of the file starts again from the beginning.
//
// Reports: Successful when a play with Notify reached its end; Superseded when a play with Notify is
// overtaken by a newer Play while it runs; Aborted when Close stops it; Failure when the play cannot
// happen (player not open, no audio device, no SoundFont). The end of an overtaken or stopped play is
// never reported.
class MediaPlayer : public QObject {
    Q_OBJECT
public:
    enum class NotifyValue { Successful, Superseded, Aborted, Failure };

    explicit MediaPlayer(QObject* owner = nullptr);
    ~MediaPlayer() override;

    QString FileName;
    bool Wait = false;
    bool Notify = false;
    NotifyValue LastNotifyValue() const { return notifyValue_; }
    bool IsOpen() const { return open_; }
    bool IsPlaying() const { return voice_ != 0; }

    // Called with the player after a notification has set LastNotifyValue.
    std::function<void(MediaPlayer*)> OnNotify;

    // Opens FileName, a standard MIDI file or a WAV file told by its content. A missing or unplayable
    // file leaves the player closed and is reported to the user as an error, once per file and run: a
    // caller that retries whenever its window is activated again would otherwise open box after box.
    // Opening touches no audio device; without one the user is told once, at the first play, and
    // plays report Failure. An unchanged file opened again in the same window is the clip it was, with
    // the tune it rendered.
    bool Open();
    void Play();
    void Close();

private:
    bool open_ = false;
    NotifyValue notifyValue_ = NotifyValue::Successful;
    std::shared_ptr<const MediaClip> clip_;
    int voice_ = 0;              // the running play, 0 when none
    bool notifyPending_ = false; // the running play reports its end

    void EndPlay(NotifyValue reported); // stops the running play, which reports `reported`
    void PostNotify(NotifyValue value);
    void Deliver(NotifyValue value);
    void VoiceEnded(int voice, bool played);
    std::shared_ptr<const MediaClip> Load(QString* why) const;
};
