// SPDX-License-Identifier: GPL-3.0-or-later
#include "TToolCommand.h"

#include <algorithm>

namespace {

// Made on first use, so registrations from other files may run in any order.
std::vector<TToolCommand>& Registry() {
    static std::vector<TToolCommand> commands;
    return commands;
}

} // namespace

void TToolCommands::Register(const TToolCommand& command) {
    std::vector<TToolCommand>& commands = Registry();
    commands.push_back(command);
    // Name is a char pointer, so a plain < would compare addresses, not text.
    std::sort(commands.begin(), commands.end(), [](const TToolCommand& a, const TToolCommand& b) {
        return QString(a.Name) < QString(b.Name);
    });
}

const TToolCommand* TToolCommands::Find(const QString& name) {
    for (const TToolCommand& command : Registry()) {
        if (name == command.Name)
            return &command;
    }
    return nullptr;
}

const std::vector<TToolCommand>& TToolCommands::All() {
    return Registry();
}
