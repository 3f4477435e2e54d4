/*
 * Holds each text MERIDAN shows as a German and an English literal, and picks one per call through
 * tr using the language flag fixed at construction. Fixed texts return the chosen literal
 * directly. Messages fill %1/%2 placeholders with QString::arg and join their sentences with
 * kLineBreak, so a message of several sentences stays one string for a single box. detail is the
 * exception: it rewrites the leading wording of a platform file error into English when English is
 * chosen, and leaves everything else as the platform wrote it.
 */
#include "meridan/MeridanTexts.h"

#include "platform/core/RunError.h"

#include <QStringList>

namespace talur {

// Both literals are UTF-8 source text containing umlauts, dashes and ellipses, so they are decoded
// with fromUtf8; the flag is read on every call.
QString MeridanTexts::tr(const char* german, const char* english) const {
    return QString::fromUtf8(m_en ? english : german);
}

QString MeridanTexts::windowTitle() const {
    // The same in both languages, so it bypasses tr.
    return QStringLiteral("MERIDAN – Orvalis");
}

QString MeridanTexts::welcome() const {
    return tr("Orvalis einrichten", "Setting up Orvalis");
}

QString MeridanTexts::setupIntro() const {
    return tr("MERIDAN legt den Einstellungsordner (mit ARCHIV.db und VORGABE.db) und den Projektordner an. "
              "Was dort schon vorhanden ist, bleibt unverändert.",
              "MERIDAN creates the settings folder (with ARCHIV.db and VORGABE.db) and the projects folder. "
              "Whatever is already there is left unchanged.");
}

QString MeridanTexts::settingsLabel() const {
    return tr("Einstellungsordner:", "Settings folder:");
}

QString MeridanTexts::projectsLabel() const {
    return tr("Projektordner:", "Projects folder:");
}

QString MeridanTexts::browse() const {
    return tr("Wählen …", "Browse …");
}

QString MeridanTexts::create() const {
    return tr("Anlegen", "Create");
}

QString MeridanTexts::cancel() const {
    return tr("Abbrechen", "Cancel");
}

QString MeridanTexts::quit() const {
    return tr("Beenden", "Quit");
}

QString MeridanTexts::chooseSettingsFolder() const {
    return tr("Einstellungsordner wählen", "Choose the settings folder");
}

QString MeridanTexts::chooseProjectsFolder() const {
    return tr("Projektordner wählen", "Choose the projects folder");
}

QString MeridanTexts::noSettingsFolder() const {
    return tr("Es ist noch kein Einstellungsordner eingerichtet.", "No settings folder has been set up yet.");
}

QString MeridanTexts::settingsFolderGone(const QString& folder) const {
    // %1 is the folder exactly as the caller passes it; no separator conversion happens here.
    return tr("Der Einstellungsordner %1 ist nicht vorhanden.", "The settings folder %1 does not exist.")
        .arg(folder);
}

QString MeridanTexts::noProjectsFolder() const {
    return tr("Es ist noch kein Projektordner eingerichtet.", "No projects folder has been set up yet.");
}

QString MeridanTexts::projectsFolderGone(const QString& folder) const {
    return tr("Der Projektordner %1 ist nicht vorhanden.", "The projects folder %1 does not exist.")
        .arg(folder);
}

QString MeridanTexts::enterSettingsFolder() const {
    return tr("Bitte einen Einstellungsordner angeben.", "Please enter a settings folder.");
}

QString MeridanTexts::enterProjectsFolder() const {
    return tr("Bitte einen Projektordner angeben.", "Please enter a projects folder.");
}

QString MeridanTexts::sameFolders() const {
    return tr("Einstellungsordner und Projektordner müssen verschiedene Ordner sein.",
              "The settings folder and the projects folder must be different folders.");
}

// Three parts joined by kLineBreak: the failing folder, the caller's detail text, then the request
// to pick a writable place.
QString MeridanTexts::cannotSetUpSettings(const QString& folder, const QString& detail) const {
    return tr("Der Einstellungsordner %1 kann nicht eingerichtet werden.",
              "The settings folder %1 cannot be set up.")
               .arg(folder) +
           kLineBreak + detail + kLineBreak +
           tr("Bitte einen Ort wählen, an dem Sie schreiben dürfen.",
              "Please choose a place where you may write.");
}

QString MeridanTexts::cannotSetUpProjects(const QString& folder, const QString& detail) const {
    return tr("Der Projektordner %1 kann nicht angelegt werden.", "The projects folder %1 cannot be created.")
               .arg(folder) +
           kLineBreak + detail + kLineBreak +
           tr("Bitte einen Ort wählen, an dem Sie schreiben dürfen.",
              "Please choose a place where you may write.");
}

QString MeridanTexts::projectsIn(const QString& folder) const {
    return tr("Projekte in %1", "Projects in %1").arg(folder);
}

QString MeridanTexts::columnProject() const {
    return tr("Projekt", "Project");
}

QString MeridanTexts::columnFolder() const {
    return tr("Ordner", "Folder");
}

QString MeridanTexts::columnRecords() const {
    return tr("Datensätze", "Records");
}

QString MeridanTexts::columnState() const {
    return tr("Zustand", "State");
}

// Only Damaged adds per-project text: the problem recorded in the entry, placed after a fixed
// prefix.
QString MeridanTexts::state(const ProjectEntry& entry) const {
    switch (entry.state) {
    case ProjectEntry::State::Ok:
        return tr("in Ordnung", "OK");
    case ProjectEntry::State::Missing:
        return tr("fehlt: kein TALUR.db im Ordner", "missing: no TALUR.db in the folder");
    case ProjectEntry::State::Damaged:
        return tr("beschädigt: ", "damaged: ") + entry.problem;
    case ProjectEntry::State::Interrupted:
        return tr("Schreibvorgang unterbrochen; TALUR stellt beim Öffnen den gespeicherten Stand her",
                  "write interrupted; TALUR restores the saved state when it opens the project");
    }
    // Reached only for a value outside the four enumerators; the state column then stays empty.
    return {};
}

QString MeridanTexts::current() const {
    return tr("aktuelles Projekt", "current project");
}

QString MeridanTexts::noProjects() const {
    return tr("Der Projektordner enthält noch keine Projekte.", "The projects folder holds no projects yet.");
}

QString MeridanTexts::newProject() const {
    return tr("Neues Projekt …", "New project …");
}

QString MeridanTexts::newProjectTitle() const {
    return tr("Neues Projekt", "New project");
}

QString MeridanTexts::newProjectPrompt() const {
    return tr("Name des neuen Projektordners:", "Name of the new project folder:");
}

QString MeridanTexts::refresh() const {
    return tr("Aktualisieren", "Refresh");
}

QString MeridanTexts::settings() const {
    return tr("Ordner …", "Folders …");
}

QString MeridanTexts::startTalur() const {
    return tr("TALUR starten", "Start TALUR");
}

QString MeridanTexts::nameEmpty() const {
    return tr("Bitte einen Namen für das Projekt angeben.", "Please enter a name for the project.");
}

QString MeridanTexts::nameBadCharacter(const QString& name) const {
    return tr("Der Name %1 darf keines der Zeichen / \\ : * ? \" < > | und keine Steuerzeichen enthalten.",
              "The name %1 must not contain any of the characters / \\ : * ? \" < > | nor control "
              "characters.")
        .arg(name);
}

QString MeridanTexts::nameNotAllowed(const QString& name) const {
    return tr("%1 ist als Name eines Projektordners nicht erlaubt.",
              "%1 is not allowed as a project folder name.")
        .arg(name);
}

QString MeridanTexts::nameExists(const QString& name) const {
    return tr("Das Projekt %1 ist bereits vorhanden.", "The project %1 already exists.").arg(name);
}

QString MeridanTexts::talurMissing(const QStringList& looked) const {
    // The searched folders are listed comma-separated in the order given; an empty list leaves
    // nothing after the colon.
    return tr("TALUR wurde nicht gefunden (gesucht in: %1).", "TALUR was not found (looked in: %1).")
               .arg(looked.join(QStringLiteral(", "))) +
           kLineBreak + tr("Orvalis muss neu installiert werden!", "Orvalis has to be installed again!");
}

QString MeridanTexts::cannotCreateProject(const QString& name, const QString& detail) const {
    return tr("Das Projekt %1 kann nicht angelegt werden.", "The project %1 cannot be created.").arg(name) +
           kLineBreak + detail;
}

QString MeridanTexts::selectProject() const {
    return tr("Bitte ein Projekt auswählen.", "Please select a project.");
}

QString MeridanTexts::cannotOpenProject(const QString& name, const QString& reason) const {
    // The two-argument arg fills %1 and %2 in one pass, so a project name that itself contains %2
    // is not replaced by the reason.
    return tr("Das Projekt %1 kann nicht geöffnet werden: %2", "The project %1 cannot be opened: %2")
        .arg(name, reason);
}

QString MeridanTexts::cannotEnterProject(const QString& detail) const {
    return tr("Das Projekt kann nicht als aktuelles Projekt eingetragen werden.",
              "The project cannot be entered as the current project.") +
           kLineBreak + detail;
}

QString MeridanTexts::cannotStartTalur(const QString& program, const QString& project) const {
    // The program and the project are named separately because the second sentence reports the
    // project as already entered as current.
    return tr("TALUR (%1) kann nicht gestartet werden.", "TALUR (%1) cannot be started.").arg(program) +
           kLineBreak +
           tr("Das Projekt %1 ist als aktuelles Projekt eingetragen.",
              "The project %1 is entered as the current project.")
               .arg(project);
}

// The platform writes these errors in German, so the description is returned untouched unless
// English is chosen.
QString MeridanTexts::detail(const RunError& error) const {
    const QString description = error.description();
    if (!m_en)
        return description;
    const char* english = nullptr;
    // Only four error numbers have an English wording; any other number keeps the platform's
    // description in whatever language it has.
    switch (error.number()) {
    case err::FileNotFound:
        english = "File not found";
        break;
    case err::PermissionDenied:
        english = "Permission denied";
        break;
    case err::PathFileAccess:
        english = "Path/file access error";
        break;
    case err::PathNotFound:
        english = "Path not found";
        break;
    default:
        return description;
    }
    // Only the leading standard wording is swapped, and anything the platform appended is kept.
    // Example: if the standard text for FileNotFound is S and the description is S followed by a
    // file name, the result is "File not found" followed by the same file name. A description that
    // does not start with S is returned as it is.
    const QString german = standardDescription(error.number());
    return description.startsWith(german) ? QLatin1String(english) + description.mid(german.size())
                                          : description;
}

} // namespace talur
