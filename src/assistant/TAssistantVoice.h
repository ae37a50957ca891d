// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class TAssistantDirector;
class TSpeech;

// The character's voice: while ReadAloud is set and the sound is on, it reads the text of
// every balloon that appears aloud, once (not its title: the character's name says nothing to
// the child), in the game's language as a child of it hears it (SpokenInLanguage: eSpeak NG's
// voice "ru" or "en"), and stops when the balloon goes or another appears. It also says single
// words, such as the caption of a control the child points at, between balloons. While the sound
// lasts the character moves its mouth: its "Talking" animation is queued behind whatever was asked
// for (idle animations give way to it) and ended through its exit part when the speech ends. An
// animation asked for meanwhile goes before the mouth, which carries on after it.
//
// The assistant component owns one and tells it of its balloons, its Mute and the animations
// asked of it. The speech (and the voice loading on its own thread) is made for the first
// balloon read aloud, so a component that never speaks pays nothing for it: the voice's
// dictionary alone is some 2 MB.
//
// Lives on the GUI thread, like the component.
class TAssistantVoice {
public:
    using TSpeechMaker = std::function<std::unique_ptr<TSpeech>()>;
    // The name of the animation that moves the mouth.
    static constexpr const char* TalkingName = "Talking";

    // makeSpeech gives the speech when it is first needed; without one the default voice is
    // used.
    explicit TAssistantVoice(TAssistantDirector& director, TSpeechMaker makeSpeech = nullptr);
    ~TAssistantVoice();
    TAssistantVoice(const TAssistantVoice&) = delete;
    TAssistantVoice& operator=(const TAssistantVoice&) = delete;

    // The setting; while a screen reader runs it gives way (ReadsAloud).
    bool ReadAloud() const { return FReadAloudSetting; }
    // Switching it off ends what is being said.
    void SetReadAloud(bool value);
    // The user's own choice in this run: it stands even while a screen reader runs.
    void ChooseReadAloud(bool value);
    // A screen reader speaks the balloons itself: reading aloud stops unless the user has
    // chosen it in this run.
    void SetScreenReader(bool running);
    // Whether balloons are read aloud now.
    bool ReadsAloud() const { return FReadAloud; }
    bool Mute() const { return FMute; }
    void SetMute(bool value);

    // A balloon has appeared: cuts off what is being said and, when reading aloud, says its
    // text.
    void BalloonShown(const QString& text);
    // The balloon has gone, and its speech with it.
    void BalloonHidden();
    // When reading aloud, says the word, cutting off a word said before; never while a
    // balloon is being read.
    void SayWord(const QString& word);
    // A random animation of the category, queued ahead of the mouth: the director's request.
    uint32_t PlayCategory(uint8_t category);

    // Whatever stopped the mouth meanwhile (a move stops all that plays), it goes on while the
    // sound lasts.
    void ResumeTalking();

    // A balloon's text is being read, or was handed to the speech and has not started yet.
    bool ReadingBalloon() const { return FReadingBalloon; }

    // Null until the first balloon was read aloud.
    TSpeech* Speech() const { return FSpeech.get(); }
    bool IsSpeaking() const;
    // The request of the mouth's animation while it is queued or playing, else 0.
    uint32_t TalkingRequest() const { return FTalkingRequest; }

    // Raised after the voice has dealt with the start or end of a sound itself.
    std::function<void()> OnSpeechStart;
    std::function<void()> OnSpeechEnd;

private:
    void MakeSpeech();
    void SpeechStarted();
    void SpeechEnded();
    void StartTalking();
    void StopTalking();

    TAssistantDirector& FDirector;
    TSpeechMaker FMakeSpeech;
    std::unique_ptr<TSpeech> FSpeech;
    void ApplyReadAloud();

    bool FReadAloudSetting = false;
    bool FReadAloudChosen = false;
    bool FScreenReader = false;
    // What the setting, the choice and the screen reader leave: whether to read aloud now.
    bool FReadAloud = false;
    bool FMute = false;
    uint32_t FTalkingRequest = 0;
    // A balloon's text was handed to the speech and has not ended yet.
    bool FReadingBalloon = false;
};
