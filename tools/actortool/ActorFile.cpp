// SPDX-License-Identifier: GPL-3.0-or-later
#include "ActorFile.h"

#include "actor/DecodeAnimation.h"
#include "actor/EActorError.h"

namespace ActorFile {

// Turns the library's two ways of failing, a thrown EActorError and a result object, into a bool
// and a text for the user. LoadAnimation dereferences the actor's module, so it belongs after an
// Open that returned true.
bool Open(TAssistantActor& actor, const QString& fileName, QTextStream& err) {
    try {
        actor.SetLibraryName(fileName);
        return true;
    } catch (const EActorError& error) {
        // Line breaks inside the message become ": ", which keeps the report on one line.
        err << "actortool: " << QString(error.Message()).replace("\r\n", ": ");
        if (!error.Cause().isEmpty())
            err << " (" << error.Cause() << ")";
        err << "\n";
        return false;
    }
}

bool LoadAnimation(const TAssistantActor& actor, uint16_t number, std::vector<uint8_t>& buffer,
                   TAnimationData& data, QString& error) {
    const TAnimationInfo* info = actor.AnimationInfo(number);
    if (!info) {
        error = "no such animation";
        return false;
    }
    const TDecodeAnimationResult result = DecodeAnimation(
        *actor.Module(), *info, actor.ActorWidth(), actor.ActorHeight(), buffer, data);
    if (!result.Ok())
        error = result.Cause(info->ResourceId.Value());
    return result.Ok();
}

} // namespace ActorFile
