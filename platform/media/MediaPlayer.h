#pragma once
#include <QObject>
#include <QString>
#include <functional>

// A media player component: plays one standard MIDI or WAV file. It holds a file name and an
// open/closed state; Play with Wait set returns when the file has played, otherwise the end of play is
// reported through OnNotify (when Notify is set) as a queued call on the user-interface thread, never
// from inside Play or Close. A play at the end of the file starts again from the beginning.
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

    // Called with the player after a notification has set LastNotifyValue.
    std::function<void(MediaPlayer*)> OnNotify;

    bool Open();
    void Play();
    void Close();

private:
    bool open_ = false;
    NotifyValue notifyValue_ = NotifyValue::Successful;
};
