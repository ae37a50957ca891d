// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the seed corpora of the fuzz targets into the folder given as the only argument:
// one subfolder per target, every seed made by our own compressor and writer.
#include "actor/TLzrw1KHCompressor.h"
#include "actorwriter/SampleActor.h"
#include "actorwriter/TActorLibraryWriter.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <vector>

namespace {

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
    ok = WriteSeed(dir, "small", TActorLibraryWriter::Write(SampleActor::Make(3, 3, 16))) && ok;
    ok = WriteSeed(dir, "one", TActorLibraryWriter::Write(SampleActor::Make(1, 1, 8))) && ok;
    ok = WriteSeed(dir, "many", TActorLibraryWriter::Write(SampleActor::Make(8, 2, 12))) && ok;
    ok = WriteSeed(dir, "frog-size", TActorLibraryWriter::Write(SampleActor::Make(2, 4))) && ok;
    TActorDescription shared = SampleActor::Make(2, 2, 8);
    shared.Animations[1].ResourceId = 1;
    shared.Animations[1].Frames.clear();
    ok = WriteSeed(dir, "shared", TActorLibraryWriter::Write(shared)) && ok;
    return ok;
}

bool WriteStreamSeeds(const QString& dir) {
    TLzrw1KHCompressor compressor;
    bool ok = true;
    const int sizes[] = {8, 32, 128};
    const int frames[] = {1, 3, 6};
    for (int i = 0; i < 3; ++i) {
        const TActorDescription actor = SampleActor::Make(1, frames[i], sizes[i]);
        const std::vector<uint8_t> data =
            TActorLibraryWriter::EncodeAnimation(actor.Animations[0], sizes[i], sizes[i]);
        ok = WriteSeed(dir, QString("animation-%1").arg(sizes[i]),
                       compressor.CompressStream(data)) &&
             ok;
    }
    ok = WriteSeed(dir, "empty", compressor.CompressStream({})) && ok;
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
            !WriteLibrarySeeds(root + "/fuzz_actor_library"))
            return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_fuzz_seeds: %s\n", error.what());
        return 1;
    }
    return 0;
}
