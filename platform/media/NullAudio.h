/*
 * Keeps two records: requests_ grows with each start, stop and blocking play in call order, while
 * voices_ holds the voices started but not yet finished or stopped.
 */
#pragma once
#include "AudioBackend.h"

#include <QPointer>
#include <map>

// Plays nothing and records what it was asked; its plays end as its mode says.
class NullAudio : public AudioBackend {
public:
    explicit NullAudio(AudioMode mode) : mode_(mode) {}
    ~NullAudio() override;

    void StartVoice(int voice, std::shared_ptr<const MediaClip> clip, QObject* receiver, Done done) override;
    bool PlayToEnd(std::shared_ptr<const MediaClip> clip) override;
    void Stop(int voice) override;

    void FinishAll();
    int Playing() const { return int(voices_.size()); }

    std::vector<AudioRequest> requests_;

private:
    struct Voice {
        QPointer<QObject> receiver;
        Done done;
        // Set in real-time mode only; Drop or the destructor disposes of it.
        class QTimer* timer = nullptr;
    };
    AudioMode mode_;
    std::map<int, Voice> voices_;

    void Drop(int voice);
    void Finish(int voice);
};
