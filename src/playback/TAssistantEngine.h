// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "actor/TAnimationData.h"
#include "actor/TOpaqueRunList.h"
#include "platform/TCriticalSection.h"
#include "platform/TEvent.h"
#include "platform/TGuarded.h"
#include "platform/TNotifyEvent.h"
#include "sound/TSoundPlayer.h"

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QThread>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <vector>

class QPainter;
class TAssistantActor;

// The thread that plays the character's animations, one at a time. Loading an animation
// decodes all its frames from the actor library and builds the shape of every frame; playing
// shows the frames one after another, each for its duration, picks the next at random among
// the frame's branches (or along the exit branches while the exit part plays) and starts the
// sounds the frames name. It decides nothing about what to play: the director loads,
// switches playback on and off and arms exit parts.
//
// Threads: the engine thread runs the frame loop and calls OnAnimationStart, OnFrame and
// OnAnimationStop; it touches no widget. LoadAnimation and PlayExit run on the director
// thread, SetPlaying on the director and GUI threads, Prepare, Unload, PaintFrame and
// LoopsForever on the GUI thread; every public operation is safe from any thread but the
// engine thread's own handlers, which may only call SetPlaying, read the state and paint.
// Nothing here throws: a damaged animation is a false answer from LoadAnimation.
//
// Locks, always taken in this order: the actor's lock (LoadAnimation, PlayExit), the play
// lock (held by the engine thread for a whole play; taken by whatever replaces the loaded
// animation, so that no play ever sees half of one), the engine's lock (switching RunEvent
// and StopEvent together), the canvas's lock (the frame bitmap and the shapes).
class TAssistantEngine : public QThread {
public:
    using TNotifyEvent = TNotifyEventOf<TAssistantEngine>;

    static constexpr uint16_t NormalSpeed = 100;
    // Frame durations are in units of 10 ms at normal speed.
    static constexpr int DurationUnitMs = 10;
    // How far a play may fall behind its deadlines before it gives up catching up.
    static constexpr std::chrono::milliseconds MaxLateness{100};

    // Starts the thread at once; it waits for RunEvent. Without a player of its own the
    // engine makes one.
    explicit TAssistantEngine(TAssistantActor* actor,
                              std::unique_ptr<TSoundPlayer> soundPlayer = nullptr);
    // Ends the thread (StopThread) and waits for it.
    ~TAssistantEngine() override;

    // Sizes the frame bitmap and gives it the palette of the open actor. Stops playback first.
    void Prepare();
    // Stops playback and forgets the loaded animation; the frame bitmap becomes empty.
    void Unload();
    // Makes animation number the loaded one and rewinds it; the animation already loaded is
    // only rewound. Stops playback and waits for the play on show to end first. Answers false
    // for a number outside the actor's animations (leaving everything as it was) and for a
    // resource that is missing or damaged (then nothing is loaded).
    bool LoadAnimation(uint16_t number);
    // Arms the exit part of the loaded animation, or loads its follow-up animation, as its
    // end mode says; true when the caller should start playback.
    bool PlayExit();
    // Starts or stops the playback loop. A start with nothing loaded, or while another thread
    // is replacing the loaded animation, leaves playback stopped. A stop takes effect at once:
    // the loop ends the play at its current wait.
    void SetPlaying(bool on);
    bool IsPlaying() const { return !FStopEvent.IsSet(); }
    bool HasExitBranches() const { return FHasExitBranches; }
    // True when some frame branches with probability 100 back to itself or an earlier frame,
    // so that the animation never ends by itself.
    bool LoopsForever() const { return FLoopsForever; }
    // Paints the frame on show at (x, y), a plain copy of its pixels; nothing while the frame
    // bitmap is empty.
    void PaintFrame(QPainter& painter, int x, int y) const;
    // Makes the thread end; playback stops.
    void StopThread();
    bool Terminated() const { return FTerminated; }

    uint16_t Speed() const { return FSpeed; }
    // Percent of normal speed; 0 shows every frame without a time limit until stopped.
    void SetSpeed(uint16_t speed) { FSpeed = speed; }
    bool Mute() const { return FMute; }
    void SetMute(bool mute) { FMute = mute; }

    // The row runs of a frame's shape, as its region was made from them.
    using TRunRects = std::vector<QRect>;
    // What the stage needs to follow the frame on show: its shape (none before the first frame
    // and after Unload) and the runs it was made from, and the bounds of the pixels that
    // changed since the last call, which the caller then repaints.
    struct TFrameChange {
        std::optional<QRegion> Region;
        std::shared_ptr<const TRunRects> Runs;
        QRect Changed;
    };

    // The shape of the frame on show, a copy; none before the first frame and after Unload.
    std::optional<QRegion> CurrentRegion() const;
    // The frame on show, and what changed on the frame bitmap since the last call; meant for
    // the one window that shows the frames.
    TFrameChange TakeFrameChange();
    // The shape of frame f of the loaded animation; empty outside its frames.
    QRegion FrameRegion(int frame) const;

    uint16_t AnimationNumber() const { return FAnimationNumber; }
    int FrameCount() const { return FFrameCount; }
    uint8_t CurrentFrame() const { return FCurrentFrame; }
    bool Exiting() const { return FExiting; }
    bool Finished() const { return FFinished; }
    int FrameWidth() const { return FFrameWidth; }
    int FrameHeight() const { return FFrameHeight; }

    // Called on the engine thread: once when a play begins (also an exit part or a follow-up),
    // once when it has ended (not while the thread ends), and after every frame put on show
    // while playing. Set them before the first play.
    TNotifyEvent OnAnimationStart;
    TNotifyEvent OnAnimationStop;
    TNotifyEvent OnFrame;

protected:
    void run() override { Execute(); }

private:
    void Execute();
    // One play, from its first frame until it finishes or is stopped; false when the thread
    // is to end.
    bool Play();
    void EndPlay(uint8_t next);
    void ShowFrame();
    uint8_t NextFrame(uint8_t frame, bool exiting);
    // How long the frame stays on screen; none for ever (speed 0).
    std::optional<std::chrono::microseconds> FrameDelay(uint8_t duration);
    // Moves the deadline on by delay and waits for it; true when the play was stopped.
    bool WaitForFrameEnd(std::optional<std::chrono::microseconds> delay,
                         std::chrono::steady_clock::time_point& deadline);
    void StartSound(uint16_t number);
    void Notify(const TNotifyEvent& event);

    bool DecodeAnimation(uint16_t number);
    void BuildFrameRegions();
    void ForgetFrames();
    bool FindLoopsForever() const;
    bool FindExitBranches() const;

    // Holds off starts from other threads while it waits for the play lock.
    class TReplacing;

    TAssistantActor* FActor;
    std::unique_ptr<TSoundPlayer> FSoundPlayer;

    // What the engine thread draws into and the GUI thread paints and shapes the stage from.
    struct TCanvas {
        QImage FrameBitmap;
        // The shape of the frame on show, and of every frame of the loaded animation, each
        // with the runs it was made from; frames of one shape share their runs.
        std::optional<QRegion> CurrentRegion;
        std::shared_ptr<const TRunRects> CurrentRuns;
        std::array<QRegion, TAnimationData::MaxFrames> FrameRegions;
        std::array<std::shared_ptr<const TRunRects>, TAnimationData::MaxFrames> FrameRuns;
        // The bounds of the pixels of FrameBitmap that changed since TakeFrameChange.
        QRect Changed;
    };
    TGuarded<TCanvas> FCanvas;
    int FFrameWidth = 0;
    int FFrameHeight = 0;
    // The decoded animation, reused from one animation to the next, and its checked tables;
    // FTables points into FData.
    std::vector<uint8_t> FData;
    TAnimationData FTables;
    TOpaqueRunList FRuns;
    std::atomic<uint16_t> FAnimationNumber = 0;
    uint8_t FTransparentIndex = 0;
    std::atomic<bool> FExiting = false;
    std::atomic<bool> FFinished = false;
    std::atomic<int> FFrameCount = 0;
    std::atomic<uint8_t> FCurrentFrame = 0;
    std::atomic<bool> FHasExitBranches = false;
    std::atomic<bool> FLoopsForever = false;
    TEvent FRunEvent{false};
    TEvent FStopEvent{true};
    TCriticalSection FLock;
    mutable TCriticalSection FPlayLock;
    std::atomic<uint16_t> FSpeed = NormalSpeed;
    std::atomic<bool> FMute = false;
    std::atomic<bool> FTerminated = false;
    std::atomic<int> FReplacing = 0;
    // Frames in a row that took no time; see FrameDelay.
    int FUnshownRun = 0;
    std::mt19937 FRandom;
};
