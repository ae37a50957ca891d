// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TFrogScript.h"

#include <QDir>
#include <QString>
#include <QStringList>

#include <vector>

// Writes the frog's sources for the library builder into one folder: the palette picture,
// one indexed PNG per frame, one WAV per sound and the manifest that ties them together
// (its format is described in README.md). Frames are drawn on several threads; everything is
// written in a fixed order so the folder is the same on every run.
class TRanaOutput {
public:
    explicit TRanaOutput(const QString& folder);

    // Throws std::runtime_error naming the animation and frame that could not be made.
    void Write(const std::vector<TFrogScript>& animations);

private:
    void WritePalette();
    QStringList WriteSounds();
    void WriteFrames(const std::vector<TFrogScript>& animations);
    void WriteManifest(const std::vector<TFrogScript>& animations, const QStringList& sounds);
    static QString FramePath(const TFrogScript& animation, int frame);
    static QString FrameLine(const TFrogScript& animation, int frame);
    void Save(const QString& relativePath, const QByteArray& bytes);

    QDir FFolder;
};
