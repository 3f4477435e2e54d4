// A journal left by a writer that was killed half-way, rolled back by one short read-write open; and a
// write lock taken within a short wait.
#include "CoreTestSupport.h"
#include "platform/core/DbSupport.h"
#include "platform/core/FileOps.h"
#include "support/KilledWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace talur::test {

namespace {

const QString kHalfWrite = QStringLiteral(
    "UPDATE E1 SET KOM='halb'; DELETE FROM E3; CREATE TABLE HALB (B BLOB);"
    "INSERT INTO HALB WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<300) "
    "SELECT randomblob(4000) FROM n");

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class DbJournal : public DatabaseTest {
protected:
    QStringList everything(const QString& database) {
        return rowsOf(database, QStringLiteral("SELECT * FROM E1 ORDER BY ID")) +
               rowsOf(database, QStringLiteral("SELECT * FROM E3 ORDER BY rowid")) +
               rowsOf(database, QStringLiteral("SELECT name FROM sqlite_master ORDER BY name"));
    }
};

TEST_F(DbJournal, AKilledWriteIsRolledBackAndTheFileReadsAsBefore) {
    const QStringList before = everything(path);
    cnn.close();
    QDir().mkpath(folder.file(QStringLiteral("geteilt")));
    QDir().mkpath(folder.file(QStringLiteral("projekt")));
    const QString killed = folder.file(QStringLiteral("geteilt/TALUR.db"));
    struct Case {
        const char* name;
        QString opened; // the path the program is given
    };
    const QString link = folder.file(QStringLiteral("projekt/TALUR.db"));
    ASSERT_TRUE(QFile::link(QStringLiteral("../geteilt/TALUR.db"), link));
    for (const Case& c : {Case{"the file", killed}, Case{"a link to it", link}}) {
        SCOPED_TRACE(c.name);
        leaveKilledWrite(path, killed, kHalfWrite);
        ASSERT_TRUE(QFile::exists(killed + QStringLiteral("-journal")));
        ASSERT_NE(contents(killed), contents(path)); // pages of the write are in the file
        // What every reader of the program met: a read-only open cannot roll back.
        EXPECT_NE(errorNumberOf([&] {
                      Connection reader;
                      reader.openReadOnly(c.opened);
                  }),
                  0);

        EXPECT_TRUE(db::rollBackJournal(c.opened, 1000));

        EXPECT_FALSE(QFile::exists(killed + QStringLiteral("-journal")));
        EXPECT_EQ(everything(killed), before);
        EXPECT_TRUE(QFileInfo(link).isSymLink());
    }
}

TEST_F(DbJournal, WithoutAJournalNothingIsOpenedAndTheFileKeepsItsBytes) {
    cnn.close();
    const QByteArray bytes = contents(path);
    const QDateTime modified = QFileInfo(path).lastModified();
    const QStringList entries = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);

    EXPECT_FALSE(db::rollBackJournal(path, 1000));

    EXPECT_EQ(contents(path), bytes);
    EXPECT_EQ(QFileInfo(path).lastModified(), modified);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), entries);
}

// A Save over a project a killed writer left: the old journal must not be played back into the new file.
TEST_F(DbJournal, ACopyOverAFileWithALeftJournalDoesNotTakeTheJournalOver) {
    cnn.close();
    const QString scratch = folder.file(QStringLiteral("alt.db"));
    ASSERT_TRUE(QFile::copy(path, scratch));
    const QString target = folder.file(QStringLiteral("ziel.db"));
    leaveKilledWrite(scratch, target, kHalfWrite);
    cnn.open(path);
    cnn.execute(QStringLiteral("INSERT INTO E1 VALUES (5,'NEU','gespeichert',1)"));
    cnn.close();
    const QStringList saved = everything(path);

    files::copyDatabase(path, target);

    EXPECT_FALSE(QFile::exists(target + QStringLiteral("-journal")));
    {
        Connection opened;
        opened.open(target); // a read-write open plays back whatever journal it finds
    }
    EXPECT_EQ(everything(target), saved);
}

// The journal of a writer that is still at work is no leftover: its transaction goes on and commits.
TEST_F(DbJournal, ALiveWritersJournalIsLeftToIt) {
    cnn.execute(QStringLiteral("PRAGMA cache_size=2"));
    cnn.execute(QStringLiteral("BEGIN"));
    cnn.execute(kHalfWrite);
    ASSERT_TRUE(QFile::exists(path + QStringLiteral("-journal")));

    db::rollBackJournal(path, 100);

    cnn.execute(QStringLiteral("COMMIT"));
    cnn.close();
    EXPECT_EQ(rowsOf(path, QStringLiteral("SELECT DISTINCT KOM FROM E1")),
              QStringList{QStringLiteral("halb")});
    EXPECT_EQ(rowsOf(path, QStringLiteral("SELECT count(*) FROM HALB")), QStringList{QStringLiteral("300")});
}

TEST_F(DbJournal, BeginWriteGivesUpAfterTheBusyWaitWhileAnotherConnectionWrites) {
    Connection second;
    second.open(path);
    second.setBusyWait(50);
    cnn.execute(QStringLiteral("BEGIN IMMEDIATE"));
    EXPECT_FALSE(second.beginWrite());
    EXPECT_FALSE(second.inTransaction());
    // Reading is still allowed beside a write transaction that has not spilled.
    EXPECT_EQ(rowsOf(second, QStringLiteral("SELECT count(*) FROM E1")), QStringList{QStringLiteral("4")});
    cnn.execute(QStringLiteral("COMMIT"));

    ASSERT_TRUE(second.beginWrite());
    EXPECT_TRUE(second.inTransaction());
    second.execute(QStringLiteral("DELETE FROM E3"));
    second.execute(QStringLiteral("COMMIT"));
    EXPECT_FALSE(second.inTransaction());
}

} // namespace

} // namespace talur::test
