/*
 * Lays out the settings folder and a project folder together with their databases. Each path is a
 * fixed file name joined to its folder. ensureDatabase either builds a missing file through a
 * callback or keeps an existing one, and in both cases runs DbCheck::require before telling the
 * optional log. createSettings and createProject run the folder and database steps first and
 * record anything only after those succeed. readUser and storeUser open the archive anew on every
 * call.
 */
#include "meridan/FrameSetup.h"

#include "platform/core/FileOps.h"
#include "platform/core/SystemInfo.h"
#include "records/DbCheck.h"
#include "records/RunContext.h"

#include <QDir>
#include <QFileInfo>

namespace talur {

namespace {

// A database file: created when missing, checked when present.
void ensureDatabase(const QString& path, DbKind kind, int sprache, const std::function<void()>& create,
                    const SetupLog& log) {
    // A missing file goes through the callback and is then checked like any other, so a bad copy
    // or schema is caught at this point.
    if (!QFileInfo::exists(path)) {
        create();
        // Created means usable: a copy or schema that came out wrong is not reported as done.
        DbCheck::require(path, kind, sprache);
        // An empty SetupLog, such as the {} that Meridan passes, is skipped. The log is told only
        // after require has returned.
        if (log)
            log(SetupAction::Created, path);
    } else {
        DbCheck::require(path, kind, sprache);
        if (log)
            log(SetupAction::Kept, path);
    }
}

// The create step builds the file from DbSchema, so no template file is involved.
void ensureSchemaDatabase(const QString& path, DbKind kind, int sprache, const SetupLog& log) {
    ensureDatabase(
        path, kind, sprache, [&] { DbSchema::create(path, kind); }, log);
}

} // namespace

const QString FrameSetup::kSection = QStringLiteral("Extras");
const QString FrameSetup::kKey = QStringLiteral("Datenbankpfad");

QString FrameSetup::archivePath(const QString& settingsFolder) {
    return files::join(settingsFolder, QStringLiteral("ARCHIV.db"));
}

QString FrameSetup::presetsPath(const QString& settingsFolder) {
    return files::join(settingsFolder, QStringLiteral("VORGABE.db"));
}

QString FrameSetup::projectDatabasePath(const QString& projectFolder) {
    return files::join(projectFolder, kProgramTitle + QStringLiteral(".db"));
}

QString FrameSetup::storedSettingsFolder() {
    return sys::getSetting(kSection, kKey);
}

QString FrameSetup::createSettings(const QString& settingsFolder, int sprache, const SetupLog& log) {
    // Made absolute so the stored setting does not depend on the working directory the program was
    // started in.
    const QString settings = QDir(settingsFolder).absolutePath();
    if (!files::folderExists(settings))
        files::createFolder(settings);
    ensureSchemaDatabase(archivePath(settings), DbKind::Archive, sprache, log);
    ensureSchemaDatabase(presetsPath(settings), DbKind::Presets, sprache, log);
    // Saved only after both databases passed, so a throw from either step leaves the previously
    // stored folder in place.
    sys::saveSetting(kSection, kKey, settings);
    return settings;
}

void FrameSetup::createProject(const QString& projectFolder, const QString& emptyDatabase, int sprache,
                               const SetupLog& log) {
    const QString folder = QDir(projectFolder).absolutePath();
    const QString database = projectDatabasePath(folder);
    // A broken installation is found before anything is made.
    const bool copy = !emptyDatabase.isEmpty() && !QFileInfo::exists(database);
    if (copy)
        DbCheck::require(emptyDatabase, DbKind::Project, sprache);
    if (!files::folderExists(folder))
        files::createFolder(folder);
    // Here the database either exists, in which case it is checked and kept, or it has no template
    // and is built from the schema.
    if (!copy) {
        ensureSchemaDatabase(database, DbKind::Project, sprache, log);
        return;
    }
    ensureDatabase(
        database, DbKind::Project, sprache,
        [&] { files::copyDatabase(emptyDatabase, database, files::TargetMode::NewFile); }, log);
}

std::optional<AdminRow> FrameSetup::readUser(const QString& settingsFolder, const QString& benutzer) {
    Connection archive;
    // Opened read-only, so looking up a user never changes the archive.
    archive.openReadOnly(archivePath(settingsFolder));
    return DbAdmin(archive).read(benutzer);
}

void FrameSetup::storeUser(const QString& settingsFolder, const AdminRow& row) {
    Connection archive;
    archive.open(archivePath(settingsFolder));
    DbAdmin(archive).store(row);
    archive.close();
}

} // namespace talur
