// SPDX-License-Identifier: GPL-3.0-or-later
// LZRW1-KH decoding of a frog-like animation (16 frames of 128 x 128), and of every animation
// of the real frog, with the fast decoder, the careful byte-by-byte one, the whole stream, and
// on the real frog the engine's own path (DecodeAnimation, which LoadAnimation calls: the
// resource in the library to parsed frames); as the reference, LZ4's safe decoder on the same
// decoded bytes.
#include "RealFrog.h"
#include "TBenchRecorder.h"

#include "actor/DecodeAnimation.h"
#include "actor/Lzrw1KH.h"
#include "actor/TLzrw1KHCompressor.h"
#include "actorwriter/SampleActor.h"
#include "actorwriter/TActorLibraryWriter.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <lz4.h>
#include <vector>

namespace {

// One animation's data in every form the benchmarks decode.
struct TPiece {
    std::vector<uint8_t> Plain;
    std::vector<uint8_t> Stream;
    std::vector<char> Lz4;
    // The stream's blocks, each copied into a buffer of the working size as the stream
    // decoder does, so the block benchmarks time the decoders alone.
    std::vector<std::vector<uint8_t>> Blocks;
};

// A data set: the synthetic frog-like animation (0) or every animation of the real frog (1).
struct TData {
    std::vector<TPiece> Pieces;
    // Sum of the Plain sizes of all pieces. It sizes the output buffers and is the byte count
    // behind every throughput figure.
    size_t PlainBytes = 0;
};

// Builds all forms from one animation: the LZ4 copy is compressed here from Plain, and the blocks
// are cut out of Stream.
TPiece MakePiece(std::vector<uint8_t> plain, std::vector<uint8_t> stream) {
    TPiece p;
    p.Plain = std::move(plain);
    p.Stream = std::move(stream);
    // LZ4_compressBound gives the worst-case size, so the compressor cannot run out of room. The
    // buffer is cut to the real size afterwards, because LZ4_decompress_safe must be told the
    // exact compressed length.
    p.Lz4.resize(static_cast<size_t>(LZ4_compressBound(static_cast<int>(p.Plain.size()))));
    const int size =
        LZ4_compress_default(reinterpret_cast<const char*>(p.Plain.data()), p.Lz4.data(),
                             static_cast<int>(p.Plain.size()), static_cast<int>(p.Lz4.size()));
    p.Lz4.resize(static_cast<size_t>(size));
    // Reads p.Stream, not the parameter, which was emptied by the move above.
    TByteReader reader(p.Stream);
    reader.Skip(Lzrw1KHHeaderSize);
    for (;;) {
        // A block is a 16-bit length followed by that many bytes, so a length of 500 moves the
        // reader on by 502.
        const uint16_t length = reader.U16();
        const std::span<const uint8_t> block = reader.Bytes(length);
        std::vector<uint8_t> buffer(Lzrw1KHBufferSize, 0);
        std::memcpy(buffer.data(), block.data(), length);
        buffer.resize(length);
        p.Blocks.push_back(buffer);
        if (!reader.Ok() || reader.Remaining() == 0)
            break;
    }
    return p;
}

TData MakeData(int set) {
    TData d;
    if (set == 0) {
        const TActorDescription actor = SampleActor::Make(1, 16);
        std::vector<uint8_t> plain =
            TActorLibraryWriter::EncodeAnimation(actor.Animations[0], actor.Width, actor.Height);
        TLzrw1KHCompressor compressor;
        // The stream is made before plain is moved into the piece; the other way round, the
        // compressor would get an empty vector.
        std::vector<uint8_t> stream = compressor.CompressStream(plain);
        d.Pieces.push_back(MakePiece(std::move(plain), std::move(stream)));
    } else {
        // The animations are copied, so RealFrog()'s own data stays as it is for other users.
        for (const TRealAnimation& a : RealFrog().Animations)
            d.Pieces.push_back(MakePiece(a.Plain, a.Stream));
    }
    size_t stream = 0, lz4 = 0, blocks = 0;
    for (const TPiece& p : d.Pieces) {
        d.PlainBytes += p.Plain.size();
        stream += p.Stream.size();
        lz4 += p.Lz4.size();
        blocks += p.Blocks.size();
    }
    std::printf("%s: %zu animations, %zu bytes; LZRW1-KH %zu bytes in %zu blocks; LZ4 %zu bytes\n",
                set == 0 ? "synthetic frog" : "real frog", d.Pieces.size(), d.PlainBytes, stream,
                blocks, lz4);
    return d;
}

// The first call builds both sets, whichever one is asked for, and prints their summary lines.
// Later calls only return a reference, which stays valid until the program ends.
const TData& Data(int set) {
    static const TData data[2] = {MakeData(0), MakeData(1)};
    return data[set];
}

// Shared loop of the two block benchmarks, so that they differ in nothing but the decoder passed
// in. The decoder returns the number of bytes it wrote, and that places the next block.
void DecodeBlocks(benchmark::State& state, TBlockDecoder decoder) {
    const TData& data = Data(static_cast<int>(state.range(0)));
    // The extra buffer size leaves room behind the decoded bytes even when the last block of the
    // largest piece is written.
    std::vector<uint8_t> out(data.PlainBytes + Lzrw1KHBufferSize);
    for (auto _ : state) {
        for (const TPiece& piece : data.Pieces) {
            // Every piece is decoded to the start of out again, its blocks joined end to end:
            // blocks of 1000 and 600 bytes leave at at 1600, which must equal the piece's Plain
            // size.
            size_t at = 0;
            for (const std::vector<uint8_t>& block : piece.Blocks) {
                at += static_cast<size_t>(
                    decoder(block.data(), out.data() + at, static_cast<uint16_t>(block.size())));
            }
            // Nothing reads the decoded bytes, so these two lines make the compiler treat them as
            // used and keep the writes.
            benchmark::DoNotOptimize(out.data());
            benchmark::ClobberMemory();
            if (at != piece.Plain.size())
                state.SkipWithError("decoded length differs");
        }
    }
    // Counts decoded bytes rather than compressed ones, so the rates of all benchmarks here can be
    // compared although their inputs differ in size.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.PlainBytes));
}

void BM_FastDecoder(benchmark::State& state) {
    DecodeBlocks(state, DecompressBlockFast);
}
void BM_CarefulDecoder(benchmark::State& state) {
    DecodeBlocks(state, DecompressBlock);
}

// Times the whole path from the stream with its header to a growing vector, where the block
// benchmarks start from blocks already cut out.
void BM_FastStream(benchmark::State& state) {
    const TData& data = Data(static_cast<int>(state.range(0)));
    std::vector<uint8_t> out;
    // No piece is larger than the total, so with this reserve, and with clear() keeping the
    // capacity, correct output never makes the vector reallocate inside the timed loop.
    out.reserve(data.PlainBytes);
    for (auto _ : state) {
        for (const TPiece& piece : data.Pieces) {
            out.clear();
            // Reading moves the reader forward, so each decode needs a new one at the start of the
            // stream.
            TByteReader reader(piece.Stream);
            if (DecompressStream(reader, out) != drOk)
                state.SkipWithError("stream does not decode");
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.PlainBytes));
}

void BM_Lz4Safe(benchmark::State& state) {
    const TData& data = Data(static_cast<int>(state.range(0)));
    std::vector<char> out(data.PlainBytes);
    for (auto _ : state) {
        for (const TPiece& piece : data.Pieces) {
            const int n = LZ4_decompress_safe(piece.Lz4.data(), out.data(),
                                              static_cast<int>(piece.Lz4.size()),
                                              static_cast<int>(out.size()));
            benchmark::DoNotOptimize(out.data());
            benchmark::ClobberMemory();
            // LZ4 reports malformed input as a negative number; comparing as int catches that as
            // well as a wrong length.
            if (n != static_cast<int>(piece.Plain.size()))
                state.SkipWithError("LZ4 decoded length differs");
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.PlainBytes));
}

// The engine's path: each animation's resource from the open library, as LoadAnimation decodes
// it, into the buffer the engine keeps from one load to the next.
void BM_EngineDecode(benchmark::State& state) {
    static TAssistantActor actor;
    if (actor.AnimationCount() == 0)
        actor.SetLibraryName(QStringLiteral(KV_RANA_LIBRARY));
    const size_t plainBytes = Data(1).PlainBytes;
    std::vector<uint8_t> buffer;
    TAnimationData tables;
    for (auto _ : state) {
        for (uint16_t n = 1; n <= actor.AnimationCount(); ++n) {
            const TDecodeAnimationResult result =
                DecodeAnimation(*actor.Module(), *actor.AnimationInfo(n), actor.ActorWidth(),
                                actor.ActorHeight(), buffer, tables);
            if (!result.Ok())
                state.SkipWithError("an animation of the real frog does not decode");
            benchmark::DoNotOptimize(buffer.data());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * plainBytes));
}

// Argument 0: the synthetic frog; 1: the real frog.
BENCHMARK(BM_FastDecoder)->Arg(0)->Arg(1);
BENCHMARK(BM_CarefulDecoder)->Arg(0)->Arg(1);
BENCHMARK(BM_FastStream)->Arg(0)->Arg(1);
BENCHMARK(BM_Lz4Safe)->Arg(0)->Arg(1);
BENCHMARK(BM_EngineDecode)->Arg(1);

} // namespace

int main(int argc, char** argv) {
    TBenchRecorder::Initialize(argc, argv);
    Data(0);
    TBenchRecorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    // The careful decoder is the floor the fast one must keep well above on either frog.
    recorder.CompareOnBothFrogs("LZRW1-KH decoding", [&](const auto& name, bool synthetic) {
        recorder.Compare("fast decoder vs LZ4_decompress_safe", name("BM_FastDecoder"),
                         name("BM_Lz4Safe"), 0.7);
        recorder.Compare("fast decoder vs careful decoder", name("BM_FastDecoder"),
                         name("BM_CarefulDecoder"), synthetic ? 2.3 : 2.0);
        recorder.Compare("fast stream (with its buffer copies) vs LZ4", name("BM_FastStream"),
                         name("BM_Lz4Safe"), 0.7);
        if (!synthetic)
            recorder.Compare("the engine's decode (LoadAnimation's) vs LZ4",
                             name("BM_EngineDecode"), name("BM_Lz4Safe"), 0.7);
    });
    benchmark::Shutdown();
    return 0;
}
