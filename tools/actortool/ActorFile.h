// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "actor/TAnimationData.h"
#include "actor/TAssistantActor.h"

#include <QString>
#include <QTextStream>
#include <vector>

// What the commands share: opening a library with the assistant's own reader, reporting its
// failure as the library states it, and decoding one animation.
namespace ActorFile {

// Opens fileName into actor; on a failure writes the library's message to err.
bool Open(TAssistantActor& actor, const QString& fileName, QTextStream& err);

// Decodes animation number into data, whose frames point into buffer. On a failure returns
// false and says why in error.
bool LoadAnimation(const TAssistantActor& actor, uint16_t number, std::vector<uint8_t>& buffer,
                   TAnimationData& data, QString& error);

} // namespace ActorFile
