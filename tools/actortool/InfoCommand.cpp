// SPDX-License-Identifier: GPL-3.0-or-later
// actortool info FILE: the descriptor and one line per animation.
#include "ActorFile.h"
#include "TToolCommand.h"

#include <set>

namespace {

// Prints a report on one actor library: its frame size, transparent index and animation count,
// then a table with one row per animation. RunInfo opens the library and loads each animation in
// turn, and Row lays out both the heading and the data rows so that their columns match.
// Categories and Sounds turn number sets into comma-separated text. A static registration at the
// end puts RunInfo into the tool's command list under "info".
QString Categories(const TAnimationInfo& info) {
    QStringList list;
    for (int c = 0; c < AnimationCategoryBits; ++c) {
        if (info.Categories.Contains(c))
            list << QString::number(c);
    }
    return list.isEmpty() ? "-" : list.join(',');
}

// The set drops repeats and sorts, so frames with the sounds 3, 0, 1, 3 give "1,3". Sound 0 means
// that the frame starts none.
QString Sounds(const TAnimationData& data) {
    std::set<uint16_t> sounds;
    for (int f = 0; f < data.FrameCount(); ++f) {
        if (data.Sound(f) != 0)
            sounds.insert(data.Sound(f));
    }
    QStringList list;
    for (const uint16_t sound : sounds)
        list << QString::number(sound);
    return list.isEmpty() ? "-" : list.join(',');
}

// One line of the animation table: number, name, resource id, end mode, follow-up, frame
// count, the sounds its frames start, and its categories.
QString Row(const QString& number, const QString& name, const QString& resource,
            const QString& endMode, const QString& followUp, const QString& frames,
            const QString& sounds, const QString& categories) {
    // A negative width pads on the right and a positive one on the left. Longer texts are not cut,
    // they push the rest of the line to the right.
    return QString("%1  %2 %3 %4 %5 %6 %7  %8\n")
        .arg(number, 5)
        .arg(name, -24)
        .arg(resource, 8)
        .arg(endMode, 4)
        .arg(followUp, 7)
        .arg(frames, 7)
        .arg(sounds, -8)
        .arg(categories);
}

int RunInfo(const QStringList& args, QTextStream& out, QTextStream& err) {
    if (args.size() != 1) {
        err << "usage: actortool info FILE\n";
        return 2;
    }
    TAssistantActor actor;
    if (!ActorFile::Open(actor, args[0], err))
        return 1;
    out << args[0] << "\n"
        << "frame size: " << actor.ActorWidth() << " x " << actor.ActorHeight() << "\n"
        << "transparent index: " << actor.TransparentIndex() << "\n"
        << "animations: " << actor.AnimationCount() << "\n";
    out << Row("#", "name", "resource", "end", "follow", "frames", "sounds", "categories");
    std::vector<uint8_t> buffer;
    TAnimationData data;
    int status = 0;
    // Animation numbers start at 1, so the last one equals the count.
    for (uint16_t n = 1; n <= actor.AnimationCount(); ++n) {
        const TAnimationInfo& info = *actor.AnimationInfo(n);
        QString error;
        // An animation that fails to load still gets its row, from the info record alone. data is
        // read only after a successful load, otherwise the frame and sound columns show "-".
        const bool loaded = ActorFile::LoadAnimation(actor, n, buffer, data, error);
        out << Row(QString::number(n), QString::fromLatin1(info.NameBytes()),
                   QString::number(info.ResourceId.Value()), QString::number(info.EndMode),
                   QString::number(info.FollowUp.Value()),
                   loaded ? QString::number(data.FrameCount()) : "-", loaded ? Sounds(data) : "-",
                   Categories(info));
        if (!loaded) {
            err << "actortool: animation " << n << ": " << error << "\n";
            // One failure makes the exit status 1, but the remaining animations are still listed.
            status = 1;
        }
    }
    return status;
}

const TToolCommandRegistration Registration({"info", "FILE",
                                             "the frame size, transparent index and animations "
                                             "of an actor library",
                                             &RunInfo});

} // namespace
