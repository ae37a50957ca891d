// SPDX-License-Identifier: GPL-3.0-or-later
#include "balloon/TAssistantBalloon.h"

#include "FocusedMain.h"
#include "ProcessEvents.h"
#include "stage/TAssistantStage.h"
#include "widgets/TModalScope.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>

namespace {

// The symmetric difference holds the pixels that are in one region but not in both, so an empty
// result means the same shape however the rectangles were put together. Two empty regions count as
// the same.
bool SameRegion(const QRegion& a, const QRegion& b) {
    return (a ^ b).isEmpty();
}

// A balloon with content of 200 x 80 beside a shown stage, and a main window with a focused
// line edit, as the application has them.
class BalloonTest : public ::testing::Test {
protected:
    // The edit gets the focus before anything else is shown, so a modal loop has a focus holder to
    // give it back to. The stage is placed and handed over before a test shows the balloon,
    // because the expected positions are worked out from it.
    void SetUp() override {
        FEdit = ShowWithFocusedEdit(FMain);
        ProcessEventsUntil([&] { return FEdit->hasFocus(); }, 2000);
        FStage.setGeometry(300, 300, 128, 128);
        FStage.SetShown(true);
        FBalloon.SetStage(&FStage);
        // The effect frames are checked against this size: 200 x 80 puts their centre at (100,
        // 40).
        FBalloon.ClientPanel->resize(200, 80);
        // WaitShown and WhenModal watch this count. A test that replaces the handler has to raise
        // FShows itself or do without both helpers.
        FBalloon.OnBalloonShow = [this](QObject* sender) {
            EXPECT_EQ(sender, &FBalloon);
            ++FShows;
        };
        FBalloon.OnBalloonHide = [this](QObject*) { ++FHides; };
    }

    // Runs fn inside the balloon's modal loop, once the balloon has appeared.
    void WhenModal(std::function<void()> fn) {
        // Taken at the call, so a show counted earlier in the same test does not pass for the one
        // being waited for.
        const int before = FShows;
        // Call this before the blocking dialog call: the zero timer fires once that call processes
        // events. The lambda holds copies of fn and before, since WhenModal has returned by then,
        // but whatever fn captures by reference must outlive the modal call.
        QTimer::singleShot(0, [this, fn, before] {
            ProcessEventsUntil([&] { return FBalloon.InModalLoop() && FShows > before; });
            // Put off by another timer so that fn runs after this wait has unwound, not nested
            // inside it. It is started even if the wait gave up.
            QTimer::singleShot(20, fn);
        });
    }

    // Call it after the show request and before other event processing: the count is read on
    // entry, so a show already reported is not seen and the wait runs out.
    bool WaitShown() {
        const int before = FShows;
        return ProcessEventsUntil([&] { return FShows > before; }, 5000);
    }

    QWidget FMain;
    QLineEdit* FEdit = nullptr;
    TAssistantStage FStage{nullptr};
    // Declared after the stage it points to, so it is destroyed first.
    TAssistantBalloon FBalloon;
    // Goes up when the show handler runs, at the end of the appearing effect; Shown() is already
    // true before that.
    int FShows = 0;
    int FHides = 0;
};

TEST_F(BalloonTest, CreatedHiddenWithTheOptionsWired) {
    EXPECT_EQ(FBalloon.Kind(), bkNone);
    EXPECT_FALSE(FBalloon.Thought());
    EXPECT_FALSE(FBalloon.Shown());
    EXPECT_TRUE(FBalloon.ClientPanel->isHidden());
    EXPECT_TRUE(FBalloon.isWindow());
    EXPECT_TRUE(FBalloon.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(FBalloon.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(IsUsableUnderModal(&FBalloon));
    // A new font reaches the window through the change hook.
    TFont font = FBalloon.BalloonOptions().Font();
    // This changes the local copy; the balloon takes it over in SetFont, and the height of 23 then
    // comes back as the window font's pixel size.
    font.SetHeight(23);
    FBalloon.BalloonOptions().SetFont(font);
    EXPECT_EQ(FBalloon.font().pixelSize(), 23);
    EXPECT_TRUE(FBalloon.Title->font().bold());
}

TEST_F(BalloonTest, AppearsWithGrowingOutlinesThenTheWholeBalloon) {
    std::vector<std::pair<qint64, QRegion>> shapes;
    QElapsedTimer clock;
    // Replaces the fixture's handler, so it has to count the show that the wait below looks for.
    // The content must already be visible when the handler runs.
    FBalloon.OnBalloonShow = [&](QObject*) {
        ++FShows;
        EXPECT_FALSE(FBalloon.ClientPanel->isHidden());
    };
    FBalloon.ShowActivate();
    EXPECT_TRUE(FBalloon.Shown());
    EXPECT_NE(FBalloon.AppearTimer(), 0);
    // Nothing of the window shows until the effect begins.
    EXPECT_EQ(FBalloon.mask().boundingRect().bottomRight(), QPoint(-1, -1));
    EXPECT_TRUE(FBalloon.ClientPanel->isHidden());
    clock.start();
    // Starts from the mask set before the effect, so that one is not recorded as a change.
    QRegion last = FBalloon.mask();
    ASSERT_TRUE(ProcessEventsUntil(
        [&] {
            if (!SameRegion(FBalloon.mask(), last)) {
                last = FBalloon.mask();
                shapes.emplace_back(clock.elapsed(), last);
            }
            return FShows > 0;
        },
        5000));
    // The clock started after ShowActivate returned, so the effect itself has to take at least
    // this many milliseconds.
    EXPECT_GE(clock.elapsed(), 150);
    EXPECT_TRUE(SameRegion(FBalloon.mask(), FBalloon.Geometry().Outline));
    EXPECT_EQ(FBalloon.AppearTimer(), 0);
    // The balloon stands above the stage with its arrow down to it.
    EXPECT_EQ(FBalloon.Placement(), bpAboveLeft);
    EXPECT_EQ(FBalloon.geometry(), FBalloon.WindowRect().ToQRect());
    EXPECT_EQ(FBalloon.ClientPanel->pos(), QPoint(3, 3));
}

TEST_F(BalloonTest, EffectFramesAreOnePixelOutlinesInsideTheBody) {
    // The frames are seen from inside the wait of the effect, through a timer of the thread.
    std::vector<QRegion> frames;
    QTimer probe;
    probe.setInterval(2);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const QRegion shape = FBalloon.mask();
        // Skips the mask from before the effect, which is at most one pixel wide, the final
        // outline, and a frame already seen on the previous tick. What is left is one entry for
        // each effect frame.
        if (shape.boundingRect().width() > 1 && !SameRegion(shape, FBalloon.Geometry().Outline) &&
            (frames.empty() || !SameRegion(frames.back(), shape)))
            frames.push_back(shape);
    });
    probe.start();
    FBalloon.ShowActivate();
    ASSERT_TRUE(WaitShown());
    // Has to stop the test on a mismatch, because the loop below indexes the frames without
    // checking.
    ASSERT_EQ(frames.size(), 4u);
    for (int i = 1; i <= 4; ++i) {
        // Each frame grows by a fifth of the content, 40 x 16, around the centre (100, 40). Frame
        // 1 is 40 x 16 at (80, 32) and frame 4 is 160 x 64 at (20, 8); a fifth step would be the
        // full 200 x 80.
        const QRect r(100 - 20 * i, 40 - 8 * i, 40 * i, 16 * i);
        // Cutting out the rectangle shrunk by one pixel on each side leaves a ring. For frame 1
        // that is 40 x 16 less 38 x 14.
        EXPECT_TRUE(SameRegion(frames[i - 1], QRegion(r) - QRegion(r.adjusted(1, 1, -1, -1))))
            << "frame " << i;
    }
}

TEST_F(BalloonTest, PaintsTheFillWithAOnePixelOutlineInTheBorderColour) {
    FBalloon.BalloonOptions().SetBorderColor(QColor(0, 0, 0xFF));
    FBalloon.ShowNoActivate();
    ASSERT_TRUE(WaitShown());
    // grab renders the widget into a pixmap, so the colours do not depend on what else is on the
    // screen.
    const QImage image = FBalloon.grab().toImage();
    const QRgb fill = FBalloon.BalloonOptions().Color().rgb();
    const QRgb border = qRgb(0, 0, 0xFF);
    const int middle = FBalloon.Geometry().Body.Width() / 2;
    // Bottom is exclusive, so the last row of the body is one less.
    const int bottom = FBalloon.Geometry().Body.Bottom - 1;
    EXPECT_EQ(image.pixel(middle, 0), border);
    EXPECT_EQ(image.pixel(middle, 1), fill);
    EXPECT_EQ(image.pixel(middle, bottom), border);
    EXPECT_EQ(image.pixel(middle, bottom - 1), fill);
    EXPECT_EQ(image.pixel(0, 40), border);
    EXPECT_EQ(image.pixel(1, 40), fill);
}

TEST_F(BalloonTest, SuspendAndResumeComeBackAtOnceBesideTheStage) {
    FBalloon.ShowNoActivate();
    ASSERT_TRUE(WaitShown());
    FBalloon.SetSuspended(true);
    EXPECT_TRUE(FBalloon.isHidden());
    EXPECT_FALSE(FBalloon.Shown());
    // Moved while suspended, so the resume has to work out the placement again: 300 + 128 gives
    // the right edge 428 and 400 + 128 the bottom edge 528.
    FStage.move(300, 400);
    FBalloon.SetSuspended(false);
    EXPECT_TRUE(FBalloon.isVisible());
    EXPECT_TRUE(FBalloon.Shown());
    EXPECT_EQ(FBalloon.AppearTimer(), 0);
    EXPECT_FALSE(FBalloon.ClientPanel->isHidden());
    EXPECT_EQ(FBalloon.Geometry().Layout.Stage, (TRect{300, 400, 428, 528}));
    EXPECT_EQ(FBalloon.geometry().left(), 300);
    EXPECT_TRUE(SameRegion(FBalloon.mask(), FBalloon.Geometry().Outline));
    // Leaves time for an effect started by mistake to finish and count a second show. Suspending
    // and resuming must raise neither the show nor the hide handler.
    ProcessEventsFor(250);
    EXPECT_EQ(FShows, 1);
    EXPECT_EQ(FHides, 0);
}

TEST_F(BalloonTest, SuspendedWhileHiddenStaysHidden) {
    // With no content shown before, the resume has nothing to bring back.
    FBalloon.SetSuspended(true);
    FBalloon.SetSuspended(false);
    EXPECT_FALSE(FBalloon.Shown());
    EXPECT_TRUE(FBalloon.isHidden());
    // A show while suspended only marks content, which the resume then shows.
    FBalloon.SetSuspended(true);
    FBalloon.ShowNoActivate();
    EXPECT_TRUE(FBalloon.isHidden());
    FBalloon.SetSuspended(false);
    EXPECT_TRUE(FBalloon.isVisible());
}

TEST_F(BalloonTest, HiddenForGoodClearsTheContent) {
    FBalloon.ShowNoActivate();
    ASSERT_TRUE(WaitShown());
    // Unlike suspending, Close raises the hide handler and resets the content panel, the focus
    // control and the geometry.
    FBalloon.Close();
    EXPECT_FALSE(FBalloon.Shown());
    EXPECT_EQ(FHides, 1);
    EXPECT_TRUE(FBalloon.ClientPanel->isHidden());
    EXPECT_EQ(FBalloon.FocusControl(), nullptr);
    EXPECT_EQ(FBalloon.Geometry().Body.Left, 0);
}

TEST_F(BalloonTest, ShownFromAnotherThreadByPosting) {
    std::thread worker([&] { FBalloon.ShowBalloon(true); });
    // The main thread processes no events while it waits here, so ShowBalloon must return without
    // waiting for it. That is why the balloon counts as shown while its window is still hidden.
    worker.join();
    EXPECT_TRUE(FBalloon.Shown());
    EXPECT_TRUE(FBalloon.isHidden());
    ASSERT_TRUE(WaitShown());
    EXPECT_TRUE(FBalloon.isVisible());
    std::thread hider([&] { FBalloon.ShowBalloon(false); });
    hider.join();
    ProcessEventsUntil([&] { return FBalloon.isHidden(); }, 2000);
    EXPECT_TRUE(FBalloon.isHidden());
    // The window system's hide, not the form's: the content stays.
    EXPECT_EQ(FHides, 0);
}

TEST_F(BalloonTest, EscapeClosesUnlessAMessageHasButtons) {
    FBalloon.SetKind(bkTips);
    FBalloon.ShowActivate();
    ASSERT_TRUE(WaitShown());
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Sent to the native window rather than the widget, so the key takes the route of real
    // keyboard input.
    QCoreApplication::sendEvent(FBalloon.windowHandle(), &esc);
    EXPECT_FALSE(FBalloon.Shown());

    // Set up before MessageDlg, which blocks until the result is set. Escape must leave the
    // message standing, and the explicit mrOk then ends it.
    WhenModal([&] {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(FBalloon.windowHandle(), &key);
        EXPECT_TRUE(FBalloon.Shown());
        FBalloon.SetModalResult(mrOk);
    });
    EXPECT_EQ(FBalloon.MessageDlg("Hi", mtInformation, {mbOK}, 0), mrOk);
}

TEST_F(BalloonTest, ClickClosesANonActivatedBalloonWithoutFocus) {
    auto click = [&] {
        const QPointF p(20, 20);
        QMouseEvent press(QEvent::MouseButtonPress, p, FBalloon.mapToGlobal(p), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(FBalloon.windowHandle(), &press);
    };
    FBalloon.ShowNoActivate();
    ASSERT_TRUE(WaitShown());
    EXPECT_TRUE(FBalloon.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    click();
    EXPECT_FALSE(FBalloon.Shown());

    // Owned by the panel. It is made the focus control after the first click, because closing
    // clears the focus control.
    auto* input = new QLineEdit(FBalloon.ClientPanel);
    FBalloon.SetFocusControl(input);
    FBalloon.ShowNoActivate();
    ASSERT_TRUE(WaitShown());
    click();
    EXPECT_TRUE(FBalloon.Shown());
}

// The controls of a balloon shown before stay its focus widget once hidden; a hint that comes
// after them still goes with a click.
TEST_F(BalloonTest, ClickClosesAHintShownAfterAMessageOrAQueryHadTheFocus) {
    const QPointF p(20, 20);
    QMouseEvent press(QEvent::MouseButtonPress, p, p, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    const std::function<void()> before[] = {
        [this] {
            WhenModal([this] { FBalloon.SetModalResult(mrOk); });
            FBalloon.MessageDlg("Hi", mtInformation, {mbOK}, 0);
        },
        [this] {
            WhenModal([this] { FBalloon.SetModalResult(mrOk); });
            FBalloon.QueryDlg("Name", "Who?", "frog");
        },
    };
    // Each round leaves a finished dialog behind, then shows a hint without activation and clicks
    // it. The same press event serves both rounds.
    for (const auto& show : before) {
        show();
        ASSERT_FALSE(FBalloon.Shown());
        FBalloon.ShowHintNoActivate();
        ASSERT_TRUE(WaitShown());
        QCoreApplication::sendEvent(FBalloon.windowHandle(), &press);
        EXPECT_FALSE(FBalloon.Shown());
    }
}

TEST_F(BalloonTest, ModalLoopTakesInputFromOtherWindowsAndGivesFocusBack) {
    ASSERT_TRUE(FEdit->hasFocus());
    bool checked = false;
    WhenModal([&] {
        EXPECT_FALSE(FMain.isEnabled());
        EXPECT_TRUE(FStage.isEnabled());
        EXPECT_TRUE(FBalloon.isEnabled());
        // Shows that the checks inside the loop really ran.
        checked = true;
        FBalloon.SetModalResult(mrRetry);
    });
    FBalloon.ClientPanel->show();
    FBalloon.SetKind(bkTips);
    EXPECT_EQ(FBalloon.ShowModal(), mrRetry);
    EXPECT_TRUE(checked);
    EXPECT_FALSE(FBalloon.InModalLoop());
    EXPECT_FALSE(FBalloon.Shown());
    EXPECT_TRUE(FMain.isEnabled());
    // The window system may hand the focus back later, so it is waited for.
    EXPECT_TRUE(ProcessEventsUntil([&] { return FEdit->hasFocus(); }, 2000));
}

// A result set while the balloon is still appearing (a timer, the show handler) ends the loop
// as soon as it starts; one left from an earlier loop does not.
TEST_F(BalloonTest, AResultSetWhileAppearingEndsTheLoopAtOnce) {
    // A loop the result did not end is ended with mrAbort, so the test fails instead of hanging.
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [this] {
        if (FBalloon.InModalLoop())
            FBalloon.SetModalResult(mrAbort);
    });
    guard.start(3000);
    // Set outside a loop, this is the leftover that must not come back as the answer.
    FBalloon.SetModalResult(mrNo);
    FBalloon.OnBalloonShow = [this](QObject*) { FBalloon.SetModalResult(mrIgnore); };
    FBalloon.ClientPanel->show();
    EXPECT_EQ(FBalloon.ShowModal(), mrIgnore);

    // Otherwise the handler would overwrite mrYes with mrIgnore at the end of the effect.
    FBalloon.OnBalloonShow = nullptr;
    // 30 ms falls inside the effect, which takes at least 150 ms; the hidden panel confirms it.
    QTimer::singleShot(30, [this] {
        EXPECT_FALSE(FBalloon.ClientPanel->isVisible()) << "still appearing";
        FBalloon.SetModalResult(mrYes);
    });
    guard.start(3000);
    EXPECT_EQ(FBalloon.ShowModal(), mrYes);
}

TEST_F(BalloonTest, CloseHandlingCanKeepTheLoopGoing) {
    int queries = 0;
    // The first query gives 1 > 1 and refuses; the second and third pass. So the first result is
    // turned down here, the second gets as far as OnClose, and the final Close goes through.
    FBalloon.OnCloseQuery = [&](QObject*) { return ++queries > 1; };
    WhenModal([&] {
        FBalloon.SetModalResult(mrOk); // refused: the loop goes on
        // A refused result is dealt with by the running loop, so the next step waits for a later
        // timer. By then the result must be back at mrNone.
        QTimer::singleShot(50, [&] {
            EXPECT_TRUE(FBalloon.InModalLoop());
            EXPECT_EQ(FBalloon.ModalResult(), mrNone);
            FBalloon.OnClose = [](QObject*, TCloseAction&) { throw std::runtime_error("no"); };
            FBalloon.SetModalResult(mrOk); // the handler throws: reported, the loop goes on
            QTimer::singleShot(50, [&] {
                EXPECT_TRUE(FBalloon.InModalLoop());
                // Without the throwing handler Close can finish, and closing with no result set
                // answers mrCancel.
                FBalloon.OnClose = nullptr;
                FBalloon.Close();
            });
        });
    });
    int reports = 0;
    FBalloon.OnException = [&](const std::exception&) { ++reports; };
    EXPECT_EQ(FBalloon.ShowModal(), mrCancel);
    EXPECT_EQ(reports, 1);
}

TEST_F(BalloonTest, ModalLoopAnswersCancelWhenTheApplicationQuits) {
    // A value that is not the expected answer, so the test fails if ShowModal does not return.
    TModalResult result = -1;
    // Started from within exec, so the modal loop is nested in the application's loop and quit has
    // to end both. exec cannot return before ShowModal has, so result is set by the check.
    QTimer::singleShot(0, [&] { result = FBalloon.ShowModal(); });
    QTimer::singleShot(400, [] { QCoreApplication::quit(); });
    QApplication::exec();
    EXPECT_EQ(result, mrCancel);
    EXPECT_FALSE(FBalloon.InModalLoop());
}

TEST_F(BalloonTest, StaysUsableUnderTheApplicationsModalDialog) {
    FBalloon.ShowNoActivate();
    ASSERT_TRUE(WaitShown());
    QMessageBox box(QMessageBox::Information, "Квадрель", "text", QMessageBox::Ok);
    // Fires inside the box's own loop, as ExecModal blocks. The main window must be disabled there
    // while the balloon and the stage stay enabled; done then ends the box.
    QTimer::singleShot(100, [&] {
        EXPECT_FALSE(FMain.isEnabled());
        EXPECT_TRUE(FBalloon.isEnabled());
        EXPECT_TRUE(FStage.isEnabled());
        box.done(QMessageBox::Ok);
    });
    ExecModal(box);
    EXPECT_TRUE(FBalloon.Shown());
}

// A label class that is not a QLabel, for ReplaceLabel.
class TFancyLabel : public QWidget {
    Q_OBJECT
public:
    // Q_INVOKABLE lets the constructor be called through the meta-object, which is what
    // ReplaceLabel is given.
    Q_INVOKABLE explicit TFancyLabel(QWidget* parent) : QWidget(parent) {}
};

TEST_F(BalloonTest, ReplaceLabelHandsOtherClassesToTheHook) {
    QWidget* label = new QLabel(FBalloon.ClientPanel);
    QWidget* adjusted = nullptr;
    FBalloon.OnAdjustCustomLabel = [&](QObject*, QWidget* l) { adjusted = l; };
    // ReplaceLabel changes the caller's pointer: label now points to the new widget, the same one
    // the hook received.
    FBalloon.ReplaceLabel(label, &TFancyLabel::staticMetaObject);
    EXPECT_EQ(adjusted, label);
    EXPECT_EQ(label->parentWidget(), FBalloon.ClientPanel);
    EXPECT_TRUE(label->isHidden());
    // A hook that throws leaves the old label in place.
    FBalloon.OnAdjustCustomLabel = [](QObject*, QWidget*) { throw std::runtime_error("no"); };
    QWidget* before = label;
    // The exception reaches the caller, and label must still point to the old widget.
    EXPECT_THROW(FBalloon.ReplaceLabel(label, &TFancyLabel::staticMetaObject), std::runtime_error);
    EXPECT_EQ(label, before);
    // A QLabel is set up by the balloon itself.
    FBalloon.ReplaceLabel(label, &QLabel::staticMetaObject);
    auto* plain = qobject_cast<QLabel*>(label);
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->wordWrap());
    EXPECT_EQ(plain->textFormat(), Qt::PlainText);
    // Deleting a child takes it off its parent, so the panel does not delete it again.
    delete label;
}

} // namespace

#include "TAssistantBalloonTest.moc"
