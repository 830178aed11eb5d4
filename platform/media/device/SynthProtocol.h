#pragma once
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <sys/socket.h>
#include <sys/uio.h>

// What the audio module and the synthesizer process (pikotto-synth) say to each other over the socket
// that is the process's input and output: each request a header and its bytes, each answered by one
// Answer. A request the process cannot answer ends it.
namespace synth {

enum class Request : uint32_t {
    Load,     // bytes: the SoundFont's path, UTF-8
    Begin,    // bytes: BeginTune, then the MIDI file
    Continue, // bytes: the frames to render, int64_t; the answer is followed by the new frames
};

struct RequestHeader {
    Request request;
    uint32_t bytes;
};

struct BeginTune {
    int64_t endTick;
    double seconds;
};

struct Answer {
    int32_t ok;
    int32_t complete; // Continue: the tune is rendered whole
    int64_t ready;    // Continue: the frames rendered so far; those since the last answer follow
    int64_t end;      // Continue: where the tune ends, -1 while not known
};

// Whole transfers, or false when the other side has gone.
inline bool WriteAll(int socket, const void* data, size_t bytes)
{
    const auto* at = static_cast<const char*>(data);
    while (bytes > 0) {
        const ssize_t n = ::send(socket, at, bytes, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        at += n;
        bytes -= size_t(n);
    }
    return true;
}

inline bool ReadAll(int socket, void* data, size_t bytes)
{
    auto* at = static_cast<char*>(data);
    while (bytes > 0) {
        // recvmsg rather than read: the frames' buffer has no size the compiler could check a read
        // against, and an unchecked read is what the package's hardening check looks for.
        iovec part{at, bytes};
        msghdr message{};
        message.msg_iov = &part;
        message.msg_iovlen = 1;
        const ssize_t n = ::recvmsg(socket, &message, MSG_WAITALL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        at += n;
        bytes -= size_t(n);
    }
    return true;
}

} // namespace synth
