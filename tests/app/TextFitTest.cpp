// SPDX-License-Identifier: GPL-3.0-or-later
// Each language's words in the game's windows, which are laid out at fixed sizes: every caption
// must fit its control, in Russian and in English, at every level, and every window the screen
// (the offscreen screen is 800 x 600; ctest runs this at the scale of 1.5 too).
#include "ExerciseFixture.h"
#include "app/TfConfig.h"
#include "app/TfMain.h"
#include "app/TfOne.h"
#include "app/TfTwo.h"
#include "l10n/TTranslations.h"
#include "platform/WindowsVersion.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>

namespace {

// The width a control's caption takes: the words (without the mnemonic's "&") and what stands
// beside them, a glyph or the radio's circle, and the edge the style keeps clear. Only widths: the
// heights are the same in every language.
int CaptionWidth(const QWidget& control, const QString& text) {
    QString shown = text;
    shown.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
    const int words = control.fontMetrics().horizontalAdvance(shown);
    const QStyle& style = *control.style();
    if (qobject_cast<const QRadioButton*>(&control) != nullptr)
        return words + style.pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, &control) +
               style.pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, &control);
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) {
        const int glyph = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        // Inside its frame the button centres what it shows; only the frame's edge may not be
        // written over.
        return words + glyph +
               2 * style.pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &control);
    }
    const QMargins margins = control.contentsMargins();
    return words + margins.left() + margins.right();
}

// The captions of the window's shown buttons and labels that their control cuts.
QStringList CutCaptions(const QWidget& window) {
    QStringList cut;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        if (!control->isVisible())
            continue;
        QString text;
        if (const auto* button = qobject_cast<const QAbstractButton*>(control))
            text = button->text();
        else if (const auto* label = qobject_cast<const QLabel*>(control);
                 label != nullptr && !label->wordWrap() && label->textFormat() != Qt::RichText)
            text = label->text();
        if (text.isEmpty())
            continue;
        const int needed = CaptionWidth(*control, text);
        if (needed > control->width())
            cut << QStringLiteral("%1 \"%2\": %3 in %4")
                       .arg(control->objectName(), text)
                       .arg(needed)
                       .arg(control->width());
    }
    return cut;
}

void ExpectFits(const QWidget& window, const QString& where) {
    const QStringList cut = CutCaptions(window);
    EXPECT_TRUE(cut.isEmpty()) << where.toStdString() << ":\n" << cut.join(u'\n').toStdString();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.contains(window.frameGeometry()))
        << where.toStdString() << " is not all on the screen";
}

class TextFit : public ExerciseFixture, public ::testing::WithParamInterface<TLanguage> {
protected:
    void SetUp() override { TTranslations::Use(GetParam()); }
    void TearDown() override { TTranslations::Use(TLanguage::Russian); }
    QString Language() const { return LanguageCode(GetParam()); }
};

TEST_P(TextFit, TheMenuAndTheDifficultyDialog) {
    QTemporaryDir folder;
    TfMain menu(TMainParts{folder.path(), [](const QString&) {}, GetVersion()});
    menu.show();
    ExpectFits(menu, "the menu in " + Language());
    TfConfig config(&menu);
    config.show();
    ExpectFits(config, "the difficulty dialog in " + Language());
}

TEST_P(TextFit, BothExercisesAtEveryLevel) {
    for (int level = 1; level <= 3; ++level) {
        const QString at = QStringLiteral(" at level %1 in %2").arg(level).arg(Language());
        ExpectFits(*Open<TfOne>(level), "Поставь координаты" + at);
        ExpectFits(*Open<TfTwo>(level), "Расставь картинки" + at);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFit,
                         ::testing::Values(TLanguage::Russian, TLanguage::English),
                         [](const auto& info) { return LanguageCode(info.param).toStdString(); });

} // namespace
