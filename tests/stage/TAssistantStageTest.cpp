// SPDX-License-Identifier: GPL-3.0-or-later
#include "stage/TAssistantStage.h"

#include "../playback/EngineFixture.h"
#include "platform/TEvent.h"
#include "playback/TAssistantDirector.h"
#include "playback/WaitWithMessages.h"
#include "stage/THintBulb.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Tests the assistant's stage, a window shaped like the frame the engine has on show plus a hint
// bulb in its corner. The base fixture ties the parts together: the engine calls OnFrame on its
// own thread, the callback asks the stage to reshape, and the change reaches the window when the
// GUI thread processes events. The tests therefore choose carefully when events run, to tell what
// is set at once from what is posted. The derived fixtures add hand-made mouse events and other
// windows of the application.
constexpr int StageSize = 128;

// The exclusive or leaves the points that lie in just one of the regions, so an empty result means
// both cover the same area, however they are split into rectangles.
bool SameRegion(const QRegion& a, const QRegion& b) {
    return (a ^ b).isEmpty();
}

// Counts the calls queued to the application object, which is where posted work goes.
class TPostCounter : public QObject {
public:
    TPostCounter() { qApp->installEventFilter(this); }
    ~TPostCounter() override { qApp->removeEventFilter(this); }
    int Count = 0;

protected:
    // Runs when an event is delivered, not when it is posted, so Count stays behind until events
    // are processed. Returning false lets the event go on to its receiver.
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A filter on the application object sees the events of other objects too, so the receiver
        // has to be checked; MetaCall is the event type that carries a queued call.
        if (watched == qApp && event->type() == QEvent::MetaCall)
            ++Count;
        return false;
    }
};

// Unites the areas of the paint events a widget receives into painted.
class TPaintRecorder : public QObject {
public:
    // Keeps a pointer to the widget and a reference to the region, so both have to outlive the
    // recorder. The caller may empty the region between steps to start a new measurement.
    TPaintRecorder(QWidget* widget, QRegion& painted) : FWidget(widget), FPainted(painted) {
        widget->installEventFilter(this);
    }
    ~TPaintRecorder() override { FWidget->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == FWidget && event->type() == QEvent::Paint)
            FPainted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }

private:
    QWidget* FWidget;
    QRegion& FPainted;
};

// A stage on a director with a small character of three frames, each with its own shape. The
// stage is larger than the frames, so that the bulb in its corner never overlaps them.
class StageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The recording sound player takes the place of the real one, so these tests need no audio
        // output.
        FDirector = std::make_unique<TAssistantDirector>(
            std::make_unique<EngineFixture::TRecordingSoundPlayer>());
        FDirector->SetAutoIdle(false);
        FStage = std::make_unique<TAssistantStage>(FDirector.get());
        FStage->resize(StageSize, StageSize);
        FDirector->Engine()->OnFrame = [this](TAssistantEngine*) { FStage->UpdateStageRegion(); };
        // Has to come after the stage is made: the signal reaches just the objects already
        // connected, and a stage that thinks the application inactive swallows clicks.
        SetAppActive(true);
    }

    // The order matters. The engine's callbacks use FStage, so the director is shut down and its
    // thread waited for first; the stage was made with a pointer to the director, so it goes
    // before the director does.
    void TearDown() override {
        FDirector->Shutdown();
        FDirector->wait();
        FStage.reset();
        FDirector.reset();
    }

    // Stands in for the window system telling the application it gained or lost activation.
    static void SetAppActive(bool active) {
        // Emits the signal by hand without changing the state Qt itself keeps, so a test can
        // switch activation back and forth whichever window is really active.
        emit qApp->applicationStateChanged(active ? Qt::ApplicationActive
                                                  : Qt::ApplicationInactive);
    }

    // Opens the character and plays its animation to the end, so that its last frame stays on
    // show.
    void PlayToEnd() {
        ASSERT_TRUE(FFolder.isValid());
        const QString path = FFolder.filePath("stage.aal");
        TActorLibraryWriter::WriteFile(
            EngineFixture::Actor({EngineFixture::Animation({{}, {}, {}})}), path);
        FDirector->Actor()->SetLibraryName(path);
        FDirector->SetActive(true);
        const uint32_t request = FDirector->QueueAnimation(1);
        ASSERT_NE(request, 0u);
        // Blocks without delivering what the frames posted to this thread, so on return the engine
        // has the last frame while a shown stage may still have an older shape; callers wait for
        // the shape afterwards.
        ASSERT_TRUE(FDirector->WaitForRequest(request));
        ASSERT_TRUE(FDirector->Engine()->CurrentRegion().has_value());
    }

    // Opens a character with these animations for the engine alone, the director kept out of
    // the way, and loads the first.
    void Open(std::vector<TAnimationDescription> animations) {
        ASSERT_TRUE(FFolder.isValid());
        const QString path = FFolder.filePath("steps.aal");
        TActorLibraryWriter::WriteFile(EngineFixture::Actor(std::move(animations)), path);
        FDirector->Actor()->SetLibraryName(path);
        FDirector->Engine()->Prepare();
        ASSERT_TRUE(FDirector->Engine()->LoadAnimation(1));
        FDirector->Engine()->SetSpeed(0);
        // Replaces the callback from SetUp. The event is set after the stage was told, so a test
        // that wakes up knows that the reshaping has already been asked for.
        FDirector->Engine()->OnFrame = [this](TAssistantEngine*) {
            FStage->UpdateStageRegion();
            FFrameShown.Set();
        };
        FDirector->Engine()->OnAnimationStop = [this](TAssistantEngine*) { FPlayEnded.Set(); };
    }

    // At speed 0 each play shows one frame until it is stopped; the next play shows the next.
    void ShowNextFrame() {
        TAssistantEngine& engine = *FDirector->Engine();
        // Both events are cleared before the play starts; a signal left from the previous frame
        // would end the waits below too early, and clearing later could lose the new one.
        FFrameShown.Reset();
        FPlayEnded.Reset();
        engine.SetPlaying(true);
        ASSERT_TRUE(FFrameShown.Wait(30000));
        engine.SetPlaying(false);
        // Waiting for the end of the play, too, keeps the next call from starting a play, or a
        // test from loading an animation, while this one is still stopping.
        ASSERT_TRUE(FPlayEnded.Wait(30000));
    }

    // The frames of a step animation: every frame lasts until stopped and leads to the next.
    static TAnimationDescription StepAnimation(const std::vector<std::vector<uint8_t>>& frames) {
        TAnimationDescription animation = EngineFixture::Animation({});
        for (const std::vector<uint8_t>& pixels : frames) {
            TFrameDescription frame;
            frame.Pixels = pixels;
            animation.Frames.push_back(frame);
        }
        return animation;
    }

    // Lets every posted change and the paints it asks for run.
    static void Settle() {
        // One round is not enough: a delivered change asks for a repaint, which is itself posted
        // and comes up in a later round.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }

    // A frame whose columns are opaque where the bits of columns say, in colour 5.
    static std::vector<uint8_t> Pixels(unsigned columns) {
        // Bit 0 is the leftmost column: 0b0110 makes columns 1 and 2 opaque in all rows, and value
        // 0 leaves the rest transparent. Patterns with the same bits give the same shape whatever
        // the colour.
        std::vector<uint8_t> pixels(EngineFixture::Width * EngineFixture::Height);
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = (columns >> (i % EngineFixture::Width) & 1) != 0 ? 5 : 0;
        return pixels;
    }

    // Needs a frame on show, since an empty optional is dereferenced otherwise; call it after
    // PlayToEnd or ShowNextFrame.
    QRegion Frame() const { return *FDirector->Engine()->CurrentRegion(); }
    // Moves the bulb's own region to the top right corner of a stage StageSize wide: with a bulb
    // 20 wide, by 128 - 20 = 108. It does not follow a resize, so a test that resizes the stage
    // has to shift the region itself.
    QRegion BulbShape() const {
        return FStage->Bulb()->BulbRegion().translated(StageSize - FStage->Bulb()->width(), 0);
    }
    // What the window shows and answers clicks on.
    QRegion Visible() const { return FStage->mask() & FStage->rect(); }

    // Waits until every queued reshaping has reached the window.
    void WaitForShape(const QRegion& expected) {
        // qWaitFor processes events while it waits, which is what lets the posted reshaping
        // arrive. The check after it compares the window's real mask, not just the region the
        // stage reports.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return SameRegion(FStage->StageRegion(), expected); }, 30000));
        EXPECT_TRUE(SameRegion(Visible(), expected));
    }

    QTemporaryDir FFolder;
    // Declared before the stage, which holds a pointer to it, so that it would also be destroyed
    // after the stage if TearDown had not done so already.
    std::unique_ptr<TAssistantDirector> FDirector;
    std::unique_ptr<TAssistantStage> FStage;
    // Set by the engine's callbacks. Being declared last, the two events are destroyed first, so
    // the director has to be gone by then, which TearDown sees to.
    TEvent FFrameShown{false};
    TEvent FPlayEnded{false};
};

TEST_F(StageTest, IsANonActivatingToolWindowOnTopThatStartsHiddenDraggableAndAlwaysOnTop) {
    const Qt::WindowFlags flags = FStage->windowFlags();
    // testFlag wants all the bits of a value set, so Qt::Tool, which combines several bits, is not
    // satisfied by a plain window.
    for (Qt::WindowType flag : {Qt::Tool, Qt::FramelessWindowHint, Qt::WindowDoesNotAcceptFocus,
                                Qt::WindowStaysOnTopHint})
        EXPECT_TRUE(flags.testFlag(flag)) << flag;
    EXPECT_TRUE(FStage->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_FALSE(FStage->Shown());
    EXPECT_FALSE(FStage->isVisible());
    EXPECT_TRUE(FStage->Draggable());
    EXPECT_TRUE(FStage->AlwaysOnTop());
    EXPECT_FALSE(FStage->Dragging());
    EXPECT_FALSE(FStage->Bulb()->Shown());
}

TEST_F(StageTest, WithoutAFrameTheShownStageHasNoShapeAtAll) {
    FStage->SetShown(true);
    EXPECT_TRUE(FStage->Shown());
    EXPECT_TRUE(FStage->isVisible());
    EXPECT_TRUE(FStage->StageRegion().isEmpty());
    // An empty mask would be no mask in Qt, the whole window.
    EXPECT_FALSE(FStage->mask().isEmpty());
    // The mask is not empty, yet has nothing in common with the window's rectangle: that is how a
    // shown stage can have no visible or clickable point.
    EXPECT_TRUE(Visible().isEmpty());

    FStage->Bulb()->SetShown(true);
    EXPECT_TRUE(Visible().isEmpty()) << "the bulb alone does not give the stage a shape";
}

TEST_F(StageTest, ShapeIsTheFrameOnShowPlusTheBulbWhileTheBulbIsShown) {
    FStage->UpdateStageRegion();
    EXPECT_TRUE(FStage->StageRegion().isEmpty()) << "no window yet: nothing to reshape";
    PlayToEnd();
    FStage->SetShown(true);
    WaitForShape(Frame());
    // Without this the comparison above could pass with two empty regions and prove nothing.
    ASSERT_FALSE(Frame().isEmpty());

    FStage->Bulb()->SetShown(true);
    WaitForShape(Frame() + BulbShape());
    EXPECT_TRUE(SameRegion(Visible() & BulbShape(), BulbShape()));

    FStage->Bulb()->SetShown(false);
    WaitForShape(Frame());
}

TEST_F(StageTest, AStageShownWithTheBulbAlreadyShownHasTheBulbInItsCorner) {
    PlayToEnd();
    FStage->Bulb()->SetShown(true);
    FStage->SetShown(true);
    // 128 - 20 = 108. No events are processed between showing the stage and these checks, so the
    // bulb's place and the shape have to be set within SetShown itself.
    EXPECT_EQ(FStage->Bulb()->pos(), QPoint(StageSize - 20, 0));
    EXPECT_TRUE(SameRegion(Visible(), Frame() + BulbShape())) << "shaped before it was shown";
}

TEST_F(StageTest, EveryFramePlayedReshapesTheStageFromTheEngineThread) {
    FStage->SetShown(true);
    PlayToEnd();
    // The frames were played while this thread waited; their shapes arrive as posted.
    WaitForShape(Frame());
    const QRegion last = Frame();
    // The last frame's shape differs from the first one's, so a stage that had stopped following
    // after the first frame could not have passed the wait above.
    EXPECT_FALSE(SameRegion(last, FDirector->Engine()->FrameRegion(0)));
}

TEST_F(StageTest, ReshapingsFromAnotherThreadCoalesceIntoOnePostedUpdate) {
    // Frames of two shapes in turn, each shown by the engine thread while this thread hears
    // nothing.
    Open({StepAnimation(
        {Pixels(0b0110), Pixels(0b1001), Pixels(0b0110), Pixels(0b1001), Pixels(0b0110)})});
    FStage->SetShown(true);
    FStage->Bulb()->SetShown(true);
    const QRegion before = FStage->StageRegion();
    TPostCounter posts;
    // The plays show frames 0 to 3. ShowNextFrame blocks without processing events, so four
    // requests to reshape pile up before the first can be applied.
    for (int f = 0; f < 4; ++f)
        ShowNextFrame();
    EXPECT_TRUE(SameRegion(FStage->StageRegion(), before)) << "nothing applied yet";
    QCoreApplication::processEvents();
    // The four requests were delivered as a single call, and that call took the shape current at
    // delivery, frame 3, rather than the one current when it was posted.
    EXPECT_EQ(posts.Count, 1);
    EXPECT_TRUE(SameRegion(Visible(), Frame() + BulbShape()));
    EXPECT_TRUE(SameRegion(Frame(), FDirector->Engine()->FrameRegion(3)));

    ShowNextFrame(); // the first shape again, which the bulb's reshaping below overtakes
    // Hiding the bulb on this thread reshapes the stage directly while the engine's request is
    // still queued. The late request must not bring back a shape that includes the bulb.
    FStage->Bulb()->SetShown(false);
    QCoreApplication::processEvents();
    EXPECT_TRUE(SameRegion(Visible(), Frame())) << "a stale posted shape came back";
    EXPECT_TRUE(SameRegion(Frame(), FDirector->Engine()->FrameRegion(4)));
}

// Only what changed from one frame to the next reaches the window: a new shape only when the
// frame's shape differs from the last one given (also from another animation's frame of the
// same shape), a repaint only of the pixels that changed, and nothing at all, not even a
// posted call, for a frame just like the one before.
TEST_F(StageTest, AFrameWithThePreviousFramesShapeSetsNoNewShape) {
    const std::vector<uint8_t> first = Pixels(0b0110);
    std::vector<uint8_t> recoloured = first;
    // Row 1, column 2 lies in an opaque column, so its colour goes from 5 to 9 and the shape stays
    // the same.
    recoloured[1 * EngineFixture::Width + 2] = 9;
    const std::vector<uint8_t> other = Pixels(0b0011);
    Open({StepAnimation({first, recoloured, recoloured, other}), StepAnimation({other, first})});
    FStage->SetShown(true);
    Settle();
    QRegion painted;
    TPaintRecorder paints(FStage.get(), painted);
    struct TStep {
        int Animation; // loaded before the frame is shown; 0 = go on
        bool NewShape;
        int Posts;
        QRect Repainted;
    };
    // Step 1 changes the one pixel at (2, 1), and step 2 shows the same pixels again. Step 3 goes
    // from columns 1 and 2 to columns 0 and 1: column 2 changes as well but is cut off by the new
    // mask, which leaves columns 0 and 1. Step 4 shows identical pixels from another animation, so
    // loading alone must cause no work. Step 5 goes back to columns 1 and 2.
    const TStep steps[] = {
        {1, true, 1, QRect(1, 0, 2, 3)}, // the first frame over the empty bitmap
        {0, false, 1, QRect(2, 1, 1, 1)}, {0, false, 0, QRect()},
        {0, true, 1, QRect(0, 0, 2, 3)}, // painting keeps inside the new shape
        {2, false, 0, QRect()},          // the same frame, first of another animation
        {0, true, 1, QRect(1, 0, 2, 3)},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(testing::Message() << "step " << i);
        if (steps[i].Animation != 0) {
            // Loading here relies on ShowNextFrame having waited until the previous play ended.
            ASSERT_TRUE(FDirector->Engine()->LoadAnimation(uint16_t(steps[i].Animation)));
        }
        // The stage's count runs on from step to step, so the difference is what this step caused.
        const int shapes = FStage->ShapesGiven();
        painted = QRegion();
        TPostCounter posts;
        ShowNextFrame();
        Settle();
        EXPECT_EQ(FStage->ShapesGiven() - shapes, steps[i].NewShape ? 1 : 0);
        EXPECT_EQ(posts.Count, steps[i].Posts);
        // An unpainted step leaves the region empty, and its bounding rectangle then equals the
        // default QRect() in the table.
        EXPECT_EQ(painted.boundingRect(), steps[i].Repainted);
        EXPECT_TRUE(SameRegion(Visible(), Frame()));
    }
}

TEST_F(StageTest, ShowAndHideFromAnotherThreadArePostedAndShowOnce) {
    int shows = 0;
    int hides = 0;
    FStage->OnShow = [&](TAssistantStage*) { ++shows; };
    FStage->OnHide = [&](TAssistantStage*) { ++hides; };
    PlayToEnd();

    // Two equal calls in a row from a worker must lead to a single OnShow. After the join both
    // have returned, yet no event has been processed, so the window must still be hidden.
    std::thread([this] {
        FStage->SetShown(true);
        FStage->SetShown(true);
    }).join();
    EXPECT_TRUE(FStage->Shown()) << "set at once by the calling thread";
    EXPECT_FALSE(FStage->isVisible()) << "the window changes only on the GUI thread";
    EXPECT_TRUE(QTest::qWaitFor([&] { return FStage->isVisible(); }, 30000));
    WaitForShape(Frame());
    // A third call, now on the GUI thread with the window already visible, must not report another
    // show.
    FStage->SetShown(true);
    EXPECT_EQ(shows, 1);

    std::thread([this] { FStage->SetShown(false); }).join();
    EXPECT_FALSE(FStage->Shown());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !FStage->isVisible(); }, 30000));
    EXPECT_EQ(hides, 1);
}

TEST_F(StageTest, LosingActivationDropsOnlyAStageThatIsNotAlwaysOnTopAndKeepsItsWindow) {
    FStage->SetShown(true);
    // A widget has a window handle once its native window exists, so the stage is shown first.
    QWindow* window = FStage->windowHandle();
    ASSERT_NE(window, nullptr);
    const WId id = window->winId();
    struct TCase {
        bool AlwaysOnTop;
        bool OnTopWhileInactive;
    };
    for (const TCase& c : {TCase{true, true}, TCase{false, false}}) {
        FStage->SetAlwaysOnTop(c.AlwaysOnTop);
        SetAppActive(false);
        EXPECT_FALSE(FStage->AppActive());
        EXPECT_EQ(window->flags().testFlag(Qt::WindowStaysOnTopHint), c.OnTopWhileInactive);
        // The flag is checked on the native window and on the widget, which must agree.
        // QWidget::setWindowFlags would hide the widget, so the visibility, handle and id checks
        // below show that the flag was changed in place.
        EXPECT_EQ(FStage->windowFlags().testFlag(Qt::WindowStaysOnTopHint), c.OnTopWhileInactive);
        SetAppActive(true);
        EXPECT_TRUE(window->flags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_TRUE(FStage->isVisible());
        EXPECT_EQ(FStage->windowHandle(), window) << "the window was made anew";
        EXPECT_EQ(window->winId(), id);
    }

    // Showing puts the stage back into the stay-on-top band whatever dropped it.
    SetAppActive(false);
    FStage->SetShown(false);
    // The last case left AlwaysOnTop off, and the application is still inactive here, so it is the
    // showing itself that restores the flag.
    FStage->SetShown(true);
    EXPECT_TRUE(FStage->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(StageTest, ResizingMovesTheBulbToTheNewTopRightCorner) {
    PlayToEnd();
    FStage->SetShown(true);
    FStage->Bulb()->SetShown(true);
    FStage->resize(200, 90);
    // 200 - 20 = 180. BulbShape still reckons with a width of 128, so the next line shifts the
    // bulb's region by 180 itself.
    EXPECT_EQ(FStage->Bulb()->pos(), QPoint(180, 0));
    WaitForShape(Frame() + FStage->Bulb()->BulbRegion().translated(180, 0));
}

TEST_F(StageTest, DockingMakesAChildWindowAndUndockingATopLevelOneAgain) {
    QWidget site;
    site.resize(300, 300);
    site.show();
    FStage->SetShown(true);
    FStage->SetParentWindow(&site);
    EXPECT_EQ(FStage->ParentWindow(), &site);
    EXPECT_FALSE(FStage->isWindow());
    EXPECT_TRUE(FStage->isVisible());
    // Undocking also has to happen before site goes out of scope: a QWidget deletes its children,
    // while the stage belongs to FStage.
    FStage->SetParentWindow(nullptr);
    EXPECT_TRUE(FStage->isWindow());
    EXPECT_TRUE(FStage->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(FStage->windowFlags().testFlag(Qt::Tool));
    EXPECT_TRUE(FStage->isVisible());
}

// The stage's mouse handling, fed with events as the window system would deliver them.
class StageMouseTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        // Puts the stage at FStart, from which the drag helper works out its global positions.
        FStage->move(100, 100);
        FStage->SetShown(true);
        FStage->OnDragStart = [this](TAssistantStage* s) { Log(s, "start"); };
        FStage->OnDragging = [this](TAssistantStage* s) { Log(s, "dragging"); };
        FStage->OnDragStop = [this](TAssistantStage* s) { Log(s, "stop"); };
        FStage->OnClick = [this](TAssistantStage* s) { Log(s, "click"); };
        FStage->OnDblClick = [this](TAssistantStage* s) { Log(s, "dblclick"); };
    }

    // Repeats of the same event are folded into one entry, so the number of moves in a drag does
    // not matter: three of them still read start, dragging, stop.
    void Log(TAssistantStage* sender, const std::string& what) {
        EXPECT_EQ(sender, FStage.get());
        if (FEvents.empty() || FEvents.back() != what)
            FEvents.push_back(what);
        if (what == "dragging") {
            EXPECT_TRUE(FStage->Dragging());
        }
    }

    void Send(QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The global position comes from where the stage is now. While a drag moves the stage,
        // callers therefore start from a global point and map it back to a local one.
        const QPoint global = FStage->mapToGlobal(local);
        QMouseEvent event(type, local, global, button, buttons, modifiers);
        // sendEvent calls the stage's handler directly, so its effect can be checked on the next
        // line without processing events.
        QApplication::sendEvent(FStage.get(), &event);
    }

    // Press at (10, 10), move the mouse by (30, 20) in three steps with the left button held,
    // release.
    void DragBy30And20(Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        Send(QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton, modifiers);
        for (int step = 1; step <= 3; ++step) {
            // The mouse goes to (120, 116), (130, 123) and (140, 130), the thirds of 20 being
            // rounded down to 6, 13 and 20. It was pressed at (110, 110), which makes (30, 20) in
            // all.
            const QPoint global = FStart + QPoint(10 + 10 * step, 10 + 20 * step / 3);
            Send(QEvent::MouseMove, FStage->mapFromGlobal(global), Qt::NoButton, Qt::LeftButton,
                 modifiers);
        }
        // The release comes where the last move ended, so it adds nothing to the distance.
        const QPoint end = FStage->mapFromGlobal(FStart + QPoint(40, 30));
        Send(QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton, modifiers);
    }

    QPoint FStart{100, 100};
    std::vector<std::string> FEvents;
};

TEST_F(StageMouseTest, ALeftButtonDragWithoutModifiersMovesTheStage) {
    DragBy30And20();
    EXPECT_EQ(FStage->pos(), FStart + QPoint(30, 20));
    EXPECT_EQ(FEvents, (std::vector<std::string>{"start", "dragging", "stop"}));
    EXPECT_FALSE(FStage->Dragging());
}

TEST_F(StageMouseTest, ModifiersOrAStageThatIsNotDraggableMoveNothing) {
    struct TCase {
        const char* Name;
        Qt::KeyboardModifiers Modifiers;
        bool Draggable;
    };
    for (const TCase& c :
         {TCase{"ctrl", Qt::ControlModifier, true}, TCase{"shift", Qt::ShiftModifier, true},
          TCase{"alt", Qt::AltModifier, true}, TCase{"not draggable", Qt::NoModifier, false}}) {
        FEvents.clear();
        FStage->SetDraggable(c.Draggable);
        DragBy30And20(c.Modifiers);
        EXPECT_EQ(FStage->pos(), FStart) << c.Name;
        // The mouse travelled just as far as in a drag, but since no drag began, the release
        // counts as a click.
        EXPECT_EQ(FEvents, std::vector<std::string>{"click"}) << c.Name;
    }
}

TEST_F(StageMouseTest, AClickWithoutMovingIsAClickAndARightClickOpensThePopup) {
    Send(QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, {10, 10}, Qt::LeftButton, Qt::NoButton);
    Send(QEvent::MouseButtonDblClick, {10, 10}, Qt::LeftButton, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, {10, 10}, Qt::LeftButton, Qt::NoButton);
    // Qt sends the second press of a double click as MouseButtonDblClick in place of a press; the
    // release after it is reported as a click again, hence the second click.
    EXPECT_EQ(FEvents, (std::vector<std::string>{"click", "dblclick", "click"}));

    std::optional<QPoint> popup;
    FStage->OnPopup = [&](TAssistantStage*, const QPoint& pos) { popup = pos; };
    QContextMenuEvent menu(QContextMenuEvent::Mouse, {5, 6}, FStage->mapToGlobal(QPoint(5, 6)));
    QApplication::sendEvent(FStage.get(), &menu);
    // The handler gets global coordinates: (5, 6) on a stage at (100, 100) is (105, 106).
    EXPECT_EQ(popup, FStage->mapToGlobal(QPoint(5, 6)));
    EXPECT_EQ(FStage->pos(), FStart);
}

TEST_F(StageMouseTest, AClickOfAnyButtonWhileTheApplicationIsInactiveOnlyWakesIt) {
    std::optional<QPoint> popup;
    FStage->OnPopup = [&](TAssistantStage*, const QPoint& pos) { popup = pos; };
    QMenu menu;
    FStage->SetPopupMenu(&menu);
    int bulbClicks = 0;
    FStage->Bulb()->SetOnClick([&](THintBulb*) { ++bulbClicks; });
    FStage->Bulb()->SetShown(true);
    // The bulb is a widget of its own with its own handlers, so its events are sent to it and not
    // through Send, which addresses the stage.
    const auto clickBulb = [&] {
        QWidget* bulb = FStage->Bulb();
        const QPoint at = bulb->rect().center();
        QMouseEvent press(QEvent::MouseButtonPress, at, bulb->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bulb, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, bulb->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(bulb, &release);
    };
    // A right click as X11 delivers it: the press, the context menu, the release.
    const auto rightClick = [&] {
        Send(QEvent::MouseButtonPress, {5, 6}, Qt::RightButton, Qt::RightButton);
        QContextMenuEvent context(QContextMenuEvent::Mouse, {5, 6},
                                  FStage->mapToGlobal(QPoint(5, 6)));
        QApplication::sendEvent(FStage.get(), &context);
        Send(QEvent::MouseButtonRelease, {5, 6}, Qt::RightButton, Qt::NoButton);
    };

    // The hand-made events do not activate the application, so it stays inactive for all three
    // gestures, and none of them may have an effect.
    SetAppActive(false);
    DragBy30And20();
    rightClick();
    clickBulb();
    EXPECT_EQ(FStage->pos(), FStart);
    EXPECT_TRUE(FEvents.empty());
    EXPECT_FALSE(popup);
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(bulbClicks, 0);

    // The same gestures now work, which shows that the silence above came from the inactive state
    // and not from badly made events.
    SetAppActive(true);
    DragBy30And20();
    EXPECT_EQ(FStage->pos(), FStart + QPoint(30, 20));
    rightClick();
    EXPECT_TRUE(popup);
    EXPECT_TRUE(menu.isVisible());
    menu.hide();
    clickBulb();
    EXPECT_EQ(bulbClicks, 1);
}

TEST_F(StageMouseTest, ADragWhoseReleaseWasLostEndsWithTheNextMoveOrPress) {
    // A wait that drops input eats the release that arrives while OnDragStart runs.
    FStage->OnDragStart = [this](TAssistantStage* s) {
        Log(s, "start");
        const QPoint at(40, 30);
        // postEvent takes ownership of the event, so it has to be allocated with new. It waits in
        // the queue until the wait below takes it out.
        QCoreApplication::postEvent(s, new QMouseEvent(QEvent::MouseButtonRelease, at,
                                                       s->mapToGlobal(at), Qt::LeftButton,
                                                       Qt::NoButton, Qt::NoModifier));
        // Nobody sets this event, so the wait lasts its full 50 ms and meets the posted release.
        TEvent never;
        WaitWithMessages(never, 50);
    };
    const auto pressAndStart = [&] {
        Send(QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
        Send(QEvent::MouseMove, {20, 15}, Qt::NoButton, Qt::LeftButton);
        // A fatal failure here leaves just the lambda; the test itself goes on.
        ASSERT_TRUE(FStage->Dragging());
    };

    pressAndStart();
    const QPoint dragged = FStage->pos();
    // A move with no button held shows that the release was missed: the drag ends where the stage
    // stands instead of following the mouse to (60, 60).
    Send(QEvent::MouseMove, {60, 60}, Qt::NoButton, Qt::NoButton);
    EXPECT_FALSE(FStage->Dragging());
    EXPECT_EQ(FStage->pos(), dragged) << "a move without the button dragged the frog";
    EXPECT_EQ(FEvents, (std::vector<std::string>{"start", "dragging", "stop"}));

    FEvents.clear();
    pressAndStart();
    // The press does two things: it ends the drag left over, and it starts a new click of its own,
    // which the release below completes.
    Send(QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_FALSE(FStage->Dragging());
    Send(QEvent::MouseButtonRelease, {10, 10}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(FEvents, (std::vector<std::string>{"start", "dragging", "stop", "click"}));
}

TEST_F(StageMouseTest, ThePopupMenuTakesTheStagesLayoutDirection) {
    QMenu menu;
    FStage->setLayoutDirection(Qt::RightToLeft);
    FStage->SetPopupMenu(&menu);
    EXPECT_EQ(menu.layoutDirection(), Qt::RightToLeft);
    // The menu is already set here, so the stage has to pass on later changes of direction as well
    // as the one it had when the menu was given.
    FStage->setLayoutDirection(Qt::LeftToRight);
    EXPECT_EQ(menu.layoutDirection(), Qt::LeftToRight);
}

} // namespace

namespace {

// The stage against the application's other windows, through the window system's events.
class StageWindowsTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        FMain.setWindowTitle("main");
        FMain.setGeometry(300, 300, 200, 100);
        FMain.show();
        // The main window is made active before the stage appears, so that there is a window to
        // give the activation back to. The windows are placed apart so that they do not cover one
        // another.
        FMain.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&FMain));
        FStage->move(10, 10);
        FStage->SetShown(true);
    }

    QWidget FMain;
};

TEST_F(StageWindowsTest, AnActivatedStageGivesTheActivationBack) {
    QWidget other;
    other.setGeometry(600, 300, 100, 100);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // The event tells the stage that it was activated without the window system having moved the
    // activation, so the stage's answer can be tested on its own.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(FStage.get(), &activate);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&other)) << "not the window that had it";

    // With the window that was last active hidden, the stage has to fall back on another one of
    // the application.
    other.hide();
    QApplication::sendEvent(FStage.get(), &activate);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&FMain)) << "the main window when that one is gone";
}

} // namespace
