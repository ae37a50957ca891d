#pragma once

#include "app/TImageList.h"

#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class TBitBtn;
class TImage;

// The main menu: a borderless window shaped by its background picture, four buttons, the
// difficulty Level, the nine exercise pictures and the point where every exercise announces
// its outcome. Lives on the GUI thread from start to end of the program.
class TfMain : public QWidget {
    Q_OBJECT
public:
    explicit TfMain(QWidget* parent = nullptr);
    ~TfMain() override;

    // Difficulty 1 (easy) to 3 (hard); written by the difficulty dialog only.
    int Level = 1;
    // The nine exercise pictures, 32 x 32 with masks: picture k is image k - 1.
    TImageList ImageList{32, 32};

    TImage* ImageBG;
    TBitBtn* btnOne;
    TBitBtn* btnTwo;
    TBitBtn* btnConfig;
    TBitBtn* btnExit;

    // The exercise windows opened last (null once closed).
    QPointer<QWidget> fOne;
    QPointer<QWidget> fTwo;

    // Where a check ends: the number of wrong rows and the exercise's praise text.
    void AnnounceOutcome(int errors, const QString& praise);
    // The outcome's animation category (6 faultless, 7 with errors) and its words.
    static int OutcomeCategory(int errors);
    static QString OutcomeText(int errors, const QString& praise);
    // Tests take the announcements here instead of seeing them said.
    std::function<void(int category, const QString& text)> OnAnnounceForTesting;

    // The folder the data files are read from: the executable's, unless a test says otherwise.
    static QString DataFolder();
    static void SetDataFolderForTesting(const QString& folder);

    // Shows the menu again after an exercise window has closed, where it was.
    void ExerciseClosed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void FormCreate();
    void FormMouseDown(QMouseEvent* event);
    void LoadBackground();
    void LoadPictures();
    void btnOneClick();
    void btnTwoClick();
    void btnConfigClick();
    void btnExitClick();
    void ShowExercise(QWidget* exercise);

    // Our own move, for window systems that refuse to move the window for us.
    bool FDragging = false;
    QPoint FDragOffset;
};

extern TfMain* fMain;
