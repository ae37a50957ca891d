// SPDX-License-Identifier: GPL-3.0-or-later
// actortool build MANIFEST OUT: makes an actor library from a manifest and the PNG and WAV
// files it names, so a new character needs no code (the format is in tools/rana/README.md).
#include "EManifestError.h"
#include "TActorManifest.h"
#include "TToolCommand.h"

#include "actorwriter/TActorLibraryWriter.h"

namespace {

int RunBuild(const QStringList& args, QTextStream& out, QTextStream& err) {
    if (args.size() != 2) {
        err << "usage: actortool build MANIFEST OUT\n";
        return 2;
    }
    try {
        const TActorDescription actor = TActorManifest::Read(args[0]);
        TActorLibraryWriter::WriteFile(actor, args[1]);
        out << args[1] << ": " << actor.Animations.size() << " animations, " << actor.Sounds.size()
            << " sounds\n";
    } catch (const EManifestError& error) {
        err << "actortool: " << error.what() << "\n";
        return 1;
    } catch (const EActorWriterError& error) {
        err << "actortool: " << args[0] << ": " << error.what() << "\n";
        return 1;
    }
    return 0;
}

const TToolCommandRegistration Registration({"build", "MANIFEST OUT",
                                             "builds an actor library from a manifest and the "
                                             "PNG and WAV files it names",
                                             RunBuild});

} // namespace
