// SPDX-License-Identifier: GPL-3.0-or-later
// kvicon draws the program's icon in every size of the hicolor theme at build time:
//
//   kvicon <theme folder> <icon name>
//
// writes <theme folder>/<N>x<N>/apps/<icon name>.png for each size.

#include "AppIcon.h"

#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kvicon <theme folder> <icon name>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir theme(QString::fromLocal8Bit(argv[1]));
    const QString name = QString::fromLocal8Bit(argv[2]);
    bool ok = true;
    for (int size : AppIcon::Sizes) {
        const QString folder = theme.filePath(QStringLiteral("%1x%1/apps").arg(size));
        const QString path = folder + "/" + name + ".png";
        QImageWriter writer(path, "PNG");
        if (QDir().mkpath(folder) && writer.write(AppIcon::Draw(size)))
            continue;
        std::fprintf(stderr, "kvicon: cannot write %s: %s\n", qPrintable(path),
                     qPrintable(writer.errorString()));
        ok = false;
    }
    return ok ? EXIT_SUCCESS : EXIT_FAILURE;
}
