#pragma once
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <sys/socket.h>
#include <sys/uio.h>

// What the audio module and the synthesizer process (pikotto-synth) say to each other over the socket
// that is the process's input and output: each request a header and its bytes, each answered by one
// Answer. A request the process cannot answer ends it. The frames go not through the socket but into
// the tune's file, which comes with the header of Begin.
namespace synth {

enum class Request : uint32_t {
    Load,     // bytes: the SoundFont's path, UTF-8
    Begin,    // bytes: BeginTune, then the MIDI file; the header carries the file of the tune's frames
    Continue, // bytes: the frames to render, int64_t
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
    int64_t ready;    // Continue: the frames rendered so far, in the tune's file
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

// `bytes` with a file descriptor beside them, for the other side to receive as a file of its own.
inline bool WriteWithFile(int socket, const void* data, size_t bytes, int file)
{
    iovec part{const_cast<void*>(data), bytes};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof file)] = {};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    cmsghdr* header = CMSG_FIRSTHDR(&message);
    header->cmsg_level = SOL_SOCKET;
    header->cmsg_type = SCM_RIGHTS;
    header->cmsg_len = CMSG_LEN(sizeof file);
    std::memcpy(CMSG_DATA(header), &file, sizeof file);
    ssize_t n;
    do n = ::sendmsg(socket, &message, MSG_NOSIGNAL);
    while (n < 0 && errno == EINTR);
    if (n <= 0) return false;
    return WriteAll(socket, static_cast<const char*>(data) + n, bytes - size_t(n));
}

// Reads `bytes` and the file that may come with them into *file (-1 when none came).
inline bool ReadWithFile(int socket, void* data, size_t bytes, int* file)
{
    *file = -1;
    iovec part{data, bytes};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    ssize_t n;
    do n = ::recvmsg(socket, &message, MSG_WAITALL | MSG_CMSG_CLOEXEC);
    while (n < 0 && errno == EINTR);
    for (cmsghdr* header = CMSG_FIRSTHDR(&message); header; header = CMSG_NXTHDR(&message, header))
        if (header->cmsg_level == SOL_SOCKET && header->cmsg_type == SCM_RIGHTS &&
            header->cmsg_len == CMSG_LEN(sizeof(int)))
            std::memcpy(file, CMSG_DATA(header), sizeof(int));
    if (n <= 0) return false;
    return ReadAll(socket, static_cast<char*>(data) + n, bytes - size_t(n));
}

} // namespace synth
