// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TSpokenCaptions.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFocusEvent>
#include <algorithm>
#include <utility>

// Turns pointer and focus events of the watched controls into spoken captions. Enter starts the
// one timer they share, and Rested speaks if the pointer has not left when it runs out; focus from
// the keys speaks at once. Both ways end in Say, which drops disabled controls and empty captions.
TSpokenCaptions::TSpokenCaptions(TSay say, QObject* parent)
    : QObject(parent), FSay(std::move(say)) {
    FRest.setSingleShot(true);
    FRest.setInterval(RestMs);
    connect(&FRest, &QTimer::timeout, this, &TSpokenCaptions::Rested);
}

void TSpokenCaptions::Watch(QWidget* control) {
    control->installEventFilter(this);
}

QString TSpokenCaptions::CaptionOf(const QWidget& control) {
    const auto* button = qobject_cast<const QAbstractButton*>(&control);
    QString text = button != nullptr ? button->text() : QString();
    // "&&" is a shown ampersand; a single one only marks the shortcut.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    // The pairs are parked as \x01 by now, so only the shortcut marks go: "A && &B" ends as "A &
    // B".
    text.remove('&');
    text.replace('\x01', '&');
    const bool hasLetter =
        std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetter(); });
    return hasLetter ? text : control.accessibleName();
}

bool TSpokenCaptions::eventFilter(QObject* watched, QEvent* event) {
    auto* control = qobject_cast<QWidget*>(watched);
    if (control == nullptr)
        return false;
    switch (event->type()) {
    case QEvent::Enter:
        FUnderPointer = control;
        // Starting a running timer begins its wait afresh, so a neighbour the pointer moves to
        // gets its full rest.
        FRest.start();
        break;
    case QEvent::Leave:
        // A Leave from another control must not cancel the rest begun on this one.
        if (FUnderPointer == control) {
            FUnderPointer = nullptr;
            FRest.stop();
        }
        break;
    case QEvent::FocusIn: {
        // OtherFocusReason is also what a plain setFocus() gives, so focus moved by code is spoken
        // too.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
            reason == Qt::ShortcutFocusReason || reason == Qt::OtherFocusReason)
            Say(*control);
        break;
    }
    default:
        break;
    }
    // The event is not consumed: the control still handles it as usual.
    return false;
}

void TSpokenCaptions::Rested() {
    // The control may have been deleted, which empties the pointer, or hidden during the wait.
    if (FUnderPointer && FUnderPointer->isVisible())
        Say(*FUnderPointer);
}

void TSpokenCaptions::Say(const QWidget& control) {
    const QString caption = CaptionOf(control);
    if (control.isEnabled() && !caption.isEmpty())
        FSay(caption);
}
