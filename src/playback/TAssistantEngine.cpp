// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/TAssistantEngine.h"

#include "actor/ActorRecords.h"
#include "actor/DecodeAnimation.h"
#include "actor/TAssistantActor.h"
#include "actor/TByteReader.h"

#include <QPainter>
#include <algorithm>
#include <cstring>
#include <mutex>
#include <utility>

namespace {

// Every index a frame can hold has a colour, so that no pixel reads past the colour table.
constexpr int PaletteSize = 256;

QVector<QRgb> FullPalette(QVector<QRgb> palette) {
    palette.resize(PaletteSize, qRgb(0, 0, 0));
    return palette;
}

// Copies one row of a frame over the row on show and answers the span of pixels that changed,
// so that only what differs from the frame before is painted again.
QRect CopyRow(uint8_t* shown, const uint8_t* next, int width, int row) {
    if (std::memcmp(shown, next, static_cast<size_t>(width)) == 0)
        return QRect();
    int first = 0;
    while (shown[first] == next[first])
        ++first;
    int last = width - 1;
    while (shown[last] == next[last])
        --last;
    std::memcpy(shown + first, next + first, static_cast<size_t>(last - first + 1));
    return QRect(first, row, last - first + 1, 1);
}

} // namespace

// Stops playback and waits, with the play lock, until the play on show has ended; meanwhile
// starts from other threads are refused, so that the wait is at most one frame's step.
class TAssistantEngine::TReplacing {
public:
    explicit TReplacing(TAssistantEngine& engine) : FEngine(engine) {
        ++FEngine.FReplacing;
        FEngine.SetPlaying(false);
        FPlay = std::unique_lock(FEngine.FPlayLock);
    }
    ~TReplacing() {
        FPlay.unlock();
        --FEngine.FReplacing;
    }
    TReplacing(const TReplacing&) = delete;
    TReplacing& operator=(const TReplacing&) = delete;

private:
    TAssistantEngine& FEngine;
    std::unique_lock<TCriticalSection> FPlay;
};

TAssistantEngine::TAssistantEngine(TAssistantActor* actor,
                                   std::unique_ptr<TSoundPlayer> soundPlayer)
    : FActor(actor),
      FSoundPlayer(soundPlayer ? std::move(soundPlayer) : std::make_unique<TSoundPlayer>()),
      FRandom(std::random_device{}()) {
    start();
}

TAssistantEngine::~TAssistantEngine() {
    StopThread();
    wait();
}

void TAssistantEngine::Prepare() {
    TReplacing replacing(*this);
    FFrameWidth = FActor->ActorWidth();
    FFrameHeight = FActor->ActorHeight();
    FTransparentIndex = FActor->TransparentIndex();
    QImage bitmap;
    if (FFrameWidth != 0 && FFrameHeight != 0) {
        bitmap = QImage(FFrameWidth, FFrameHeight, QImage::Format_Indexed8);
        bitmap.setColorTable(FullPalette(FActor->Palette()));
        bitmap.fill(FTransparentIndex);
    }
    FCanvas.WithLocked([&](TCanvas& canvas) {
        canvas.FrameBitmap = std::move(bitmap);
        canvas.Changed = canvas.FrameBitmap.rect();
    });
}

void TAssistantEngine::Unload() {
    TReplacing replacing(*this);
    ForgetFrames();
    FCurrentFrame = 0;
    FExiting = false;
    FFinished = false;
    FData.clear();
    FCanvas.WithLocked([](TCanvas& canvas) {
        canvas.CurrentRegion.reset();
        canvas.CurrentRuns.reset();
        canvas.FrameBitmap = QImage();
        canvas.Changed = QRect();
    });
}

bool TAssistantEngine::LoadAnimation(uint16_t number) {
    std::lock_guard actorLock(*FActor);
    if (number == 0 || number > FActor->AnimationCount())
        return false;
    TReplacing replacing(*this);
    if (number != FAnimationNumber && !DecodeAnimation(number)) {
        FExiting = false;
        FCurrentFrame = 0;
        return false;
    }
    FExiting = false;
    FCurrentFrame = 0;
    return true;
}

bool TAssistantEngine::DecodeAnimation(uint16_t number) {
    ForgetFrames();
    const TAnimationInfo* info = FActor->AnimationInfo(number);
    const TActorModule* module = FActor->Module();
    if (info == nullptr || module == nullptr)
        return false;
    if (!::DecodeAnimation(*module, *info, FFrameWidth, FFrameHeight, FData, FTables).Ok())
        return false;
    try {
        BuildFrameRegions();
    } catch (const std::bad_alloc&) {
        // Nothing may escape the director's thread; the animation is then not loaded.
        ForgetFrames();
        return false;
    }
    FHasExitBranches = FindExitBranches();
    FLoopsForever = FindLoopsForever();
    FAnimationNumber = number;
    FFrameCount = FTables.FrameCount();
    return true;
}

void TAssistantEngine::BuildFrameRegions() {
    const int count = FTables.FrameCount();
    std::shared_ptr<const TRunRects> previous;
    QRegion previousRegion;
    for (int f = 0; f < count; ++f) {
        FRuns.Clear();
        FRuns.AddIndexedPicture(FTables.FrameRow(f, 0), FTables.Width(), FTables.Height(),
                                static_cast<int>(FTables.StripStride()), FTransparentIndex);
        // A frame with the shape of the one before shares its runs and its region.
        if (!previous || !std::equal(previous->begin(), previous->end(), FRuns.Rects(),
                                     FRuns.Rects() + FRuns.Count())) {
            previous =
                std::make_shared<const TRunRects>(FRuns.Rects(), FRuns.Rects() + FRuns.Count());
            previousRegion = FRuns.ToRegion();
        }
        FCanvas.WithLocked([&](TCanvas& canvas) {
            canvas.FrameRegions[static_cast<size_t>(f)] = previousRegion;
            canvas.FrameRuns[static_cast<size_t>(f)] = previous;
        });
    }
}

void TAssistantEngine::ForgetFrames() {
    FFrameCount = 0;
    FAnimationNumber = 0;
    FHasExitBranches = false;
    FLoopsForever = false;
    FTables = TAnimationData();
    FCanvas.WithLocked([](TCanvas& canvas) {
        canvas.FrameRegions.fill(QRegion());
        canvas.FrameRuns.fill(nullptr);
    });
}

bool TAssistantEngine::FindExitBranches() const {
    for (int f = 0; f < FTables.FrameCount(); ++f) {
        if (FTables.ExitBranch(f).Present != 0)
            return true;
    }
    return false;
}

bool TAssistantEngine::FindLoopsForever() const {
    for (int f = 0; f < FTables.FrameCount(); ++f) {
        for (int b = 0; b < TAnimationData::BranchCount; ++b) {
            const TAnimationData::TBranch branch = FTables.Branch(f, b);
            if (branch.Probability == 100 && branch.Target <= f)
                return true;
        }
    }
    return false;
}

bool TAssistantEngine::PlayExit() {
    std::lock_guard actorLock(*FActor);
    if (FAnimationNumber == 0 || FExiting)
        return false;
    const TAnimationInfo* info = FActor->AnimationInfo(FAnimationNumber);
    if (info == nullptr)
        return false;
    const bool finished = FFinished;
    if ((info->EndMode == EndModeExitAlways || !finished) && HasExitBranches()) {
        FExiting = true;
        return true;
    }
    const int16_t followUp = info->FollowUp.Value();
    if (finished && info->EndMode == EndModeFollowUp && followUp > 0)
        return LoadAnimation(static_cast<uint16_t>(followUp));
    return false;
}

void TAssistantEngine::SetPlaying(bool on) {
    std::lock_guard lock(FLock);
    if (FFrameCount == 0 || FTerminated || FReplacing > 0)
        on = false;
    if (on == IsPlaying())
        return;
    if (on) {
        FStopEvent.Reset();
        FRunEvent.Set();
    } else {
        FStopEvent.Set();
    }
}

void TAssistantEngine::StopThread() {
    FTerminated = true;
    SetPlaying(false);
    FRunEvent.Set();
}

void TAssistantEngine::PaintFrame(QPainter& painter, int x, int y) const {
    FCanvas.WithLocked([&](const TCanvas& canvas) {
        if (canvas.FrameBitmap.isNull())
            return;
        const QPainter::CompositionMode mode = painter.compositionMode();
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPoint(x, y), canvas.FrameBitmap);
        painter.setCompositionMode(mode);
    });
}

std::optional<QRegion> TAssistantEngine::CurrentRegion() const {
    return FCanvas.WithLocked([](const TCanvas& canvas) { return canvas.CurrentRegion; });
}

TAssistantEngine::TFrameChange TAssistantEngine::TakeFrameChange() {
    return FCanvas.WithLocked([](TCanvas& canvas) {
        return TFrameChange{canvas.CurrentRegion, canvas.CurrentRuns,
                            std::exchange(canvas.Changed, QRect())};
    });
}

QRegion TAssistantEngine::FrameRegion(int frame) const {
    if (frame < 0 || frame >= FFrameCount)
        return QRegion();
    return FCanvas.WithLocked(
        [&](const TCanvas& canvas) { return canvas.FrameRegions[static_cast<size_t>(frame)]; });
}

void TAssistantEngine::Execute() {
    while (!FTerminated) {
        FRunEvent.Wait(-1);
        if (FTerminated || !Play())
            return;
    }
}

bool TAssistantEngine::Play() {
    std::lock_guard play(FPlayLock);
    FFinished = false;
    FUnshownRun = 0;
    Notify(OnAnimationStart);
    // Each frame ends at a deadline counted from the start of the play, so that the time spent
    // showing frames and sounds does not add up over a long play.
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::now();
    for (;;) {
        if (FTerminated)
            return false;
        // Another thread may have unloaded between the start and this play; it still ends
        // as a play, so that every start is answered by a stop.
        if (FFrameCount == 0) {
            EndPlay(FCurrentFrame);
            break;
        }
        const uint8_t frame = FCurrentFrame;
        const uint8_t duration = FTables.Duration(frame);
        if (duration != 0)
            ShowFrame();
        const std::optional<std::chrono::microseconds> delay = FrameDelay(duration);
        const uint8_t next = NextFrame(frame, FExiting);
        if (!WaitForFrameEnd(delay, deadline) && !FFinished) {
            FCurrentFrame = next;
            continue;
        }
        EndPlay(next);
        break;
    }
    if (!FTerminated)
        Notify(OnAnimationStop);
    return true;
}

void TAssistantEngine::EndPlay(uint8_t next) {
    {
        std::lock_guard lock(FLock);
        FStopEvent.Set();
        FRunEvent.Reset();
    }
    if (FFrameCount == 0)
        return;
    if (FFinished) {
        FCurrentFrame = NextFrame(FCurrentFrame, !FExiting);
        return;
    }
    FCurrentFrame = next;
    FSoundPlayer->Stop();
}

void TAssistantEngine::ShowFrame() {
    const uint8_t frame = FCurrentFrame;
    if (frame >= FFrameCount)
        return;
    FCanvas.WithLocked([&](TCanvas& canvas) {
        // The tables were read for the frame size of their load; a Prepare for another actor
        // since then must not make the copy leave either picture.
        const int width = std::min(FTables.Width(), canvas.FrameBitmap.width());
        const int height = std::min(FTables.Height(), canvas.FrameBitmap.height());
        for (int row = 0; row < height; ++row)
            canvas.Changed |=
                CopyRow(canvas.FrameBitmap.scanLine(row), FTables.FrameRow(frame, row), width, row);
        canvas.CurrentRegion = canvas.FrameRegions[frame];
        canvas.CurrentRuns = canvas.FrameRuns[frame];
    });
    if (!IsPlaying())
        return;
    Notify(OnFrame);
    const uint16_t sound = FTables.Sound(frame);
    if (!FMute && sound != 0 && IsPlaying())
        StartSound(sound);
}

void TAssistantEngine::StartSound(uint16_t number) {
    const TActorModule* module = FActor->Module();
    if (module == nullptr)
        return;
    const std::span<const uint8_t> wave = module->SoundResource(number);
    if (!wave.empty())
        FSoundPlayer->Play(wave);
}

bool TAssistantEngine::WaitForFrameEnd(std::optional<std::chrono::microseconds> delay,
                                       std::chrono::steady_clock::time_point& deadline) {
    if (!delay)
        return FStopEvent.Wait(-1);
    const auto now = std::chrono::steady_clock::now();
    // After a stall (a machine that was suspended, a debugger) the play goes on from now
    // instead of racing through the frames it missed.
    if (now - deadline > MaxLateness)
        deadline = now;
    deadline += *delay;
    return FStopEvent.WaitUntil(deadline);
}

std::optional<std::chrono::microseconds> TAssistantEngine::FrameDelay(uint8_t duration) {
    if (duration != 0) {
        FUnshownRun = 0;
        const uint16_t speed = FSpeed;
        if (speed == 0)
            return std::nullopt;
        return std::chrono::microseconds(int64_t{duration} * 1000000 / speed);
    }
    // A frame that is not shown takes no time. Only a cycle of such frames (which can never
    // end by itself) lasts longer than a full pass over the frames: it then waits a unit now
    // and then instead of taking a whole core until it is stopped.
    if (++FUnshownRun <= TAnimationData::MaxFrames)
        return std::chrono::microseconds(0);
    FUnshownRun = 0;
    return std::chrono::milliseconds(DurationUnitMs);
}

uint8_t TAssistantEngine::NextFrame(uint8_t frame, bool exiting) {
    const int last = FFrameCount - 1;
    uint8_t result = frame;
    if (exiting) {
        const TAnimationData::TExitBranch exit = FTables.ExitBranch(frame);
        if (frame < last)
            result = exit.Present != 0 ? exit.Target : static_cast<uint8_t>(frame + 1);
        else
            FFinished = true;
    } else {
        bool taken = false;
        uint8_t remaining = 100;
        for (int b = 0; b < TAnimationData::BranchCount && !taken; ++b) {
            const TAnimationData::TBranch branch = FTables.Branch(frame, b);
            const int r =
                remaining == 0 ? 0 : std::uniform_int_distribution<int>(0, remaining - 1)(FRandom);
            taken = r < branch.Probability;
            if (taken)
                result = branch.Target;
            else
                remaining = static_cast<uint8_t>(remaining - branch.Probability);
        }
        if (!taken && frame < last)
            result = static_cast<uint8_t>(frame + 1);
        else if (!taken)
            FFinished = true;
    }
    if (FTables.Duration(result) == 0 && result == last)
        FFinished = true;
    return result;
}

void TAssistantEngine::Notify(const TNotifyEvent& event) {
    if (event)
        event(this);
}
