// SPDX-License-Identifier: GPL-3.0-or-later
// actortool export FILE DIR: every frame as a PNG with transparency, and a contact sheet of
// each animation's frames.
#include "ActorFile.h"
#include "TToolCommand.h"

#include <QDir>
#include <QImage>
#include <QPainter>

namespace {

constexpr int SheetColumns = 8;
constexpr int SheetGap = 4;
// Frames larger than this are shown smaller on the contact sheet, so that a sheet of large
// frames stays a picture one can look at (and write in a moment).
constexpr int SheetCell = 256;
// zlib's fastest level: frames are flat colours, which even it packs well.
constexpr int PngQuality = 80;

QString SafeName(const QByteArray& name) {
    QString safe;
    for (const char c : name)
        safe += (QChar(c).isLetterOrNumber() && c > 0) || c == '-' || c == '_' ? QChar(c) : '_';
    return safe.isEmpty() ? "unnamed" : safe;
}

// Frames on a transparent sheet, left to right and top to bottom, each inside a thin grey
// frame so that its bounds show.
QImage ContactSheet(const std::vector<QImage>& frames, int frameWidth, int frameHeight) {
    const QSize cell = QSize(frameWidth, frameHeight).boundedTo(QSize(SheetCell, SheetCell));
    const QSize scaled = QSize(frameWidth, frameHeight).scaled(cell, Qt::KeepAspectRatio);
    const int width = scaled.width();
    const int height = scaled.height();
    const int count = static_cast<int>(frames.size());
    const int columns = std::min(count, SheetColumns);
    const int rows = (count + SheetColumns - 1) / SheetColumns;
    QImage sheet(SheetGap + columns * (width + SheetGap), SheetGap + rows * (height + SheetGap),
                 QImage::Format_ARGB32);
    sheet.fill(Qt::transparent);
    QPainter painter(&sheet);
    painter.setPen(QColor(160, 160, 160));
    for (int i = 0; i < count; ++i) {
        const int x = SheetGap + (i % SheetColumns) * (width + SheetGap);
        const int y = SheetGap + (i / SheetColumns) * (height + SheetGap);
        painter.drawRect(x - 1, y - 1, width + 1, height + 1);
        const QImage& frame = frames[static_cast<size_t>(i)];
        painter.drawImage(x, y, frame.size() == scaled ? frame : frame.scaled(scaled));
    }
    return sheet;
}

bool Save(const QImage& image, const QString& path, QTextStream& err) {
    if (image.save(path, "PNG", PngQuality))
        return true;
    err << "actortool: cannot write " << path << "\n";
    return false;
}

int RunExport(const QStringList& args, QTextStream& out, QTextStream& err) {
    if (args.size() != 2) {
        err << "usage: actortool export FILE DIR\n";
        return 2;
    }
    TAssistantActor actor;
    if (!ActorFile::Open(actor, args[0], err))
        return 1;
    const QDir dir(args[1]);
    if (!QDir().mkpath(dir.path())) {
        err << "actortool: cannot make " << dir.path() << "\n";
        return 1;
    }
    QVector<QRgb> colours = actor.Palette();
    colours[actor.TransparentIndex()] = qRgba(0, 0, 0, 0);
    std::vector<uint8_t> buffer;
    TAnimationData data;
    int status = 0;
    int written = 0;
    for (uint16_t n = 1; n <= actor.AnimationCount(); ++n) {
        QString error;
        if (!ActorFile::LoadAnimation(actor, n, buffer, data, error)) {
            err << "actortool: animation " << n << ": " << error << "\n";
            status = 1;
            continue;
        }
        const QString stem = QString("%1-%2")
                                 .arg(n, 3, 10, QChar('0'))
                                 .arg(SafeName(actor.AnimationInfo(n)->NameBytes()));
        std::vector<QImage> frames;
        for (int f = 0; f < data.FrameCount(); ++f) {
            frames.push_back(data.FrameImage(f, colours));
            if (!Save(frames.back(),
                      dir.filePath(QString("%1-%2.png").arg(stem).arg(f, 3, 10, QChar('0'))), err))
                return 1;
            ++written;
        }
        if (!Save(ContactSheet(frames, data.Width(), data.Height()),
                  dir.filePath(stem + "-sheet.png"), err))
            return 1;
        ++written;
    }
    out << "wrote " << written << " pictures to " << dir.path() << "\n";
    return status;
}

const TToolCommandRegistration Registration({"export", "FILE DIR",
                                             "every frame as a PNG, and a contact sheet per "
                                             "animation",
                                             &RunExport});

} // namespace
