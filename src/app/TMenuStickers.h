// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>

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
    // The game's name in the language in use, written on our picture's title badge when it is
    // not the Russian one the picture was drawn with.
    void SetTitle(const QString& title);
    // The menu is being shown: the stickers earned since it was last drawn pop in.
    void MenuShown();
    // The collection was emptied: the picture is drawn again without any.
    void Cleared();

    bool Popping() const;

private:
    // The picture with its title in the language in use, then with the stickers.
    void Compose();
    void Draw();

    TImage& FImage;
    TProgress& FProgress;
    QImage FBackground;
    // The picture as read, before its title was written in another language.
    QImage FRead;
    bool FOurs = false;
    QString FTitle;
    // How many records the picture on show has drawn.
    size_t FDrawn = 0;
    QPointer<TStickerPop> FPop;
};
