// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/SpeechWire.h"

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>

namespace SpeechWire {

namespace {

// send may take only part of the data, so the loop goes on from where it stopped. A size of 0
// succeeds at once, as an empty payload needs.
bool WriteAll(int socket, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t written = send(socket, data, size, MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// The timeout starts anew at each poll, so it limits the silence between pieces, not the whole
// read. A size of 0 gives rrMessage without waiting.
TReadResult ReadAll(int socket, int timeoutMs, char* data, size_t size) {
    while (size > 0) {
        pollfd wait{socket, POLLIN, 0};
        const int ready = poll(&wait, 1, timeoutMs);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready == 0)
            return rrTimedOut;
        if (ready < 0)
            return rrClosed;
        // poll also wakes for a hang-up or an error; recv then returns 0 or less once nothing is
        // left to read, and that becomes rrClosed.
        const ssize_t got = recv(socket, data, size, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return rrClosed;
        data += got;
        size -= static_cast<size_t>(got);
    }
    return rrMessage;
}

} // namespace

bool Write(int socket, char kind, const std::string& payload) {
    const auto size = static_cast<uint32_t>(payload.size());
    // A payload of 300 bytes (0x12C) has the length bytes 2C 01 00 00.
    const char head[5] = {kind, char(size & 0xff), char((size >> 8) & 0xff),
                          char((size >> 16) & 0xff), char(size >> 24)};
    return WriteAll(socket, head, sizeof head) && WriteAll(socket, payload.data(), payload.size());
}

TReadResult Read(int socket, int timeoutMs, TMessage* message) {
    // Unsigned, so that a length byte above 0x7F is not sign-extended when the four are joined.
    unsigned char head[5];
    if (const TReadResult result = ReadAll(socket, timeoutMs, reinterpret_cast<char*>(head), 5);
        result != rrMessage)
        return result;
    const uint32_t size =
        head[1] | uint32_t(head[2]) << 8 | uint32_t(head[3]) << 16 | uint32_t(head[4]) << 24;
    // Checked before the resize, so a nonsense length allocates nothing and leaves the message
    // untouched.
    if (size > MaxPayload)
        return rrNonsense;
    // The message is filled in before its payload has arrived, so its contents count only when the
    // result is rrMessage.
    message->Kind = static_cast<char>(head[0]);
    message->Payload.resize(size);
    return ReadAll(socket, timeoutMs, message->Payload.data(), size);
}

bool Readable(int socket) {
    pollfd wait{socket, POLLIN, 0};
    return poll(&wait, 1, 0) > 0;
}

} // namespace SpeechWire
