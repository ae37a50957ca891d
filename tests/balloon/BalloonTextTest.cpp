// SPDX-License-Identifier: GPL-3.0-or-later
#include "balloon/BalloonText.h"

#include <QFontMetrics>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Checks how balloon text is measured, broken, shortened and fitted to buttons, without showing a
// window. Expected sizes are taken from QFontMetrics of the same font instead of fixed pixel
// numbers, because glyph widths depend on the fonts installed. MeasureWrappedText also serves as
// the yardstick for BreakLongWords and ElideToHeight: their results are measured again with the
// same width, so an error in measuring would show up in their tests too.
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
    // 161 is the text width left in the narrowest message balloon, 175 less a margin of 7 on both
    // sides.
    const QSize size = MeasureWrappedText(font, text, 161);
    EXPECT_LE(size.width(), 161);
    EXPECT_GE(size.height(), 3 * QFontMetrics(font).height());
}

TEST(MeasureWrappedText, AWordLongerThanTheWidthWidensTheBox) {
    const QFont font = BalloonFont();
    const QString word = "Превысокомногорассмотрительствующий";
    const QSize size = MeasureWrappedText(font, word, 40);
    // A word has no place to wrap, so the answer may exceed the 40 asked for. Callers that need a
    // hard limit have to run BreakLongWords first.
    EXPECT_GE(size.width(), QFontMetrics(font).horizontalAdvance(word));
    EXPECT_EQ(size.height(), QFontMetrics(font).height());
}

TEST(MeasureWrappedText, AmpersandsAreMeasuredAsCharacters) {
    const QFont font = BalloonFont();
    const QFontMetrics metrics(font);
    // If & were taken as a shortcut mark, "A&B" would measure like "AB" and the label would come
    // out too narrow.
    EXPECT_GE(MeasureWrappedText(font, "A&B", 500).width(), metrics.horizontalAdvance("A&B"));
    EXPECT_GT(MeasureWrappedText(font, "A&B", 500).width(),
              MeasureWrappedText(font, "AB", 500).width());
}

// Only a word wider than the width gets break opportunities: wrapped, the text then keeps
// within the width, and reads the same without the invisible spaces.
TEST(BreakLongWords, BreaksOnlyWordsWiderThanTheWidth) {
    const QFont font = BalloonFont();
    // A Gothic letter: outside the basic plane, and no break between two of them (emoji have).
    const QString gothic = QString::fromUtf8("𐌰");
    const struct {
        const char* Why;
        QString Text;
        bool Changes;
    } cases[] = {
        {"short words", "Количество ошибок: 3. ", false},
        {"a word as wide as the width allows", "Превысокомногорассмотрительствующий", false},
        {"one long word", QString(2000, u'ж'), true},
        {"a long word among short ones", "Ну и " + QString(500, u'W') + " вот\nтак", true},
        {"characters outside the basic plane", gothic.repeated(300), true},
        {"long lines of short words", QString("да ").repeated(1000), false},
    };
    // The limit is the measured width of the second case's own word, so that case sits exactly on
    // the boundary and must stay unbroken.
    const int width = MeasureWrappedText(font, "Превысокомногорассмотрительствующий", 1000).width();
    for (const auto& c : cases) {
        const QString broken = BreakLongWords(font, c.Text, width);
        EXPECT_EQ(broken != c.Text, c.Changes) << c.Why;
        EXPECT_EQ(QString(broken).remove(QChar(0x200B)), c.Text) << c.Why;
        EXPECT_LE(MeasureWrappedText(font, broken, width).width(), width) << c.Why;
        // gothic.left(1) is the first half of a surrogate pair. A break placed after it would tear
        // the letter into two invalid halves.
        EXPECT_FALSE(broken.contains(gothic.left(1) + QChar(0x200B))) << c.Why;
    }
}

TEST(ElideToHeight, KeepsTheStartThatFitsAndEndsItWithAnEllipsis) {
    const QFont font = BalloonFont();
    const int line = QFontMetrics(font).height();
    QStringList lines;
    for (int i = 0; i < 500; ++i)
        lines << QString("строка %1").arg(i);
    const QString text = lines.join('\n');
    // The last height is 40 and a half lines, which shows that a partly fitting line is dropped.
    for (const int height : {line, 3 * line, 40 * line + line / 2}) {
        const QString shown = ElideToHeight(font, text, 161, height);
        EXPECT_LE(MeasureWrappedText(font, shown, 161).height(), height) << height;
        EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << height;
        // chopped(1) takes off the ellipsis; what remains must be an unaltered beginning of the
        // text.
        EXPECT_TRUE(text.startsWith(shown.chopped(1))) << height;
        // Integer division gives the lines that fit: 40 * line + line / 2 gives 40, hence 39 line
        // breaks.
        EXPECT_EQ(shown.count('\n'), height / line - 1) << "as many lines as fit, " << height;
    }
    EXPECT_EQ(ElideToHeight(font, "Готово", 161, line), "Готово");
    // With no room for even one line the ellipsis alone remains, not an empty string.
    EXPECT_EQ(ElideToHeight(font, text, 161, 0), QString(QChar(0x2026)));
}

TEST(ButtonWidthFor, IsTheWidestCaptionPlusGapInEitherFontAndAtLeastTheMinimum) {
    const QFont font = BalloonFont();
    const QFont hover = BalloonFont(true);
    EXPECT_EQ(ButtonWidthFor({"&OK"}, 58, 13, hover, font), 58);
    EXPECT_EQ(ButtonWidthFor({}, 58, 13, hover, font), 58);
    const QString wide = "Yes To All";
    const int bold = QFontMetrics(hover).horizontalAdvance(wide);
    // The next check proves something only if the bold caption is the wider one, so the test stops
    // here otherwise.
    ASSERT_GT(bold, QFontMetrics(font).horizontalAdvance(wide));
    EXPECT_EQ(ButtonWidthFor({"&OK", wide, "No"}, 58, 13, hover, font), bold + 13);
    // The normal font counts as well when it is the wider one.
    EXPECT_EQ(ButtonWidthFor({wide}, 58, 26, font, hover), bold + 26);
}

} // namespace
