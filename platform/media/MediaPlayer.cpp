#include "MediaPlayer.h"

#include "AudioBackend.h"

#include <QFile>
#include <QFileInfo>

namespace {
const QString kCannotOpen = QStringLiteral("ファイル %1 を開けません。");
const QString kNotPlayable = QStringLiteral("ファイル %1 は再生できる形式ではありません。\n(%2)");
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
    QFile file(FileName);
    if (FileName.isEmpty() || !QFileInfo(FileName).isFile() || !file.open(QIODevice::ReadOnly)) {
        ReportMediaError(kCannotOpen.arg(FileName));
        return false;
    }
    auto clip = std::make_shared<MediaClip>();
    clip->path = FileName;
    clip->data = file.readAll();
    QString why;
    bool ok = false;
    if (clip->data.startsWith("RIFF")) {
        clip->kind = MediaClip::Kind::Wave;
        if (auto wave = ParseWave(clip->data, &why)) {
            clip->wave = std::move(*wave);
            clip->data.clear();
            ok = clip->wave.Frames() > 0;
        }
    } else if (auto midi = ParseMidi(clip->data, &why)) {
        clip->kind = MediaClip::Kind::Midi;
        clip->midi = *midi;
        ok = midi->totalTicks > 0;
    }
    // An empty file would end at once, and a looping caller would restart it without pause.
    if (why.isEmpty() && !ok) why = "empty";
    if (!ok) {
        ReportMediaError(kNotPlayable.arg(FileName, why));
        return false;
    }
    Audio().Prepare(*clip);
    clip_ = std::move(clip);
    open_ = true;
    return true;
}

void MediaPlayer::Play()
{
    const bool notify = Notify;
    if (!open_) {
        if (notify) PostNotify(NotifyValue::Failure);
        return;
    }
    if (voice_ && !Wait) {
        // Overtaken while running: the play goes on, and only the newer request reports its end.
        if (notifyPending_) PostNotify(NotifyValue::Superseded);
        notifyPending_ = notify;
        return;
    }
    if (voice_) {
        Audio().Stop(voice_);
        voice_ = 0;
        if (notifyPending_) PostNotify(NotifyValue::Superseded);
        notifyPending_ = false;
    }
    if (Wait) {
        const bool played = Audio().PlayToEnd(*clip_);
        if (notify) PostNotify(played ? NotifyValue::Successful : NotifyValue::Failure);
        return;
    }
    voice_ = Audio().Start(*clip_, this, [this](int voice) { VoiceEnded(voice); });
    notifyPending_ = voice_ && notify;
    if (!voice_ && notify) PostNotify(NotifyValue::Failure);
}

void MediaPlayer::Close()
{
    if (voice_) {
        Audio().Stop(voice_);
        voice_ = 0;
        if (notifyPending_) PostNotify(NotifyValue::Aborted);
    }
    notifyPending_ = false;
    open_ = false;
    clip_.reset();
}

void MediaPlayer::VoiceEnded(int voice)
{
    // The end of a play that was stopped or replaced since is stale.
    if (voice != voice_) return;
    voice_ = 0;
    if (notifyPending_) {
        notifyPending_ = false;
        Deliver(NotifyValue::Successful);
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
