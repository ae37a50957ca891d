// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/TAssistantDirector.h"

#include "DirectorFixture.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QThread>
#include <gmock/gmock.h>
#include <thread>

using namespace DirectorFixture;
using ::testing::ElementsAre;

namespace {

// Goes into the units digit of what Shown answers, so it must stay below 10 and differ from the
// default 0.
constexpr int Exiting = 1;

// Packs an animation number and its part into one int, so that the order of runs can be compared
// as a plain list. Animation 4 gives 40 for its normal part and 41 for its exit part.
int Shown(TAnimation animation, int exiting = 0) {
    return animation * 10 + exiting;
}

using TDirectorRequestTest = TDirectorTest;

// All three requests are queued before any of them is waited for, so the director itself has to
// keep them in order. Waiting for the last one covers the two before it.
TEST_F(TDirectorRequestTest, RequestsPlayOneAfterAnotherEachBetweenItsStartAndStop) {
    OpenActive();
    const uint32_t a = FDirector->QueueAnimation(Short);
    const uint32_t b = FDirector->PlayCategory(60);
    const uint32_t c = FDirector->QueueAnimation(Other);
    ASSERT_NE(a, 0u);
    EXPECT_EQ(TRequestQueue::AnimationOf(b), Rest);
    EXPECT_TRUE(FDirector->IsBusy());
    EXPECT_TRUE(FDirector->WaitForRequest(c));
    // The entries are read right after this, so c's stop must have reached the recorder by then.
    ASSERT_TRUE(FRecorder.WaitFor('E', c));

    std::vector<std::pair<char, uint32_t>> order;
    uint32_t playing = 0;
    for (const TEntry& e : FRecorder.Entries()) {
        if (e.Kind == 'S')
            playing = e.Value;
        if (e.Kind == 'F') {
            EXPECT_EQ(e.Value, TRequestQueue::AnimationOf(playing)) << "a frame of another request";
        }
        // Frames are left out, since their number depends on the animations; the order of starts
        // and stops does not.
        if (e.Kind != 'F')
            order.emplace_back(e.Kind, e.Value);
        if (e.Kind == 'E')
            playing = 0;
    }
    EXPECT_THAT(order, ElementsAre(std::pair('S', a), std::pair('E', a), std::pair('S', b),
                                   std::pair('E', b), std::pair('S', c), std::pair('E', c)));
    EXPECT_FALSE(FDirector->IsPending(c));
    EXPECT_FALSE(FDirector->IsBusy());
}

// Steps through the combinations of switch and library: off without one, on without one, on with
// one, off with one. A request is accepted just in the third; 0 is the refusal.
TEST_F(TDirectorRequestTest, RequestsAreRefusedUntilActiveWithAnOpenLibrary) {
    EXPECT_EQ(FDirector->QueueAnimation(Short), 0u) << "inactive, no library";
    FDirector->SetActive(true);
    EXPECT_TRUE(FDirector->Active());
    EXPECT_EQ(FDirector->QueueAnimation(Short), 0u) << "active, but no library";
    Open();
    const uint32_t request = FDirector->QueueAnimation(Short);
    // SetActive(true) came before Open and is not repeated, so the director has to remember the
    // switch until a library arrives.
    EXPECT_NE(request, 0u) << "opening the library switched playback on";
    EXPECT_TRUE(FDirector->WaitForRequest(request));

    EXPECT_EQ(FDirector->PlayCategory(99), 0u) << "a category without animations";
    EXPECT_EQ(FDirector->QueueAnimation(0), 0u);
    // There is nothing to wait for in request 0, so this answers true, and a caller may hand on
    // the 0 of a refused request unchecked.
    EXPECT_TRUE(FDirector->WaitForRequest(0));
    FDirector->SetActive(false);
    EXPECT_EQ(FDirector->QueueAnimation(Short), 0u) << "switched off again";
}

TEST_F(TDirectorRequestTest, WhileHeldRequestsQueueButNothingStarts) {
    OpenActive();
    FDirector->BeginHold();
    const uint32_t request = FDirector->QueueAnimation(Short);
    ASSERT_NE(request, 0u);
    // Gives a wrong start time to show up. A slow machine can hide such a start here, but cannot
    // make a correct director fail.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(FRecorder.Count('S'), 0);
    EXPECT_TRUE(FDirector->IsPending(request));
    FDirector->EndHold();
    EXPECT_TRUE(FDirector->WaitForRequest(request));
    EXPECT_TRUE(FRecorder.WaitFor('E', request));
}

// WaitForRequest must not block for ever on something that has no end. It answers false both for
// the endless request itself and for one queued behind it.
TEST_F(TDirectorRequestTest, WaitingForAnEndlessAnimationGivesUpOnceItPlays) {
    OpenActive();
    const uint32_t endless = FDirector->QueueAnimation(Loop);
    const uint32_t after = FDirector->QueueAnimation(Short);
    EXPECT_FALSE(FDirector->WaitForRequest(endless));
    // Read without further waiting: when the wait gives up, the endless request is already the one
    // playing, not merely queued.
    EXPECT_EQ(FDirector->CurrentRequest(), endless);
    EXPECT_FALSE(FDirector->WaitForRequest(after)) << "the request before it never ends";
    EXPECT_TRUE(FDirector->IsPending(after));
    FDirector->StopAll(true);
    EXPECT_FALSE(FDirector->IsPending(after)) << "StopAll empties the queue";
}

using TDirectorCancelTest = TDirectorTest;

TEST_F(TDirectorCancelTest, ACancelledQueuedRequestGoesQuietlyThePlayingOneStopsForRest) {
    OpenActive();
    const uint32_t playing = FDirector->QueueAnimation(Loop);
    const uint32_t queued = FDirector->QueueAnimation(Short);
    // Loop must be on show before the cancels. Only then is there a play to interrupt, and with it
    // an exit part to play.
    ASSERT_TRUE(FRecorder.WaitFor('F', Loop));

    FDirector->CancelRequest(queued);
    EXPECT_FALSE(FDirector->IsPending(queued));
    EXPECT_TRUE(FDirector->IsPending(playing));

    FDirector->CancelRequest(playing);
    // Seen looks once and does not wait, which is what proves that CancelRequest returns after the
    // stop notification.
    EXPECT_TRUE(FRecorder.Seen('E', playing)) << "OnPlayStop came before the cancel returned";
    EXPECT_FALSE(FDirector->IsPending(playing));
    // The first stop is the cancelled request's, the second the resting animation's. The rest is
    // thus a request with notifications of its own.
    ASSERT_TRUE(FRecorder.WaitForCount('E', 2)) << "a resting animation followed";
    const std::vector<TEntry> notices = FRecorder.Only("SE");
    ASSERT_EQ(notices.size(), 4u);
    // The four notices are start and stop of the cancelled request, then start and stop of the
    // rest, so index 2 is the rest's start.
    EXPECT_EQ(TRequestQueue::AnimationOf(notices[2].Value), Rest);
    EXPECT_FALSE(FRecorder.Seen('S', queued));
    EXPECT_FALSE(FRecorder.Seen('E', queued));
    // The cancelled animation still owed its exit part, and played it before the rest.
    EXPECT_THAT(Runs(), ElementsAre(Shown(Loop), Shown(Loop, Exiting), Shown(Rest)));
}

// Both rounds interrupt Loop and then queue Other. With false, the exit part and a rest come in
// between, which makes four runs; with true, Other follows Loop directly, which makes two.
TEST_F(TDirectorCancelTest, StopAllForgetsTheExitPartOnlyWhenAskedTo) {
    for (const bool forget : {false, true}) {
        SCOPED_TRACE(forget ? "forget" : "keep");
        // Runs() and the stop waited for below are taken from what is recorded, so the previous
        // round's entries have to go.
        FRecorder.Clear();
        OpenActive();
        const uint32_t playing = FDirector->QueueAnimation(Loop);
        const uint32_t queued = FDirector->QueueAnimation(Short);
        ASSERT_TRUE(FRecorder.WaitFor('F', Loop));
        FDirector->StopAll(forget);
        EXPECT_TRUE(FRecorder.Seen('E', playing));
        EXPECT_FALSE(FDirector->IsPending(queued));
        const uint32_t next = FDirector->QueueAnimation(Other);
        ASSERT_TRUE(FDirector->WaitForRequest(next));
        ASSERT_TRUE(FRecorder.WaitFor('E', next));
        if (forget)
            EXPECT_THAT(Runs(), ElementsAre(Shown(Loop), Shown(Other)));
        else
            EXPECT_THAT(Runs(),
                        ElementsAre(Shown(Loop), Shown(Loop, Exiting), Shown(Rest), Shown(Other)));
        // Switched off so that the next round's OpenActive starts from an inactive director.
        FDirector->SetActive(false);
    }
}

using TDirectorGroupTest = TDirectorTest;

// Read opens a group and owes ReadReturn once it has finished. Other brings the return in first,
// and so does a second Read, because it opens the group anew. ReadContinued carries the group on,
// so nothing is put in between.
TEST_F(TDirectorGroupTest, AFinishedGroupOpeningOwesItsReturnUnlessTheGroupGoesOn) {
    const struct {
        TAnimation next;
        std::vector<int> runs;
    } cases[] = {
        {Other, {Shown(Read), Shown(ReadReturn), Shown(Other)}},
        {ReadContinued, {Shown(Read), Shown(ReadContinued)}},
        {Read, {Shown(Read), Shown(ReadReturn), Shown(Read)}},
    };
    OpenActive();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.next);
        FRecorder.Clear();
        const uint32_t opening = FDirector->QueueAnimation(Read);
        ASSERT_TRUE(FDirector->WaitForRequest(opening));
        // The opening must have finished before the next request arrives: the return is owed by a
        // finished Read.
        ASSERT_TRUE(FRecorder.WaitFor('E', opening));
        const uint32_t next = FDirector->QueueAnimation(c.next);
        ASSERT_TRUE(FDirector->WaitForRequest(next));
        ASSERT_TRUE(FRecorder.WaitFor('E', next));
        EXPECT_EQ(Runs(), c.runs);
        // The group is closed before the next case.
        FDirector->StopAll(true);
        FDirector->SetActive(false);
        FDirector->SetActive(true);
    }
}

// Lead is followed by Other, although Other is never requested here. Short is queued after Lead's
// stop and still has to wait for that follow-up.
TEST_F(TDirectorGroupTest, AFinishedAnimationsFollowUpPlaysBeforeTheNextRequest) {
    OpenActive();
    const uint32_t lead = FDirector->QueueAnimation(Lead);
    ASSERT_TRUE(FRecorder.WaitFor('E', lead));
    const uint32_t next = FDirector->QueueAnimation(Short);
    ASSERT_TRUE(FRecorder.WaitFor('E', next));
    EXPECT_THAT(Runs(), ElementsAre(Shown(Lead), Shown(Other), Shown(Short)));
    // The four are start and stop of Lead and of Short; Other adds none.
    EXPECT_EQ(FRecorder.Only("SE").size(), 4u) << "the follow-up is no request of its own";
}

using TDirectorIdleTest = TDirectorTest;

// The handler receives levels 1 to 3, which stand for the director's levels 33 to 35. The test
// collects one entry per tick and checks where each level begins, then that a request takes the
// director back to the first.
TEST_F(TDirectorIdleTest, IdleLevelsRiseWithTheTicksAndARequestBringsThemBack) {
    OpenActive();
    // Handled idle time with nothing queued: the director only ticks.
    FRecorder.IdleHook = [](TAssistantDirector&, int) { return true; };
    IdleEvery(1);
    // Enough for every level: level 2 begins at tick 29 at the latest and level 3 at most 19 ticks
    // later, so by tick 48.
    constexpr int Ticks = 60;
    ASSERT_TRUE(FRecorder.WaitForCount('I', Ticks));
    EXPECT_EQ(FDirector->IdleLevel(), 35) << "level 35 is the last";

    std::vector<uint32_t> levels;
    for (const TEntry& e : FRecorder.Only("I"))
        levels.push_back(e.Value);
    // Ticks go on while the list is read, so it can hold more than were waited for. It is cut to a
    // fixed length before iterators into it are taken.
    levels.resize(Ticks);
    const auto second = std::find(levels.begin(), levels.end(), 2u);
    const auto third = std::find(levels.begin(), levels.end(), 3u);
    ASSERT_NE(third, levels.end());
    EXPECT_TRUE(std::all_of(levels.begin(), second, [](uint32_t l) { return l == 1; }));
    // Turns the index into a tick number counted from 1: after 14 ticks at level 1, the first 2 is
    // at index 14, which is tick 15.
    const auto secondTick = second - levels.begin() + 1;
    EXPECT_GE(secondTick, 15);
    EXPECT_LE(secondTick, 29);
    EXPECT_GE(third - second, 10);
    EXPECT_LE(third - second, 19);
    EXPECT_TRUE(std::all_of(second, third, [](uint32_t l) { return l == 2; }));
    EXPECT_TRUE(std::all_of(third, levels.end(), [](uint32_t l) { return l == 3; }));
    EXPECT_EQ(FRecorder.Count('F'), 0) << "handled idle time plays nothing";

    const uint32_t request = FDirector->QueueAnimation(Short);
    ASSERT_TRUE(FRecorder.WaitFor('E', request));
    // Counted after the stop was recorded, so one more tick than this is sure to lie behind the
    // stop in the list.
    const int ticks = FRecorder.Count('I');
    ASSERT_TRUE(FRecorder.WaitForCount('I', ticks + 1));
    const std::vector<TEntry> entries = FRecorder.Only("EI");
    // The handled idle time played nothing, so the only stop is Short's. With just stops and ticks
    // in the list, the entry behind it is the first tick after the request.
    const auto stop = std::find_if(entries.begin(), entries.end(),
                                   [&](const TEntry& e) { return e.Kind == 'E'; });
    ASSERT_NE(stop + 1, entries.end());
    EXPECT_EQ((stop + 1)->Value, 1u) << "a requested animation brings the level back to 1";
    FDirector->SetAutoIdle(false);
}

// An animation queued from inside the idle handler belongs to the idle time. It plays, but is not
// announced like one requested from outside.
TEST_F(TDirectorIdleTest, WhatAHandlerQueuesPlaysAsAnIdleAnimation) {
    OpenActive();
    std::atomic<int> queued = 0;
    FRecorder.IdleHook = [&](TAssistantDirector& director, int) {
        // Only the first tick queues something; the later ones are handled without playing, so the
        // ticks that follow can be counted.
        if (queued++ == 0)
            director.QueueAnimation(Other);
        return true;
    };
    IdleEvery(5);
    ASSERT_TRUE(FRecorder.WaitFor('F', Other));
    ASSERT_TRUE(FRecorder.WaitForCount('I', 3)) << "ticks go on after it";
    FDirector->SetAutoIdle(false);
    EXPECT_EQ(FRecorder.Only("SE").size(), 0u) << "no notifications for idle animations";
}

// Every tick's handler raises the level to 35. If that lasted, the second tick would already
// report 3 instead of 1.
TEST_F(TDirectorIdleTest, TheLevelAHandlerSetsIsUndoneWhenItReturns) {
    OpenActive();
    FRecorder.IdleHook = [](TAssistantDirector& director, int) {
        director.SetIdleLevel(35);
        return true;
    };
    IdleEvery(1);
    ASSERT_TRUE(FRecorder.WaitForCount('I', 4));
    FDirector->SetAutoIdle(false);
    const std::vector<TEntry> ticks = FRecorder.Only("I");
    // Four ticks are far below the 15 at which the level can first rise by itself, so another
    // value could only come from the handler. Later ticks may be recorded too and are not looked
    // at.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(ticks[i].Value, 1u) << "tick " << i;
}

TEST_F(TDirectorIdleTest, WithoutAutoIdleNothingTicksUntilItIsSwitchedOn) {
    OpenActive();
    FRecorder.IdleHook = [](TAssistantDirector&, int) { return true; };
    // With both limits at 1 ms, only the switch holds the ticks back during the 200 ms that
    // follow.
    FDirector->SetMinIdleTime(1);
    FDirector->SetMaxIdleTime(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(FRecorder.Count('I'), 0);
    EXPECT_EQ(FDirector->IdleTimeout(), INFINITE);
    // The director is by now waiting without a time-out, so the switch has to wake it for the new
    // one to count.
    FDirector->SetAutoIdle(true);
    EXPECT_TRUE(FRecorder.WaitForCount('I', 3)) << "the new time-out applies at once";
}

TEST_F(TDirectorIdleTest, SwitchingAutoIdleKeepsTheUserInputThatIsWaiting) {
    OpenActive();
    // The director is waiting for requests, with no idle time-out, when the user's key arrives.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Counts the key presses that reach it and passes each event on to QObject.
    struct TKeyCounter : QObject {
        int Keys = 0;
        bool event(QEvent* event) override {
            Keys += event->type() == QEvent::KeyPress ? 1 : 0;
            return QObject::event(event);
        }
    } receiver;
    for (bool on : {true, false}) {
        // The event stays in the queue of this thread until sendPostedEvents, so it is pending
        // while SetAutoIdle runs. Qt owns and deletes it.
        QCoreApplication::postEvent(&receiver,
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier));
        FDirector->SetAutoIdle(on);
        // Delivers what is still queued for the receiver. One key is posted for each direction of
        // the switch, hence 2 in the end.
        QCoreApplication::sendPostedEvents(&receiver);
    }
    EXPECT_EQ(receiver.Keys, 2) << "a key the child typed was dropped";
}

TEST_F(TDirectorIdleTest, ARequestCutsAnIdleAnimationShortAfterItsExitPart) {
    OpenActive();
    IdleEvery(5);
    ASSERT_TRUE(FRecorder.WaitFor('F', Idle1)) << "unhandled idle time plays category 33";
    const uint32_t request = FDirector->QueueAnimation(Short);
    ASSERT_TRUE(FRecorder.WaitFor('E', request));
    FDirector->SetAutoIdle(false);
    const std::vector<int> runs = Runs();
    // Idling may go on between Short's stop and the switching off, so there can be more runs than
    // the three compared.
    ASSERT_GE(runs.size(), 3u);
    EXPECT_THAT(std::vector<int>(runs.begin(), runs.begin() + 3),
                ElementsAre(Shown(Idle1), Shown(Idle1, Exiting), Shown(Short)));
    EXPECT_THAT(FRecorder.Only("SE").size(), 2u) << "no notifications for idle animations";
}

// Level 1 is handled and plays nothing, so the first idle animation is Idle2. Setting level 33
// while it is on show has to end it through its exit part, followed by a rest.
TEST_F(TDirectorIdleTest, LoweringTheLevelFromOutsideCancelsAHigherIdleAnimation) {
    OpenActive();
    // Idle time at level 1 is handled; at level 2 the director plays its idle animation.
    FRecorder.IdleHook = [](TAssistantDirector&, int level) { return level < 2; };
    IdleEvery(1);
    ASSERT_TRUE(FRecorder.WaitFor('F', Idle2));
    EXPECT_EQ(FDirector->IdleLevel(), 34);
    FDirector->SetIdleLevel(33);
    EXPECT_EQ(FDirector->IdleLevel(), 33);
    ASSERT_TRUE(FRecorder.WaitFor('F', Rest)) << "the cancelled idle animation is followed by rest";
    FDirector->SetAutoIdle(false);
    // Compared without regard to order or extra runs, as idle ticks go on until they are switched
    // off and may add some.
    EXPECT_THAT(Runs(), testing::IsSupersetOf({Shown(Idle2), Shown(Idle2, Exiting), Shown(Rest)}));
    EXPECT_FALSE(FRecorder.Seen('F', Idle3));
}

using TDirectorMoveTest = TDirectorTest;

// Without 47 the longer distance decides. The target at 300, 100 lies about 200 to the side and
// hardly any way up or down, which gives 49; 100, 300 is the other way round and gives 46. Mode 4
// answers 0 even for a target 100 away.
TEST_F(TDirectorMoveTest, MovesTakeTheTableCategoryOrTheLargerMoveWhenTheActorLacksIt) {
    // The character is 4 × 3: targets within 2 horizontally and 1 vertically are no move,
    // except in mode 3, which always moves. Of the diagonals one character has only 47, the
    // other none.
    const struct {
        uint8_t mode;
        QPoint target;
        uint8_t withDiagonal;
        uint8_t without;
    } cases[] = {
        {3, {300, 100}, 47, 49}, {3, {100, 300}, 47, 46}, {3, {0, 0}, 50, 50},
        {3, {300, 0}, 49, 49},   {0, {101, 101}, 0, 0},   {0, {300, 100}, 14, 14},
        {0, {0, 300}, 11, 11},   {1, {0, 0}, 25, 25},     {2, {100, 0}, 43, 43},
        {1, {110, 300}, 21, 21}, {4, {0, 0}, 0, 0},
    };
    const QRect bounds(100, 100, 4, 3);
    for (const bool diagonal : {true, false}) {
        Open(Character(diagonal));
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << "mode " << int(c.mode) << " to " << c.target.x() << "," << c.target.y()
                         << (diagonal ? "" : " without 47"));
            EXPECT_EQ(FDirector->MoveCategory(c.mode, bounds, c.target),
                      diagonal ? c.withDiagonal : c.without);
        }
    }
}

using TDirectorLifeTest = TDirectorTest;

TEST_F(TDirectorLifeTest, ClosingTheLibraryStopsThePlayAndOpeningItAgainResumes) {
    OpenActive();
    const uint32_t playing = FDirector->QueueAnimation(Loop);
    FDirector->QueueAnimation(Short);
    ASSERT_TRUE(FRecorder.WaitFor('F', Loop));
    FDirector->Actor()->Close();
    // Looked up without waiting: Close returns after the stop has been notified. The queued Short
    // is dropped with it, as IsBusy shows.
    EXPECT_TRUE(FRecorder.Seen('E', playing)) << "the play ended before the library went";
    EXPECT_FALSE(FDirector->IsBusy());
    EXPECT_EQ(FDirector->Engine()->FrameCount(), 0);
    EXPECT_EQ(FDirector->QueueAnimation(Short), 0u);
    EXPECT_TRUE(FDirector->Active()) << "still switched on, waiting for a library";

    // Opening alone is enough; SetActive is not called again.
    FDirector->Actor()->Open();
    const uint32_t again = FDirector->QueueAnimation(Other);
    ASSERT_NE(again, 0u);
    EXPECT_TRUE(FDirector->WaitForRequest(again));
    EXPECT_TRUE(FRecorder.WaitFor('E', again));
    EXPECT_THAT(Runs(), ElementsAre(Shown(Loop), Shown(Other)))
        << "nothing was owed across the close";
}

// The endless animation is on show when Shutdown is called, so it has to be interrupted rather
// than waited for.
TEST_F(TDirectorLifeTest, ShutdownEndsTheEngineThreadFirstThenTheDirectorThread) {
    OpenActive();
    IdleEvery(1);
    ASSERT_NE(FDirector->QueueAnimation(Loop), 0u);
    ASSERT_TRUE(FRecorder.WaitFor('F', Loop));
    std::atomic<bool> engineEndedFirst = false;
    // A direct connection runs this on the director's thread as it ends. A queued one would need
    // an event loop in the test's thread and would not have run by the time of the check.
    QObject::connect(
        FDirector.get(), &QThread::finished, FDirector.get(),
        [&] { engineEndedFirst = FDirector->Engine()->isFinished(); }, Qt::DirectConnection);
    FDirector->Shutdown();
    EXPECT_TRUE(FDirector->Engine()->isFinished());
    // Shutdown returns with the engine's thread ended, but the director's own is waited for
    // separately. The limit turns a hang into a failure.
    EXPECT_TRUE(FDirector->wait(30000));
    EXPECT_TRUE(engineEndedFirst);
    EXPECT_EQ(FDirector->QueueAnimation(Short), 0u);
    EXPECT_FALSE(FDirector->Active());
}

// QThread reports InheritPriority for a thread that is not running, so this also needs both
// threads to run before the director is ever switched on.
TEST_F(TDirectorLifeTest, PrioritySetsBothThreads) {
    FDirector->SetPriority(QThread::LowPriority);
    EXPECT_EQ(FDirector->priority(), QThread::LowPriority);
    EXPECT_EQ(FDirector->Engine()->priority(), QThread::LowPriority);
}

// The thread has played nothing and is not switched on, and Shutdown must still bring it to its
// end.
TEST_F(TDirectorLifeTest, ShutdownOfANeverActiveDirectorEndsItsThread) {
    FDirector->Shutdown();
    EXPECT_TRUE(FDirector->wait(30000));
}

} // namespace
