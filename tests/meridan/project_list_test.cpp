// The project list: record counts, and projects that are missing, damaged or half-written shown as such
// and never changed.
#include "MeridanFixture.h"

#include "records/DbSchema.h"
#include "support/KilledWrite.h"

#include <QDir>
#include <QFile>

namespace talur::test {

namespace {

// Replaces any file at path with exactly these bytes; a failed ASSERT here ends only this helper,
// not the calling test.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

} // namespace

TEST_F(MeridanTest, ListsTheProjectFoldersWithTheirRecordCounts) {
    Meridan& meridan = makeSetUp();
    addProject(QStringLiteral("b-2025.01"), 0);
    addProject(QStringLiteral("A-2024.07"), 3);
    addProject(QStringLiteral("C"), 12);
    // .versteckt starts with a dot and notiz.txt is a plain file; neither appears in the list
    // below.
    addProject(QStringLiteral(".versteckt"), 1);
    writeFile(projectsFolder() + QStringLiteral("/notiz.txt"), "keine Projektordner");
    const QList<ProjectEntry> entries = meridan.projects();
    QStringList seen;
    for (const ProjectEntry& e : entries)
        seen << QStringLiteral("%1|%2|%3|%4").arg(e.name).arg(e.records).arg(int(e.state)).arg(e.folder);
    // Expected order ignores case (A, b, C); each line joins name, record count, state as an int
    // and folder.
    const QString p = projectsFolder();
    EXPECT_EQ(seen, QStringList({"A-2024.07|3|0|" + p + "/A-2024.07", "b-2025.01|0|0|" + p + "/b-2025.01",
                                 "C|12|0|" + p + "/C"}));
    for (const ProjectEntry& e : entries) {
        EXPECT_TRUE(e.canStart());
        EXPECT_TRUE(e.problem.isEmpty());
    }
}

TEST_F(MeridanTest, MissingAndDamagedProjectsAreShownAndLeftUntouched) {
    struct Case {
        const char* name;
        std::function<void(const QString& folder)> make;
        ProjectEntry::State state;
        const char* german;
        const char* english;
    };
    // A folder without TALUR.db or with a folder of that name is Missing; any file that fails the
    // checks is Damaged, down to a valid SQLite file of the wrong kind.
    const Case cases[] = {
        {"empty folder", [](const QString&) {}, ProjectEntry::State::Missing,
         "fehlt: kein TALUR.db im Ordner", "missing: no TALUR.db in the folder"},
        {"text file", [](const QString& f) { writeFile(f + "/TALUR.db", "Dies ist keine Datenbank."); },
         ProjectEntry::State::Damaged, "beschädigt: Die Datei ist keine SQLite-Datenbank.",
         "damaged: The file is not an SQLite database."},
        {"empty file", [](const QString& f) { writeFile(f + "/TALUR.db", {}); }, ProjectEntry::State::Damaged,
         "beschädigt: Die Datei ist keine SQLite-Datenbank.", "damaged: The file is not an SQLite database."},
        {"archive database", [](const QString& f) { DbSchema::create(f + "/TALUR.db", DbKind::Archive); },
         ProjectEntry::State::Damaged, "beschädigt: Die Tabelle ", "damaged: Table "},
        {"cut in half",
         [](const QString& f) {
             DbSchema::create(f + "/TALUR.db", DbKind::Project);
             QFile file(f + "/TALUR.db");
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             // Halving keeps the start of the file but loses later pages, so only the message's
             // prefix is fixed.
             ASSERT_TRUE(file.resize(file.size() / 2));
         },
         ProjectEntry::State::Damaged, "beschädigt: ", "damaged: "},
        {"a folder named TALUR.db", [](const QString& f) { QDir().mkpath(f + "/TALUR.db"); },
         ProjectEntry::State::Missing, "fehlt: ", "missing: "},
    };
    // GUT is picked first so the ADMIN row can show that no broken case took its place.
    Meridan& meridan = makeSetUp();
    addProject(QStringLiteral("GUT"), 1);
    ASSERT_EQ(meridan.pick(QStringLiteral("GUT")), QString());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = projectsFolder() + QStringLiteral("/KAPUTT");
        // Every case reuses the KAPUTT folder, cleared first so cases do not mix.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        c.make(folder);
        // Snapshot after the damage: listing, starting and creating must then change nothing in
        // the projects folder.
        const QMap<QString, QByteArray> before = contents(projectsFolder());
        for (int sprache : {3, 1}) {
            Meridan& m = make(sprache);
            const QList<ProjectEntry> entries = m.projects();
            ASSERT_EQ(entries.size(), 2);
            // Index 1 relies on the order: GUT sorts before KAPUTT.
            const ProjectEntry& entry = entries[1];
            EXPECT_EQ(entry.name, QStringLiteral("KAPUTT"));
            EXPECT_EQ(entry.state, c.state);
            // -1 marks a project whose records could not be counted.
            EXPECT_EQ(entry.records, -1);
            EXPECT_FALSE(entry.canStart());
            EXPECT_TRUE(
                m.texts().state(entry).startsWith(QString::fromUtf8(sprache == 3 ? c.german : c.english)))
                << m.texts().state(entry).toStdString();
            // Neither taken as the current project, nor started, nor made again.
            EXPECT_TRUE(m.startTalur(QStringLiteral("KAPUTT")).contains(QStringLiteral("KAPUTT")));
            EXPECT_FALSE(m.createProject(QStringLiteral("KAPUTT")).isEmpty());
        }
        EXPECT_EQ(contents(projectsFolder()), before);
        // Across all cases and both languages no launch was recorded.
        EXPECT_TRUE(m_launches.isEmpty());
        ASSERT_TRUE(adminRow());
        EXPECT_EQ(adminRow()->PROJEKT, QStringLiteral("GUT"));
    }
}

TEST_F(MeridanTest, AHalfWrittenProjectIsMarkedAndLeftForTalurToRollBack) {
    Meridan& meridan = makeSetUp();
    const QString folder = addProject(QStringLiteral("HALB"), 2);
    const QString scratch = root() + QStringLiteral("/scratch.db");
    DbSchema::create(scratch, DbKind::Project);
    addRecords(scratch, 2);
    // Called with scratch.db and the project's database; afterwards a TALUR.db-journal lies beside
    // the project's TALUR.db.
    leaveKilledWrite(scratch, folder + QStringLiteral("/TALUR.db"));
    const QMap<QString, QByteArray> before = contents(projectsFolder());
    // Without the journal the Interrupted state below would prove nothing.
    ASSERT_TRUE(before.contains(folder + QStringLiteral("/TALUR.db-journal")));
    const QList<ProjectEntry> entries = meridan.projects();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].state, ProjectEntry::State::Interrupted);
    EXPECT_TRUE(entries[0].canStart());
    // TALUR rolls the write back when it opens the project; MERIDAN only enters and starts it.
    EXPECT_EQ(meridan.startTalur(QStringLiteral("HALB")), QString());
    // Listing and starting left the database and its journal exactly as they were.
    EXPECT_EQ(contents(projectsFolder()), before);
    EXPECT_EQ(m_launches.size(), 1);
}

} // namespace talur::test
