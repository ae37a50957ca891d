// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QString;
class TImageList;
struct TCheckFacts;

// What an exercise window needs of the window that opened it: the level its board is prepared
// for, the pictures it draws, where a check's outcome is announced and who is told when the
// window has closed. The main menu is the program's host; tests hand in a stand-in. The host
// outlives every exercise window it opened. GUI thread only.
class TExerciseHost {
public:
    // Difficulty 1 (easy) to 3 (hard).
    virtual int ExerciseLevel() const = 0;
    // The nine exercise pictures: picture k is image k - 1.
    virtual const TImageList& ExercisePictures() const = 0;
    // Where a check ends: what the exercise knows of it (the number of wrong rows among it)
    // and the exercise's praise text.
    virtual void AnnounceOutcome(const TCheckFacts& check, const QString& praise) = 0;
    // The exercise's task in one short line, told when the window opens and when the child
    // asks again, or its next step after a check with errors. It must leave the focus where it
    // is: the child types right away.
    virtual void TellTask(const QString& task) = 0;
    // The line told last has done its job (the child answered): it goes.
    virtual void CloseTask() = 0;
    // Something the child must put right before the check can go on, told as an error the
    // child answers with OK; returns once it is answered.
    virtual void TellError(const QString& text) = 0;
    // The exercise window has closed and is going away.
    virtual void ExerciseClosed() = 0;
    // Where the exercise window's frame of the outer size stands on the screen's available
    // area, given where it would stand by itself; a host with a frog seats it beside the
    // window there.
    virtual QPoint SeatExercise(QSize outer, const QRect& available, QPoint centred) {
        (void)outer;
        (void)available;
        return centred;
    }

protected:
    ~TExerciseHost() = default;
};
