#pragma once

#include <QColor>
#include <QFont>
#include <QPushButton>

// A push button with an optional 32 x 32 glyph left of its caption, and its own font and
// caption colour.
class TBitBtn : public QPushButton {
    Q_OBJECT
public:
    TBitBtn(const QString& caption, QWidget* parent = nullptr);

    void SetCaptionFont(const QFont& font, const QColor& colour);
    void SetGlyph(const QImage& glyph);
};
