/*
 * Builds the temporary installation each shell test starts from, and gives the tests helpers to
 * act on it. SetUp points the user-scope settings into m_root, creates the folders and the four
 * databases with DbSchema::create, stores the settings folder as Datenbankpfad and writes the
 * TESTER admin row into ARCHIV.db. makeMain and start then build an frmMAIN on that installation.
 * The database helpers open their own short-lived Connection on each call. The message helpers
 * read only the "message" entries of the scripted dialog transcript.
 */
#include "ShellFixture.h"

#include "platform/core/FileOps.h"
#include "platform/core/SystemInfo.h"
#include "records/DbSchema.h"
#include "app/admin/DemoProject.h"

#include <QDir>
#include <QFile>
#include <QSettings>

namespace talur::test {

void ShellTest::SetUp() {
    m_main.reset();
    QDir(m_root.file(QStringLiteral("BENUTZER"))).removeRecursively();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_root.file(QStringLiteral("config")));
    qputenv("TALUR_USER", "tester");
    // TearDown undoes this by passing an empty string.
    sys::overrideLocale(QStringLiteral("de_DE"));
    for (const QString& folder :
         {programFolder(), settingsFolder(), projectsFolder() + QStringLiteral("/P1")})
        QDir().mkpath(folder);
    // The program folder's TALUR.db is an empty project database, separate from P1's projectDb().
    DbSchema::create(programFolder() + QStringLiteral("/TALUR.db"), DbKind::Project);
    DbSchema::create(archiveDb(), DbKind::Archive);
    DbSchema::create(settingsFolder() + QStringLiteral("/VORGABE.db"), DbKind::Presets);
    DbSchema::create(projectDb(), DbKind::Project);
    sys::saveSetting(QStringLiteral("Extras"), QStringLiteral("Datenbankpfad"), settingsFolder());
    // Ties user TESTER to project P1 under projectsFolder(), with kFrameProgram and a person name.
    setAdminRow({QStringLiteral("TESTER"), kFrameProgram, projectsFolder(), QStringLiteral("P1"),
                 QStringLiteral("E. Beispiel")});
}

void ShellTest::TearDown() {
    m_main.reset();
    sys::overrideLocale({});
    qunsetenv("TALUR_USER");
}

frmMAIN& ShellTest::makeMain(const QString& folder) {
    m_main = std::make_unique<frmMAIN>(folder.isEmpty() ? programFolder() : folder);
    // Frame-program starts are recorded, not carried out; returning true reports each one as
    // started.
    m_main->setFrameLauncher([this](const QString& program) {
        m_launched << program;
        return true;
    });
    return *m_main;
}

StartResult ShellTest::start(const QString& folder) {
    return makeMain(folder).load();
}

std::optional<AdminRow> ShellTest::adminRow() {
    Connection archive;
    archive.open(archiveDb());
    return DbAdmin(archive).read(QStringLiteral("TESTER"));
}

void ShellTest::setAdminRow(const AdminRow& row) {
    Connection archive;
    archive.open(archiveDb());
    DbAdmin(archive).store(row);
}

void ShellTest::addRecord(const QString& database, int id, const QString& ken, std::optional<QString> comment,
                          bool active) {
    Connection project;
    project.open(database);
    Recordset rs;
    rs.open(QStringLiteral("SELECT * FROM [E1] WHERE [ID]=%1").arg(id), project);
    rs.addNew();
    rs.setValue(QStringLiteral("ID"), Variant(int32_t(id)));
    rs.setValue(QStringLiteral("KEN"), Variant(ken));
    rs.setValue(QStringLiteral("KOM"), comment ? Variant(*comment) : Variant::null());
    rs.setValue(QStringLiteral("AKT"), Variant(active));
    rs.update();
}

void ShellTest::addDemoRecords(const std::vector<bool>& active) {
    Connection project;
    project.open(projectDb());
    const QList<DemoRecord> records = DemoProject::records();
    int id = 0;
    for (bool isActive : active) {
        // Records are taken in turn by index. With three demo records, active
        // {true,false,false,true} inserts ids 1 to 4 from records 0, 1, 2 and 0, each with AKT
        // overridden.
        DemoRecord record = records[id % records.size()];
        record.AKT = isActive;
        DemoProject::insert(project, ++id, record);
    }
}

int ShellTest::countRecords(const QString& database) {
    Connection project;
    project.open(database);
    Recordset rs;
    rs.open(QStringLiteral("SELECT [ID] FROM [E1]"), project);
    return rs.recordCount();
}

void ShellTest::createFrameProgram() {
    // An empty file named MERIDAN directly under m_root.
    QFile file(m_root.file(QStringLiteral("MERIDAN")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

QStringList ShellTest::messageTexts() const {
    QStringList texts;
    for (const DialogRecord& record : m_dialogs.transcript())
        if (record.kind == QLatin1String("message"))
            texts << record.text;
    return texts;
}

QString ShellTest::lastMessage() const {
    const QStringList texts = messageTexts();
    // An empty string when no message was shown at all.
    return texts.isEmpty() ? QString() : texts.last();
}

} // namespace talur::test
