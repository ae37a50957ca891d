// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// What a program of ours says about itself on its command line. Text's first line is the
// synopsis ("usage: kvart BACKGROUND FOLDER"), shown again after a bad use; the lines after it
// explain the arguments.
struct TProgramUsage {
    QString Program;
    QString Text;
};

// The arguments after the program's name. Needs no application object, so that a program can
// answer its command line before it makes one (the game's would need a display).
QStringList CommandLineArguments(int argc, char** argv);

// The GNU standard options: --help prints the usage and --version the program's name and
// version on standard output, and the answer is the status to end with, 0 (1 when standard
// output cannot take it). Both are looked for among all the arguments up to a "--", so that
// neither is ever taken for a file name or a value. Answers nothing when neither is there.
std::optional<int> AnswerStandardOptions(const QStringList& arguments, const TProgramUsage& usage);

// Bad use: says what was wrong, the synopsis and where to read more on standard error, and
// answers the status to end with, 2.
int UsageError(const TProgramUsage& usage, const QString& problem);

// The command line of a program that takes operands (commands, files, folders) and no options
// but the standard ones: exactly `count` of them, or any number without a count. Answers the
// status to end with at once, after --help, --version or a bad use (an unknown option, too few
// or too many operands); otherwise nothing, and operands receives them. A "--" ends the
// options, for a file whose name starts with "-".
std::optional<int> ReadOperands(const QStringList& arguments, const TProgramUsage& usage,
                                std::optional<qsizetype> count, QStringList& operands);
