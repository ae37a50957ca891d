// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <initializer_list>

// A set of up to 32 values of a small enumeration, bit n standing for the value of ordinal n,
// so that a set has the same number as the platform's sets of the same values. A plain value.
template <typename E> class TEnumSet {
public:
    constexpr TEnumSet() = default;
    constexpr TEnumSet(std::initializer_list<E> values) {
        for (E value : values)
            FBits |= Bit(value);
    }

    static constexpr TEnumSet FromBits(uint32_t bits) {
        TEnumSet set;
        set.FBits = bits;
        return set;
    }

    constexpr uint32_t Bits() const { return FBits; }
    constexpr bool Contains(E value) const { return (FBits & Bit(value)) != 0; }
    constexpr bool IsEmpty() const { return FBits == 0; }
    constexpr void Include(E value) { FBits |= Bit(value); }
    constexpr void Exclude(E value) { FBits &= ~Bit(value); }

    friend constexpr bool operator==(TEnumSet a, TEnumSet b) { return a.FBits == b.FBits; }

private:
    static constexpr uint32_t Bit(E value) { return uint32_t(1) << static_cast<unsigned>(value); }

    uint32_t FBits = 0;
};
