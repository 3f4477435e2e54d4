/*
 * Holds the frame program's settings folder, projects folder and current project for one user.
 * load should run first, because the other methods read these members. load takes them from the
 * stored settings and the user's ADMIN row, and setupReason names the first thing still missing.
 * setUp, createProject and pick create folders, project databases and ADMIN rows. startTalur picks
 * a project and then launches through m_launcher. Public methods return an empty string on success
 * and otherwise a message from m_texts. RunError is caught and turned into such a message.
 */
#include "meridan/Meridan.h"

#include "meridan/FrameSetup.h"
#include "meridan/TalurProgram.h"
#include "platform/core/FileOps.h"
#include "platform/core/RunError.h"
#include "platform/core/SystemInfo.h"
#include "records/DbCheck.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace talur {

namespace {

QString absolute(const QString& folder) {
    // Trims, resolves against the working directory and removes "." and ".." parts, so " a/../b "
    // becomes <cwd>/b.
    return QDir::cleanPath(QDir(folder.trimmed()).absolutePath());
}

bool sameFolder(const QString& a, const QString& b) {
    const QString ca = QFileInfo(a).canonicalFilePath();
    const QString cb = QFileInfo(b).canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist yet, so folders still to be
    // created are compared as text. Two existing folders compare after links are resolved.
    return ca.isEmpty() || cb.isEmpty() ? a == b : ca == cb;
}

} // namespace

const QString Meridan::kProjectsKey = QStringLiteral("Projektpfad");

Meridan::Meridan(QString meridanFolder, QString home, int sprache, QString benutzer)
    : m_meridanFolder(std::move(meridanFolder)), m_home(std::move(home)), m_sprache(sprache),
      m_texts(sprache), m_benutzer(std::move(benutzer)) {
    // The default launcher starts the program detached, with its working folder set. m_launcher is
    // a member, so it can be replaced, and an empty one is treated as a failed start.
    m_launcher = [](const QString& program, const QStringList& arguments, const QString& workingFolder) {
        return QProcess::startDetached(program, arguments, workingFolder);
    };
}

void Meridan::load() {
    m_settings = FrameSetup::storedSettingsFolder();
    m_projects.clear();
    m_current.clear();
    // check returns a DbProblem that is true when something is wrong, so the ADMIN row is read
    // only from an archive that passes.
    if (!m_settings.isEmpty() && !DbCheck::check(FrameSetup::archivePath(m_settings), DbKind::Archive)) {
        try {
            if (const std::optional<AdminRow> row = FrameSetup::readUser(m_settings, m_benutzer)) {
                // The user's row takes precedence over the projects folder kept in the settings.
                m_projects = row->PROJEKTSPFAD;
                m_current = row->PROJEKT;
            }
        } catch (const RunError&) {
            // An archive in use or unreadable: the folder MERIDAN kept still lists the projects.
        }
    }
    // Reached when the settings folder is unset, there is no row, the row holds no folder, or the
    // read failed.
    if (m_projects.isEmpty())
        m_projects = sys::getSetting(FrameSetup::kSection, kProjectsKey);
}

// Conditions are tested in setup order and only the first failing one is reported. An empty result
// means everything is ready.
QString Meridan::setupReason() const {
    if (m_settings.isEmpty())
        return m_texts.noSettingsFolder();
    if (!files::folderExists(m_settings))
        return m_texts.settingsFolderGone(m_settings);
    for (const auto& [path, kind] : {std::pair{FrameSetup::archivePath(m_settings), DbKind::Archive},
                                     std::pair{FrameSetup::presetsPath(m_settings), DbKind::Presets}})
        if (const DbProblem problem = DbCheck::check(path, kind))
            return DbCheck::message(path, kind, problem, m_sprache);
    if (m_projects.isEmpty())
        return m_texts.noProjectsFolder();
    if (!files::folderExists(m_projects))
        return m_texts.projectsFolderGone(m_projects);
    return {};
}

QString Meridan::suggestedSettingsFolder() const {
    return m_settings.isEmpty() ? files::join(m_home, QStringLiteral("Orvalis/Einstellungen")) : m_settings;
}

QString Meridan::suggestedProjectsFolder() const {
    return m_projects.isEmpty() ? files::join(m_home, QStringLiteral("Orvalis/Projekte")) : m_projects;
}

// Input is checked before anything is made. If a later step fails, the new settings folder stays
// stored and m_settings keeps it.
QString Meridan::setUp(const QString& settingsFolder, const QString& projectsFolder) {
    if (settingsFolder.trimmed().isEmpty())
        return m_texts.enterSettingsFolder();
    if (projectsFolder.trimmed().isEmpty())
        return m_texts.enterProjectsFolder();
    const QString settings = absolute(settingsFolder);
    const QString projects = absolute(projectsFolder);
    if (sameFolder(settings, projects))
        return m_texts.sameFolders();
    try {
        m_settings = FrameSetup::createSettings(settings, m_sprache, {});
    } catch (const RunError& error) {
        return m_texts.cannotSetUpSettings(settings, m_texts.detail(error));
    }
    try {
        if (!files::folderExists(projects))
            files::createFolder(projects);
    } catch (const RunError& error) {
        return m_texts.cannotSetUpProjects(projects, m_texts.detail(error));
    }
    // Saved only once the folder exists.
    sys::saveSetting(FrameSetup::kSection, kProjectsKey, projects);
    m_projects = projects;
    // A user who already has a current project keeps it, now looked for in the new projects folder.
    try {
        std::optional<AdminRow> row = FrameSetup::readUser(m_settings, m_benutzer);
        // Rewritten only when the folder changed. A user with no row gets none here; pick writes
        // it.
        if (row && row->PROJEKTSPFAD != projects) {
            row->PROJEKTSPFAD = projects;
            FrameSetup::storeUser(m_settings, *row);
        }
    } catch (const RunError& error) {
        return m_texts.cannotEnterProject(m_texts.detail(error));
    }
    return {};
}

QList<ProjectEntry> Meridan::projects() const {
    return m_projects.isEmpty() ? QList<ProjectEntry>() : ProjectList::scan(m_projects, m_sprache);
}

// Returns an empty string when the name is usable. For example, "a:b" fails on the character, ".x"
// and "x." fail on the dots, and "Projekt" fails when "PROJEKT" is already present.
QString Meridan::checkName(const QString& name) const {
    if (name.isEmpty())
        return m_texts.nameEmpty();
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    for (const QChar c : name)
        if (forbidden.contains(c) || c.category() == QChar::Other_Control)
            return m_texts.nameBadCharacter(name);
    if (name == QLatin1String(".") || name == QLatin1String("..") || name.startsWith(u'.') ||
        name.endsWith(u'.'))
        return m_texts.nameNotAllowed(name);
    // Project folders may be shared with systems that do not tell letter cases apart.
    const QStringList present =
        QDir(m_projects).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // The listing catches names that differ only in letter case. The exists test covers the joined
    // path itself.
    if (present.contains(name, Qt::CaseInsensitive) || QFileInfo::exists(files::join(m_projects, name)))
        return m_texts.nameExists(name);
    return {};
}

QString Meridan::createProject(const QString& name) {
    if (m_projects.isEmpty())
        return m_texts.noProjectsFolder();
    // Checked and created in trimmed form, so " A " becomes the folder "A".
    const QString trimmed = name.trimmed();
    if (const QString problem = checkName(trimmed); !problem.isEmpty())
        return problem;
    const QString program = talurFolder();
    if (program.isEmpty())
        return m_texts.talurMissing(TalurProgram::candidates(m_meridanFolder));
    try {
        FrameSetup::createProject(files::join(m_projects, trimmed), TalurProgram::emptyDatabase(program),
                                  m_sprache, {});
    } catch (const RunError& error) {
        return m_texts.cannotCreateProject(trimmed, m_texts.detail(error));
    }
    return {};
}

QString Meridan::talurFolder() const {
    return TalurProgram::folder(m_meridanFolder);
}

QString Meridan::pick(const QString& name) {
    if (name.isEmpty())
        return m_texts.selectProject();
    // Inspected again at pick time, because the folder may have changed since the list was
    // scanned.
    const ProjectEntry entry = ProjectList::inspect(files::join(m_projects, name), m_sprache);
    if (!files::folderExists(entry.folder))
        return m_texts.cannotOpenProject(name, m_texts.projectsFolderGone(entry.folder));
    if (!entry.canStart())
        return m_texts.cannotOpenProject(name, m_texts.state(entry));
    try {
        const std::optional<AdminRow> before = FrameSetup::readUser(m_settings, m_benutzer);
        // A person in charge entered before (talur-admin --person) stays.
        const QString person = before && !before->BEARBEITER.isEmpty() ? before->BEARBEITER : m_benutzer;
        // Writes the user, the frame program, the projects folder, the project and the person in
        // charge as one row, replacing any earlier row.
        const AdminRow row{m_benutzer, kFrameProgram, m_projects, name, person};
        FrameSetup::storeUser(m_settings, row);
        // Read back, so a write that did not take effect is reported with the archive's path
        // instead of counting as entered.
        const std::optional<AdminRow> after = FrameSetup::readUser(m_settings, m_benutzer);
        if (!after || after->PROJEKTSPFAD != row.PROJEKTSPFAD || after->PROJEKT != row.PROJEKT)
            return m_texts.cannotEnterProject(FrameSetup::archivePath(m_settings));
    } catch (const RunError& error) {
        return m_texts.cannotEnterProject(m_texts.detail(error));
    }
    // Updated only after the row was confirmed.
    m_current = name;
    return {};
}

QString Meridan::startTalur(const QString& name) {
    const QString program = talurFolder();
    if (program.isEmpty())
        return m_texts.talurMissing(TalurProgram::candidates(m_meridanFolder));
    // The launch happens only after pick has recorded the project in the archive.
    if (const QString problem = pick(name); !problem.isEmpty())
        return problem;
    const QString executable = TalurProgram::executable(program);
    // Started without arguments in the program's own folder.
    if (!m_launcher || !m_launcher(executable, {}, program))
        return m_texts.cannotStartTalur(executable, name);
    return {};
}

} // namespace talur
