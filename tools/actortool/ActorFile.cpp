#include "ActorFile.h"

#include "actor/EActorError.h"
#include "actor/Lzrw1KH.h"

namespace ActorFile {

bool Open(TAssistantActor& actor, const QString& fileName, QTextStream& err) {
    try {
        actor.SetLibraryName(fileName);
        return true;
    } catch (const EActorError& error) {
        err << "actortool: " << QString(error.Message()).replace("\r\n", ": ") << "\n";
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
    TByteReader resource(actor.Module()->AnimationResource(info->ResourceId.Value()));
    if (resource.Size() == 0) {
        error = QString("resource %1 is missing").arg(info->ResourceId.Value());
        return false;
    }
    buffer.clear();
    const size_t limit = TAnimationData::MaxSize(actor.ActorWidth(), actor.ActorHeight());
    if (DecompressStream(resource, buffer, DecompressBlockFast, limit) != drOk) {
        error = QString("resource %1 does not decode").arg(info->ResourceId.Value());
        return false;
    }
    if (data.Parse(buffer, actor.ActorWidth(), actor.ActorHeight()) != TAnimationData::prOk) {
        error = QString("resource %1 holds no valid animation").arg(info->ResourceId.Value());
        return false;
    }
    return true;
}

} // namespace ActorFile
