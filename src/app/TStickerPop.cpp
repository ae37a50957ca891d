// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TStickerPop.h"

#include "app/StickerArt.h"
#include "app/TImage.h"
#include "progress/MenuGrid.h"

#include <QPainter>
#include <QVariantAnimation>
#include <utility>

namespace {

// Animates new stickers over an image without changing its picture. The constructor takes the
// image's OnPaintOver hook and starts an animation whose steps set FScale and repaint the cells,
// where Paint draws each sticker at that scale. Its natural end and Stop both go through Unhook,
// which frees the hook and schedules the pop's deletion. Each record handed in must have a cell.
constexpr double Overshoot = 1.25;
// The share of the time spent growing: 0.65 of 420 ms is 273 ms, which leaves 147 ms to settle.
constexpr double Peak = 0.65;

// The area a popping sticker may paint: its cell, grown by the overshoot.
QRect PopArea(QPoint cell) {
    // Half the excess goes on each side: a cell of 40 would give 5, plus 1 to cover a fraction cut
    // off.
    const int grow = int(MenuGrid::Cell * (Overshoot - 1) / 2) + 1;
    return MenuGrid::CellRect(cell).adjusted(-grow, -grow, grow, grow);
}

} // namespace

TStickerPop::TStickerPop(TImage& image, std::vector<TCheckRecord> stickers,
                         std::function<void()> done)
    : QObject(&image), FImage(image), FStickers(std::move(stickers)), FDone(std::move(done)),
      FAnimation(new QVariantAnimation(this)) {
    FImage.OnPaintOver = [this](QPainter& painter) { Paint(painter); };
    FAnimation->setDuration(Duration);
    FAnimation->setStartValue(0.0);
    FAnimation->setEndValue(1.0);
    connect(FAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        FScale = Scale(value.toDouble());
        for (const TCheckRecord& sticker : FStickers)
            FImage.update(PopArea(*sticker.Cell));
    });
    connect(FAnimation, &QVariantAnimation::finished, this, [this] {
        // Unhooked first, so that a Stop called from within FDone finds nothing left to undo. The
        // deletion waits for the event loop, so the pop outlives this call.
        Unhook();
        if (FDone)
            FDone();
    });
    FAnimation->start();
}

void TStickerPop::Stop() {
    // Stopped short of its end, the animation does not emit finished, so FDone is not called.
    FAnimation->stop();
    Unhook();
}

TStickerPop::~TStickerPop() {
    if (FHooked)
        FImage.OnPaintOver = nullptr;
}

double TStickerPop::Scale(double progress) {
    if (progress <= 0)
        return 0;
    if (progress >= 1)
        return 1;
    // Two straight lines meet at the peak: 0.325 gives 0.625, 0.65 gives 1.25, and 0.825, halfway
    // down, gives 1.125.
    if (progress < Peak)
        return Overshoot * progress / Peak;
    return Overshoot - (Overshoot - 1) * (progress - Peak) / (1 - Peak);
}

void TStickerPop::Paint(QPainter& painter) const {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const TCheckRecord& sticker : FStickers) {
        // The sticker grows about its cell's centre, so the overshoot spreads evenly to all sides,
        // as PopArea expects.
        const QRectF cell(MenuGrid::CellRect(*sticker.Cell));
        const QSizeF size = cell.size() * FScale;
        StickerArt::Draw(painter, sticker.Sticker,
                         QRectF(cell.center() - QPointF(size.width(), size.height()) / 2, size));
    }
}

void TStickerPop::Unhook() {
    // Only the first call does the work. The cleared flag also keeps the destructor off the hook,
    // which a following pop may have taken by then.
    if (!std::exchange(FHooked, false))
        return;
    FImage.OnPaintOver = nullptr;
    for (const TCheckRecord& sticker : FStickers)
        FImage.update(PopArea(*sticker.Cell));
    deleteLater();
}
