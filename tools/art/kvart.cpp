// SPDX-License-Identifier: GPL-3.0-or-later
// kvart draws the game's own pictures at build time: the menu background and the pictures and
// glyphs that are compiled into the program's resources.
//
//   kvart <background.bmp> <resource folder>
//
// The background is written as a 24-bit Windows bitmap; the resource folder receives
// pictures/1.png … pictures/9.png, glyphs/gear.png, glyphs/check.png and the hint bulb's
// glyphs/BULBGLYPHS256.bmp, an 8-bit bitmap with a 256-colour palette, and the tips balloon's
// bulb icons/bulb.png.

#include "BulbGlyphs.h"
#include "ButtonGlyphs.h"
#include "ExercisePictures.h"
#include "MenuBackground.h"
#include "TipsIcon.h"
#include "platform/CommandLine.h"

#include <QDir>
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

const TProgramUsage Usage{
    QStringLiteral("kvart"),
    QStringLiteral("usage: kvart BACKGROUND FOLDER\n"
                   "Draws the menu background into BACKGROUND (a 24-bit bitmap) and the exercise\n"
                   "pictures, the button glyphs and the bulbs into the resource FOLDER.")};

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

    // RGB888 makes the bitmap 24 bits deep, the depth the menu expects.
    bool ok =
        Save(MenuBackground::Draw().convertToFormat(QImage::Format_RGB888), background, "BMP");
    for (int k = 1; k <= ExercisePictures::Count; ++k)
        ok = Save(ExercisePictures::Draw(k), resources.filePath(QString("pictures/%1.png").arg(k)),
                  "PNG") &&
             ok;
    ok = Save(ButtonGlyphs::Gear(), resources.filePath("glyphs/gear.png"), "PNG") && ok;
    ok = Save(ButtonGlyphs::Check(), resources.filePath("glyphs/check.png"), "PNG") && ok;
    ok = Save(BulbGlyphs::Draw(), resources.filePath("glyphs/BULBGLYPHS256.bmp"), "BMP") && ok;
    ok = Save(TipsIcon::Draw(), resources.filePath("icons/bulb.png"), "PNG") && ok;
    return ok ? EXIT_SUCCESS : EXIT_FAILURE;
}
