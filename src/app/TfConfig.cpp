// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TfConfig.h"

#include "app/Fonts.h"
#include "app/TRadioButton.h"
#include "platform/WindowDecorations.h"
#include "widgets/TArrowNavigation.h"
#include "widgets/TFramePlacement.h"

#include <QEvent>
#include <QKeyEvent>
#include <QRadioButton>
#include <QScreen>

namespace {
QRadioButton* MakeRadio(QWidget* parent, const QColor& colour, int top) {
    auto* radio = new TRadioButton(QString(), parent);
    radio->setGeometry(8, top, 113, 17);
    radio->setFont(FontPx("Arial", 16, true));
    QPalette palette = radio->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    radio->setPalette(palette);
    return radio;
}
} // namespace

TfConfig::TfConfig(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint |
                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      FPlacement(new TFramePlacement(this, [this](QSize outer) { return PlaceOverOwner(outer); })) {
    setObjectName("fConfig");
    setFont(FontPx("Arial", 16, true));
    setFixedSize(127, 101);

    rdEasy = MakeRadio(this, QColor(0x00, 0x80, 0x00), 8);
    rdNormal = MakeRadio(this, QColor(0xFF, 0x80, 0x00), 40);
    rdHard = MakeRadio(this, QColor(0xFF, 0x00, 0x00), 72);
    ShowTexts();
    rdEasy->setObjectName("rdEasy");
    rdNormal->setObjectName("rdNormal");
    rdHard->setObjectName("rdHard");
    rdEasy->setChecked(true);
    // Choosing closes the dialog, so an arrow only moves the focus: a child going from
    // "Легко" to "Сложно" passes "Нормально" without choosing it.
    new TArrowNavigation({rdEasy, rdNormal, rdHard}, this);

    // A radio button's click fires when it becomes checked, by mouse or keyboard; choosing the
    // checked one changes nothing and so fires nothing.
    connect(rdEasy, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            rdEasyClick();
    });
    connect(rdNormal, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            rdNormalClick();
    });
    connect(rdHard, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            rdHardClick();
    });
}

void TfConfig::ShowTexts() {
    setWindowTitle(tr("Сложность"));
    rdEasy->setText(tr("Легко"));
    rdNormal->setText(tr("Нормально"));
    rdHard->setText(tr("Сложно"));
}

void TfConfig::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ShowTexts();
}

void TfConfig::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        AskForCloseBoxOnly(this);
        FPlacement->Place();
    }
    for (QRadioButton* radio : {rdEasy, rdNormal, rdHard})
        if (radio->isChecked())
            radio->setFocus(Qt::ActiveWindowFocusReason);
}

// The owner is the borderless menu, whose frame is its window; Qt's own centring guesses a
// frame for it and puts the dialog off centre.
QPoint TfConfig::PlaceOverOwner(QSize outer) const {
    const QWidget* owner = parentWidget();
    if (owner == nullptr)
        return pos();
    const QPoint place = CentredIn(owner->frameGeometry(), outer);
    const QScreen* screen = owner->screen();
    return screen != nullptr ? FittedFramePosition(place, outer, screen->availableGeometry())
                             : place;
}

void TfConfig::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    auto* radio = qobject_cast<QRadioButton*>(focusWidget());
    if (!enter || radio == nullptr) {
        QDialog::keyPressEvent(event);
        return;
    }
    if (radio->isChecked())
        close();
    else
        radio->click();
}

void TfConfig::rdEasyClick() {
    ChooseLevel(1);
}
void TfConfig::rdNormalClick() {
    ChooseLevel(2);
}
void TfConfig::rdHardClick() {
    ChooseLevel(3);
}

void TfConfig::ChooseLevel(int level) {
    emit LevelChosen(level);
    close();
}
