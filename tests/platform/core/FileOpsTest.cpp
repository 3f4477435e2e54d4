/*
 * Tests the files helpers that copy and compact a database onto a target path, along with the
 * folder, path, sync and leftover-cleanup helpers. The fixture builds on DatabaseTest, which
 * supplies folder, path and the open connection cnn. It plants an old target file in a subfolder,
 * so every failing call can be checked against the same state: the old bytes are kept and no other
 * file appears beside the target. Helpers read and hash whole files, count rows through a
 * connection of their own, read the SQLite header's format bytes and, on Unix, compare file modes.
 * Failures are checked by the err:: number that errorNumberOf reports.
 */
#include "platform/core/FileOps.h"
#include "CoreTestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace talur::test {

namespace {

// A missing or unreadable file yields an empty array, so a comparison against expected bytes fails
// instead of throwing.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// WriteOnly truncates an existing file. A failed ASSERT here returns only from this helper, not
// from the calling test.
void writeFile(const QString& path, const QByteArray& data) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// Uses a connection of its own, so the count shows what is in the file at path rather than what
// the test's open connection holds.
int countRows(const QString& path, const QString& sql) {
    Connection c;
    c.open(path);
    Recordset rs;
    rs.open(sql, c);
    return rs.recordCount();
}

// The database of DatabaseTest, an old target beside it, and an empty folder.
class FileOpsTest : public DatabaseTest {
protected:
    // The base SetUp must run first because it provides folder. The subfolder must be created
    // before the write, or writeFile's open would fail.
    void SetUp() override {
        DatabaseTest::SetUp();
        target = folder.file(QStringLiteral("ziel/TALUR.db"));
        files::createFolder(files::parentFolder(target));
        writeFile(target, "alter Inhalt");
    }

    // Nothing but the old target in its folder.
    void expectTargetUntouched() {
        // The listing includes hidden files, so a temporary file or journal left next to the
        // target fails this check as well.
        EXPECT_EQ(contents(target), QByteArray("alter Inhalt"));
        EXPECT_EQ(QDir(files::parentFolder(target)).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("TALUR.db")});
    }

    // Absolute path of the planted target. It is rebuilt in every SetUp.
    QString target;
};

// A missing file hashes the same as an empty one.
QByteArray hashOf(const QString& path) {
    return QCryptographicHash::hash(contents(path), QCryptographicHash::Sha256);
}

// Bytes 18 and 19 of an SQLite header are the write and read format versions: 1 for
// rollback-journal mode and 2 for WAL. A file shorter than 20 bytes gives (-1, -1).
std::pair<int, int> headerVersions(const QString& path) {
    const QByteArray header = contents(path).left(20);
    return header.size() == 20 ? std::make_pair(int(header[18]), int(header[19])) : std::make_pair(-1, -1);
}

#ifdef Q_OS_UNIX
// Keeps the permission bits together with the setuid, setgid and sticky bits. Returns -1 when stat
// fails.
int modeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// The umask can only be read by setting it, so it is set to 0 and then restored. Example: with
// umask 022, the result is 0666 & ~022 = 0644.
int newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return int(0666 & ~mask);
}
#endif

} // namespace

// The row changed through rs is stored while cnn stays open, so the copy is taken from a database
// that is in use.
TEST_F(FileOpsTest, CopiesAnOpenDatabaseWithItsChanges) {
    Recordset rs;
    rs.open(QStringLiteral("SELECT * FROM [E1] WHERE [ID]=2"), cnn);
    rs.setValue(QStringLiteral("KOM"), "nach dem Öffnen");
    rs.update();
    files::copyDatabase(path, target);
    EXPECT_EQ(countRows(target, QStringLiteral("SELECT * FROM E1 WHERE KOM='nach dem Öffnen'")), 1);
    EXPECT_EQ(countRows(target, QStringLiteral("SELECT * FROM E3")), 4);
    // The source stays usable through its connection.
    rs.setValue(QStringLiteral("KOM"), "danach");
    rs.update();
    // A write made after the copy reaches only the source, which shows that the target is a
    // separate file.
    EXPECT_EQ(countRows(target, QStringLiteral("SELECT * FROM E1 WHERE KOM='danach'")), 0);
    // No temporary file or journal of the copy remains beside the target.
    EXPECT_EQ(QDir(files::parentFolder(target)).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("TALUR.db")});
}

// Each case runs both copy and compact and expects the same error from each. A missing source
// gives FileNotFound, a text file gives EngineError, and a target in a missing folder gives
// PathNotFound. In every case the planted target must stay as it was.
TEST_F(FileOpsTest, FailedCopiesLeaveTheTargetAsItWas) {
    const QString text = folder.file(QStringLiteral("text.db"));
    // 27 characters repeated 40 times make 1080 bytes that exist but are not a database.
    writeFile(text, QByteArray("keine Datenbank, nur Text. ").repeated(40));
    const struct {
        QString source;
        QString target;
        int error;
    } cases[] = {
        {folder.file(QStringLiteral("fehlt.db")), target, err::FileNotFound},
        {text, target, err::EngineError},
        {path, folder.file(QStringLiteral("nirgends/TALUR.db")), err::PathNotFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source.toStdString());
        EXPECT_EQ(errorNumberOf([&] { files::copyDatabase(c.source, c.target); }), c.error);
        EXPECT_EQ(errorNumberOf([&] { files::compactDatabase(c.source, c.target); }), c.error);
        expectTargetUntouched();
    }
    // The failed calls must not create the missing target folder.
    EXPECT_FALSE(files::folderExists(folder.file(QStringLiteral("nirgends"))));
}

TEST_F(FileOpsTest, UnwritableFolderIsRefused) {
    const QString dir = files::parentFolder(target);
    // Leaves the owner only read and search rights on the target's folder.
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner);
    // If a file can still be created, the process ignores permissions, and the refusal cannot be
    // observed in this folder.
    const bool permissionsIgnored =
        QFile(folder.file(QStringLiteral("ziel/probe"))).open(QIODevice::WriteOnly);
    if (!permissionsIgnored) {
        EXPECT_EQ(errorNumberOf([&] { files::copyDatabase(path, target); }), err::PermissionDenied);
        EXPECT_EQ(errorNumberOf([&] { files::compactDatabase(path, target); }), err::PermissionDenied);
    }
    QFile::remove(folder.file(QStringLiteral("ziel/probe")));
    // Write rights come back before the untouched check and before anything else uses the folder.
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    expectTargetUntouched();
    // With rights that ignore permissions, a folder no one can create files in stands in.
    if (permissionsIgnored && files::folderExists(QStringLiteral("/proc/self"))) {
        EXPECT_EQ(errorNumberOf([&] { files::copyDatabase(path, QStringLiteral("/proc/self/TALUR.db")); }),
                  err::PermissionDenied);
        EXPECT_EQ(errorNumberOf([&] { files::compactDatabase(path, QStringLiteral("/proc/self/TALUR.db")); }),
                  err::PermissionDenied);
    }
}

// A connection held open on the target makes a copy onto it fail with PermissionDenied and leaves
// its bytes alone. Once the connection is closed, the same copy succeeds.
TEST_F(FileOpsTest, TargetOpenInAConnectionIsNotReplaced) {
    files::copyDatabase(path, target);
    Connection open;
    open.open(target);
    const QByteArray before = contents(target);
    EXPECT_EQ(errorNumberOf([&] { files::copyDatabase(path, target); }), err::PermissionDenied);
    EXPECT_EQ(contents(target), before);
    open.close();
    files::copyDatabase(path, target); // fine once closed
}

TEST_F(FileOpsTest, CompactionKeepsTheDataAndShrinksTheFile) {
    // 2000 rows of 200 hex characters each, minus all but 10 of them, leave free pages behind, so
    // the file is larger than its data.
    cnn.execute(QStringLiteral("CREATE TABLE BIG (V TEXT);"
                               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<2000)"
                               " INSERT INTO BIG SELECT hex(randomblob(100)) FROM n;"
                               "DELETE FROM BIG WHERE rowid > 10;"));
    // Measured after the deletes, so the size still includes the free pages that compaction should
    // drop.
    const int64_t sizeBefore = files::fileSize(path);
    files::compactDatabase(path, target);
    EXPECT_LT(files::fileSize(target), sizeBefore);
    EXPECT_EQ(countRows(target, QStringLiteral("SELECT * FROM BIG")), 10);
    EXPECT_EQ(countRows(target, QStringLiteral("SELECT * FROM E1")), 4);
    // In place, once its connection is closed.
    cnn.close();
    files::compactDatabase(path, path);
    EXPECT_LT(files::fileSize(path), sizeBefore);
    EXPECT_EQ(countRows(path, QStringLiteral("SELECT * FROM BIG")), 10);
}

// A source that another program left in WAL mode is only read: its bytes stay, nothing appears beside it,
// and the copy is one self-contained file in rollback-journal mode.
TEST_F(FileOpsTest, WalSourceStaysAsItIsAndTheCopyIsOneFile) {
    // After the close, the asserts confirm that the header still says WAL (2, 2) and that no -wal
    // file is left.
    cnn.execute(QStringLiteral("PRAGMA journal_mode=WAL"));
    cnn.close();
    ASSERT_EQ(headerVersions(path), std::make_pair(2, 2));
    ASSERT_FALSE(QFile::exists(path + QStringLiteral("-wal")));
    const QByteArray before = hashOf(path);
    // The listing includes hidden files, so a -wal or -shm file created by reading the source
    // would show up as a difference.
    const QStringList sourceFolder = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);

    files::copyDatabase(path, target);

    EXPECT_EQ(hashOf(path), before);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), sourceFolder);
    // The copy's header says rollback-journal mode (1, 1), even though the source is in WAL mode.
    EXPECT_EQ(headerVersions(target), std::make_pair(1, 1));
    EXPECT_EQ(QDir(files::parentFolder(target)).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("TALUR.db")});
    EXPECT_EQ(countRows(target, QStringLiteral("SELECT * FROM E3")), 4);
}

#ifdef Q_OS_UNIX
// The working copy is the user's own file whatever the source's mode; a replaced file keeps its mode.
TEST_F(FileOpsTest, ModeOfTheCopy) {
    // The connection is closed before chmod, and the copy reads a source that is read-only (0440).
    cnn.close();
    // Read-only for owner and group: a mode no new file gets, whatever the rights of the user.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0440), 0);
    const struct {
        const char* name;
        int oldTargetMode; // 0: no target
        files::TargetMode mode;
        int expected; // -1: the mode of a new file
    } cases[] = {
        {"new target", 0, files::TargetMode::Keep, -1},
        {"new target, own file", 0, files::TargetMode::NewFile, -1},
        {"replaced target keeps its mode", 0640, files::TargetMode::Keep, 0640},
        {"read-only old working copy", 0444, files::TargetMode::NewFile, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a missing target. A case with an old mode then recreates the
        // target with that mode.
        QFile::remove(target);
        if (c.oldTargetMode) {
            writeFile(target, "alt");
            ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), mode_t(c.oldTargetMode)), 0);
        }
        files::copyDatabase(path, target, c.mode);
        // For -1 the expected mode is the umask-derived one; for example 0644 under umask 022,
        // never the source's 0440.
        EXPECT_EQ(modeOf(target), c.expected < 0 ? newFileMode() : c.expected);
        EXPECT_EQ(countRows(target, QStringLiteral("SELECT * FROM E1")), 4);
    }
}

// Replacing needs only the folder's permission; a write-protected file is left alone all the same.
TEST_F(FileOpsTest, WriteProtectedTargetIsNotReplaced) {
    // A write-protected target. If access still grants write, the process can write any file and
    // the refusal cannot be tested.
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0444), 0);
    if (::access(QFile::encodeName(target).constData(), W_OK) == 0)
        GTEST_SKIP() << "running with rights that write any file";
    // In the default mode, a write-protected target is refused even though the folder would allow
    // replacing it.
    EXPECT_EQ(errorNumberOf([&] { files::copyDatabase(path, target); }), err::PermissionDenied);
    expectTargetUntouched();
    // The user's own working copy is replaced.
    files::copyDatabase(path, target, files::TargetMode::NewFile);
    EXPECT_EQ(modeOf(target), newFileMode());
}
#endif

// A target that no rights can replace: a folder in its place.
TEST_F(FileOpsTest, FolderInPlaceOfTheTargetIsAFailure) {
    QFile::remove(target);
    // A non-empty folder in place of the target file.
    ASSERT_TRUE(QDir().mkpath(target + QStringLiteral("/inhalt")));
    EXPECT_EQ(errorNumberOf([&] { files::copyDatabase(path, target); }), err::PermissionDenied);
    EXPECT_TRUE(files::folderExists(target + QStringLiteral("/inhalt")));
    // Listing with Files leaves out folders, so the empty list shows that no file was created next
    // to the folder.
    EXPECT_EQ(QDir(files::parentFolder(target)).entryList(QDir::Files | QDir::Hidden), QStringList{});
}

TEST(FileOps, FolderSyncReportsAFolderThatIsNotThere) {
    TempFolder folder;
    // An existing folder syncs without error. A missing one gives PathFileAccess.
    files::syncFolder(folder.path());
    EXPECT_EQ(errorNumberOf([&] { files::syncFolder(folder.file(QStringLiteral("fehlt"))); }),
              err::PathFileAccess);
}

TEST(FileOps, LeftoversOfKilledCopiesAreRecognisedAndRemovedUnlessHeld) {
    TempFolder folder;
    const QString target = folder.file(QStringLiteral("TALUR.db"));
    // Leftover names are the target name, a dot, six characters and ".tmp", optionally followed by
    // -journal, -wal or -shm. The others show where the line is drawn: a four-character middle,
    // another base name, a prefix, or anything after the suffix.
    const QStringList leftovers = {"TALUR.db.a1B2c3.tmp", "TALUR.db.a1B2c3.tmp-journal",
                                   "TALUR.db.zz9zz9.tmp-wal", "TALUR.db.zz9zz9.tmp-shm"};
    const QStringList held = {"TALUR.db.HeLd01.tmp", "TALUR.db.HeLd01.tmp-journal"};
    const QStringList others = {
        "TALUR.db",          "TALUR.db-journal",        "TALUR.db.lock",        "ARCHIV.db.a1B2c3.tmp",
        "TALUR.db.a1B2.tmp", "TALUR.db.a1B2c3.tmp.bak", "TALUR.db.a1B2c3.tmpx", "xTALUR.db.a1B2c3.tmp"};
    for (const QStringList& names : {leftovers, held, others})
        for (const QString& name : names)
            writeFile(folder.file(name), "x");
    for (const QString& name : leftovers + held)
        EXPECT_TRUE(files::isCopyLeftover(name, QStringLiteral("TALUR.db"))) << name.toStdString();
    for (const QString& name : others)
        EXPECT_FALSE(files::isCopyLeftover(name, QStringLiteral("TALUR.db"))) << name.toStdString();

#ifdef Q_OS_UNIX
    // A copy that runs holds its temporary file.
    const int fd = ::open(QFile::encodeName(folder.file(held[0])).constData(), O_RDWR);
    ASSERT_GE(fd, 0);
    // An exclusive flock on the held .tmp file marks a copy that is still running, so
    // removeCopyLeftovers must skip it and its journal.
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    // Returns the full paths it removed, in no stated order, so both lists are sorted before
    // comparing.
    QStringList removed = files::removeCopyLeftovers(target);
    removed.sort();
    QStringList expected;
    for (const QString& name : leftovers)
        expected << folder.file(name);
    expected.sort();
    EXPECT_EQ(removed, expected);
    for (const QString& name : held + others)
        EXPECT_TRUE(QFile::exists(folder.file(name))) << name.toStdString();
    ::close(fd);
#endif
    // With the lock released, or on platforms without this block, this call also removes the held
    // files. It never touches the other names.
    files::removeCopyLeftovers(target);
    for (const QString& name : leftovers + held)
        EXPECT_FALSE(QFile::exists(folder.file(name))) << name.toStdString();
    for (const QString& name : others)
        EXPECT_TRUE(QFile::exists(folder.file(name))) << name.toStdString();
}

TEST(FileOps, FoldersFilesAndPaths) {
    TempFolder folder;
    // join plus a relative path of three levels, so createFolder has to make every missing level.
    const QString deep = files::join(folder.path(), QStringLiteral("a/b/c"));
    EXPECT_FALSE(files::folderExists(deep));
    files::createFolder(deep);
    EXPECT_TRUE(files::folderExists(deep));
    EXPECT_FALSE(files::fileExists(deep));
    // A second createFolder on an existing folder raises nothing.
    files::createFolder(deep); // already there: no error

    const QString file = files::join(deep, QStringLiteral("x.txt"));
    writeFile(file, "12345");
    EXPECT_TRUE(files::fileExists(file));
    EXPECT_EQ(files::fileSize(file), 5);
    // A folder cannot be created below a file, which gives PathFileAccess.
    EXPECT_EQ(errorNumberOf([&] { files::createFolder(files::join(file, QStringLiteral("sub"))); }),
              err::PathFileAccess);
    files::deleteFile(file);
    EXPECT_FALSE(files::fileExists(file));
    // Deleting a missing file raises nothing, but fileSize of a missing file gives FileNotFound.
    files::deleteFile(file); // missing: no error
    EXPECT_EQ(errorNumberOf([&] { files::fileSize(file); }), err::FileNotFound);
    // deleteFile refuses a folder with PathFileAccess.
    EXPECT_EQ(errorNumberOf([&] { files::deleteFile(deep); }), err::PathFileAccess);

    EXPECT_EQ(files::parentFolder(QStringLiteral("/p/q/TALUR.db")), QStringLiteral("/p/q"));
    // A trailing slash is dropped first, so the last folder counts as the name. The root keeps "/"
    // as its parent, and a bare name has an empty parent.
    EXPECT_EQ(files::parentFolder(QStringLiteral("/p/q/")), QStringLiteral("/p"));
    EXPECT_EQ(files::parentFolder(QStringLiteral("/TALUR.db")), QStringLiteral("/"));
    EXPECT_EQ(files::parentFolder(QStringLiteral("TALUR.db")), QString());
    EXPECT_EQ(files::join(QStringLiteral("/p"), QStringLiteral("x")), QStringLiteral("/p/x"));
    // join adds no second slash after a base that already ends in one. An empty base gives the
    // name alone.
    EXPECT_EQ(files::join(QStringLiteral("/p/"), QStringLiteral("x")), QStringLiteral("/p/x"));
    EXPECT_EQ(files::join(QString(), QStringLiteral("x")), QStringLiteral("x"));
}

} // namespace talur::test
