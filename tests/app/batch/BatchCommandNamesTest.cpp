// The program answers a run with nothing to do from the command names alone, without its commands'
// module; every name it lists reaches its command.
#include "app/batch/BatchCommandNames.h"
#include "app/batch/BatchRun.h"
#include "app/batch/ExitStatus.h"

#include <QFile>
#include <QProcess>

namespace talur::batch {
namespace {

TEST(BatchCommandNames, EveryListedNameReachesItsCommand) {
    for (const CommandName& command : commandNames()) {
        const BatchRun run = batch({QString::fromLatin1(command.name), QStringLiteral("--no-such-option")});
        EXPECT_EQ(run.status, kBadArguments) << command.name;
        // The command's own usage, not the program's list of commands.
        const std::string usage = std::string("usage: talur-batch ") + command.name + ' ';
        EXPECT_NE(run.err.find(usage), std::string::npos) << run.err;
    }
}

// A copy of the program alone: what needs no command answers as before, a command fails naming the
// module it could not load.
TEST(BatchCommandNames, RunsWithNothingToDoNeedNoModule) {
    test::TempFolder folder;
    const QString alone = folder.file(QStringLiteral("talur-batch"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TALUR_BATCH_EXE), alone));
    const BatchRun inProcess = batch({QStringLiteral("plot")});
    struct Case {
        QStringList arguments;
        int status;
        std::string out;
        std::string err;
    };
    const Case cases[] = {
        {{QStringLiteral("--version")}, 0, "talur-batch " TALUR_VERSION_TEXT "\n", ""},
        {{QStringLiteral("plot")}, kBadArguments, "", inProcess.err},
        {{}, kBadArguments, "", batch({}).err},
        {{QStringLiteral("curves"), QStringLiteral("--db"), QStringLiteral("x.db")}, kFileProblem, "",
         "talur-batch: cannot load " + folder.file(QStringLiteral(TALUR_BATCH_MODULE)).toStdString() + ": "},
        {{QStringLiteral("fit"), QStringLiteral("--db"), QStringLiteral("x.db")}, kFileProblem, "",
         "talur-batch: cannot load " + folder.file(QStringLiteral(TALUR_BATCH_SOLVER_MODULE)).toStdString() +
             ": "},
    };
    for (const Case& c : cases) {
        QProcess process;
        process.start(alone, c.arguments);
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitCode(), c.status) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(process.readAllStandardOutput().toStdString(), c.out);
        const std::string err = process.readAllStandardError().toStdString();
        EXPECT_EQ(err.substr(0, c.err.size()), c.err) << err;
    }
}

// Each command runs from its module, and only fit and evaluate load the solver's libraries (the solver
// logs through glog). The dynamic loader names every library it opens.
TEST(BatchCommandNames, OnlyTheSolversCommandsLoadItsLibraries) {
    struct Case {
        const char* command;
        bool solver;
    };
    const Case cases[] = {{"curves", false}, {"page", false}, {"report", false}, {"fit", true}, {"evaluate", true}};
    for (const Case& c : cases) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(TALUR_BATCH_EXE), {QString::fromLatin1(c.command), QStringLiteral("--help-me")});
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitCode(), kBadArguments) << c.command;
        const QString loaded = QString::fromLocal8Bit(process.readAllStandardError());
        const QString module = QString::fromLatin1(c.solver ? TALUR_BATCH_SOLVER_MODULE : TALUR_BATCH_MODULE);
        EXPECT_TRUE(loaded.contains(u'/' + module)) << c.command;
        EXPECT_EQ(loaded.contains(QLatin1String("libglog")), c.solver) << c.command;
    }
}

} // namespace
} // namespace talur::batch
