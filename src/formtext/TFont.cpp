// SPDX-License-Identifier: GPL-3.0-or-later
#include "formtext/TFont.h"

#include "formtext/TFormProperty.h"
#include "formtext/TFormWriter.h"

#include <cmath>

namespace {

// Name n stands for bit n, so the order must match the enum below: fsItalic is second in both and
// has the value 2. The writer and the reader share this one list.
#define KV_FONT_STYLES                                                                             \
    { "fsBold", "fsItalic", "fsUnderline", "fsStrikeOut" }
enum { fsBold, fsItalic, fsUnderline, fsStrikeOut };

// Only the exact weight Bold counts as fsBold; a weight such as 600 sets no bit and is stored
// through the Weight property instead.
uint32_t StyleBits(const QFont& font) {
    uint32_t bits = 0;
    if (font.weight() == QFont::Bold)
        bits |= 1u << fsBold;
    if (font.italic())
        bits |= 1u << fsItalic;
    if (font.underline())
        bits |= 1u << fsUnderline;
    if (font.strikeOut())
        bits |= 1u << fsStrikeOut;
    return bits;
}

} // namespace

TFont::TFont() : FColor(Qt::black) {}

TFont::TFont(const QFont& font, const QColor& color) : FFont(font) {
    SetColor(color);
}

// Compares the attributes that are stored, rather than using QFont's own operator, which also
// looks at settings the form text doesn't hold.
bool operator==(const TFont& a, const TFont& b) {
    const QFont& x = a.FFont;
    const QFont& y = b.FFont;
    return x.family() == y.family() && x.pixelSize() == y.pixelSize() &&
           x.pointSizeF() == y.pointSizeF() && x.weight() == y.weight() &&
           x.italic() == y.italic() && x.underline() == y.underline() &&
           x.strikeOut() == y.strikeOut() && a.FColor == b.FColor;
}

// Every attribute is written, as a changed font is stored whole.
void TFont::WriteProperties(TFormWriter& writer, const QString& prefix) const {
    writer.WriteString(prefix + QStringLiteral("Name"), FFont.family());
    // The pixel size is -1 for a font set in points, so either Height or Size is written, never
    // both.
    if (FFont.pixelSize() > 0) {
        writer.WriteInteger(prefix + QStringLiteral("Height"), FFont.pixelSize());
    } else {
        double size = FFont.pointSizeF();
        // A whole size such as 10 is written as an integer, while 10.5 needs the float form.
        if (size == std::floor(size))
            writer.WriteInteger(prefix + QStringLiteral("Size"), int64_t(size));
        else
            writer.WriteFloat(prefix + QStringLiteral("Size"), size);
    }
    writer.WriteColor(prefix + QStringLiteral("Color"), FColor);
    writer.WriteSet(prefix + QStringLiteral("Style"), StyleBits(FFont), KV_FONT_STYLES);
    // Must come after Style, because reading Style resets the weight to Normal or Bold. A weight
    // of 600 is read back as Normal first and then set to 600 by this property.
    if (FFont.weight() != QFont::Normal && FFont.weight() != QFont::Bold)
        writer.WriteInteger(prefix + QStringLiteral("Weight"), FFont.weight());
}

void TFont::ReadProperty(const TFormProperty& property, int depth) {
    if (!property.IsLast(depth))
        property.FailUnknown();
    const QString name = property.Name(depth);
    if (name == QLatin1String("Name")) {
        FFont.setFamily(property.AsString());
    } else if (name == QLatin1String("Height")) {
        // Setting a pixel size discards the point size and the other way round, so the last of
        // Height and Size to be read wins.
        FFont.setPixelSize(int(property.AsInteger(1, 4096)));
    } else if (name == QLatin1String("Size")) {
        double size = property.AsFloat();
        // Written as a negated range so that NaN, which fails both comparisons, is refused too.
        if (!(size > 0 && size <= 4096))
            property.Fail(QStringLiteral("a size must lie above 0 and at most 4096"));
        FFont.setPointSizeF(size);
    } else if (name == QLatin1String("Color")) {
        SetColor(property.AsColor());
    } else if (name == QLatin1String("Style")) {
        // The set replaces all four styles: a name left out of it turns that style off.
        uint32_t bits = property.AsSet(KV_FONT_STYLES);
        FFont.setWeight(bits & (1u << fsBold) ? QFont::Bold : QFont::Normal);
        FFont.setItalic(bits & (1u << fsItalic));
        FFont.setUnderline(bits & (1u << fsUnderline));
        FFont.setStrikeOut(bits & (1u << fsStrikeOut));
    } else if (name == QLatin1String("Weight")) {
        FFont.setWeight(QFont::Weight(property.AsInteger(1, 1000)));
    } else {
        property.FailUnknown();
    }
}
