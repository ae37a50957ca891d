// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Whether the file at path is a whole shared library for this machine: an ELF header of this
// process's class, byte order and machine, its program headers inside the file, and every
// loadable segment's bytes inside it. The dynamic loader maps those segments without looking
// at the file's length, and touching a page past the end of a cut-short file is SIGBUS: a
// library must pass this before it is loaded. Any thread.
bool IsWholeElfLibrary(const QString& path);
