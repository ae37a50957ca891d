// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProcessEvents.h"
#include "app/StickerArt.h"
#include "app/TFrogMenu.h"
#include "app/TImage.h"
#include "app/TMenuStickers.h"
#include "app/TProgressView.h"
#include "app/TStickerPop.h"
#include "app/TfMain.h"
#include "assistant/TAssistant.h"
#include "balloon/TAssistantBalloon.h"
#include "platform/WindowsVersion.h"
#include "progress/DailyProgress.h"
#include "progress/MenuGrid.h"
#include "progress/TProgress.h"
#include "widgets/TOffice97Button.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The menu with the program's own picture and frog, its progress kept in a folder of the
// test's; the frog's balloons are answered as they come, with the button the test chose.
class MenuStickers : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QFile::copy(KV_RANA_LIBRARY, FFolder.filePath("rana.aal")));
        ASSERT_TRUE(QFile::copy(KV_BG_DAT, FFolder.filePath("bg.dat")));
    }
    TfMain* Create() {
        FForm.reset();
        FForm = std::make_unique<TfMain>(TMainParts{FFolder.path(), [](const QString&) {},
                                                    GetVersion(), FFolder.filePath("data")});
        FForm->FinishCreation();
        FForm->Assistant->OnBalloonShow = [this](QObject*) { Answer(); };
        return FForm.get();
    }
    void Answer() {
        TAssistantBalloon* balloon = FForm->Assistant->OwnBalloon();
        Said << qobject_cast<QLabel*>(balloon->Msg)->text();
        for (auto* button : balloon->findChildren<TOffice97Button*>())
            if (button->isVisible())
                Buttons << button->Caption();
        if (!balloon->InModalLoop() && FForm->Assistant->BalloonKindOnScreen() == bkHint)
            return;
        const TModalResult result = Reply;
        QTimer::singleShot(10, balloon, [balloon, result] { balloon->SetModalResult(result); });
    }
    // The background as read, without stickers.
    QImage Plain() const { return QImage(KV_BG_DAT, "BMP").convertToFormat(QImage::Format_RGB32); }
    QImage Shown() const { return FForm->ImageBG->Picture().convertToFormat(QImage::Format_RGB32); }
    // The menu shown again, as after an exercise, once its pop is over.
    void Reshow() const {
        FForm->hide();
        FForm->show();
        QTest::qWait(TStickerPop::Duration + 200);
    }
    // The hint the frog tells, once it is up.
    QString Hint() const {
        for (int k = 0; k < 100 && FForm->Assistant->BalloonKindOnScreen() != bkHint; ++k)
            QTest::qWait(20);
        QTest::qWait(50);
        return qobject_cast<QLabel*>(FForm->Assistant->OwnBalloon()->Msg)->text();
    }
    static QPoint CellIn(const QString& said) {
        const qsizetype open = said.lastIndexOf('(');
        const QStringList xy = said.mid(open + 1).chopped(2).split(QStringLiteral("; "));
        return xy.size() == 2 ? QPoint(xy[0].toInt(), xy[1].toInt()) : QPoint();
    }

    QTemporaryDir FFolder;
    std::unique_ptr<TfMain> FForm;
    QStringList Said;
    QStringList Buttons;
    TModalResult Reply = mrOk;
};

const QString Praise = QStringLiteral("Молодец! Все поля заполнены правильно.");

TEST_F(MenuStickers, TwoFaultlessBoardsPutTwoStickersWhereThePraiseSaysAndTheyStay) {
    TfMain* form = Create();
    form->AnnounceOutcome({1, 5, 0, 20, 1}, Praise);
    form->AnnounceOutcome({2, 5, 0, 30, 1},
                          QStringLiteral("Молодец! Все картинки расставлены правильно."));
    ASSERT_EQ(Said.size(), 2);
    const QString where = QStringLiteral(" Твоя наклейка — в клетке (");
    EXPECT_TRUE(Said[0].startsWith(Praise + where)) << Said[0].toStdString();
    EXPECT_TRUE(
        Said[1].startsWith(QStringLiteral("Молодец! Все картинки расставлены правильно.") + where));
    const QPoint cells[] = {CellIn(Said[0]), CellIn(Said[1])};
    EXPECT_NE(cells[0], cells[1]);

    // Shown again, the menu pops them in and then has them in its picture.
    EXPECT_EQ(Shown(), Plain()) << "not before the menu is shown again";
    form->show();
    EXPECT_TRUE(form->MenuStickers->Popping());
    QTest::qWait(TStickerPop::Duration + 200);
    EXPECT_FALSE(form->MenuStickers->Popping());
    const QImage plain = Plain();
    for (const QPoint cell : cells) {
        const QRect square = MenuGrid::CellRect(cell);
        EXPECT_NE(Shown().copy(square), plain.copy(square)) << cell.x() << ";" << cell.y();
    }
    // Nothing but the stickers' squares changed.
    QImage shown = Shown();
    for (const QPoint cell : cells)
        for (int y = 0; y < MenuGrid::Cell; ++y)
            for (int x = 0; x < MenuGrid::Cell; ++x)
                shown.setPixel(MenuGrid::CellRect(cell).topLeft() + QPoint(x, y),
                               plain.pixel(MenuGrid::CellRect(cell).topLeft() + QPoint(x, y)));
    EXPECT_EQ(shown, plain);

    const QImage before = Shown();
    Create();
    EXPECT_EQ(Shown(), before) << "still there after a restart, without a pop";
    EXPECT_FALSE(FForm->MenuStickers->Popping());
}

// A check of the board already rewarded, or one with errors, earns nothing and says the words
// it always said; so does any check on a picture whose grid is not ours.
TEST_F(MenuStickers, OnlyAFreshFaultlessBoardOnOurPictureNamesACell) {
    TfMain* form = Create();
    form->AnnounceOutcome({1, 5, 0, 20, 1}, Praise);
    form->AnnounceOutcome({1, 5, 0, 25, 2}, Praise);
    form->AnnounceOutcome({1, 5, 2, 25, 1}, Praise);
    ASSERT_EQ(Said.size(), 3);
    EXPECT_NE(Said[0], Praise);
    EXPECT_EQ(Said[1], Praise);
    EXPECT_EQ(Said[2], QStringLiteral("Количество ошибок: 2. "));

    QImage other = Plain();
    other.save(FFolder.filePath("bg.dat"), "BMP"); // the same picture, without our mark
    form = Create();
    Said.clear();
    form->AnnounceOutcome({1, 5, 0, 20, 1}, Praise);
    EXPECT_EQ(Said, QStringList{Praise});
    ASSERT_EQ(form->Progress().Records().size(), 4u);
    EXPECT_NE(form->Progress().Records().back().Sticker, 0) << "counted all the same";
    EXPECT_FALSE(form->Progress().Records().back().Cell);
}

TEST_F(MenuStickers, ThreeFaultlessBoardsAtEasyNudgeInAHintAndErrorsAtNormalAfterTheNextStep) {
    TfMain* form = Create();
    for (int k = 0; k < 3; ++k)
        form->AnnounceOutcome({1, 5, 0, 20, 1}, Praise);
    EXPECT_EQ(Hint(), QStringLiteral("Здорово! Попробуй уровень «Нормально»."));

    form->Level = 2;
    for (int k = 0; k < 3; ++k) {
        form->AnnounceOutcome({1, 7, 1, 20, 1}, Praise);
        form->TellTask(QStringLiteral("Исправь строчки с крестиком."));
    }
    EXPECT_EQ(Hint(), QStringLiteral(
                          "Исправь строчки с крестиком. Если трудно, попробуй уровень «Легко»."));
    form->TellTask(QStringLiteral("Исправь строчки с крестиком."));
    EXPECT_EQ(Hint(), QStringLiteral("Исправь строчки с крестиком.")) << "said once";
}

TEST_F(MenuStickers, ResetAsksTheFrogWithDaAndNetAndEmptiesOnlyOnDa) {
    TfMain* form = Create();
    form->AnnounceOutcome({1, 5, 0, 20, 1}, Praise);
    Reshow();
    const QImage withSticker = Shown();
    ASSERT_NE(withSticker, Plain());

    Reply = mrNo;
    Buttons.clear();
    EXPECT_FALSE(form->ProgressView->AskReset());
    EXPECT_EQ(Buttons, (QStringList{QStringLiteral("&Да"), QStringLiteral("&Нет")}));
    EXPECT_EQ(form->Progress().Records().size(), 1u);
    EXPECT_EQ(Shown(), withSticker);

    // The frog's other questions keep the stock captions.
    Buttons.clear();
    form->Assistant->MessageDlg(QStringLiteral("?"), mtConfirmation, {mbYes, mbNo}, 0);
    EXPECT_EQ(Buttons, (QStringList{QStringLiteral("&Yes"), QStringLiteral("&No")}));

    Reply = mrYes;
    Buttons.clear();
    EXPECT_TRUE(form->ProgressView->AskReset());
    EXPECT_EQ(Buttons, (QStringList{QStringLiteral("&Да"), QStringLiteral("&Нет")}));
    EXPECT_TRUE(form->Progress().Records().empty());
    EXPECT_EQ(Shown(), Plain());
    Create();
    EXPECT_TRUE(FForm->Progress().Records().empty()) << "emptied on disk too";
}

// Forty stickers, more than the grid's numbered cells hold: the menu starts with every one of
// those cells taken, the next board is praised without a cell, and the chart's figures count
// them all.
TEST_F(MenuStickers, FortyStickersFillTheGridAndTheRestAreCountedInTheChart) {
    const std::vector<std::vector<QPoint>> cells = MenuGrid::StickerCells();
    size_t free = 0;
    for (const std::vector<QPoint>& group : cells)
        free += group.size();
    ASSERT_EQ(free, 24u) << "the cells whose coordinates the axes number";
    {
        TProgress earlier(FFolder.filePath("data"), nullptr, [](int) { return 0; });
        earlier.SetCells(cells);
        const QDateTime when = QDateTime::currentDateTime().addDays(-3);
        for (int k = 0; k < 40; ++k)
            earlier.Record({1 + k % 2, 5, 0, 20, 1}, 1, when.addSecs(60 * k));
    }
    TfMain* form = Create();
    ASSERT_EQ(form->Progress().Records().size(), 40u);
    const QImage plain = Plain();
    const QImage shown = Shown();
    for (const std::vector<QPoint>& group : cells)
        for (const QPoint cell : group) {
            const QRect square = MenuGrid::CellRect(cell);
            EXPECT_NE(shown.copy(square), plain.copy(square)) << cell.x() << ";" << cell.y();
        }

    form->AnnounceOutcome({1, 5, 0, 20, 1}, Praise);
    EXPECT_EQ(Said, QStringList{Praise}) << "no cell is left to name";
    EXPECT_NE(form->Progress().Records().back().Sticker, 0);
    // What the chart is given; the chart itself is not opened, so that Qt Charts stays out of
    // this process for the test that checks it is loaded only when asked for.
    EXPECT_EQ(
        SummariseProgress(form->Progress().Records(), QDate::currentDate(), TProgressView::Days)
            .Stickers,
        41);
}

// The game starts without Qt Charts; "Успехи…" loads it and shows what was checked.
TEST_F(MenuStickers, TheChartComesWithItsModuleOnlyWhenAskedFor) {
    const auto chartsLoaded = [] {
        QFile maps(QStringLiteral("/proc/self/maps"));
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Charts");
    };
    TfMain* form = Create();
    form->show();
    form->AnnounceOutcome({1, 5, 0, 20, 1}, Praise);
    form->AnnounceOutcome({2, 7, 3, 20, 1}, Praise);
    EXPECT_FALSE(chartsLoaded());
    form->FrogMenu->ProgressItem->trigger();
    ASSERT_NE(form->ProgressView->Window(), nullptr);
    EXPECT_TRUE(chartsLoaded());
    EXPECT_TRUE(form->ProgressView->Window()->isVisible());
    auto* stickers =
        form->ProgressView->Window()->findChild<QLabel*>(QStringLiteral("lblStickers"));
    ASSERT_NE(stickers, nullptr);
    EXPECT_EQ(stickers->text(), QStringLiteral("Наклеек собрано: 1"));
    form->AnnounceOutcome({1, 5, 0, 20, 1}, Praise);
    EXPECT_EQ(stickers->text(), QStringLiteral("Наклеек собрано: 2")) << "follows the checks";
}

} // namespace

namespace {

// In another language the game writes its name on our picture's title badge, and nowhere else;
// in Russian the picture is shown as drawn.
TEST(MenuTitle, AnotherLanguagesNameIsWrittenInsideTheBadgeOnly) {
    QTemporaryDir folder;
    TProgress progress(folder.path());
    TImage image;
    TMenuStickers stickers(image, progress);
    const QImage plain = QImage(KV_BG_DAT, "BMP").convertToFormat(QImage::Format_RGB32);
    stickers.SetTitle(QStringLiteral("Kvadrel"));
    stickers.SetBackground(plain, true);
    const QImage english = image.Picture().convertToFormat(QImage::Format_RGB32);
    int changed = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            if (english.pixel(x, y) != plain.pixel(x, y)) {
                ++changed;
                EXPECT_TRUE(MenuGrid::Badge.contains(x, y)) << x << ", " << y;
            }
    EXPECT_GT(changed, 500) << "the name was written";

    stickers.SetTitle(QStringLiteral("Квадрель"));
    EXPECT_EQ(image.Picture().convertToFormat(QImage::Format_RGB32), plain);
    // Another picture has no badge of ours to write on.
    stickers.SetBackground(plain, false);
    stickers.SetTitle(QStringLiteral("Kvadrel"));
    EXPECT_EQ(image.Picture().convertToFormat(QImage::Format_RGB32), plain);
}

} // namespace
