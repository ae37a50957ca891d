// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <QTextStream>
#include <vector>

// One command of actortool. Each command lives in a file of its own and registers itself
// there with a static TToolCommandRegistration, so adding a command touches no other file.
struct TToolCommand {
    const char* Name;
    const char* Arguments; // as shown in the usage text, e.g. "FILE DIR"
    const char* Summary;
    // args are the arguments after the command's name; returns the exit status.
    int (*Run)(const QStringList& args, QTextStream& out, QTextStream& err);
};

class TToolCommands {
public:
    static void Register(const TToolCommand& command);
    static const TToolCommand* Find(const QString& name);
    static const std::vector<TToolCommand>& All();
};

struct TToolCommandRegistration {
    explicit TToolCommandRegistration(const TToolCommand& command) {
        TToolCommands::Register(command);
    }
};
