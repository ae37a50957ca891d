// SPDX-License-Identifier: GPL-3.0-or-later
#include "balloon/IconText.h"

#include "formtext/TFormProperty.h"

#include <QBuffer>

// Turns icons into PNG bytes for form text and back, bringing every picture it reads to ARGB32.
QImage NormalizeIcon(const QImage& icon) {
    if (icon.isNull())
        return QImage();
    return icon.convertToFormat(QImage::Format_ARGB32);
}

QByteArray IconToBytes(const QImage& icon) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Nothing is written for a null image, so it gives empty bytes, which IconFromProperty reads
    // back as a null image.
    icon.save(&buffer, "PNG");
    return bytes;
}

QImage IconFromProperty(const TFormProperty& property) {
    QByteArray bytes = property.AsBinary();
    if (bytes.isEmpty())
        return QImage();
    QImage icon;
    if (!icon.loadFromData(bytes, "PNG"))
        property.Fail(QStringLiteral("the data is not a PNG picture"));
    return NormalizeIcon(icon);
}
