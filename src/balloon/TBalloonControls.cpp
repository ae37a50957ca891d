// SPDX-License-Identifier: GPL-3.0-or-later
#include "balloon/TBalloonControls.h"

#include <QLabel>
#include <QVariant>

void TBalloonControls::SetLabelCaption(QWidget* label, const QString& text) {
    if (auto* plain = qobject_cast<QLabel*>(label))
        plain->setText(text);
    else
        label->setProperty("text", text);
}

QString TBalloonControls::LabelCaption(const QWidget* label) {
    if (auto* plain = qobject_cast<const QLabel*>(label))
        return plain->text();
    return label->property("text").toString();
}
