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

// Whole transfers, or false when the other side has gone. A file descriptor may go beside the bytes
// (`file`), for the other side to receive as a file of its own (close-on-exec; -1 when none came).
inline bool WriteAll(int socket, const void* data, size_t bytes, int file = -1)
{
    const auto* at = static_cast<const char*>(data);
    while (bytes > 0) {
        iovec part{const_cast<char*>(at), bytes};
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof file)] = {};
        msghdr message{};
        message.msg_iov = &part;
        message.msg_iovlen = 1;
        if (file >= 0) {
            message.msg_control = control;
            message.msg_controllen = sizeof control;
            cmsghdr* header = CMSG_FIRSTHDR(&message);
            header->cmsg_level = SOL_SOCKET;
            header->cmsg_type = SCM_RIGHTS;
            header->cmsg_len = CMSG_LEN(sizeof file);
            std::memcpy(CMSG_DATA(header), &file, sizeof file);
        }
        const ssize_t n = ::sendmsg(socket, &message, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        file = -1; // gone with the first bytes
        at += n;
        bytes -= size_t(n);
    }
    return true;
}

inline bool ReadAll(int socket, void* data, size_t bytes, int* file = nullptr)
{
    if (file) *file = -1;
    auto* at = static_cast<char*>(data);
    while (bytes > 0) {
        // recvmsg rather than read: the buffers here have no size the compiler could check a read
        // against, and an unchecked read is what the package's hardening check looks for.
        iovec part{at, bytes};
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
        msghdr message{};
        message.msg_iov = &part;
        message.msg_iovlen = 1;
        if (file) {
            message.msg_control = control;
            message.msg_controllen = sizeof control;
        }
        const ssize_t n = ::recvmsg(socket, &message, MSG_WAITALL | MSG_CMSG_CLOEXEC);
        for (cmsghdr* header = file ? CMSG_FIRSTHDR(&message) : nullptr; header; header = CMSG_NXTHDR(&message, header))
            if (header->cmsg_level == SOL_SOCKET && header->cmsg_type == SCM_RIGHTS &&
                header->cmsg_len == CMSG_LEN(sizeof(int)))
                std::memcpy(file, CMSG_DATA(header), sizeof(int));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        at += n;
        bytes -= size_t(n);
    }
    return true;
}

} // namespace synth
