// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

// The messages between the game and its speech helper (kvadrel-speech), over a stream socket:
// a kind byte, the payload's length (32 bits, little-endian), the payload. The synthesis runs
// in the helper so that a crash in the library, on damaged data say, ends the helper and
// never the game.
//
// The game asks, the helper answers:
//   wkVoice  "<voice>\n<rate>"            -> wkReady "<sample rate>" | wkNoVoice "<why>"
//   wkSay    "<voice>\n<rate>\n<text>"    -> wkSamples... then wkDone | wkNoVoice "<why>"
//   wkStop   (during a wkSay)             -> the synthesis ends early, still with wkDone
// Any request may also be answered wkFailed "<why>" when the library cannot be had.
namespace SpeechWire {

enum TKind : char {
    wkVoice = 'V',
    wkSay = 'S',
    wkStop = 'X',
    wkReady = 'R',
    wkSamples = 'A',
    wkDone = 'E',
    wkNoVoice = 'N',
    wkFailed = 'F',
};

// Far beyond any text the game says or any run of samples the helper sends at a time; a
// length past it is nonsense, not a reason to allocate.
constexpr uint32_t MaxPayload = 1 << 20;

struct TMessage {
    char Kind = 0;
    std::string Payload;
};

enum TReadResult { rrMessage, rrClosed, rrTimedOut, rrNonsense };

// Writes the whole message; false when the other side has gone. Never raises SIGPIPE.
bool Write(int socket, char kind, const std::string& payload = {});
// Waits up to timeoutMs (-1: for ever) for each part of the next message.
TReadResult Read(int socket, int timeoutMs, TMessage* message);
// True when a message, or the end, is waiting to be read.
bool Readable(int socket);

} // namespace SpeechWire
