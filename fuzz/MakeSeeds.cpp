// Writes the seed corpora of the fuzz targets into the folder given as the only argument:
// one subfolder per target, every seed made by our own compressor and writer.
#include "actor/TLzrw1KHCompressor.h"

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

// Data shaped like frames: long transparent stretches, outlines, fills and a little noise.
std::vector<uint8_t> FrameLikeData(size_t size, unsigned seed) {
    std::vector<uint8_t> data(size);
    unsigned state = seed * 2654435761u + 1;
    for (size_t i = 0; i < size; ++i) {
        state = state * 1103515245u + 12345u;
        const size_t x = i % 128;
        const size_t y = i / 128 % 128;
        const size_t dx = x > 64 ? x - 64 : 64 - x;
        const size_t dy = y > 64 ? y - 64 : 64 - y;
        const size_t d = dx * dx + dy * dy;
        data[i] = d > 1600 ? 0 : d > 1400 ? 1 : (state >> 28) == 0 ? uint8_t(state >> 20) : 5;
    }
    return data;
}

bool WriteStreamSeeds(const QString& dir) {
    TLzrw1KHCompressor compressor;
    const size_t sizes[] = {0, 1, 17, 300, 32768, 40000, 65536};
    bool ok = true;
    unsigned seed = 0;
    for (const size_t size : sizes) {
        const std::vector<uint8_t> data = FrameLikeData(size, ++seed);
        ok = WriteSeed(dir, QString("stream-%1").arg(size), compressor.CompressStream(data)) && ok;
    }
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds DIR\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    if (!WriteStreamSeeds(root + "/fuzz_decompress_stream"))
        return 1;
    return 0;
}
