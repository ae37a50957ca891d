// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "EngineFixture.h"
#include "TNotificationLog.h"
#include "playback/TAssistantDirector.h"

#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <vector>

// What the director tests share: a character whose animations stand for every role the
// director knows (requests, endless loops with exit parts, rest, the three idle levels, a
// special-name group, a move), and a recorder of the director's and the engine's notifications.
namespace DirectorFixture {

enum TAnimation : uint16_t {
    Short = 1,
    Loop,
    Rest,
    Idle1,
    Idle2,
    Idle3,
    Read,
    ReadContinued,
    ReadReturn,
    Other,
    MoveRightDown,
    Lead,
};

using EngineFixture::Named;

// Frame 0 comes back to itself for ever; its exit branch leads to frame 1, the end.
inline std::vector<EngineFixture::TFrameRecipe> EndlessFrames() {
    return {{1, {{100, 0}}, 1}, {1}};
}

inline TActorDescription Character(bool withDiagonalMove = true) {
    const std::vector<EngineFixture::TFrameRecipe> twoFrames = {{1}, {1}};
    std::vector<TAnimationDescription> animations = {
        Named("Short", {6}, twoFrames),
        Named("Loop", {7}, EndlessFrames()),
        Named("Rest", {60}, twoFrames),
        Named("Idle1", {33}, EndlessFrames()),
        Named("Idle2", {34}, EndlessFrames()),
        Named("Idle3", {35}, EndlessFrames()),
        Named("Read", {}, twoFrames),
        Named("ReadContinued", {}, twoFrames),
        Named("ReadReturn", {}, twoFrames),
        Named("Other", {}, twoFrames),
        Named("Move", {static_cast<uint8_t>(withDiagonalMove ? 47 : 49)}, twoFrames),
        Named("Lead", {}, twoFrames),
    };
    // After a normal end, Lead is followed by Other.
    animations.back().EndMode = 1;
    animations.back().FollowUp = Other;
    return EngineFixture::Actor(std::move(animations));
}

// One notification: 'S' OnPlayStart, 'E' OnPlayStop (with the request), 'F' a frame on show
// (with the engine's animation and whether it played its exit part), 'I' OnIdle (with level).
struct TEntry {
    char Kind;
    uint32_t Value;
    bool Exiting = false;
};

class TDirectorRecorder : public TNotificationLog<TEntry> {
public:
    // Runs on the director thread inside OnIdle; answers handled.
    std::function<bool(TAssistantDirector& director, int level)> IdleHook;

    void Attach(TAssistantDirector& director) {
        TAssistantEngine* engine = director.Engine();
        director.OnPlayStart = [this, &director](TAssistantDirector* s, uint32_t id) {
            Add({'S', id}, s == &director && QThread::currentThread() == director.Engine());
        };
        director.OnPlayStop = [this, &director](TAssistantDirector* s, uint32_t id) {
            Add({'E', id}, s == &director && QThread::currentThread() == director.Engine());
        };
        engine->OnFrame = [this](TAssistantEngine* e) {
            Add({'F', e->AnimationNumber(), e->Exiting()}, true);
        };
        director.OnIdle = [this, &director](TAssistantDirector* s, int level, bool& handled) {
            Add({'I', static_cast<uint32_t>(level)},
                s == &director && QThread::currentThread() == &director);
            if (IdleHook)
                handled = IdleHook(director, level);
        };
    }

    // The entries of the kinds named, in order.
    std::vector<TEntry> Only(const char* kinds) const {
        std::vector<TEntry> result;
        for (const TEntry& e : Entries()) {
            if (std::strchr(kinds, e.Kind) != nullptr)
                result.push_back(e);
        }
        return result;
    }
    int Count(char kind) const {
        return static_cast<int>(Only(std::string(1, kind).c_str()).size());
    }
    bool Seen(char kind, uint32_t value) const {
        const std::vector<TEntry> entries = Entries();
        return std::any_of(entries.begin(), entries.end(),
                           [&](const TEntry& e) { return e.Kind == kind && e.Value == value; });
    }
    // Waits, with a generous limit, until done holds.
    template <typename TDone> bool WaitFor(TDone done) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        std::unique_lock lock(FMutex);
        while (!done(static_cast<const std::vector<TEntry>&>(FEntries))) {
            if (FChanged.wait_until(lock, limit) == std::cv_status::timeout)
                return done(static_cast<const std::vector<TEntry>&>(FEntries));
        }
        return true;
    }
    bool WaitFor(char kind, uint32_t value) {
        return WaitFor([&](const std::vector<TEntry>& entries) {
            return std::any_of(entries.begin(), entries.end(),
                               [&](const TEntry& e) { return e.Kind == kind && e.Value == value; });
        });
    }
    bool WaitForCount(char kind, int count) {
        return WaitFor([&](const std::vector<TEntry>& entries) {
            return std::count_if(entries.begin(), entries.end(),
                                 [&](const TEntry& e) { return e.Kind == kind; }) >= count;
        });
    }
};

// A director with the character open and idle animations off unless a test turns them on.
class TDirectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        FDirector = std::make_unique<TAssistantDirector>(
            std::make_unique<EngineFixture::TRecordingSoundPlayer>());
        FRecorder.Attach(*FDirector);
        FDirector->SetAutoIdle(false);
    }

    void Open(const TActorDescription& actor = Character()) {
        ASSERT_TRUE(FFolder.isValid());
        const QString path = FFolder.filePath(QString("actor%1.aal").arg(++FLibraries));
        TActorLibraryWriter::WriteFile(actor, path);
        FDirector->Actor()->SetLibraryName(path);
    }

    void OpenActive() {
        Open();
        FDirector->SetActive(true);
    }

    // Idle ticks every ms milliseconds from now on.
    void IdleEvery(uint16_t ms) {
        FDirector->SetMinIdleTime(ms);
        FDirector->SetMaxIdleTime(ms);
        FDirector->SetAutoIdle(false);
        FDirector->SetAutoIdle(true);
    }

    // The animations shown, one entry per run of frames of the same animation and exit state,
    // as animation × 10 + exiting, from the entry at position from on.
    std::vector<int> Runs(size_t from = 0) const {
        std::vector<int> runs;
        const std::vector<TEntry> frames = FRecorder.Only("F");
        for (size_t i = from; i < frames.size(); ++i) {
            const int run = static_cast<int>(frames[i].Value) * 10 + (frames[i].Exiting ? 1 : 0);
            if (runs.empty() || runs.back() != run)
                runs.push_back(run);
        }
        return runs;
    }

    void TearDown() override {
        FDirector.reset();
        EXPECT_FALSE(FRecorder.WrongThreadSeen())
            << "a notification came on the wrong thread or named another sender";
    }

    QTemporaryDir FFolder;
    int FLibraries = 0;
    TDirectorRecorder FRecorder;
    std::unique_ptr<TAssistantDirector> FDirector;
};

} // namespace DirectorFixture
