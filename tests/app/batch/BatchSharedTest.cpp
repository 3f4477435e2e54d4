// talur-batch on a project that others use: a journal left by a killed writer, Saves that replace the
// file while it is read, and a write lock held for a moment.
#include "app/batch/BatchRun.h"
#include "curves/io/ProjectFixture.h"
#include "platform/core/Database.h"
#include "platform/core/FileOps.h"
#include "support/KilledWrite.h"

#include <QFile>
#include <QProcess>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace talur::batch {
namespace {

QStringList curvesOf(const QString& db) {
    return {QStringLiteral("curves"), QStringLiteral("--db"), db, QStringLiteral("--record"),
            QStringLiteral("K1")};
}

TEST(BatchShared, AJournalLeftByAKilledWriterIsRolledBackAndTheRowsBeforeAreRead) {
    test::ProjectFixture project;
    const QString scratch = project.file(QStringLiteral("schreiber.db"));
    ASSERT_TRUE(QFile::copy(project.path(), scratch));
    const BatchRun expected = batch(curvesOf(scratch));
    ASSERT_EQ(expected.status, 0) << expected.err;
    // The killed write took the parameters away, which would give exit 3 had it stayed.
    test::leaveKilledWrite(scratch, project.path());

    const BatchRun run = batch(curvesOf(project.path()));

    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, expected.out);
    EXPECT_FALSE(QFile::exists(project.path() + QStringLiteral("-journal")));
}

// Another user saves the project again and again (each Save renames a new file over it) while the
// program reads it: every run succeeds, with the one version or the other.
TEST(BatchShared, SavesThatReplaceTheProjectDuringTheRunsNeverMakeOneFail) {
    test::ProjectFixture project;
    const QString versionA = project.file(QStringLiteral("a.db"));
    const QString versionB = project.file(QStringLiteral("b.db"));
    ASSERT_TRUE(QFile::copy(project.path(), versionA));
    ASSERT_TRUE(QFile::copy(project.path(), versionB));
    {
        Connection b;
        b.open(versionB);
        b.execute(QStringLiteral("UPDATE [E2] SET [A1]=7 WHERE [ID]=1"));
    }
    const std::string outA = batch(curvesOf(versionA)).out;
    const std::string outB = batch(curvesOf(versionB)).out;
    ASSERT_NE(outA, outB);

    std::atomic<bool> stop{false};
    std::atomic<int> saves{0};
    std::atomic<int> failedSaves{0};
    std::thread saver([&] {
        while (!stop) {
            try {
                files::copyDatabase(saves % 2 ? versionB : versionA, project.path());
                ++saves;
            } catch (const RunError&) {
                ++failedSaves;
            }
        }
    });
    const QProcessEnvironment env = localeEnvironment(QStringLiteral("en"));
    int runs = 0;
    for (; runs < 20; ++runs) {
        const ProcessRun run = runProgram(curvesOf(project.path()), env);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_TRUE(run.out.toStdString() == outA || run.out.toStdString() == outB);
    }
    stop = true;
    saver.join();
    EXPECT_GT(saves, runs); // the file was really replaced during the runs
    EXPECT_EQ(failedSaves, 0);
}

// A write that holds the file for about a second is waited for: the run does not give up, and reads
// what is there once the lock is gone.
TEST(BatchShared, AWriteLockHeldForAMomentIsWaitedFor) {
    test::ProjectFixture project;
    const std::string expected = batch(curvesOf(project.path())).out;
    Connection writer;
    writer.open(project.path());
    writer.execute(QStringLiteral("BEGIN EXCLUSIVE"));
    writer.execute(QStringLiteral("UPDATE [E2] SET [A1]=99"));

    QProcess process;
    process.setProcessEnvironment(localeEnvironment(QStringLiteral("en")));
    process.start(QStringLiteral(TALUR_BATCH_EXE), curvesOf(project.path()));
    ASSERT_TRUE(process.waitForStarted(10000));
    QThread::msleep(1000);
    // Still waiting, not ended with "in use".
    EXPECT_EQ(process.state(), QProcess::Running);
    writer.execute(QStringLiteral("ROLLBACK"));
    writer.close();

    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_EQ(process.readAllStandardOutput().toStdString(), expected);
}

} // namespace
} // namespace talur::batch
