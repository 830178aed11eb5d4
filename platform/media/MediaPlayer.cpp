#include "MediaPlayer.h"

// Inert until the synthesizer backend lands: opening succeeds, playing makes no sound and reports
// nothing, so a looping tune never restarts.
MediaPlayer::MediaPlayer(QObject* owner) : QObject(owner) {}

MediaPlayer::~MediaPlayer() = default;

bool MediaPlayer::Open()
{
    open_ = true;
    return true;
}

void MediaPlayer::Play() {}

void MediaPlayer::Close() { open_ = false; }
