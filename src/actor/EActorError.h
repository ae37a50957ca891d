// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <stdexcept>

// A failure of an actor library: the message is the library's file name, CR LF and the text.
// The cause, when known, says for people and tools what made the file fail ("the frame size
// 65535 x 65535 is beyond 2048 x 2048"); it is not part of the message.
class EActorError : public std::runtime_error {
public:
    static constexpr const char* FileNotFound = "File not found";
    static constexpr const char* NotAnActorLibrary = "File is not a valid actor library";

    EActorError(const QString& fileName, const QString& text, const QString& cause = {})
        : std::runtime_error((fileName + "\r\n" + text).toStdString()),
          FMessage(fileName + "\r\n" + text), FCause(cause) {}

    const QString& Message() const { return FMessage; }
    const QString& Cause() const { return FCause; }

private:
    QString FMessage;
    QString FCause;
};
