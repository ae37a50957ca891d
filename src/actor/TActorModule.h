// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "actor/TPeImage.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

// An actor library loaded as data: what the module handle of a loaded library stands for.
// It finds the descriptor record through the export GetActorInfo without running it, and
// hands out the animation and sound resources by number.
//
// GetActorInfo is accepted only as the code a compiler makes for returning the address of a
// static record, mov eax, imm32 followed by ret; the immediate, less the image base, is the
// record's address, and the whole record (with all its animation records) must lie in the
// image's data.
//
// Spans stay valid while the module lives; the const lookups may run on any thread at once.
enum class TActorInfoError {
    None,
    NoExport,     // no export GetActorInfo
    OtherCode,    // GetActorInfo is other code than the one accepted
    RecordOutside // the descriptor or its animation records are not wholly inside the image
};

const char* ActorInfoErrorText(TActorInfoError error);

class TActorModule {
public:
    static constexpr uint8_t MovEaxImm32 = 0xB8;
    static constexpr uint8_t Ret = 0xC3;
    static constexpr const char* WaveType = "WAVE";

    // The module of a file's bytes, or null when they are not a PE32 image (error, when
    // given, receives why).
    static std::unique_ptr<TActorModule> Load(std::vector<uint8_t> bytes,
                                              TPeError* error = nullptr);

    // The descriptor and its animation records, or empty when GetActorInfo is missing, is
    // other code than the one accepted, or points at anything not wholly inside the image
    // (error, when given, receives which).
    std::span<const uint8_t> GetActorInfo(TActorInfoError* error = nullptr) const;

    std::span<const uint8_t> AnimationResource(uint16_t resourceId) const;
    std::span<const uint8_t> SoundResource(uint16_t number) const;
    const TPeImage& Image() const { return *FImage; }

private:
    explicit TActorModule(std::unique_ptr<TPeImage> image) : FImage(std::move(image)) {}

    std::unique_ptr<TPeImage> FImage;
};
