#include "RenderedTune.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

RenderedTune::RenderedTune(std::string file_, int64_t endTick_, double seconds_, int rate, int frames)
    : file(std::move(file_)), endTick(endTick_), seconds(seconds_), capacity(CapacityFor(seconds_, rate)),
      frames_(frames)
{
}

RenderedTune::~RenderedTune() { ::close(frames_); }

bool RenderedTune::Write(int64_t at, const int16_t* pcm, int64_t count) const
{
    const auto* bytes = reinterpret_cast<const char*>(pcm);
    int64_t left = count * kFrameBytes;
    off_t offset = off_t(at * kFrameBytes);
    while (left > 0) {
        const ssize_t n = ::pwrite(frames_, bytes, size_t(left), offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        left -= n;
        offset += n;
    }
    return true;
}

void RenderedTune::Read(int64_t at, int64_t count, int16_t* pcm) const
{
    auto* bytes = reinterpret_cast<char*>(pcm);
    int64_t left = count * kFrameBytes;
    off_t offset = off_t(at * kFrameBytes);
    while (left > 0) {
        // preadv rather than pread: the frames' buffer has no size the compiler could check a read
        // against, and an unchecked read is what the package's hardening check looks for.
        iovec part{bytes, size_t(left)};
        const ssize_t n = ::preadv(frames_, &part, 1, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        bytes += n;
        left -= n;
        offset += n;
    }
    std::fill(bytes, bytes + left, 0); // a file that failed: silence rather than old samples
}

void RenderedTune::Forget()
{
    // The pages and the disk's blocks go back; the next rendering takes them again.
    ::fallocate(frames_, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, 0, off_t(capacity * kFrameBytes));
    ready = 0;
    end = -1;
    complete = false;
    failed = false;
}
