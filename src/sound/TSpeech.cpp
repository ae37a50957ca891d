// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/TSpeech.h"

#include "platform/GuiThread.h"
#include "sound/TSoundPlayer.h"
#include "sound/TSoundStream.h"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

// The synthesis thread: it loads the voice, then speaks the latest request, in the voice it
// names (each loaded when first asked for). Only it starts streams on the player, so a stream
// it starts never meets one it started before.
struct TSpeech::TWorker {
    struct TRequest {
        uint64_t Serial = 0;
        QString Text;
        QString Voice;
    };

    TWorker(TSpeechVoice::TOptions options, TSoundPlayer* player, std::weak_ptr<TSpeech*> self)
        : Options(std::move(options)), Player(player), Self(std::move(self)) {
        Thread = std::thread([this] { Run(); });
    }
    ~TWorker() {
        {
            std::lock_guard lock(Mutex);
            Quit = true;
            Next.reset();
        }
        ++Current;
        Wake.notify_all();
        Thread.join();
    }

    // Makes every earlier request out of date (the one being said stops at its next samples)
    // and answers the serial of the next one.
    uint64_t Cancel() {
        std::lock_guard lock(Mutex);
        Next.reset();
        return ++Current;
    }

    void Request(uint64_t serial, QString text, QString voice) {
        {
            std::lock_guard lock(Mutex);
            if (serial != Current)
                return;
            Next = TRequest{serial, std::move(text), std::move(voice)};
        }
        Wake.notify_all();
    }

    void Run() {
        QString error;
        std::unique_ptr<TSpeechVoice> voice = TSpeechVoice::Open(Options, &error);
        if (!voice) {
            // An empty reason: the helper was lost, and has said so.
            if (!error.isEmpty())
                std::fprintf(stderr, "Speech is off: %s\n", qPrintable(error));
            State = vsMissing;
            return;
        }
        State = vsReady;
        for (;;) {
            TRequest request;
            {
                std::unique_lock lock(Mutex);
                Wake.wait(lock, [this] { return Quit || Next.has_value(); });
                if (Quit)
                    return;
                request = std::move(*Next);
                Next.reset();
            }
            Speak(VoiceFor(request.Voice, *voice), request);
            // A helper lost for good: every later Say is refused at once, as without a voice.
            if (voice->Lost()) {
                State = vsMissing;
                return;
            }
        }
    }

    // The named voice, or the options' one where it is not named or cannot be had.
    const TSpeechVoice& VoiceFor(const QString& name, const TSpeechVoice& standard) {
        if (name.isEmpty() || name == Options.VoiceName)
            return standard;
        auto found = Others.find(name);
        if (found == Others.end()) {
            TSpeechVoice::TOptions options = Options;
            options.VoiceName = name;
            QString error;
            found = Others.emplace(name, TSpeechVoice::Open(options, &error)).first;
            if (!found->second && !error.isEmpty())
                std::fprintf(stderr, "Speech stays in \"%s\": %s\n", qPrintable(Options.VoiceName),
                             qPrintable(error));
        }
        return found->second ? *found->second : standard;
    }

    void Speak(const TSpeechVoice& voice, const TRequest& request) {
        auto stream = std::make_shared<TSoundStream>(voice.SampleRate(), 1, TSoundPlayer::sfInt16);
        const uint64_t serial = request.Serial;
        stream->OnFirstRead = [self = Self, serial] {
            PostToGuiThread([self, serial] {
                if (const std::shared_ptr<TSpeech*> speech = self.lock())
                    (*speech)->StreamStarted(serial);
            });
        };
        stream->OnEnded = [self = Self, serial] {
            PostToGuiThread([self, serial] {
                if (const std::shared_ptr<TSpeech*> speech = self.lock())
                    (*speech)->StreamEnded(serial);
            });
        };
        // What this thread started before has been cut or has played out; a sound still
        // winding down must not make the player refuse this one.
        Player->Stop();
        if (serial != Current || !Player->PlayStream(stream))
            return;
        const bool said = voice.Synthesize(request.Text, [&](std::span<const int16_t> samples) {
            if (serial != Current || stream->IsEnded())
                return false;
            stream->Append(reinterpret_cast<const char*>(samples.data()),
                           static_cast<qsizetype>(samples.size_bytes()));
            return true;
        });
        if (said)
            stream->Finish();
        else
            Player->Stop(); // a stream never finished would keep the player busy for ever
    }

    const TSpeechVoice::TOptions Options;
    TSoundPlayer* const Player;
    const std::weak_ptr<TSpeech*> Self;
    std::map<QString, std::unique_ptr<TSpeechVoice>> Others; // only the thread's own
    std::atomic<TVoiceState> State{vsLoading};
    std::atomic<uint64_t> Current{0};

    std::mutex Mutex;
    std::condition_variable Wake;
    std::optional<TRequest> Next;
    bool Quit = false;
    std::thread Thread;
};

TSpeech::TSpeech(TSpeechVoice::TOptions options, std::unique_ptr<TSoundPlayer> player)
    : FPlayer(player ? std::move(player) : std::make_unique<TSoundPlayer>()),
      FSelf(std::make_shared<TSpeech*>(this)) {
    FWorker = std::make_unique<TWorker>(std::move(options), FPlayer.get(), FSelf);
}

TSpeech::~TSpeech() {
    FSelf.reset();
    FWorker.reset();
    FPlayer->Stop();
}

QString TSpeech::CleanText(const QString& text) {
    QString clean;
    clean.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'&') {
            clean += text[i];
            continue;
        }
        // "&&" is a written ampersand; a single one marks the next letter as the accelerator.
        if (i + 1 < text.size() && text[i + 1] == u'&') {
            clean += u'&';
            ++i;
        }
    }
    qsizetype end = clean.size();
    while (end > 0 && clean[end - 1].isSpace())
        --end;
    clean.truncate(end);
    return clean;
}

QString TSpeech::SpokenText(const QString& title, const QString& text) {
    const QString head = CleanText(title);
    const QString body = CleanText(text);
    if (head.isEmpty() || body.isEmpty())
        return head + body;
    const bool sentence = QStringLiteral(".!?…:").contains(head.back());
    return head + (sentence ? QStringLiteral(" ") : QStringLiteral(". ")) + body;
}

bool TSpeech::Say(const QString& title, const QString& text, const QString& voice) {
    const QString spoken = SpokenText(title, text);
    if (FMute || spoken.trimmed().isEmpty() || VoiceState() == vsMissing)
        return false;
    FPlayer->Stop();
    FWorker->Request(FWorker->Cancel(), spoken, voice);
    return true;
}

void TSpeech::Stop() {
    FWorker->Cancel();
    FPlayer->Stop();
}

void TSpeech::SetMute(bool mute) {
    FMute = mute;
    if (mute)
        Stop();
}

TSpeech::TVoiceState TSpeech::VoiceState() const {
    return FWorker->State;
}

void TSpeech::StreamStarted(uint64_t serial) {
    if (FSpeaking)
        StreamEnded(FSpeakingSerial);
    FSpeaking = true;
    FSpeakingSerial = serial;
    if (OnSpeechStart)
        OnSpeechStart();
}

void TSpeech::StreamEnded(uint64_t serial) {
    if (!FSpeaking || FSpeakingSerial != serial)
        return;
    FSpeaking = false;
    if (OnSpeechEnd)
        OnSpeechEnd();
}
