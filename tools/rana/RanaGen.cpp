// SPDX-License-Identifier: GPL-3.0-or-later
#include "FrogChoreography.h"
#include "TRanaOutput.h"
#include "platform/CommandLine.h"

#include <QString>

#include <cstdio>
#include <exception>

namespace {

// Runs the generator from the command line: it reads one folder operand, builds the frog's scripts
// and has them written there, and a standard exception on the way becomes a message and exit
// status 1.
const TProgramUsage Usage{
    QStringLiteral("ranagen"),
    QStringLiteral(
        "usage: ranagen FOLDER\n"
        "Draws every frame of the frog, synthesises its sounds and writes them with the\n"
        "manifest into FOLDER, ready for `actortool build FOLDER/rana.manifest rana.aal`.")};

} // namespace

int main(int argc, char** argv) {
    QStringList operands;
    // A status ends the run here, before operands[0] is used.
    if (const std::optional<int> status =
            ReadOperands(CommandLineArguments(argc, argv), Usage, 1, operands))
        return *status;
    try {
        TRanaOutput(operands[0]).Write(FrogChoreography::All());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ranagen: %s\n", error.what());
        return 1;
    }
    return 0;
}
