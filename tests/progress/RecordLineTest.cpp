// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress/RecordLine.h"

#include "ProgressFixtures.h"

#include <gtest/gtest.h>

namespace {

TEST(RecordLineTest, WritesOneSpreadsheetLineAndReadsItBack) {
    struct Case {
        TCheckRecord record;
        QByteArray line;
    };
    const Case cases[] = {
        {Check(2, 1, 1, 0, 3, QPoint(19, 7)), "2027-01-02T12:00:00+03:00,1,1,5,0,40,1,3,19,7\n"},
        {Check(31, 2, 3, 4), "2027-01-31T12:00:00+03:00,2,3,9,4,40,1,0,,\n"},
        // A sticker earned on a picture whose grid is not known has no cell.
        {Check(5, 2, 2, 0, 14), "2027-01-05T12:00:00+03:00,2,2,7,0,40,1,14,,\n"},
        {Check(5, 1, 2, 0, 0, std::nullopt, 3), "2027-01-05T12:00:00+03:00,1,2,7,0,40,3,0,,\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RecordLine::Format(c.record), c.line);
        const auto read = RecordLine::Parse(QByteArrayView(c.line).chopped(1));
        ASSERT_TRUE(read) << c.line.constData();
        EXPECT_EQ(*read, c.record) << c.line.constData();
        EXPECT_EQ(read->When.offsetFromUtc(), 3 * 3600);
    }
}

TEST(RecordLineTest, ALineSavedWithACarriageReturnStillReads) {
    EXPECT_TRUE(RecordLine::Parse("2027-01-02T12:00:00Z,1,1,5,0,40,1,3,19,7\r"));
}

TEST(RecordLineTest, RefusesAnythingItWouldNotHaveWritten) {
    const char* const lines[] = {
        "",
        "time,exercise,level,pictures,errors,seconds,attempt,sticker,x,y",
        "2027-01-02T12:00:00Z,1,1,5,0,40,1,3,19",            // a field short
        "2027-01-02T12:00:00Z,1,1,5,0,40,1,3,19,7,1",        // a field too many
        "yesterday,1,1,5,0,40,1,3,19,7",                     // no time
        "2027-01-02T12:00:00Z,3,1,5,0,40,1,3,19,7",          // no such exercise
        "2027-01-02T12:00:00Z,1,4,5,0,40,1,3,19,7",          // no such level
        "2027-01-02T12:00:00Z,1,1,5,-1,40,1,3,19,7",         // negative errors
        "2027-01-02T12:00:00Z,1,1,5,0,40,0,3,19,7",          // attempts count from 1
        "2027-01-02T12:00:00Z,1,1,5,0,4x,1,3,19,7",          // not a number
        "2027-01-02T12:00:00Z,1,1,5,0, 40,1,3,19,7",         // a blank
        "2027-01-02T12:00:00Z,1,1,5,0,040,1,3,19,7",         // a leading zero
        "2027-01-02T12:00:00Z,1,1,5,0,40,1,0,19,7",          // a cell without a sticker
        "2027-01-02T12:00:00Z,1,1,5,0,40,1,3,19,",           // half a cell
        "2027-01-02T12:00:00Z,1,1,5,0,40,1,3,0,7",           // a cell off the grid's numbers
        "2027-01-02T12:00:00Z,1,1,5,0,99999999999,1,3,19,7", // beyond a whole number
    };
    for (const char* line : lines)
        EXPECT_FALSE(RecordLine::Parse(line)) << line;
}

} // namespace
