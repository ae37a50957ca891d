// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>

class TFormProperty;
class TFormWriter;

// A font as the option objects carry it: a Qt font with the colour its text is drawn in. A plain
// value; the options that own one see every change through their setters. Any thread.
class TFont {
public:
    // The platform's default font in black.
    TFont();
    TFont(const QFont& font, const QColor& color);

    const QFont& Font() const { return FFont; }
    void SetFont(const QFont& value) { FFont = value; }
    QColor Color() const { return FColor; }
    void SetColor(const QColor& value) { FColor = QColor::fromRgb(value.rgb()); }

    void SetName(const QString& value) { FFont.setFamily(value); }
    void SetSize(int points) { FFont.setPointSize(points); }
    void SetHeight(int pixels) { FFont.setPixelSize(pixels); }
    void SetBold(bool value) { FFont.setBold(value); }

    // Equal in everything the form text carries: family, size, weight, style and colour.
    friend bool operator==(const TFont& a, const TFont& b);

    void WriteProperties(TFormWriter& writer, const QString& prefix) const;
    void ReadProperty(const TFormProperty& property, int depth);

private:
    QFont FFont;
    QColor FColor;
};
