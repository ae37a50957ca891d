// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "actor/TAssistantActor.h"
#include "actorwriter/ActorDescription.h"
#include "actorwriter/TActorLibraryWriter.h"
#include "actorwriter/WaveFile.h"
#include "playback/TAssistantEngine.h"

#include <QTemporaryDir>
#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

// What the engine tests share: small characters built in code, a sound player that only
// records, and a recorder of the engine's notifications.
namespace EngineFixture {

inline constexpr int Width = 4;
inline constexpr int Height = 3;
inline constexpr uint8_t Transparent = 0;
inline constexpr int SoundCount = 3;
inline constexpr int SamplesPerSoundNumber = 10;

struct TFrameRecipe {
    uint8_t Duration = 1;
    std::vector<TFrameBranchDescription> Branches = {};
    std::optional<uint8_t> Exit = {};
    uint16_t Sound = 0;
};

// Frame f: every third pixel (shifted by f) transparent, the others index f + 1, so that
// every frame has a shape and pixels of its own.
inline std::vector<uint8_t> FramePixels(int frame) {
    std::vector<uint8_t> pixels(Width * Height);
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x)
            pixels[y * Width + x] =
                (x + y + frame) % 3 == 0 ? Transparent : static_cast<uint8_t>(frame + 1);
    }
    return pixels;
}

inline TAnimationDescription Animation(const std::vector<TFrameRecipe>& frames, uint8_t endMode = 0,
                                       int16_t followUp = 0) {
    TAnimationDescription animation;
    animation.Name = "A";
    animation.EndMode = endMode;
    animation.FollowUp = followUp;
    for (size_t f = 0; f < frames.size(); ++f) {
        TFrameDescription frame;
        frame.Pixels = FramePixels(static_cast<int>(f));
        frame.Duration = frames[f].Duration;
        frame.Branches = frames[f].Branches;
        frame.ExitBranch = frames[f].Exit;
        frame.Sound = frames[f].Sound;
        animation.Frames.push_back(frame);
    }
    return animation;
}

// An animation of the frames with the name and categories the character's roles look for.
inline TAnimationDescription Named(const QByteArray& name, std::set<uint8_t> categories,
                                   const std::vector<TFrameRecipe>& frames) {
    TAnimationDescription animation = Animation(frames);
    animation.Name = name;
    animation.Categories = std::move(categories);
    return animation;
}

// Sound n holds n × SamplesPerSoundNumber samples, so that the recorder can tell them apart.
inline TActorDescription Actor(std::vector<TAnimationDescription> animations) {
    TActorDescription actor;
    actor.Width = Width;
    actor.Height = Height;
    actor.TransparentIndex = Transparent;
    for (int i = 0; i < 256; ++i)
        actor.Palette.push_back(qRgb(i, 255 - i, (i * 7) % 256));
    actor.Animations = std::move(animations);
    for (int n = 1; n <= SoundCount; ++n) {
        const std::vector<int16_t> samples(n * SamplesPerSoundNumber, 1000);
        actor.Sounds[static_cast<uint16_t>(n)] = MakeWaveFile(samples, 8000);
    }
    return actor;
}

class TRecordingSoundPlayer : public TSoundPlayer {
public:
    bool Play(std::span<const uint8_t> wave) override {
        const std::optional<TWaveSound> sound = ParseWave(wave);
        std::lock_guard lock(FMutex);
        FStarted.push_back(
            sound ? static_cast<int>(sound->Samples.size() / 2) / SamplesPerSoundNumber : -1);
        return true;
    }
    void Stop() override {
        std::lock_guard lock(FMutex);
        ++FStops;
    }
    std::vector<int> Started() const {
        std::lock_guard lock(FMutex);
        return FStarted;
    }
    int Stops() const {
        std::lock_guard lock(FMutex);
        return FStops;
    }

private:
    mutable std::mutex FMutex;
    std::vector<int> FStarted;
    int FStops = 0;
};

// Records every notification with the frame on show and its time, and checks that each one
// comes on the engine thread with the engine as sender.
class TEngineRecorder {
public:
    using TClock = std::chrono::steady_clock;
    struct TEntry {
        char Kind; // 'S' start, 'F' frame, 'E' end
        int Frame;
        TClock::time_point Time;
    };

    // Runs on the engine thread after a frame has been recorded.
    std::function<void(TAssistantEngine& engine, int frame)> FrameHook;

    void Attach(TAssistantEngine& engine) {
        engine.OnAnimationStart = [this, &engine](TAssistantEngine* s) { Add(engine, s, 'S'); };
        engine.OnFrame = [this, &engine](TAssistantEngine* s) {
            const int frame = Add(engine, s, 'F');
            if (FrameHook)
                FrameHook(engine, frame);
        };
        engine.OnAnimationStop = [this, &engine](TAssistantEngine* s) { Add(engine, s, 'E'); };
    }

    // Waits until `count` plays have ended in all, with a generous limit.
    bool WaitForStops(int count) {
        return WaitFor([&] { return FStops >= count; });
    }
    bool WaitForFrames(int count) {
        return WaitFor([&] { return FFrames >= count; });
    }

    int Starts() const {
        std::lock_guard lock(FMutex);
        return FStarts;
    }
    int Stops() const {
        std::lock_guard lock(FMutex);
        return FStops;
    }
    int Frames() const {
        std::lock_guard lock(FMutex);
        return FFrames;
    }
    bool WrongThreadSeen() const {
        std::lock_guard lock(FMutex);
        return FWrongThread;
    }
    std::vector<TEntry> Entries() const {
        std::lock_guard lock(FMutex);
        return FEntries;
    }
    // The frames shown since the start of play `play` (0-based) until its end.
    std::vector<int> ShownFrames(int play) const {
        std::vector<int> frames;
        int current = -1;
        for (const TEntry& e : Entries()) {
            current += e.Kind == 'S';
            if (e.Kind == 'F' && current == play)
                frames.push_back(e.Frame);
        }
        return frames;
    }

private:
    int Add(TAssistantEngine& engine, TAssistantEngine* sender, char kind) {
        const int frame = engine.CurrentFrame();
        std::lock_guard lock(FMutex);
        FWrongThread = FWrongThread || QThread::currentThread() != &engine || sender != &engine;
        FEntries.push_back({kind, frame, TClock::now()});
        FStarts += kind == 'S';
        FFrames += kind == 'F';
        FStops += kind == 'E';
        FChanged.notify_all();
        return frame;
    }
    template <typename TDone> bool WaitFor(TDone done) {
        std::unique_lock lock(FMutex);
        return FChanged.wait_for(lock, std::chrono::seconds(30), done);
    }

    mutable std::mutex FMutex;
    std::condition_variable FChanged;
    std::vector<TEntry> FEntries;
    int FStarts = 0;
    int FFrames = 0;
    int FStops = 0;
    bool FWrongThread = false;
};

// An actor library written to a scratch folder and opened, with an engine prepared for it.
class TEngineTest : public ::testing::Test {
protected:
    void Open(const TActorDescription& actor, const TLibraryOptions& options = {}) {
        ASSERT_TRUE(FFolder.isValid());
        const QString path = FFolder.filePath(QString("actor%1.aal").arg(++FLibraries));
        TActorLibraryWriter::WriteFile(actor, path, options);
        OpenFile(path);
    }

    void OpenFile(const QString& path) {
        FEngine.reset();
        FActor.SetLibraryName(path);
        auto sound = std::make_unique<TRecordingSoundPlayer>();
        FSound = sound.get();
        FEngine = std::make_unique<TAssistantEngine>(&FActor, std::move(sound));
        FRecorder.Attach(*FEngine);
        FEngine->Prepare();
    }

    TAssistantEngine& Engine() { return *FEngine; }

    // Plays from where the engine stands until the play ends by itself.
    void PlayToEnd() {
        const int stops = FRecorder.Stops();
        FEngine->SetPlaying(true);
        ASSERT_TRUE(FRecorder.WaitForStops(stops + 1));
    }

    // Starts a play, stops it from this thread once its first frame is on show, and waits
    // for its end.
    void PlayAndInterrupt() {
        const int frames = FRecorder.Frames();
        const int stops = FRecorder.Stops();
        FEngine->SetPlaying(true);
        ASSERT_TRUE(FRecorder.WaitForFrames(frames + 1));
        FEngine->SetPlaying(false);
        ASSERT_TRUE(FRecorder.WaitForStops(stops + 1));
    }

    void TearDown() override {
        FEngine.reset();
        EXPECT_FALSE(FRecorder.WrongThreadSeen())
            << "a notification came on another thread than the engine's, or named another sender";
    }

    QTemporaryDir FFolder;
    int FLibraries = 0;
    TAssistantActor FActor;
    TEngineRecorder FRecorder;
    TRecordingSoundPlayer* FSound = nullptr;
    std::unique_ptr<TAssistantEngine> FEngine;
};

} // namespace EngineFixture
