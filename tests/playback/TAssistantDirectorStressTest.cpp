// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/TAssistantDirector.h"

#include "DirectorFixture.h"
#include "StressTime.h"

#include <map>
#include <random>

using namespace DirectorFixture;

namespace {

using TDirectorStressTest = TDirectorTest;

// Requests, cancels, stops, level changes, speed and mute changes, library closes and switches
// and activation changes from the GUI thread, at random, while idle animations tick every
// millisecond: nothing hangs, and every requested animation that starts ends once, before the
// next one starts.
TEST_F(TDirectorStressTest, CallsFromTheGuiThreadAgainstIdleTicksKeepStartsAndStopsPaired) {
    // Two libraries of the same character, to switch between.
    Open();
    const QString first = FDirector->Actor()->LibraryName();
    Open();
    const QString second = FDirector->Actor()->LibraryName();
    FDirector->SetActive(true);
    IdleEvery(1);
    std::mt19937 random(7);
    uint32_t last = 0;
    const TStressTime time(400);
    for (int i = 0; time.Going(i); ++i) {
        switch (random() % 9) {
        case 0:
        case 1:
            last = FDirector->QueueAnimation(random() % 2 ? Short : Other);
            break;
        case 2:
            last = FDirector->QueueAnimation(Loop);
            break;
        case 3:
            FDirector->CancelRequest(last);
            break;
        case 4:
            FDirector->StopAll(random() % 2 == 0);
            break;
        case 5:
            FDirector->SetIdleLevel(static_cast<uint8_t>(33 + random() % 3));
            break;
        case 6:
            FDirector->Engine()->SetSpeed(static_cast<uint16_t>(100 + random() % 1000));
            FDirector->Engine()->SetMute(random() % 2 == 0);
            break;
        case 7:
            // Switched off and on again at once, so that most requests find it active.
            if (i % 10 == 0) {
                FDirector->SetActive(false);
                FDirector->SetActive(true);
            }
            break;
        default:
            if (i % 40 == 0) {
                FDirector->Actor()->Close();
                FDirector->Actor()->Open();
            } else if (i % 40 == 20) {
                const bool onFirst = FDirector->Actor()->LibraryName() == first;
                FDirector->Actor()->SetLibraryName(onFirst ? second : first);
            } else {
                FDirector->WaitForRequest(last);
            }
        }
    }
    FDirector->StopAll(true);
    FDirector->SetActive(false);

    std::map<uint32_t, int> starts;
    uint32_t playing = 0;
    for (const TEntry& e : FRecorder.Only("SE")) {
        if (e.Kind == 'S') {
            EXPECT_EQ(playing, 0u) << "request " << e.Value << " started while another played";
            EXPECT_EQ(++starts[e.Value], 1) << "request " << e.Value << " started twice";
            playing = e.Value;
        } else {
            EXPECT_EQ(e.Value, playing) << "a stop for a request that was not playing";
            playing = 0;
        }
    }
    EXPECT_EQ(playing, 0u) << "the last start was never answered";
    EXPECT_GT(starts.size(), 10u);
}

} // namespace
