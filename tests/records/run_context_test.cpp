// Where the working copy lies: beside the program folder where that can be written, else in the user's
// own data folder (an installed program folder belongs to root).
#include "records/RunContext.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <unistd.h>

namespace talur::test {

namespace {

// Each test gets fresh folders. m_install holds the program folder TALUR, and m_data stands in as
// XDG_DATA_HOME. The user is set to "tester", yet the paths the tests expect use TESTER.
class WorkingCopyPlace : public ::testing::Test {
protected:
    void SetUp() override {
        // m_hadData is kept beside the value because qgetenv gives an empty array both for an
        // unset variable and for an empty one. TearDown can then restore an unset variable as
        // unset.
        m_oldData = qgetenv("XDG_DATA_HOME");
        m_hadData = qEnvironmentVariableIsSet("XDG_DATA_HOME");
        // Set before any XMDBPFAD call, so a fallback into the data folder lands inside m_data.
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_data.path()));
        qputenv("TALUR_USER", "tester");
        ASSERT_TRUE(QDir().mkpath(programFolder()));
        m_context.setProgramFolder(programFolder());
    }
    void TearDown() override {
        // Write permission is given back before the TempFolder members are destroyed after
        // TearDown, since a read-only folder could get in the way of removing them. beside() may
        // not exist, in which case this call just fails.
        QFile::setPermissions(m_install.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(beside(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qunsetenv("TALUR_USER");
        if (m_hadData)
            qputenv("XDG_DATA_HOME", m_oldData);
        else
            qunsetenv("XDG_DATA_HOME");
    }

    QString programFolder() const { return m_install.file(QStringLiteral("TALUR")); }
    QString beside() const { return m_install.file(QStringLiteral("BENUTZER/TESTER")); }
    bool inDataFolder(const QString& path) const {
        // Only the path's shape is checked: it must lie under the data home and end in
        // BENUTZER/TESTER/TALUR.db, whatever folders come between.
        return path.startsWith(m_data.path() + u'/') && path.endsWith(QStringLiteral("/BENUTZER/TESTER/TALUR.db"));
    }
    // Every path below the installation folder, so that nothing written there goes unseen.
    QStringList everythingBesideProgramFolder() const {
        QStringList paths;
        // Hidden entries are included so that a stray lock or journal file is caught. Sorting
        // makes two listings comparable with EXPECT_EQ.
        QDirIterator it(m_install.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            paths << it.next();
        paths.sort();
        return paths;
    }
    // An effective uid of 0 ignores the missing write bits that two of the cases rely on.
    static bool isRoot() { return ::geteuid() == 0; }

    TempFolder m_install; // holds the program folder TALUR
    TempFolder m_data;    // the user's data home
    QByteArray m_oldData;
    bool m_hadData = false;
    RunContext m_context;
};

TEST_F(WorkingCopyPlace, WritableInstallationKeepsTheWorkingCopyBesideTheProgramFolder) {
    // With nothing in the way, the path is <install>/BENUTZER/TESTER/TALUR.db, that folder is
    // created, and the data home stays empty.
    const QString path = m_context.XMDBPFAD();
    EXPECT_EQ(path, beside() + QStringLiteral("/TALUR.db"));
    EXPECT_TRUE(QFileInfo(beside()).isDir());
    EXPECT_TRUE(QDir(m_data.path()).isEmpty());
}

// One way of making the place beside the program folder unusable. PrintTo makes gtest print the
// name instead of the raw struct.
struct Blocked {
    const char* name;
    bool needsNonRoot; // root writes into read-only folders all the same
    void (*block)(const QString& install, const QString& beside);
    friend void PrintTo(const Blocked& blocked, std::ostream* out) { *out << blocked.name; }
};

class UnwritablePlace : public WorkingCopyPlace, public ::testing::WithParamInterface<Blocked> {};

TEST_P(UnwritablePlace, MovesTheWorkingCopyIntoTheUsersDataFolderAndWritesNothingBeside) {
    if (GetParam().needsNonRoot && isRoot())
        GTEST_SKIP() << "running as root, which writes into read-only folders; the case of a file in the "
                        "way covers root";
    GetParam().block(m_install.path(), beside());
    // Listed after blocking and before the choice, so anything XMDBPFAD creates under the
    // installation shows up as a difference at the end.
    const QStringList blocked = everythingBesideProgramFolder();

    const QString path = m_context.XMDBPFAD();
    EXPECT_TRUE(inDataFolder(path)) << path.toStdString();
    EXPECT_TRUE(QFileInfo(QFileInfo(path).path()).isDir());
    EXPECT_EQ(everythingBesideProgramFolder(), blocked);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnwritablePlace,
    ::testing::Values(
        Blocked{"BENUTZER is a file", false,
                [](const QString& install, const QString&) {
                    // A plain file named BENUTZER stands where the folder would go, so making
                    // BENUTZER/TESTER fails for root as well.
                    QFile file(install + QStringLiteral("/BENUTZER"));
                    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                }},
        Blocked{"parent folder read-only", true,
                [](const QString& install, const QString&) {
                    // Without the owner's write bit, no BENUTZER folder can be created in the
                    // installation folder.
                    ASSERT_TRUE(QFile::setPermissions(install, QFile::ReadOwner | QFile::ExeOwner));
                }},
        Blocked{"own folder there but read-only", true,
                [](const QString&, const QString& beside) {
                    // The user's own folder is there, but the database file cannot be created
                    // inside it.
                    ASSERT_TRUE(QDir().mkpath(beside));
                    ASSERT_TRUE(QFile::setPermissions(beside, QFile::ReadOwner | QFile::ExeOwner));
                }}),
    CaseName());

TEST_F(WorkingCopyPlace, ARunKeepsThePlaceItChoseFirst) {
    const QString blocker = m_install.file(QStringLiteral("BENUTZER"));
    {
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // BENUTZER is a file here, so the first choice falls back to the data folder.
    const QString first = m_context.XMDBPFAD();
    ASSERT_TRUE(inDataFolder(first));
    // Writable again in mid-run: the working copy must not move away from its lock and base.
    ASSERT_TRUE(QFile::remove(blocker));
    EXPECT_EQ(m_context.XMDBPFAD(), first);
    // The repeated call did not try the place beside the program folder again: no BENUTZER was
    // created.
    EXPECT_FALSE(QFileInfo::exists(blocker));
    // Its folder removed meanwhile: made again in the same place.
    ASSERT_TRUE(QDir(QFileInfo(first).path()).removeRecursively());
    EXPECT_EQ(m_context.XMDBPFAD(), first);
    EXPECT_TRUE(QFileInfo(QFileInfo(first).path()).isDir());
    // Another program folder is a new choice.
    const QString other = m_install.file(QStringLiteral("ANDERS/TALUR"));
    ASSERT_TRUE(QDir().mkpath(other));
    // A new program folder drops the earlier choice. Its neighbour is writable, so the path goes
    // beside it.
    m_context.setProgramFolder(other);
    EXPECT_EQ(m_context.XMDBPFAD(), m_install.file(QStringLiteral("ANDERS/BENUTZER/TESTER/TALUR.db")));
}

} // namespace

} // namespace talur::test
