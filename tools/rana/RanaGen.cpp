// SPDX-License-Identifier: GPL-3.0-or-later
#include "FrogChoreography.h"
#include "TRanaOutput.h"

#include <QString>

#include <cstdio>
#include <exception>

// ranagen FOLDER: draws every frame of the frog, synthesises its sounds and writes them with
// the manifest into FOLDER, ready for `actortool build FOLDER/rana.manifest rana.aal`.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: ranagen FOLDER\n");
        return 2;
    }
    try {
        TRanaOutput(QString::fromLocal8Bit(argv[1])).Write(FrogChoreography::All());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ranagen: %s\n", error.what());
        return 1;
    }
    return 0;
}
