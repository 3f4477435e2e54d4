/*
 * Holds the values of one run and derives its paths from them. The user name and the database
 * folder are fetched anew on each call. XMDBPFAD instead remembers the working folder it chose,
 * together with the program folder and user it chose it for.
 */
#include "records/RunContext.h"

#include "platform/core/FileOps.h"
#include "platform/core/SystemInfo.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace talur {

QString RunContext::BENUTZER() const { return sys::userName(); }

QString RunContext::DATENBANKPFAD() const {
    return sys::getSetting(QStringLiteral("Extras"), QStringLiteral("Datenbankpfad"));
}

namespace {

QString userFolder(const QString& base, const QString& user) {
    return files::join(files::join(base, QStringLiteral("BENUTZER")), user);
}

// Made when missing; the working copy, its lock and its base are all written into it.
bool writableFolder(const QString& folder) {
    // mkpath's result is not used; the check below decides.
    if (!files::folderExists(folder))
        QDir().mkpath(folder);
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

} // namespace

QString RunContext::XMDBPFAD() const {
    const QString user = BENUTZER();
    // Joined with a newline, so a change of either the program folder or the user makes the folder
    // be chosen again. Example: program folder /opt/app/TALUR and user ANNA give
    // /opt/app/BENUTZER/ANNA.
    const QString chosenFor = m_programFolder + u'\n' + user;
    if (m_workingFolder.isEmpty() || m_workingFolderFor != chosenFor) {
        QString own = userFolder(files::parentFolder(m_programFolder), user);
        if (!writableFolder(own)) {
            // An installed program folder belongs to root: nothing may be written beside it.
            const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
            // With no data location, the folder that could not be written is kept.
            if (!data.isEmpty())
                own = userFolder(data, user);
        }
        m_workingFolder = own;
        m_workingFolderFor = chosenFor;
    }
    // Made again if it was removed after it was chosen.
    if (!files::folderExists(m_workingFolder))
        files::createFolder(m_workingFolder);
    return files::join(m_workingFolder, kProgramTitle + QStringLiteral(".db"));
}

void RunContext::setProject(const QString& projektspfad, const QString& projekt, const QString& bearbeiter) {
    m_projektspfad = projektspfad;
    m_projekt = projekt;
    m_bearbeiter = bearbeiter;
}

void RunContext::setLanguage(int sprache, const QString& dezimalpunkt) {
    m_sprache = sprache;
    m_dezimalpunkt = dezimalpunkt;
}

void RunContext::setProgramFolder(const QString& folder) { m_programFolder = folder; }

bool RunContext::isStandalone() const {
    // Example: a program folder of .../source/bin counts.
    return m_programFolder.contains(QStringLiteral("SOURCE"), Qt::CaseInsensitive);
}

QString RunContext::projectDatabasePath() const {
    return files::join(files::join(m_projektspfad, m_projekt), kProgramTitle + QStringLiteral(".db"));
}

QString RunContext::templateDatabasePath() const {
    return files::join(m_programFolder, kProgramTitle + QStringLiteral(".db"));
}

QString RunContext::archivePath() const { return files::join(DATENBANKPFAD(), QStringLiteral("ARCHIV.db")); }

QString RunContext::presetsPath() const { return files::join(DATENBANKPFAD(), QStringLiteral("VORGABE.db")); }

} // namespace talur
