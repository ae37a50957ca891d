// SPDX-License-Identifier: GPL-3.0-or-later
// kvicon draws the program's icon in every size of the hicolor theme at build time:
//
//   kvicon <theme folder> <icon name>
//
// writes <theme folder>/<N>x<N>/apps/<icon name>.png for each size.

#include "AppIcon.h"
#include "platform/CommandLine.h"

#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>
#include <cstdio>
#include <cstdlib>

namespace {

const TProgramUsage Usage{
    QStringLiteral("kvicon"),
    QStringLiteral("usage: kvicon THEME NAME\n"
                   "Draws the program's icon as THEME/<N>x<N>/apps/NAME.png in every size of the\n"
                   "hicolor theme.")};

} // namespace

int main(int argc, char** argv) {
    QStringList operands;
    if (const std::optional<int> status =
            ReadOperands(CommandLineArguments(argc, argv), Usage, 2, operands))
        return *status;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir theme(operands[0]);
    const QString& name = operands[1];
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
