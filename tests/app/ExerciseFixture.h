// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/TExerciseForm.h"
#include "app/TExerciseHost.h"
#include "app/TImageList.h"
#include "logic/TBoard.h"
#include "progress/TCheckFacts.h"
#include "widgets/CheckMark.h"
#include "widgets/TGridView.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// The exercise windows' host in the tests: a level, the game's nine pictures, and the outcomes,
// the lines and errors told, and closes collected instead of said.
class TStandInHost : public TExerciseHost {
public:
    struct Outcome {
        int WrongRows;
        QString Praise;
    };

    TStandInHost() {
        for (int k = 1; k <= 9; ++k)
            Pictures.Add(QImage(QStringLiteral(":/pictures/%1.png").arg(k)));
    }
    int ExerciseLevel() const override { return Level; }
    const TImageList& ExercisePictures() const override { return Pictures; }
    void AnnounceOutcome(const TCheckFacts& check, const QString& praise) override {
        Outcomes.push_back({check.Errors, praise});
        Checks.push_back(check);
    }
    void TellTask(const QString& task) override {
        Tasks.push_back(task);
        TaskUp = true;
    }
    void CloseTask() override { TaskUp = false; }
    void TellError(const QString& text) override { Errors.push_back(text); }
    void ExerciseClosed() override { ++Closes; }

    int Level = 1;
    TImageList Pictures{32, 32};
    std::vector<Outcome> Outcomes;
    std::vector<TCheckFacts> Checks;
    std::vector<QString> Tasks;
    // A line told is up until the exercise says it has done its job.
    bool TaskUp = false;
    std::vector<QString> Errors;
    int Closes = 0;
};

// Exercise windows opened on a stand-in host, owned by a window of the test's that takes them
// away at the end.
class ExerciseFixture : public ::testing::Test {
protected:
    // The row colours of a check.
    static inline const QColor White{0xFF, 0xFF, 0xFF};
    static inline const QColor Green{0x00, 0x80, 0x00};
    static inline const QColor Red{0xFF, 0x00, 0x00};

    // Shows a new exercise window of type T at the level, as the menu would.
    template <typename T> T* Open(int level) {
        FHost.Level = level;
        auto* form = new T(FHost, FOwner.get());
        form->show();
        QApplication::setActiveWindow(form);
        FOpened = form;
        return form;
    }
    // The colour of the row in the window opened last, when both cells agree; its mark says the
    // same without colour.
    QColor RowColour(int row) const {
        const TGridView& grid = *FOpened->GridInput;
        const QColor x = grid.CellColor(0, row);
        EXPECT_EQ(grid.CellColor(1, row), x) << "row " << row;
        EXPECT_EQ(grid.RowMark(row), x == Green ? TCheckMark::Tick
                                     : x == Red ? TCheckMark::Cross
                                                : TCheckMark::None)
            << "row " << row;
        return x;
    }
    // After a check that found every one of the five rows right: each is green, and the one
    // outcome announced counts no error and carries the praise.
    void ExpectEveryRowRightAndPraised(const QString& praise) {
        for (int row = 0; row < 5; ++row)
            EXPECT_EQ(RowColour(row), Green);
        ASSERT_EQ(FHost.Outcomes.size(), 1u);
        EXPECT_EQ(FHost.Outcomes[0].WrongRows, 0);
        EXPECT_EQ(FHost.Outcomes[0].Praise, praise);
    }
    static void Click(QWidget* widget, QPoint at = {}, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(widget, button, {}, at.isNull() ? widget->rect().center() : at);
    }

    TStandInHost FHost;
    std::unique_ptr<QWidget> FOwner = std::make_unique<QWidget>();
    TExerciseForm* FOpened = nullptr;
};
