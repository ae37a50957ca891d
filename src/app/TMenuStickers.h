// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>

class TImage;
class TProgress;
class TStickerPop;

// The stickers on the menu's picture. They are drawn into the picture the menu shows, once
// each time the collection changes, so that painting the menu costs the same with forty of
// them as without. One earned while the menu was hidden pops in when the menu is shown again.
// Only our own picture's grid is known: on another, stickers are counted but not shown. GUI
// thread.
class TMenuStickers : public QObject {
    Q_OBJECT
public:
    TMenuStickers(TImage& image, TProgress& progress, QObject* parent = nullptr);

    // The menu's picture as it was read, and whether it is ours; shows it with the stickers.
    void SetBackground(const QImage& picture, bool ours);
    // The menu is being shown: the stickers earned since it was last drawn pop in.
    void MenuShown();
    // The collection was emptied: the picture is drawn again without any.
    void Cleared();

    bool Popping() const;

private:
    void Draw();

    TImage& FImage;
    TProgress& FProgress;
    QImage FBackground;
    // How many records the picture on show has drawn.
    size_t FDrawn = 0;
    QPointer<TStickerPop> FPop;
};
