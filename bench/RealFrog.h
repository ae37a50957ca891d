// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "actor/Lzrw1KH.h"
#include "actor/TAnimationData.h"
#include "actor/TAssistantActor.h"
#include "actor/TByteReader.h"

#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <vector>

// The frog the game ships, read from the rana.aal the build made: every animation's compressed
// stream and decoded data, for benchmarks that must see the real frames, not synthetic ones.
struct TRealAnimation {
    uint16_t Number = 0;
    QByteArray Name;
    std::vector<uint8_t> Stream;
    std::vector<uint8_t> Plain;
    // Filled by parsing Plain with the library's frame width and height, so it is only meaningful
    // once Plain has been decoded.
    TAnimationData Tables;
};

struct TRealFrog {
    int Width = 0;
    int Height = 0;
    uint8_t Transparent = 0;
    QVector<QRgb> Palette;
    std::vector<TRealAnimation> Animations;

    size_t PlainBytes() const {
        size_t bytes = 0;
        for (const TRealAnimation& a : Animations)
            bytes += a.Plain.size();
        return bytes;
    }
};

// The first call loads and decodes everything; later calls return the same object, which lasts
// until the process exits, so callers may keep row pointers taken from its tables. A failure to
// open or decode ends the process with status 1.
inline const TRealFrog& RealFrog() {
    static const TRealFrog frog = [] {
        TRealFrog f;
        TAssistantActor actor;
        try {
            actor.SetLibraryName(QStringLiteral(KV_RANA_LIBRARY));
        } catch (const std::exception& error) {
            std::fprintf(stderr, "cannot open the real frog: %s\n", error.what());
            std::exit(1);
        }
        f.Width = actor.ActorWidth();
        f.Height = actor.ActorHeight();
        f.Transparent = actor.TransparentIndex();
        f.Palette = actor.Palette();
        f.Animations.resize(actor.AnimationCount());
        // Animations are numbered from 1 but stored from 0: animation 1 goes to Animations[0].
        for (uint16_t n = 1; n <= actor.AnimationCount(); ++n) {
            TRealAnimation& a = f.Animations[n - 1];
            const TAnimationInfo* info = actor.AnimationInfo(n);
            const std::span<const uint8_t> stream =
                actor.Module()->AnimationResource(info->ResourceId.Value());
            a.Number = n;
            a.Name = info->NameBytes();
            // The span owns no bytes and the actor dies when this lambda returns, so the stream is
            // copied.
            a.Stream.assign(stream.begin(), stream.end());
            TByteReader reader(a.Stream);
            // The order matters: decompression fills Plain, and the short-circuit keeps Parse from
            // running on a stream that failed to decode.
            if (DecompressStream(reader, a.Plain) != drOk ||
                a.Tables.Parse(a.Plain, f.Width, f.Height) != TAnimationData::prOk) {
                std::fprintf(stderr, "animation %d of the real frog does not decode\n", n);
                std::exit(1);
            }
        }
        return f;
    }();
    return frog;
}
