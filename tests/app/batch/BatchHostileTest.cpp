// talur-batch on databases and folders that work against it: every failure is reported with its exit
// status, and what is written is whole and readable.
#include "app/batch/BatchRun.h"
#include "curves/io/ProjectFixture.h"
#include "app/batch/BatchProject.h"
#include "app/batch/OutputFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <csignal>
#include <unistd.h>
#endif

namespace talur::batch {

namespace {

using test::ProjectFixture;

// A copy of the fixture with one statement applied.
QString changed(const ProjectFixture& project, const QString& name, const QString& sql) {
    // The copy's name is removed first because QFile::copy does not overwrite an existing file.
    // Every case reuses one name, so without this the copy would fail and the statement would land
    // on the previous case's database.
    const QString copy = project.file(name);
    QFile::remove(copy);
    // A failed copy is recorded as a test failure but does not end the function, which still goes
    // on to open and return the path.
    EXPECT_TRUE(QFile::copy(project.path(), copy));
    Connection db;
    db.open(copy);
    // The statement runs only on the copy, so the fixture stays as made for the next case.
    db.execute(sql);
    db.close();
    return copy;
}

QStringList hiddenFiles(const QString& folder) {
    // The pattern ".*" with Hidden lists the folder's dot files, and leaving out Dirs keeps "."
    // and ".." out of the list, so an empty list means no hidden file is there.
    return QDir(folder).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace

// A value that a read would pass over, or that reads differently by locale, stops the command with exit 4
// naming it, and nothing is written; a table without a column the command reads is exit 2.
TEST(BatchHostile, ValuesThatCannotBeReadAreNamedWhateverTheLocale) {
    ProjectFixture project;
    // Each case's arguments start with the command word, because the loop below puts --db and the
    // changed copy between the command and its other options.
    const struct Case {
        const char* name;
        const char* sql;
        QStringList arguments; // after --db
        int status;
        const char* firstLine;
    } cases[] = {
        {"preloading stress text", "UPDATE [E3] SET [SIV]='x' WHERE [ID]=1",
         {"curves", "--record", "K1"}, kComputationFailed,
         "talur-batch: a stored value cannot be read: table E3, column SIV, record K1 (ID 1), value 'x'"},
        {"parameter with a decimal comma", "UPDATE [E2] SET [SIA]='6,5' WHERE [ID]=1",
         {"curves", "--record", "K1"}, kComputationFailed,
         "talur-batch: a stored value cannot be read: table E2, column SIA, record K1 (ID 1), value '6,5'"},
        {"parameter beyond a single", "UPDATE [E2] SET [A1]=1e300 WHERE [ID]=1",
         {"curves", "--record", "K1"}, kComputationFailed,
         "talur-batch: a stored value cannot be read: table E2, column A1, record K1 (ID 1), value '1.0e+300'"},
        {"measured point text",
         "INSERT INTO [V1] ([ID],[NR],[SIG],[EPS],[AST]) VALUES (1,0,0.1,'abc',0),(1,1,0.2,1.0,0),(1,2,0.4,2.0,0)",
         {"fit", "--record", "K1"}, kComputationFailed,
         "talur-batch: a stored value cannot be read: table V1, column EPS, record K1 (ID 1), value 'abc'"},
        {"measured points without their stress column",
         "ALTER TABLE [V1] DROP COLUMN [SIG]", {"fit", "--record", "K1"}, kFileProblem,
         "talur-batch: %db is not a TALUR database: table V1 has no column SIG"},
        {"shear stress text",
         "INSERT INTO [V2] ([ID],[NR],[SIG],[TAU],[ART]) VALUES (1,0,0.1,0.05,0),(1,1,0.2,'0,1',0)",
         {"fit", "--record", "K1"}, kComputationFailed,
         "talur-batch: a stored value cannot be read: table V2, column TAU, record K1 (ID 1), value '0,1'"},
        {"shear kind beyond its column", "INSERT INTO [V2] ([ID],[NR],[SIG],[TAU],[ART]) VALUES (1,0,0.1,0.05,70000)",
         {"evaluate", "--record", "K1"}, kComputationFailed,
         "talur-batch: a stored value cannot be read: table V2, column ART, record K1 (ID 1), value '70000'"},
        {"shear tests without their kind column", "ALTER TABLE [V2] DROP COLUMN [ART]", {"fit", "--record", "K1"},
         kFileProblem, "talur-batch: %db is not a TALUR database: table V2 has no column ART"},
    };
    for (const Case& c : cases) {
        // Every case starts from a fresh copy of the fixture with just its one change applied.
        const QString db = changed(project, QStringLiteral("case.db"), QString::fromUtf8(c.sql));
        const QString out = project.file(QStringLiteral("out.json"));
        QStringList arguments{c.arguments.front(), QStringLiteral("--db"), db};
        // An --out target is added to every case and must stay absent, so a refusal that wrote
        // anything first would show.
        arguments << c.arguments.mid(1) << QStringLiteral("--out") << out;
        // Both locales are run so that a value like '6,5', which a German number format would
        // read, is refused in the same way and with the same status under each.
        for (const char* language : {"de", "en"}) {
            SCOPED_TRACE(std::string(c.name) + ", " + language);
            const ProcessRun run = runProgram(arguments, localeEnvironment(QLatin1String(language)));
            EXPECT_EQ(run.status, c.status) << run.err.toStdString();
            // Only the start of the first error line is compared, after %db is replaced by the
            // copy's path, so the message may go on with more detail.
            EXPECT_TRUE(run.firstErrorLine().startsWith(QString::fromUtf8(c.firstLine).replace(QLatin1String("%db"), db)))
                << run.firstErrorLine().toStdString();
            EXPECT_FALSE(QFile::exists(out));
        }
    }
}

// A key of E1 that is no 32-bit integer leaves its record out of the report, named; the others are printed.
TEST(BatchHostile, AReportLeavesOutRecordsWhoseKeyCannotBeRead) {
    ProjectFixture project;
    // E1 is cut to records 1 and 2 and gets two keys no 32-bit integer holds: the text 'x' and
    // 9999999999, which is above 2147483647. That gives four records, of which two cannot be read.
    const QString db = changed(project, QStringLiteral("keys.db"),
                               QStringLiteral("DELETE FROM [E1] WHERE [ID] NOT IN (1,2);"
                                              "INSERT INTO [E1] ([ID],[KEN],[AKT]) VALUES ('x','XKEY',0),"
                                              "(9999999999,'BIGKEY',0)"));
    const QString out = project.file(QStringLiteral("bericht.pdf"));
    // --all asks for every record of E1 in one PDF report.
    const BatchRun run = batch({QStringLiteral("report"), QStringLiteral("--db"), db, QStringLiteral("--all"),
                                QStringLiteral("--out"), out});
    // The run still ends with the computation status, even though the records that could be read
    // are written.
    EXPECT_EQ(run.status, kComputationFailed) << run.err;
    EXPECT_NE(run.err.find("column ID, record XKEY, value 'x'"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("column ID, record BIGKEY, value '9999999999'"), std::string::npos) << run.err;
    // The summary counts 2 failed of 4 and 2 pages, one for each record whose key was read.
    EXPECT_NE(run.err.find("2 of 4 records failed (see above); " + out.toStdString() + " written with 2 pages"),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(QFile::exists(out));
}

// Identifiers with characters XML forbids still give an SVG every reader takes; control characters reach
// standard error escaped.
TEST(BatchHostile, ControlCharactersInAnIdentifierGiveReadableFiles) {
    ProjectFixture project;
    // These are SOH, vertical tab and an ANSI colour escape, which are all control characters that
    // XML 1.0 does not allow in a document.
    for (const char* ken : {"K\x01", "K\x0b", "K\x1b[31m"}) {
        const QString name = QString::fromLatin1(ken);
        SCOPED_TRACE(name.toStdString());
        const QString db = changed(project, QStringLiteral("ctl.db"),
                                   QStringLiteral("UPDATE [E1] SET [KEN]=%1 WHERE [ID]=1").arg(sqlLiteral(name)));
        const QString svg = project.file(QStringLiteral("seite.svg"));
        const BatchRun run = batch({QStringLiteral("page"), QStringLiteral("--db"), db, QStringLiteral("--id"),
                                    QStringLiteral("1"), QStringLiteral("--out"), svg});
        ASSERT_EQ(run.status, kSuccess) << run.err;
        QFile file(svg);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(file.readAll());
        // Reading to the end makes the parser check the whole document. A forbidden character
        // written through as it is would leave hasError set.
        while (!xml.atEnd())
            xml.readNext();
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();

        // The added carriage return makes an identifier no record has, so the error message echoes
        // it. It must arrive as the text \x0d, with neither the raw return nor the escape
        // character in it.
        const BatchRun missing = batch({QStringLiteral("curves"), QStringLiteral("--db"), db,
                                        QStringLiteral("--record"), name + QStringLiteral("\r")});
        EXPECT_EQ(missing.status, kUnknownRecord);
        EXPECT_EQ(missing.err.find('\r'), std::string::npos);
        EXPECT_EQ(missing.err.find('\x1b'), std::string::npos);
        EXPECT_NE(missing.err.find("\\x0d"), std::string::npos) << missing.err;
    }
}

// Targets that are no files, or whose names leave no room for a longer hidden name.
TEST(BatchHostile, TargetsThatAreNoFilesOrHaveLongNames) {
    ProjectFixture project;
    // 246 'n' plus ".pdf" make a 250-character name, so a hidden temporary name built from it with
    // a prefix and a suffix would pass the usual 255-byte limit for a name. The run must still
    // succeed.
    const QString longName = project.file(QString(246, u'n') + QStringLiteral(".pdf"));
    const BatchRun longRun = batch({QStringLiteral("page"), QStringLiteral("--db"), project.path(),
                                    QStringLiteral("--record"), QStringLiteral("K1"), QStringLiteral("--out"), longName});
    EXPECT_EQ(longRun.status, kSuccess) << longRun.err;
    EXPECT_TRUE(QFile::exists(longName));
    // 250 'ä' take 500 bytes in UTF-8, two bytes each, so the name temporaryName returns must be
    // shorter than its input. The bound is checked on UTF-8 bytes, not on characters.
    EXPECT_LE(OutputFile::temporaryName(QString(250, u'ä'), QStringLiteral("abcdef"), QStringLiteral(".pdf"))
                  .toUtf8()
                  .size(),
              255);
#ifdef Q_OS_UNIX
    // /dev/full fails every write with no space left, so both a single page and a report of all
    // records must end with the file status and name the target.
    for (const char* command : {"page", "report"}) {
        SCOPED_TRACE(command);
        QStringList arguments{QString::fromLatin1(command), QStringLiteral("--db"), project.path()};
        arguments << (QLatin1String(command) == QLatin1String("page") ? QStringList{"--record", "K1"}
                                                                        : QStringList{"--all"})
                  << QStringLiteral("--out") << QStringLiteral("/dev/full");
        const BatchRun run = batch(arguments);
        EXPECT_EQ(run.status, kFileProblem) << run.err;
        EXPECT_NE(run.err.find("/dev/full"), std::string::npos) << run.err;
    }
#endif
}

#ifdef Q_OS_UNIX
// A run ended by TERM, HUP or INT leaves no hidden file; one a killed run left is removed by a later run
// once it is an hour old and nobody holds it.
TEST(BatchHostile, ARunEndedBySignalLeavesNothingAndLeftoversGoLater) {
    ProjectFixture project;
    const QString folder = project.file(QStringLiteral("ziel"));
    QDir().mkpath(folder);
    // Each of the three signals gets its own run into the same folder, and no hidden file may be
    // left after any of them.
    for (const int sig : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(sig);
        QProcess process;
        process.setProcessEnvironment(localeEnvironment(QStringLiteral("en")));
        process.start(QStringLiteral(TALUR_BATCH_EXE),
                      {QStringLiteral("report"), QStringLiteral("--db"), project.path(), QStringLiteral("--records"),
                       QStringLiteral("K1,STOP,K1,ZERO,STOP,K1"), QStringLiteral("--out"),
                       folder + QStringLiteral("/bericht.pdf")});
        ASSERT_TRUE(process.waitForStarted());
        // Until the hidden file is there: the run is writing.
        for (int i = 0; i < 2000 && hiddenFiles(folder).isEmpty() && process.state() == QProcess::Running; ++i)
            QThread::msleep(5);
        // Polling every 5 ms for up to 2000 rounds gives the run about ten seconds to create its
        // hidden file. If it finished first, there is nothing to interrupt, so the test stops
        // here.
        ASSERT_FALSE(hiddenFiles(folder).isEmpty()) << "the run ended before it was writing";
        ::kill(pid_t(process.processId()), sig);
        // The run gets up to 20 seconds to end after the signal.
        process.waitForFinished(20000);
        EXPECT_EQ(process.exitStatus(), QProcess::CrashExit); // ended by the signal, not done
        EXPECT_EQ(hiddenFiles(folder), QStringList()) << "signal " << sig;
    }
    // Left by a kill -9: old and unheld goes, young or foreign stays.
    const QString old = folder + QStringLiteral("/.bericht.pdf~tbAbc123.pdf");
    const QString young = folder + QStringLiteral("/.bericht.pdf~tbXyz789.pdf");
    const QString earlier = folder + QStringLiteral("/.bericht.pdf.Qw12Er.pdf");
    const QString foreign = folder + QStringLiteral("/.notizen.txt");
    for (const QString& path : {old, young, earlier, foreign}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("halb");
    }
    // Backdating by 7200 seconds, two hours, puts old, earlier and foreign past the hour, while
    // young keeps its fresh time.
    for (const QString& path : {old, earlier, foreign}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.setFileTime(QDateTime::currentDateTime().addSecs(-7200), QFileDevice::FileModificationTime);
    }
    // A later page run with a different target in the same folder does the removing, so leftovers
    // are cleared whatever name is being written.
    const BatchRun run = batch({QStringLiteral("page"), QStringLiteral("--db"), project.path(),
                                QStringLiteral("--record"), QStringLiteral("K1"), QStringLiteral("--out"),
                                folder + QStringLiteral("/seite.pdf")});
    EXPECT_EQ(run.status, kSuccess) << run.err;
    EXPECT_FALSE(QFile::exists(old));
    EXPECT_FALSE(QFile::exists(earlier));
    // young stays because it is too new. foreign stays because, though old, it does not have a
    // temporary name.
    EXPECT_TRUE(QFile::exists(young));
    EXPECT_TRUE(QFile::exists(foreign));
}

// A temporary folder that fills while the working copy is written: exit 2 naming the full disk, and
// nothing written. Needs a small file system of its own (a private mount namespace, as root).
TEST(BatchHostile, AFullTemporaryFolderIsAnErrorOfTheRun) {
    // Running unshare once shows whether this process may make a mount namespace. Without one, the
    // tmpfs below could not be mounted privately.
    if (::geteuid() != 0 || QProcess::execute(QStringLiteral("unshare"), {QStringLiteral("-m"), QStringLiteral("true")}) != 0)
        GTEST_SKIP() << "needs root and a private mount namespace for a small temporary file system";
    ProjectFixture project;
    // Room for the working copy and a little more, not for the diagram settings a page writes.
    const qint64 bytes = QFileInfo(project.path()).size();
    const QString out = project.file(QStringLiteral("seite.pdf"));
    for (const qint64 room : {bytes / 2, bytes + 4096}) {
        SCOPED_TRACE(room);
        QProcess process;
        process.setProcessEnvironment(localeEnvironment(QStringLiteral("en")));
        const QString tmp = project.file(QStringLiteral("tmp"));
        QDir().mkpath(tmp);
        // The shell gets tmp as $0 and the program with its options as $@. It mounts a tmpfs of
        // room bytes on tmp inside the new namespace, points TMPDIR at it and replaces itself with
        // the program, so the exit code checked is the program's own.
        process.start(QStringLiteral("unshare"),
                      {QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"),
                       QStringLiteral("mount -t tmpfs -o size=%1 tmpfs \"$0\" && TMPDIR=\"$0\" exec \"$@\"")
                           .arg(room),
                       tmp, QStringLiteral(TALUR_BATCH_EXE), QStringLiteral("page"), QStringLiteral("--db"),
                       project.path(), QStringLiteral("--record"), QStringLiteral("K1"), QStringLiteral("--out"), out});
        ASSERT_TRUE(process.waitForFinished(60000));
        const QString err = QString::fromUtf8(process.readAllStandardError());
        EXPECT_EQ(process.exitCode(), kFileProblem) << err.toStdString();
        EXPECT_TRUE(err.startsWith(QStringLiteral("talur-batch: no space left in the temporary folder")))
            << err.toStdString();
        // Neither failure may leave the target file behind.
        EXPECT_FALSE(QFile::exists(out));
    }
}

// An output folder that fills: exit 2 saying so, whatever writer failed, and every line on standard error is
// the program's own.
TEST(BatchHostile, AFullOutputDiskIsNamedAndEveryLineIsTheProgramsOwn) {
    if (::geteuid() != 0 || QProcess::execute(QStringLiteral("unshare"), {QStringLiteral("-m"), QStringLiteral("true")}) != 0)
        GTEST_SKIP() << "needs root and a private mount namespace for a small file system";
    ProjectFixture project;
    const QString folder = project.file(QStringLiteral("voll"));
    QDir().mkpath(folder);
    // The three extensions take the PNG, PDF and SVG output paths in turn, and each must report
    // the full disk in the same way.
    for (const char* extension : {"png", "pdf", "svg"}) {
        SCOPED_TRACE(extension);
        QProcess process;
        process.setProcessEnvironment(localeEnvironment(QStringLiteral("en")));
        // A 12 KiB tmpfs is mounted on the output folder only, so the database and temporary files
        // stay on the normal disk.
        process.start(QStringLiteral("unshare"),
                      {QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"),
                       QStringLiteral("mount -t tmpfs -o size=12k tmpfs \"$0\" && exec \"$@\""), folder,
                       QStringLiteral(TALUR_BATCH_EXE), QStringLiteral("page"), QStringLiteral("--db"), project.path(),
                       QStringLiteral("--record"), QStringLiteral("K1"), QStringLiteral("--out"),
                       folder + QStringLiteral("/seite.") + QLatin1String(extension)});
        ASSERT_TRUE(process.waitForFinished(60000));
        const QString err = QString::fromUtf8(process.readAllStandardError());
        EXPECT_EQ(process.exitCode(), kFileProblem) << err.toStdString();
        EXPECT_TRUE(err.contains(QStringLiteral("no space left on the device"))) << err.toStdString();
        // Every non-empty line of standard error must carry the program's prefix, so no message
        // from a library reaches it unwrapped.
        for (const QString& line : err.split(u'\n', Qt::SkipEmptyParts))
            EXPECT_TRUE(line.startsWith(QStringLiteral("talur-batch: "))) << line.toStdString();
    }
}
#endif

} // namespace talur::batch
