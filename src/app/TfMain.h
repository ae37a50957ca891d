// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/ErrorReport.h"
#include "app/TExerciseHost.h"
#include "app/TFrogPoke.h"
#include "app/TImageList.h"
#include "progress/TCheckFacts.h"
#include "widgets/TWindowDrag.h"

#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>

class TAssistant;
class TBitBtn;
class TFrogMenu;
class TfConfig;
class TImage;
class TSpokenCaptions;
class TMenuStickers;
class TProgress;
class TProgressView;

// What the main window takes from the program around it: the folder of the running program,
// where its data files are looked up; where the errors of its creation are reported; the
// system's version answer; the folder where the child's progress is kept (none: nothing is
// kept). The program's own unless a test gives others.
struct TMainParts {
    QString ProgramFolder;
    TErrorReport ReportError;
    uint32_t WindowsVersion;
    QString ProgressFolder = QString();
};
TMainParts ProgramMainParts();

// The main menu: a borderless window shaped by its background picture, four buttons, the
// difficulty Level, the nine exercise pictures and the host of the exercise windows, where
// every exercise announces its outcome. Lives on the GUI thread from start to end of the
// program.
class TfMain : public QWidget, public TExerciseHost {
    Q_OBJECT
public:
    explicit TfMain(TMainParts parts = ProgramMainParts(), QWidget* parent = nullptr);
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
    // The frog, owned by the window; its settings come from the window's form text. Made by
    // FinishCreation, after the menu is on the screen.
    TAssistant* Assistant = nullptr;
    // The frog's right-click menu: reading aloud and sound, remembered between runs.
    TFrogMenu* FrogMenu = nullptr;

    // The exercise windows opened last (null once closed).
    QPointer<QWidget> fOne;
    QPointer<QWidget> fTwo;

    // The host of the exercise windows. Closing one shows the menu again, where it was.
    int ExerciseLevel() const override { return Level; }
    const TImageList& ExercisePictures() const override { return ImageList; }
    void AnnounceOutcome(const TCheckFacts& check, const QString& praise) override;
    void TellTask(const QString& task) override;
    void CloseTask() override;
    void TellError(const QString& text) override;
    void ExerciseClosed() override;
    QPoint SeatExercise(QSize outer, const QRect& available, QPoint centred) override;

    // The rest of the window's creation, which the first painted menu does not need: the
    // exercise pictures and the frog with its library (whose failure goes to the error report).
    // The menu runs it right after its first picture is on the screen; it runs once, and may
    // be run sooner.
    void FinishCreation();
    // The difficulty dialog that "Сложность" opens and whose choice becomes the Level; made by
    // the program once the menu is on the screen, so until then the button opens nothing.
    void SetConfig(TfConfig* config);

    void setVisible(bool visible) override;

    // The outcome's animation category (6 faultless, 7 with errors) and its words, which name
    // the cell of the sticker a faultless board put on the menu.
    static int OutcomeCategory(int errors);
    static QString OutcomeText(int errors, const QString& praise,
                               std::optional<QPoint> sticker = std::nullopt);

    // The child's checks and stickers, and the menu's picture of them.
    TProgress& Progress() const { return *FProgress; }
    TMenuStickers* MenuStickers = nullptr;
    // "Успехи…" of the frog's menu.
    TProgressView* ProgressView = nullptr;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FormCreate();
    void FormMouseDown(QMouseEvent* event);
    void LoadBackground();
    QRegion MenuShape(const QImage& picture) const;
    void LoadPictures();
    void CreateAssistant();
    void LoadAssistant();
    void PlaceAssistant();
    // The frog's own place near the bottom right corner of the menu's monitor.
    std::optional<QPoint> AssistantHome() const;
    // A hop under way ends at its goal at once, so the frog speaks from there.
    void ArriveNow();
    void btnOneClick();
    void btnTwoClick();
    void btnConfigClick();
    void btnExitClick();
    void ShowExercise(QWidget* exercise);
    void ShowControls();
    // The texts of the menu and its frog in the language in use.
    void ShowTexts();

    void Nudge(int errors);

    TMainParts FParts;
    std::unique_ptr<TProgress> FProgress;
    // The easier level, said after the next step that follows a check with errors.
    QString FNudgeAfterTask;
    QPointer<TfConfig> FConfig;
    // The task to tell once the frog has hopped to the exercise: a hopping frog says nothing.
    QString FTaskAfterHop;
    TFrogPoke FPoke;
    // Says the menu's, the dialog's and the exercises' buttons.
    TSpokenCaptions* FCaptions = nullptr;
    bool FBackgroundLoaded = false;
    bool FFinishPosted = false;
    bool FCreationFinished = false;
    bool FControlsShown = false;
    // The menu has no click: a press hands the move to the window manager.
    TWindowDrag FDrag{this, TWindowDrag::TStrategy::WindowManager};
};
