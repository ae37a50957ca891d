// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/TNotifyEvent.h"

#include <QImage>
#include <QRegion>
#include <QVector>
#include <QWidget>

#include <atomic>
#include <cstdint>
#include <functional>

// The small clickable light bulb in the top right corner of the stage. It is a child of the
// stage, shaped to the opaque pixels of its first glyph, and shows one of four looks from the
// bitmap BULBGLYPHS256: normal, disabled, pressed and hot. A left-button press and release on it
// raises OnClick. It lives on the GUI thread.
class THintBulb : public QWidget {
    Q_OBJECT

public:
    using TNotifyEvent = TNotifyEventOf<THintBulb>;
    using TStageRegionHook = std::function<void()>;

    // The glyph numbers, in the bitmap's order.
    enum : uint8_t { GlyphNormal = 0, GlyphDisabled = 1, GlyphPressed = 2, GlyphHot = 3 };

    // The resource name and where the build puts it among our compiled resources.
    static constexpr const char* GlyphsName = "BULBGLYPHS256";
    static constexpr const char* GlyphsPath = ":/glyphs/BULBGLYPHS256.bmp";

    // Loads the glyphs and builds the shape; the bulb starts hidden with the normal look.
    // Raises EResNotFound when the bitmap is missing or is not four glyphs side by side.
    explicit THintBulb(QWidget* owner);

    // Shows or hides the bulb. The stage hook runs first, so the stage's shape gains or loses
    // the bulb before the bulb itself appears or goes.
    void SetShown(bool value);
    bool Shown() const { return FShown.load(); }

    void SetGlyphState(uint8_t value);
    uint8_t GlyphState() const { return FGlyphState; }

    bool Pressed() const { return FPressed; }

    const QImage& Glyphs() const { return FGlyphs; }
    // The bulb's shape in its own coordinates; it never changes after construction.
    const QRegion& BulbRegion() const { return FBulbRegion; }
    // The colours of the glyphs, for whoever paints in the character's palette.
    QVector<QRgb> GetPalette() const { return FGlyphs.colorTable(); }

    const TNotifyEvent& OnClick() const { return FOnClick; }
    void SetOnClick(TNotifyEvent value) { FOnClick = std::move(value); }

    // Set by the stage to its UpdateStageRegion, which reads Shown() and BulbRegion().
    void SetStageRegionHook(TStageRegionHook value) { FStageRegionHook = std::move(value); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void LoadGlyphs();
    void BuildRegion();
    void EnabledChanged();
    void MouseEntered();
    void MouseLeft();
    bool CursorOverBulb() const;

    QImage FGlyphs;
    QRegion FBulbRegion;
    uint8_t FGlyphState = GlyphNormal;
    bool FPressed = false;
    std::atomic<bool> FShown = false;
    // Stands in for the platform's mouse capture: the left button went down on the bulb and is
    // still held, so the bulb keeps hearing of the mouse wherever it goes.
    bool FMouseCapture = false;
    // Whether the cursor is over the shape as far as the bulb has been told; it keeps enter and
    // leave from being handled twice when both Qt and the captured moves report a crossing.
    bool FMouseInside = false;
    TNotifyEvent FOnClick;
    TStageRegionHook FStageRegionHook;
};
