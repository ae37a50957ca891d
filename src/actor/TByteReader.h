// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

// The one way this program reads bytes that come from a file. It reads from a fixed span and
// never past its end: a read that does not fit fails, yields zeros or an empty span, and leaves
// the reader failed, so a parser can read a whole record and check Ok() once at the end.
// A reader is a small value over memory it does not own; not thread-safe.
class TByteReader {
public:
    TByteReader() = default;
    explicit TByteReader(std::span<const uint8_t> data) : FData(data) {}

    size_t Size() const { return FData.size(); }
    size_t Position() const { return FPosition; }
    size_t Remaining() const { return FData.size() - FPosition; }
    bool Ok() const { return !FFailed; }

    // True when length bytes from offset lie inside the data; checks without failing.
    bool Holds(size_t offset, size_t length) const {
        return offset <= FData.size() && length <= FData.size() - offset;
    }

    bool Seek(size_t position);
    bool Skip(size_t count);

    uint8_t U8();
    uint16_t U16();
    uint32_t U32();

    // The next count bytes, or an empty span when fewer remain.
    std::span<const uint8_t> Bytes(size_t count);

    // Copies the next sizeof(T) bytes into a record of byte-array fields.
    template <typename T> bool Read(T& record) {
        static_assert(std::is_trivially_copyable_v<T> && alignof(T) == 1);
        const std::span<const uint8_t> bytes = Bytes(sizeof(T));
        if (bytes.empty())
            return false;
        std::memcpy(&record, bytes.data(), sizeof(T));
        return true;
    }

private:
    bool Fail();

    std::span<const uint8_t> FData;
    size_t FPosition = 0;
    bool FFailed = false;
};
