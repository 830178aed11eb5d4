#pragma once
#include <QString>

class MediaPlayer;

// The player's switches, read from the store at start-up and changed in the settings dialog.
extern bool MusicEnabled; // stored as "MIDISwitch"
extern bool SoundEnabled; // stored as "wavSwitch"

// Looping background music: closes the player (stopping whatever it played, even with music off), then,
// if music is on and AppDir + name + ".mid" exists, plays it with end-of-play notification.
void PlayMusic(MediaPlayer* player, const QString& name);
// The same, played once without notification.
void PlayMusicOnce(MediaPlayer* player, const QString& name);
// A sound effect (file name with extension), played to the end before returning; nothing with effects off.
// A missing effect is silent, like a missing tune.
void PlayWave(MediaPlayer* player, const QString& file);
// The loop rule, for a player's notify event: after a play that ended successfully, play again.
void LoopMusic(MediaPlayer* player);
