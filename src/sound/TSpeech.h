// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/TSoundPlayer.h"
#include "sound/TSpeechVoice.h"

#include <QString>
#include <functional>
#include <memory>

// Reads texts aloud, in Russian unless a Say names another voice: the frog's voice. Say hands the
// text to a synthesis thread of its own and returns at once; the samples are played as they are
// made, through a sound player of its own (a second sink beside the frame sounds', so that neither
// cuts or skips the other). Where the speech library or its voice is missing, or the speech helper
// the synthesis runs in dies, one line on standard error says so and every Say stays silent;
// nothing else changes. The helper is started with the speech, so that the first Say finds it
// ready.
//
// Lives on the GUI thread: construct, call and destroy it there. The notifications are raised
// on the GUI thread too, from its event loop.
class TSpeech {
public:
    // player: where the samples go (a new TSoundPlayer when none is given).
    explicit TSpeech(TSpeechVoice::TOptions options = {},
                     std::unique_ptr<TSoundPlayer> player = nullptr);
    ~TSpeech();
    TSpeech(const TSpeech&) = delete;
    TSpeech& operator=(const TSpeech&) = delete;

    // A caption as it is to be read: accelerator ampersands dropped ("&&" stays one "&"),
    // and the blanks at its end.
    static QString CleanText(const QString& text);
    // A balloon's title and text as one thing to say, each cleaned; the title is a sentence of
    // its own.
    static QString SpokenText(const QString& title, const QString& text);

    // Says title and text, cutting off whatever is being said, in the voice named (eSpeak NG's
    // name for it, the language's code such as "en"), the options' voice when none is named or
    // the named one is missing. Answers false, and says nothing, when muted, when there is
    // nothing to say or when speech is known to be missing.
    bool Say(const QString& title, const QString& text, const QString& voice = QString());
    // Ends what is being said, at once.
    void Stop();

    // Muting stops what is being said, and Say says nothing while muted.
    void SetMute(bool mute);
    bool Mute() const { return FMute; }

    enum TVoiceState { vsLoading, vsReady, vsMissing };
    // The voice loads on the synthesis thread when the speech is made; a Say before it is
    // ready is said once it is.
    TVoiceState VoiceState() const;

    // True from OnSpeechStart to OnSpeechEnd.
    bool IsSpeaking() const { return FSpeaking; }

    // OnSpeechStart: the sound of a Say has begun (its first samples went to the sound
    // device). OnSpeechEnd: it has ended: said to the end, stopped, muted or cut off by the
    // next Say. Each start has one end, and the end of a sound comes before the start of the
    // next. No sound, no notification: a machine without audio output raises neither.
    std::function<void()> OnSpeechStart;
    std::function<void()> OnSpeechEnd;

private:
    struct TWorker;
    void StreamStarted(uint64_t serial);
    void StreamEnded(uint64_t serial);

    std::unique_ptr<TSoundPlayer> FPlayer;
    std::unique_ptr<TWorker> FWorker;
    // Only the GUI thread touches these.
    bool FMute = false;
    bool FSpeaking = false;
    uint64_t FSpeakingSerial = 0;
    std::shared_ptr<TSpeech*> FSelf; // the posted notifications' way back, cleared on destruction
};
