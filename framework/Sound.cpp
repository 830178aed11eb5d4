/*
 * Plays tunes and effects through the caller's media player, music and effects each under their
 * own switch. PlayMusic asks for a notice at the end of play, and LoopMusic, called for that
 * notice, starts the tune again.
 */
#include "Sound.h"

#include "cards/ProgramValues.h"
#include "platform/media/MediaPlayer.h"

#include <QFileInfo>

bool MusicEnabled = true;
bool SoundEnabled = true;

void PlayMusic(MediaPlayer* player, const QString& name)
{
    player->Close();
    if (!MusicEnabled) return;
    player->FileName = AppDir + name + ".mid";
    player->Notify = true;
    player->Wait = false;
    if (!QFileInfo::exists(player->FileName)) return;
    // A file that will not open is reported by the player, and the play then reports Failure, so the
    // loop rule does not try again.
    player->Open();
    player->Play();
}

void PlayMusicOnce(MediaPlayer* player, const QString& name)
{
    player->Close();
    if (!MusicEnabled) return;
    player->FileName = AppDir + name + ".mid";
    player->Wait = false;
    if (!QFileInfo::exists(player->FileName)) return;
    if (player->Open()) {
        player->Notify = false;
        player->Play();
    }
}

void PlayWave(MediaPlayer* player, const QString& file)
{
    if (!SoundEnabled) return;
    player->Close();
    player->FileName = AppDir + file;
    if (!QFileInfo::exists(player->FileName)) return;
    if (player->Open()) {
        // Wait makes Play return only at the end; without it the Close below would cut the sound
        // off.
        player->Wait = true;
        player->Play();
    }
    player->Close();
}

void LoopMusic(MediaPlayer* player)
{
    if (player->LastNotifyValue() != MediaPlayer::NotifyValue::Successful) return;
    // Asks for the notice again, so that the end of this round can lead to the next.
    player->Notify = true;
    player->Play();
}
