/*
 * Runs the synthesizer as a child process and sends it one request at a time over a socket pair,
 * waiting for each answer. Load spawns the child, Begin passes it a tune with the descriptor of
 * its frames' file, and Continue asks for frames and copies the answer's counters into the tune. A
 * failed exchange ends the child, and Begin and Continue then fail until Load starts another.
 */
#include "SynthProcess.h"

#include <QFile>
#include <algorithm>
#include <csignal>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace synth;

namespace {
// A tune's first frames are asked for alone, so that it can start before a whole step has rendered.
constexpr int64_t kFirstFrames = 1024;
} // namespace

SynthProcess::SynthProcess(QString program, int rate, char* const* environment)
    : program_(std::move(program)), rate_(rate), environment_(environment)
{
}

SynthProcess::~SynthProcess() { Unload(); }

bool SynthProcess::Start(QString* why)
{
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        *why = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // The child's end becomes its input and output; the copies lose close-on-exec, the original not.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    const QByteArray path = QFile::encodeName(program_);
    QByteArray rate = QByteArray::number(rate_);
    char* argv[] = {const_cast<char*>(path.constData()), rate.data(), nullptr};
    const int failed = ::posix_spawn(&pid_, path.constData(), &actions, nullptr, argv, environment_);
    // The child's end must be closed here too: while this process held a copy, the child's death
    // would not end the stream and ReadAll would wait forever.
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    if (failed) {
        ::close(ends[0]);
        // posix_spawn returns its error rather than setting errno; pid_ must be 0 again, as Load
        // takes another value for a running child.
        pid_ = 0;
        *why = program_ + ": " + QString::fromLocal8Bit(std::strerror(failed));
        return false;
    }
    socket_ = ends[0];
    return true;
}

void SynthProcess::Unload()
{
    loaded_ = false;
    fresh_ = false;
    if (socket_ >= 0) ::close(socket_);
    socket_ = -1;
    // kill with pid 0 would signal the program's own process group; waitpid leaves no zombie.
    if (pid_ > 0) {
        // It keeps nothing worth waiting for, and may be in the middle of reading a large SoundFont.
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    pid_ = 0;
}

bool SynthProcess::Ask(Request request, const QByteArray& bytes, Answer* answer, int file)
{
    const RequestHeader header{request, uint32_t(bytes.size())};
    if (socket_ >= 0 && WriteAll(socket_, &header, sizeof header, file) &&
        WriteAll(socket_, bytes.constData(), size_t(bytes.size())) && ReadAll(socket_, answer, sizeof *answer))
        return true;
    // Half a request or answer may be left in the socket, so the stream cannot be picked up again.
    Unload();
    return false;
}

bool SynthProcess::Load(const QString& soundFont, QString* why)
{
    if (loaded_) return true;
    if (!pid_ && !Start(why)) return false;
    Answer answer;
    if (!Ask(Request::Load, QFile::encodeName(soundFont), &answer)) {
        *why = program_ + ": ended without an answer";
        return false;
    }
    if (!answer.ok) {
        *why = soundFont;
        Unload();
        return false;
    }
    loaded_ = true;
    return true;
}

bool SynthProcess::Begin(const RenderedTune& tune)
{
    if (!loaded_) return false;
    const BeginTune begin{tune.endTick, tune.seconds};
    QByteArray bytes(reinterpret_cast<const char*>(&begin), sizeof begin);
    bytes.append(tune.file.data(), qsizetype(tune.file.size()));
    Answer answer;
    // A tune the synthesizer refuses leaves it loaded for the next one; only a failed exchange
    // ends it.
    fresh_ = Ask(Request::Begin, bytes, &answer, tune.FramesFile()) && answer.ok;
    return fresh_;
}

bool SynthProcess::Continue(RenderedTune& tune, int64_t frames)
{
    if (tune.complete) return false;
    const int64_t from = tune.ready.load(std::memory_order_relaxed);
    // With 48000 frames wanted, the first call after Begin asks for 1024 and later ones for 48000.
    const int64_t asked = fresh_ ? std::min(frames, kFirstFrames) : frames;
    fresh_ = false;
    Answer answer;
    const bool rendered =
        Ask(Request::Continue, QByteArray(reinterpret_cast<const char*>(&asked), sizeof asked), &answer) && answer.ok &&
        answer.ready >= from && answer.ready <= tune.capacity;
    if (!rendered) {
        Unload();
        tune.failed = true;
        return false;
    }
    // In the renderer's order: where the tune ends before the frames that reach it.
    if (answer.end >= 0) tune.end.store(answer.end, std::memory_order_release);
    tune.ready.store(answer.ready, std::memory_order_release);
    // Stored last, so that a reader who sees complete and then loads ready gets the final count,
    // as VoiceMixer::Mix relies on.
    if (answer.complete) tune.complete.store(true, std::memory_order_release);
    return !answer.complete;
}
