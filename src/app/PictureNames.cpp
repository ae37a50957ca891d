// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PictureNames.h"

#include <QCoreApplication>
#include <array>

// Turns a picture number into its name by position in a fixed table, translated at each call, so a
// newly installed translator takes effect from the next call.
QString PictureName(int picture) {
    // In the order of the image list.
    static const std::array<const char*, 9> Names = {
        QT_TRANSLATE_NOOP("PictureName", "сердце"),
        QT_TRANSLATE_NOOP("PictureName", "часы"),
        QT_TRANSLATE_NOOP("PictureName", "якорь"),
        QT_TRANSLATE_NOOP("PictureName", "звезда"),
        QT_TRANSLATE_NOOP("PictureName", "дискета"),
        QT_TRANSLATE_NOOP("PictureName", "замок"),
        QT_TRANSLATE_NOOP("PictureName", "конверт"),
        QT_TRANSLATE_NOOP("PictureName", "календарь"),
        QT_TRANSLATE_NOOP("PictureName", "шестерёнка")};
    if (picture < 1 || picture > static_cast<int>(Names.size()))
        return {};
    // The numbers start at 1 and the table at 0, so picture 9 reads entry 8.
    return QCoreApplication::translate("PictureName", Names[static_cast<size_t>(picture - 1)]);
}
