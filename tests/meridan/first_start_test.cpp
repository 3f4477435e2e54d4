// MERIDAN's first start: the settings and projects folders, made as talur-admin setup makes them.
#include "MeridanFixture.h"

#include "meridan/FrameSetup.h"
#include "platform/core/SystemInfo.h"
#include "records/DbCheck.h"
#include "app/admin/AdminTool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <unistd.h>

namespace talur::test {

namespace {

// The settings folder Meridan stores in QSettings under Extras/Datenbankpfad; the tests expect it
// empty after every refused setup.
QString storedSettings() {
    return sys::getSetting(QStringLiteral("Extras"), QStringLiteral("Datenbankpfad"));
}

} // namespace

TEST_F(MeridanTest, FirstStartSetsUpBothFoldersAndTheNextStartListsProjects) {
    Meridan& meridan = make();
    // A fresh home has no stored settings folder, so the first-start page is needed and both
    // folders are suggested under home's Orvalis folder.
    EXPECT_TRUE(meridan.needsSetup());
    EXPECT_EQ(meridan.setupReason(), QStringLiteral("Es ist noch kein Einstellungsordner eingerichtet."));
    EXPECT_EQ(meridan.suggestedSettingsFolder(), settingsFolder());
    EXPECT_EQ(meridan.suggestedProjectsFolder(), projectsFolder());

    // Setup creates ARCHIV.db and VORGABE.db in the settings folder and the projects folder; the
    // checks below expect no finding for either database.
    ASSERT_EQ(meridan.setUp(settingsFolder(), projectsFolder()), QString());
    EXPECT_EQ(storedSettings(), settingsFolder());
    EXPECT_FALSE(DbCheck::check(settingsFolder() + QStringLiteral("/ARCHIV.db"), DbKind::Archive));
    EXPECT_FALSE(DbCheck::check(settingsFolder() + QStringLiteral("/VORGABE.db"), DbKind::Presets));
    EXPECT_TRUE(QFileInfo(projectsFolder()).isDir());
    EXPECT_FALSE(meridan.needsSetup());
    // No project chosen yet: no ADMIN row, so TALUR still refuses to run on its own.
    EXPECT_FALSE(adminRow());

    // The next start finds both folders again.
    Meridan& again = make();
    // make() replaces the Meridan, so this is a second start that sees only what the first one
    // stored.
    EXPECT_FALSE(again.needsSetup()) << again.setupReason().toStdString();
    EXPECT_EQ(again.settingsFolder(), settingsFolder());
    EXPECT_EQ(again.projectsFolder(), projectsFolder());
}

TEST_F(MeridanTest, StartAfterTalurAdminSetupTakesTheUsersRow) {
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    // A projects folder outside home shows that Meridan takes the folder written by the admin
    // tool, not its own suggestion.
    const QString projects = root() + QStringLiteral("/elsewhere");
    ASSERT_EQ(AdminTool::run(
                  {"setup", "--settings", settingsFolder(), "--projects", projects, "--project", "B-2024.07"},
                  outStream, errStream),
              0)
        << err.toStdString();
    // After the admin tool's setup no first-start page appears and its one project is listed as
    // Ok.
    Meridan& meridan = make();
    EXPECT_FALSE(meridan.needsSetup()) << meridan.setupReason().toStdString();
    EXPECT_EQ(meridan.projectsFolder(), projects);
    EXPECT_EQ(meridan.currentProject(), QStringLiteral("B-2024.07"));
    ASSERT_EQ(meridan.projects().size(), 1);
    EXPECT_EQ(meridan.projects()[0].state, ProjectEntry::State::Ok);
}

TEST_F(MeridanTest, WhatMakesTheFirstStartPageComeBack) {
    struct Case {
        const char* name;
        std::function<void(MeridanTest&)> breakIt;
        QString reason; // the start of the reason given; {S} the settings folder, {P} the projects folder
    };
    const Case cases[] = {
        {"settings folder gone", [](MeridanTest& t) { QDir(t.settingsFolder()).removeRecursively(); },
         QStringLiteral("Der Einstellungsordner {S} ist nicht vorhanden.")},
        {"archive damaged",
         [](MeridanTest& t) {
             QFile file(t.settingsFolder() + QStringLiteral("/ARCHIV.db"));
             ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             file.write("kein SQLite");
         },
         QStringLiteral("Die Datei {S}/ARCHIV.db ist keine Archivdatenbank")},
        {"presets missing",
         [](MeridanTest& t) { QFile::remove(t.settingsFolder() + QStringLiteral("/VORGABE.db")); },
         QStringLiteral("Die Datei {S}/VORGABE.db existiert nicht!")},
        {"projects folder gone", [](MeridanTest& t) { QDir(t.projectsFolder()).removeRecursively(); },
         QStringLiteral("Der Projektordner {P} ist nicht vorhanden.")},
    };
    // Each case starts from an empty home and a fresh setup, breaks one thing, then checks what
    // the next start reports.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing home also removes the settings and projects folders, so no case sees another's
        // damage.
        QDir(home()).removeRecursively();
        makeSetUp();
        c.breakIt(*this);
        // Snapshot taken after the damage: the start that follows may only look.
        const QMap<QString, QByteArray> before = contents(home());
        Meridan& meridan = make();
        // For the archive case {S} becomes <home>/Orvalis/Einstellungen, giving "Die Datei
        // <home>/Orvalis/Einstellungen/ARCHIV.db ist keine Archivdatenbank"; only the start is
        // compared because the reason may go on.
        const QString reason = QString(c.reason)
                                   .replace(QStringLiteral("{S}"), settingsFolder())
                                   .replace(QStringLiteral("{P}"), projectsFolder());
        EXPECT_TRUE(meridan.setupReason().startsWith(reason)) << meridan.setupReason().toStdString();
        // Looking changed nothing; the page offers the folders as they were.
        EXPECT_EQ(contents(home()), before);
        EXPECT_EQ(meridan.suggestedSettingsFolder(), settingsFolder());
        EXPECT_EQ(meridan.suggestedProjectsFolder(), projectsFolder());
    }
}

TEST_F(MeridanTest, SetupAgainKeepsWhatIsThereAndMovesTheCurrentProject) {
    Meridan& meridan = makeSetUp();
    // Picking P1 writes TESTER's ADMIN row before the second setup.
    addProject(QStringLiteral("P1"), 2);
    ASSERT_EQ(meridan.pick(QStringLiteral("P1")), QString());
    // VORGABE.db's bytes before the second setup, to show it is kept rather than made again.
    const QByteArray presets =
        contents(settingsFolder()).value(settingsFolder() + QStringLiteral("/VORGABE.db"));
    const QString moved = root() + QStringLiteral("/Projekte2");
    ASSERT_EQ(meridan.setUp(settingsFolder(), moved), QString());
    EXPECT_EQ(contents(settingsFolder()).value(settingsFolder() + QStringLiteral("/VORGABE.db")), presets);
    EXPECT_EQ(contents(projectsFolder()).size(), 2); // P1 and its database, untouched
    const std::optional<AdminRow> row = adminRow();
    ASSERT_TRUE(row);
    // The row follows the new projects folder but keeps P1 as project, though P1 lies in the old
    // folder.
    EXPECT_EQ(row->PROJEKTSPFAD, moved);
    EXPECT_EQ(row->PROJEKT, QStringLiteral("P1"));
    EXPECT_EQ(make().projectsFolder(), moved);
}

TEST_F(MeridanTest, SetupRefusesAForeignArchiveAndStoresNothing) {
    // A non-SQLite ARCHIV.db already in the chosen folder must be refused, not overwritten.
    QDir().mkpath(settingsFolder());
    QFile file(settingsFolder() + QStringLiteral("/ARCHIV.db"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("fremde Daten");
    file.close();
    const QMap<QString, QByteArray> before = contents(home());
    // Language 3 gives German texts and 1 English; both refusals run against the same untouched
    // home.
    for (int sprache : {3, 1}) {
        const QString problem = make(sprache).setUp(settingsFolder(), projectsFolder());
        EXPECT_TRUE(problem.contains(sprache == 3 ? QStringLiteral("keine Archivdatenbank")
                                                  : QStringLiteral("not an archive database")))
            << problem.toStdString();
    }
    // Neither refused setup changed a byte under home nor stored a settings path.
    EXPECT_EQ(contents(home()), before);
    EXPECT_TRUE(storedSettings().isEmpty());
}

TEST_F(MeridanTest, SetupRefusesEmptyOrEqualFolders) {
    Meridan& meridan = make();
    // Blank input counts as empty, so the name is trimmed before the check.
    EXPECT_EQ(meridan.setUp(QStringLiteral("  "), projectsFolder()),
              QStringLiteral("Bitte einen Einstellungsordner angeben."));
    EXPECT_EQ(meridan.setUp(settingsFolder(), QString()),
              QStringLiteral("Bitte einen Projektordner angeben."));
    // settingsFolder()/. names the same folder, so the two paths are compared after cleaning, not
    // as plain strings.
    EXPECT_EQ(meridan.setUp(settingsFolder(), settingsFolder() + QStringLiteral("/.")),
              QStringLiteral("Einstellungsordner und Projektordner müssen verschiedene Ordner sein."));
    // The checks run before anything is made, so the settings folder is not even created.
    EXPECT_FALSE(QFileInfo::exists(settingsFolder()));
    EXPECT_TRUE(storedSettings().isEmpty());
}

// Places where nobody may write, root included: a new folder on the kernel's read-only file system and
// an existing folder there.
TEST_F(MeridanTest, SetupOnAReadOnlyPlaceIsRefusedWithAClearMessage) {
    // The kernel's /sys refuses new entries even for root, so this case works whoever runs the
    // tests; without /sys it is skipped.
    if (!QFileInfo(QStringLiteral("/sys/kernel")).isDir())
        GTEST_SKIP() << "no /sys file system on this system";
    for (const QString& place :
         {QStringLiteral("/sys/talur-meridan-test/Einstellungen"), QStringLiteral("/sys/kernel")}) {
        SCOPED_TRACE(place.toStdString());
        for (int sprache : {3, 1}) {
            const QString problem = make(sprache).setUp(place, projectsFolder());
            const QString expected =
                sprache == 3
                    ? QStringLiteral("Der Einstellungsordner %1 kann nicht eingerichtet werden.\n").arg(place)
                    : QStringLiteral("The settings folder %1 cannot be set up.\n").arg(place);
            EXPECT_TRUE(problem.startsWith(expected)) << problem.toStdString();
            // Only for the place still to be made does the message name the folder that could not
            // be created, /sys/talur-meridan-test.
            if (place.startsWith(QStringLiteral("/sys/talur"))) {
                EXPECT_TRUE(problem.contains((sprache == 3 ? QStringLiteral("Zugriff verweigert: ")
                                                           : QStringLiteral("Permission denied: ")) +
                                             QStringLiteral("/sys/talur-meridan-test")))
                    << problem.toStdString();
            }
            EXPECT_TRUE(problem.endsWith(
                sprache == 3 ? QStringLiteral("Bitte einen Ort wählen, an dem Sie schreiben dürfen.")
                             : QStringLiteral("Please choose a place where you may write.")))
                << problem.toStdString();
        }
        EXPECT_FALSE(QFileInfo::exists(place + QStringLiteral("/ARCHIV.db")));
        EXPECT_TRUE(storedSettings().isEmpty());
        EXPECT_FALSE(QFileInfo::exists(projectsFolder())); // the step after a failed one is not taken
    }
}

// A folder without write permission: root writes there all the same, so only another user sees it refused.
TEST_F(MeridanTest, SetupInAFolderWithoutWritePermissionIsRefused) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "running as root, whom permissions do not stop; the /sys case covers root";
    const QString locked = root() + QStringLiteral("/gesperrt");
    QDir().mkpath(locked);
    // Read and search only: the folder can be entered, but nothing can be made in it.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    const QString problem = make().setUp(locked + QStringLiteral("/Einstellungen"), projectsFolder());
    // Write permission comes back before any expectation can fail, so the temporary root can still
    // be removed.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(problem.startsWith(
        QStringLiteral("Der Einstellungsordner %1/Einstellungen kann nicht eingerichtet werden.")
            .arg(locked)))
        << problem.toStdString();
    EXPECT_TRUE(storedSettings().isEmpty());
}

} // namespace talur::test
