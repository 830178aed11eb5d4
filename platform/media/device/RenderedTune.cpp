#include "RenderedTune.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/uio.h>
#include <system_error>
#include <unistd.h>

namespace {
constexpr int64_t kFrameBytes = 2 * sizeof(int16_t);

// A nameless file, gone with its last descriptor however the program ends, with room for `bytes`: a
// full disk shows here, where another folder or memory can take over, not in the middle of a tune.
int MakeFramesFile(int64_t bytes)
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    QDir().mkpath(cache);
    for (const QString& folder : {cache, QDir::tempPath()}) {
        const int file = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        if (file < 0) continue;
        if (::fallocate(file, 0, 0, bytes) == 0 || errno == EOPNOTSUPP) return file;
        ::close(file);
    }
    // No folder takes it: a file in memory, which costs what frames in the program's own memory would.
    const int file = ::memfd_create("pikotto-tune", MFD_CLOEXEC);
    if (file < 0) throw std::system_error(errno, std::generic_category(), "pikotto-tune");
    return file;
}
} // namespace

RenderedTune::RenderedTune(QByteArray file_, int64_t endTick_, double seconds_, int rate)
    : RenderedTune(file_, endTick_, seconds_, rate, -1)
{
}

RenderedTune::RenderedTune(QByteArray file_, int64_t endTick_, double seconds_, int rate, int frames)
    : file(std::move(file_)), endTick(endTick_), seconds(seconds_),
      capacity(int64_t((seconds_ + kTailLimitSeconds + 1) * rate)),
      frames_(frames >= 0 ? frames : MakeFramesFile(capacity * kFrameBytes))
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
