#include "RenderedTune.h"

#include <new>
#include <sys/mman.h>

namespace {
int16_t* MapFrames(int64_t frames)
{
    void* pages =
        mmap(nullptr, size_t(frames) * 2 * sizeof(int16_t), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED) throw std::bad_alloc();
    return static_cast<int16_t*>(pages);
}
} // namespace

void RenderedTune::Unmap::operator()(int16_t* pcm) const { munmap(pcm, bytes); }

void RenderedTune::Forget()
{
    madvise(pcm.get(), size_t(ready.load()) * 2 * sizeof(int16_t), MADV_DONTNEED);
    ready = 0;
    end = -1;
    complete = false;
    failed = false;
}

RenderedTune::RenderedTune(QByteArray file_, int64_t endTick_, double seconds_, int rate)
    : file(std::move(file_)), endTick(endTick_), seconds(seconds_),
      capacity(int64_t((seconds_ + kTailLimitSeconds + 1) * rate)),
      pcm(MapFrames(capacity), Unmap{size_t(capacity) * 2 * sizeof(int16_t)})
{
}
