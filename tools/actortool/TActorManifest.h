// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "actorwriter/ActorDescription.h"

#include <QDir>
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

// Reads a character manifest, the text file from which `actortool build` makes an actor
// library without any code: the frame size, the palette picture, the sounds, and per
// animation its name, categories, end mode, follow-up and frames (a PNG each, with duration,
// sound, branches and exit branch). Paths are relative to the manifest's folder. The format
// is described in tools/rana/README.md.
//
// Everything the library could not carry, or that would not be what the author meant, is an
// EManifestError naming the manifest line: a missing or unreadable file, a frame of the wrong
// size, a colour outside the palette, a branch or exit outside its animation, probabilities
// above 100, an unknown sound or follow-up. Used on one thread.
class TActorManifest {
public:
    static TActorDescription Read(const QString& manifestPath);

private:
    explicit TActorManifest(const QString& manifestPath);

    void Parse(const QStringList& lines);
    void ParseLine(const QStringList& words);
    void ReadSize(const QStringList& words);
    void ReadPalette(const QStringList& words);
    void ReadTransparent(const QStringList& words);
    void ReadSound(const QStringList& words);
    void ReadAnimation(const QStringList& words);
    void ReadCategories(const QStringList& words);
    void ReadEndMode(const QStringList& words);
    void ReadFollowUp(const QStringList& words);
    void ReadFrame(const QStringList& words);
    void ReadFrameOption(TFrameDescription& frame, const QString& option);
    QImage ReadFramePixels(const QString& file) const;
    uint8_t PaletteIndex(QRgb colour, int x, int y, const QString& file) const;
    void CheckAnimation();
    void ResolveFollowUps();

    TAnimationDescription& Current();
    int Number(const QString& word, int low, int high, const char* what) const;
    QString FilePath(const QString& file) const;
    [[noreturn]] void Fail(const QString& message) const;
    [[noreturn]] void FailAt(int line, const QString& message) const;

    QString FName;
    QDir FFolder;
    int FLine = 0;
    TActorDescription FActor;
    bool FHasSize = false;
    bool FHasPalette = false;
    QHash<QString, uint16_t> FSounds;
    // Per animation, the line that started it and the line of each frame, for errors found
    // only once the animation is complete.
    std::vector<int> FAnimationLines;
    std::vector<std::vector<int>> FFrameLines;
    std::vector<std::pair<int, QString>> FFollowUps;
};
