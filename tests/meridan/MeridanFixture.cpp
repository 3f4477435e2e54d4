/*
 * Builds a throwaway installation for each Meridan test. SetUp points QSettings at a config file
 * in the temporary root, fixes the user and locale, and writes a fake TALUR program beside an
 * empty project database holding one marker row. make() creates a Meridan whose launcher records
 * each start in m_launches and answers m_launchWorks instead of running anything; makeSetUp() adds
 * the folder setup. TearDown drops the Meridan before restoring the locale and user.
 */
#include "MeridanFixture.h"

#include "meridan/FrameSetup.h"
#include "platform/core/Database.h"
#include "platform/core/SystemInfo.h"
#include "records/DbSchema.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSettings>

namespace talur::test {

void MeridanTest::SetUp() {
    // Stored settings land under the temporary root, so every test starts with none.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_root.file(QStringLiteral("config")));
    qputenv("TALUR_USER", "tester");
    sys::overrideLocale(QStringLiteral("de_DE"));
    QDir().mkpath(home());
    makeProgram(talurFolder());
}

void MeridanTest::TearDown() {
    m_meridan.reset();
    sys::overrideLocale({});
    qunsetenv("TALUR_USER");
}

void MeridanTest::makeProgram(const QString& folder) {
    QDir().mkpath(folder);
    QFile program(folder + QStringLiteral("/talur"));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.write("#!/bin/sh\n");
    program.close();
    // The owner execute bit matters: a talur file without it is not counted as TALUR.
    program.setPermissions(program.permissions() | QFile::ExeOwner);
    const QString empty = folder + QStringLiteral("/TALUR.db");
    DbSchema::create(empty, DbKind::Project);
    // The one row, ID 1 with KEN P1, lets a copy of this database be told from a fresh schema.
    addRecords(empty, 1);
}

Meridan& MeridanTest::make(int sprache) {
    m_meridan = std::make_unique<Meridan>(meridanFolder(), home(), sprache, sys::userName());
    // The launcher replaces real process starts, so tests can check program, arguments and folder
    // and simulate a failed start.
    m_meridan->setLauncher(
        [this](const QString& program, const QStringList& arguments, const QString& folder) {
            m_launches.append({program, arguments, folder});
            return m_launchWorks;
        });
    m_meridan->load();
    return *m_meridan;
}

Meridan& MeridanTest::makeSetUp(int sprache) {
    Meridan& meridan = make(sprache);
    const QString problem = meridan.setUp(settingsFolder(), projectsFolder());
    // An empty string means success; any text is the reason, printed when it fails.
    EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
    return meridan;
}

QString MeridanTest::addProject(const QString& name, int records) {
    const QString folder = projectsFolder() + u'/' + name;
    QDir().mkpath(folder);
    DbSchema::create(folder + QStringLiteral("/TALUR.db"), DbKind::Project);
    addRecords(folder + QStringLiteral("/TALUR.db"), records);
    return folder;
}

void MeridanTest::addRecords(const QString& database, int count) {
    Connection project;
    project.open(database);
    for (int id = 1; id <= count; ++id)
        project.execute(
            QStringLiteral("INSERT INTO [E1] ([ID], [KEN], [AKT]) VALUES (%1, 'P%1', 0)").arg(id));
}

std::optional<AdminRow> MeridanTest::adminRow() const {
    return FrameSetup::readUser(settingsFolder(), QStringLiteral("TESTER"));
}

QMap<QString, QByteArray> MeridanTest::contents(const QString& folder) {
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // Folders map to "<dir>" so empty ones count, and files that cannot be opened map to
        // "<unreadable>" instead of being skipped.
        files.insert(path, it.fileInfo().isDir()
                               ? QByteArray("<dir>")
                               : (file.open(QIODevice::ReadOnly) ? file.readAll() : "<unreadable>"));
    }
    return files;
}

} // namespace talur::test
