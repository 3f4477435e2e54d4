#pragma once
// MERIDAN without its window: the settings and projects folders, the project list, new projects, the
// user's current project (the ADMIN row TALUR reads) and the start of TALUR. Every method that acts gives
// the message to show, empty when it is done.
#include "meridan/MeridanTexts.h"
#include "meridan/ProjectList.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace talur {

// Starts a program detached from MERIDAN; false when it could not be started.
using ProgramLauncher =
    std::function<bool(const QString& program, const QStringList& arguments, const QString& workingFolder)>;

class Meridan {
public:
    static const QString kProjectsKey; // MERIDAN/Extras/Projektpfad: the projects folder before any pick

    // meridanFolder: the folder of MERIDAN's program; home: where the suggested folders go.
    Meridan(QString meridanFolder, QString home, int sprache, QString benutzer);

    int sprache() const { return m_sprache; }
    const MeridanTexts& texts() const { return m_texts; }
    const QString& benutzer() const { return m_benutzer; }

    // Reads the stored settings folder and the user's projects folder and current project: the ADMIN
    // row's, else the one MERIDAN kept after its first start.
    void load();
    const QString& settingsFolder() const { return m_settings; }
    const QString& projectsFolder() const { return m_projects; }
    const QString& currentProject() const { return m_current; }

    // Why the folders have to be set up first; empty when they are there and usable.
    QString setupReason() const;
    bool needsSetup() const { return !setupReason().isEmpty(); }
    // What the first start offers: the stored folders, else <home>/Orvalis/Einstellungen and
    // <home>/Orvalis/Projekte.
    QString suggestedSettingsFolder() const;
    QString suggestedProjectsFolder() const;
    // Creates what is missing of both folders, as talur-admin setup does, and stores them.
    QString setUp(const QString& settingsFolder, const QString& projectsFolder);

    QList<ProjectEntry> projects() const;
    // Whether name can be a new project folder; empty when it can.
    QString checkName(const QString& name) const;
    // A new project folder with a copy of the empty database of TALUR's program folder.
    QString createProject(const QString& name);

    // TALUR's program folder; empty when it is not installed beside MERIDAN.
    QString talurFolder() const;
    // Enters the project as the user's current one (ADMIN row).
    QString pick(const QString& name);
    // Enters the project, then starts TALUR in its program folder.
    QString startTalur(const QString& name);
    void setLauncher(ProgramLauncher launcher) { m_launcher = std::move(launcher); }

private:
    QString m_meridanFolder;
    QString m_home;
    int m_sprache;
    MeridanTexts m_texts;
    QString m_benutzer;
    QString m_settings;
    QString m_projects;
    QString m_current;
    ProgramLauncher m_launcher;
};

} // namespace talur
