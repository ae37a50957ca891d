// SPDX-License-Identifier: GPL-3.0-or-later
#include "balloon/BalloonText.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

namespace {

QFont BalloonFont(bool bold = false) {
    QFont font("MS Sans Serif");
    font.setPixelSize(11);
    font.setBold(bold);
    return font;
}

TEST(MeasureWrappedText, ShortTextIsNarrowerThanTheWidthAndOneLineHigh) {
    const QFont font = BalloonFont();
    const QSize size = MeasureWrappedText(font, "Количество ошибок: 3. ", 161);
    EXPECT_LT(size.width(), 161);
    EXPECT_GT(size.width(), 0);
    EXPECT_EQ(size.height(), QFontMetrics(font).height());
}

TEST(MeasureWrappedText, LongRussianTextWrapsInsideTheWidth) {
    const QFont font = BalloonFont();
    const QString text = "Молодец! Ты правильно поставил все картинки на свои места, "
                         "теперь попробуй уровень потруднее.";
    const QSize size = MeasureWrappedText(font, text, 161);
    EXPECT_LE(size.width(), 161);
    EXPECT_GE(size.height(), 3 * QFontMetrics(font).height());
}

TEST(MeasureWrappedText, AWordLongerThanTheWidthWidensTheBox) {
    const QFont font = BalloonFont();
    const QString word = "Превысокомногорассмотрительствующий";
    const QSize size = MeasureWrappedText(font, word, 40);
    EXPECT_GE(size.width(), QFontMetrics(font).horizontalAdvance(word));
    EXPECT_EQ(size.height(), QFontMetrics(font).height());
}

TEST(MeasureWrappedText, AmpersandsAreMeasuredAsCharacters) {
    const QFont font = BalloonFont();
    const QFontMetrics metrics(font);
    EXPECT_GE(MeasureWrappedText(font, "A&B", 500).width(), metrics.horizontalAdvance("A&B"));
    EXPECT_GT(MeasureWrappedText(font, "A&B", 500).width(),
              MeasureWrappedText(font, "AB", 500).width());
}

TEST(ButtonWidthFor, IsTheWidestCaptionPlusGapInEitherFontAndAtLeastTheMinimum) {
    const QFont font = BalloonFont();
    const QFont hover = BalloonFont(true);
    EXPECT_EQ(ButtonWidthFor({"&OK"}, 58, 13, hover, font), 58);
    EXPECT_EQ(ButtonWidthFor({}, 58, 13, hover, font), 58);
    const QString wide = "Yes To All";
    const int bold = QFontMetrics(hover).horizontalAdvance(wide);
    ASSERT_GT(bold, QFontMetrics(font).horizontalAdvance(wide));
    EXPECT_EQ(ButtonWidthFor({"&OK", wide, "No"}, 58, 13, hover, font), bold + 13);
    // The normal font counts as well when it is the wider one.
    EXPECT_EQ(ButtonWidthFor({wide}, 58, 26, font, hover), bold + 26);
}

} // namespace
