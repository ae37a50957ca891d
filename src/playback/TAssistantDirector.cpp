// SPDX-License-Identifier: GPL-3.0-or-later
#include "TAssistantDirector.h"

#include "platform/TScopeExit.h"
#include "playback/WaitWithMessages.h"

#include <array>
#include <chrono>
#include <cstdlib>
#include <mutex>

namespace {

// Categories of the moves by mode × 9 + horizontal × 3 + vertical, where horizontal is 0 (none),
// 1 (right) or 2 (left) and vertical is 0 (none), 1 (down) or 2 (up).
constexpr std::array<uint8_t, 36> MoveTable = {
    0, 11, 16, 14, 12, 17, 15, 13, 18, // mode 0
    0, 21, 26, 24, 22, 27, 25, 23, 28, // mode 1
    0, 38, 43, 41, 39, 44, 42, 40, 45, // mode 2
    0, 46, 51, 49, 47, 52, 50, 48, 53, // mode 3
};

// How long a stop waits before it stops again: a play that the director thread started just
// after the first stop is stopped by the next one.
constexpr uint32_t StopRetryMs = 20;
// How long the held director sleeps before it looks again; EndHold wakes it earlier.
constexpr int HeldPauseMs = 50;
// How often WaitForRequest looks while its request waits in the queue and nothing plays.
constexpr uint32_t PendingPollMs = 5;
// How often WaitForRequest looks again while a play goes on.
constexpr uint32_t PlayPollMs = 50;

} // namespace

TAssistantDirector::TAssistantDirector(std::unique_ptr<TSoundPlayer> soundPlayer)
    : FSpecialNames(std::make_unique<TSpecialNames>()), FQueue(std::make_unique<TRequestQueue>()),
      FActor(std::make_unique<TAssistantActor>()),
      FRandom(static_cast<std::mt19937::result_type>(
          std::chrono::steady_clock::now().time_since_epoch().count())) {
    FQueue->SetEnabled(false);
    FActor->OnOpen = [this](TAssistantActor*) { ActorOpened(); };
    FActor->OnClose = [this](TAssistantActor*) { ActorClosed(); };
    FEngine = std::make_unique<TAssistantEngine>(FActor.get(), std::move(soundPlayer));
    FEngine->OnAnimationStart = [this](TAssistantEngine*) { AnimationStarted(); };
    FEngine->OnAnimationStop = [this](TAssistantEngine*) { AnimationStopped(); };
    SetIdleLevel(FirstIdleLevel);
    RearmIdleTimeout();
    start();
}

TAssistantDirector::~TAssistantDirector() {
    if (!FTerminated)
        Shutdown();
    wait();
    FEndedEvent.Wait(-1);
    // The library is closed with the director already inactive; nothing is to be told.
    FActor->OnOpen = nullptr;
    FActor->OnClose = nullptr;
    FActor.reset();
    FEngine.reset();
    FQueue.reset();
    FSpecialNames.reset();
}

void TAssistantDirector::Shutdown() {
    if (FTerminated)
        return;
    BeginHold();
    FEngine->StopThread();
    FEngine->wait();
    FTerminated = true;
    FDoneEvent.Set();
    SetActive(false);
    // The director thread may have begun a play that the ended engine never answers; this
    // releases its wait for the end of that play.
    FDoneEvent.Set();
    FWakeEvent.Set();
    // Wakes the director from a wait for requests that a clear or remove of the disabled queue
    // has put back to sleep.
    FQueue->ItemsEvent().Set();
}

void TAssistantDirector::SetPriority(QThread::Priority priority) {
    setPriority(priority);
    FEngine->setPriority(priority);
}

void TAssistantDirector::Execute() {
    while (!FTerminated) {
        FWakeEvent.Wait(-1);
        if (FTerminated)
            return;
        if (!FActive)
            continue;
        const bool got = FQueue->WaitNotEmpty(FIdleTimeout);
        if (FTerminated)
            return;
        if (!FQueue->Enabled())
            continue;
        if (FHoldCount != 0) {
            WaitWhileHeld();
            continue;
        }
        // Woken with nothing queued: the next pass waits with the new time-out.
        if (got && FQueue->TakeWake())
            continue;
        if (!got) {
            if (FDoneEvent.IsSet())
                IdleTick();
            continue;
        }
        if (FRequests.WithLocked([](const TRequests& r) { return r.PlayingIdle(); }))
            FEngine->SetPlaying(false);
        FDoneEvent.Wait(-1);
        if (FTerminated)
            return;
        if (FQueue->Enabled() && FHoldCount == 0)
            ScheduleNext();
        if (!FRequests.WithLocked([](const TRequests& r) { return r.PlayingIdle(); }))
            FDoneEvent.Wait(-1);
    }
}

void TAssistantDirector::ScheduleNext() {
    FDoneEvent.Reset();
    if (LastRequest() != 0 && (ContinueExit() || PlayGroupReturn()))
        return;
    if (StartNextRequest())
        return;
    FDoneEvent.Set();
}

bool TAssistantDirector::ContinueExit() {
    if (!FEngine->PlayExit())
        return false;
    FEngine->SetPlaying(true);
    return true;
}

bool TAssistantDirector::PlayGroupReturn() {
    const int i = FSpecialNames->ReturnIndexFor(TRequestQueue::AnimationOf(LastRequest()));
    if (i < 0)
        return false;
    if (!FSpecialNames->NeedsReturn(i, TRequestQueue::AnimationOf(FQueue->Peek())))
        return false;
    if (!FEngine->LoadAnimation(FSpecialNames->AnimationAt(i)))
        return false;
    FEngine->SetPlaying(true);
    return true;
}

bool TAssistantDirector::StartNextRequest() {
    // The request leaves the queue and becomes current in one step, so that IsPending never
    // sees it in neither place.
    bool idle = false;
    const uint32_t request = FRequests.WithLocked([&](TRequests& r) {
        r.Current = FQueue->Pop();
        idle = r.Current == r.Idle;
        return r.Current;
    });
    if (request == 0)
        return false;
    if (!FEngine->LoadAnimation(TRequestQueue::AnimationOf(request))) {
        FRequests.WithLocked([](TRequests& r) { r.Current = 0; });
        return false;
    }
    if (!idle)
        SetIdleLevel(FirstIdleLevel);
    FEngine->SetPlaying(true);
    return true;
}

void TAssistantDirector::IdleTick() {
    const uint8_t countdown = static_cast<uint8_t>(FIdleCountdown - 1);
    FIdleCountdown = countdown;
    if (countdown == 0 && FIdleLevel < LastIdleLevel)
        SetIdleLevel(static_cast<uint8_t>(FIdleLevel + 1));
    else
        RearmIdleTimeout();

    bool handled = false;
    FRequests.WithLocked([](TRequests& r) { r.QueuedByIdleHandler = 0; });
    FInIdleHandler = true;
    if (OnIdle) {
        // Whatever the handler does to the level, the idle time goes on at the level it had.
        const uint8_t level = FIdleLevel;
        const TScopeExit restore([this, level] { FIdleLevel = level; });
        OnIdle(this, HandlerLevel(level), handled);
    }
    FInIdleHandler = false;
    // Only what the handler itself queued is idle: a request that the GUI thread makes
    // meanwhile is reported as requests are.
    if (handled) {
        FRequests.WithLocked([](TRequests& r) { r.Idle = r.QueuedByIdleHandler; });
        return;
    }
    // Under the actor's lock: the GUI thread may be closing the library meanwhile.
    uint16_t animation = 0;
    {
        std::lock_guard actorLock(*FActor);
        animation = FActor->FindAnimation(FIdleLevel, 0);
    }
    const uint32_t request = QueueAnimation(animation);
    FRequests.WithLocked([request](TRequests& r) { r.Idle = request; });
}

void TAssistantDirector::SetIdleLevel(uint8_t level) {
    const uint8_t old = FIdleLevel;
    if (level != old && level >= FirstIdleLevel && level <= LastIdleLevel) {
        const uint32_t idle = IdleRequest();
        if (old > FirstIdleLevel && level < old && idle != 0 && QThread::currentThread() != this)
            CancelRequest(idle);
        FIdleLevel = level;
        RearmIdleTimeout();
    }
    // 15 to 29 ticks at the first level, five fewer at each level after it.
    const uint32_t ticks = (LastIdleLevel + 1u - FIdleLevel) * 5u;
    FIdleCountdown = static_cast<uint8_t>(ticks + Random(ticks));
}

void TAssistantDirector::RearmIdleTimeout() {
    if (!FAutoIdle) {
        FIdleTimeout = INFINITE;
        return;
    }
    const uint32_t low = FMinIdleTime;
    const uint32_t high = FMaxIdleTime;
    FIdleTimeout = high > low ? low + Random(high - low + 1) : low;
}

void TAssistantDirector::SetActive(bool on) {
    if (on == FActive)
        return;
    FActive = on;
    if (FActor->IsEmpty())
        return;
    if (on)
        Activate();
    else
        Deactivate();
}

void TAssistantDirector::Activate() {
    SetIdleLevel(FirstIdleLevel);
    FEngine->Prepare();
    FQueue->SetEnabled(true);
    FWakeEvent.Set();
}

void TAssistantDirector::Deactivate() {
    FWakeEvent.Reset();
    // Cleared before it is disabled: clearing resets ItemsEvent, and a disabled queue must
    // keep it set, or the director could sleep on in its wait for requests.
    FQueue->Clear();
    FQueue->SetEnabled(false);
    StopAndWait();
    FEngine->Unload();
    FRequests.WithLocked([](TRequests& r) { r.Current = r.Last = r.Idle = 0; });
    // A play that the director thread tried to start while Unload replaced the animation was
    // refused and will never end; nothing plays now.
    FDoneEvent.Set();
}

void TAssistantDirector::ActorOpened() {
    FSpecialNames->Resolve(*FActor);
    if (FActive)
        Activate();
}

void TAssistantDirector::ActorClosed() {
    if (FActive)
        Deactivate();
}

void TAssistantDirector::SetAutoIdle(bool on) {
    if (on == FAutoIdle)
        return;
    FAutoIdle = on;
    BeginHold();
    const TScopeExit unhold([this] { EndHold(); });
    SetIdleLevel(FirstIdleLevel);
    RearmIdleTimeout();
    // The director may be waiting for requests with the old time-out. The wake stays set until
    // the director has seen it, so no wait is needed here, and none that would drop the user's
    // input while it pumps messages.
    if (FQueue->Enabled() && FQueue->Peek() == 0)
        FQueue->Wake();
}

uint32_t TAssistantDirector::QueueAnimation(uint16_t animation) {
    const uint32_t request = FQueue->Push(animation);
    if (QThread::currentThread() == this && FInIdleHandler)
        FRequests.WithLocked([request](TRequests& r) {
            if (r.QueuedByIdleHandler == 0)
                r.QueuedByIdleHandler = request;
        });
    return request;
}

uint32_t TAssistantDirector::PlayCategory(uint8_t category) {
    return QueueAnimation(FActor->FindAnimation(category, 0));
}

void TAssistantDirector::StopAndWait() {
    FEngine->SetPlaying(false);
    while (!FTerminated && WaitWithMessages(FDoneEvent, StopRetryMs) == WAIT_TIMEOUT)
        FEngine->SetPlaying(false);
}

void TAssistantDirector::CancelRequest(uint32_t request) {
    BeginHold();
    const TScopeExit unhold([this] { EndHold(); });
    if (request == 0)
        return;
    if (request != CurrentRequest()) {
        FQueue->Remove(request);
        return;
    }
    StopAndWait();
    if (FQueue->Peek() == 0)
        PlayCategory(RestCategory);
}

void TAssistantDirector::StopAll(bool forget) {
    BeginHold();
    const TScopeExit unhold([this] { EndHold(); });
    FQueue->Clear();
    if (CurrentRequest() == 0)
        return;
    StopAndWait();
    if (forget)
        FRequests.WithLocked([](TRequests& r) { r.Last = 0; });
    else
        PlayCategory(RestCategory);
}

bool TAssistantDirector::WaitForRequest(uint32_t request) {
    while (IsPending(request)) {
        if (CurrentLoopsForever())
            return false;
        // The wait for the end of a play is bounded too: the director makes a request current
        // before the engine has loaded it, so an endless animation may only show itself as one
        // after this wait has begun.
        if (FDoneEvent.IsSet())
            WaitWithMessages(FPollEvent, PendingPollMs);
        else
            WaitWithMessages(FDoneEvent, PlayPollMs);
    }
    return true;
}

// The director makes a request current a moment before the engine has loaded its animation;
// until then the engine's answer is about the animation before.
bool TAssistantDirector::CurrentLoopsForever() const {
    const uint32_t current = CurrentRequest();
    return current != 0 && FEngine->AnimationNumber() == TRequestQueue::AnimationOf(current) &&
           FEngine->LoopsForever();
}

bool TAssistantDirector::IsPending(uint32_t request) const {
    if (request == 0)
        return false;
    // The queue is asked first: the director makes a request current before it takes it out.
    if (FQueue->Contains(request))
        return true;
    return request == CurrentRequest() && !FDoneEvent.IsSet();
}

bool TAssistantDirector::IsBusy() const {
    return CurrentRequest() != 0 || FQueue->Count() > 0;
}

void TAssistantDirector::BeginHold() {
    if (FHoldCount.fetch_add(1) == 0)
        FUnheldEvent.Reset();
}

void TAssistantDirector::EndHold() {
    if (FHoldCount.fetch_sub(1) == 1)
        FUnheldEvent.Set();
}

void TAssistantDirector::WaitWhileHeld() {
    FUnheldEvent.Wait(HeldPauseMs);
}

uint8_t TAssistantDirector::MoveCategory(uint8_t mode, const QRect& bounds,
                                         const QPoint& target) const {
    if (mode > 3)
        return 0;
    const int w = FActor->ActorWidth();
    const int h = FActor->ActorHeight();
    const int dx = std::abs(bounds.left() - target.x());
    const int dy = std::abs(bounds.top() - target.y());
    int horizontal = 0;
    if (dx > w / 2 || mode == 3)
        horizontal = bounds.left() > target.x() ? 2 : 1;
    int vertical = 0;
    if (dy > h / 2 || mode == 3)
        vertical = bounds.top() > target.y() ? 2 : 1;
    const uint8_t category = MoveTable[static_cast<size_t>(mode * 9 + horizontal * 3 + vertical)];
    if (FActor->FindAnimation(category, 0) != 0)
        return category;
    if (dx < dy)
        horizontal = 0;
    else
        vertical = 0;
    return MoveTable[static_cast<size_t>(mode * 9 + horizontal * 3 + vertical)];
}

void TAssistantDirector::AnimationStarted() {
    uint32_t current = 0;
    const bool requested = FRequests.WithLocked([&](const TRequests& r) {
        current = r.Current;
        return current != 0 && current != r.Idle;
    });
    if (requested && OnPlayStart)
        OnPlayStart(this, current);
}

void TAssistantDirector::AnimationStopped() {
    // Also when a handler throws.
    const TScopeExit done([this] { FDoneEvent.Set(); });
    bool idle = false;
    const uint32_t last = FRequests.WithLocked([&](TRequests& r) {
        const uint32_t ended = r.Current;
        r.Last = ended;
        r.Current = 0;
        idle = ended == r.Idle;
        if (idle)
            r.Idle = 0;
        return ended;
    });
    if (idle)
        return;
    if (last != 0 && OnPlayStop)
        OnPlayStop(this, last);
}

uint32_t TAssistantDirector::CurrentRequest() const {
    return FRequests.WithLocked([](const TRequests& r) { return r.Current; });
}

uint32_t TAssistantDirector::LastRequest() const {
    return FRequests.WithLocked([](const TRequests& r) { return r.Last; });
}

uint32_t TAssistantDirector::IdleRequest() const {
    return FRequests.WithLocked([](const TRequests& r) { return r.Idle; });
}

uint32_t TAssistantDirector::Random(uint32_t below) {
    if (below == 0)
        return 0;
    return FRandom.WithLocked([below](std::mt19937& random) {
        return std::uniform_int_distribution<uint32_t>(0, below - 1)(random);
    });
}
