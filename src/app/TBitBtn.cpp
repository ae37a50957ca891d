#include "app/TBitBtn.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

TBitBtn::TBitBtn(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

void TBitBtn::SetCaptionFont(const QFont& font, const QColor& colour) {
    setFont(font);
    QPalette palette = this->palette();
    palette.setColor(QPalette::ButtonText, colour);
    palette.setColor(QPalette::WindowText, colour);
    setPalette(palette);
}

void TBitBtn::SetGlyph(const QImage& glyph) {
    setIcon(QIcon(QPixmap::fromImage(glyph)));
    setIconSize(glyph.size());
}
