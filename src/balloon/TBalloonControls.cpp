// SPDX-License-Identifier: GPL-3.0-or-later
#include "balloon/TBalloonControls.h"

#include <QLabel>
#include <QVariant>

#include <stdexcept>

namespace {

// Null and QLabel itself are built directly, since QLabel's own constructors are not invokable
// through its meta-object. Any other class needs an invokable constructor taking a QWidget*.
QWidget* NewLabel(const QMetaObject* labelClass, QWidget* parent) {
    if (!labelClass || labelClass == &QLabel::staticMetaObject)
        return new QLabel(parent);
    QObject* object = labelClass->newInstance(Q_ARG(QWidget*, parent));
    auto* widget = qobject_cast<QWidget*>(object);
    // Null here means either that no constructor matched or that the object is no widget; deleting
    // a null object is harmless.
    if (!widget) {
        delete object;
        throw std::invalid_argument(std::string("Cannot create a label of class ") +
                                    labelClass->className());
    }
    widget->setParent(parent);
    return widget;
}

constexpr QChar RightToLeftMark(0x200F);

// The attribute is set by an explicit setLayoutDirection, so a direction merely inherited from the
// parent does not count.
bool ReadsRightToLeft(const QWidget* label) {
    return label->testAttribute(Qt::WA_SetLayoutDirection) && label->isRightToLeft();
}

} // namespace

void TBalloonControls::SetLabelCaption(QWidget* label, const QString& text) {
    if (auto* plain = qobject_cast<QLabel*>(label))
        plain->setText(ReadsRightToLeft(label) ? RightToLeftMark + text : text);
    else
        label->setProperty("text", text);
}

QString TBalloonControls::LabelCaption(const QWidget* label) {
    if (auto* plain = qobject_cast<const QLabel*>(label)) {
        const QString text = plain->text();
        return text.startsWith(RightToLeftMark) ? text.mid(1) : text;
    }
    return label->property("text").toString();
}

void TBalloonControls::ApplyReading(QWidget* label) const {
    if (label == nullptr)
        return;
    // Read before the direction changes and set again at the end, so that the mark is added or
    // dropped to suit the new direction.
    const QString caption = LabelCaption(label);
    if (FReadsRightToLeft)
        label->setLayoutDirection(Qt::RightToLeft);
    else
        label->unsetLayoutDirection();
    if (auto* plain = qobject_cast<QLabel*>(label)) {
        // Qt mirrors AlignLeft in a right-to-left widget. AlignAbsolute stops that when only the
        // label, not the panel, runs right to left.
        const bool againstLayout = FReadsRightToLeft && !ClientPanel->isRightToLeft();
        plain->setAlignment(Qt::AlignLeft | Qt::AlignVCenter |
                            (againstLayout ? Qt::AlignAbsolute : Qt::AlignmentFlag(0)));
        SetLabelCaption(label, caption);
    }
}

void TBalloonControls::ReplaceLabel(QWidget*& label, const QMetaObject* labelClass) {
    QWidget* replacement = NewLabel(labelClass, ClientPanel);
    replacement->hide();
    if (auto* plain = qobject_cast<QLabel*>(replacement)) {
        plain->setWordWrap(true);
        plain->setTextFormat(Qt::PlainText);
    } else if (OnAdjustCustomLabel) {
        // The handler runs while the old label still exists, so a throw leaves the caller's
        // pointer valid.
        try {
            OnAdjustCustomLabel(ClientPanel->parentWidget(), replacement);
        } catch (...) {
            delete replacement;
            throw;
        }
    }
    delete label;
    label = replacement;
    ApplyReading(label);
}
