#include "MediaPlayer.h"

#include "AudioBackend.h"
#include "WaveFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <map>

namespace {
const QString kCannotOpen = QStringLiteral("ファイル %1 を開けません。");
const QString kNotPlayable = QStringLiteral("ファイル %1 は再生できる形式ではありません。\n(%2)");

// The clips opened by the players of one window (their topmost owner), kept for the window's life, so
// that a tune is rendered once however often the window starts it. Closing the window frees them.
class WindowClips : public QObject {
public:
    using QObject::QObject;

    static WindowClips& Of(QObject* player)
    {
        QObject* window = player;
        while (window->parent()) window = window->parent();
        for (QObject* child : window->children())
            if (auto* clips = dynamic_cast<WindowClips*>(child)) return *clips;
        return *new WindowClips(window);
    }

    // The clip kept for `path`, if the file still holds `data`.
    std::shared_ptr<const MediaClip> Find(const QString& path, const QByteArray& data) const
    {
        const auto it = clips_.find(path);
        return it != clips_.end() && it->second->data == data ? it->second : nullptr;
    }
    void Keep(std::shared_ptr<const MediaClip> clip) { clips_[clip->path] = std::move(clip); }

private:
    std::map<QString, std::shared_ptr<const MediaClip>> clips_;
};

// Files already reported as unopenable or unplayable in this run.
QSet<QString>& Reported()
{
    static QSet<QString> reported;
    return reported;
}

std::shared_ptr<MediaClip> Parse(const QString& path, const QByteArray& data, QString* why)
{
    auto clip = std::make_shared<MediaClip>();
    clip->path = path;
    clip->data = data;
    bool ok = false;
    if (data.startsWith("RIFF")) {
        clip->kind = MediaClip::Kind::Wave;
        if (auto wave = ParseWave(data, why)) {
            ok = wave->Frames() > 0;
            clip->seconds = wave->Seconds();
            clip->stereo = std::make_shared<const std::vector<float>>(ToStereo(*wave, kMixRate));
        }
    } else if (auto midi = ParseMidi(data, why)) {
        clip->kind = MediaClip::Kind::Midi;
        clip->midi = *midi;
        clip->seconds = midi->seconds;
        ok = midi->totalTicks > 0;
    }
    // An empty file would end at once, and a looping caller would restart it without pause.
    if (why->isEmpty() && !ok) *why = "empty";
    return ok ? clip : nullptr;
}
} // namespace

MediaPlayer::MediaPlayer(QObject* owner) : QObject(owner) {}

MediaPlayer::~MediaPlayer()
{
    // After this the backend posts nothing more to this object.
    if (voice_) Audio().Stop(voice_);
}

bool MediaPlayer::Open()
{
    if (open_) Close();
    QString message;
    auto clip = Load(&message);
    if (!clip) {
        if (!Reported().contains(FileName)) {
            Reported().insert(FileName);
            ReportMediaError(message);
        }
        return false;
    }
    clip_ = std::move(clip);
    open_ = true;
    return true;
}

std::shared_ptr<const MediaClip> MediaPlayer::Load(QString* message) const
{
    QFile file(FileName);
    if (FileName.isEmpty() || !QFileInfo(FileName).isFile() || !file.open(QIODevice::ReadOnly)) {
        *message = kCannotOpen.arg(FileName);
        return nullptr;
    }
    const QByteArray data = file.readAll();
    WindowClips& clips = WindowClips::Of(const_cast<MediaPlayer*>(this));
    if (auto kept = clips.Find(FileName, data)) return kept;
    QString why;
    auto clip = Parse(FileName, data, &why);
    if (!clip) {
        *message = kNotPlayable.arg(FileName, why);
        return nullptr;
    }
    clips.Keep(clip);
    return clip;
}

void MediaPlayer::Play()
{
    const bool notify = Notify;
    if (!open_ || !Audio().CanPlay(*clip_)) {
        // A play that is still on its way fails as well: it cannot be heard either.
        if (voice_) EndPlay(NotifyValue::Failure);
        if (notify) PostNotify(NotifyValue::Failure);
        return;
    }
    if (voice_ && !Wait) {
        // Overtaken while running: the play goes on, and only the newer request reports its end.
        if (notifyPending_) PostNotify(NotifyValue::Superseded);
        notifyPending_ = notify;
        return;
    }
    if (voice_) EndPlay(NotifyValue::Superseded);
    if (Wait) {
        const bool played = Audio().PlayToEnd(clip_);
        if (notify) PostNotify(played ? NotifyValue::Successful : NotifyValue::Failure);
        return;
    }
    voice_ = Audio().Start(clip_, this, [this](int voice, bool played) { VoiceEnded(voice, played); });
    notifyPending_ = notify;
}

void MediaPlayer::EndPlay(NotifyValue reported)
{
    Audio().Stop(voice_);
    voice_ = 0;
    if (notifyPending_) PostNotify(reported);
    notifyPending_ = false;
}

void MediaPlayer::Close()
{
    if (voice_) EndPlay(NotifyValue::Aborted);
    notifyPending_ = false;
    open_ = false;
    clip_.reset();
}

void MediaPlayer::VoiceEnded(int voice, bool played)
{
    // The end of a play that was stopped or replaced since is stale.
    if (voice != voice_) return;
    voice_ = 0;
    if (notifyPending_) {
        notifyPending_ = false;
        Deliver(played ? NotifyValue::Successful : NotifyValue::Failure);
    }
}

void MediaPlayer::PostNotify(NotifyValue value)
{
    QMetaObject::invokeMethod(
        this, [this, value] { Deliver(value); }, Qt::QueuedConnection);
}

void MediaPlayer::Deliver(NotifyValue value)
{
    notifyValue_ = value;
    if (OnNotify) OnNotify(this);
}
