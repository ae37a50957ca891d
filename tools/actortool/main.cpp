// SPDX-License-Identifier: GPL-3.0-or-later
// actortool: looks into actor libraries for people who make characters. The commands are
// listed by TToolCommands; each is in a file of its own.
#include "TToolCommand.h"

#include <QCoreApplication>
#include <new>

namespace {

void PrintUsage(QTextStream& err) {
    err << "usage: actortool COMMAND ARGUMENTS\n";
    for (const TToolCommand& command : TToolCommands::All())
        err << "  actortool " << command.Name << " " << command.Arguments << "\n      "
            << command.Summary << "\n";
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) {
        PrintUsage(err);
        return 2;
    }
    const TToolCommand* command = TToolCommands::Find(args.takeFirst());
    if (!command) {
        PrintUsage(err);
        return 2;
    }
    try {
        return command->Run(args, out, err);
    } catch (const std::bad_alloc&) {
        out.flush();
        err << "actortool: there is not enough memory for this library\n";
        return 1;
    }
}
