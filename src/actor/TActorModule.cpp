#include "actor/TActorModule.h"

#include "actor/ActorRecords.h"
#include "actor/TByteReader.h"

std::unique_ptr<TActorModule> TActorModule::Load(std::vector<uint8_t> bytes) {
    std::unique_ptr<TPeImage> image = TPeImage::Load(std::move(bytes));
    if (!image)
        return nullptr;
    return std::unique_ptr<TActorModule>(new TActorModule(std::move(image)));
}

std::span<const uint8_t> TActorModule::GetActorInfo() const {
    const std::optional<uint32_t> function = FImage->FindExport("GetActorInfo");
    if (!function)
        return {};
    TByteReader code(FImage->BytesAt(*function, 6));
    const uint8_t mov = code.U8();
    const uint32_t address = code.U32();
    const uint8_t ret = code.U8();
    if (!code.Ok() || mov != MovEaxImm32 || ret != Ret || address < FImage->ImageBase())
        return {};
    const uint32_t record = address - FImage->ImageBase();
    TByteReader header(FImage->BytesAt(record, sizeof(TActorInfo)));
    TActorInfo info;
    if (!header.Read(info))
        return {};
    const uint32_t size = sizeof(TActorInfo) + sizeof(TAnimationInfo) * info.AnimationCount.Value();
    return FImage->BytesAt(record, size);
}

std::span<const uint8_t> TActorModule::AnimationResource(uint16_t resourceId) const {
    return FImage->FindResource(PeResourceRcData, resourceId);
}

std::span<const uint8_t> TActorModule::SoundResource(uint16_t number) const {
    return FImage->FindResource(WaveType, number);
}
