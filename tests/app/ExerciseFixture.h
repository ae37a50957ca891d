#pragma once

#include "app/ErrorReport.h"
#include "app/TBoard.h"
#include "app/TfMain.h"

#include <QApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

// A main menu of the test's own (no background file, reports collected) at a given level, with
// the outcomes of the checks collected instead of said.
class ExerciseFixture : public ::testing::Test {
protected:
    struct Outcome {
        int Category;
        QString Text;
    };

    void SetUp() override {
        SetErrorReporterForTesting([](const QString&) {});
        TfMain::SetDataFolderForTesting(FFolder.path());
        fMain = new TfMain;
        fMain->OnAnnounceForTesting = [this](int category, const QString& text) {
            FOutcomes.push_back({category, text});
        };
    }
    void TearDown() override {
        delete fMain;
        SetErrorReporterForTesting({});
        TfMain::SetDataFolderForTesting({});
    }
    // Shows a new exercise window of type T at the level, as the menu would.
    template <typename T> T* Open(int level) {
        fMain->Level = level;
        auto* form = new T(fMain);
        form->show();
        QApplication::setActiveWindow(form);
        return form;
    }
    static void Click(QWidget* widget, QPoint at = {}, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(widget, button, {}, at.isNull() ? widget->rect().center() : at);
    }

    QTemporaryDir FFolder;
    std::vector<Outcome> FOutcomes;
};
