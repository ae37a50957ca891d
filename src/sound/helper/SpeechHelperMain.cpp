// SPDX-License-Identifier: GPL-3.0-or-later
// kvadrel-speech: the game's speech synthesis in a process of its own. The game starts it with
// a socket as standard input and output and the eSpeak NG library's name as its argument, and
// asks in the messages of sound/SpeechWire.h; whatever the library does on damaged data ends
// this process, not the game. It ends when the game closes the socket.
#include "sound/SpeechWire.h"
#include "sound/helper/TEspeakSynth.h"

#include <charconv>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace {

constexpr int Socket = 0;

struct TRequest {
    std::string Voice;
    int Rate = 0;
    std::string Text;
};

// "<voice>\n<rate>[\n<text>]"; false when it is not that.
bool Parse(const std::string& payload, bool withText, TRequest* request) {
    const size_t voiceEnd = payload.find('\n');
    if (voiceEnd == std::string::npos)
        return false;
    request->Voice = payload.substr(0, voiceEnd);
    const size_t rateEnd = withText ? payload.find('\n', voiceEnd + 1) : payload.size();
    if (rateEnd == std::string::npos)
        return false;
    const char* first = payload.data() + voiceEnd + 1;
    const char* last = payload.data() + rateEnd;
    if (std::from_chars(first, last, request->Rate).ptr != last)
        return false;
    if (withText)
        request->Text = payload.substr(rateEnd + 1);
    return true;
}

class THelper {
public:
    explicit THelper(std::string libraryName) : FLibraryName(std::move(libraryName)) {}

    // False when the game has gone, or spoke nonsense.
    bool Answer(const SpeechWire::TMessage& message) {
        using namespace SpeechWire;
        if (message.Kind == wkStop)
            return true; // came after the synthesis it meant had ended
        TRequest request;
        if ((message.Kind != wkVoice && message.Kind != wkSay) ||
            !Parse(message.Payload, message.Kind == wkSay, &request))
            return false;
        if (!Loaded())
            return Write(Socket, wkFailed, FError);
        if (!FSynth->SelectVoice(request.Voice, request.Rate))
            return Write(Socket, wkNoVoice, "eSpeak NG has no voice \"" + request.Voice + "\"");
        if (message.Kind == wkVoice)
            return Write(Socket, wkReady, std::to_string(FSynth->SampleRate()));
        return Say(request.Text);
    }

private:
    bool Loaded() {
        if (!FSynth && FError.empty())
            FSynth = TEspeakSynth::Load(FLibraryName, &FError);
        return FSynth != nullptr;
    }

    bool Say(const std::string& text) {
        using namespace SpeechWire;
        bool gone = false;
        const bool said = FSynth->Synthesize(text, [&](std::span<const int16_t> samples) {
            const std::string_view bytes(reinterpret_cast<const char*>(samples.data()),
                                         samples.size_bytes());
            if (!Write(Socket, wkSamples, std::string(bytes))) {
                gone = true;
                return false;
            }
            // The only thing the game sends during a synthesis is its stop.
            if (!Readable(Socket))
                return true;
            TMessage stop;
            gone = Read(Socket, -1, &stop) != rrMessage || stop.Kind != wkStop;
            return false;
        });
        if (gone)
            return false;
        return said ? Write(Socket, wkDone) : Write(Socket, wkNoVoice, "the synthesis failed");
    }

    const std::string FLibraryName;
    std::unique_ptr<TEspeakSynth> FSynth;
    std::string FError;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s ESPEAK-LIBRARY (started by the game)\n", argv[0]);
        return 2;
    }
    THelper helper(argv[1]);
    for (;;) {
        SpeechWire::TMessage message;
        const SpeechWire::TReadResult result = SpeechWire::Read(Socket, -1, &message);
        if (result == SpeechWire::rrClosed)
            return 0;
        if (result != SpeechWire::rrMessage || !helper.Answer(message))
            return 1;
    }
}
