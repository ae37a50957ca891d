// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/GuiThread.h"
#include "platform/WindowSystem.h"
#include "platform/WindowsVersion.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>
#include <thread>

// Checks the platform layer: calls handed to the GUI thread, the Windows version reported, and the
// Qt platform plugin chosen from the environment. The first test needs a running QCoreApplication
// and must itself run on the GUI thread, whose events it pumps with a local loop. The last one
// rewrites process-wide environment variables and puts them back when its table is done.
TEST(GuiThread, PostFromAWorkerRunsOnTheGuiThread) {
    EXPECT_TRUE(IsGuiThread());
    QEventLoop loop;
    QThread* ranOn = nullptr;
    // Starts as the wrong answer, so the check below passes only if the worker really stored
    // false.
    bool workerSawGui = true;
    std::thread worker([&] {
        workerSawGui = IsGuiThread();
        PostToGuiThread([&] {
            ranOn = QThread::currentThread();
            loop.quit();
        });
    });
    // A lost post ends the loop with 2 instead of hanging the test; quit() gives 0.
    QTimer::singleShot(20000, &loop, [&loop] { loop.exit(2); });
    EXPECT_EQ(loop.exec(), 0);
    worker.join();
    EXPECT_FALSE(workerSawGui);
    EXPECT_EQ(ranOn, QCoreApplication::instance()->thread());
}

TEST(WindowsVersion, AnswersACurrentWindowsAndReadsTheMajorVersionFromTheLowByte) {
    EXPECT_EQ(WindowsMajorVersion(), 10);
    EXPECT_EQ(GetVersion() & 0x80000000u, 0u) << "an NT system";
    // Only the low byte, 0x04, is the major version; the higher bytes must not leak into the
    // result.
    EXPECT_EQ(WindowsMajorVersion(0x0A280004u), 4);
}

TEST(WindowSystem, WaylandSessionsRunThroughXcbUnlessXcbOrOffscreenWasChosen) {
    struct Case {
        const char* platform; // nullptr: unset
        const char* wayland;
        const char* expected; // nullptr: still unset
        const char* replaced; // what the answer names
        bool selfPlaced;      // windows of their own place bypass the window manager
    };
    const Case cases[] = {
        {nullptr, "wayland-0", "xcb", "", true},
        {"offscreen", "wayland-0", "offscreen", "", false},
        {"xcb:nodpi", "wayland-0", "xcb:nodpi", "", true},
        {"wayland", "wayland-0", "xcb", "wayland", true},
        {"wayland;xcb", "wayland-0", "xcb", "wayland;xcb", true},
        {"eglfs", "wayland-0", "xcb", "eglfs", true},
        // Outside a Wayland session there is no XWayland to go to.
        {"wayland", nullptr, "wayland", "", false},
        {"xcb", nullptr, "xcb", "", false},
        {nullptr, nullptr, nullptr, "", false},
    };
    const QByteArray saved = qgetenv("QT_QPA_PLATFORM");
    const QByteArray savedWayland = qgetenv("WAYLAND_DISPLAY");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform ? c.platform : "(unset)");
        // Both variables are set afresh for each case, because the choice may have rewritten the
        // platform in the round before, as from wayland to xcb.
        c.platform ? qputenv("QT_QPA_PLATFORM", c.platform) : qunsetenv("QT_QPA_PLATFORM");
        c.wayland ? qputenv("WAYLAND_DISPLAY", c.wayland) : qunsetenv("WAYLAND_DISPLAY");
        EXPECT_EQ(ChooseWindowSystem(), QByteArray(c.replaced));
        // The bypass flag is expected only where a Wayland display is set and the platform ends up
        // as xcb, with or without options; plain xcb without that display expects none.
        EXPECT_EQ(SelfPlacedWindowFlags().testFlag(Qt::X11BypassWindowManagerHint), c.selfPlaced);
        if (c.expected)
            EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), QByteArray(c.expected));
        else
            EXPECT_FALSE(qEnvironmentVariableIsSet("QT_QPA_PLATFORM"));
    }
    qputenv("QT_QPA_PLATFORM", saved);
    savedWayland.isNull() ? qunsetenv("WAYLAND_DISPLAY") : qputenv("WAYLAND_DISPLAY", savedWayland);
}
