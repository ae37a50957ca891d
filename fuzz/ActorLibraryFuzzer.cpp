// SPDX-License-Identifier: GPL-3.0-or-later
// Opens arbitrary bytes as an actor library the way the assistant does: the PE image, the
// descriptor found through GetActorInfo, and then every animation resource decoded and read
// as animation data, and every sound a frame names.
#include "actor/ActorRecords.h"
#include "actor/DecodeAnimation.h"
#include "actor/TActorModule.h"
#include "actor/TAnimationData.h"

#include <vector>

namespace {

// Reads land here so that the compiler keeps them.
uint32_t Sink = 0;

void ReadAnimation(const TActorModule& module, const TActorInfo& info,
                   const TAnimationInfo& animation, std::vector<uint8_t>& data) {
    static TAnimationData parsed;
    if (!DecodeAnimation(module, animation, info.Width.Value(), info.Height.Value(), data, parsed)
             .Ok())
        return;
    for (int f = 0; f < parsed.FrameCount(); ++f) {
        Sink += module.SoundResource(parsed.Sound(f)).size();
        if (parsed.Height() > 0 && parsed.Width() > 0)
            Sink += parsed.FrameRow(f, parsed.Height() - 1)[parsed.Width() - 1];
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const std::unique_ptr<TActorModule> module =
        TActorModule::Load(std::vector<uint8_t>(bytes, bytes + size));
    if (!module)
        return 0;
    TByteReader record(module->GetActorInfo());
    TActorInfo info;
    if (!record.Read(info) || info.Mark.Value() != ActorInfoMark ||
        info.Width.Value() > MaxActorSide || info.Height.Value() > MaxActorSide)
        return 0;
    std::vector<uint8_t> data;
    for (uint32_t n = 0; n < info.AnimationCount.Value(); ++n) {
        TAnimationInfo animation;
        if (!record.Read(animation))
            std::abort(); // GetActorInfo promised the whole record
        ReadAnimation(*module, info, animation, data);
    }
    return 0;
}
