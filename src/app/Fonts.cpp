// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace {
QFont Face(const QString& family, bool bold, bool italic) {
    QFont font(family);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}
} // namespace

QFont FontPx(const QString& family, int pixels, bool bold, bool italic) {
    QFont font = Face(family, bold, italic);
    font.setPixelSize(pixels);
    return font;
}

QFont FontPt(const QString& family, int points, bool bold, bool italic) {
    QFont font = Face(family, bold, italic);
    font.setPointSize(points);
    return font;
}

void InstallFontSubstitutions() {
    // Liberation is metric-compatible with Arial and Courier New and has Cyrillic; the sans
    // faces with no metric twin fall back to DejaVu Sans, which reads well for children.
    QFont::insertSubstitutions("Arial", {"Liberation Sans", "DejaVu Sans"});
    QFont::insertSubstitutions("Courier New", {"Liberation Mono", "DejaVu Sans Mono"});
    for (const char* family : {"MS Sans Serif", "Microsoft Sans Serif", "Verdana"})
        QFont::insertSubstitutions(family, {"DejaVu Sans", "Liberation Sans"});
}
