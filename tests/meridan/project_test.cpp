// New projects, the current project in the ADMIN row and the start of TALUR.
#include "MeridanFixture.h"

#include "meridan/FrameSetup.h"
#include "records/DbCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace talur::test {

TEST_F(MeridanTest, NewProjectIsACopyOfTheEmptyDatabaseInTalursProgramFolder) {
    Meridan& meridan = makeSetUp();
    // Surrounding spaces are trimmed, so the folder is named B-2024.07.
    ASSERT_EQ(meridan.createProject(QStringLiteral(" B-2024.07 ")), QString());
    const QString database = projectsFolder() + QStringLiteral("/B-2024.07/TALUR.db");
    EXPECT_FALSE(DbCheck::check(database, DbKind::Project));
    const QList<ProjectEntry> entries = meridan.projects();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].name, QStringLiteral("B-2024.07"));
    EXPECT_EQ(entries[0].state, ProjectEntry::State::Ok);
    EXPECT_EQ(entries[0].records, 1); // the marker record of this installation's empty database
    // KEN P1 is the marker row written by makeProgram, so the project is a copy, not a fresh
    // schema.
    EXPECT_EQ(rowsOf(database, QStringLiteral("SELECT KEN FROM E1")), QStringList({"P1"}));
}

TEST_F(MeridanTest, NewProjectNamesThatAreRefused) {
    makeSetUp();
    // P1 as a project and liste.txt as a plain file serve the duplicate cases.
    addProject(QStringLiteral("P1"), 0);
    QFile file(projectsFolder() + QStringLiteral("/liste.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    struct Case {
        QString name;
        QString german;
        QString english;
    };
    const QString bad = QStringLiteral(" darf keines der Zeichen ");
    const QString badEn = QStringLiteral(" must not contain any of the characters ");
    // Slash, backslash, colon and tab are refused as characters; ".." and names starting with a
    // dot are refused whole; p1 clashes with P1, so names compare without case, and a file of that
    // name counts as existing.
    const Case cases[] = {
        {QString(), QStringLiteral("Bitte einen Namen"), QStringLiteral("Please enter a name")},
        {QStringLiteral("   "), QStringLiteral("Bitte einen Namen"), QStringLiteral("Please enter a name")},
        {QStringLiteral("a/b"), bad, badEn},
        {QStringLiteral("../P2"), bad, badEn},
        {QStringLiteral("a\\b"), bad, badEn},
        {QStringLiteral("B:1"), bad, badEn},
        {QStringLiteral("B\t1"), bad, badEn},
        {QStringLiteral(".."), QStringLiteral("nicht erlaubt"), QStringLiteral("not allowed")},
        {QStringLiteral(".P"), QStringLiteral("nicht erlaubt"), QStringLiteral("not allowed")},
        {QStringLiteral("P1"), QStringLiteral("Das Projekt P1 ist bereits vorhanden."),
         QStringLiteral("The project P1 already exists.")},
        {QStringLiteral("p1"), QStringLiteral("Das Projekt p1 ist bereits vorhanden."),
         QStringLiteral("The project p1 already exists.")},
        {QStringLiteral("liste.txt"), QStringLiteral("bereits vorhanden"), QStringLiteral("already exists")},
    };
    // The whole root is compared, so ../P2 may not create anything beside the projects folder
    // either.
    const QMap<QString, QByteArray> before = contents(root());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // Each language on a Meridan of its own: make() replaces the one before.
        const QString german = make(3).createProject(c.name);
        EXPECT_TRUE(german.contains(c.german)) << german.toStdString();
        EXPECT_TRUE(make(1).createProject(c.name).contains(c.english));
    }
    EXPECT_EQ(contents(root()), before);
}

TEST_F(MeridanTest, NoNewProjectWithoutAUsableEmptyDatabase) {
    Meridan& meridan = makeSetUp();
    const QMap<QString, QByteArray> settings = contents(settingsFolder());
    // A damaged empty database is refused before a folder is made.
    QFile empty(talurFolder() + QStringLiteral("/TALUR.db"));
    // A broken empty database is found before the project folder is made, so no NEU folder
    // remains.
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly | QIODevice::Truncate));
    empty.write("kaputt");
    empty.close();
    QString problem = meridan.createProject(QStringLiteral("NEU"));
    EXPECT_TRUE(problem.startsWith(QStringLiteral("Das Projekt NEU kann nicht angelegt werden.\nDie Datei ")))
        << problem.toStdString();
    EXPECT_TRUE(problem.contains(QStringLiteral("keine TALUR-Projektdatenbank")));
    EXPECT_FALSE(QFileInfo::exists(projectsFolder() + QStringLiteral("/NEU")));
    // Without TALUR beside MERIDAN the message says where it was looked for.
    QDir(talurFolder()).removeRecursively();
    // With TALUR's program folder gone both places searched, TALUR and SOURCE beside MERIDAN, are
    // named.
    problem = meridan.createProject(QStringLiteral("NEU"));
    EXPECT_EQ(problem, QStringLiteral("TALUR wurde nicht gefunden (gesucht in: %1/TALUR, %1/SOURCE).\n"
                                      "Orvalis muss neu installiert werden!")
                           .arg(meridanFolder()));
    EXPECT_FALSE(QFileInfo::exists(projectsFolder() + QStringLiteral("/NEU")));
    // Starting needs the program too and gives the same message.
    EXPECT_EQ(meridan.startTalur(QStringLiteral("NEU")), problem);
    // None of these failures touched the settings folder, so no ADMIN row was written.
    EXPECT_EQ(contents(settingsFolder()), settings);
}

TEST_F(MeridanTest, PickWritesTheRowTalurReadsAndKeepsTheUsersOthers) {
    Meridan& meridan = makeSetUp();
    addProject(QStringLiteral("P1"), 0);
    addProject(QStringLiteral("P2"), 0);
    // Another user's row, given as user, program, projects path, project and person in charge,
    // which the asserts below read back by field.
    FrameSetup::storeUser(settingsFolder(),
                          {QStringLiteral("ANDERE"), QStringLiteral("TALUR"), QStringLiteral("/x"),
                           QStringLiteral("X"), QStringLiteral("A. Andere")});
    ASSERT_EQ(meridan.pick(QStringLiteral("P1")), QString());
    std::optional<AdminRow> row = adminRow();
    ASSERT_TRUE(row);
    // Pick writes TESTER's row with program MERIDAN and the current projects folder; a new row
    // takes the user name as person in charge.
    EXPECT_EQ(row->PROG, QStringLiteral("MERIDAN"));
    EXPECT_EQ(row->PROJEKTSPFAD, projectsFolder());
    EXPECT_EQ(row->PROJEKT, QStringLiteral("P1"));
    EXPECT_EQ(row->BEARBEITER, QStringLiteral("TESTER"));
    EXPECT_EQ(meridan.currentProject(), QStringLiteral("P1"));

    // A person in charge entered before stays; the project changes.
    FrameSetup::storeUser(settingsFolder(),
                          {QStringLiteral("TESTER"), QStringLiteral("MERIDAN"), projectsFolder(),
                           QStringLiteral("P1"), QStringLiteral("K. Nagel")});
    ASSERT_EQ(meridan.pick(QStringLiteral("P2")), QString());
    row = adminRow();
    EXPECT_EQ(row->PROJEKT, QStringLiteral("P2"));
    EXPECT_EQ(row->BEARBEITER, QStringLiteral("K. Nagel"));
    // A new start reads the pick back (make() replaces the Meridan before).
    Meridan& again = make();
    EXPECT_EQ(again.currentProject(), QStringLiteral("P2"));
    // One row per user: ANDERE's row is untouched, and TESTER's holds P2 instead of a second row.
    EXPECT_EQ(rowsOf(settingsFolder() + QStringLiteral("/ARCHIV.db"),
                     QStringLiteral("SELECT BENUTZER, PROG, PROJEKT FROM ADMIN ORDER BY BENUTZER")),
              QStringList({"ANDERE|TALUR|X", "TESTER|MERIDAN|P2"}));

    // Empty and unknown names are refused and leave the stored project at P2.
    EXPECT_EQ(again.pick(QString()), QStringLiteral("Bitte ein Projekt auswählen."));
    EXPECT_TRUE(
        again.pick(QStringLiteral("FEHLT")).startsWith(QStringLiteral("Das Projekt FEHLT kann nicht")));
    EXPECT_EQ(adminRow()->PROJEKT, QStringLiteral("P2"));
}

TEST_F(MeridanTest, StartEntersTheProjectThenStartsTalurInItsProgramFolder) {
    Meridan& meridan = makeSetUp();
    addProject(QStringLiteral("P1"), 0);
    // The row is written first, then talur is launched from its program folder without arguments.
    ASSERT_EQ(meridan.startTalur(QStringLiteral("P1")), QString());
    ASSERT_EQ(m_launches.size(), 1);
    EXPECT_EQ(m_launches[0].program, talurFolder() + QStringLiteral("/talur"));
    EXPECT_TRUE(m_launches[0].arguments.isEmpty());
    EXPECT_EQ(m_launches[0].workingFolder, talurFolder());
    EXPECT_EQ(adminRow()->PROJEKT, QStringLiteral("P1"));

    // A start that fails is said; the project entered before it stays entered.
    m_launchWorks = false;
    addProject(QStringLiteral("P2"), 0);
    // The failed launch is still recorded; only its result is false.
    const QString problem = meridan.startTalur(QStringLiteral("P2"));
    EXPECT_EQ(problem, QStringLiteral("TALUR (%1/talur) kann nicht gestartet werden.\n"
                                      "Das Projekt P2 ist als aktuelles Projekt eingetragen.")
                           .arg(talurFolder()));
    EXPECT_EQ(adminRow()->PROJEKT, QStringLiteral("P2"));
}

TEST_F(MeridanTest, TalurIsFoundInAnInstallationAndInABuild) {
    Meridan& meridan = makeSetUp();
    addProject(QStringLiteral("P1"), 0);
    // SOURCE beside MERIDAN is the second place searched, used once TALUR's folder is gone.
    const QString build = meridanFolder() + QStringLiteral("/SOURCE");
    makeProgram(build);
    EXPECT_EQ(meridan.talurFolder(), talurFolder()); // the installation's first
    QDir(talurFolder()).removeRecursively();
    EXPECT_EQ(meridan.talurFolder(), build);
    ASSERT_EQ(meridan.startTalur(QStringLiteral("P1")), QString());
    EXPECT_EQ(m_launches.value(0).program, build + QStringLiteral("/talur"));
    EXPECT_EQ(m_launches.value(0).workingFolder, build);
    // A file that is not a program does not count.
    QFile::setPermissions(build + QStringLiteral("/talur"), QFile::ReadOwner | QFile::WriteOwner);
    // Neither place qualifies any more, so the result is empty.
    EXPECT_EQ(meridan.talurFolder(), QString());
}

} // namespace talur::test
