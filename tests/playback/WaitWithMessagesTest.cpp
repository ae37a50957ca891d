// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/WaitWithMessages.h"

#include "platform/TEvent.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

namespace {

// A window that counts what reaches it.
class TCountingWindow : public QWidget {
public:
    int Input = 0;
    int Paints = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++Input; }
    void mouseReleaseEvent(QMouseEvent*) override { ++Input; }
    void keyPressEvent(QKeyEvent*) override { ++Input; }
    void keyReleaseEvent(QKeyEvent*) override { ++Input; }
    void wheelEvent(QWheelEvent*) override { ++Input; }
    void contextMenuEvent(QContextMenuEvent*) override { ++Input; }
    void paintEvent(QPaintEvent*) override { ++Paints; }
};

class WaitWithMessagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        FWindow.resize(120, 90);
        FWindow.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&FWindow));
        Drain();
        FWindow.Input = 0;
    }

    // Seven input events, as if the user clicked, typed, turned the wheel and asked for a menu.
    void PostInput() {
        const QPointF at(10, 10);
        const QPointF global = FWindow.mapToGlobal(at);
        QCoreApplication::postEvent(&FWindow, new QMouseEvent(QEvent::MouseButtonPress, at, global,
                                                              Qt::LeftButton, Qt::LeftButton,
                                                              Qt::NoModifier));
        QCoreApplication::postEvent(&FWindow,
                                    new QMouseEvent(QEvent::MouseButtonRelease, at, global,
                                                    Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
        QCoreApplication::postEvent(
            &FWindow, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
        QCoreApplication::postEvent(
            &FWindow, new QKeyEvent(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a"));
        QCoreApplication::postEvent(&FWindow, new QWheelEvent(at, global, QPoint(), QPoint(0, 120),
                                                              Qt::NoButton, Qt::NoModifier,
                                                              Qt::NoScrollPhase, false));
        QCoreApplication::postEvent(
            &FWindow,
            new QContextMenuEvent(QContextMenuEvent::Mouse, at.toPoint(), global.toPoint()));
    }
    static constexpr int PostedInput = 6;

    static void Drain() {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    TCountingWindow FWindow;
    TEvent FEvent;
};

TEST_F(WaitWithMessagesTest, SignalledObjectIsAnsweredWithoutHandlingAnyEvent) {
    FEvent.Set();
    bool ran = false;
    QMetaObject::invokeMethod(
        qApp, [&ran] { ran = true; }, Qt::QueuedConnection);
    EXPECT_EQ(WaitWithMessages(FEvent, INFINITE), WAIT_OBJECT_0);
    EXPECT_FALSE(ran);
    Drain();
    EXPECT_TRUE(ran);
}

TEST_F(WaitWithMessagesTest, SetFromAnotherThreadEndsTheWaitAtOnce) {
    for (uint32_t timeout : {20000u, INFINITE}) {
        FEvent.Reset();
        std::thread setter([this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            FEvent.Set();
        });
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(WaitWithMessages(FEvent, timeout), WAIT_OBJECT_0) << timeout;
        EXPECT_LT(clock.elapsed(), 5000) << timeout;
        setter.join();
    }
}

TEST_F(WaitWithMessagesTest, TimesOutWhenNobodySets) {
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(WaitWithMessages(FEvent, 150), WAIT_TIMEOUT);
    EXPECT_GE(clock.elapsed(), 140);
    EXPECT_EQ(WaitWithMessages(FEvent, 0), WAIT_TIMEOUT);

    // The wait that timed out has let go of the event: setting it now reaches nobody's loop.
    FEvent.Set();
    Drain();
    FEvent.Reset();
    EXPECT_EQ(WaitWithMessages(FEvent, 30), WAIT_TIMEOUT);
}

TEST_F(WaitWithMessagesTest, InputIsDroppedWhilePaintingAndTimersGoOn) {
    PostInput();
    Drain();
    ASSERT_EQ(FWindow.Input, PostedInput) << "the window must see input outside a wait";
    FWindow.Input = 0;

    const int paintsBefore = FWindow.Paints;
    int paintsWhileWaiting = 0;
    QTimer::singleShot(0, [this] {
        PostInput();
        QTest::mouseClick(FWindow.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        QTest::keyClick(&FWindow, Qt::Key_B);
        FWindow.update();
    });
    QTimer::singleShot(100, [&] {
        paintsWhileWaiting = FWindow.Paints - paintsBefore;
        FEvent.Set();
    });
    EXPECT_EQ(WaitWithMessages(FEvent, 20000), WAIT_OBJECT_0);
    EXPECT_GT(paintsWhileWaiting, 0);

    Drain();
    EXPECT_EQ(FWindow.Input, 0) << "input met during the wait must not come later either";
    PostInput();
    Drain();
    EXPECT_EQ(FWindow.Input, PostedInput) << "input after the wait is delivered again";
}

// A loop that something started during the wait (a modal dialog, say) is not the wait's own:
// the user can work with it as always.
TEST_F(WaitWithMessagesTest, ALoopNestedInTheWaitGetsItsInput) {
    int inputInNestedLoop = -1;
    QTimer::singleShot(0, [&] {
        QEventLoop modal;
        QTimer::singleShot(0, [this] { PostInput(); });
        QTimer::singleShot(50, &modal, &QEventLoop::quit);
        modal.exec();
        inputInNestedLoop = FWindow.Input;
        FEvent.Set();
    });
    EXPECT_EQ(WaitWithMessages(FEvent, 20000), WAIT_OBJECT_0);
    EXPECT_EQ(inputInNestedLoop, PostedInput);
}

// Each way of asking the application to quit ends the wait with 1, and the application still
// quits: its own loop ends once control is back there. Until then, the request having been
// answered, further waits wait as usual.
TEST_F(WaitWithMessagesTest, QuitRequestEndsTheWaitAndStillEndsTheApplication) {
    const std::vector<std::pair<const char*, std::function<void()>>> requests = {
        {"quit", [] { QCoreApplication::quit(); }},
        {"quit event from another thread",
         [] {
             std::thread([] {
                 QCoreApplication::postEvent(qApp, new QEvent(QEvent::Quit));
             }).join();
         }},
        {"exit", [] { QCoreApplication::exit(3); }},
    };
    // Quitting closes the windows, and closing the last one would ask to quit once more.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    for (const auto& [name, request] : requests) {
        FEvent.Reset();
        uint32_t result = 12345;
        uint32_t next = 12345;
        qint64 elapsed = -1;
        qint64 nextElapsed = -1;
        QTimer::singleShot(0, [&] {
            QElapsedTimer clock;
            clock.start();
            result = WaitWithMessages(FEvent, 20000);
            elapsed = clock.elapsed();
            clock.restart();
            next = WaitWithMessages(FEvent, 100);
            nextElapsed = clock.elapsed();
        });
        QTimer::singleShot(50, request);
        // Should the quit be swallowed, this ends the application's loop instead.
        QTimer stuck;
        stuck.setSingleShot(true);
        QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        stuck.start(15000);
        EXPECT_NE(QCoreApplication::exec(), 99) << name;
        EXPECT_EQ(result, WAIT_QUIT) << name;
        EXPECT_LT(elapsed, 5000) << name;
        EXPECT_EQ(next, WAIT_TIMEOUT) << name;
        EXPECT_GE(nextElapsed, 90) << name;
    }
    QGuiApplication::setQuitOnLastWindowClosed(true);
}

// Before the application's loop runs (while the first windows are made) Qt itself ignores a
// quit request, but the wait still ends on it; the next wait waits as usual.
TEST_F(WaitWithMessagesTest, QuitEventEndsTheWaitBeforeTheApplicationLoopRuns) {
    QTimer::singleShot(30, [] { QCoreApplication::postEvent(qApp, new QEvent(QEvent::Quit)); });
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(WaitWithMessages(FEvent, 20000), WAIT_QUIT);
    EXPECT_LT(clock.elapsed(), 5000);

    std::thread setter([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        FEvent.Set();
    });
    clock.restart();
    EXPECT_EQ(WaitWithMessages(FEvent, 20000), WAIT_OBJECT_0);
    EXPECT_GE(clock.elapsed(), 40);
    setter.join();

    // Qt refuses new loops until the application's loop has run once more; the tests after
    // this one need them.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

TEST_F(WaitWithMessagesTest, ThreadsAreSignalledWhenTheyFinish) {
    QThread* worker = QThread::create([] { QThread::msleep(50); });
    worker->start();
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(WaitWithMessages(worker, 20000), WAIT_OBJECT_0);
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(WaitWithMessages(worker, 0), WAIT_OBJECT_0);
    delete worker;

    // The calling thread never finishes while it waits: a pause that keeps the windows alive.
    clock.restart();
    EXPECT_EQ(WaitWithMessages(QThread::currentThread(), 100), WAIT_TIMEOUT);
    EXPECT_GE(clock.elapsed(), 90);

    EXPECT_EQ(WaitWithMessages(static_cast<QThread*>(nullptr), 100), WAIT_FAILED);
}

TEST_F(WaitWithMessagesTest, WorksOnAThreadWithoutWindows) {
    std::atomic<uint32_t> result{12345};
    QThread* director = QThread::create([&] { result = WaitWithMessages(FEvent, 20000); });
    director->start();
    QThread::msleep(30);
    FEvent.Set();
    ASSERT_TRUE(director->wait(QDeadlineTimer(20000)));
    EXPECT_EQ(result.load(), WAIT_OBJECT_0);
    delete director;
}

} // namespace
