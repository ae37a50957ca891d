// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRadioButton>

// A radio button that, focused, wears a thick dark frame as the game's buttons do, so a child
// sees which level the keys are on. GUI thread only.
class TRadioButton : public QRadioButton {
    Q_OBJECT
public:
    TRadioButton(const QString& caption, QWidget* parent = nullptr);

    static constexpr int FocusFrameWidth = 2;

protected:
    void paintEvent(QPaintEvent* event) override;
};
