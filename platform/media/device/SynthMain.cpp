// The synthesizer process: renders tunes with TuneRenderer for the audio module, which starts it while
// tunes render and ends it after, so that FluidSynth's libraries and the SoundFont never stay in the
// program's memory. Its input and output are one socket (SynthProtocol.h); it ends when that closes.
//   pikotto-synth RATE
#include "SynthProtocol.h"
#include "TuneRenderer.h"

#include <QByteArray>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {
using namespace synth;

bool Send(const Answer& answer, const void* frames = nullptr, size_t bytes = 0)
{
    return WriteAll(STDOUT_FILENO, &answer, sizeof answer) && WriteAll(STDOUT_FILENO, frames, bytes);
}
} // namespace

int main(int argc, char** argv)
{
    const int rate = argc > 1 ? std::atoi(argv[1]) : 0;
    if (rate <= 0) return 2;
    TuneRenderer renderer(rate);
    std::unique_ptr<RenderedTune> tune;
    RequestHeader header;
    QByteArray bytes;
    while (ReadAll(STDIN_FILENO, &header, sizeof header)) {
        bytes.resize(header.bytes);
        if (!ReadAll(STDIN_FILENO, bytes.data(), header.bytes)) break;
        bool answered = false;
        if (header.request == Request::Load) {
            answered = Send({renderer.Load(QString::fromUtf8(bytes)), 0, 0, -1});
        } else if (header.request == Request::Begin && bytes.size() >= qsizetype(sizeof(BeginTune))) {
            BeginTune begin;
            std::memcpy(&begin, bytes.constData(), sizeof begin);
            tune = std::make_unique<RenderedTune>(bytes.mid(sizeof begin), begin.endTick, begin.seconds, rate);
            answered = Send({renderer.Begin(*tune), 0, 0, -1});
        } else if (header.request == Request::Continue && tune && bytes.size() == sizeof(int64_t)) {
            int64_t frames;
            std::memcpy(&frames, bytes.constData(), sizeof frames);
            const int64_t from = tune->ready;
            renderer.Continue(*tune, frames);
            const int64_t ready = tune->ready;
            answered = Send({1, tune->complete, ready, tune->end}, tune->pcm.get() + 2 * from,
                            size_t(ready - from) * 2 * sizeof(int16_t));
        }
        if (!answered) return 1;
    }
    return 0;
}
