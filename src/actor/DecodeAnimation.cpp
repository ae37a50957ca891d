// SPDX-License-Identifier: GPL-3.0-or-later
#include "actor/DecodeAnimation.h"

#include "actor/TByteReader.h"

#include <new>

namespace {

// Decodes one animation resource into frame data and words the reason when that fails.
// DecodeAnimation unpacks the first block, reads the frame count from it, derives the size limit,
// unpacks the rest under that limit and parses the result. Each step records its outcome in
// TDecodeAnimationResult, which Cause later turns into a sentence through the two helpers here.
QString DecompressCause(TDecompressResult result) {
    switch (result) {
    case drOk:
        return "decodes";
    case drTruncated:
        return "ends inside a block";
    case drBlockTooLong:
        return QString("has a block longer than %1 bytes").arg(Lzrw1KHBufferSize);
    case drBadBlock:
        return "has a block whose items break the format";
    case drTooLong:
        return "decodes to more bytes than its frames hold";
    }
    return "does not decode";
}

QString ParseCause(TAnimationData::TParseResult result) {
    switch (result) {
    case TAnimationData::prOk:
        return "holds a valid animation";
    case TAnimationData::prFrameCount:
        return "has a frame count outside 1 to 256";
    case TAnimationData::prTooShort:
        return "holds fewer bytes than its frames need";
    case TAnimationData::prBranchTarget:
        return "has a branch or exit branch past its last frame";
    case TAnimationData::prProbabilities:
        return "has a frame whose branch probabilities add up to more than 100";
    case TAnimationData::prTooLong:
        return "holds more bytes than its frames need";
    }
    return "holds no valid animation";
}

} // namespace

// The order of the tests matters, because several fields can be set at once. OutOfMemory comes
// first, since the other fields then hold only what was reached before the exception.
QString TDecodeAnimationResult::Cause(uint16_t resourceId) const {
    const QString resource = QString("resource %1 ").arg(resourceId);
    if (OutOfMemory)
        return resource + "does not fit in memory";
    if (!Found)
        return resource + "is missing";
    if (Parse == TAnimationData::prFrameCount && DeclaredFrames)
        return resource + QString("announces %1 frames, not 1 to 256").arg(*DeclaredFrames);
    // Must precede the Decompress test: an oversized declaration also sets drTooLong, whose
    // general wording would hide the numbers. The shift by 20 turns bytes into MiB.
    if (DeclaredSize > TAnimationData::MaxBytes)
        return resource + QString("announces %1 frames of %2 x %3, more than %4 MiB in all")
                              .arg(DeclaredFrames.value_or(0))
                              .arg(Width)
                              .arg(Height)
                              .arg(TAnimationData::MaxBytes >> 20);
    if (Decompress != drOk)
        return resource + DecompressCause(Decompress);
    return resource + ParseCause(Parse);
}

TDecodeAnimationResult DecodeAnimation(const TActorModule& module, const TAnimationInfo& info,
                                       int width, int height, std::vector<uint8_t>& buffer,
                                       TAnimationData& data) {
    TDecodeAnimationResult result;
    result.Width = width;
    result.Height = height;
    // Emptied first, so that a return before Parse cannot leave the caller with the previous
    // animation.
    data = TAnimationData();
    try {
        const TByteReader resource(module.AnimationResource(info.ResourceId.Value()));
        result.Found = resource.Size() != 0;
        if (!result.Found)
            return result;
        // One pass: the first block tells the frame count, which sets the limit of the rest.
        TByteReader stream = resource;
        // Clearing keeps the capacity, so a caller that passes the same buffer for many animations
        // saves allocations.
        buffer.clear();
        bool last = false;
        // The frame count is still unknown here, so the first block is bounded by the block size
        // alone.
        result.Decompress =
            stream.Skip(Lzrw1KHHeaderSize)
                ? DecompressNextBlock(stream, buffer, DecompressBlockFast, Lzrw1KHBlockSize, last)
                : drTruncated;
        // Read even when the block failed, as the bytes before the failure may already hold the
        // count. Without a count, a decompression error stands as the cause; prTooShort is set
        // only if the block decoded.
        const std::optional<int32_t> count = TAnimationData::DeclaredFrameCount(buffer);
        if (!count) {
            if (result.Decompress == drOk)
                result.Parse = TAnimationData::prTooShort;
            return result;
        }
        result.DeclaredFrames = *count;
        // Checked before Size, so that a zero or negative count never enters the size calculation
        // or the cast to size_t.
        if (*count < 1 || *count > TAnimationData::MaxFrames) {
            result.Parse = TAnimationData::prFrameCount;
            return result;
        }
        result.DeclaredSize = TAnimationData::Size(*count, width, height);
        if (result.DeclaredSize > TAnimationData::MaxBytes) {
            result.Decompress = drTooLong;
            return result;
        }
        const size_t limit = static_cast<size_t>(result.DeclaredSize);
        // The first block was unpacked without this limit and may already exceed it.
        if (buffer.size() > limit)
            result.Decompress = drTooLong;
        // A resource of one block has set last already and skips the loop.
        while (result.Decompress == drOk && !last)
            result.Decompress =
                DecompressNextBlock(stream, buffer, DecompressBlockFast, limit, last);
        if (result.Decompress == drOk)
            result.Parse = data.Parse(buffer, width, height);
    } catch (const std::bad_alloc&) {
        // A partly filled buffer or animation must not reach the caller, so both are emptied; the
        // result keeps the fields set so far.
        result.OutOfMemory = true;
        data = TAnimationData();
        buffer = {};
    }
    return result;
}
