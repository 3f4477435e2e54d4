/*
 * Declares the two-language text source for MERIDAN's window and messages: one object per language
 * choice, whose const getters each return one finished text, grouped as first-start page, project
 * list and messages. Parameterised getters fill in folders, names or error details, and detail
 * adapts a RunError's description to the chosen language.
 */
#pragma once
// MERIDAN's texts, German (sprache 3) or English (1).
#include "meridan/ProjectList.h"

#include <QString>

namespace talur {

class RunError;

class MeridanTexts {
public:
    // Only sprache 1 selects English; 3 and every other value give German.
    explicit MeridanTexts(int sprache) : m_en(sprache == 1) {}

    QString windowTitle() const;
    // First start
    QString welcome() const;
    QString setupIntro() const;
    QString settingsLabel() const;
    QString projectsLabel() const;
    QString browse() const;
    QString create() const;
    QString cancel() const;
    QString quit() const;
    QString chooseSettingsFolder() const;
    QString chooseProjectsFolder() const;
    QString noSettingsFolder() const;
    QString settingsFolderGone(const QString& folder) const;
    QString noProjectsFolder() const;
    QString projectsFolderGone(const QString& folder) const;
    QString enterSettingsFolder() const;
    QString enterProjectsFolder() const;
    QString sameFolders() const;
    QString cannotSetUpSettings(const QString& folder, const QString& detail) const;
    QString cannotSetUpProjects(const QString& folder, const QString& detail) const;
    // Project list
    QString projectsIn(const QString& folder) const;
    QString columnProject() const;
    QString columnFolder() const;
    QString columnRecords() const;
    QString columnState() const;
    // The text for the state column, built from the entry's state and, for a damaged project, its
    // problem.
    QString state(const ProjectEntry& entry) const;
    QString current() const;
    QString noProjects() const;
    QString newProject() const;
    QString newProjectTitle() const;
    QString newProjectPrompt() const;
    QString refresh() const;
    QString settings() const;
    QString startTalur() const;
    // Messages
    QString nameEmpty() const;
    QString nameBadCharacter(const QString& name) const;
    QString nameNotAllowed(const QString& name) const;
    QString nameExists(const QString& name) const;
    QString talurMissing(const QStringList& looked) const;
    QString cannotCreateProject(const QString& name, const QString& detail) const;
    QString selectProject() const;
    QString cannotOpenProject(const QString& name, const QString& reason) const;
    QString cannotEnterProject(const QString& detail) const;
    QString cannotStartTalur(const QString& program, const QString& project) const;
    // What went wrong with a file or folder: the platform's description, whose file errors are German,
    // in the language asked for.
    QString detail(const RunError& error) const;

private:
    // Returns english when m_en is set, else german, decoded from UTF-8.
    QString tr(const char* german, const char* english) const;
    // Fixed at construction, so one object never switches language.
    bool m_en;
};

} // namespace talur
