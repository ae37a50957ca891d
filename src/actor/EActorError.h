#pragma once

#include <QString>
#include <stdexcept>

// A failure of an actor library: the message is the library's file name, CR LF and the text.
class EActorError : public std::runtime_error {
public:
    static constexpr const char* FileNotFound = "File not found";
    static constexpr const char* NotAnActorLibrary = "File is not a valid actor library";

    EActorError(const QString& fileName, const QString& text)
        : std::runtime_error((fileName + "\r\n" + text).toStdString()),
          FMessage(fileName + "\r\n" + text) {}

    const QString& Message() const { return FMessage; }

private:
    QString FMessage;
};
