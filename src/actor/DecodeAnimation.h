// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "actor/ActorRecords.h"
#include "actor/Lzrw1KH.h"
#include "actor/TActorModule.h"
#include "actor/TAnimationData.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// What became of one animation's resource: the result codes of the decoder and of the
// animation data, and what the data declared.
struct TDecodeAnimationResult {
    bool Found = false; // the library holds the resource
    TDecompressResult Decompress = drOk;
    TAnimationData::TParseResult Parse = TAnimationData::prOk;
    std::optional<int32_t> DeclaredFrames; // none: the data ended before its frame count
    uint64_t DeclaredSize = 0;             // the bytes its frames need, once the count is known
    int Width = 0;
    int Height = 0;
    bool OutOfMemory = false;

    bool Ok() const {
        return Found && Decompress == drOk && Parse == TAnimationData::prOk && !OutOfMemory;
    }
    // The cause in words, for people ("resource 12 announces 257 frames, not 1 to 256").
    QString Cause(uint16_t resourceId) const;
};

// Decodes the resource of an animation of a width x height actor into buffer and reads it into
// data, whose frames then point into buffer. The frame count is read first and fixes the exact
// size: data that declares a count outside 1..256, or more than TAnimationData::MaxBytes, is
// refused before its frames are decoded, and decoding stops at that size; nothing is reserved
// ahead of what the stream yields. It throws nothing: an allocation that fails is a result.
// Callers hold the actor's lock (the module must stay open); any thread.
TDecodeAnimationResult DecodeAnimation(const TActorModule& module, const TAnimationInfo& info,
                                       int width, int height, std::vector<uint8_t>& buffer,
                                       TAnimationData& data);
