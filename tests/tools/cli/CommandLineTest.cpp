// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Starts the command-line programs as child processes and checks the manners they share: help and
// version on standard output with status 0, misuse on standard error with status 2. A test hands a
// TProgram and its arguments to the fixture's Run, which passes them to the free Run with a
// temporary folder as working directory and gets a TOutcome back. ExpectNothingWritten then looks
// into that same folder, so it has to come after the runs it judges. The runs of one test share a
// folder, while the next test gets a new one.
struct TProgram {
    const char* Name;
    const char* Path;
};

const TProgram Kvadrel{"kvadrel", KV_KVADREL};
const TProgram ActorTool{"actortool", KV_ACTORTOOL};
const TProgram KvArt{"kvart", KV_KVART};
const TProgram KvIcon{"kvicon", KV_KVICON};
const TProgram RanaGen{"ranagen", KV_RANAGEN};
const TProgram BalloonDemo{"balloondemo", KV_BALLOONDEMO};
// Only the help and version test walks this list; the tables of cases further down name their
// programs themselves.
const TProgram* const Programs[] = {&Kvadrel, &KvArt, &KvIcon, &RanaGen, &ActorTool, &BalloonDemo};

struct TOutcome {
    // Stays -1 when there is no exit code to give: the program did not start, ran out of time or
    // crashed. No test expects -1, so such a run fails at its status check.
    int Status = -1;
    QString Out;
    QString Err;
};

// Runs the program as from a terminal with no display at all, in the folder given, so that a
// program that would need one, or would take an option for a file name, shows it.
TOutcome Run(const TProgram& program, const QStringList& arguments, const QString& folder) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too, since a value like "offscreen" set for the test run would hide
    // that a program needs a display.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.start(QString::fromUtf8(program.Path), arguments);
    // Also false when the program could not be started. After a kill the second wait lets the
    // process end before QProcess is destroyed.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    // exitCode() means something only after a normal exit, so a crash is turned into -1 here.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

class CommandLine : public ::testing::Test {
protected:
    QTemporaryDir FFolder;
    TOutcome Run(const TProgram& program, const QStringList& arguments) {
        // The :: is needed: inside the class the plain name finds this two-argument member and
        // hides the free function.
        return ::Run(program, arguments, FFolder.path());
    }
    // Nothing was made of the arguments: no folder called "--help", no pictures.
    void ExpectNothingWritten() {
        // Without NoDotAndDotDot the list would hold "." and ".." even for an empty folder.
        EXPECT_EQ(QDir(FFolder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList());
    }
};

TEST_F(CommandLine, HelpAndVersionGoToStandardOutputWithStatusZeroAndNeedNoDisplay) {
    for (const TProgram* each : Programs) {
        const TProgram& program = *each;
        SCOPED_TRACE(program.Name);
        const TOutcome help = Run(program, {"--help"});
        EXPECT_EQ(help.Status, 0);
        EXPECT_TRUE(help.Out.startsWith(QStringLiteral("usage: %1").arg(program.Name)))
            << help.Out.toStdString();
        EXPECT_EQ(help.Err, QString());

        const TOutcome version = Run(program, {"--version"});
        EXPECT_EQ(version.Status, 0);
        EXPECT_EQ(version.Out, QStringLiteral("%1 %2\n").arg(program.Name, KV_VERSION));
        EXPECT_EQ(version.Err, QString());
    }
    ExpectNothingWritten();
}

TEST_F(CommandLine, HelpAmongOperandsIsHelpNotAFileName) {
    const struct {
        const TProgram& Program;
        QStringList Arguments;
    } cases[] = {
        {RanaGen, {"--help"}},
        {RanaGen, {"frog", "--help"}},
        {KvArt, {"bg.dat", "--help"}},
        {KvIcon, {"--version", "kvadrel"}},
        {ActorTool, {"export", "rana.aal", "--help"}},
        {BalloonDemo, {"--kind", "tips", "--help"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Program.Name + (" " + c.Arguments.join(' ')).toStdString());
        const TOutcome outcome = Run(c.Program, c.Arguments);
        EXPECT_EQ(outcome.Status, 0);
        // Not compared with a usage text, because the KvIcon row asks for the version instead.
        EXPECT_FALSE(outcome.Out.isEmpty());
        EXPECT_EQ(outcome.Err, QString());
    }
    ExpectNothingWritten();
}

TEST_F(CommandLine, BadUseIsSaidOnStandardErrorWithStatusTwo) {
    const struct {
        const TProgram& Program;
        QStringList Arguments;
    } cases[] = {
        {Kvadrel, {"--bogus"}},
        {Kvadrel, {"file"}},
        {ActorTool, {}},
        {ActorTool, {"nocommand"}},
        {ActorTool, {"info", "--bogus"}},
        {KvArt, {"only-one"}},
        {KvArt, {"-x", "folder"}},
        {KvIcon, {"a", "b", "c"}},
        {RanaGen, {}},
        {RanaGen, {"--bogus"}},
        {BalloonDemo, {"--bogus"}},
        {BalloonDemo, {"--kind", "nothing"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Program.Name + (" " + c.Arguments.join(' ')).toStdString());
        const TOutcome outcome = Run(c.Program, c.Arguments);
        EXPECT_EQ(outcome.Status, 2);
        EXPECT_EQ(outcome.Out, QString());
        EXPECT_TRUE(outcome.Err.startsWith(QStringLiteral("%1: ").arg(c.Program.Name)))
            << outcome.Err.toStdString();
        EXPECT_TRUE(outcome.Err.contains(QStringLiteral("Try '%1 --help'").arg(c.Program.Name)));
    }
    ExpectNothingWritten();
}

// The usage texts hold Russian words, which must reach the terminal as the UTF-8 they are.
TEST_F(CommandLine, UsageSpeaksRussianInUtf8) {
    EXPECT_TRUE(Run(Kvadrel, {"--help"}).Out.contains(QStringLiteral("Квадрель")));
    const TOutcome demo = Run(BalloonDemo, {"--help"});
    EXPECT_TRUE(demo.Out.contains(QStringLiteral("\"Тема 1\" to \"Тема N\"")))
        << demo.Out.toStdString();
}

// A "--" ends the options, so a file may be called "--help" when that is what is asked.
TEST_F(CommandLine, AfterTheEndOfOptionsHelpIsAnOperand) {
    // The folder is empty, so "--help" taken as a file name cannot be opened and gives status 1.
    // Taken as an option it would give 0 and a text, and as bad use 2.
    const TOutcome outcome = Run(ActorTool, {"info", "--", "--help"});
    EXPECT_EQ(outcome.Status, 1) << outcome.Err.toStdString();
    EXPECT_TRUE(outcome.Out.isEmpty());
}

} // namespace
