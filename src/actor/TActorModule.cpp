// SPDX-License-Identifier: GPL-3.0-or-later
#include "actor/TActorModule.h"

#include "actor/ActorRecords.h"
#include "actor/TByteReader.h"

// Finds an actor library's descriptor by decoding the bytes of its exported function instead of
// calling it. Load wraps a parsed image, and the lookups then read from that image alone,
// answering with an empty span on failure. The error that GetActorInfo reports can be put into
// words here.
const char* ActorInfoErrorText(TActorInfoError error) {
    switch (error) {
    case TActorInfoError::None:
        return "a descriptor";
    case TActorInfoError::NoExport:
        return "no export GetActorInfo";
    case TActorInfoError::OtherCode:
        return "GetActorInfo is other code than mov eax, imm32; ret";
    case TActorInfoError::RecordOutside:
        return "the descriptor or its animation records lie outside the image";
    }
    return "no descriptor";
}

std::unique_ptr<TActorModule> TActorModule::Load(std::vector<uint8_t> bytes, TPeError* error) {
    std::unique_ptr<TPeImage> image = TPeImage::Load(std::move(bytes), error);
    if (!image)
        return nullptr;
    return std::unique_ptr<TActorModule>(new TActorModule(std::move(image)));
}

std::span<const uint8_t> TActorModule::GetActorInfo(TActorInfoError* error) const {
    TActorInfoError ignored;
    TActorInfoError& cause = error != nullptr ? *error : ignored;
    // Each step first sets the cause its failure would have, so an early return already reports
    // the right one.
    cause = TActorInfoError::NoExport;
    const std::optional<uint32_t> function = FImage->FindExport("GetActorInfo");
    if (!function)
        return {};
    cause = TActorInfoError::OtherCode;
    // Six bytes: an opcode, a 4-byte immediate and a second opcode; one Ok check covers the three
    // reads.
    TByteReader code(FImage->BytesAt(*function, 6));
    const uint8_t mov = code.U8();
    const uint32_t address = code.U32();
    const uint8_t ret = code.U8();
    if (!code.Ok() || mov != MovEaxImm32 || ret != Ret)
        return {};
    cause = TActorInfoError::RecordOutside;
    if (address < FImage->ImageBase())
        return {};
    // Cannot wrap after the check above: address 0x00401000 with base 0x00400000 gives 0x1000.
    const uint32_t record = address - FImage->ImageBase();
    TByteReader header(FImage->BytesAt(record, sizeof(TActorInfo)));
    TActorInfo info;
    if (!header.Read(info))
        return {};
    // The fixed part is read first because its count decides how long the whole span must be.
    const uint32_t size = sizeof(TActorInfo) + sizeof(TAnimationInfo) * info.AnimationCount.Value();
    const std::span<const uint8_t> bytes = FImage->BytesAt(record, size);
    if (!bytes.empty())
        cause = TActorInfoError::None;
    return bytes;
}

std::span<const uint8_t> TActorModule::AnimationResource(uint16_t resourceId) const {
    return FImage->FindResource(PeResourceRcData, resourceId);
}

std::span<const uint8_t> TActorModule::SoundResource(uint16_t number) const {
    return FImage->FindResource(WaveType, number);
}
