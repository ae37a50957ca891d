// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PictureNames.h"

#include <array>

QString PictureName(int picture) {
    // In the order of the image list.
    static const std::array<const char*, 9> Names = {"сердце",  "часы",      "якорь",
                                                     "звезда",  "дискета",   "замок",
                                                     "конверт", "календарь", "шестерёнка"};
    if (picture < 1 || picture > static_cast<int>(Names.size()))
        return {};
    return QString::fromUtf8(Names[static_cast<size_t>(picture - 1)]);
}
