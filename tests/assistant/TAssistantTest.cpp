// SPDX-License-Identifier: GPL-3.0-or-later
#include "assistant/TAssistant.h"

#include "AssistantFixture.h"
#include "actor/EActorError.h"
#include "balloon/TAssistantBalloon.h"
#include "formtext/EFormError.h"
#include "formtext/TFormWriter.h"
#include "stage/THintBulb.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace AssistantFixture;

namespace {

// Counts the calls of a notification event and checks that each names the component.
struct TCounter {
    int Count = 0;
    // Once set it stays set, so one check at the end of a test covers all the calls counted.
    bool WrongSender = false;
    // The handler refers to this counter and to the component and copies neither, so Count can be
    // read here after each call.
    TNotifyEvent Handler(TAssistant& assistant) {
        return [this, &assistant](QObject* sender) {
            ++Count;
            WrongSender = WrongSender || sender != &assistant;
        };
    }
};

} // namespace

TEST_F(TAssistantTest, VisibleBeforeTheLibraryShowsTheCharacterTheFastWayWhenItComes) {
    TCounter shown;
    FAssistant->OnShow = shown.Handler(*FAssistant);
    FAssistant->SetVisible(true);
    // Visible is what was asked for and IsShown what is on the screen. They differ here because
    // there is no character to show yet.
    EXPECT_TRUE(FAssistant->Visible());
    EXPECT_FALSE(FAssistant->IsShown());

    FAssistant->SetActorLibrary(Library());
    EXPECT_TRUE(FAssistant->IsShown());
    EXPECT_EQ(shown.Count, 1);
    EXPECT_FALSE(shown.WrongSender);
    EXPECT_EQ(FAssistant->Stage()->size(), QSize(EngineFixture::Width, EngineFixture::Height));
    // Playing is reported from the engine thread, so the test has to wait for it. The show itself
    // is already complete when SetActorLibrary returns.
    ASSERT_TRUE(FRecorder.WaitFor('S', Rest));
    EXPECT_EQ(FRecorder.Started().front(), Rest) << "the appearing animation was played";
}

// The three cases are fast with an appearing animation, slow with one and slow without one. Only
// the second may start with Appear; a character that has none goes straight to its resting pose.
TEST_F(TAssistantTest, ShowingPlaysTheAppearingAnimationToItsEndUnlessFast) {
    struct TCase {
        bool Fast;
        bool WithAppear;
        uint16_t First;
    };
    for (const TCase c :
         {TCase{true, true, Rest}, TCase{false, true, Appear}, TCase{false, false, Rest}}) {
        SCOPED_TRACE(testing::Message() << "fast " << c.Fast << ", appear " << c.WithAppear);
        // Called by hand so that each case gets a new component and an empty recorder. The
        // framework's own SetUp and TearDown still run around the test: the first component is
        // simply replaced, and the last reset finds nothing left to destroy.
        SetUp();
        FAssistant->SetFastShowHide(c.Fast);
        FAssistant->SetActorLibrary(Library(Character(c.WithAppear)));
        FAssistant->SetVisible(true);
        EXPECT_TRUE(FAssistant->IsShown());
        // Looked at without waiting, because a slow show must return only after the appearing
        // animation has ended.
        if (c.First == Appear) {
            EXPECT_TRUE(FRecorder.Seen('E', Appear)) << "showing returned before it had played";
        }
        ASSERT_TRUE(FRecorder.WaitFor('S', c.First));
        EXPECT_EQ(FRecorder.Started().front(), c.First);
        TearDown();
    }
}

TEST_F(TAssistantTest, HidingSlowlyPlaysTheLeavingAnimationFirst) {
    ShowFast();
    TCounter hidden;
    FAssistant->OnHide = hidden.Handler(*FAssistant);
    // ShowFast turned fast showing and hiding on, and with it on this test would not ask for the
    // leaving animation.
    FAssistant->SetFastShowHide(false);
    FAssistant->SetVisible(false);
    EXPECT_FALSE(FAssistant->IsShown());
    EXPECT_FALSE(FAssistant->Visible());
    // Checked without waiting: SetVisible(false) has to return after the leaving animation's end
    // has been reported.
    EXPECT_TRUE(FRecorder.Seen('E', Leave));
    EXPECT_EQ(hidden.Count, 1);
    EXPECT_EQ(FAssistant->Play(6), 0u);
}

TEST_F(TAssistantTest, TheSameLibraryInOtherLetterCaseChangesNothing) {
    const QString path = FFolder.filePath("Frog.aal");
    TActorLibraryWriter::WriteFile(Character(), path);
    TCounter changed;
    FAssistant->OnChange = changed.Handler(*FAssistant);
    FAssistant->SetActorLibrary(path);
    EXPECT_EQ(changed.Count, 1);
    // Where file names are case-sensitive this path names no file, so the call passes only if the
    // paths are compared before anything is opened.
    FAssistant->SetActorLibrary(FFolder.filePath("FROG.AAL"));
    EXPECT_EQ(changed.Count, 1);
    // The spelling first given is kept.
    EXPECT_EQ(FAssistant->ActorLibrary(), path);
}

TEST_F(TAssistantTest, AnInvalidLibraryWhileShownHidesTheCharacterAndPassesTheErrorOn) {
    ShowFast();
    const QString bad = FFolder.filePath("bad.aal");
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a library at all");
    file.close();
    std::vector<std::string> events;
    // Set after ShowFast, so the list holds only what the failing call raises.
    FAssistant->OnChange = [&](QObject*) { events.push_back("change"); };
    FAssistant->OnHide = [&](QObject*) { events.push_back("hide"); };

    EXPECT_THROW(FAssistant->SetActorLibrary(bad), EActorError);
    // The old character is taken off the screen before the change is announced, and both happen
    // although the call ends in an exception.
    EXPECT_EQ(events, (std::vector<std::string>{"hide", "change"}));
    EXPECT_FALSE(FAssistant->IsShown());
    EXPECT_TRUE(FAssistant->Visible()) << "the character should come back with a usable library";

    // Forgets the resting pose that ShowFast started; otherwise the wait below would succeed at
    // once on the old entry.
    FRecorder.Clear();
    FAssistant->SetActorLibrary(Library());
    EXPECT_TRUE(FAssistant->IsShown());
    ASSERT_TRUE(FRecorder.WaitFor('S', Rest));
}

TEST_F(TAssistantTest, ReplacingTheLibraryWhileShownPlaysTheRestingPose) {
    ShowFast();
    // The first library's resting pose is already recorded, so without this the wait would prove
    // nothing about the second.
    FRecorder.Clear();
    FAssistant->SetActorLibrary(Library());
    EXPECT_TRUE(FAssistant->IsShown());
    ASSERT_TRUE(FRecorder.WaitFor('S', Rest));
}

TEST_F(TAssistantTest, PlayAnswersZeroWhileTheCharacterIsHidden) {
    FAssistant->SetActorLibrary(Library());
    // A library is loaded but the character was never shown. 0 means that nothing was queued.
    EXPECT_EQ(FAssistant->Play(6), 0u);
    ShowFast();
    const uint32_t request = FAssistant->Play(6);
    // Category 6 belongs to Praise in the fixture's character, and the request number carries the
    // animation it was made for.
    EXPECT_EQ(TRequestQueue::AnimationOf(request), Praise);
    EXPECT_TRUE(FRecorder.WaitFor('E', Praise));
}

TEST_F(TAssistantTest, PlaceAtMovesTheStageKeepingItsSize) {
    ShowFast();
    const QSize size = FAssistant->Stage()->size();
    FAssistant->PlaceAt(200, 150);
    EXPECT_EQ(FAssistant->Stage()->pos(), QPoint(200, 150));
    EXPECT_EQ(FAssistant->StageLeft(), 200);
    EXPECT_EQ(FAssistant->StageTop(), 150);
    EXPECT_EQ(FAssistant->Stage()->size(), size);
    // Beyond the window system's range the stage stops at its edge, and with a message up the
    // balloon is placed beside it without overflowing anything.
    EXPECT_EQ(FAssistant->MessageDlg("Привет", mtInformation, {}, 0), 0);
    FAssistant->PlaceAt(INT32_MIN, INT32_MAX);
    // Each coordinate is held to the 16-bit range by itself: INT32_MIN becomes -32768 and
    // INT32_MAX becomes 32767.
    EXPECT_EQ(FAssistant->Stage()->pos(), QPoint(INT16_MIN, INT16_MAX));
    FAssistant->SetStageLeft(INT32_MAX);
    FAssistant->SetStageTop(INT32_MIN);
    EXPECT_EQ(FAssistant->Stage()->pos(), QPoint(INT16_MAX, INT16_MIN));
    EXPECT_EQ(FAssistant->Stage()->size(), size);
}

TEST_F(TAssistantTest, AClickMakesTheCharacterFreshAgainADoubleClickDoesNot) {
    ShowFast();
    TAssistantStage* stage = FAssistant->Stage();
    TAssistantDirector* director = FAssistant->Director();
    // The component has no double-click handler yet, so this checks that the event can come
    // without one.
    stage->OnDblClick(stage);
    // A level away from the first one, so that a reset can be told from no change.
    director->SetIdleLevel(35);

    TCounter clicks;
    TCounter doubleClicks;
    FAssistant->OnClick = clicks.Handler(*FAssistant);
    FAssistant->OnDblClick = doubleClicks.Handler(*FAssistant);
    stage->OnDblClick(stage);
    EXPECT_EQ(director->IdleLevel(), 35);
    EXPECT_EQ(doubleClicks.Count, 1);
    stage->OnClick(stage);
    EXPECT_EQ(director->IdleLevel(), TAssistantDirector::FirstIdleLevel);
    EXPECT_EQ(clicks.Count, 1);
    EXPECT_FALSE(clicks.WrongSender || doubleClicks.WrongSender);
}

TEST_F(TAssistantTest, IdleTimeOfAHiddenCharacterIsHandledWithoutTheApplication) {
    FAssistant->SetActorLibrary(Library());
    int raised = 0;
    // The handler leaves the flag as it is, so the flag's value after the call shows what the
    // component did.
    FAssistant->OnIdle = [&](QObject* sender, int32_t level, bool&) {
        EXPECT_EQ(sender, FAssistant.get());
        EXPECT_EQ(level, 2);
        ++raised;
    };
    TAssistantDirector* director = FAssistant->Director();
    bool handled = false;
    // Raises the director's event directly instead of waiting for real idle time.
    director->OnIdle(director, 2, handled);
    // True keeps the matter from going further: the application is not asked about a character
    // nobody can see.
    EXPECT_TRUE(handled);
    EXPECT_EQ(raised, 0);

    ShowFast();
    // The first call set the flag, so it has to be cleared before the second can show anything.
    handled = false;
    director->OnIdle(director, 2, handled);
    EXPECT_FALSE(handled);
    EXPECT_EQ(raised, 1);
}

TEST_F(TAssistantTest, ZeroMoveStepAndSpeedAreIgnored) {
    FAssistant->SetMoveStep(0);
    FAssistant->SetSpeed(0);
    // The values a new component starts with are still there: zero was dropped, not raised to some
    // smallest value.
    EXPECT_EQ(FAssistant->MoveStep(), 8);
    EXPECT_EQ(FAssistant->Speed(), 100);
    FAssistant->SetMoveStep(3);
    FAssistant->SetSpeed(50);
    EXPECT_EQ(FAssistant->MoveStep(), 3);
    EXPECT_EQ(FAssistant->Speed(), 50);
}

TEST_F(TAssistantTest, TheHintBulbIsShownOnlyWithTheCharacterQuiet) {
    THintBulb* bulb = FAssistant->Stage()->Bulb();
    FAssistant->SetHintBulb(true);
    ShowFast();
    EXPECT_TRUE(bulb->Shown());
    FAssistant->SetMoveTarget(QPoint(300, 300));
    ASSERT_TRUE(FAssistant->BeginMove());
    EXPECT_FALSE(bulb->Shown());
    // Switching the setting off and on must look at the move as well, or the bulb would appear
    // over a walking character.
    FAssistant->SetHintBulb(false);
    FAssistant->SetHintBulb(true);
    EXPECT_FALSE(bulb->Shown()) << "the bulb came back during a move";
    FAssistant->EndMove();
    // The setting was kept through the move, so the bulb returns without being asked for again.
    EXPECT_TRUE(bulb->Shown());
    FAssistant->SetVisible(false);
    EXPECT_FALSE(bulb->Shown());
}

TEST_F(TAssistantTest, DestroyingTheDockSiteWhileDockedPutsTheStageBackOnTheDesktop) {
    // Made on the heap without a parent because the test deletes it itself while the stage is
    // docked in it.
    auto* site = new QWidget;
    site->resize(300, 300);
    site->show();
    FAssistant->SetDockSite(site);
    ShowFast();
    TAssistantStage* stage = FAssistant->Stage();
    EXPECT_EQ(stage->ParentWindow(), site);

    delete site;
    // The component must let go of the pointer, which no longer leads to a widget.
    EXPECT_EQ(FAssistant->DockSite(), nullptr);
    EXPECT_EQ(stage->ParentWindow(), nullptr);
    // Qt deletes child widgets with their parent, so the stage has to leave the site before that
    // happens.
    EXPECT_TRUE(stage->isVisible());
    EXPECT_TRUE(FAssistant->IsShown());
}

TEST_F(TAssistantTest, ADockSiteTakesEffectWhenTheCharacterIsShown) {
    QWidget site;
    site.resize(300, 300);
    site.show();
    FAssistant->SetDockSite(&site);
    // Setting the site only stores it; the stage moves there when the character is shown.
    EXPECT_EQ(FAssistant->Stage()->ParentWindow(), nullptr);
    ShowFast();
    EXPECT_EQ(FAssistant->Stage()->ParentWindow(), &site);
    // Taking the site away works at once, unlike setting one for a hidden character, and the stage
    // stays visible as a window of its own.
    FAssistant->SetDockSite(nullptr);
    EXPECT_EQ(FAssistant->Stage()->ParentWindow(), nullptr);
    EXPECT_TRUE(FAssistant->Stage()->isVisible());
}

// ---- Moves ---------------------------------------------------------------------------------

TEST_F(TAssistantTest, StepMoveGoesAlongTheLongerAxisAndNeverPastTheTarget) {
    // Steps holds the positions after each StepMove that answered true. The step that arrives
    // answers false and is not listed.
    struct TCase {
        QPoint From;
        QPoint To;
        std::vector<QPoint> Steps;
    };
    // From (100, 100) to (120, 105) the longer axis is x, 20 pixels. Steps of 8 give x 108 and
    // 116, and y follows in proportion: 5 * 8 / 20 = 2, then 5 * 16 / 20 = 4. The 4 pixels left
    // are fewer than a step, so the next call arrives. Exactly 8 left arrives as well, which is
    // why (100, 140) has four steps.
    const std::vector<TCase> cases = {
        {{100, 100}, {120, 105}, {{108, 102}, {116, 104}}},
        {{100, 100}, {100, 140}, {{100, 108}, {100, 116}, {100, 124}, {100, 132}}},
        {{100, 100}, {90, 60}, {{98, 92}, {96, 84}, {94, 76}, {92, 68}}},
        {{50, 50}, {50, 50}, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "to " << c.To.x() << ", " << c.To.y());
        TCounter moving;
        FAssistant->OnMoving = moving.Handler(*FAssistant);
        FAssistant->PlaceAt(c.From.x(), c.From.y());
        FAssistant->SetMoveTarget(c.To);
        std::vector<QPoint> steps;
        while (FAssistant->StepMove(8, 8)) {
            steps.push_back(FAssistant->Stage()->pos());
            // Ends the loop if StepMove never reports the arrival.
            ASSERT_LE(steps.size(), 10u);
        }
        EXPECT_EQ(steps, c.Steps);
        EXPECT_EQ(FAssistant->Stage()->pos(), c.To);
        // OnMoving is raised for the steps on the way and not for the arrival.
        EXPECT_EQ(moving.Count, static_cast<int>(c.Steps.size()));
    }
}

TEST_F(TAssistantTest, BeginMoveOnAHiddenCharacterPutsTheStageAtTheTarget) {
    FAssistant->SetActorLibrary(Library());
    TCounter started;
    FAssistant->OnMoveStart = started.Handler(*FAssistant);
    FAssistant->SetMoveTarget(QPoint(40, 30));
    // False means that there is no walk to carry on: the stage is put at the target in one go and
    // no start is announced.
    EXPECT_FALSE(FAssistant->BeginMove());
    EXPECT_EQ(FAssistant->Stage()->pos(), QPoint(40, 30));
    EXPECT_FALSE(FAssistant->IsMoving());
    EXPECT_EQ(started.Count, 0);
}

TEST_F(TAssistantTest, FinishMoveMakesTheNextStepArriveWhereTheStageStands) {
    ShowFast();
    FAssistant->PlaceAt(100, 100);
    FAssistant->SetMoveTarget(QPoint(400, 100));
    ASSERT_TRUE(FAssistant->BeginMove());
    // The stage takes no mouse input while it moves; EndMove enables it again.
    EXPECT_FALSE(FAssistant->Stage()->isEnabled());
    EXPECT_TRUE(FAssistant->MoveInterruptible());
    // A move that can be interrupted is not waited for, so the call answers false at once.
    EXPECT_FALSE(FAssistant->WaitMoveEnd());
    ASSERT_TRUE(FAssistant->StepMove(8, 8));
    FAssistant->FinishMove();
    // FinishMove makes the present place the target: after one step from 100 the stage is at 108
    // and stays there instead of going on to 400.
    EXPECT_FALSE(FAssistant->StepMove(8, 8));
    EXPECT_EQ(FAssistant->Stage()->pos(), QPoint(108, 100));
    FAssistant->EndMove();
    // StepMove's answer alone does not end the move. The caller has to call EndMove, and until
    // then the component counts as moving.
    EXPECT_FALSE(FAssistant->IsMoving());
    EXPECT_TRUE(FAssistant->Stage()->isEnabled());
}

TEST_F(TAssistantTest, MoveToWalksWithTheHopAndLandsInTheRestingPose) {
    ShowFast();
    FAssistant->PlaceAt(100, 100);
    TCounter started, moving, stopped;
    FAssistant->OnMoveStart = started.Handler(*FAssistant);
    FAssistant->OnMoving = moving.Handler(*FAssistant);
    FAssistant->OnMoveStop = stopped.Handler(*FAssistant);
    // ShowFast has already recorded a resting pose; the check at the end is about the one after
    // the hop.
    FRecorder.Clear();

    ASSERT_TRUE(FAssistant->MoveTo(160, 130));
    EXPECT_TRUE(FAssistant->IsMoving());
    EXPECT_TRUE(FAssistant->MoveInterruptible());
    ASSERT_TRUE(ProcessEventsUntil([&] { return !FAssistant->IsMoving(); }));
    EXPECT_EQ(FAssistant->Stage()->pos(), QPoint(160, 130));
    EXPECT_EQ(started.Count, 1);
    // The longer axis is 60 pixels and the default step 8, so seven steps reach 56 and the eighth
    // arrives without OnMoving.
    EXPECT_EQ(moving.Count, 7);
    EXPECT_EQ(stopped.Count, 1);
    EXPECT_TRUE(FRecorder.Seen('S', Hop));
    // The hop loops for ever; it must end, and the resting pose come after it.
    ASSERT_TRUE(FRecorder.WaitFor('E', Hop));
    // The last animation started is looked at, since the landing may still be on its way when the
    // hop's end is reported.
    ASSERT_TRUE(ProcessEventsUntil([&] {
        const std::vector<uint16_t> s = FRecorder.Started();
        return !s.empty() && s.back() == Rest;
    }));
}

TEST_F(TAssistantTest, ABlockingMoveReturnsOnArrivalAndCannotBeCutShort) {
    ShowFast();
    FAssistant->PlaceAt(100, 100);
    FAssistant->SetBlockingMove(true);
    int steps = 0;
    bool interruptible = false;
    bool waited = false;
    // MoveTo does not return before the arrival, so what holds during the walk can be seen only
    // from this handler. It runs again for later steps while the wait made in the first step is
    // still going on.
    FAssistant->OnMoving = [&](QObject*) {
        ++steps;
        interruptible = interruptible || FAssistant->MoveInterruptible();
        // A handler may wait for the end of the walk it is told of.
        if (steps == 1)
            waited = FAssistant->WaitMoveEnd() && !FAssistant->IsMoving();
    };
    ASSERT_TRUE(FAssistant->MoveTo(100, 140));
    EXPECT_FALSE(FAssistant->IsMoving());
    EXPECT_EQ(FAssistant->Stage()->pos(), QPoint(100, 140));
    // 40 pixels in steps of 8 make four calls, at 108, 116, 124 and 132; the fifth step arrives.
    // Waiting inside the handler must neither lose nor repeat one.
    EXPECT_EQ(steps, 4);
    EXPECT_FALSE(interruptible);
    EXPECT_TRUE(waited);
}

// ---- Form text -----------------------------------------------------------------------------

TEST_F(TAssistantTest, SettingsGoThroughTheFormText) {
    TAssistant fresh(nullptr, std::make_unique<EngineFixture::TRecordingSoundPlayer>());
    // Properties at their defaults are left out, so the text equals that of a writer given nothing
    // but the class name.
    EXPECT_EQ(fresh.SaveToText().toStdString(), TFormWriter("TAssistant").Text().toStdString())
        << "a default component stores nothing";
    const QString text = "kvform 1\n"
                         "object TAssistant\n"
                         "  FastShowHide = True\n"
                         "  StageLeft = 361\n"
                         "  StageTop = 136\n"
                         "  Priority = tpHigher\n"
                         "  MoveStep = 5\n"
                         "end\n";
    FAssistant->LoadFromText(text);
    EXPECT_TRUE(FAssistant->FastShowHide());
    EXPECT_EQ(FAssistant->Stage()->pos(), QPoint(361, 136));
    // The form text uses its own priority names, and tpHigher stands for Qt's HighPriority.
    EXPECT_EQ(FAssistant->Priority(), QThread::HighPriority);
    EXPECT_EQ(FAssistant->MoveStep(), 5);

    TAssistant copy(nullptr, std::make_unique<EngineFixture::TRecordingSoundPlayer>());
    // Saving, loading into a new component and saving again must give the same text, which shows
    // that nothing stored is lost on the way.
    copy.LoadFromText(FAssistant->SaveToText());
    EXPECT_EQ(copy.SaveToText(), FAssistant->SaveToText());
    EXPECT_THROW(FAssistant->LoadFromText("kvform 1\nobject TAssistant\n  Colour = 3\nend\n"),
                 EFormError);
    // The unknown property Colour stops the load with an exception, and the loading state has to
    // be left on that way out too.
    EXPECT_FALSE(FAssistant->Loading());
}

TEST_F(TAssistantTest, LoadingShowsTheCharacterAtTheEndAndDropsALibraryError) {
    const QString form = "kvform 1\nobject TAssistant\n  ActorLibrary = '%1'\n"
                         "  FastShowHide = True\n  Visible = True\nend\n";
    // No exception comes out although the file does not exist, unlike SetActorLibrary called
    // directly. The wish to be visible is kept for a later library.
    FAssistant->LoadFromText(form.arg(FFolder.filePath("missing.aal")));
    EXPECT_TRUE(FAssistant->Visible());
    EXPECT_FALSE(FAssistant->IsShown());

    // Starts again with a new component and an empty recorder, so the second load owes nothing to
    // the first.
    SetUp();
    FAssistant->LoadFromText(form.arg(Library()));
    EXPECT_TRUE(FAssistant->IsShown());
    ASSERT_TRUE(FRecorder.WaitFor('S', Rest));
    EXPECT_EQ(FRecorder.Started().front(), Rest);
}

// ---- The balloon ---------------------------------------------------------------------------

TEST_F(TAssistantTest, AMessageIsSaidBesideTheCharacterAndAnswersTheButtonChosen) {
    ShowFast();
    QMenu menu;
    // Set so that the test can see it taken away during the modal message and given back
    // afterwards.
    FAssistant->SetPopupMenu(&menu);
    FAssistant->MsgDlg().SetTitle("Dirura");
    TAssistantBalloon* balloon = FAssistant->OwnBalloon();
    TCounter shown, hidden;
    // Kept apart because OnBalloonShow gets a handler below that does more than count; it calls
    // this one first.
    const TNotifyEvent countShown = shown.Handler(*FAssistant);
    FAssistant->OnBalloonHide = hidden.Handler(*FAssistant);
    bool menuAway = false;
    TCounter clicks;
    FAssistant->OnClick = clicks.Handler(*FAssistant);
    TAssistantStage* stage = FAssistant->Stage();
    // The child presses OK once the balloon has appeared.
    FAssistant->OnBalloonShow = [&](QObject* sender) {
        countShown(sender);
        menuAway = FAssistant->PopupMenu() == nullptr;
        EXPECT_EQ(FAssistant->BalloonKindOnScreen(), bkMessage);
        // The second message, without buttons, is not modal.
        if (shown.Count > 1)
            return;
        EXPECT_TRUE(balloon->InModalLoop());
        EXPECT_FALSE(stage->Bulb()->isEnabled()) << "the bulb during a modal balloon";
        // A click on the character while it waits for the answer makes it fresh, no more.
        FAssistant->Director()->SetIdleLevel(35);
        // The stage's event is raised directly. It must reach the idle level but not OnClick,
        // whose counter is checked after the message.
        stage->OnClick(stage);
        EXPECT_EQ(FAssistant->Director()->IdleLevel(), TAssistantDirector::FirstIdleLevel);
        // MessageDlg is still running its loop when this handler returns, so the answer is given
        // by a timer that fires inside that loop. Without it the call below would not come back.
        QTimer::singleShot(20, balloon, [balloon] { balloon->SetModalResult(mrOk); });
    };

    EXPECT_EQ(FAssistant->MessageDlg("Количество ошибок: 3. ", mtInformation, {mbOK}, 0), mrOk);
    EXPECT_EQ(shown.Count, 1);
    EXPECT_EQ(hidden.Count, 1);
    EXPECT_FALSE(shown.WrongSender || hidden.WrongSender);
    EXPECT_TRUE(menuAway);
    EXPECT_EQ(FAssistant->PopupMenu(), &menu);
    EXPECT_FALSE(balloon->Shown());
    EXPECT_EQ(FAssistant->BalloonKindOnScreen(), bkNone);
    EXPECT_EQ(clicks.Count, 0) << "OnClick while the balloon was modal";
    EXPECT_FALSE(stage->Bulb()->isEnabled()) << "a bulb without a click handler";
    FAssistant->OnHintBulbClick = [](QObject*) {};
    // Without buttons there is nothing to answer, so this returns 0 at once and the balloon
    // appears later, which is why the next line waits for it.
    EXPECT_EQ(FAssistant->MessageDlg("Привет", mtInformation, {}, 0), 0);
    ASSERT_TRUE(ProcessEventsUntil([&] { return shown.Count == 2; }));
    FAssistant->SetVisible(false);
    EXPECT_TRUE(stage->Bulb()->isEnabled()) << "a bulb with a click handler";
}

TEST_F(TAssistantTest, AMessageDuringAnInterruptibleMoveShowsNothing) {
    ShowFast();
    FAssistant->SetMoveTarget(QPoint(400, 400));
    ASSERT_TRUE(FAssistant->BeginMove());
    // An answer of 0 although a button was asked for: the call must not enter a modal loop, as no
    // one could press OK in a balloon that isn't shown.
    EXPECT_EQ(FAssistant->MessageDlg("Привет", mtInformation, {mbOK}, 0), 0);
    EXPECT_FALSE(FAssistant->OwnBalloon()->Shown());
    FAssistant->EndMove();
}

TEST_F(TAssistantTest, TheBalloonFollowsTheStageAndStepsAsideForDragsAndHiding) {
    ShowFast();
    TAssistantBalloon* balloon = FAssistant->OwnBalloon();
    // Without buttons the message stays up without a loop.
    EXPECT_EQ(FAssistant->MessageDlg("Привет", mtInformation, {}, 0), 0);
    // Waits until the appearing is over as well, so that the rectangle taken next is that of a
    // settled balloon.
    ASSERT_TRUE(
        ProcessEventsUntil([&] { return balloon->Shown() && balloon->AppearTimer() == 0; }));
    const TRect before = balloon->WindowRect();
    FAssistant->PlaceAt(FAssistant->StageLeft() + 40, FAssistant->StageTop() + 30);
    EXPECT_NE(balloon->WindowRect().Left, before.Left) << "the balloon was not placed anew";

    TAssistantStage* stage = FAssistant->Stage();
    // The stage's drag events are raised directly. Suspended sets the balloon aside without
    // closing it, so the same message is back when the drag stops.
    stage->OnDragStart(stage);
    EXPECT_TRUE(balloon->Suspended());
    EXPECT_FALSE(balloon->Shown());
    stage->OnDragStop(stage);
    EXPECT_FALSE(balloon->Suspended());
    EXPECT_TRUE(balloon->Shown());

    FAssistant->SetVisible(false);
    EXPECT_FALSE(balloon->Shown()) << "a balloon that is not modal goes with the character";
}

// A frog dragged partly off the screen comes back whole, moved only as far as it must; one
// left inside stays where it was put.
TEST_F(TAssistantTest, AStageDraggedOffTheScreenComesBackWholeWhenReleased) {
    ShowFast();
    TAssistantStage* stage = FAssistant->Stage();
    // The available area leaves out taskbars and panels. QRect's right() and bottom() are the last
    // pixels inside, so the edge itself is one further, hence the + 1 below.
    const QRect area = stage->screen()->availableGeometry();
    const int w = stage->width();
    const int h = stage->height();
    // The first drop leaves half the width past the right edge, so only x changes. The second is
    // off on two sides and both coordinates change. The third is far outside and ends in the
    // corner; the last is inside and must not move.
    const struct {
        QPoint Dropped, Expected;
    } cases[] = {
        {{area.right() + 1 - w / 2, area.top() + 50}, {area.right() + 1 - w, area.top() + 50}},
        {{area.left() - w / 2, area.bottom() + 1 - h / 2}, {area.left(), area.bottom() + 1 - h}},
        {{area.left() - 5000, area.top() - 5000}, area.topLeft()},
        {area.center(), area.center()},
    };
    for (const auto& c : cases) {
        FAssistant->PlaceAt(c.Dropped.x(), c.Dropped.y());
        // The stage is already where it was dropped, so a start and a stop with no movement
        // between them stand for the release.
        stage->OnDragStart(stage);
        stage->OnDragStop(stage);
        EXPECT_EQ(stage->pos(), c.Expected) << c.Dropped.x() << ", " << c.Dropped.y();
        EXPECT_TRUE(area.contains(QRect(stage->pos(), stage->size())));
    }
}

// Only bdRightToLeft aligns right to left: the balloon towards the left of a stage with equal
// room on both sides, its contents mirrored. The modes that only read right to left keep the
// left-to-right placement and layout, and their text, read right to left, stays on the left.
TEST_F(TAssistantTest, OnlyRightToLeftAlignsTheBalloonOnTheLeft) {
    ShowFast();
    TAssistantBalloon* balloon = FAssistant->OwnBalloon();
    TAssistantStage* stage = FAssistant->Stage();
    const QRect screen = stage->screen()->availableGeometry();
    // Centres the stage across the screen, so that the side the balloon takes comes from the mode
    // and not from lack of room.
    FAssistant->PlaceAt(screen.center().x() - stage->width() / 2, screen.center().y());
    const struct {
        TBiDiMode Mode;
        // Left means that balloon and layout are aligned right to left, Reads that the text is
        // read that way. Only bdRightToLeft has both.
        bool Left, Reads;
    } cases[] = {{bdLeftToRight, false, false},
                 {bdRightToLeft, true, true},
                 {bdRightToLeftNoAlign, false, true},
                 {bdRightToLeftReadingOnly, false, true},
                 {bdLeftToRight, false, false}};
    // The picture from the first case, which therefore has to be bdLeftToRight. The table ends
    // with the same mode to show that the original look returns.
    QImage leftToRight;
    for (const auto& c : cases) {
        FAssistant->SetBiDiMode(c.Mode);
        EXPECT_EQ(FAssistant->BiDiMode(), c.Mode);
        EXPECT_EQ(FAssistant->MessageDlg("Привет, мир!", mtInformation, {}, 0), 0);
        // The text is grabbed and the window measured below, so the balloon must have finished
        // appearing.
        ASSERT_TRUE(
            ProcessEventsUntil([&] { return balloon->Shown() && balloon->AppearTimer() == 0; }));
        EXPECT_EQ(balloon->isRightToLeft(), c.Left) << int(c.Mode);
        // A plain label reads its text's way: a right-to-left mark leads a text read so. The
        // caption itself is the same in every mode.
        auto* msg = qobject_cast<QLabel*>(balloon->Msg);
        ASSERT_NE(msg, nullptr);
        EXPECT_EQ(msg->text().startsWith(QChar(0x200F)), c.Reads) << int(c.Mode);
        EXPECT_EQ(TAssistantBalloon::LabelCaption(msg), "Привет, мир!");
        // Qt turns left alignment into right alignment for right-to-left layouts unless
        // AlignAbsolute is set, so the modes that only read that way need the flag to keep the
        // text on the left.
        EXPECT_EQ(msg->alignment().testFlag(Qt::AlignAbsolute), c.Reads && !c.Left) << int(c.Mode);
        // Read right to left in the same place, the "!" goes to the other end: the picture of
        // the text differs from the one read left to right, which comes back after.
        const QImage read = msg->grab().toImage();
        if (!c.Reads && leftToRight.isNull())
            leftToRight = read;
        else if (!c.Left)
            EXPECT_EQ(read == leftToRight, !c.Reads) << int(c.Mode);
        EXPECT_EQ(stage->isRightToLeft(), c.Left) << int(c.Mode);
        // Above or beside, a balloon wider than the stage reaches out on its aligned side.
        const TRect window = balloon->WindowRect();
        // Compares the two centres, both doubled to avoid halving. A stage at x 400 and 100 wide
        // gives 900; a balloon from 300 to 480 gives 780, so it lies towards the left.
        EXPECT_EQ(window.Left + window.Right < 2 * stage->x() + stage->width(), c.Left)
            << int(c.Mode);
        // Takes this message away, so that the wait in the next case is for a balloon laid out in
        // the new mode.
        balloon->Close();
    }
}

TEST_F(TAssistantTest, TheOptionObjectsGoThroughTheFormTextAndKeepTheirEvents) {
    // The dotted names reach into the option objects that the component owns.
    FAssistant->LoadFromText("kvform 1\nobject TAssistant\n  MsgDlg.Title = 'Dirura'\n"
                             "  HintDlg.Title = 'Dirura'\nend\n");
    EXPECT_EQ(FAssistant->MsgDlg().Title(), "Dirura");
    EXPECT_EQ(FAssistant->HintDlg().Title(), "Dirura");
    EXPECT_TRUE(FAssistant->SaveToText().contains("MsgDlg.Title = 'Dirura'"));

    // A separate object without handlers. Setting it must bring over its title and leave the
    // events of the component's own object connected.
    TGuideDlgOptions other;
    other.SetTitle("Guide");
    FAssistant->SetGuideDlg(&other);
    EXPECT_EQ(FAssistant->GuideDlg().Title(), "Guide");
    int clicks = 0;
    FAssistant->OnGuideSearchClick = [&](QObject* sender) {
        EXPECT_EQ(sender, FAssistant.get());
        ++clicks;
    };
    ASSERT_TRUE(FAssistant->GuideDlg().OnGuideSearchClick) << "the copy took the relay away";
    // The relay is called with the balloon as sender, and the application's handler must get the
    // component instead.
    FAssistant->GuideDlg().OnGuideSearchClick(FAssistant->OwnBalloon());
    EXPECT_EQ(clicks, 1);
    // Both start as true, so a false afterwards was put there by the component. Only the search
    // click has a handler, so only search stays enabled.
    bool options = true, search = true;
    FAssistant->GuideDlg().OnGuideGetBtnStates(FAssistant->OwnBalloon(), options, search);
    EXPECT_FALSE(options) << "a guide button without a handler is disabled";
    EXPECT_TRUE(search);
}

TEST_F(TAssistantTest, CloseHintClosesOnlyAHint) {
    ShowFast();
    EXPECT_EQ(FAssistant->MessageDlg("Привет", mtInformation, {}, 0), 0);
    ASSERT_TRUE(ProcessEventsUntil([&] { return FAssistant->OwnBalloon()->Shown(); }));
    FAssistant->CloseHint();
    // Gives a close that was put off time to happen; looking at once could miss it.
    ProcessEventsFor(50);
    EXPECT_EQ(FAssistant->BalloonKindOnScreen(), bkMessage) << "a message went as a hint";

    FAssistant->TellHint("Найди, где стоит каждая картинка.");
    ASSERT_TRUE(ProcessEventsUntil([&] { return FAssistant->BalloonKindOnScreen() == bkHint; }));
    FAssistant->CloseHint();
    // The hint may take a while to go, so its end is waited for and not checked straight after the
    // call.
    EXPECT_TRUE(ProcessEventsUntil([&] { return FAssistant->BalloonKindOnScreen() == bkNone; }));
}
