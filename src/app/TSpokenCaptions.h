// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

// Says a control's caption for a child who cannot read yet: when the pointer has rested on it
// for RestMs, or when it gets the keyboard focus from the keys (not when its window only comes
// back to the front, nor from a click, whose pointer has already rested on it). The caption is
// the control's text without the shortcut's ampersand, or its accessible name when the text has
// no letter («?» says «Задание»). A disabled control says nothing: it would not do what it says.
// What is said goes to the Say it is given (the frog's voice, which speaks only with reading
// aloud on, one word at a time, the next cutting it, never over a balloon). GUI thread.
class TSpokenCaptions : public QObject {
public:
    using TSay = std::function<void(const QString& caption)>;
    static constexpr int RestMs = 500;

    TSpokenCaptions(TSay say, QObject* parent);

    // Listens to the control from now on, for as long as it lives.
    void Watch(QWidget* control);
    static QString CaptionOf(const QWidget& control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Rested();
    void Say(const QWidget& control);

    TSay FSay;
    QTimer FRest;
    QPointer<QWidget> FUnderPointer;
};
