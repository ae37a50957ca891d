// SPDX-License-Identifier: GPL-3.0-or-later
#include "balloon/TBalloonControls.h"

#include <QLabel>
#include <QVariant>

#include <stdexcept>

namespace {

QWidget* NewLabel(const QMetaObject* labelClass, QWidget* parent) {
    if (!labelClass || labelClass == &QLabel::staticMetaObject)
        return new QLabel(parent);
    QObject* object = labelClass->newInstance(Q_ARG(QWidget*, parent));
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) {
        delete object;
        throw std::invalid_argument(std::string("Cannot create a label of class ") +
                                    labelClass->className());
    }
    widget->setParent(parent);
    return widget;
}

} // namespace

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

void TBalloonControls::ReplaceLabel(QWidget*& label, const QMetaObject* labelClass) {
    QWidget* replacement = NewLabel(labelClass, ClientPanel);
    replacement->hide();
    if (auto* plain = qobject_cast<QLabel*>(replacement)) {
        plain->setWordWrap(true);
        plain->setTextFormat(Qt::PlainText);
    } else if (OnAdjustCustomLabel) {
        try {
            OnAdjustCustomLabel(ClientPanel->parentWidget(), replacement);
        } catch (...) {
            delete replacement;
            throw;
        }
    }
    delete label;
    label = replacement;
}
