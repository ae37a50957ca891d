// SPDX-License-Identifier: GPL-3.0-or-later
// actortool: looks into actor libraries for people who make characters. The commands are
// listed by TToolCommands; each is in a file of its own.
#include "TToolCommand.h"
#include "platform/CommandLine.h"

#include <QCoreApplication>
#include <new>

namespace {

// Finds the command named by the first argument, runs it with the rest and returns its result as
// the exit status. The usage text is built from the registered commands, so a new one appears in
// it by itself.
TProgramUsage Usage() {
    QString text = QStringLiteral("usage: actortool COMMAND ARGUMENTS\n");
    for (const TToolCommand& command : TToolCommands::All())
        text += QStringLiteral("  actortool %1 %2\n      %3\n")
                    .arg(QString::fromUtf8(command.Name), QString::fromUtf8(command.Arguments),
                         QString::fromUtf8(command.Summary));
    return {QStringLiteral("actortool"), text};
}

} // namespace

int main(int argc, char** argv) {
    QStringList args;
    // A status set here ends the program before any command is looked up.
    if (const std::optional<int> status =
            ReadOperands(CommandLineArguments(argc, argv), Usage(), std::nullopt, args))
        return *status;
    if (args.isEmpty())
        return UsageError(Usage(), QStringLiteral("no command given"));
    const TToolCommand* command = TToolCommands::Find(args.first());
    if (!command)
        return UsageError(Usage(), QStringLiteral("unknown command '%1'").arg(args.first()));
    args.removeFirst();
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    try {
        return command->Run(args, out, err);
    } catch (const std::bad_alloc&) {
        // Flushing first puts the output written so far ahead of the error message, as the two
        // streams are buffered separately.
        out.flush();
        err << "actortool: there is not enough memory for this library\n";
        return 1;
    }
}
