// SPDX-License-Identifier: GPL-3.0-or-later
#include "actor/TByteReader.h"

#include <gtest/gtest.h>

namespace {

// A reader is run over short byte arrays to check that reads past the end give zero or nothing and
// leave it failed, and that seeks and skips stay inside the data.
TEST(TByteReaderTest, ReadsLittleEndianAndFailsForGoodAtTheEnd) {
    const uint8_t bytes[] = {0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0xAB};
    TByteReader reader(bytes);
    EXPECT_EQ(reader.U16(), 0x1234);
    EXPECT_EQ(reader.U32(), 0x12345678u);
    EXPECT_EQ(reader.U16(), 0) << "one byte left: a 16-bit read does not fit";
    EXPECT_FALSE(reader.Ok());
    EXPECT_EQ(reader.U8(), 0) << "a failed reader reads nothing more, even what would fit";
    EXPECT_TRUE(reader.Bytes(1).empty());
}

TEST(TByteReaderTest, SeeksAndSkipsOnlyInsideTheData) {
    const uint8_t bytes[] = {1, 2, 3};
    TByteReader reader(bytes);
    EXPECT_TRUE(reader.Seek(3));
    EXPECT_EQ(reader.Remaining(), 0u);
    EXPECT_FALSE(reader.Skip(1));
    EXPECT_FALSE(reader.Ok());

    TByteReader other(bytes);
    EXPECT_FALSE(other.Seek(4));
    // Holds looks at the range alone, so the failed seek does not matter; SIZE_MAX + 2 would wrap
    // to 1.
    EXPECT_TRUE(other.Holds(1, 2));
    EXPECT_FALSE(other.Holds(2, 2));
    EXPECT_FALSE(other.Holds(SIZE_MAX, 2)) << "no wrap-around";
}

} // namespace
