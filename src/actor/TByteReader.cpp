// SPDX-License-Identifier: GPL-3.0-or-later
#include "actor/TByteReader.h"

#include "platform/ByteOrder.h"

// Reads integers and raw bytes from a span. U8, U16 and U32 take theirs from Bytes, which checks
// the room and moves the position; a failure sets a flag that nothing here clears.
bool TByteReader::Fail() {
    FFailed = true;
    return false;
}

bool TByteReader::Seek(size_t position) {
    // The end itself is a valid position, with nothing remaining.
    if (position > FData.size())
        return Fail();
    FPosition = position;
    return true;
}

bool TByteReader::Skip(size_t count) {
    if (count > Remaining())
        return Fail();
    FPosition += count;
    return true;
}

uint8_t TByteReader::U8() {
    const std::span<const uint8_t> bytes = Bytes(1);
    return bytes.empty() ? 0 : bytes[0];
}

uint16_t TByteReader::U16() {
    const std::span<const uint8_t> bytes = Bytes(2);
    if (bytes.empty())
        return 0;
    return LoadLe16(bytes.data());
}

uint32_t TByteReader::U32() {
    const std::span<const uint8_t> bytes = Bytes(4);
    if (bytes.empty())
        return 0;
    return LoadLe32(bytes.data());
}

std::span<const uint8_t> TByteReader::Bytes(size_t count) {
    // Comparing with Remaining avoids a sum that a huge count could overflow.
    if (FFailed || count > Remaining()) {
        Fail();
        return {};
    }
    const std::span<const uint8_t> bytes = FData.subspan(FPosition, count);
    FPosition += count;
    return bytes;
}
