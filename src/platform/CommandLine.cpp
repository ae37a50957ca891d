// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"

#include <cstdio>

namespace {

// Sorts a command line into operands or answers it with an exit status. ReadOperands first lets
// AnswerStandardOptions look for --help and --version, then goes through the arguments itself and
// ends a bad use in UsageError. An empty result means that the program goes on, a number that it
// ends with that status.
const QString EndOfOptions = QStringLiteral("--");

// Qt may not be set up yet, so the text goes out through C's streams; our programs speak UTF-8.
bool Print(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    // Buffered text may fail only when it is flushed, and ferror still knows of a failure in the
    // write before.
    return std::fflush(stream) == 0 && !std::ferror(stream);
}

QString WithNewline(QString text) {
    if (!text.endsWith('\n'))
        text += '\n';
    return text;
}

bool IsOption(const QString& argument) {
    // The size test leaves a lone "-" as an operand.
    return argument.size() > 1 && argument.startsWith('-');
}

} // namespace

QStringList CommandLineArguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

std::optional<int> AnswerStandardOptions(const QStringList& arguments, const TProgramUsage& usage) {
    for (const QString& argument : arguments) {
        if (argument == EndOfOptions)
            break;
        QString text;
        if (argument == QLatin1String("--help"))
            text = WithNewline(usage.Text);
        else if (argument == QLatin1String("--version"))
            text = QStringLiteral("%1 %2\n").arg(usage.Program, QStringLiteral(KV_VERSION));
        else
            continue;
        if (Print(stdout, text))
            return 0;
        Print(stderr, QStringLiteral("%1: cannot write to standard output\n").arg(usage.Program));
        return 1;
    }
    return std::nullopt;
}

int UsageError(const TProgramUsage& usage, const QString& problem) {
    // One arg call fills all the places in a single pass, so a "%1" inside the user's own argument
    // is not replaced in turn.
    Print(stderr, QStringLiteral("%1: %2\n%3\nTry '%1 --help' for more information.\n")
                      .arg(usage.Program, problem, usage.Text.section('\n', 0, 0)));
    return 2;
}

std::optional<int> ReadOperands(const QStringList& arguments, const TProgramUsage& usage,
                                std::optional<qsizetype> count, QStringList& operands) {
    // Runs over the arguments before any is refused, so "--bad --help" prints the usage and gives
    // 0, not 2.
    if (const std::optional<int> answered = AnswerStandardOptions(arguments, usage))
        return answered;
    // Filled as the loop goes, so after a bad use operands may hold a part of them.
    operands.clear();
    bool options = true;
    for (const QString& argument : arguments) {
        // Only the first "--" is dropped: "-- -- -x" gives the operands "--" and "-x".
        if (options && argument == EndOfOptions) {
            options = false;
            continue;
        }
        if (options && IsOption(argument))
            return UsageError(usage, QStringLiteral("unknown option '%1'").arg(argument));
        operands.append(argument);
    }
    if (count && operands.size() < *count)
        return UsageError(usage, QStringLiteral("too few arguments"));
    if (count && operands.size() > *count)
        return UsageError(usage, QStringLiteral("too many arguments"));
    return std::nullopt;
}
