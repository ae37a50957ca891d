// Window shapes of frog-like 128 x 128 frames: our row-run builder with QRegion::setRects,
// against Qt's QRegion(QBitmap) from a mask of the same frame, and against the whole Qt path
// from the indexed frame (to 32 bits, a mask from the transparent colour, a bitmap, a region).
#include "TBenchRecorder.h"

#include "actor/TOpaqueRunList.h"
#include "actorwriter/SampleActor.h"

#include <QBitmap>
#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

namespace {

constexpr int FrameCount = 16;

struct TFrames {
    std::vector<QImage> Indexed;
    std::vector<QBitmap> Masks;
};

// The code a Qt programmer would write: a mask of the frame's transparent colour, as a bitmap.
// In the mask that colour's pixels come out white, which a bitmap takes as color0, outside
// its region.
QBitmap QtMask(const QImage& indexed) {
    const QRgb transparent = indexed.color(SampleActor::Transparent);
    return QBitmap::fromImage(indexed.createMaskFromColor(transparent, Qt::MaskInColor));
}

// The same, with the frame first turned into 32 bits, which Qt's mask code reads faster.
QBitmap QtMaskVia32Bits(const QImage& indexed) {
    const QImage argb = indexed.convertToFormat(QImage::Format_ARGB32);
    const QRgb transparent = indexed.color(SampleActor::Transparent);
    return QBitmap::fromImage(argb.createMaskFromColor(transparent, Qt::MaskInColor));
}

const TFrames& Frames() {
    static const TFrames frames = [] {
        TFrames f;
        for (int i = 0; i < FrameCount; ++i) {
            f.Indexed.push_back(SampleActor::DrawFrame(i, FrameCount));
            f.Masks.push_back(QtMask(f.Indexed.back()));
        }
        return f;
    }();
    return frames;
}

QRegion OurRegion(TOpaqueRunList& runs, const QImage& frame) {
    runs.Clear();
    runs.AddIndexedPicture(frame.constBits(), frame.width(), frame.height(),
                           static_cast<int>(frame.bytesPerLine()), SampleActor::Transparent);
    return runs.ToRegion();
}

void BM_OpaqueRunsSetRects(benchmark::State& state) {
    const TFrames& frames = Frames();
    TOpaqueRunList runs;
    for (auto _ : state) {
        for (const QImage& frame : frames.Indexed) {
            QRegion region = OurRegion(runs, frame);
            benchmark::DoNotOptimize(region);
        }
    }
    state.SetItemsProcessed(state.iterations() * FrameCount);
}

void BM_QRegionFromBitmap(benchmark::State& state) {
    const TFrames& frames = Frames();
    for (auto _ : state) {
        for (const QBitmap& mask : frames.Masks) {
            QRegion region(mask);
            benchmark::DoNotOptimize(region);
        }
    }
    state.SetItemsProcessed(state.iterations() * FrameCount);
}

void BM_QtWholePath(benchmark::State& state) {
    const TFrames& frames = Frames();
    for (auto _ : state) {
        for (const QImage& frame : frames.Indexed) {
            QRegion region(QtMask(frame));
            benchmark::DoNotOptimize(region);
        }
    }
    state.SetItemsProcessed(state.iterations() * FrameCount);
}

void BM_QtWholePathVia32Bits(benchmark::State& state) {
    const TFrames& frames = Frames();
    for (auto _ : state) {
        for (const QImage& frame : frames.Indexed) {
            QRegion region(QtMaskVia32Bits(frame));
            benchmark::DoNotOptimize(region);
        }
    }
    state.SetItemsProcessed(state.iterations() * FrameCount);
}

BENCHMARK(BM_OpaqueRunsSetRects);
BENCHMARK(BM_QRegionFromBitmap);
BENCHMARK(BM_QtWholePath);
BENCHMARK(BM_QtWholePathVia32Bits);

// The three ways must make the same shape, or the comparison means nothing.
bool SameShapes() {
    const TFrames& frames = Frames();
    TOpaqueRunList runs;
    int rects = 0;
    for (int i = 0; i < FrameCount; ++i) {
        const QRegion ours = OurRegion(runs, frames.Indexed[i]);
        rects += runs.Count();
        if (!(ours ^ QRegion(frames.Masks[i])).isEmpty() ||
            !(ours ^ QRegion(QtMaskVia32Bits(frames.Indexed[i]))).isEmpty())
            return false;
    }
    std::printf("%d frames of 128 x 128, %d rectangles a frame on average\n", FrameCount,
                rects / FrameCount);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    std::vector<char*> args = TBenchRecorder::Repeated(argc, argv);
    int count = static_cast<int>(args.size()) - 1;
    benchmark::Initialize(&count, args.data());
    if (!SameShapes()) {
        std::fprintf(stderr, "the region builders disagree\n");
        return 1;
    }
    TBenchRecorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    std::printf("\nFrame regions, same run:\n");
    recorder.Compare("row runs + setRects vs QRegion(QBitmap)", "BM_OpaqueRunsSetRects",
                     "BM_QRegionFromBitmap", 3);
    recorder.Compare("row runs + setRects vs the whole Qt path", "BM_OpaqueRunsSetRects",
                     "BM_QtWholePath", 35);
    recorder.Compare("row runs + setRects vs the Qt path via 32 bits", "BM_OpaqueRunsSetRects",
                     "BM_QtWholePathVia32Bits", 0);
    benchmark::Shutdown();
    return 0;
}
