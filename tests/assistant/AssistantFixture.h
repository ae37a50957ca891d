// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../playback/EngineFixture.h"
#include "ProcessEvents.h"
#include "TNotificationLog.h"
#include "assistant/TAssistant.h"
#include "playback/TAssistantDirector.h"
#include "playback/TRequestQueue.h"
#include "stage/TAssistantStage.h"

#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

// What the component tests share: a character with an animation for every category the
// component and the game ask for, and a recorder of the component's playing notifications.
namespace AssistantFixture {

enum TAnimation : uint16_t { Praise = 1, Errors, Leave, Rest, Hop, Appear };

using EngineFixture::Named;

// The hop loops for ever, as a walking animation does; its exit branch lands it.
inline TActorDescription Character(bool withAppear = true) {
    const std::vector<EngineFixture::TFrameRecipe> twoFrames = {{2}, {2}};
    std::vector<TAnimationDescription> animations = {
        Named("Praise", {6}, twoFrames),
        Named("Errors", {7}, twoFrames),
        Named("Leave", {32}, twoFrames),
        Named("Rest", {60}, twoFrames),
        Named("Hop", {46, 47, 48, 49, 50, 51, 52, 53}, {{2, {{100, 0}}, 1}, {2}}),
    };
    if (withAppear)
        animations.push_back(Named("Appear", {64}, twoFrames));
    return EngineFixture::Actor(std::move(animations));
}

// The animations whose requests started ('S') and stopped ('E'), in order, as the component
// reported them; it checks that each report came on the engine thread from the component.
struct TPlayEntry {
    char Kind;
    uint16_t Animation;
};

class TPlayRecorder : public TNotificationLog<TPlayEntry> {
public:
    using TEntry = TPlayEntry;

    void Attach(TAssistant& assistant) {
        assistant.OnPlayStart = [this, &assistant](QObject* sender, uint32_t request) {
            Add('S', request,
                sender == &assistant && QThread::currentThread() == assistant.Director()->Engine());
        };
        assistant.OnPlayStop = [this, &assistant](QObject* sender, uint32_t request) {
            Add('E', request,
                sender == &assistant && QThread::currentThread() == assistant.Director()->Engine());
        };
    }

    std::vector<uint16_t> Started() const {
        std::vector<uint16_t> started;
        for (const TEntry& e : Entries()) {
            if (e.Kind == 'S')
                started.push_back(e.Animation);
        }
        return started;
    }
    bool Seen(char kind, uint16_t animation) const {
        const std::vector<TEntry> entries = Entries();
        return std::any_of(entries.begin(), entries.end(), [&](const TEntry& e) {
            return e.Kind == kind && e.Animation == animation;
        });
    }
    // Keeps the GUI thread's events going until the animation has started (or stopped).
    bool WaitFor(char kind, uint16_t animation) const {
        return ProcessEventsUntil([&] { return Seen(kind, animation); });
    }

private:
    void Add(char kind, uint32_t request, bool right) {
        TNotificationLog::Add({kind, TRequestQueue::AnimationOf(request)}, right);
    }
};

// A component without idle animations, its notifications recorded.
class TAssistantTest : public ::testing::Test {
protected:
    void SetUp() override {
        FAssistant = std::make_unique<TAssistant>(
            nullptr, std::make_unique<EngineFixture::TRecordingSoundPlayer>());
        FAssistant->SetAutoIdle(false);
        FRecorder.Clear();
        FRecorder.Attach(*FAssistant);
    }

    void TearDown() override {
        FAssistant.reset();
        EXPECT_FALSE(FRecorder.WrongThreadSeen())
            << "a playing notification came on the wrong thread or named another sender";
    }

    QString Library(const TActorDescription& actor = Character()) {
        EXPECT_TRUE(FFolder.isValid());
        const QString path = FFolder.filePath(QString("actor%1.aal").arg(++FLibraries));
        TActorLibraryWriter::WriteFile(actor, path);
        return path;
    }

    // The character on screen in its resting pose.
    void ShowFast() {
        FAssistant->SetFastShowHide(true);
        FAssistant->SetActorLibrary(Library());
        FAssistant->SetVisible(true);
        ASSERT_TRUE(FAssistant->IsShown());
        ASSERT_TRUE(FRecorder.WaitFor('E', Rest));
    }

    QTemporaryDir FFolder;
    int FLibraries = 0;
    TPlayRecorder FRecorder;
    std::unique_ptr<TAssistant> FAssistant;
};

} // namespace AssistantFixture
