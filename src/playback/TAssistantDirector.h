// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "actor/TAssistantActor.h"
#include "platform/TEvent.h"
#include "platform/TGuarded.h"
#include "playback/TAssistantEngine.h"
#include "playback/TRequestQueue.h"
#include "playback/TSpecialNames.h"
#include "playback/WaitResults.h"

#include <QPoint>
#include <QRect>
#include <QThread>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>

// The scheduler of the character. It owns the actor, the engine, the request queue and the
// special names; callers queue animations by number or by category and follow them by request
// id. Its thread plays the requests one after another on the engine, first the exit part of the
// animation before or the return animation its group still owes, and when nobody asks for
// anything it plays idle animations whose category rises from 33 to 35 the longer the
// character is left alone. It also picks the category of a move from one place to another.
//
// Threads: every public operation is called on the GUI thread (SetIdleLevel and QueueAnimation
// also on the director thread). The director thread runs Execute, the scheduling and the idle
// ticks, and raises OnIdle; the engine thread raises OnPlayStart and OnPlayStop. Handlers run
// on those worker threads, must not touch widgets and must never wait for the GUI thread.
// The director has no lock of its own beyond the one that guards its random generator.
// Shutdown ends the engine thread and then this one; the owner waits for this thread before
// it destroys the director.
class TAssistantDirector : public QThread {
public:
    using TPlayEvent = std::function<void(TAssistantDirector* sender, uint32_t request)>;
    // Level is 1, 2 or 3; a handler that has taken care of the idle time sets handled.
    using TIdleEvent = std::function<void(TAssistantDirector* sender, int level, bool& handled)>;

    static constexpr uint8_t FirstIdleLevel = 33;
    static constexpr uint8_t LastIdleLevel = 35;
    // The level the OnIdle handler is told: 1 at the first idle level.
    static constexpr int HandlerLevel(uint8_t idleLevel) { return idleLevel - FirstIdleLevel + 1; }
    static constexpr uint8_t RestCategory = 60;

    // Creates the actor, the engine and the queue, and starts the thread at once. A sound
    // player may be handed to the engine; without one the engine makes its own.
    explicit TAssistantDirector(std::unique_ptr<TSoundPlayer> soundPlayer = nullptr);
    // Shuts down first if the owner has not, and waits for the thread.
    ~TAssistantDirector() override;
    TAssistantDirector(const TAssistantDirector&) = delete;
    TAssistantDirector& operator=(const TAssistantDirector&) = delete;

    // Stops the engine thread, waits for it, and makes this thread end. Scheduling stays held
    // from here on.
    void Shutdown();

    bool Active() const { return FActive; }
    void SetActive(bool on);
    bool AutoIdle() const { return FAutoIdle; }
    void SetAutoIdle(bool on);
    uint8_t IdleLevel() const { return FIdleLevel; }
    void SetIdleLevel(uint8_t level);
    // Idle time-outs are drawn between these two, in milliseconds; new values take effect at
    // the next drawing.
    uint16_t MinIdleTime() const { return FMinIdleTime; }
    void SetMinIdleTime(uint16_t ms) { FMinIdleTime = ms; }
    uint16_t MaxIdleTime() const { return FMaxIdleTime; }
    void SetMaxIdleTime(uint16_t ms) { FMaxIdleTime = ms; }
    uint32_t IdleTimeout() const { return FIdleTimeout; }
    // Sets both threads' priority.
    void SetPriority(QThread::Priority priority);

    // The id of the new request, 0 when the queue refuses it (the director is inactive, or the
    // animation is 0).
    uint32_t QueueAnimation(uint16_t animation);
    // A request for a random animation of the category; 0 when the actor has none.
    uint32_t PlayCategory(uint8_t category);
    // A queued request is dropped without notification; the playing one is stopped (its
    // OnPlayStop comes) and a resting animation follows when nothing else is queued.
    void CancelRequest(uint32_t request);
    // Empties the queue and stops what plays. With forget the stopped animation owes nothing
    // (no exit part, no group return); without it a resting animation follows.
    void StopAll(bool forget);
    // Waits, keeping the GUI thread's windows alive, until the request has played. False when
    // it gave up because the current animation never ends by itself.
    bool WaitForRequest(uint32_t request);
    bool IsPending(uint32_t request) const;
    bool IsBusy() const;
    // While held the director neither starts animations nor idles; requests keep queueing.
    void BeginHold();
    void EndHold();
    int HoldCount() const { return FHoldCount; }

    // The category for moving from bounds to target: mode (0..3) picks the row of the
    // direction table. When the actor lacks a diagonal move only the larger of the two moves
    // is kept.
    uint8_t MoveCategory(uint8_t mode, const QRect& bounds, const QPoint& target) const;

    TAssistantActor* Actor() const { return FActor.get(); }
    TAssistantEngine* Engine() const { return FEngine.get(); }
    uint32_t CurrentRequest() const;
    uint32_t LastRequest() const;
    uint32_t IdleRequest() const;

    // OnPlayStart and OnPlayStop on the engine thread, for requested animations only; OnIdle
    // on the director thread before every idle animation is chosen. Set them before SetActive.
    TPlayEvent OnPlayStart;
    TPlayEvent OnPlayStop;
    TIdleEvent OnIdle;

protected:
    void run() override {
        Execute();
        FEndedEvent.Set();
    }

private:
    void Execute();
    void ScheduleNext();
    bool ContinueExit();
    bool PlayGroupReturn();
    bool StartNextRequest();
    void IdleTick();
    void RearmIdleTimeout();
    void Activate();
    void Deactivate();
    void ActorOpened();
    void ActorClosed();
    void AnimationStarted();
    void AnimationStopped();
    // Stops the engine and waits, keeping the windows alive, until its play has ended.
    void StopAndWait();
    bool CurrentLoopsForever() const;
    // The pause while held: ends when the hold does, or soon, so that Shutdown is seen.
    void WaitWhileHeld();
    uint32_t Random(uint32_t below);

    std::unique_ptr<TSpecialNames> FSpecialNames;
    std::unique_ptr<TRequestQueue> FQueue;
    // The request ids, which the GUI, director and engine threads read and change together.
    struct TRequests {
        // The request on show (0: none), the one shown last, and the idle animation's request.
        uint32_t Current = 0;
        uint32_t Last = 0;
        uint32_t Idle = 0;
        // The first request that the OnIdle handler queued while it ran.
        uint32_t QueuedByIdleHandler = 0;
        bool PlayingIdle() const { return Current != 0 && Current == Idle; }
    };
    TGuarded<TRequests> FRequests;
    std::atomic<uint32_t> FIdleTimeout = INFINITE;
    std::atomic<uint8_t> FIdleCountdown = 0;
    TEvent FWakeEvent{false};
    TEvent FDoneEvent{true};
    // Set while HoldCount is 0, so that the held director sleeps instead of spinning.
    TEvent FUnheldEvent{true};
    std::atomic<int> FHoldCount = 0;
    std::unique_ptr<TAssistantActor> FActor;
    std::unique_ptr<TAssistantEngine> FEngine;
    std::atomic<bool> FActive = false;
    std::atomic<bool> FAutoIdle = true;
    std::atomic<uint8_t> FIdleLevel = FirstIdleLevel;
    std::atomic<uint16_t> FMinIdleTime = 1000;
    std::atomic<uint16_t> FMaxIdleTime = 8000;
    std::atomic<bool> FTerminated = false;
    // While the OnIdle handler runs, on the director thread.
    bool FInIdleHandler = false;
    // Set as the thread ends. The destructor waits for it after QThread::wait, whose own
    // handshake ThreadSanitizer cannot see.
    TEvent FEndedEvent{false};
    // Paces WaitForRequest while its request waits in the queue; it is never set.
    TEvent FPollEvent{false};
    // SetIdleLevel draws on the GUI and the director thread.
    TGuarded<std::mt19937> FRandom;
};
