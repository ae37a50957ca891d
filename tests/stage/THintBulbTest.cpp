// SPDX-License-Identifier: GPL-3.0-or-later
#include "stage/THintBulb.h"
#include "stage/EResNotFound.h"

#include <QGuiApplication>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

// The compiled resources of the bulb's glyphs, so one test can take the glyphs away and give them
// back.
int qInitResources_kv_bulb_glyphs();
int qCleanupResources_kv_bulb_glyphs();

namespace {

constexpr int StageSize = 128;
// Points in the bulb's own coordinates: the middle of the glass, and the bottom left corner,
// which lies outside the outline.
const QPoint Glass(10, 6);
const QPoint Outside(0, 27);

QImage Resource() {
    return QImage(QString::fromLatin1(THintBulb::GlyphsPath));
}

// The opaque pixels of one glyph, read straight from the palette indices of the bitmap.
QRegion OpaquePixels(const QImage& glyphs, int glyph) {
    const int transparent = glyphs.pixelIndex(0, glyphs.height() - 1);
    QRegion region;
    for (int y = 0; y < glyphs.height(); ++y)
        for (int x = 0; x < 20; ++x)
            if (glyphs.pixelIndex(20 * glyph + x, y) != transparent)
                region += QRect(x, y, 1, 1);
    return region;
}

// A plain window standing in for the stage, with the bulb in its top right corner.
class HintBulbTest : public ::testing::Test {
protected:
    void SetUp() override {
        FStage.resize(StageSize, StageSize);
        FStage.move(40, 40);
        FBulb = new THintBulb(&FStage);
        FBulb->move(StageSize - FBulb->width(), 0);
        FBulb->SetOnClick([this](THintBulb* sender) {
            EXPECT_EQ(sender, FBulb);
            ++FClicks;
            FGlyphAtClick = FBulb->GlyphState();
        });
        FStage.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&FStage));
        FBulb->SetShown(true);
        MoveTo(QPoint(20, 100));
    }

    QWindow* Window() { return FStage.windowHandle(); }
    QPoint OnStage(QPoint bulbPoint) const { return FBulb->pos() + bulbPoint; }

    // Without a button held, moving the cursor itself makes the platform report the window's
    // enter and leave too, which a fresh window needs before its children hear of the mouse.
    // With one held, the move goes through the window so that Qt's grab decides who gets it.
    void MoveTo(QPoint stagePoint) {
        if (QGuiApplication::mouseButtons() == Qt::NoButton)
            QTest::mouseMove(&FStage, stagePoint);
        else
            QTest::mouseMove(Window(), stagePoint);
    }
    void MoveOnto() { MoveTo(OnStage(Glass)); }
    void Press(Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(Window(), button, {}, OnStage(Glass));
    }
    void ReleaseAt(QPoint stagePoint, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseRelease(Window(), button, {}, stagePoint);
    }

    // What the bulb shows in the middle of its glass, and what each glyph has there.
    QRgb Shown() { return FBulb->grab().toImage().pixel(Glass); }
    QRgb GlyphColour(int glyph) { return FBulb->Glyphs().pixel(20 * glyph + Glass.x(), Glass.y()); }

    void ExpectLook(int glyph) {
        EXPECT_EQ(FBulb->GlyphState(), glyph);
        EXPECT_EQ(Shown(), GlyphColour(glyph)) << "glyph " << glyph;
    }

    QWidget FStage;
    THintBulb* FBulb = nullptr;
    int FClicks = 0;
    int FGlyphAtClick = -1;
};

TEST(HintBulbResourceTest, IsFourGlyphsOf20x28In256Colours) {
    const QImage glyphs = Resource();
    ASSERT_FALSE(glyphs.isNull());
    EXPECT_EQ(glyphs.size(), QSize(80, 28));
    EXPECT_EQ(glyphs.format(), QImage::Format_Indexed8);
    EXPECT_EQ(glyphs.colorCount(), 256);
    // The transparent colour must mark the outside only, or the true-colour cut would punch
    // holes into the bulb.
    const QRgb key = glyphs.pixel(0, 27);
    int keyEntries = 0;
    for (int y = 0; y < 28; ++y)
        for (int x = 0; x < 80; ++x)
            keyEntries +=
                glyphs.pixel(x, y) == key && glyphs.pixelIndex(x, y) != glyphs.pixelIndex(0, 27);
    EXPECT_EQ(keyEntries, 0);
}

TEST(HintBulbResourceTest, AllGlyphsShareOneOutline) {
    const QImage glyphs = Resource();
    const QRegion outline = OpaquePixels(glyphs, 0);
    EXPECT_TRUE(outline.contains(Glass));
    EXPECT_FALSE(outline.contains(Outside));
    for (int glyph = 1; glyph < 4; ++glyph)
        EXPECT_TRUE((OpaquePixels(glyphs, glyph) ^ outline).isEmpty()) << "glyph " << glyph;
}

TEST(HintBulbCreateTest, StartsHiddenWithTheNormalLookAndTheFirstGlyphsShape) {
    QWidget stage;
    THintBulb bulb(&stage);
    EXPECT_EQ(bulb.geometry(), QRect(0, 0, 20, 28));
    EXPECT_FALSE(bulb.Shown());
    EXPECT_EQ(bulb.GlyphState(), THintBulb::GlyphNormal);
    EXPECT_FALSE(bulb.Pressed());
    const QRegion opaque = OpaquePixels(Resource(), 0);
    EXPECT_TRUE((bulb.BulbRegion() ^ opaque).isEmpty());
    EXPECT_TRUE((bulb.mask() ^ opaque).isEmpty());
    EXPECT_EQ(bulb.GetPalette(), Resource().colorTable());

    // Showing the stage leaves the bulb hidden until it is shown itself.
    stage.show();
    EXPECT_FALSE(bulb.isVisible());
}

TEST(HintBulbCreateTest, FailsWithoutItsGlyphs) {
    qCleanupResources_kv_bulb_glyphs();
    QWidget stage;
    EXPECT_THROW(THintBulb bulb(&stage), EResNotFound);
    qInitResources_kv_bulb_glyphs();
    EXPECT_NO_THROW(THintBulb bulb(&stage));
}

TEST_F(HintBulbTest, LooksTellTheGlyphsApart) {
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b)
            ASSERT_NE(GlyphColour(a), GlyphColour(b)) << a << " and " << b;
}

TEST_F(HintBulbTest, HoverPressReleaseAndLeave) {
    ExpectLook(THintBulb::GlyphNormal);
    MoveOnto();
    ExpectLook(THintBulb::GlyphHot);
    Press();
    EXPECT_TRUE(FBulb->Pressed());
    ExpectLook(THintBulb::GlyphPressed);
    ReleaseAt(OnStage(Glass));
    EXPECT_EQ(FClicks, 1);
    EXPECT_EQ(FGlyphAtClick, THintBulb::GlyphPressed);
    EXPECT_FALSE(FBulb->Pressed());
    // After a click the bulb rests in its normal look until the mouse comes back to it.
    ExpectLook(THintBulb::GlyphNormal);
    MoveTo(QPoint(20, 100));
    ExpectLook(THintBulb::GlyphNormal);
    MoveOnto();
    ExpectLook(THintBulb::GlyphHot);
    MoveTo(QPoint(20, 100));
    ExpectLook(THintBulb::GlyphNormal);
}

TEST_F(HintBulbTest, TransparentCornerIsNotTheBulb) {
    MoveTo(OnStage(Outside));
    ExpectLook(THintBulb::GlyphNormal);
    QTest::mouseClick(Window(), Qt::LeftButton, {}, OnStage(Outside));
    EXPECT_EQ(FClicks, 0);
}

TEST_F(HintBulbTest, DraggingOffAndBackKeepsThePress) {
    MoveOnto();
    Press();
    MoveTo(QPoint(20, 100));
    ExpectLook(THintBulb::GlyphNormal);
    EXPECT_TRUE(FBulb->Pressed());
    MoveOnto();
    ExpectLook(THintBulb::GlyphPressed);
    ReleaseAt(OnStage(Glass));
    EXPECT_EQ(FClicks, 1);
    ExpectLook(THintBulb::GlyphNormal);
}

TEST_F(HintBulbTest, AReleaseIsAClickAnywhereInTheBulbsRectangleAndNowhereElse) {
    const struct {
        const char* Name;
        QPoint At;
        int Clicks;
    } cases[] = {{"off the bulb", QPoint(20, 100), 0},
                 {"beside the outline, in the rectangle", OnStage(Outside), 1}};
    for (const auto& c : cases) {
        FClicks = 0;
        MoveOnto();
        Press();
        MoveTo(c.At);
        ReleaseAt(c.At);
        EXPECT_EQ(FClicks, c.Clicks) << c.Name;
        EXPECT_FALSE(FBulb->Pressed()) << c.Name;
        ExpectLook(THintBulb::GlyphNormal);
    }
}

TEST_F(HintBulbTest, RightButtonChangesNothing) {
    MoveOnto();
    Press(Qt::RightButton);
    EXPECT_FALSE(FBulb->Pressed());
    ExpectLook(THintBulb::GlyphHot);
    ReleaseAt(OnStage(Glass), Qt::RightButton);
    EXPECT_EQ(FClicks, 0);
    ExpectLook(THintBulb::GlyphHot);
}

TEST_F(HintBulbTest, EnabledFollowsTheCursor) {
    FBulb->setEnabled(false);
    ExpectLook(THintBulb::GlyphDisabled);
    FBulb->setEnabled(true);
    ExpectLook(THintBulb::GlyphNormal);

    MoveOnto();
    FBulb->setEnabled(false);
    ExpectLook(THintBulb::GlyphDisabled);
    QTest::mouseClick(Window(), Qt::LeftButton, {}, OnStage(Glass));
    EXPECT_EQ(FClicks, 0);
    ExpectLook(THintBulb::GlyphDisabled);
    FBulb->setEnabled(true);
    ExpectLook(THintBulb::GlyphHot);
    // The look keeps following the mouse after the bulb is enabled under it.
    MoveTo(QPoint(20, 100));
    ExpectLook(THintBulb::GlyphNormal);
}

TEST_F(HintBulbTest, DisablingEndsAPress) {
    MoveOnto();
    Press();
    FBulb->setEnabled(false);
    EXPECT_FALSE(FBulb->Pressed());
    ReleaseAt(OnStage(Glass));
    EXPECT_EQ(FClicks, 0);
    ExpectLook(THintBulb::GlyphDisabled);
}

TEST_F(HintBulbTest, ClickHandlerThatDisablesTheBulbKeepsTheDisabledLook) {
    FBulb->SetOnClick([this](THintBulb*) { FBulb->setEnabled(false); });
    MoveOnto();
    QTest::mouseClick(Window(), Qt::LeftButton, {}, OnStage(Glass));
    EXPECT_EQ(FBulb->GlyphState(), THintBulb::GlyphDisabled);
    EXPECT_FALSE(FBulb->Pressed());
}

TEST(HintBulbShownTest, StageRegionIsUpdatedOncePerChangeBeforeTheBulbAppears) {
    QWidget stage;
    stage.resize(StageSize, StageSize);
    THintBulb bulb(&stage);
    stage.show();
    int updates = 0;
    bool shownSeen = false, visibleSeen = true;
    bulb.SetStageRegionHook([&] {
        ++updates;
        shownSeen = bulb.Shown();
        visibleSeen = bulb.isVisible();
    });
    bulb.SetShown(false);
    EXPECT_EQ(updates, 0);

    bulb.SetShown(true);
    bulb.SetShown(true);
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(shownSeen);
    EXPECT_FALSE(visibleSeen);
    EXPECT_TRUE(bulb.isVisible());

    bulb.SetShown(false);
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(shownSeen);
    EXPECT_FALSE(bulb.isVisible());
}

TEST(HintBulbShownTest, HiddenBulbTakesALookWithoutShowingIt) {
    QWidget stage;
    THintBulb bulb(&stage);
    stage.show();
    bulb.SetGlyphState(THintBulb::GlyphHot);
    EXPECT_EQ(bulb.GlyphState(), THintBulb::GlyphHot);
    EXPECT_FALSE(bulb.isVisible());
    bulb.SetShown(true);
    EXPECT_EQ(bulb.grab().toImage().pixel(Glass), bulb.Glyphs().pixel(60 + Glass.x(), Glass.y()));
}

} // namespace
