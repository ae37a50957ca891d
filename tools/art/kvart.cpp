// SPDX-License-Identifier: GPL-3.0-or-later
// kvart draws the game's own pictures at build time: the menu background and the pictures and
// glyphs that are compiled into the program's resources.
//
//   kvart <background.bmp> <resource folder>
//
// The background is written as a 24-bit Windows bitmap; the resource folder receives
// pictures/1.png … pictures/9.png, glyphs/gear.png, glyphs/check.png and the hint bulb's
// glyphs/BULBGLYPHS256.bmp, an 8-bit bitmap with a 256-colour palette, the tips balloon's
// bulb icons/bulb.png and the stickers' sheet stickers/stickers.bmp, a 24-bit bitmap.

#include "BulbGlyphs.h"
#include "ButtonGlyphs.h"
#include "ExercisePictures.h"
#include "MenuBackground.h"
#include "StickerPictures.h"
#include "TipsIcon.h"
#include "platform/CommandLine.h"
#include "progress/MenuGrid.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <cstdio>
#include <cstdlib>

namespace {

bool Save(const QImage& image, const QString& path, const char* format) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QImageWriter writer(path, format);
    if (writer.write(image))
        return true;
    std::fprintf(stderr, "kvart: cannot write %s: %s\n", qPrintable(path),
                 qPrintable(writer.errorString()));
    return false;
}

// The menu's picture carries the mark that tells the game its grid is ours, in the file
// header's reserved field, which every bitmap reader skips.
bool SaveBackground(const QImage& image, const QString& path) {
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    // RGB888 makes the bitmap 24 bits deep, the depth the menu expects.
    if (!QImageWriter(&bytes, "BMP").write(image.convertToFormat(QImage::Format_RGB888)))
        return false;
    QByteArray file = bytes.data();
    for (size_t k = 0; k < MenuGrid::PictureMark.size(); ++k)
        file[qsizetype(MenuGrid::PictureMarkOffset + k)] = char(MenuGrid::PictureMark[k]);
    QFile out(path);
    if (out.open(QIODevice::WriteOnly) && out.write(file) == file.size() && out.flush())
        return true;
    std::fprintf(stderr, "kvart: cannot write %s: %s\n", qPrintable(path),
                 qPrintable(out.errorString()));
    return false;
}

const TProgramUsage Usage{
    QStringLiteral("kvart"),
    QStringLiteral("usage: kvart BACKGROUND FOLDER\n"
                   "Draws the menu background into BACKGROUND (a 24-bit bitmap) and the exercise\n"
                   "pictures, the button glyphs, the bulbs and the stickers into the resource\n"
                   "FOLDER.")};

} // namespace

int main(int argc, char** argv) {
    QStringList operands;
    if (const std::optional<int> status =
            ReadOperands(CommandLineArguments(argc, argv), Usage, 2, operands))
        return *status;
    // The title needs real fonts, which only a GUI application provides; the build machine may
    // have no display, and this tool never shows a window.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QString background = operands[0];
    const QDir resources(operands[1]);

    bool ok = SaveBackground(MenuBackground::Draw(), background);
    for (int k = 1; k <= ExercisePictures::Count; ++k)
        ok = Save(ExercisePictures::Draw(k), resources.filePath(QString("pictures/%1.png").arg(k)),
                  "PNG") &&
             ok;
    ok = Save(ButtonGlyphs::Gear(), resources.filePath("glyphs/gear.png"), "PNG") && ok;
    ok = Save(ButtonGlyphs::Check(), resources.filePath("glyphs/check.png"), "PNG") && ok;
    ok = Save(BulbGlyphs::Draw(), resources.filePath("glyphs/BULBGLYPHS256.bmp"), "BMP") && ok;
    ok = Save(TipsIcon::Draw(), resources.filePath("icons/bulb.png"), "PNG") && ok;
    ok = Save(StickerPictures::Sheet().convertToFormat(QImage::Format_RGB888),
              resources.filePath("stickers/stickers.bmp"), "BMP") &&
         ok;
    return ok ? EXIT_SUCCESS : EXIT_FAILURE;
}
