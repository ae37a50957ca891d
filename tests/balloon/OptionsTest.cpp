// SPDX-License-Identifier: GPL-3.0-or-later
#include "balloon/ELabelClassError.h"
#include "balloon/TBalloonOptions.h"
#include "balloon/TGuideDlgOptions.h"
#include "balloon/THintDlgOptions.h"
#include "balloon/TMsgDlgOptions.h"
#include "balloon/TTipsDlgOptions.h"
#include "formtext/EAssignError.h"

#include <QLabel>

#include <gtest/gtest.h>

// A label class as an embedding program may give the balloon, and one it cannot make.
class TTestLabel : public QLabel {
    Q_OBJECT
public:
    // Qt creates objects through a meta object only with constructors marked Q_INVOKABLE, so the
    // mark is what makes this class acceptable to SetLabelClass.
    Q_INVOKABLE explicit TTestLabel(QWidget* parent) : QLabel(parent) {}
};
// It is a QLabel by inheritance but declares no invokable constructor, so it passes a check of the
// base class and fails only when the constructor is looked for.
class TLabelWithoutConstructor : public QLabel {
    Q_OBJECT
};

namespace {

// Counts the notifications of one options object.
struct TChangeCounter {
    // The handler keeps this and a reference to options, so the counter must stay where it is and
    // outlive every change made to those options.
    explicit TChangeCounter(TOptionsObject& options) {
        options.SetOnChange([this, &options](TOptionsObject* sender) {
            EXPECT_EQ(sender, &options);
            ++Count;
        });
    }
    int Count = 0;
};

// The defaults are written out as literals because they also decide what gets saved: a value equal
// to its default is left out of the text.
TEST(BalloonOptionsTest, Defaults) {
    TBalloonOptions options;
    EXPECT_EQ(options.Color(), QColor(0xFF, 0xFF, 0xC0));
    EXPECT_EQ(options.BorderColor(), QColor(Qt::black));
    EXPECT_TRUE(options.Office2000Look());
    EXPECT_EQ(options.LabelClass(), &QLabel::staticMetaObject);
    EXPECT_EQ(options.Font().Color(), QColor(Qt::black));
    EXPECT_EQ(options.HoverFont().Color(), QColor(Qt::black));
    EXPECT_FALSE(options.FontChanged());
    EXPECT_FALSE(options.HoverFontChanged());
    const TBalloonMetrics& m = options.Metrics();
    EXPECT_EQ(m.BalloonOffset(), -5);
    EXPECT_EQ(m.ArrowThickness(), 10);
    EXPECT_EQ(m.ArrowLength(), 17);
    EXPECT_EQ(m.ThoughtLength(), 60);
    EXPECT_EQ(m.RoundCorner(), 15);
    EXPECT_EQ(m.ControlSpacing(), 7);
    EXPECT_EQ(m.MaxButtonSpacing(), 26);
    EXPECT_EQ(m.MinButtonWidth(), 58);
    EXPECT_EQ(m.MinButtonHeight(), 20);
    EXPECT_EQ(m.MinMsgDlgWidth(), 175);
    EXPECT_EQ(m.MinTipsDlgWidth(), 480);
    EXPECT_EQ(m.MinGuideDlgWidth(), 170);
    EXPECT_EQ(m.MinHintDlgWidth(), 160);
    EXPECT_EQ(m.MinQueryDlgWidth(), 280);
    // Nothing differs from its default, so nothing is stored.
    EXPECT_EQ(options.SaveToText(), "kvform 1\nobject TBalloonOptions\nend\n");
}

TEST(BalloonOptionsTest, SettersNotifyOnlyRealChanges) {
    TBalloonOptions options;
    TChangeCounter changes(options);
    options.SetColor(options.Color());
    // True is already the default, so this call and the one before it change nothing and must stay
    // silent.
    options.SetOffice2000Look(true);
    EXPECT_EQ(changes.Count, 0);
    options.SetColor(Qt::red);
    EXPECT_EQ(changes.Count, 1);
    // The metrics do not pass their changes on to the balloon options, so the count stays at 1
    // through this edit and through SetMetrics.
    options.Metrics().SetArrowLength(30);
    TBalloonMetrics metrics;
    metrics.SetRoundCorner(3);
    options.SetMetrics(metrics);
    EXPECT_EQ(changes.Count, 1);
    EXPECT_EQ(options.Metrics().RoundCorner(), 3);
    // SetMetrics takes over the whole set, not just the differing round corner: the 30 set above
    // gives way to the 17 of the fresh metrics object.
    EXPECT_EQ(options.Metrics().ArrowLength(), 17);
}

TEST(BalloonOptionsTest, FontIsStoredForGoodOnceChanged) {
    TBalloonOptions options;
    TChangeCounter changes(options);
    // This is a copy, so resizing it changes nothing in the options until SetFont is called.
    TFont font = options.Font();
    const int size = font.Font().pointSize();
    font.SetSize(size + 3);
    options.SetFont(font);
    EXPECT_TRUE(options.FontChanged());
    EXPECT_FALSE(options.HoverFontChanged());
    // Going back to the first size is a real change and notifies a second time, but it does not
    // clear FontChanged. The font therefore goes on being saved although its size is the original
    // one again.
    font.SetSize(size);
    options.SetFont(font);
    EXPECT_EQ(changes.Count, 2);
    EXPECT_TRUE(options.FontChanged());
    EXPECT_TRUE(options.SaveToText().contains("Font.Name"));
    EXPECT_FALSE(options.SaveToText().contains("HoverFont"));
}

TEST(BalloonOptionsTest, AFontEditedInPlaceIsChangedAndNotifiesOnce) {
    TBalloonOptions options;
    TChangeCounter changes(options);
    const int size = options.Font().Font().pointSize();
    // The edit runs but leaves the font equal to what it was, so it counts neither as a change nor
    // as a notification.
    options.EditFont([&](TFont& font) { font.SetSize(size); });
    EXPECT_EQ(changes.Count, 0) << "an edit that changes nothing";
    EXPECT_FALSE(options.FontChanged());
    options.EditFont([&](TFont& font) { font.SetSize(size + 2); });
    EXPECT_EQ(changes.Count, 1);
    EXPECT_EQ(options.Font().Font().pointSize(), size + 2);
    EXPECT_TRUE(options.FontChanged());
    // The two fonts carry separate changed flags, so the hover font needs its own edit to be
    // marked.
    options.EditHoverFont([](TFont& font) { font.SetBold(true); });
    EXPECT_EQ(changes.Count, 2);
    EXPECT_TRUE(options.HoverFont().Font().bold());
    EXPECT_TRUE(options.HoverFontChanged());
}

TEST(BalloonOptionsTest, OnlyAClassThatMakesLabelsIsTakenAsTheLabelClass) {
    TBalloonOptions options;
    TChangeCounter changes(options);
    // The candidates fail at successive stages: no class, no widget, no label, no usable
    // constructor. The cast is needed because a plain nullptr would keep the list from having one
    // element type.
    for (const QMetaObject* refused :
         {static_cast<const QMetaObject*>(nullptr), &QObject::staticMetaObject,
          &QWidget::staticMetaObject, &TLabelWithoutConstructor::staticMetaObject}) {
        EXPECT_THROW(options.SetLabelClass(refused), ELabelClassError)
            << (refused ? refused->className() : "null");
    }
    // A refused class leaves the previous one in place, and nobody is notified.
    EXPECT_EQ(options.LabelClass(), &QLabel::staticMetaObject);
    EXPECT_EQ(changes.Count, 0);

    options.SetLabelClass(&TTestLabel::staticMetaObject);
    EXPECT_EQ(changes.Count, 1);
    QWidget parent;
    QLabel* label = options.MakeLabel(&parent);
    ASSERT_NE(label, nullptr);
    // Comparing meta objects proves that the exact class was made; a plain QLabel would also
    // satisfy the pointer type.
    EXPECT_EQ(label->metaObject(), &TTestLabel::staticMetaObject);
    EXPECT_EQ(label->parent(), &parent);
}

TEST(BalloonOptionsTest, AssignNotifiesOncePerDifferingValue) {
    TBalloonOptions source;
    source.SetColor(Qt::blue);
    source.SetBorderColor(Qt::green);
    source.SetOffice2000Look(false);
    source.SetLabelClass(&TTestLabel::staticMetaObject);
    TFont font;
    font.SetHeight(19);
    source.SetFont(font);
    font.SetBold(true);
    source.SetHoverFont(font);
    // This value differs as well but adds no notification. The six counted below are the two
    // colours, the look, the label class and the two fonts.
    source.Metrics().SetBalloonOffset(4);

    TBalloonOptions target;
    TChangeCounter changes(target);
    target.Assign(source);
    EXPECT_EQ(changes.Count, 6);
    EXPECT_EQ(target.SaveToText(), source.SaveToText());
    EXPECT_EQ(target.LabelClass(), &TTestLabel::staticMetaObject);
    // The second assignment finds equal values everywhere, so the count stays at 6.
    target.Assign(source);
    EXPECT_EQ(changes.Count, 6);
}

TEST(BalloonOptionsTest, AssigningAnUnrelatedClassFailsAndCopiesNothing) {
    TBalloonOptions target;
    TMsgDlgOptions msg;
    msg.SetTitle("x");
    EXPECT_THROW(target.Assign(msg), EAssignError);
    EXPECT_THROW(target.Metrics().Assign(msg), EAssignError);
    TTopicsList topics;
    EXPECT_THROW(topics.Assign(msg), EAssignError);
    // Comparing with the text of a fresh object shows that the failed assignments left no partial
    // copy behind.
    EXPECT_EQ(target.SaveToText(), TBalloonOptions().SaveToText());
}

TEST(CheckBoxOptionsTest, CheckedIsAViewOfState) {
    TMsgDlgOptions msg;
    TChangeCounter changes(msg);
    TCheckBoxOptions& box = msg.CheckBox();
    EXPECT_FALSE(box.Checked());
    // Grayed is a third state that reads as not checked, so Checked alone cannot tell it from
    // cbUnchecked.
    box.SetState(cbGrayed);
    EXPECT_FALSE(box.Checked());
    box.SetChecked(true);
    EXPECT_EQ(box.State(), cbChecked);
    EXPECT_TRUE(box.Checked());
    // Setting the same value again is no change. The three counted are grayed, checked and
    // unchecked.
    box.SetChecked(true);
    box.SetChecked(false);
    EXPECT_EQ(box.State(), cbUnchecked);
    // Each real change inside the check box reached the message options' owner.
    EXPECT_EQ(changes.Count, 3);
}

TEST(MsgDlgOptionsTest, UpdatingSilencesEveryChange) {
    TMsgDlgOptions msg;
    TChangeCounter changes(msg);
    msg.SetUpdating(true);
    msg.SetTitle("Dirura");
    msg.CheckBox().SetVisible(true);
    msg.SetCustomIcon(QImage(4, 4, QImage::Format_RGB32));
    EXPECT_EQ(changes.Count, 0);
    // Leaving the updating state does not send the held back notifications afterwards. Whoever
    // sets it has to refresh for itself.
    msg.SetUpdating(false);
    // The title differs from the stored one only in case, and that counts as a change.
    msg.SetTitle("dirura");
    EXPECT_EQ(changes.Count, 1);
    msg.SetCustomIcon(msg.CustomIcon());
    msg.SetCheckBox(msg.CheckBox());
    EXPECT_EQ(changes.Count, 1);
    // A null image is how the custom icon is removed, and it notifies like any other icon.
    msg.SetCustomIcon(QImage());
    EXPECT_TRUE(msg.CustomIcon().isNull());
    EXPECT_EQ(changes.Count, 2);
}

TEST(TipsDlgOptionsTest, TipIndexIsClamped) {
    struct TCase {
        int Tips;
        int32_t Value;
        int32_t Expected;
    };
    // With three tips the index is held within 0 to 2, so 5 becomes 2 and -3 becomes 0. Without
    // tips the answer is -1 whatever was asked for.
    for (TCase c : {TCase{3, 5, 2}, {3, -3, 0}, {3, 1, 1}, {0, 4, -1}, {0, -2, -1}}) {
        TTipsDlgOptions tips;
        for (int i = 0; i < c.Tips; ++i)
            tips.Tips().Add(QString::number(i));
        tips.SetTipIndex(c.Value);
        EXPECT_EQ(tips.TipIndex(), c.Expected) << c.Tips << " tips, index " << c.Value;
    }
}

TEST(TipsDlgOptionsTest, EditsOfTheTipsKeepTheIndexInside) {
    TTipsDlgOptions tips;
    TChangeCounter changes(tips);
    EXPECT_EQ(tips.TipIndex(), -1);
    tips.Tips().Add("first");
    EXPECT_EQ(tips.TipIndex(), 0);
    tips.Tips().Add("second");
    tips.Tips().Add("third");
    tips.SetTipIndex(2);
    // Three additions and one index change make 4. The move from -1 to 0 on the first addition has
    // no notification of its own.
    EXPECT_EQ(changes.Count, 4);
    // The selected last tip goes away, so the index falls from 2 to 1, again within the single
    // notification for the edit.
    tips.Tips().Delete(2);
    EXPECT_EQ(tips.TipIndex(), 1);
    // Null stands for an empty list here.
    tips.SetTips(nullptr);
    EXPECT_EQ(tips.TipIndex(), -1);
    EXPECT_EQ(changes.Count, 6);
    TStringList other;
    other.SetList({"a", "b"});
    tips.SetTips(&other);
    EXPECT_EQ(tips.TipIndex(), 0);
    EXPECT_EQ(changes.Count, 7);
}

TEST(TipsDlgOptionsTest, HasTheDrawnBulb) {
    TTipsDlgOptions tips;
    ASSERT_FALSE(tips.Icon().isNull());
    EXPECT_EQ(tips.Icon().size(), QSize(32, 32));
    // The corner is transparent and a point inside the bulb is opaque, so the picture really has
    // an alpha channel and is not a filled square.
    EXPECT_EQ(qAlpha(tips.Icon().pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(tips.Icon().pixel(16, 10)), 255);
    EXPECT_EQ(tips.VisibleButtons().Bits(), 7u);
}

TEST(TopicsListTest, EveryCaptionOwnsItsOptions) {
    TTopicsList list;
    list.Add("a");
    auto* own = new TTopicOptions;
    own->SetTopicID(9);
    // The list keeps this very object and the test never deletes it. After Delete(2) below, own
    // must not be used any more.
    list.AddObject("b", own);
    TMsgDlgOptions stranger;
    // An object of another class is not stored. The caption gets fresh topic options instead, as
    // it does for null, so Objects can be used without a null check after either call.
    list.AddObject("c", &stranger);
    list.AddObject("d", nullptr);
    list.Insert(0, "z");
    ASSERT_EQ(list.Count(), 5);
    EXPECT_EQ(list.Objects(2), own);
    // Inserting "z" in front gives the order z, a, b, c, d, with own at 2. The others hold default
    // options, whose topic ID is -1.
    for (int i : {0, 1, 3, 4}) {
        ASSERT_NE(list.Objects(i), nullptr);
        EXPECT_EQ(list.Objects(i)->TopicID(), -1);
    }
    list.Delete(2);
    EXPECT_EQ(list.Strings(2), "c");
}

TEST(TopicsListTest, AssignCopiesTheOptions) {
    TTopicsList source;
    source.Add("one");
    source.Objects(0)->SetFlags(3);
    TTopicsList copy;
    TChangeCounter changes(copy);
    copy.Assign(source);
    // Replacing the whole list is reported once, not once for each topic.
    EXPECT_EQ(changes.Count, 1);
    ASSERT_EQ(copy.Count(), 1);
    EXPECT_NE(copy.Objects(0), source.Objects(0));
    EXPECT_EQ(copy.Objects(0)->Flags(), 3);
    // Changing the copy must leave the source at 3, which would fail if the two lists shared one
    // options object.
    copy.Objects(0)->SetFlags(5);
    EXPECT_EQ(source.Objects(0)->Flags(), 3);

    TStringList plain;
    plain.SetList({"x", "y"});
    // A plain string list brings no topic options, so every caption starts with default ones.
    copy.Assign(plain);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.Objects(1)->Flags(), 0);
}

TEST(TopicsListTest, OptionsDataIsFiveBytesATopic) {
    TTopicsList list;
    list.Add("a");
    list.Add("b");
    list.Objects(0)->SetTopicID(7);
    list.Objects(0)->SetFlags(1);
    list.Objects(1)->SetFlags(6);
    // A topic is its ID as four bytes, lowest first, then one byte of flags: 7 and 1 give 07 00 00
    // 00 01. The second topic keeps the default ID -1, written as ff ff ff ff, followed by 06.
    EXPECT_EQ(list.OptionsData().toHex(), "0700000001ffffffff06");
}

TEST(GuideAndHintOptionsTest, TopicEditsNotifyUnlessUpdating) {
    TGuideDlgOptions guide;
    THintDlgOptions hint;
    TChangeCounter guideChanges(guide);
    TChangeCounter hintChanges(hint);
    guide.Topics().Add("a");
    hint.Topics().Add("a");
    // Setting the object's own list again is recognised and stays silent, so guide remains at 1.
    // Hint is given a different list object and notifies although the caption is the same, which
    // makes 2.
    guide.SetTopics(&guide.Topics());
    hint.SetTopics(&guide.Topics());
    EXPECT_EQ(guideChanges.Count, 1);
    EXPECT_EQ(hintChanges.Count, 2);
    guide.SetUpdating(true);
    guide.Topics().Clear();
    guide.SetTitle("t");
    EXPECT_EQ(guideChanges.Count, 1);
    guide.SetUpdating(false);
    guide.SetVisibleButtons({gbClose, gbNextPage});
    // The setter dropped gbNextPage from the set it was given, so reading the buttons back need
    // not return what was written.
    EXPECT_EQ(guide.VisibleButtons(), TGuideDlgButtons{gbClose});
}

} // namespace

#include "OptionsTest.moc"
