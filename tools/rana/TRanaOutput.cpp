// SPDX-License-Identifier: GPL-3.0-or-later
#include "TRanaOutput.h"

#include "TFrameRenderer.h"
#include "TFrogSounds.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

#include <future>
#include <stdexcept>

namespace {

// Writes the generated frog to a folder: palette image, sound files, one PNG per animation frame
// and a text manifest that refers to them all. Write runs these steps in order, with the manifest
// after the sounds because it lists the names WriteSounds returns. Animations are rendered in
// parallel, but files are saved on the calling thread. An exception stops the run and leaves the
// files already saved in place.
const char PaletteFile[] = "palette.png";
const char ManifestFile[] = "rana.manifest";

QByteArray Png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Draws every frame of one animation; each task has its own palette, whose cache is not
// shared between threads.
std::vector<QByteArray> RenderAnimation(const TFrogScript& animation) {
    TRanaPalette palette;
    TFrameRenderer renderer(palette);
    std::vector<QByteArray> frames;
    for (int i = 0; i < animation.Count(); ++i) {
        try {
            frames.push_back(Png(renderer.Render(animation.Frames()[i].Pose)));
        } catch (const std::exception& error) {
            // The error surfaces later, in WriteFrames, where the frame number is no longer known,
            // so animation and frame are put into the message here.
            throw std::runtime_error(animation.Name().toStdString() + " frame " +
                                     std::to_string(i) + ": " + error.what());
        }
    }
    return frames;
}

} // namespace

TRanaOutput::TRanaOutput(const QString& folder) : FFolder(folder) {
    if (!FFolder.mkpath("."))
        throw std::runtime_error("cannot create " + folder.toStdString());
}

void TRanaOutput::Write(const std::vector<TFrogScript>& animations) {
    WritePalette();
    const QStringList sounds = WriteSounds();
    WriteFrames(animations);
    WriteManifest(animations, sounds);
}

void TRanaOutput::WritePalette() {
    // One pixel per palette entry, row by row: entry i is at (i mod 16, i div 16).
    const TRanaPalette palette;
    // A format with direct colours makes setPixel store the table's value itself, not an index.
    // Entry 35, for example, lands at column 3, row 2.
    QImage image(16, 16, QImage::Format_ARGB32);
    for (int i = 0; i < 256; ++i)
        image.setPixel(i % 16, i / 16, palette.ColourTable()[i]);
    Save(PaletteFile, Png(image));
}

QStringList TRanaOutput::WriteSounds() {
    QStringList names;
    for (const TFrogSounds::TSound& sound : TFrogSounds::All()) {
        // WriteManifest builds this same path from the bare name, so the two patterns have to
        // change together.
        Save("sounds/" + sound.Name + ".wav", sound.Wave);
        names << sound.Name;
    }
    return names;
}

void TRanaOutput::WriteFrames(const std::vector<TFrogScript>& animations) {
    std::vector<std::future<std::vector<QByteArray>>> work;
    // Tasks hold references to the caller's scripts, not copies. If an exception leaves this
    // method, the futures' destructors still wait for running tasks, so no task outlives the
    // scripts.
    for (const TFrogScript& animation : animations)
        work.push_back(std::async(std::launch::async, RenderAnimation, std::cref(animation)));
    for (size_t a = 0; a < animations.size(); ++a) {
        // Waits for the animations in list order, whichever finishes first, and rethrows a task's
        // exception here.
        const std::vector<QByteArray> frames = work[a].get();
        for (size_t f = 0; f < frames.size(); ++f)
            Save(FramePath(animations[a], static_cast<int>(f)), frames[f]);
    }
}

QString TRanaOutput::FramePath(const TFrogScript& animation, int frame) {
    // Frame 7 becomes 07.png and frame 123 stays 123.png. Saving and the manifest both take their
    // paths from here, so they agree.
    return QString("frames/%1/%2.png").arg(animation.Name()).arg(frame, 2, 10, QChar('0'));
}

QString TRanaOutput::FrameLine(const TFrogScript& animation, int frame) {
    const TScriptFrame& f = animation.Frames()[frame];
    QString line = QString("frame %1 %2").arg(FramePath(animation, frame)).arg(f.Duration);
    if (!f.Sound.isEmpty())
        line += " sound=" + f.Sound;
    for (const TScriptBranch& branch : f.Branches)
        line += QString(" branch=%1:%2").arg(branch.Probability).arg(branch.Target);
    // Tests whether an exit is set, not its value, so an exit to frame 0 is still written.
    if (f.Exit)
        line += QString(" exit=%1").arg(*f.Exit);
    return line;
}

void TRanaOutput::WriteManifest(const std::vector<TFrogScript>& animations,
                                const QStringList& sounds) {
    QStringList lines;
    lines << "# The frog Rana, written by ranagen. Build it with: actortool build rana.manifest "
             "rana.aal"
          << "size 128 128" << QString("palette %1").arg(PaletteFile)
          << QString("transparent %1").arg(TRanaPalette::TransparentIndex);
    for (const QString& sound : sounds)
        lines << QString("sound %1 sounds/%1.wav").arg(sound);
    for (const TFrogScript& animation : animations) {
        lines << ""
              << "animation " + animation.Name();
        QStringList categories;
        for (const int category : animation.Categories())
            categories << QString::number(category);
        if (!categories.isEmpty())
            lines << "categories " + categories.join(' ');
        // Zero is the script's default end mode and is left out of the manifest.
        if (animation.EndMode() != 0)
            lines << QString("endmode %1").arg(animation.EndMode());
        if (!animation.FollowUp().isEmpty())
            lines << "followup " + animation.FollowUp();
        for (int f = 0; f < animation.Count(); ++f)
            lines << FrameLine(animation, f);
    }
    Save(ManifestFile, (lines.join('\n') + '\n').toUtf8());
}

void TRanaOutput::Save(const QString& relativePath, const QByteArray& bytes) {
    const QString path = FFolder.filePath(relativePath);
    // Creates subfolders such as the one for an animation's frames on demand; an existing folder
    // is no error.
    FFolder.mkpath(QFileInfo(path).path());
    QFile file(path);
    // An unchanged file is left alone, so a rebuild does not touch what did not change.
    if (file.open(QIODevice::ReadOnly) && file.readAll() == bytes)
        return;
    // QFile refuses to open a file that is already open, so the read handle has to go first.
    file.close();
    // Truncating removes the tail of a longer old file, and a short write counts as failure.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}
