#include "platform/media/MidiFile.h"

#include <cstddef>
#include <cstdint>

// The check a tune passes before the synthesizer gets it; whatever it accepts must make sense.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QString error;
    const auto info = ParseMidi(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), &error);
    if (info && (info->trackCount < 1 || info->division <= 0 || info->totalTicks < 0 || info->noteCount < 0 ||
                 !(info->seconds >= 0)))
        __builtin_trap();
    if (!info && error.isEmpty()) __builtin_trap();
    return 0;
}
