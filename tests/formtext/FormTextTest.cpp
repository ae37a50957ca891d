// SPDX-License-Identifier: GPL-3.0-or-later
#include "balloon/TBalloonOptions.h"
#include "balloon/TGuideDlgOptions.h"
#include "balloon/THintDlgOptions.h"
#include "balloon/TMsgDlgOptions.h"
#include "balloon/TTipsDlgOptions.h"
#include "formtext/EFormError.h"

#include <gtest/gtest.h>

namespace {

// Checks that the options objects survive being saved as text and read back, and that text with an
// error in it throws EFormError. The round trips fill one object, load its text into a fresh one
// and compare the two, as saved text and through some getters. The later tests feed hand-written
// text with one fault each; for the guide options they also check that the old contents stay and
// the change handler is not called.
QImage SmallIcon() {
    QImage icon(3, 2, QImage::Format_ARGB32);
    // The format keeps colours unmultiplied by alpha, so this faint fill has to come back exactly.
    // By way of a premultiplied format, red 10 at alpha 40 would be stored as 2 and return as
    // about 13.
    icon.fill(qRgba(10, 20, 30, 40));
    icon.setPixel(1, 1, qRgba(255, 0, 128, 255));
    return icon;
}

// A string with quotes, line breaks, Cyrillic, a character outside the basic plane and an
// unpaired surrogate: everything the string syntax must carry.
const QString AwkwardText = QString::fromUtf8("It's «Квадрель»\r\nnext\t#1 '' 🐸") +
                            QChar(char16_t(0xD800)) + QStringLiteral("end");

TEST(FormTextTest, GuideOptionsRoundTripExactly) {
    TGuideDlgOptions guide;
    guide.SetVisibleButtons({gbClose, gbTips});
    guide.SetIcon(SmallIcon());
    guide.SetAcceptRequest(false);
    guide.SetRequestResult(true);
    guide.Topics().Add("one");
    guide.Topics().Add(AwkwardText);
    guide.Topics().Add("");
    // The topics differ in what is set: the first has an ID and flags, the second only the lowest
    // possible ID, the third only flags. Defaults must survive next to set values.
    guide.Topics().Objects(0)->SetTopicID(7);
    guide.Topics().Objects(0)->SetFlags(1);
    guide.Topics().Objects(1)->SetTopicID(INT32_MIN);
    guide.Topics().Objects(2)->SetFlags(0x7F);
    guide.SetTitle(AwkwardText);
    guide.SetRequest("'");
    guide.SetDescription(QString(200, u'x'));
    const QString text = guide.SaveToText();

    TGuideDlgOptions read;
    int changes = 0;
    read.SetOnChange([&](TOptionsObject*) { ++changes; });
    read.LoadFromText(text);
    // Equal texts cover what the writer puts out, but would not show a property it left out both
    // times, so some values are also compared directly.
    EXPECT_EQ(read.SaveToText(), text);
    EXPECT_EQ(read.Icon(), guide.Icon());
    EXPECT_EQ(read.Title(), AwkwardText);
    EXPECT_EQ(read.Topics().Strings(1), AwkwardText);
    EXPECT_EQ(read.Topics().Objects(1)->TopicID(), INT32_MIN);
    EXPECT_EQ(read.VisibleButtons(), guide.VisibleButtons());
    // Eight properties were set on the guide: the buttons, the icon, two booleans, the topics
    // taken as one, the title, the request and the description. The handler was attached before
    // the load, so it counts that load alone.
    EXPECT_EQ(changes, 8);
}

TEST(FormTextTest, OtherOptionsRoundTrip) {
    TBalloonOptions balloon;
    balloon.Metrics().SetBalloonOffset(INT32_MIN);
    balloon.Metrics().SetMinQueryDlgWidth(65535);
    balloon.SetBorderColor(QColor(1, 2, 3));
    balloon.SetOffice2000Look(false);
    TFont font = balloon.Font();
    font.SetName("Courier New");
    font.SetHeight(13);
    font.SetColor(Qt::blue);
    font.SetBold(true);
    balloon.SetHoverFont(font);
    // A fractional size and DemiBold, which lies between normal and bold, do not fit into a whole
    // height and a bold flag. The hover font keeps the simpler variant set above, so one text
    // carries both kinds.
    QFont odd = font.Font();
    odd.setPointSizeF(10.25);
    odd.setWeight(QFont::DemiBold);
    odd.setItalic(true);
    balloon.SetFont(TFont(odd, Qt::red));
    TBalloonOptions readBalloon;
    readBalloon.LoadFromText(balloon.SaveToText());
    EXPECT_EQ(readBalloon.SaveToText(), balloon.SaveToText());
    EXPECT_TRUE(readBalloon.Font() == balloon.Font());
    EXPECT_TRUE(readBalloon.HoverFont() == balloon.HoverFont());

    TMsgDlgOptions msg;
    msg.SetTitle("Dirura");
    msg.SetCustomIcon(SmallIcon());
    msg.CheckBox().SetCaption(AwkwardText);
    msg.CheckBox().SetState(cbGrayed);
    msg.CheckBox().SetEnabled(false);
    TMsgDlgOptions readMsg;
    readMsg.LoadFromText(msg.SaveToText());
    EXPECT_EQ(readMsg.SaveToText(), msg.SaveToText());
    EXPECT_EQ(readMsg.CheckBox().Caption(), AwkwardText);

    TTipsDlgOptions tips;
    tips.Tips().SetList({"a", "b", "c"});
    tips.SetTipIndex(2);
    tips.SetVisibleButtons({});
    TTipsDlgOptions readTips;
    readTips.LoadFromText(tips.SaveToText());
    EXPECT_EQ(readTips.TipIndex(), 2);
    EXPECT_EQ(readTips.SaveToText(), tips.SaveToText());

    THintDlgOptions hint;
    hint.SetTitle("Dirura");
    hint.Topics().Add("t");
    hint.Topics().Objects(0)->SetFlags(6);
    THintDlgOptions readHint;
    readHint.LoadFromText(hint.SaveToText());
    EXPECT_EQ(readHint.Topics().Objects(0)->Flags(), 6);
    EXPECT_EQ(readHint.SaveToText(), hint.SaveToText());
}

// A topic takes four bytes for its ID, lowest byte first, then one byte for its flags. ID 7 with
// flags 1 gives 07000000 01; the second topic's ID was not set and is written as FFFFFFFF, that is
// -1, followed by 06.
TEST(FormTextTest, TopicOptionsAreWrittenAsFiveBytesEach) {
    THintDlgOptions hint;
    hint.Topics().Add("a");
    hint.Topics().Add("b");
    hint.Topics().Objects(0)->SetTopicID(7);
    hint.Topics().Objects(0)->SetFlags(1);
    hint.Topics().Objects(1)->SetFlags(6);
    EXPECT_TRUE(hint.SaveToText().contains("Topics.Options = {0700000001FFFFFFFF06}"))
        << hint.SaveToText().toStdString();
}

TEST(FormTextTest, DamagedTextFailsAndChangesNothing) {
    const char* good = "kvform 1\nobject TGuideDlgOptions\n  Title = 'new'\n"
                       "  Topics.Strings = (\n    'a')\n  Topics.Options = {0100000002}\nend\n";
    // Message is only a part of the expected error text, so a case can pin the line, the property
    // or just the reason.
    struct TCase {
        const char* Text;
        const char* Message;
    };
    const TCase cases[] = {
        {"", "Line 1: expected kvform"},
        {"kvform 2\nobject TGuideDlgOptions\nend\n", "version 2 is not supported"},
        {"kvform 1\nobject THintDlgOptions\nend\n", "holds a THintDlgOptions"},
        {"kvform 1\nobject TGuideDlgOptions\n  Title = 'x'\n", "Line 4: expected a property"},
        {"kvform 1\nobject TGuideDlgOptions\n  Title = 'x\nend\n", "Line 3: string not closed"},
        {"kvform 1\nobject TGuideDlgOptions\n  Titel = 'x'\nend\n", "Titel: no such property"},
        {"kvform 1\nobject TGuideDlgOptions\n  Title = 3\nend\n", "Title: expected a string"},
        {"kvform 1\nobject TGuideDlgOptions\n  AcceptRequest = Maybe\nend\n", "Maybe"},
        {"kvform 1\nobject TGuideDlgOptions\n  VisibleButtons = [gbClose, gbBackPage]\nend\n",
         "gbBackPage is not a member"},
        {"kvform 1\nobject TGuideDlgOptions\n  Topics.Strings = ('a')\n"
         "  Topics.Options = {01000000}\nend\n",
         "4 bytes for 1 topics"},
        {"kvform 1\nobject TGuideDlgOptions\n  Topics.Options = {0G}\nend\n", "in binary data"},
        {"kvform 1\nobject TGuideDlgOptions\n  Topics.Options = {012}\nend\n", "odd number"},
        {"kvform 1\nobject TGuideDlgOptions\n  Icon.Data = {0102}\nend\n", "not a PNG"},
        {"kvform 1\nobject TGuideDlgOptions\nend\nmore\n", "Line 4: unexpected text after end"},
        {"kvform 1\nobject TGuideDlgOptions\n  Title = 'ok'\n  Title.. = 1\nend\n", "malformed"},
    };
    for (const TCase& c : cases) {
        TGuideDlgOptions guide;
        guide.LoadFromText(QString::fromLatin1(good));
        const QString before = guide.SaveToText();
        int changes = 0;
        // Attached only after the good text is loaded, so that load's own changes do not spoil the
        // expected count of 0.
        guide.SetOnChange([&](TOptionsObject*) { ++changes; });
        try {
            guide.LoadFromText(QString::fromUtf8(c.Text));
            ADD_FAILURE() << "read without error: " << c.Text;
        } catch (const EFormError& error) {
            EXPECT_NE(std::string(error.what()).find(c.Message), std::string::npos) << error.what();
        }
        // In the last case a valid Title = 'ok' comes before the malformed line, yet the title
        // must still be 'new': nothing may be applied until the whole text has been read.
        EXPECT_EQ(guide.SaveToText(), before) << c.Text;
        EXPECT_EQ(changes, 0) << c.Text;
    }
}

// Numbers here lie just outside a range: 65536 is one past the largest 16-bit value, 2147483648
// one past INT32_MAX, $1000000 one past $FFFFFF. Metrics.Arrow is only the beginning of a
// property's name and must not be taken for it.
TEST(FormTextTest, MetricsAndValuesAreRangeChecked) {
    const char* cases[] = {
        "  Metrics.ArrowLength = 65536\n",
        "  Metrics.ArrowLength = -1\n",
        "  Metrics.BalloonOffset = 2147483648\n",
        "  Color = $1000000\n",
        "  Font.Height = 0\n",
        "  Metrics.Arrow = 1\n",
    };
    for (const char* line : cases) {
        TBalloonOptions balloon;
        QString text = QStringLiteral("kvform 1\nobject TBalloonOptions\n") + line + "end\n";
        EXPECT_THROW(balloon.LoadFromText(text), EFormError) << line;
        EXPECT_FALSE(balloon.FontChanged());
    }
}

} // namespace
