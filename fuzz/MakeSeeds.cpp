// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the seed corpora of the fuzz targets into the folder given as the only argument:
// one subfolder per target, every seed made by our own compressor and writer.
#include "actor/TLzrw1KHCompressor.h"
#include "actorwriter/SampleActor.h"
#include "actorwriter/TActorLibraryWriter.h"
#include "formtext/TFormWriter.h"
#include "formtext/TStringList.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <cstdio>
#include <vector>

namespace {

// Creates the folder if needed and replaces a seed of the same name. A failed mkpath is not
// checked here: it shows up as a failed open, which returns false, as does a write that takes
// fewer bytes than given.
bool WriteSeed(const QString& dir, const QString& name, const std::vector<uint8_t>& bytes) {
    QDir().mkpath(dir);
    QFile file(dir + "/" + name);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    return file.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

// Small actors keep the fuzzers fast; one of the real frame size shows the real layout.
bool WriteLibrarySeeds(const QString& dir) {
    bool ok = true;
    // The call stands before "&& ok", so a failed seed does not keep the later ones from being
    // written, yet the result stays false.
    ok = WriteSeed(dir, "small", TActorLibraryWriter::Write(SampleActor::Make(3, 3, 16))) && ok;
    ok = WriteSeed(dir, "one", TActorLibraryWriter::Write(SampleActor::Make(1, 1, 8))) && ok;
    ok = WriteSeed(dir, "many", TActorLibraryWriter::Write(SampleActor::Make(8, 2, 12))) && ok;
    ok = WriteSeed(dir, "frog-size", TActorLibraryWriter::Write(SampleActor::Make(2, 4))) && ok;
    // The second animation loses its own frames and names resource 1 instead.
    TActorDescription shared = SampleActor::Make(2, 2, 8);
    shared.Animations[1].ResourceId = 1;
    shared.Animations[1].Frames.clear();
    ok = WriteSeed(dir, "shared", TActorLibraryWriter::Write(shared)) && ok;
    return ok;
}

// Encodes one animation per size and compresses it alone, with no library around it.
bool WriteStreamSeeds(const QString& dir) {
    TLzrw1KHCompressor compressor;
    bool ok = true;
    const int sizes[] = {8, 32, 128};
    const int frames[] = {1, 3, 6};
    // The arrays are paired by index: side 8 gets 1 frame, 32 gets 3 and 128 gets 6. The side also
    // names the seed, as in "animation-32", so equal sides would overwrite each other.
    for (int i = 0; i < 3; ++i) {
        const TActorDescription actor = SampleActor::Make(1, frames[i], sizes[i]);
        const std::vector<uint8_t> data =
            TActorLibraryWriter::EncodeAnimation(actor.Animations[0], sizes[i], sizes[i]);
        ok = WriteSeed(dir, QString("animation-%1").arg(sizes[i]),
                       compressor.CompressStream(data)) &&
             ok;
    }
    // The stream the compressor makes from no data at all, for the zero-length case.
    ok = WriteSeed(dir, "empty", compressor.CompressStream({})) && ok;
    return ok;
}

std::vector<uint8_t> Bytes(const QByteArray& bytes) {
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// A literal's bytes, zeros included.
template <size_t N> QByteArray Raw(const char (&bytes)[N]) {
    return QByteArray(bytes, N - 1);
}

void Put32(QByteArray& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.append(char((v >> (8 * i)) & 0xFF));
}

// A 4 × 2 picture with a 40-byte header whose pixels the caller gives as stored: the depths
// and compressions Qt's writer does not make.
QByteArray HandMadeBitmap(uint16_t bitCount, uint32_t compression, const QByteArray& extra,
                          const QByteArray& pixels) {
    QByteArray info;
    Put32(info, 40);
    Put32(info, 4);
    Put32(info, 2);
    Put32(info, 1u | uint32_t(bitCount) << 16);
    Put32(info, compression);
    Put32(info, uint32_t(pixels.size()));
    Put32(info, 2835);
    Put32(info, 2835);
    Put32(info, bitCount <= 8 ? 2 : 0);
    Put32(info, 0);
    info += extra;
    QByteArray file("BM");
    Put32(file, uint32_t(14 + info.size() + pixels.size()));
    Put32(file, 0);
    Put32(file, uint32_t(14 + info.size()));
    return file + info + pixels;
}

bool WriteBitmapSeeds(const QString& dir) {
    QImage picture(13, 5, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, (x + y) % 3 == 0 ? 0xFFFF00FF : qRgb(x * 19, y * 50, 200));
    bool ok = true;
    for (const QImage::Format format : {QImage::Format_RGB888, QImage::Format_RGB32,
                                        QImage::Format_Indexed8, QImage::Format_Mono}) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        ok = picture.convertToFormat(format).save(&buffer, "BMP") && ok;
        ok = WriteSeed(dir, QString("qt-%1").arg(int(format)), Bytes(bytes)) && ok;
    }
    // Two colours, then runs: four of one colour and the end of a row, four as they stand and
    // the end of the picture (8 bits); a run of two colours, a row end, two as they stand (4).
    const QByteArray palette = Raw("\0\0\0\0\xFF\xFF\xFF\0");
    QByteArray masks;
    for (const uint32_t mask : {0x7C00u, 0x03E0u, 0x001Fu})
        Put32(masks, mask);
    const QByteArray rle8 = Raw("\x04\x01\0\0\0\x04\x01\0\x01\0\0\x01");
    const QByteArray rle4 = Raw("\x04\x12\0\0\0\x02\x01\0\0\x01");
    ok = WriteSeed(dir, "rle8", Bytes(HandMadeBitmap(8, 1, palette, rle8))) && ok;
    ok = WriteSeed(dir, "rle4", Bytes(HandMadeBitmap(4, 2, palette, rle4))) && ok;
    ok = WriteSeed(dir, "bitfields16",
                   Bytes(HandMadeBitmap(16, 3, masks, QByteArray(16, '\x55')))) &&
         ok;
    return ok;
}

// Form text with every kind of value the format carries, and string lists as the writer makes
// them.
bool WriteFormSeeds(const QString& dir) {
    TFormWriter writer("TAssistant");
    writer.WriteInteger("StageLeft", -361);
    writer.WriteFloat("Scale", 1.25);
    writer.WriteBoolean("ReadAloud", true);
    writer.WriteString("MsgDlg.Title", QString::fromUtf8("It's «Квадрель»\r\n🐸"));
    writer.WriteIdent("Kind", 1, {"alpha", "beta"});
    writer.WriteSet("VisibleButtons", 5, {"a", "b", "c"});
    writer.WriteStrings("Tips.Strings", {"one", "", "th'ree"});
    writer.WriteBinary("Options", Raw("\x07\0\xFF"));
    writer.WriteColor("BorderColor", QColor(1, 2, 3));
    bool ok = WriteSeed(dir, "every-kind", Bytes(writer.Text().toUtf8()));
    TStringList list;
    list.SetList({"first", QString::fromUtf8("второй"), QString(QChar(char16_t(0xD800)))});
    ok = WriteSeed(dir, "strings", Bytes(list.SaveToText().toUtf8())) && ok;
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds DIR\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    try {
        if (!WriteStreamSeeds(root + "/fuzz_decompress_stream") ||
            !WriteLibrarySeeds(root + "/fuzz_actor_library") ||
            !WriteBitmapSeeds(root + "/fuzz_windows_bitmap") ||
            !WriteFormSeeds(root + "/fuzz_form_text"))
            return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_fuzz_seeds: %s\n", error.what());
        return 1;
    }
    return 0;
}
