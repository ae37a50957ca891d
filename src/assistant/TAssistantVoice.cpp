// SPDX-License-Identifier: GPL-3.0-or-later
#include "assistant/TAssistantVoice.h"

#include "assistant/SpokenLanguage.h"
#include "playback/TAssistantDirector.h"
#include "sound/TSpeech.h"

#include <utility>

TAssistantVoice::TAssistantVoice(TAssistantDirector& director, TSpeechMaker makeSpeech)
    : FDirector(director), FMakeSpeech(std::move(makeSpeech)) {}

TAssistantVoice::~TAssistantVoice() {
    // The speech's last notifications must not reach a voice that is going.
    if (FSpeech) {
        FSpeech->OnSpeechStart = nullptr;
        FSpeech->OnSpeechEnd = nullptr;
    }
}

void TAssistantVoice::SetReadAloud(bool value) {
    FReadAloudSetting = value;
    ApplyReadAloud();
}

void TAssistantVoice::ChooseReadAloud(bool value) {
    FReadAloudChosen = true;
    SetReadAloud(value);
}

void TAssistantVoice::SetScreenReader(bool running) {
    FScreenReader = running;
    ApplyReadAloud();
}

// Two voices at once say neither clearly: the screen reader's goes first, as the user asked
// for it by starting it.
void TAssistantVoice::ApplyReadAloud() {
    FReadAloud = FReadAloudSetting && (!FScreenReader || FReadAloudChosen);
    if (!FReadAloud && FSpeech)
        FSpeech->Stop();
}

void TAssistantVoice::MakeSpeech() {
    if (FSpeech)
        return;
    FSpeech = FMakeSpeech ? FMakeSpeech() : std::make_unique<TSpeech>();
    FSpeech->SetMute(FMute);
    FSpeech->OnSpeechStart = [this] { SpeechStarted(); };
    FSpeech->OnSpeechEnd = [this] { SpeechEnded(); };
}

void TAssistantVoice::SetMute(bool value) {
    FMute = value;
    if (FSpeech)
        FSpeech->SetMute(value);
}

void TAssistantVoice::BalloonShown(const QString& text) {
    if (FReadAloud)
        MakeSpeech();
    if (!FSpeech)
        return;
    FReadingBalloon = false;
    FSpeech->Stop();
    if (FReadAloud) {
        const TSpokenText spoken = SpokenInLanguage(text);
        FReadingBalloon = FSpeech->Say(QString(), spoken.Text, spoken.Voice);
    }
}

void TAssistantVoice::BalloonHidden() {
    FReadingBalloon = false;
    if (FSpeech)
        FSpeech->Stop();
}

void TAssistantVoice::SayWord(const QString& word) {
    if (!FReadAloud || FReadingBalloon)
        return;
    MakeSpeech();
    FSpeech->Stop();
    const TSpokenText spoken = SpokenInLanguage(word);
    FSpeech->Say(QString(), spoken.Text, spoken.Voice);
}

bool TAssistantVoice::IsSpeaking() const {
    return FSpeech && FSpeech->IsSpeaking();
}

uint32_t TAssistantVoice::PlayCategory(uint8_t category) {
    const uint32_t request = FDirector.PlayCategory(category);
    if (request == 0 || FTalkingRequest == 0)
        return request;
    // The mouth would loop for as long as the speech lasts and hold the request up: it steps
    // aside and goes on behind it.
    StopTalking();
    if (IsSpeaking())
        StartTalking();
    return request;
}

void TAssistantVoice::ResumeTalking() {
    if (FTalkingRequest != 0 && !FDirector.IsPending(FTalkingRequest))
        FTalkingRequest = 0;
    if (IsSpeaking())
        StartTalking();
}

void TAssistantVoice::SpeechStarted() {
    StartTalking();
    if (OnSpeechStart)
        OnSpeechStart();
}

void TAssistantVoice::SpeechEnded() {
    FReadingBalloon = false;
    StopTalking();
    if (OnSpeechEnd)
        OnSpeechEnd();
}

void TAssistantVoice::StartTalking() {
    if (FTalkingRequest != 0)
        return;
    // No request while the character is hidden, nor for an actor without the animation.
    const uint16_t talking = FDirector.Actor()->IndexOfAnimation(TalkingName);
    if (talking != 0)
        FTalkingRequest = FDirector.QueueAnimation(talking);
}

void TAssistantVoice::StopTalking() {
    // Cleared first: cancelling a playing request waits with messages, and the speech may
    // start or end again meanwhile.
    const uint32_t request = std::exchange(FTalkingRequest, 0);
    if (request != 0 && FDirector.IsPending(request))
        FDirector.CancelRequest(request);
}
