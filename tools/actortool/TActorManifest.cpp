// SPDX-License-Identifier: GPL-3.0-or-later
#include "TActorManifest.h"

#include "EManifestError.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>

namespace {

// Turns the text of a character manifest into a TActorDescription, or throws an EManifestError at
// the first problem. Read loads the file and Parse sends each non-blank line to the reader for its
// keyword, which adds to FActor. Lines act in file order: a frame is converted with the size,
// palette, transparent index and sounds read so far, and lines about an animation apply to the
// last one started. Checks that need a whole animation wait until the next one starts or the text
// ends, and follow-ups are resolved last. FLine holds the current line for error messages.
const int MaxFrames = 256;
const int MaxBranches = 4;
const int MaxCategory = 79;
const int MaxNameLength = 50;

QString Colour(QRgb rgb) {
    return QString("#%1").arg(rgb & 0xffffff, 6, 16, QChar('0'));
}

} // namespace

// A description is returned only when the whole manifest was accepted. FActor is a member, so
// without the explicit move the return would copy all frames and sounds.
TActorDescription TActorManifest::Read(const QString& manifestPath) {
    TActorManifest manifest(manifestPath);
    QFile file(manifestPath);
    if (!file.open(QIODevice::ReadOnly))
        throw EManifestError(manifestPath.toStdString() + ": cannot open the manifest");
    manifest.Parse(QString::fromUtf8(file.readAll()).split('\n'));
    return std::move(manifest.FActor);
}

TActorManifest::TActorManifest(const QString& manifestPath)
    : FName(QFileInfo(manifestPath).fileName()), FFolder(QFileInfo(manifestPath).absolutePath()) {}

void TActorManifest::Parse(const QStringList& lines) {
    for (FLine = 1; FLine <= lines.size(); ++FLine) {
        // Everything from the first # on is a comment, so "endmode 1 # stop" is read as "endmode
        // 1", and a file name cannot contain #. Trimming also removes the carriage return of a
        // Windows line end.
        const QString text = lines[FLine - 1].section('#', 0, 0).trimmed();
        if (!text.isEmpty())
            ParseLine(text.split(' ', Qt::SkipEmptyParts));
    }
    // The loop leaves FLine one past the end. Setting it back makes the errors below name the last
    // line.
    FLine = static_cast<int>(lines.size());
    if (!FHasSize || !FHasPalette)
        Fail("the manifest needs a size and a palette line");
    if (FActor.Animations.empty())
        Fail("the manifest has no animation");
    // ReadAnimation checks an animation when the next one starts, so the last one is still
    // unchecked here.
    CheckAnimation();
    ResolveFollowUps();
}

// Parse passes on only non-blank text, so words has at least the keyword.
void TActorManifest::ParseLine(const QStringList& words) {
    const QString& keyword = words[0];
    if (keyword == "size")
        ReadSize(words);
    else if (keyword == "palette")
        ReadPalette(words);
    else if (keyword == "transparent")
        ReadTransparent(words);
    else if (keyword == "sound")
        ReadSound(words);
    else if (keyword == "animation")
        ReadAnimation(words);
    else if (keyword == "categories")
        ReadCategories(words);
    else if (keyword == "endmode")
        ReadEndMode(words);
    else if (keyword == "followup")
        ReadFollowUp(words);
    else if (keyword == "frame")
        ReadFrame(words);
    else
        Fail("unknown keyword \"" + keyword + "\"");
}

// The size has to come before the first frame line, because ReadFramePixels compares each picture
// with these values, which are 0 until then.
void TActorManifest::ReadSize(const QStringList& words) {
    if (words.size() != 3)
        Fail("size wants a width and a height");
    FActor.Width = static_cast<uint16_t>(Number(words[1], 1, 1024, "width"));
    FActor.Height = static_cast<uint16_t>(Number(words[2], 1, 1024, "height"));
    FHasSize = true;
}

void TActorManifest::ReadPalette(const QStringList& words) {
    if (words.size() != 2)
        Fail("palette wants one picture file");
    const QImage image(FilePath(words[1]));
    if (image.isNull())
        Fail("cannot read the palette picture " + words[1]);
    // An indexed picture gives its colour table; any other gives its pixels row by row.
    FActor.Palette.clear();
    if (image.format() == QImage::Format_Indexed8) {
        // The alpha byte is forced to opaque so that entries compare equal to the opaque pixels of
        // a frame, alpha included.
        for (const QRgb rgb : image.colorTable())
            FActor.Palette.append(rgb | 0xff000000u);
    } else {
        // Frame pixels are 8-bit indices, so 256 colours is the limit. In a picture 16 pixels
        // wide, the pixel at x 2, y 1 becomes index 18.
        if (image.width() * image.height() > 256)
            Fail("the palette picture " + words[1] + " has more than 256 pixels");
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                FActor.Palette.append(image.pixel(x, y) | 0xff000000u);
    }
    FHasPalette = true;
}

void TActorManifest::ReadTransparent(const QStringList& words) {
    if (words.size() != 2)
        Fail("transparent wants one palette index");
    // PaletteIndex writes this value into the pixels of each frame as it is read, so the line
    // belongs before the frames. Without it the index stays 0.
    FActor.TransparentIndex = static_cast<uint8_t>(Number(words[1], 0, 255, "transparent index"));
}

void TActorManifest::ReadSound(const QStringList& words) {
    if (words.size() != 3)
        Fail("sound wants a name and a WAV file");
    if (FSounds.contains(words[1]))
        Fail("sound " + words[1] + " is named twice");
    QFile file(FilePath(words[2]));
    if (!file.open(QIODevice::ReadOnly))
        Fail("cannot read the sound file " + words[2]);
    const QByteArray wave = file.readAll();
    // A RIFF file starts with "RIFF", a four-byte size and then the form type at offset 8, so
    // these tests need 12 bytes.
    if (wave.size() < 12 || !wave.startsWith("RIFF") || wave.mid(8, 4) != "WAVE")
        Fail("the sound file " + words[2] + " is not a RIFF WAVE file");
    // Sounds are numbered from 1 in the order of their lines, since 0 stands for no sound in a
    // frame. The number is taken before the insert, and names are never removed, so it is always
    // new.
    const auto number = static_cast<uint16_t>(FSounds.size() + 1);
    FSounds.insert(words[1], number);
    FActor.Sounds[number] = wave;
}

void TActorManifest::ReadAnimation(const QStringList& words) {
    if (words.size() != 2)
        Fail("animation wants one name, without spaces");
    const QByteArray name = words[1].toLatin1();
    if (name.size() > MaxNameLength)
        Fail("the animation name " + words[1] + " is longer than 50 characters");
    // The previous animation is complete now. It must be checked before the pushes below, because
    // CheckAnimation looks at the last entries.
    if (!FActor.Animations.empty())
        CheckAnimation();
    TAnimationDescription animation;
    animation.Name = name;
    FActor.Animations.push_back(std::move(animation));
    FAnimationLines.push_back(FLine);
    // Animations, FAnimationLines and FFrameLines grow together, so one index means the same
    // animation in all three.
    FFrameLines.emplace_back();
}

// Several categories lines for one animation add up, and a repeated number counts once.
void TActorManifest::ReadCategories(const QStringList& words) {
    TAnimationDescription& animation = Current();
    for (int i = 1; i < words.size(); ++i)
        animation.Categories.insert(
            static_cast<uint8_t>(Number(words[i], 0, MaxCategory, "category")));
}

void TActorManifest::ReadEndMode(const QStringList& words) {
    if (words.size() != 2)
        Fail("endmode wants one number");
    Current().EndMode = static_cast<uint8_t>(Number(words[1], 0, 255, "end mode"));
}

void TActorManifest::ReadFollowUp(const QStringList& words) {
    if (words.size() != 2)
        Fail("followup wants one animation name or number");
    // Called only for its check that an animation has started. ResolveFollowUps relies on it when
    // it looks for the owner of the line.
    Current();
    FFollowUps.emplace_back(FLine, words[1]);
}

void TActorManifest::ReadFrame(const QStringList& words) {
    TAnimationDescription& animation = Current();
    if (words.size() < 3)
        Fail("frame wants a PNG file and a duration");
    // With at most 256 frames, the highest frame number is 255, which still fits the 8-bit targets
    // of branches and exits.
    if (animation.Frames.size() == MaxFrames)
        Fail("an animation has at most 256 frames");
    TFrameDescription frame;
    frame.Image = ReadFramePixels(words[1]);
    frame.Duration = static_cast<uint8_t>(Number(words[2], 0, 255, "duration"));
    for (int i = 3; i < words.size(); ++i)
        ReadFrameOption(frame, words[i]);
    // The sum is an int because four branches of 100 percent make 400, which would wrap in a
    // uint8_t.
    int total = 0;
    for (const TFrameBranchDescription& branch : frame.Branches)
        total += branch.Probability;
    if (total > 100)
        Fail(QString("the branch probabilities of this frame add up to %1, more than 100")
                 .arg(total));
    animation.Frames.push_back(std::move(frame));
    FFrameLines.back().push_back(FLine);
}

void TActorManifest::ReadFrameOption(TFrameDescription& frame, const QString& option) {
    const QString key = option.section('=', 0, 0);
    // The value is all that follows the first equals sign, and is empty when there is none. For
    // "branch=30:4" the key is "branch" and the value "30:4".
    const QString value = option.section('=', 1);
    if (key == "sound") {
        if (!FSounds.contains(value))
            Fail("sound " + value + " is not declared by a sound line");
        frame.Sound = FSounds.value(value);
    } else if (key == "branch") {
        if (frame.Branches.size() == MaxBranches)
            Fail("a frame has at most 4 branches");
        const QStringList parts = value.split(':');
        if (parts.size() != 2)
            Fail("a branch is written branch=PERCENT:FRAME");
        // Only the 8-bit range is tested here, since a target may be a frame further down.
        // CheckAnimation compares it with the final frame count.
        frame.Branches.push_back({static_cast<uint8_t>(Number(parts[0], 0, 100, "probability")),
                                  static_cast<uint8_t>(Number(parts[1], 0, 255, "branch target"))});
    } else if (key == "exit") {
        frame.ExitBranch = static_cast<uint8_t>(Number(value, 0, 255, "exit target"));
    } else {
        Fail("unknown frame option \"" + option + "\"");
    }
}

QImage TActorManifest::ReadFramePixels(const QString& file) const {
    QImageReader reader(FilePath(file));
    const QImage image = reader.read();
    if (image.isNull())
        Fail("cannot read the frame picture " + file);
    if (image.width() != FActor.Width || image.height() != FActor.Height)
        Fail(QString("the frame %1 is %2 × %3, not %4 × %5")
                 .arg(file)
                 .arg(image.width())
                 .arg(image.height())
                 .arg(FActor.Width)
                 .arg(FActor.Height));
    // Gives each pixel as plain, unmultiplied ARGB whatever the file's format, so it can be
    // compared directly with palette entries.
    const QImage colours = image.convertToFormat(QImage::Format_ARGB32);
    const bool indexed = image.format() == QImage::Format_Indexed8;
    QImage frame(image.size(), QImage::Format_Indexed8);
    for (int y = 0; y < image.height(); ++y) {
        uchar* row = frame.scanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            // An indexed frame keeps its index wherever the palette has the same colour
            // there, so colours that the palette holds twice stay the ones the author chose.
            const int index = indexed ? image.pixelIndex(x, y) : -1;
            const QRgb rgb = colours.pixel(x, y);
            // The index is tested against the palette size before it is used, as the picture's own
            // colour table may be longer. If entries 3 and 9 hold the same colour, a pixel stored
            // as 9 stays 9, while PaletteIndex would give 3.
            const bool kept = index >= 0 && index < FActor.Palette.size() && qAlpha(rgb) == 255 &&
                              FActor.Palette[index] == rgb;
            row[x] = kept ? static_cast<uchar>(index) : PaletteIndex(rgb, x, y, file);
        }
    }
    return frame;
}

// Fully transparent pixels become the transparent index whatever their colour. For opaque ones the
// lowest matching entry wins, but the transparent index is skipped, as a visible pixel would
// otherwise disappear.
uint8_t TActorManifest::PaletteIndex(QRgb colour, int x, int y, const QString& file) const {
    if (qAlpha(colour) == 0)
        return FActor.TransparentIndex;
    if (qAlpha(colour) != 255)
        Fail(QString("pixel (%1, %2) of %3 is half transparent").arg(x).arg(y).arg(file));
    for (int i = 0; i < FActor.Palette.size(); ++i)
        if (i != FActor.TransparentIndex && FActor.Palette[i] == colour)
            return static_cast<uint8_t>(i);
    Fail(QString("the colour %1 at (%2, %3) of %4 is not in the palette")
             .arg(Colour(colour))
             .arg(x)
             .arg(y)
             .arg(file));
}

// Works on the last animation and reports through FailAt with the stored lines, because FLine has
// already moved on to a later line. With 8 frames, target 7 passes and 8 fails.
void TActorManifest::CheckAnimation() {
    const TAnimationDescription& animation = FActor.Animations.back();
    const std::vector<int>& lines = FFrameLines.back();
    if (animation.Frames.empty())
        FailAt(FAnimationLines.back(), "animation " + QString(animation.Name) + " has no frame");
    const size_t count = animation.Frames.size();
    for (size_t f = 0; f < count; ++f) {
        const TFrameDescription& frame = animation.Frames[f];
        for (const TFrameBranchDescription& branch : frame.Branches)
            if (branch.Target >= count)
                FailAt(lines[f], QString("branch to frame %1, but animation %2 has frames 0 to %3")
                                     .arg(branch.Target)
                                     .arg(QString(animation.Name))
                                     .arg(count - 1));
        if (frame.ExitBranch && *frame.ExitBranch >= count)
            FailAt(lines[f], QString("exit to frame %1, but animation %2 has frames 0 to %3")
                                 .arg(*frame.ExitBranch)
                                 .arg(QString(animation.Name))
                                 .arg(count - 1));
    }
}

void TActorManifest::ResolveFollowUps() {
    // Follow-ups may name animations further down, so they are resolved at the end; the
    // animation a followup line belongs to is the last one started above that line.
    for (const auto& [line, target] : FFollowUps) {
        const auto owner = std::upper_bound(FAnimationLines.begin(), FAnimationLines.end(), line) -
                           FAnimationLines.begin() - 1;
        bool isNumber = false;
        // A target that reads as a number is taken as an animation number, even if an animation
        // has that text as its name. For a name used twice, the last animation with it is chosen.
        int number = target.toInt(&isNumber);
        if (!isNumber) {
            number = 0;
            for (size_t i = 0; i < FActor.Animations.size(); ++i)
                if (FActor.Animations[i].Name == target.toLatin1())
                    number = static_cast<int>(i + 1);
        }
        // Also catches a name that was not found, which left number at 0.
        if (number < 1 || number > static_cast<int>(FActor.Animations.size()))
            FailAt(line, "follow-up " + target + " is not an animation of this manifest");
        FActor.Animations[owner].FollowUp = static_cast<int16_t>(number);
    }
}

// The reference points into the vector, so it holds only until the next animation is added.
TAnimationDescription& TActorManifest::Current() {
    if (FActor.Animations.empty())
        Fail("this line belongs to an animation, but no animation line comes before it");
    return FActor.Animations.back();
}

// The range check lets callers cast the result to a narrower type without losing anything, as long
// as high fits that type.
int TActorManifest::Number(const QString& word, int low, int high, const char* what) const {
    bool ok = false;
    const int value = word.toInt(&ok);
    if (!ok || value < low || value > high)
        Fail(QString("%1 \"%2\" is not a number from %3 to %4").arg(what, word).arg(low).arg(high));
    return value;
}

// QDir leaves an absolute path as it is and puts the manifest's folder before a relative one.
QString TActorManifest::FilePath(const QString& file) const {
    return FFolder.filePath(file);
}

void TActorManifest::Fail(const QString& message) const {
    FailAt(FLine, message);
}

void TActorManifest::FailAt(int line, const QString& message) const {
    throw EManifestError(QString("%1:%2: %3").arg(FName).arg(line).arg(message).toStdString());
}
