// SPDX-License-Identifier: GPL-3.0-or-later
// Window shapes of frog-like 128 x 128 frames: our row-run builder with QRegion::setRects,
// against Qt's QRegion(QBitmap) from a mask of the same frame, and against the whole Qt path
// from the indexed frame (to 32 bits, a mask from the transparent colour, a bitmap, a region).
// Two data sets: 16 synthetic frames, and every frame of the real frog. Our builder reads the
// frames where the engine does, in the decoded strip, whose rows hold a row of every frame of
// the animation side by side (N x 128 bytes apart); Qt's builders get their own images.
#include "RealFrog.h"
#include "TBenchRecorder.h"

#include "actor/TOpaqueRunList.h"
#include "actorwriter/SampleActor.h"

#include <QBitmap>
#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int FrameCount = 16;

struct TFrames {
    std::vector<QImage> Indexed;
    std::vector<QBitmap> Masks;
    // Each frame's first pixel in its strip, and the strip's stride.
    std::vector<std::pair<const uint8_t*, int>> InStrip;
    std::vector<uint8_t> SyntheticStrip;
    uint8_t Transparent = 0;
};

// The synthetic frames laid out as the engine's strip: row y of frame f at y * N * W + f * W.
void MakeStrip(TFrames& f) {
    const int width = f.Indexed.front().width();
    const int height = f.Indexed.front().height();
    const int stride = static_cast<int>(f.Indexed.size()) * width;
    f.SyntheticStrip.resize(static_cast<size_t>(stride) * height);
    for (size_t i = 0; i < f.Indexed.size(); ++i) {
        for (int y = 0; y < height; ++y)
            std::memcpy(&f.SyntheticStrip[static_cast<size_t>(y) * stride + i * width],
                        f.Indexed[i].constScanLine(y), static_cast<size_t>(width));
    }
    for (size_t i = 0; i < f.Indexed.size(); ++i)
        f.InStrip.emplace_back(&f.SyntheticStrip[i * width], stride);
}

// The code a Qt programmer would write: a mask of the frame's transparent colour, as a bitmap.
// In the mask that colour's pixels come out white, which a bitmap takes as color0, outside
// its region.
QBitmap QtMask(const QImage& indexed, uint8_t transparentIndex) {
    const QRgb transparent = indexed.color(transparentIndex);
    return QBitmap::fromImage(indexed.createMaskFromColor(transparent, Qt::MaskInColor));
}

// The same, with the frame first turned into 32 bits, which Qt's mask code reads faster.
QBitmap QtMaskVia32Bits(const QImage& indexed, uint8_t transparentIndex) {
    const QImage argb = indexed.convertToFormat(QImage::Format_ARGB32);
    const QRgb transparent = indexed.color(transparentIndex);
    return QBitmap::fromImage(argb.createMaskFromColor(transparent, Qt::MaskInColor));
}

// The frames of a data set: the synthetic frog-like frames (0) or every frame of the real
// frog (1).
TFrames MakeFrames(int set) {
    TFrames f;
    if (set == 0) {
        f.Transparent = SampleActor::Transparent;
        for (int i = 0; i < FrameCount; ++i)
            f.Indexed.push_back(SampleActor::DrawFrame(i, FrameCount));
        MakeStrip(f);
    } else {
        const TRealFrog& frog = RealFrog();
        f.Transparent = frog.Transparent;
        for (const TRealAnimation& a : frog.Animations) {
            for (int i = 0; i < a.Tables.FrameCount(); ++i) {
                f.Indexed.push_back(a.Tables.FrameImage(i, frog.Palette));
                f.InStrip.emplace_back(a.Tables.FrameRow(i, 0),
                                       static_cast<int>(a.Tables.StripStride()));
            }
        }
    }
    for (const QImage& frame : f.Indexed)
        f.Masks.push_back(QtMask(frame, f.Transparent));
    return f;
}

const TFrames& Frames(int set) {
    static const TFrames frames[2] = {MakeFrames(0), MakeFrames(1)};
    return frames[set];
}

const TFrames& Frames(const benchmark::State& state) {
    return Frames(static_cast<int>(state.range(0)));
}

// As the engine's BuildFrameRegions does it.
QRegion OurRegion(TOpaqueRunList& runs, const TFrames& frames, size_t i) {
    const QImage& frame = frames.Indexed[i];
    runs.Clear();
    runs.AddIndexedPicture(frames.InStrip[i].first, frame.width(), frame.height(),
                           frames.InStrip[i].second, frames.Transparent);
    return runs.ToRegion();
}

void BM_OpaqueRunsSetRects(benchmark::State& state) {
    const TFrames& frames = Frames(state);
    TOpaqueRunList runs;
    for (auto _ : state) {
        for (size_t i = 0; i < frames.Indexed.size(); ++i) {
            QRegion region = OurRegion(runs, frames, i);
            benchmark::DoNotOptimize(region);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(frames.Indexed.size()));
}

void BM_QRegionFromBitmap(benchmark::State& state) {
    const TFrames& frames = Frames(state);
    for (auto _ : state) {
        for (const QBitmap& mask : frames.Masks) {
            QRegion region(mask);
            benchmark::DoNotOptimize(region);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(frames.Indexed.size()));
}

void BM_QtWholePath(benchmark::State& state) {
    const TFrames& frames = Frames(state);
    for (auto _ : state) {
        for (const QImage& frame : frames.Indexed) {
            QRegion region(QtMask(frame, frames.Transparent));
            benchmark::DoNotOptimize(region);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(frames.Indexed.size()));
}

void BM_QtWholePathVia32Bits(benchmark::State& state) {
    const TFrames& frames = Frames(state);
    for (auto _ : state) {
        for (const QImage& frame : frames.Indexed) {
            QRegion region(QtMaskVia32Bits(frame, frames.Transparent));
            benchmark::DoNotOptimize(region);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(frames.Indexed.size()));
}

// Argument 0: the synthetic frog; 1: the real frog.
BENCHMARK(BM_OpaqueRunsSetRects)->Arg(0)->Arg(1);
BENCHMARK(BM_QRegionFromBitmap)->Arg(0)->Arg(1);
BENCHMARK(BM_QtWholePath)->Arg(0)->Arg(1);
BENCHMARK(BM_QtWholePathVia32Bits)->Arg(0)->Arg(1);

// The three ways must make the same shape, or the comparison means nothing.
bool SameShapes(int set) {
    const TFrames& frames = Frames(set);
    TOpaqueRunList runs;
    size_t rects = 0;
    for (size_t i = 0; i < frames.Indexed.size(); ++i) {
        const QRegion ours = OurRegion(runs, frames, i);
        rects += static_cast<size_t>(runs.Count());
        if (!(ours ^ QRegion(frames.Masks[i])).isEmpty() ||
            !(ours ^ QRegion(QtMaskVia32Bits(frames.Indexed[i], frames.Transparent))).isEmpty())
            return false;
    }
    std::printf("%s: %zu frames of 128 x 128, %zu rectangles a frame on average\n",
                set == 0 ? "synthetic frog" : "real frog", frames.Indexed.size(),
                rects / frames.Indexed.size());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    TBenchRecorder::Initialize(argc, argv);
    if (!SameShapes(0) || !SameShapes(1)) {
        std::fprintf(stderr, "the region builders disagree\n");
        return 1;
    }
    TBenchRecorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    recorder.CompareOnBothFrogs("Frame regions", [&](const auto& name, bool synthetic) {
        recorder.Compare("row runs + setRects vs QRegion(QBitmap)", name("BM_OpaqueRunsSetRects"),
                         name("BM_QRegionFromBitmap"), synthetic ? 3 : 5);
        recorder.Compare("row runs + setRects vs the whole Qt path", name("BM_OpaqueRunsSetRects"),
                         name("BM_QtWholePath"), 35);
        recorder.Compare("row runs + setRects vs the Qt path via 32 bits",
                         name("BM_OpaqueRunsSetRects"), name("BM_QtWholePathVia32Bits"), 5);
    });
    benchmark::Shutdown();
    return 0;
}
