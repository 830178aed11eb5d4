#pragma once
#include "AudioBackend.h"

// The contract between the program and its audio module, which holds the synthesizer and the audio
// device so that their libraries are loaded only when something must be heard.

// What the program lends the module, callable from any thread: how to tell the user of a fault (once
// per fault), and which SoundFont to load; and the environment for the processes the module starts, as
// it stood when the module was loaded (the process's own may be changed on another thread meanwhile).
struct AudioHost {
    void* context;
    void (*fault)(void* context, MediaFault fault, const QString& detail);
    QString (*soundFont)();
    char* const* environment;
};

// The module's entry point, looked up by name: a device backend that calls `host` from any thread.
extern "C" AudioBackend* PikottoCreateDeviceAudio(const AudioHost* host);
inline constexpr char kAudioModuleEntry[] = "PikottoCreateDeviceAudio";
