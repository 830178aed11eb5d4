// The file of a tune rendered for this process: made here, where Qt tells the folders, and not in the
// synthesizer process, which writes into files it is given and does without Qt.
#include "RenderedTune.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <system_error>
#include <unistd.h>

namespace {
// A nameless file, gone with its last descriptor however the program ends, with room for `bytes`
// reserved: on a full disk the frames go to the next folder, or to memory, before the tune starts
// rather than failing it halfway.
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

RenderedTune::RenderedTune(std::string file_, int64_t endTick_, double seconds_, int rate)
    : RenderedTune(std::move(file_), endTick_, seconds_, rate,
                   MakeFramesFile(CapacityFor(seconds_, rate) * kFrameBytes))
{
}
