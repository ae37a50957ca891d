// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "actorwriter/ActorDescription.h"

#include <QString>
#include <cstdint>
#include <stdexcept>
#include <vector>

// Writes an actor library: a 32-bit Windows DLL whose .text holds GetActorInfo (mov eax,
// imm32; ret, with a fix-up for the immediate) and a DllMain that agrees to everything, whose
// .rdata holds the descriptor record and the export directory, whose .rsrc holds one
// compressed RT_RCDATA resource per animation and one "WAVE" resource per sound, followed by
// the base relocations. The same description always gives the same bytes.
//
// A description that the format cannot carry (frames of the wrong size, more than 256 frames,
// branch targets past the last frame, a name longer than 50 bytes, ...) is refused with
// EActorWriterError. Used by our tools and tests on any one thread.
class EActorWriterError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TActorLibraryWriter {
public:
    static std::vector<uint8_t> Write(const TActorDescription& actor,
                                      const TLibraryOptions& options = {});
    // Writes the library to a file; EActorWriterError also when the file cannot be written.
    static void WriteFile(const TActorDescription& actor, const QString& fileName,
                          const TLibraryOptions& options = {});

    // The decoded content of one animation's resource, before compression.
    static std::vector<uint8_t> EncodeAnimation(const TAnimationDescription& animation, int width,
                                                int height);
};
