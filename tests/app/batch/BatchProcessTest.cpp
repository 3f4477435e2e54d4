// talur-batch run as a program, as scripts run it: exit status, the first line of standard error, the
// output file and what stood at its place before, the database given, under a German and an English
// locale.
#include "app/batch/BatchRun.h"
#include "curves/io/ProjectFixture.h"
#include "platform/core/Database.h"
#include "app/batch/BatchFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QLockFile>
#include <QMap>
#include <QThread>
#include <gtest/gtest.h>
#include <unistd.h>

namespace talur::batch {
namespace {

// What stands at the --out path before the run.
enum class Target {
    None,           // nothing: a new file
    Old,            // a file from an earlier run
    Folder,         // a folder of that name
    DevFull,        // --out /dev/full
    LinkToDevFull,  // a link to /dev/full
    ParentIsFile,   // the folder in the path is a file
    Database,       // the --db file itself
    LinkToDatabase, // a link to the --db file
    ReadOnlyOld,    // a file from an earlier run that may not be written
    ReadOnlyFolder, // the target's folder may not be written
};

// The database given.
enum class Db {
    Fixture,
    WithoutAkt, // E1 without its column AKT
    Locked,     // another program holds a write lock
    Text,       // a text file
    Unreadable, // no read permission
};

// What the output must be.
enum class Check { None, Json, Csv, Pdf, Png, SvgComma, SvgPoint };

struct Case {
    const char* name;
    QStringList
        arguments; // after --db; "%out" stands for the output path, "%out.pdf" for it with an extension
    const char* locale;
    Target target;
    Db db;
    int status;
    const char* firstLine; // standard error's first line starts with it ("%out", "%db" replaced)
    bool targetExists;
    bool oldUnchanged; // what stood at the target is as it was
    Check check;
};

QStringList curves(const char* record, const char* format = "json", bool toFile = true) {
    QStringList list{QStringLiteral("curves"), QStringLiteral("--record"), QString::fromUtf8(record),
                     QStringLiteral("--format"), QLatin1String(format)};
    if (toFile)
        list << QStringLiteral("--out") << QStringLiteral("%out");
    return list;
}

QStringList page(const char* record, const char* extension = "pdf") {
    return {QStringLiteral("page"), QStringLiteral("--record"), QString::fromUtf8(record),
            QStringLiteral("--out"), QStringLiteral("%out.") + QLatin1String(extension)};
}

// A description of what stands at a path that changes whenever anything there changes.
QString state(const QString& path) {
    const QFileInfo info(path);
    if (info.isSymLink())
        return QStringLiteral("link to ") + info.symLinkTarget();
    if (info.isDir())
        return QStringLiteral("folder: ") +
               QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).join(u',');
    if (info.isFile())
        return QStringLiteral("file ") + QString::fromLatin1(fileHash(path).toHex()) +
               QStringLiteral(" mode ") + QString::number(int(info.permissions()), 16);
    return info.exists() ? QStringLiteral("special") : QStringLiteral("nothing");
}

bool exists(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// Every number of a JSON document, arrays in order, objects by key.
void numbers(const QJsonValue& value, QList<double>& out) {
    if (value.isDouble())
        out << value.toDouble();
    else if (value.isArray())
        for (const QJsonValue& item : value.toArray())
            numbers(item, out);
    else if (value.isObject())
        for (const QJsonValue& item : value.toObject())
            numbers(item, out);
}

// The numbers of the output, after the checks that its format holds.
QList<double> checkOutput(Check check, const QByteArray& content, const std::string& label) {
    QList<double> found;
    switch (check) {
    case Check::None:
        break;
    case Check::Json: {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(content, &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError)
            << label << ": " << error.errorString().toStdString();
        EXPECT_EQ(doc.object()[QStringLiteral("SIG")].toArray().size(), 100) << label;
        numbers(doc.object(), found);
        break;
    }
    case Check::Csv: {
        const QStringList lines = QString::fromUtf8(content).split(u'\n');
        EXPECT_EQ(lines.value(0).split(u',').size(), 9) << label;
        for (qsizetype i = 1; i <= 100; ++i) {
            const QStringList cells = lines.value(i).split(u',');
            if (cells.size() != 9) {
                ADD_FAILURE() << label << " line " << i << " has " << cells.size()
                              << " cells: " << lines.value(i).toStdString();
                break;
            }
            for (const QString& cell : cells) {
                bool ok = cell.isEmpty();
                const double number = cell.toDouble(&ok);
                EXPECT_TRUE(ok || cell.isEmpty()) << label << " line " << i << ": " << cell.toStdString();
                if (!cell.isEmpty())
                    found << number;
            }
        }
        break;
    }
    case Check::Pdf:
        EXPECT_TRUE(content.startsWith("%PDF-") && content.trimmed().endsWith("%%EOF")) << label;
        break;
    case Check::Png:
        EXPECT_FALSE(QImage::fromData(content, "PNG").isNull()) << label;
        break;
    case Check::SvgComma:
    case Check::SvgPoint: {
        // The page keeps the locale: axis labels with the locale's separator.
        const bool comma = check == Check::SvgComma;
        EXPECT_TRUE(content.contains(comma ? ">0,2<" : ">0.2<")) << label;
        EXPECT_FALSE(content.contains(comma ? ">0.2<" : ">0,2<")) << label;
        break;
    }
    }
    return found;
}

// Holds a write lock on a database for as long as it lives, as a program that is saving would.
class WriteLock {
public:
    explicit WriteLock(const QString& path) {
        m_db.open(path);
        m_db.execute(QStringLiteral("BEGIN EXCLUSIVE;"));
    }
    ~WriteLock() {
        m_db.execute(QStringLiteral("ROLLBACK;"));
        m_db.close();
    }

private:
    Connection m_db;
};

class Runner {
public:
    Runner() {
        QFile text(m_project.file(QStringLiteral("notes.txt")));
        text.open(QIODevice::WriteOnly);
        text.write("no database here, just some text that is long enough to be looked at\n");
        m_text = text.fileName();
        m_withoutAkt =
            m_project.copyWithout(QStringLiteral("E1"), QStringLiteral("AKT"), QStringLiteral("noakt.db"));
        m_unreadable = m_project.file(QStringLiteral("unreadable.db"));
        QFile::copy(m_project.path(), m_unreadable);
        QFile::setPermissions(m_unreadable, QFileDevice::Permissions());
    }

    // Runs one case and returns the numbers of its output.
    QList<double> run(const Case& c, int index) {
        const std::string label = c.name;
        const QString db = database(c.db);
        QString extension;
        for (const QString& argument : c.arguments)
            if (argument.startsWith(QLatin1String("%out")))
                extension = argument.mid(4);
        const QString out = prepareTarget(c.target, QStringLiteral("case%1").arg(index), extension, db);
        QStringList arguments{c.arguments.front(), QStringLiteral("--db"), db};
        for (const QString& argument : c.arguments.mid(1))
            arguments << (argument.startsWith(QLatin1String("%out")) ? out : argument);
        const QString before = state(out);
        const QByteArray dbBefore = fileHash(db);

        ProcessRun run;
        {
            std::unique_ptr<WriteLock> lock;
            if (c.db == Db::Locked)
                lock = std::make_unique<WriteLock>(db);
            run = runProgram(arguments, localeEnvironment(QLatin1String(c.locale)));
        }

        EXPECT_TRUE(run.finished) << label << ": the program did not end by itself";
        EXPECT_EQ(run.status, c.status) << label << "\n" << run.err.toStdString();
        const QString expected = QString::fromUtf8(c.firstLine)
                                     .replace(QLatin1String("%out"), out)
                                     .replace(QLatin1String("%db"), db);
        const QString firstLine = run.firstErrorLine();
        if (expected.isEmpty())
            EXPECT_TRUE(run.err.isEmpty()) << label << "\n" << run.err.toStdString();
        else
            EXPECT_TRUE(firstLine.startsWith(expected)) << label << "\n  expected: " << expected.toStdString()
                                                        << "\n  got:      " << firstLine.toStdString();
        EXPECT_EQ(exists(out), c.targetExists) << label;
        if (c.target != Target::None) {
            EXPECT_EQ(state(out) == before, c.oldUnchanged) << label << ": " << state(out).toStdString();
        }
        EXPECT_EQ(fileHash(db), dbBefore) << label << ": the database given was changed";
        // No temporary file is left beside the target.
        const QStringList hidden =
            QDir(QFileInfo(m_project.path()).absolutePath())
                .entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden | QDir::System);
        EXPECT_TRUE(hidden.isEmpty()) << label << ": " << hidden.join(u' ').toStdString();

        if (c.check == Check::None)
            return {};
        QByteArray content = run.out;
        if (c.arguments.contains(QStringLiteral("--out"))) {
            QFile file(out);
            content = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }
        return checkOutput(c.check, content, label);
    }

private:
    QString database(Db db) const {
        switch (db) {
        case Db::Fixture:
        case Db::Locked:
            return m_project.path();
        case Db::WithoutAkt:
            return m_withoutAkt;
        case Db::Text:
            return m_text;
        case Db::Unreadable:
            return m_unreadable;
        }
        return {};
    }

    // The output path of a case named `name`, and what stands there before the run.
    QString prepareTarget(Target target, const QString& name, const QString& extension,
                          const QString& db) const {
        const QString out = m_project.file(name + extension);
        auto writeOld = [](const QString& path) {
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write("the result of an earlier run\n");
        };
        switch (target) {
        case Target::None:
            return out;
        case Target::Old:
            writeOld(out);
            return out;
        case Target::Folder:
            QDir().mkpath(out);
            return out;
        case Target::DevFull:
            return QStringLiteral("/dev/full");
        case Target::LinkToDevFull:
            QFile::link(QStringLiteral("/dev/full"), out);
            return out;
        case Target::ParentIsFile:
            writeOld(m_project.file(name));
            return m_project.file(name) + QStringLiteral("/k1") + extension;
        case Target::Database:
            return db;
        case Target::LinkToDatabase:
            QFile::link(db, out);
            return out;
        case Target::ReadOnlyOld:
            writeOld(out);
            QFile::setPermissions(out, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
            return out;
        case Target::ReadOnlyFolder:
            QDir().mkpath(m_project.file(name));
            QFile::setPermissions(m_project.file(name), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            return m_project.file(name) + QStringLiteral("/k1") + extension;
        }
        return out;
    }

    test::ProjectFixture m_project;
    QString m_text;
    QString m_withoutAkt;
    QString m_unreadable;
};

TEST(BatchProgram, ExitStatusZeroMeansTheFileIsThereAndRight) {
    const Case cases[] = {
        // Machine-readable numbers are the same whatever the locale; the page keeps the locale's separator.
        {"json, German locale", curves("K1"), "de", Target::None, Db::Fixture, 0, "", true, false,
         Check::Json},
        {"json, English locale", curves("K1"), "en", Target::None, Db::Fixture, 0, "", true, false,
         Check::Json},
        {"csv, German locale", curves("K1", "csv"), "de", Target::None, Db::Fixture, 0, "", true, false,
         Check::Csv},
        {"csv, English locale", curves("K1", "csv"), "en", Target::None, Db::Fixture, 0, "", true, false,
         Check::Csv},
        {"json on standard output, German locale", curves("K1", "json", false), "de", Target::None,
         Db::Fixture, 0, "", false, false, Check::Json},
        {"svg, German locale", page("K1", "svg"), "de", Target::None, Db::Fixture, 0, "", true, false,
         Check::SvgComma},
        {"svg, English locale", page("K1", "svg"), "en", Target::None, Db::Fixture, 0, "", true, false,
         Check::SvgPoint},
        {"pdf replaces an old file", page("K1"), "de", Target::Old, Db::Fixture, 0, "", true, false,
         Check::Pdf},
        {"png", page("K1", "png"), "de", Target::None, Db::Fixture, 0, "", true, false, Check::Png},
        {"json replaces an old file", curves("K1"), "de", Target::Old, Db::Fixture, 0, "", true, false,
         Check::Json},

        // A warning about the input is no error; a read error is exit 4 for both commands.
        {"curves json, Sigma max warning", curves("STOP"), "de", Target::None, Db::Fixture, 0, "", true,
         false, Check::None},
        {"curves csv, Sigma max warning", curves("STOP", "csv"), "de", Target::None, Db::Fixture, 0,
         "talur-batch: message: Sigma max (1) muß größer oder gleich Sigma v (2)", true, false, Check::None},
        {"curves, failed routine", curves("ZERO"), "de", Target::None, Db::Fixture, 4,
         "talur-batch: Bild 11: VB-Fehler: 11 Division durch Null", true, false, Check::None},
        {"curves, row number NULL", curves("NULLI"), "de", Target::None, Db::Fixture, 4,
         "talur-batch: Index: VB-Error: 94 Unzulässige Verwendung von Null", true, false, Check::None},
        {"page, row number NULL", page("NULLI"), "de", Target::None, Db::Fixture, 4,
         "talur-batch: Index: VB-Error: 94 Unzulässige Verwendung von Null", true, false, Check::Pdf},
        // A stored value that cannot be read stops the command before anything is written.
        {"curves, row number text", curves("TEXTI", "csv"), "de", Target::None, Db::Fixture, 4,
         "talur-batch: a stored value cannot be read: table E3, column I1, record TEXTI (ID 8), value 'x': a "
         "text where the column holds numbers",
         false, false, Check::None},
        {"curves, row number overflow", curves("BIGI"), "de", Target::None, Db::Fixture, 4,
         "talur-batch: a stored value cannot be read: table E3, column I1, record BIGI (ID 9), value '99999': "
         "beyond the column's 16-bit range",
         false, false, Check::None},
        {"curves, parameter that does not convert", curves("O'B"), "de", Target::Old, Db::Fixture, 4,
         "talur-batch: a stored value cannot be read: table E2, column SIA, record O'B (ID 6), value 'abc'",
         true, true, Check::None},
        {"page, parameter that does not convert", page("O'B"), "de", Target::None, Db::Fixture, 4,
         "talur-batch: a stored value cannot be read: table E2, column SIA, record O'B (ID 6), value 'abc'",
         false, false, Check::None},
        {"no such record, old file kept", curves("NOPE"), "de", Target::Old, Db::Fixture, 3,
         "talur-batch: no record 'NOPE' in %db", true, true, Check::None},

        // Outputs that cannot be written.
        {"curves to a folder", curves("K1"), "de", Target::Folder, Db::Fixture, 2,
         "talur-batch: cannot write %out: it is a folder", true, true, Check::None},
        {"curves to /dev/full", curves("K1"), "de", Target::DevFull, Db::Fixture, 2,
         "talur-batch: cannot write /dev/full: it is not a regular file", true, true, Check::None},
        {"page to a link to /dev/full", page("K1"), "de", Target::LinkToDevFull, Db::Fixture, 2,
         "talur-batch: cannot write %out: it leads to /dev/full, which is not a regular file", true, true,
         Check::None},
        {"page below a file", page("K1"), "de", Target::ParentIsFile, Db::Fixture, 2,
         "talur-batch: cannot write %out: ", false, true, Check::None},
        {"curves over the database", curves("K1"), "de", Target::Database, Db::Fixture, 1,
         "talur-batch: --out %out is the database given with --db", true, true, Check::None},
        {"curves over a link to the database", curves("K1"), "de", Target::LinkToDatabase, Db::Fixture, 1,
         "talur-batch: --out %out is the database given with --db", true, true, Check::None},

        // Databases that cannot be used.
        {"curves, E1 without AKT", curves("K1"), "de", Target::Old, Db::WithoutAkt, 2,
         "talur-batch: %db is not a TALUR database: table E1 has no column AKT", true, true, Check::None},
        {"page, E1 without AKT", page("K1"), "de", Target::None, Db::WithoutAkt, 2,
         "talur-batch: %db is not a TALUR database: table E1 has no column AKT", false, false, Check::None},
        {"database locked by another program", curves("K1"), "de", Target::Old, Db::Locked, 2,
         "talur-batch: %db is in use by another program", true, true, Check::None},
        {"a text file", curves("K1"), "de", Target::None, Db::Text, 2,
         "talur-batch: %db is not a TALUR database", false, false, Check::None},

        // Options of the application object are the command's values.
        {"--record -platform xcb",
         {QStringLiteral("curves"), QStringLiteral("--record"), QStringLiteral("-platform"),
          QStringLiteral("xcb")},
         "de",
         Target::None,
         Db::Fixture,
         1,
         "talur-batch: unexpected argument 'xcb'",
         false,
         false,
         Check::None},
        {"--record -reverse",
         {QStringLiteral("curves"), QStringLiteral("--record"), QStringLiteral("-reverse")},
         "de",
         Target::None,
         Db::Fixture,
         3,
         "talur-batch: no record '-reverse'",
         false,
         false,
         Check::None},
    };
    Runner runner;
    QMap<QString, QList<double>> byFormat[2]; // de, en
    int index = 0;
    for (const Case& c : cases) {
        const QList<double> found = runner.run(c, index++);
        if (c.check == Check::Json || c.check == Check::Csv)
            byFormat[QLatin1String(c.locale) == QLatin1String("de") ? 0 : 1]
                    [c.check == Check::Json ? "json" : "csv"] = found;
    }
    for (const char* format : {"json", "csv"}) {
        EXPECT_GT(byFormat[1][format].size(), 500) << format;
        EXPECT_EQ(byFormat[0][format], byFormat[1][format])
            << format << ": the locales give different numbers";
    }
}

// Cases that only a user without root rights meets: root may read and write whatever the modes say.
TEST(BatchProgram, FilesThatMayNotBeReadOrWritten) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "runs as root, which reads and writes files whatever their modes";
    const Case cases[] = {
        {"database without read permission", curves("K1"), "de", Target::None, Db::Unreadable, 2,
         "talur-batch: cannot read %db: permission denied", false, false, Check::None},
        {"read-only old pdf", page("K1"), "de", Target::ReadOnlyOld, Db::Fixture, 2,
         "talur-batch: cannot write %out: permission denied", true, true, Check::None},
        {"folder that may not be written", curves("K1"), "de", Target::ReadOnlyFolder, Db::Fixture, 2,
         "talur-batch: cannot write %out: Permission denied", false, true, Check::None},
    };
    Runner runner;
    int index = 100;
    for (const Case& c : cases)
        runner.run(c, index++);
}

// Killed runs leave their temporary folders; the next run removes those that no running process holds.
TEST(BatchProgram, NextRunRemovesTheFoldersOfKilledRuns) {
    test::ProjectFixture project;
    test::TempFolder temp;
    QProcessEnvironment env = localeEnvironment(QStringLiteral("en"));
    env.insert(QStringLiteral("TMPDIR"), temp.path());
    QDir folder(temp.path());
    auto runFolders = [&folder] {
        return folder.entryList({QStringLiteral("talur-batch-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    };

    // A run that waits for a locked database is killed while it waits.
    QString killed;
    qint64 killedPid = 0;
    {
        WriteLock lock(project.path());
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(TALUR_BATCH_EXE),
                      {QStringLiteral("curves"), QStringLiteral("--db"), project.path(),
                       QStringLiteral("--id"), QStringLiteral("1")});
        ASSERT_TRUE(process.waitForStarted());
        killedPid = process.processId();
        for (int i = 0; i < 500 && killed.isEmpty(); ++i) {
            for (const QString& name : runFolders())
                if (name.startsWith(QStringLiteral("talur-batch-%1-").arg(killedPid)) &&
                    QFile::exists(folder.filePath(name + u'/' + BatchFolder::lockName())))
                    killed = name;
            if (killed.isEmpty())
                QThread::msleep(10);
        }
        process.kill();
        process.waitForFinished();
    }
    ASSERT_FALSE(killed.isEmpty()) << "the run made no temporary folder of its own";
    ASSERT_TRUE(folder.exists(killed)) << "a killed run leaves its folder";

    // The same process made a folder and died before it could lock it.
    const QString unlocked = QStringLiteral("talur-batch-%1-nolock").arg(killedPid);
    ASSERT_TRUE(folder.mkdir(unlocked));
    // A run still going, in this process: its folder holds its lock.
    const QString live = QStringLiteral("talur-batch-%1-live01").arg(QCoreApplication::applicationPid());
    ASSERT_TRUE(folder.mkdir(live));
    QLockFile liveLock(folder.filePath(live + u'/' + BatchFolder::lockName()));
    ASSERT_TRUE(liveLock.tryLock(0));
    // Not a run's folder at all.
    ASSERT_TRUE(folder.mkdir(QStringLiteral("talur-batch-notes")));

    const ProcessRun next = runProgram({QStringLiteral("curves"), QStringLiteral("--db"), project.path(),
                                        QStringLiteral("--id"), QStringLiteral("1")},
                                       env);
    EXPECT_EQ(next.status, 0) << next.err.toStdString();
    EXPECT_EQ(runFolders(), QStringList({live, QStringLiteral("talur-batch-notes")}));
}

} // namespace
} // namespace talur::batch
