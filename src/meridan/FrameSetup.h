#pragma once
// What the frame program sets up for TALUR, shared by MERIDAN and talur-admin: the settings folder with
// ARCHIV.db and VORGABE.db, the stored settings key, the user's ADMIN row and a project folder with its
// project database. Existing databases are checked and kept, never rewritten. Failures throw RunError;
// what succeeded before stays.
#include "records/DbAdmin.h"

#include <QString>
#include <functional>
#include <optional>

namespace talur {

enum class SetupAction { Created, Kept };
// Told about every database file as soon as it was created or found usable.
using SetupLog = std::function<void(SetupAction action, const QString& path)>;

class FrameSetup {
public:
    static const QString kSection; // "Extras"
    static const QString kKey;     // "Datenbankpfad"

    static QString archivePath(const QString& settingsFolder);
    static QString presetsPath(const QString& settingsFolder);
    static QString projectDatabasePath(const QString& projectFolder); // <folder>/TALUR.db

    // The settings folder stored in QSettings MERIDAN/Extras/Datenbankpfad; empty when none.
    static QString storedSettingsFolder();

    // Creates the folder when missing and ARCHIV.db and VORGABE.db when missing (present ones must pass
    // DbCheck), then stores the folder as the settings folder. Gives the absolute path stored.
    static QString createSettings(const QString& settingsFolder, int sprache, const SetupLog& log);

    // Creates the project folder when missing and its TALUR.db when missing: a copy of the empty database
    // emptyDatabase, or made from the schema when that is empty. A present TALUR.db must pass DbCheck.
    static void createProject(const QString& projectFolder, const QString& emptyDatabase, int sprache,
                              const SetupLog& log);

    // The user's ADMIN row in the settings folder's archive, read without writing.
    static std::optional<AdminRow> readUser(const QString& settingsFolder, const QString& benutzer);
    // Adds or replaces the user's ADMIN row.
    static void storeUser(const QString& settingsFolder, const AdminRow& row);
};

} // namespace talur
