// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ExerciseSeat.h"

#include <gtest/gtest.h>

namespace {

const QSize Stage(128, 128);
constexpr int Balloon = 280;

// Where the window and the frog go; the frog's balloon takes Balloon pixels across beside it.
TEST(ExerciseSeat, TheFrogTakesAFreeStripBesideTheWindowOrTheWindowMovesToMakeOne) {
    struct Case {
        const char* What;
        QRect Available;
        QPoint Centred;
        QSize Outer;
        QPoint Frame, StageAt;
    };
    const QRect screen(0, 0, 1024, 768);
    // clang-format off
    const Case cases[] = {
        {"room on the right: the frog stays at home",
            screen, {322, 231}, {380, 305}, {322, 231}, {874, 618}},
        {"room on the left only",
            screen, {600, 100}, {380, 305}, {600, 100}, {22, 618}},
        {"no room either side: the window goes left",
            screen, {212, 150}, {600, 450}, {0, 150}, {874, 618}},
        {"a strip just wide enough: the frog at the very edge",
            screen, {212, 150}, {730, 450}, {0, 150}, {892, 636}},
        {"a panel above: the free area counts",
            QRect(0, 30, 1024, 738), {322, 231}, {380, 305}, {322, 231}, {874, 618}},
        {"a panel on the left",
            QRect(60, 0, 964, 768), {262, 150}, {600, 450}, {60, 150}, {874, 618}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const TExerciseSeat seat = SeatExercise(c.Available, c.Centred, c.Outer, Stage, Balloon);
        EXPECT_EQ(seat.Frame, c.Frame);
        EXPECT_EQ(seat.Stage, c.StageAt);
        EXPECT_TRUE(c.Available.contains(QRect(seat.Stage, Stage)));
    }
}

// Wherever the screen has room for the frog and its balloon beside the window, the band above
// and beside the frog as wide as a balloon stays clear of the window's frame.
TEST(ExerciseSeat, WhereThereIsRoomTheBalloonsBandMissesTheWindow) {
    for (const QSize screen : {QSize(1024, 768), QSize(800, 600), QSize(683, 512)})
        for (const QSize outer : {QSize(380, 305), QSize(446, 371), QSize(512, 437)}) {
            if (screen.width() - outer.width() < Balloon + 8)
                continue; // no room: the widest strip there is, checked above
            const QRect available(QPoint(0, 0), screen);
            const QPoint centred((screen.width() - outer.width()) / 2,
                                 (screen.height() - outer.height()) / 2);
            const TExerciseSeat seat = SeatExercise(available, centred, outer, Stage, Balloon);
            const QRect frame(seat.Frame, outer);
            const bool right = seat.Stage.x() > frame.center().x();
            const QRect band =
                right ? QRect(seat.Stage.x() + Stage.width() - Balloon, 0, Balloon, screen.height())
                      : QRect(seat.Stage.x(), 0, Balloon, screen.height());
            EXPECT_FALSE(band.intersects(frame))
                << screen.width() << "x" << screen.height() << ", " << outer.width();
            EXPECT_TRUE(available.contains(QRect(seat.Stage, Stage)));
        }
}

} // namespace
