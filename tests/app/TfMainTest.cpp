// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TfMain.h"
#include "MessageBoxes.h"
#include "ProcessEvents.h"
#include "app/ErrorReport.h"
#include "app/TBitBtn.h"
#include "app/TCellImage.h"
#include "app/TImage.h"
#include "app/TfConfig.h"
#include "app/TfOne.h"
#include "app/TfTwo.h"
#include "assistant/TAssistant.h"
#include "balloon/TAssistantBalloon.h"
#include "balloon/TMessageContent.h"
#include "platform/WindowsVersion.h"
#include "playback/TAssistantDirector.h"
#include "playback/TRequestQueue.h"
#include "progress/TCheckFacts.h"
#include "stage/TAssistantStage.h"

#include <QAccessible>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

namespace {

// Presses OK in every balloon the frog shows while it lives, keeping what each said and where.
class TBalloonAnswerer {
public:
    // Copied while the balloon is being shown, so a test can look at it after the balloon has
    // closed or gone on to another message.
    struct TSaid {
        QString Title;
        QString Text;
        TBalloonPlacement Placement;
        QRect Window;
    };

    // Takes over the assistant's OnBalloonShow for its lifetime, so a test that needs that handler
    // for itself cannot have an answerer alive at the same time.
    explicit TBalloonAnswerer(TAssistant& assistant) : FAssistant(assistant) {
        FAssistant.OnBalloonShow = [this](QObject*) {
            TAssistantBalloon* balloon = FAssistant.OwnBalloon();
            FSaid.push_back({qobject_cast<QLabel*>(balloon->Title)->text(),
                             qobject_cast<QLabel*>(balloon->Msg)->text(), balloon->Placement(),
                             balloon->WindowRect().ToQRect()});
            // The calls that show a message return after it is answered, so the test cannot press
            // OK itself. The answer comes from a timer that goes off 10 ms later in the balloon's
            // own loop. With the balloon as its context, the timer is dropped if the balloon is
            // destroyed first.
            QTimer::singleShot(10, balloon, [balloon] { balloon->SetModalResult(mrOk); });
        };
    }
    // The handler holds a pointer to this object, so it must not stay behind in the assistant.
    ~TBalloonAnswerer() { FAssistant.OnBalloonShow = nullptr; }

    const std::vector<TSaid>& Said() const { return FSaid; }
    void Clear() const { FSaid.clear(); }

private:
    TAssistant& FAssistant;
    // Mutable because the tests declare their answerers const and still call Clear between cases.
    mutable std::vector<TSaid> FSaid;
};

// A main window created against a program folder of the test's making, with its error reports
// collected instead of shown, and its difficulty dialog wired as the program wires it.
class MainWindow : public ::testing::Test {
protected:
    // The window as the child finds it once the menu is on the screen, its creation finished;
    // with finish false, as it is until then.
    TfMain* Create(uint32_t version = GetVersion(), bool finish = true) {
        // The old window goes before the new one is built. With the assignment alone, the new one
        // would be constructed while the old one still existed.
        FForm.reset();
        // The folder, the error report and the version are handed in, so each test decides which
        // files are found, where errors go and which Windows the window believes it runs on.
        FForm = std::make_unique<TfMain>(TMainParts{
            FFolder.path(), [this](const QString& message) { FReports << message; }, version});
        // Called directly, so that most tests need not wait for the first painting, after which
        // the window does this by itself.
        if (finish)
            FForm->FinishCreation();
        // The dialog is the form's child and is destroyed with it. After another Create, pointers
        // kept from the earlier form or dialog are no longer valid.
        FConfig = new TfConfig(FForm.get());
        FForm->SetConfig(FConfig);
        return FForm.get();
    }
    // A 399 x 300 background whose left half is fuchsia.
    void WriteBackground() {
        QImage bg(399, 300, QImage::Format_RGB888);
        bg.fill(QColor(200, 230, 255));
        // Columns 0 to 49 become fuchsia and the other 349 keep the light blue, which gives the
        // visible region of 349 x 300 starting at x = 50.
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 50; ++x)
                bg.setPixel(x, y, qRgb(255, 0, 255));
        // The format is named because Qt cannot tell it from the ending ".dat".
        ASSERT_TRUE(bg.save(FFolder.filePath("bg.dat"), "BMP"));
    }
    // The program's own frog beside the program.
    void WriteFrog() { ASSERT_TRUE(QFile::copy(KV_RANA_LIBRARY, FFolder.filePath("rana.aal"))); }
    // The order of these members matters. They are destroyed from the last to the first, so the
    // form goes before the list its report callback appends to and before the folder its files are
    // in. Each test gets a new, empty folder, so a file is missing unless the test writes it.
    QTemporaryDir FFolder;
    QStringList FReports;
    std::unique_ptr<TfMain> FForm;
    TfConfig* FConfig = nullptr; // the form's child
};

// The buttons and their captions come as the window maps (nothing with text before it), and
// the first picture of the menu has them all, the focus on the first.
TEST_F(MainWindow, ShownItHasItsButtonsWithTheirCaptionsAndTheFocusOnTheFirst) {
    WriteBackground();
    WriteFrog();
    // Without FinishCreation, and with no events processed after show, the checks see just what
    // showing the window brings by itself.
    TfMain* form = Create(GetVersion(), false);
    form->show();
    for (TBitBtn* button : {form->btnOne, form->btnTwo, form->btnConfig, form->btnExit}) {
        EXPECT_TRUE(button->isVisible()) << button->objectName().toStdString();
        EXPECT_FALSE(button->text().isEmpty()) << button->objectName().toStdString();
    }
    EXPECT_TRUE(form->ImageBG->isVisible());
    // The form's own focus widget is asked for, which does not depend on the window being active.
    EXPECT_EQ(form->focusWidget(), form->btnOne);
}

// Both files are written first, so the creation runs to its end and the empty report list at the
// bottom means that nothing went wrong on the way.
TEST_F(MainWindow, HasItsFormsControlsAtTheirPlaces) {
    WriteBackground();
    WriteFrog();
    TfMain* form = Create();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Квадрель - Главное меню"));
    EXPECT_EQ(form->size(), QSize(399, 300));
    EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(form->Level, 1);
    EXPECT_EQ(form->ImageList.Count(), 9);
    EXPECT_EQ(form->ImageBG->geometry(), QRect(0, 0, 399, 300));

    struct Button {
        TBitBtn* button;
        QString caption;
        QRect geometry;
    };
    // The four buttons share the left edge 96 and the size 209 x 33. They stand 40 pixels apart
    // within each pair, with a wider step of 56 between the second and the third.
    const Button buttons[] = {
        {form->btnOne, QStringLiteral("Поставь координаты"), QRect(96, 72, 209, 33)},
        {form->btnTwo, QStringLiteral("Расставь картинки"), QRect(96, 112, 209, 33)},
        {form->btnConfig, QStringLiteral("Сложность"), QRect(96, 168, 209, 33)},
        {form->btnExit, QStringLiteral("Выход"), QRect(96, 208, 209, 33)},
    };
    for (const Button& b : buttons) {
        EXPECT_EQ(b.button->text(), b.caption);
        EXPECT_EQ(b.button->geometry(), b.geometry);
        EXPECT_EQ(b.button->font().pixelSize(), 16);
        EXPECT_TRUE(b.button->font().bold());
        EXPECT_EQ(b.button->palette().color(QPalette::ButtonText), QColor(0, 0, 0x80));
    }
    // The focus chain is the order in which Tab walks the buttons.
    EXPECT_EQ(form->btnOne->nextInFocusChain(), form->btnTwo);
    EXPECT_EQ(form->btnTwo->nextInFocusChain(), form->btnConfig);
    EXPECT_EQ(form->btnConfig->nextInFocusChain(), form->btnExit);
    EXPECT_TRUE(FReports.isEmpty());
}

TEST_F(MainWindow, BackgroundShapesTheWindowAndBlendsIt) {
    WriteBackground();
    TfMain* form = Create();
    EXPECT_EQ(form->ImageBG->Picture().size(), QSize(399, 300));
    // The exclusive or of two regions is empty exactly when they cover the same pixels, so this
    // compares the shapes however each is split into rectangles.
    EXPECT_TRUE((form->mask() ^ QRegion(50, 0, 349, 300)).isEmpty());
    // 215 / 255 is about 0.843. The tolerance is about half of one step of 1 / 255, enough for an
    // opacity kept as a whole number of such steps.
    EXPECT_NEAR(form->windowOpacity(), 215 / 255.0, 0.002);
}

// The picture is shown from the top-left corner as it is, in a window of its own size; only
// its fuchsia pixels are see-through, and the buttons always stay.
TEST_F(MainWindow, AnyPictureLeavesTheWholeWindowAndItsButtonsOnScreen) {
    // The same four rectangles as the buttons' geometry. They are added back to the expected shape
    // wherever the picture is see-through.
    const QRegion buttons = QRegion(96, 72, 209, 33) + QRegion(96, 112, 209, 33) +
                            QRegion(96, 168, 209, 33) + QRegion(96, 208, 209, 33);
    // In the fuchsia quarter, for example, the corner of 200 x 150 is cut out, yet the first
    // button, which begins at (96, 72) inside that corner, stays whole.
    const struct {
        const char* Why;
        QSize Size;
        QRgb Colour;
        QRegion Shape;
    } cases[] = {
        {"one pixel", {1, 1}, qRgb(10, 20, 30), QRegion(0, 0, 399, 300)},
        {"a quarter", {200, 150}, qRgb(10, 20, 30), QRegion(0, 0, 399, 300)},
        {"a fuchsia quarter",
         {200, 150},
         qRgb(255, 0, 255),
         QRegion(0, 0, 399, 300) - QRegion(0, 0, 200, 150) + buttons},
        {"all fuchsia", {399, 300}, qRgb(255, 0, 255), buttons},
        {"larger, cut to the window", {500, 400}, qRgb(10, 20, 30), QRegion(0, 0, 399, 300)},
    };
    // A missing frog would be reported as well, and the cases below expect no report at all.
    WriteFrog();
    for (const auto& c : cases) {
        FReports.clear();
        QImage bg(c.Size, QImage::Format_RGB888);
        bg.fill(c.Colour);
        ASSERT_TRUE(bg.save(FFolder.filePath("bg.dat"), "BMP"));
        TfMain* form = Create();
        EXPECT_TRUE(FReports.isEmpty()) << c.Why;
        EXPECT_EQ(form->size(), QSize(399, 300)) << c.Why;
        // The picture keeps its own size even when it is smaller or larger than the window: 500 x
        // 400 stays 500 x 400 behind a window of 399 x 300.
        EXPECT_EQ(form->ImageBG->Picture().size(), c.Size) << c.Why;
        EXPECT_TRUE((form->mask() ^ c.Shape).isEmpty()) << c.Why;
    }
}

TEST_F(MainWindow, OldWindowsGetsNoBlending) {
    WriteBackground();
    // The version handed in decides about the blending alone: the opacity stays at 1, while the
    // mask is still cut from the picture.
    TfMain* form = Create(0x0A280004u);
    EXPECT_DOUBLE_EQ(form->windowOpacity(), 1.0);
    EXPECT_FALSE(form->mask().isEmpty());
}

// No frog is written either. Its absence would give a second report, so finding exactly one shows
// that the creation stopped at the background.
TEST_F(MainWindow, UnreadableBackgroundIsReportedAndTheRestOfTheCreationSkipped) {
    struct Case {
        QByteArray content; // empty: no file at all
        QString report;
    };
    QImage picture(399, 300, QImage::Format_RGB888);
    picture.fill(qRgb(10, 20, 30));
    QByteArray bitmap;
    QBuffer buffer(&bitmap);
    // A complete bitmap is made in memory first, so the damaged cases can be cut from it: one
    // keeps half of its bytes, the other lacks just the last one.
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "BMP"));
    const Case cases[] = {
        {{}, QStringLiteral("Cannot open file \"%1\". No such file or directory")},
        {"not a bitmap", QStringLiteral("Bitmap image is not valid")},
        {bitmap.left(bitmap.size() / 2), QStringLiteral("Bitmap image is not valid")},
        {bitmap.left(bitmap.size() - 1), QStringLiteral("Bitmap image is not valid")},
    };
    for (const Case& c : cases) {
        FReports.clear();
        // The file of the previous case has to go, because the empty case means that there is no
        // file at all.
        QFile::remove(FFolder.filePath("bg.dat"));
        if (!c.content.isEmpty()) {
            QFile file(FFolder.filePath("bg.dat"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.content);
        }
        TfMain* form = Create();
        ASSERT_EQ(FReports.size(), 1);
        // Only the message about opening names the path. The others have no place for it and are
        // compared as they stand.
        EXPECT_EQ(FReports[0],
                  c.report.contains("%1")
                      ? c.report.arg(QDir::toNativeSeparators(FFolder.filePath("bg.dat")))
                      : c.report);
        EXPECT_EQ(form->Level, 1);
        // An empty mask, full opacity and a null picture are the window's state before any
        // background has been applied, so a failed one leaves nothing half done.
        EXPECT_TRUE(form->mask().isEmpty());
        EXPECT_DOUBLE_EQ(form->windowOpacity(), 1.0);
        EXPECT_TRUE(form->ImageBG->Picture().isNull());
    }
}

// A FIFO would block the open until something wrote to it, and a file of 3 GB would be read
// whole: the first is refused as no file, the second after its first bytes (sparse, so the
// test writes nothing).
TEST_F(MainWindow, ABackgroundThatIsNoFileOrHugeIsRefusedWithoutWaitingOrReadingIt) {
    const QString path = FFolder.filePath("bg.dat");
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    // That this call returns at all is part of the test, since an ordinary open of a FIFO for
    // reading waits for a writer.
    Create();
    EXPECT_EQ(FReports,
              QStringList(QStringLiteral("Cannot open file \"%1\". It is not a regular file.")
                              .arg(QDir::toNativeSeparators(path))));
    // The next case needs a regular file under the same name.
    ASSERT_TRUE(QFile::remove(path));
    {
        QFile huge(path);
        // The cast comes before the shift because 3 << 30 is 3221225472, more than a 32-bit int
        // holds. The block closes the file before the window reads it.
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(qint64(3) << 30));
    }
    FReports.clear();
    TfMain* form = Create();
    // A file grown by resize reads as zeros, so its first bytes are not the start of a bitmap.
    EXPECT_EQ(FReports, QStringList(QStringLiteral("Bitmap image is not valid")));
    EXPECT_TRUE(form->ImageBG->Picture().isNull());
}

// One answerer serves all the cases. AnnounceOutcome returns after its balloon has been answered,
// so what was said can be checked straight away, and Clear brings the count back to zero for the
// next case.
TEST_F(MainWindow, OutcomeIsPraiseOrTheCountOfErrorsInTheFrogsBalloon) {
    struct Case {
        int errors;
        int category;
        QString text;
    };
    const QString praise = QStringLiteral("Молодец! Все поля заполнены правильно.");
    const Case cases[] = {
        {0, 6, praise},
        {1, 7, QStringLiteral("Количество ошибок: 1. ")},
        {3, 7, QStringLiteral("Количество ошибок: 3. ")},
        {12, 7, QStringLiteral("Количество ошибок: 12. ")},
    };
    WriteBackground();
    WriteFrog();
    TfMain* form = Create();
    const TBalloonAnswerer balloon(*form->Assistant);
    for (const Case& c : cases) {
        // No errors give category 6; one error or more gives 7, however many there are.
        EXPECT_EQ(TfMain::OutcomeCategory(c.errors), c.category);
        // The last of the three facts is the number of errors. The praise is passed every time,
        // but the text uses it only when that number is 0.
        form->AnnounceOutcome(TCheckFacts{1, 5, c.errors}, praise);
        ASSERT_EQ(balloon.Said().size(), 1u) << c.errors;
        EXPECT_EQ(balloon.Said()[0].Title, QStringLiteral("Dirura"));
        EXPECT_EQ(balloon.Said()[0].Text, c.text);
        EXPECT_NE(balloon.Said()[0].Placement, bpCenter) << "beside the frog, its arrow to it";
        balloon.Clear();
    }
}

// What the child must put right comes from the frog too, as an error it answers, under a title
// of its own; the outcomes after it keep the frog's.
TEST_F(MainWindow, AnErrorIsTheFrogsModalBalloonWithItsOwnTitleAndTheErrorIcon) {
    WriteBackground();
    WriteFrog();
    TfMain* form = Create();
    const TBalloonAnswerer balloon(*form->Assistant);
    TAssistantBalloon* own = form->Assistant->OwnBalloon();
    // These starting values differ from the expected ones, so the test fails if the timer below
    // never goes off.
    bool modal = false;
    TMsgDlgType type = mtCustom;
    // Set before TellError, which does not return until the balloon is answered. The timer
    // therefore looks at the balloon from inside its loop, ahead of the OK that the answerer gives
    // 10 ms after the show.
    QTimer::singleShot(5, own, [&] {
        modal = own->InModalLoop();
        type = own->Contents().Message().DlgType();
    });
    form->TellError(TfOne::NotANumberText());
    ASSERT_EQ(balloon.Said().size(), 1u);
    EXPECT_EQ(balloon.Said()[0].Title, QStringLiteral("Ошибка"));
    EXPECT_EQ(balloon.Said()[0].Text,
              QStringLiteral("Заполни все поля целыми числами - координатами."));
    EXPECT_NE(balloon.Said()[0].Placement, bpCenter) << "beside the frog, its arrow to it";
    EXPECT_TRUE(modal);
    EXPECT_EQ(type, mtError);
    // The praise can be empty here because two errors are announced by their count.
    form->AnnounceOutcome(TCheckFacts{1, 5, 2}, QString());
    ASSERT_EQ(balloon.Said().size(), 2u);
    EXPECT_EQ(balloon.Said()[1].Title, QStringLiteral("Dirura"));
}

// The frog's line, told after a check's message whose OK button was the balloon's focus, still
// goes with a click on it.
TEST_F(MainWindow, AClickClosesTheTaskToldAfterACheckMessage) {
    WriteBackground();
    WriteFrog();
    TfMain* form = Create();
    {
        // The block ends the answerer's life before the task is told. Otherwise it would press OK
        // in the hint too, and the click under test would prove nothing.
        const TBalloonAnswerer answerer(*form->Assistant);
        form->AnnounceOutcome(TCheckFacts{1, 5, 1}, QString());
    }
    TAssistantBalloon* balloon = form->Assistant->OwnBalloon();
    form->TellTask(TfOne::TaskText());
    // Unlike an outcome, the task does not hold up its caller, so the events have to be processed
    // until the line appears.
    ASSERT_TRUE(ProcessEventsUntil([&] { return balloon->Shown(); }));
    ASSERT_EQ(balloon->Kind(), bkHint);
    const QPointF at(20, 20);
    // The press goes to the native window instead of the widget, so Qt passes it on as it would a
    // real click, including any widget that still claims the mouse or the focus.
    QMouseEvent press(QEvent::MouseButtonPress, at, balloon->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(balloon->windowHandle(), &press);
    EXPECT_FALSE(balloon->Shown());
}

TEST(ErrorReport, TheStandardReportShowsTheMessageEndedWithAFullStopInAStopBox) {
    struct Case {
        QString message;
        QString text;
    };
    // Blanks and line breaks at the ends are trimmed first, then a full stop is added unless the
    // text already ends with one, a question mark or an exclamation mark. "  File not found.\n"
    // therefore keeps its single full stop.
    const Case cases[] = {
        {QStringLiteral("Bitmap image is not valid"), QStringLiteral("Bitmap image is not valid.")},
        {QStringLiteral("  File not found.\n"), QStringLiteral("File not found.")},
        {QStringLiteral("Why?"), QStringLiteral("Why?")},
        {QStringLiteral("Stop!"), QStringLiteral("Stop!")},
    };
    for (const Case& c : cases) {
        const TMessageBoxAnswerer boxes;
        // The first call gives the report function and the second runs it. It stays in the box's
        // own loop until the answerer's timer presses OK, so the answerer must exist beforehand.
        StandardErrorReport()(c.message);
        ASSERT_EQ(boxes.Shown().size(), 1);
        EXPECT_EQ(boxes.Shown()[0].Title, ApplicationTitle());
        EXPECT_EQ(boxes.Shown()[0].Text, c.text);
        EXPECT_EQ(boxes.Shown()[0].Icon, QMessageBox::Critical);
    }
}

TEST_F(MainWindow, EachOpeningMakesANewExerciseWindowAndClosingBringsTheMenuBack) {
    // No background is written here. The window opens all the same, and the report about it is
    // merely collected.
    TfMain* form = Create();
    form->show();
    form->move(100, 120);
    const QPoint place = form->pos();

    QTest::mouseClick(form->btnOne, Qt::LeftButton);
    // A QPointer turns null when its object is destroyed, which is how the test sees that closing
    // did more than hide the window.
    QPointer<QWidget> first = form->fOne;
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(form->isVisible());
    first->close();
    // Qt keeps a deferred deletion for the event loop, and none runs between these lines, so it is
    // delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull()) << "closing destroys the window";
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->pos(), place);

    // The second opening must not depend on the window that has just been destroyed.
    QTest::mouseClick(form->btnOne, Qt::LeftButton);
    EXPECT_NE(form->fOne, nullptr);
    form->fOne->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QTest::mouseClick(form->btnTwo, Qt::LeftButton);
    ASSERT_NE(form->fTwo, nullptr);
    EXPECT_TRUE(form->fTwo->isVisible());
    EXPECT_FALSE(form->isVisible());
    form->fTwo->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(MainWindow, DifficultyDialogChoosesTheLevelAndShowsTheOneChosenLast) {
    TfMain* form = Create();
    EXPECT_EQ(FConfig->windowTitle(), QStringLiteral("Сложность"));
    EXPECT_EQ(FConfig->size(), QSize(127, 101));
    struct Radio {
        QRadioButton* radio;
        QString caption;
        QColor colour;
        int level;
    };
    const Radio radios[] = {
        {FConfig->rdEasy, QStringLiteral("Легко"), QColor(0, 0x80, 0), 1},
        {FConfig->rdNormal, QStringLiteral("Нормально"), QColor(0xFF, 0x80, 0), 2},
        {FConfig->rdHard, QStringLiteral("Сложно"), QColor(0xFF, 0, 0), 3},
    };
    for (const Radio& r : radios) {
        EXPECT_EQ(r.radio->text(), r.caption);
        EXPECT_EQ(r.radio->palette().color(QPalette::WindowText), r.colour);
    }
    // Level 1 is checked from the start, without any choice having been made.
    EXPECT_TRUE(FConfig->rdEasy->isChecked());

    // Choosing the level that is already checked changes nothing and leaves the dialog open.
    FConfig->show();
    // The radio is already checked, so this click brings no change of level that could close the
    // dialog.
    QTest::mouseClick(FConfig->rdEasy, Qt::LeftButton);
    EXPECT_TRUE(FConfig->isVisible());
    EXPECT_EQ(form->Level, 1);

    // The order runs from hard to easy because easy is checked at the start; this way each click
    // picks a level other than the current one.
    for (const Radio& r : {radios[2], radios[1], radios[0]}) {
        FConfig->show();
        QTest::mouseClick(r.radio, Qt::LeftButton);
        EXPECT_FALSE(FConfig->isVisible()) << r.level;
        EXPECT_EQ(form->Level, r.level);
        EXPECT_TRUE(r.radio->isChecked()) << "the next opening shows the level chosen last";
    }

    // The close box closes the dialog without a change.
    FConfig->show();
    FConfig->close();
    EXPECT_EQ(form->Level, 1);
    EXPECT_TRUE(FConfig->rdEasy->isChecked());
}

// "Сложность" opens the dialog the menu was handed, modally, and the choice made in it is the
// level from then on.
TEST_F(MainWindow, TheDifficultyButtonOpensTheDialogItWasHandedAndTakesItsChoice) {
    TfMain* form = Create();
    form->show();
    bool shownInItsLoop = false;
    // The click on the menu's button below does not return while the dialog is open, so the choice
    // is queued beforehand and made from inside the dialog's loop.
    QTimer::singleShot(0, FConfig, [this, &shownInItsLoop] {
        shownInItsLoop = FConfig->isVisible();
        QTest::mouseClick(FConfig->rdHard, Qt::LeftButton);
        // If the choice did not close the dialog, the loop would never end and the test would
        // hang. After a choice that did, this has nothing left to do.
        FConfig->close();
    });
    form->btnConfig->click();
    EXPECT_TRUE(shownInItsLoop);
    EXPECT_FALSE(FConfig->isVisible());
    EXPECT_EQ(form->Level, 3);
}

// The dialog opens on the level chosen last; the arrows move between the levels without
// choosing any, Space and Enter choose the focused one, Esc closes with no change.
TEST_F(MainWindow, DifficultyDialogIsPlayedOnTheKeyboard) {
    TfMain* form = Create();
    // Shown without a modal loop, so the test can go on pressing keys, and made active so that the
    // keys and the focus belong to the dialog.
    const auto open = [this] {
        FConfig->show();
        QApplication::setActiveWindow(FConfig);
    };
    // The focus widget is looked up at every press, because the arrows move it between one press
    // and the next.
    const auto press = [this](Qt::Key key) { QTest::keyClick(FConfig->focusWidget(), key); };

    open();
    EXPECT_EQ(FConfig->focusWidget(), FConfig->rdEasy);
    // The focused level wears a thick dark frame along its edges; the others none.
    const auto framed = [](QWidget* radio) {
        const QImage shown = radio->grab().toImage();
        // Three points are taken: the middles of the top, the bottom and the right edge. All of
        // them must be pure black.
        const QPoint edges[] = {{shown.width() / 2, 0},
                                {shown.width() / 2, shown.height() - 1},
                                {shown.width() - 1, shown.height() / 2}};
        for (const QPoint at : edges)
            if (shown.pixelColor(at) != QColor(Qt::black))
                return false;
        return true;
    };
    EXPECT_TRUE(framed(FConfig->rdEasy));
    EXPECT_FALSE(framed(FConfig->rdNormal));
    // The focus goes from easy to normal, then to hard, and the third arrow finds no further
    // level. Down and Right both mean the next one.
    press(Qt::Key_Down);
    press(Qt::Key_Right);
    press(Qt::Key_Down);
    EXPECT_EQ(FConfig->focusWidget(), FConfig->rdHard) << "the arrows stop at the last level";
    EXPECT_TRUE(FConfig->isVisible()) << "an arrow chooses nothing";
    EXPECT_TRUE(FConfig->rdEasy->isChecked());
    press(Qt::Key_Return);
    EXPECT_FALSE(FConfig->isVisible());
    EXPECT_EQ(form->Level, 3);

    open();
    EXPECT_EQ(FConfig->focusWidget(), FConfig->rdHard);
    // From hard, Up leads to normal, and Space chooses it, which gives level 2.
    press(Qt::Key_Up);
    press(Qt::Key_Space);
    EXPECT_FALSE(FConfig->isVisible());
    EXPECT_EQ(form->Level, 2);

    open();
    // Normal is the level chosen last, so Up reaches easy and Left stays there. Easy has the focus
    // when Esc is pressed, yet level 2 must remain.
    press(Qt::Key_Up);
    press(Qt::Key_Left);
    EXPECT_EQ(FConfig->focusWidget(), FConfig->rdEasy);
    press(Qt::Key_Escape);
    EXPECT_FALSE(FConfig->isVisible());
    EXPECT_EQ(form->Level, 2) << "Esc changes nothing";
    EXPECT_TRUE(FConfig->rdNormal->isChecked());

    // Enter on the level already chosen closes the dialog as it stands.
    open();
    press(Qt::Key_Enter);
    EXPECT_FALSE(FConfig->isVisible());
    EXPECT_EQ(form->Level, 2);
}

// Tab and the arrows walk the four buttons, the arrows stopping at the ends; Space and Enter
// press the focused one.
TEST_F(MainWindow, TheMenuIsPlayedOnTheKeyboard) {
    TfMain* form = Create();
    form->show();
    QApplication::setActiveWindow(form);
    // The application has no focus widget until one of its windows is active, and both the check
    // below and each press rely on there being one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    EXPECT_EQ(QApplication::focusWidget(), form->btnOne);
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    };
    // Each entry is a key and the button that has the focus after it, starting from btnOne. Down
    // at btnExit and Up at btnOne leave the focus where it is, and Tab then sets out from btnOne
    // again.
    const std::pair<Qt::Key, TBitBtn*> walk[] = {
        {Qt::Key_Down, form->btnTwo},   {Qt::Key_Down, form->btnConfig},
        {Qt::Key_Right, form->btnExit}, {Qt::Key_Down, form->btnExit},
        {Qt::Key_Up, form->btnConfig},  {Qt::Key_Left, form->btnTwo},
        {Qt::Key_Up, form->btnOne},     {Qt::Key_Up, form->btnOne},
        {Qt::Key_Tab, form->btnTwo},    {Qt::Key_Tab, form->btnConfig},
    };
    for (const auto& [key, focused] : walk) {
        press(key);
        EXPECT_EQ(QApplication::focusWidget(), focused) << focused->text().toStdString();
    }
    // The walk ended on btnConfig, so one step back is btnTwo.
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), form->btnTwo);

    press(Qt::Key_Space);
    ASSERT_NE(form->fTwo, nullptr);
    EXPECT_TRUE(form->fTwo->isVisible());
    form->fTwo->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The menu is made active again by hand, since the application's focus widget depends on it.
    QApplication::setActiveWindow(form);
    EXPECT_EQ(QApplication::focusWidget(), form->btnTwo) << "back on the button that opened it";

    // Up goes from btnTwo to btnOne, so Return must open the other exercise.
    press(Qt::Key_Up);
    press(Qt::Key_Return);
    ASSERT_NE(form->fOne, nullptr);
    EXPECT_TRUE(form->fOne->isVisible());
}

} // namespace

// ---- The frog in the game ------------------------------------------------------------------

TEST_F(MainWindow, TheFrogComesWithTheMenuAndSitsNearTheScreensBottomRightCorner) {
    WriteBackground();
    WriteFrog();
    TfMain* form = Create();
    TAssistant* frog = form->Assistant;
    EXPECT_TRUE(frog->FastShowHide());
    EXPECT_EQ(frog->ActorLibrary(), FFolder.filePath("rana.aal"));
    EXPECT_TRUE(frog->IsShown());
    EXPECT_TRUE(FReports.isEmpty());

    form->show();
    const QRect screen = form->screen()->geometry();
    // The place is reckoned from the screen's size: on a screen of 800 x 600 it is (650, 450).
    const QPoint corner(screen.width() - 150, screen.height() - 150);
    EXPECT_EQ(frog->Stage()->pos(), corner) << "the first placement of the menu moves the frog";
    // The frog is first taken elsewhere; otherwise it would already be in the corner and the
    // menu's move would show nothing.
    frog->PlaceAt(10, 10);
    form->move(form->pos() + QPoint(7, 5));
    EXPECT_EQ(frog->Stage()->pos(), corner) << "moving the menu puts the frog back";
}

// Nothing the first painted menu does not need comes before it: the exercise pictures, the
// frog and its library's error come right after.
TEST_F(MainWindow, TheFrogAndThePicturesComeRightAfterTheMenuIsFirstPainted) {
    WriteBackground();
    WriteFrog();
    TfMain* form = Create(GetVersion(), false);
    // Before the first painting there is no assistant at all, so code that runs this early must
    // not use it.
    EXPECT_EQ(form->Assistant, nullptr);
    EXPECT_EQ(form->ImageList.Count(), 0);
    form->show();
    // The wait processes events, which lets the window be painted and the rest of its creation
    // follow. The 30 seconds are a limit, not a delay.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->Assistant != nullptr; }, 30000));
    EXPECT_EQ(form->ImageList.Count(), 9);
    EXPECT_TRUE(form->Assistant->IsShown());
    const QRect screen = form->screen()->geometry();
    EXPECT_EQ(form->Assistant->Stage()->pos(), QPoint(screen.width() - 150, screen.height() - 150));

    QFile::remove(FFolder.filePath("rana.aal"));
    form = Create(GetVersion(), false);
    // The library is already gone, but the error must wait: creating the window reports nothing,
    // and the report comes after the menu is shown.
    EXPECT_TRUE(FReports.isEmpty());
    form->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !FReports.isEmpty(); }, 30000));
    EXPECT_EQ(FReports[0], FFolder.filePath("rana.aal") + "\r\nFile not found");
}

TEST_F(MainWindow, WithoutAUsableFrogTheErrorIsReportedAndTheOutcomeStillSaidCentred) {
    WriteBackground();
    // The background is there and the frog's library is not, so the one report expected must be
    // the library's.
    TfMain* form = Create();
    ASSERT_EQ(FReports.size(), 1);
    EXPECT_EQ(FReports[0], FFolder.filePath("rana.aal") + "\r\nFile not found");
    EXPECT_FALSE(form->Assistant->IsShown());
    form->show();
    EXPECT_TRUE(form->isVisible());

    const TBalloonAnswerer balloon(*form->Assistant);
    form->AnnounceOutcome(TCheckFacts{1, 5, 3}, QStringLiteral("Молодец!"));
    ASSERT_EQ(balloon.Said().size(), 1u);
    EXPECT_EQ(balloon.Said()[0].Text, QStringLiteral("Количество ошибок: 3. "));
    EXPECT_EQ(balloon.Said()[0].Placement, bpCenter);
    const QPoint centre = form->screen()->geometry().center();
    // The horizontal and vertical distances together may be 2 pixels, which leaves room for the
    // rounding of a centre when a width or height is even.
    EXPECT_LE((balloon.Said()[0].Window.center() - centre).manhattanLength(), 2);
}

// Each exercise's task is the frog's hint, shown without taking the activation as the window
// opens and again on "?", and goes when the window closes; without a frog the exercise opens and no
// line is told.
TEST_F(MainWindow, TheFrogTellsEachExercisesTaskInAHintThatLeavesTheActivation) {
    WriteBackground();
    WriteFrog();
    TfMain* form = Create();
    form->show();
    TAssistantBalloon* balloon = form->Assistant->OwnBalloon();
    const struct {
        TBitBtn* Button;
        QString Task;
    } cases[] = {{form->btnOne, TfOne::TaskText()}, {form->btnTwo, TfTwo::TaskText()}};
    for (const auto& c : cases) {
        QTest::mouseClick(c.Button, Qt::LeftButton);
        auto* exercise = qobject_cast<TExerciseForm*>(c.Button == form->btnOne ? form->fOne.data()
                                                                               : form->fTwo.data());
        ASSERT_NE(exercise, nullptr);
        // The first round is the line told as the window opens, the second the one asked for with
        // the "?" button.
        for (int told = 0; told < 2; ++told) {
            ASSERT_TRUE(ProcessEventsUntil([&] { return balloon->Shown(); }));
            EXPECT_EQ(balloon->Kind(), bkHint);
            EXPECT_EQ(TAssistantBalloon::LabelCaption(balloon->Title), QStringLiteral("Dirura"));
            EXPECT_EQ(TAssistantBalloon::LabelCaption(balloon->Msg), c.Task);
            EXPECT_TRUE(balloon->NoActivate());
            EXPECT_FALSE(balloon->InModalLoop());
            if (told == 0) {
                // Closed first, so that the balloon seen in the second round can only come from
                // the button.
                balloon->Close();
                QTest::mouseClick(exercise->btnTask, Qt::LeftButton);
            }
        }
        // The second line is still showing at this point, so it is the closing of the exercise
        // that has to take it away.
        exercise->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(balloon->Shown()) << "the line goes with its window";
    }
}

TEST_F(MainWindow, WithoutAFrogTheExerciseOpensAndNoTaskIsTold) {
    WriteBackground();
    TfMain* form = Create();
    form->show();
    QTest::mouseClick(form->btnOne, Qt::LeftButton);
    ASSERT_NE(form->fOne, nullptr);
    EXPECT_TRUE(form->fOne->isVisible());
    // The line would come through the event loop, so it is given 100 ms to appear. Checked at
    // once, its absence would mean nothing.
    ProcessEventsFor(100);
    EXPECT_FALSE(form->Assistant->OwnBalloon()->Shown());
}

// A check played on the keyboard: the frog's balloon is named for a screen reader by its title
// and text, Enter is its OK, and the focus is back on the board that had it while the next
// step's line follows.
TEST_F(MainWindow, TheBalloonIsNamedAndAfterItsOkTheBoardHasTheKeysAgain) {
    WriteBackground();
    WriteFrog();
    TfMain* form = Create();
    form->show();
    QApplication::setActiveWindow(form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    const auto press = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };
    // The focus starts on btnOne, so Down and Return open the second exercise.
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    auto* two = qobject_cast<TfTwo*>(form->fTwo.data());
    ASSERT_NE(two, nullptr);
    // The task's line first; read, it is clicked away.
    TAssistantBalloon* task = form->Assistant->OwnBalloon();
    ASSERT_TRUE(ProcessEventsUntil([&] { return task->Shown(); }));
    task->Close();
    QApplication::setActiveWindow(two);
    ASSERT_TRUE(QTest::qWaitForWindowActive(two));
    // The rest of the test needs these three keys to end with the focus on the board, which is
    // asserted before the check is started.
    press(Qt::Key_1);
    press(Qt::Key_Return);
    press(Qt::Key_Space);
    ASSERT_EQ(QApplication::focusWidget(), two->Image);

    QString name;
    QString description;
    QStringList labels;
    bool activeWhenShown = false;
    // No TBalloonAnswerer is used here: it would set the result directly, while this test has to
    // close the balloon with a real Enter and read its names before that.
    form->Assistant->OnBalloonShow = [&](QObject*) {
        TAssistantBalloon* balloon = form->Assistant->OwnBalloon();
        // The next step's line that follows takes no keys.
        if (balloon->Kind() != bkMessage)
            return;
        // The delay lets the balloon finish coming up and take the activation. The pointer is
        // captured by value because the handler's local variable is gone when the timer fires.
        QTimer::singleShot(20, balloon, [&, balloon] {
            QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(balloon);
            name = shown->text(QAccessible::Name);
            description = shown->text(QAccessible::Description);
            for (QLabel* label : balloon->findChildren<QLabel*>())
                if (label->isVisible())
                    labels << QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
            activeWhenShown = QApplication::activeWindow() == balloon;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
    };
    // Alt with the letter П starts the check. Qt numbers the keys of such letters by their Unicode
    // value, here 0x041F, so the number is cast to a key.
    QTest::sendKeyEvent(QTest::Press, two->Image, Qt::Key(0x041F), QStringLiteral("П"),
                        Qt::AltModifier);
    QTest::sendKeyEvent(QTest::Release, two->Image, Qt::Key(0x041F), QStringLiteral("П"),
                        Qt::AltModifier);
    EXPECT_TRUE(ProcessEventsUntil([&] { return !name.isEmpty(); }));
    // The handler refers to this test's local variables, so it is taken away once the message has
    // been read.
    form->Assistant->OnBalloonShow = nullptr;
    EXPECT_TRUE(activeWhenShown) << "the balloon has the keys while it speaks";
    EXPECT_EQ(name, QStringLiteral("Dirura"));
    EXPECT_TRUE(description.startsWith(QStringLiteral("Количество ошибок: ")))
        << description.toStdString();
    EXPECT_TRUE(labels.contains(description)) << labels.join(" | ").toStdString();
    // The next step follows as a line that asks for no activation; the offscreen platform
    // activates every window shown all the same, so the test gives it back once the line is read.
    TAssistantBalloon* balloon = form->Assistant->OwnBalloon();
    // Both conditions are needed: the same balloon object carried the message before, so being
    // shown does not yet mean that it is the hint.
    ASSERT_TRUE(ProcessEventsUntil([&] { return balloon->Kind() == bkHint && balloon->Shown(); }));
    EXPECT_EQ(TAssistantBalloon::LabelCaption(balloon->Msg), TfTwo::NextStepText());
    EXPECT_TRUE(balloon->NoActivate());
    // This is the focus kept by the exercise's own window, which holds even while another window
    // is active. The application's focus is checked further down, after the window is active
    // again.
    EXPECT_EQ(two->focusWidget(), two->Image);
    balloon->Close();
    QApplication::setActiveWindow(two);
    EXPECT_TRUE(ProcessEventsUntil([&] { return QApplication::activeWindow() == two; }));
    EXPECT_EQ(QApplication::focusWidget(), two->Image);
    press(Qt::Key_Delete);
    EXPECT_FALSE(TfTwo::IsPictureOnBoard(1)) << "the keys act on the board again";
}

// The frog's started animations are collected, and at least one of them must belong to the
// outcome's category: 6 without errors, 7 with 3 of them. Others may be started as well.
TEST_F(MainWindow, EachOutcomePlaysItsCategoryBeforeTheWordsComeUp) {
    WriteBackground();
    WriteFrog();
    TfMain* form = Create();
    TAssistant* frog = form->Assistant;
    TAssistantActor* actor = frog->Director()->Actor();
    std::mutex lock;
    std::vector<uint16_t> started;
    frog->OnPlayStart = [&](QObject*, uint32_t request) {
        std::lock_guard guard(lock);
        // A request carries more than the animation, so the animation's number is taken out of it
        // before it is kept.
        started.push_back(TRequestQueue::AnimationOf(request));
    };
    for (const int errors : {0, 3}) {
        SCOPED_TRACE(errors);
        {
            std::lock_guard guard(lock);
            // Without this, an animation left from the first outcome could satisfy the check for
            // the second.
            started.clear();
        }
        const TBalloonAnswerer balloon(*frog);
        form->AnnounceOutcome(TCheckFacts{1, 5, errors}, QStringLiteral("Молодец!"));
        const int category = errors == 0 ? 6 : 7;
        // The lock is taken anew at each try and released between them, so the handler can add to
        // the list while the test waits.
        EXPECT_TRUE(ProcessEventsUntil([&] {
            std::lock_guard guard(lock);
            return std::any_of(started.begin(), started.end(), [&](uint16_t animation) {
                return actor->AnimationInfo(animation)->Categories.Contains(category);
            });
        }));
    }
}
