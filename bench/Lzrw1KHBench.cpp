// LZRW1-KH decoding of a frog-like animation (16 frames of 128 x 128) with the fast decoder,
// the careful byte-by-byte one, and, as references on the same decoded bytes, LZ4's safe
// decoder and a plain memcpy (the limit).
#include "TBenchRecorder.h"

#include "actor/Lzrw1KH.h"
#include "actor/TLzrw1KHCompressor.h"
#include "actorwriter/SampleActor.h"
#include "actorwriter/TActorLibraryWriter.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <lz4.h>
#include <vector>

namespace {

struct TData {
    std::vector<uint8_t> Plain;
    std::vector<uint8_t> Stream;
    std::vector<char> Lz4;
    // The stream's blocks, each copied into a buffer of the working size as the stream
    // decoder does, so the block benchmarks time the decoders alone.
    std::vector<std::vector<uint8_t>> Blocks;
};

const TData& Data() {
    static const TData data = [] {
        TData d;
        const TActorDescription actor = SampleActor::Make(1, 16);
        d.Plain =
            TActorLibraryWriter::EncodeAnimation(actor.Animations[0], actor.Width, actor.Height);
        TLzrw1KHCompressor compressor;
        d.Stream = compressor.CompressStream(d.Plain);
        d.Lz4.resize(static_cast<size_t>(LZ4_compressBound(static_cast<int>(d.Plain.size()))));
        const int size =
            LZ4_compress_default(reinterpret_cast<const char*>(d.Plain.data()), d.Lz4.data(),
                                 static_cast<int>(d.Plain.size()), static_cast<int>(d.Lz4.size()));
        d.Lz4.resize(static_cast<size_t>(size));
        TByteReader reader(d.Stream);
        reader.Skip(Lzrw1KHHeaderSize);
        for (;;) {
            const uint16_t length = reader.U16();
            const std::span<const uint8_t> block = reader.Bytes(length);
            std::vector<uint8_t> buffer(Lzrw1KHBufferSize, 0);
            std::memcpy(buffer.data(), block.data(), length);
            buffer.resize(length);
            d.Blocks.push_back(buffer);
            if (!reader.Ok() || reader.Remaining() == 0)
                break;
        }
        std::printf("animation data: %zu bytes; LZRW1-KH %zu bytes in %zu blocks; LZ4 %zu bytes\n",
                    d.Plain.size(), d.Stream.size(), d.Blocks.size(), d.Lz4.size());
        return d;
    }();
    return data;
}

void DecodeBlocks(benchmark::State& state, TBlockDecoder decoder) {
    const TData& data = Data();
    std::vector<uint8_t> out(data.Plain.size() + Lzrw1KHBufferSize);
    for (auto _ : state) {
        size_t at = 0;
        for (const std::vector<uint8_t>& block : data.Blocks) {
            at += static_cast<size_t>(
                decoder(block.data(), out.data() + at, static_cast<uint16_t>(block.size())));
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
        if (at != data.Plain.size())
            state.SkipWithError("decoded length differs");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.Plain.size()));
}

void BM_FastDecoder(benchmark::State& state) {
    DecodeBlocks(state, DecompressBlockFast);
}
void BM_CarefulDecoder(benchmark::State& state) {
    DecodeBlocks(state, DecompressBlock);
}

void BM_FastStream(benchmark::State& state) {
    const TData& data = Data();
    std::vector<uint8_t> out;
    out.reserve(data.Plain.size());
    for (auto _ : state) {
        out.clear();
        TByteReader reader(data.Stream);
        if (DecompressStream(reader, out) != drOk)
            state.SkipWithError("stream does not decode");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.Plain.size()));
}

void BM_Lz4Safe(benchmark::State& state) {
    const TData& data = Data();
    std::vector<char> out(data.Plain.size());
    for (auto _ : state) {
        const int n =
            LZ4_decompress_safe(data.Lz4.data(), out.data(), static_cast<int>(data.Lz4.size()),
                                static_cast<int>(out.size()));
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
        if (n != static_cast<int>(data.Plain.size()))
            state.SkipWithError("LZ4 decoded length differs");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.Plain.size()));
}

void BM_Memcpy(benchmark::State& state) {
    const TData& data = Data();
    std::vector<uint8_t> out(data.Plain.size());
    for (auto _ : state) {
        std::memcpy(out.data(), data.Plain.data(), data.Plain.size());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.Plain.size()));
}

BENCHMARK(BM_FastDecoder);
BENCHMARK(BM_CarefulDecoder);
BENCHMARK(BM_FastStream);
BENCHMARK(BM_Lz4Safe);
BENCHMARK(BM_Memcpy);

} // namespace

int main(int argc, char** argv) {
    std::vector<char*> args = TBenchRecorder::Repeated(argc, argv);
    int count = static_cast<int>(args.size()) - 1;
    benchmark::Initialize(&count, args.data());
    Data();
    TBenchRecorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    std::printf("\nLZRW1-KH decoding, same run:\n");
    recorder.Compare("fast decoder vs LZ4_decompress_safe", "BM_FastDecoder", "BM_Lz4Safe", 0.7);
    recorder.Compare("fast decoder vs careful decoder", "BM_FastDecoder", "BM_CarefulDecoder", 2.3);
    recorder.Compare("fast stream (with its buffer copies) vs LZ4", "BM_FastStream", "BM_Lz4Safe",
                     0);
    recorder.Compare("fast decoder vs memcpy (the limit)", "BM_FastDecoder", "BM_Memcpy", 0);
    benchmark::Shutdown();
    return 0;
}
