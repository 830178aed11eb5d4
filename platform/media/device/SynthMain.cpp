// The synthesizer process: renders tunes with TuneRenderer for the audio module, which starts it while
// tunes render and ends it after, so that FluidSynth's libraries and the SoundFont never stay in the
// program's memory. Its input and output are one socket (SynthProtocol.h); it ends when that closes.
//   pikotto-synth RATE
#include "SynthProtocol.h"
#include "TuneRenderer.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {
using namespace synth;

bool Send(const Answer& answer) { return WriteAll(STDOUT_FILENO, &answer, sizeof answer); }

struct Synthesizer {
    TuneRenderer renderer;
    int rate;
    std::unique_ptr<RenderedTune> tune;

    // Answers one request; false when it cannot be. Takes `*file` when the request is a tune's Begin.
    bool Answer(const RequestHeader& header, const std::string& bytes, int* file)
    {
        if (header.request == Request::Load) return Send({renderer.Load(bytes), 0, 0, -1});
        if (header.request == Request::Begin && *file >= 0 && bytes.size() >= sizeof(BeginTune)) {
            BeginTune begin;
            std::memcpy(&begin, bytes.data(), sizeof begin);
            tune =
                std::make_unique<RenderedTune>(bytes.substr(sizeof begin), begin.endTick, begin.seconds, rate, *file);
            *file = -1;
            return Send({renderer.Begin(*tune), 0, 0, -1});
        }
        if (header.request == Request::Continue && tune && bytes.size() == sizeof(int64_t)) {
            int64_t frames;
            std::memcpy(&frames, bytes.data(), sizeof frames);
            renderer.Continue(*tune, frames);
            return Send({!tune->failed, tune->complete, tune->ready, tune->end});
        }
        return false;
    }
};
} // namespace

int main(int argc, char** argv)
{
    const int rate = argc > 1 ? std::atoi(argv[1]) : 0;
    if (rate <= 0) return 2;
    Synthesizer synthesizer{TuneRenderer(rate), rate, nullptr};
    RequestHeader header;
    int file;
    std::string bytes;
    while (ReadAll(STDIN_FILENO, &header, sizeof header, &file)) {
        bytes.resize(header.bytes);
        const bool answered =
            ReadAll(STDIN_FILENO, bytes.data(), header.bytes) && synthesizer.Answer(header, bytes, &file);
        if (file >= 0) close(file);
        if (!answered) return 1;
    }
    return 0;
}
