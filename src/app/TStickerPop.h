// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "progress/TCheckRecord.h"

#include <QObject>
#include <functional>
#include <vector>

class QPainter;
class QVariantAnimation;
class TImage;

// The short pop-in of the stickers that are new on the menu: painted over the picture, each
// grows from nothing to a little over its size and settles, in well under half a second; then
// `done` makes them part of the picture and the pop goes away. GUI thread.
class TStickerPop : public QObject {
    Q_OBJECT
public:
    static constexpr int Duration = 420;

    TStickerPop(TImage& image, std::vector<TCheckRecord> stickers, std::function<void()> done);
    ~TStickerPop() override;

    // Ends the pop at once, without `done`: the owner draws the picture itself.
    void Stop();

    // How large a sticker is at a moment of the pop, from 0 to 1, as a share of its size.
    static double Scale(double progress);

private:
    void Paint(QPainter& painter) const;
    void Unhook();

    TImage& FImage;
    std::vector<TCheckRecord> FStickers;
    std::function<void()> FDone;
    QVariantAnimation* FAnimation;
    double FScale = 0;
    bool FHooked = true;
};
