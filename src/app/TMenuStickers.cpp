// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TMenuStickers.h"

#include "MenuTitle.h"
#include "app/StickerArt.h"
#include "app/TImage.h"
#include "app/TStickerPop.h"
#include "progress/MenuGrid.h"
#include "progress/TProgress.h"

#include <QPainter>

// Builds the menu's picture in layers and animates what was added since. The picture as read gets
// its title in Compose, then its stickers in Draw, which notes in FDrawn how many records it
// covers. MenuShown pops in the records past that count and leaves it to the pop's end to call
// Draw.
TMenuStickers::TMenuStickers(TImage& image, TProgress& progress, QObject* parent)
    : QObject(parent), FImage(image), FProgress(progress) {}

void TMenuStickers::SetBackground(const QImage& picture, bool ours) {
    FRead = picture;
    FOurs = ours;
    FProgress.SetCells(ours ? MenuGrid::StickerCells() : Stickers::TCellGroups{});
    Compose();
}

void TMenuStickers::SetTitle(const QString& title) {
    if (title == FTitle)
        return;
    FTitle = title;
    if (!FRead.isNull())
        Compose();
}

void TMenuStickers::Compose() {
    // Starts from the picture as read, so a new title does not land on top of an earlier one.
    FBackground = FRead;
    if (FOurs && !FTitle.isEmpty() && FTitle != MenuTitle::DrawnTitle()) {
        FBackground = FRead.convertToFormat(QImage::Format_RGB32);
        QPainter painter(&FBackground);
        painter.setRenderHint(QPainter::Antialiasing);
        // The badge's outline is the window's edge there: it stays as the picture has it.
        painter.setClipPath(MenuTitle::Inside());
        MenuTitle::Draw(painter, FTitle);
    }
    Draw();
}

void TMenuStickers::Draw() {
    // A pop still running would paint its stickers over a picture that already has them.
    if (FPop != nullptr)
        FPop->Stop();
    FImage.SetPicture(StickerArt::WithStickers(FBackground, FProgress.Records()));
    FDrawn = FProgress.Records().size();
}

void TMenuStickers::MenuShown() {
    const auto& records = FProgress.Records();
    if (FBackground.isNull() || FDrawn >= records.size())
        return;
    std::vector<TCheckRecord> fresh;
    // With 3 drawn and 5 records, indexes 3 and 4 are looked at; a record without a cell has no
    // place to pop in.
    for (size_t k = FDrawn; k < records.size(); ++k)
        if (records[k].Cell)
            fresh.push_back(records[k]);
    if (fresh.empty()) {
        FDrawn = records.size();
        return;
    }
    // FDrawn does not move during a pop, so the stickers of one stopped here are in the new batch
    // again.
    if (FPop != nullptr)
        FPop->Stop();
    // The picture under the pop still lacks the new ones; they join it as the pop ends.
    FPop = new TStickerPop(FImage, std::move(fresh), [this] { Draw(); });
}

bool TMenuStickers::Popping() const {
    return FPop != nullptr;
}

void TMenuStickers::Cleared() {
    // Brings FDrawn down too: left at 5, it would keep the next five stickers from popping in.
    Draw();
}
