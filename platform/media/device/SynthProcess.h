#pragma once
#include "RenderedTune.h"
#include "SynthProtocol.h"

#include <QString>
#include <sys/types.h>

// TuneRenderer's calls, answered by the synthesizer in a process of its own (pikotto-synth), started by
// the first Load and ended by Unload: FluidSynth's libraries and its SoundFont are in memory only while
// tunes render, and once gone leave nothing behind, as libraries unloaded from the program would.
// Used by one thread at a time.
class SynthProcess {
public:
    // `environment` is the process's, and must outlive it.
    SynthProcess(QString program, int rate, char* const* environment);
    ~SynthProcess();
    SynthProcess(const SynthProcess&) = delete;
    SynthProcess& operator=(const SynthProcess&) = delete;

    // Starts the process and loads the SoundFont, unless done; false, with why in *why, when it cannot.
    bool Load(const QString& soundFont, QString* why);
    // Ends the process.
    void Unload();

    // As TuneRenderer's: Begin, then Continue until it returns false. A process that has gone fails the
    // tune.
    bool Begin(const RenderedTune& tune);
    bool Continue(RenderedTune& tune, int64_t frames);

private:
    const QString program_;
    const int rate_;
    char* const* const environment_;
    pid_t pid_ = 0;
    int socket_ = -1;
    bool loaded_ = false;
    bool fresh_ = false; // a tune begun, none of its frames asked for yet

    bool Start(QString* why);
    // Sends a request, with `file` when there is one, and reads its answer; ends the process when that
    // fails.
    bool Ask(synth::Request request, const QByteArray& bytes, synth::Answer* answer, int file = -1);
};
