// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QPushButton>

// A push button with an optional 32 x 32 glyph left of its caption, and its own font and
// caption colour. Focused, it wears a thick dark frame that a child can see from afar, and
// Enter presses it as Space does. GUI thread only.
class TBitBtn : public QPushButton {
    Q_OBJECT
public:
    TBitBtn(const QString& caption, QWidget* parent = nullptr);

    void SetCaptionFont(const QFont& font, const QColor& colour);
    void SetGlyph(const QImage& glyph);

    // The focus frame: its width and its distance from the button's edge.
    static constexpr int FocusFrameWidth = 2;
    static constexpr int FocusFrameInset = 3;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
