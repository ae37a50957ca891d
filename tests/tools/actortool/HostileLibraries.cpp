// SPDX-License-Identifier: GPL-3.0-or-later
// hostile_libraries DIR: writes actor libraries that are damaged, hostile or merely huge into
// DIR, one file per case, named after what is wrong with it: truncations, header and directory
// damage, loops in the resource tree, huge counts and sizes, and decompression bombs. The
// sweep (hostile-sweep.sh) runs actortool on each of them.
#include "actor/ActorRecords.h"
#include "actor/Lzrw1KH.h"
#include "actor/TActorModule.h"
#include "actor/TLzrw1KHCompressor.h"
#include "actorwriter/SampleActor.h"
#include "actorwriter/TActorLibraryWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <functional>

namespace {

using TBytes = std::vector<uint8_t>;

// Starts from one well-formed library, finds its PE header, resource tree and descriptor once, and
// lets a group of functions cut or patch fresh copies of it. Another group builds libraries around
// a chosen resource stream. Both pass their bytes to one shared TCases, which numbers and writes
// the files in the order of the calls. The offsets hold only for the bytes they were taken from,
// so the layout and the library being patched must belong together.
class TCases {
public:
    explicit TCases(QString dir) : FDir(std::move(dir)) {}

    // The running number comes first in the file name, padded to three digits, as in 001-good.aal.
    // It keeps files apart even when two cases share a name. A file that can't be written is
    // reported on stderr and still uses up its number.
    void Add(const QString& name, const TBytes& bytes) {
        QFile file(QString("%1/%2-%3.aal").arg(FDir).arg(++FCount, 3, 10, QChar('0')).arg(name));
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
    }
    int Count() const { return FCount; }

private:
    QString FDir;
    int FCount = 0;
};

// Writes little-endian, so 0xFFFFFFF0 becomes F0 FF FF FF. A value that doesn't fit entirely
// inside bytes is dropped, never written in part.
void Put32(TBytes& bytes, size_t at, uint32_t value) {
    if (at + 4 > bytes.size())
        return;
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

void Put16(TBytes& bytes, size_t at, uint16_t value) {
    if (at + 2 > bytes.size())
        return;
    bytes[at] = static_cast<uint8_t>(value);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

// Where the parts of a library lie in its file.
struct TLayout {
    // File offset of the PE signature.
    size_t PeHeader = 0;
    size_t Resources = 0; // the root of the resource tree
    size_t Record = 0;    // the descriptor
};

// Offsets are into the file, not addresses in the loaded image, because the damage is done to file
// bytes. Needs at least 0x3E bytes. If the module doesn't load, Resources and Record stay 0.
TLayout LayoutOf(const TBytes& bytes) {
    TLayout layout;
    // Takes the low 16 bits of the PE offset field at 0x3C, enough for a header in the first 64
    // KB.
    layout.PeHeader = bytes[0x3C] | bytes[0x3D] << 8;
    const std::unique_ptr<TActorModule> module = TActorModule::Load(bytes);
    if (!module)
        return layout;
    // A PE section name is eight bytes and need not end in a zero, so exactly five are compared.
    for (const TPeSectionHeader& section : module->Image().Sections())
        if (std::string(reinterpret_cast<const char*>(section.Name), 5) == ".rsrc")
            layout.Resources = section.PointerToRawData.Value();
    // The descriptor view points into the module's own file bytes, so the difference is an offset
    // that holds for any copy of them.
    layout.Record =
        static_cast<size_t>(module->GetActorInfo().data() - module->Image().FileBytes().data());
    return layout;
}

// A stream of runs: a stored first block that begins with head, then blocks of eight runs
// (35 bytes each, 32,768 bytes decoded) and an empty last block.
TBytes Bomb(TBytes head, int blocks) {
    // The four-byte stream header. Blocks follow, each with a 16-bit little-endian size that
    // doesn't count itself.
    TBytes stream = {0, 0, 0, 0};
    // The size covers the flag byte as well as the data, hence the 1.
    const uint16_t stored = Lzrw1KHBlockSize + 1;
    stream.insert(stream.end(), {static_cast<uint8_t>(stored), stored >> 8, Lzrw1KHStoredFlag});
    // Pads head with zeros to a full block, so the frame count comes first in the decoded data.
    head.resize(Lzrw1KHBlockSize, 0);
    stream.insert(stream.end(), head.begin(), head.end());
    // Size 35 is one flag byte, two bytes of item bits and eight runs of four bytes. Eight of the
    // item bits are set, one for each run.
    TBytes block = {35, 0, 0, 0xFF, 0x00};
    for (int i = 0; i < 7; ++i)
        block.insert(block.end(), {0, 0x0F, 0xFF, 0});
    // A run decodes to its 12-bit length plus 16. Seven runs of 0xFFF give 7 * 4111 = 28777 bytes,
    // and this one of 0xF87 gives the missing 3991, 32768 together.
    block.insert(block.end(), {0, 0x0F, 135, 0});
    for (int i = 0; i < blocks; ++i)
        stream.insert(stream.end(), block.begin(), block.end());
    // Size 3 is the flag and the item bits with no items behind them.
    stream.insert(stream.end(), {3, 0, 0, 0, 0});
    return stream;
}

// Lays out the frame count that opens an animation's decoded data, little-endian: 257 becomes 1,
// 1, 0, 0.
TBytes Count(uint32_t frames) {
    return {static_cast<uint8_t>(frames), static_cast<uint8_t>(frames >> 8),
            static_cast<uint8_t>(frames >> 16), static_cast<uint8_t>(frames >> 24)};
}

// A library of one animation whose resource is given as it is.
TBytes WithResource(uint16_t width, uint16_t height, const TBytes& resource, int animations = 1) {
    TActorDescription actor = SampleActor::Make(1, 1, 8);
    // Only the descriptor's frame size changes. The sample's image stays 8 x 8, which doesn't
    // matter because the resource is supplied ready-made.
    actor.Width = width;
    actor.Height = height;
    actor.Animations[0].Resource = resource;
    // The further animations name resource 1 and bring no data, so one stored stream serves them
    // all and the file grows by little for each.
    for (int i = 1; i < animations; ++i) {
        TAnimationDescription shared;
        shared.Name = "Shared";
        shared.ResourceId = 1;
        actor.Animations.push_back(shared);
    }
    return TActorLibraryWriter::Write(actor);
}

// Frames of width x height, all of index 1, the pixels compressed as runs.
TBytes Frames(uint16_t width, uint16_t height, int frames) {
    TBytes data = Count(static_cast<uint32_t>(frames));
    // After the count come 13 bytes for each frame, then the pixels. All but one of the 13 stay 0.
    data.resize(4 + 13 * static_cast<size_t>(frames), 0);
    for (int f = 0; f < frames; ++f)
        data[4 + 2 * frames + f] = 10;
    // resize gives the value 1 to the added bytes only, so the part before the pixels is kept.
    data.resize(data.size() + static_cast<size_t>(width) * height * frames, 1);
    return TLzrw1KHCompressor().CompressStream(data);
}

void Truncations(TCases& cases, const TBytes& good) {
    // Clustered around the headers. With a PE header at 0x80, 0x98 is the start of the optional
    // header and 0x178 the start of the section table. A cut past the end is clamped and yields
    // the whole library.
    const size_t cuts[] = {0, 1, 2, 63, 64, 0x3C, 0x40, 0x80, 0x98, 0x178, 0x200, 0x201, 0x400};
    for (const size_t cut : cuts)
        cases.Add(QString("cut-at-%1").arg(cut),
                  TBytes(good.begin(), good.begin() + std::min(cut, good.size())));
    // Spreads 29 cuts evenly over the file whatever its size: 3000 bytes would be cut at 100, 200
    // and so on up to 2900.
    for (int i = 1; i < 30; ++i) {
        const size_t cut = good.size() * i / 30;
        cases.Add(QString("cut-at-%1-of-30").arg(i), TBytes(good.begin(), good.begin() + cut));
    }
    cases.Add("cut-one-byte-short", TBytes(good.begin(), good.end() - 1));
}

void HeaderDamage(TCases& cases, const TBytes& good, const TLayout& at) {
    // Each case changes one field in a fresh copy, so damage never adds up. The width is the
    // field's size in bytes, and values are cut down to it.
    const auto damaged = [&](const QString& name, size_t offset, uint32_t value, int width) {
        TBytes bytes = good;
        if (width == 4)
            Put32(bytes, offset, value);
        else if (width == 2)
            Put16(bytes, offset, static_cast<uint16_t>(value));
        else if (offset < bytes.size())
            bytes[offset] = static_cast<uint8_t>(value);
        cases.Add(name, bytes);
    };
    const size_t pe = at.PeHeader;
    // The signature takes 4 bytes and the file header 20. A PE32 optional header with 16
    // directories takes 96 + 16 * 8 = 224, and the section table follows it.
    const size_t optional = pe + 24;
    const size_t sections = optional + 224;
    damaged("no-mz", 0, 0, 2);
    // A value this close to the top wraps to 0 or beyond in 32-bit arithmetic as soon as 16 or
    // more is added, which a plain bounds check on the sum would miss.
    damaged("pe-offset-huge", 0x3C, 0xFFFFFFF0u, 4);
    damaged("pe-offset-inside-dos", 0x3C, 4, 4);
    damaged("no-pe-signature", pe, 0, 4);
    damaged("machine-amd64", pe + 4, 0x8664, 2);
    damaged("sections-0", pe + 6, 0, 2);
    damaged("sections-97", pe + 6, 97, 2);
    damaged("sections-65535", pe + 6, 0xFFFF, 2);
    damaged("optional-size-0", pe + 20, 0, 2);
    damaged("optional-size-65535", pe + 20, 0xFFFF, 2);
    damaged("not-executable", pe + 22, 0, 2);
    damaged("pe32plus", optional, 0x20B, 2);
    damaged("image-base-0", optional + 28, 0, 4);
    damaged("image-base-top", optional + 28, 0xFFFF0000u, 4);
    damaged("size-of-image-0", optional + 56, 0, 4);
    damaged("size-of-image-4g", optional + 56, 0xFFFFFFFFu, 4);
    damaged("size-of-headers-4g", optional + 60, 0xFFFFFFFFu, 4);
    damaged("directories-0", optional + 92, 0, 4);
    damaged("directories-4g", optional + 92, 0xFFFFFFFFu, 4);
    damaged("export-rva-4g", optional + 96, 0xFFFFFFF0u, 4);
    damaged("export-size-4g", optional + 100, 0xFFFFFFFFu, 4);
    // Directory entries are 8 bytes, address then size. The resource directory is the third, so it
    // starts 16 bytes into the table.
    damaged("resource-rva-0", optional + 96 + 16, 0, 4);
    damaged("resource-rva-4g", optional + 96 + 16, 0xFFFFFFF0u, 4);
    damaged("resource-size-4g", optional + 96 + 20, 0xFFFFFFFFu, 4);
    // Section headers are 40 bytes each, with virtual size, address, raw size and raw offset in a
    // row from byte 8.
    for (int s = 0; s < 4; ++s) {
        const size_t header = sections + 40 * static_cast<size_t>(s);
        damaged(QString("section%1-vsize-4g").arg(s), header + 8, 0xFFFFFFFFu, 4);
        damaged(QString("section%1-rva-4g").arg(s), header + 12, 0xFFFFFFF0u, 4);
        damaged(QString("section%1-raw-size-4g").arg(s), header + 16, 0xFFFFFFFFu, 4);
        damaged(QString("section%1-raw-at-4g").arg(s), header + 20, 0xFFFFFFF0u, 4);
    }
}

void RecordDamage(TCases& cases, const TBytes& good, const TLayout& at) {
    // Offsets count from the start of the descriptor, whose fields are packed without alignment,
    // so odd offsets such as 23 are right.
    const auto damaged = [&](const QString& name, size_t offset, uint16_t value) {
        TBytes bytes = good;
        Put16(bytes, at.Record + offset, value);
        cases.Add(name, bytes);
    };
    damaged("mark-0", 0, 0);
    damaged("width-65535", 23, 0xFFFF);
    damaged("height-65535", 25, 0xFFFF);
    damaged("width-0", 23, 0);
    damaged("palette-version-0", 27, 0);
    damaged("palette-entries-65535", 29, 0xFFFF);
    // The animation count sits directly before the first animation's entry at 1058.
    damaged("animations-0", 1056, 0);
    damaged("animations-65535", 1056, 0xFFFF);
    damaged("animation1-resource-65535", 1058 + 51, 0xFFFF);
    // Read as a signed 16-bit number, 0x8000 is -32768.
    damaged("animation1-follow-up-negative", 1058 + 64, 0x8000);
    TBytes name = good;
    name[at.Record + 1058] = 255; // a name length beyond its room
    cases.Add("animation1-name-length-255", name);
}

// The resource tree: root (type level) at the section's start, 16-byte directory headers and
// 8-byte entries; subdirectory offsets have the high bit set.
void DirectoryDamage(TCases& cases, const TBytes& good, const TLayout& at) {
    const size_t root = at.Resources;
    // Offsets count from the root directory. Its two entry counts are 16 bits wide, the halves of
    // an entry 32.
    const auto damaged = [&](const QString& name, size_t offset, uint32_t value, bool wide) {
        TBytes bytes = good;
        if (wide)
            Put32(bytes, root + offset, value);
        else
            Put16(bytes, root + offset, static_cast<uint16_t>(value));
        cases.Add(name, bytes);
    };
    damaged("root-named-65535", 12, 0xFFFF, false);
    damaged("root-ids-65535", 14, 0xFFFF, false);
    // The high bit marks a subdirectory and the rest is its offset, here 0, so the root becomes
    // its own child and a walk without a depth limit would never end.
    damaged("root-entry-to-itself", 16 + 4, 0x80000000u, true);
    damaged("root-entry-to-4g", 16 + 4, 0xFFFFFFF0u, true);
    // Without the high bit the entry is a leaf, and offset 0x10 makes the first entry serve as its
    // own data description.
    damaged("root-entry-as-data", 16 + 4, 0x10, true);
    damaged("root-entry-named-outside", 16, 0xFFFFFFF0u, true);
    damaged("root-entry-named-to-itself", 16, 0x80000000u, true);
    damaged("root-second-entry-to-itself", 24 + 4, 0x80000000u, true);
    // Twelve offsets from 16 to 148, two cases each. Steps of 12 don't match the 8-byte entries,
    // so the writes land on names, offsets and header fields alike.
    for (size_t offset = 16; offset < 160; offset += 12) {
        damaged(QString("tree-byte-%1-ff").arg(offset), offset, 0xFFFFFFFFu, true);
        damaged(QString("tree-byte-%1-loop").arg(offset), offset, 0x80000000u, true);
    }
}

void Bombs(TCases& cases) {
    // 40000 blocks of 37 bytes, size field included, take about 1.5 MB in the file and decode to
    // over 1.3 billion bytes.
    cases.Add("bomb-65535-frames-of-65535", WithResource(65535, 65535, Bomb(Count(1), 40000)));
    cases.Add("bomb-1-frame-of-2048", WithResource(2048, 2048, Bomb(Count(1), 40000)));
    cases.Add("bomb-257-frames", WithResource(128, 128, Bomb(Count(257), 40000)));
    // This one falls short: 2000 blocks give about 65.6 million bytes, while 16 frames of 2048 x
    // 2048 need 67,108,864 for the pixels alone.
    cases.Add("bomb-16-frames-of-2048", WithResource(2048, 2048, Bomb(Count(16), 2000)));
    // Decoding the shared stream anew for each animation would produce about 131 MB 2000 times
    // over.
    cases.Add("bomb-shared-by-2000", WithResource(2048, 2048, Bomb(Count(1), 4000), 2000));
    cases.Add("bomb-negative-frames", WithResource(128, 128, Bomb(Count(0x80000000u), 1000)));
    cases.Add("bomb-stored-blocks-too-long",
              WithResource(128, 128, TBytes{0, 0, 0, 0, 0xFF, 0xFF, Lzrw1KHStoredFlag}));
    // From here the streams from Frames hold exactly what their counts announce, so size is the
    // only unusual thing about them.
    cases.Add("huge-15-frames-of-2048", WithResource(2048, 2048, Frames(2048, 2048, 15)));
    cases.Add("huge-256-frames-of-500", WithResource(500, 500, Frames(500, 500, 256)));
    cases.Add("huge-4000-square", WithResource(4000, 4000, Frames(4000, 4000, 16)));
    cases.Add("frames-2-of-2048x1", WithResource(2048, 1, Frames(2048, 1, 2)));
    cases.Add("empty-resource", WithResource(128, 128, TBytes{}));
    cases.Add("resource-header-only", WithResource(128, 128, TBytes{1, 2, 3, 4}));
    // Shorter than the four-byte stream header, where the case before it ends right after that
    // header.
    cases.Add("resource-1-byte", WithResource(128, 128, TBytes{9}));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: hostile_libraries DIR\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    // Creates missing parent directories too and accepts a directory that already exists.
    QDir().mkpath(dir);
    TCases cases(dir);
    const TBytes good = TActorLibraryWriter::Write(SampleActor::Make(3, 3, 16));
    const TLayout layout = LayoutOf(good);
    // The undamaged library goes first, as the case to compare the others with.
    cases.Add("good", good);
    Truncations(cases, good);
    HeaderDamage(cases, good, layout);
    RecordDamage(cases, good, layout);
    DirectoryDamage(cases, good, layout);
    Bombs(cases);
    std::printf("wrote %d libraries to %s\n", cases.Count(), qPrintable(dir));
    return 0;
}
