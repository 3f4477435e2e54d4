/*
 * Guards a project database among this program's writers with a QLockFile at the resolved path
 * plus ".lock". take() locks only while the lock is not held, release() unlocks only what is held,
 * and the destructor releases, so a lock never outlives its object. belegt() tells a lock that
 * someone holds apart from one that could not be made. holder() names the holder from the pid,
 * host and application stored in the lock file.
 */
#include "records/ProjektSperre.h"

#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <sys/stat.h>
#endif

namespace talur {

namespace {

// A writer on a slow share may take minutes; a lock older than this whose machine cannot be asked
// (another computer) is taken over.
constexpr int kStaleMs = 10 * 60 * 1000;

// The file a link leads to, also when it does not exist yet.
QString resolved(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    // canonicalFilePath is empty for a file that does not exist yet. A link whose target is
    // missing still leads to that target, so the lock sits beside the real file.
    return info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath();
}

// The login name of a process on this machine, empty when it cannot be had.
QString processUser(qint64 pid) {
#ifdef Q_OS_UNIX
    // On Unix, the owner of /proc/<pid> is looked up in the password database, and the name is
    // upper-cased. Other platforms give an empty name, and the caller then falls back to a generic
    // wording.
    struct stat st {};
    if (::stat(QStringLiteral("/proc/%1").arg(pid).toLocal8Bit().constData(), &st) != 0)
        return {};
    if (const passwd* entry = ::getpwuid(st.st_uid); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name).toUpper();
#else
    Q_UNUSED(pid);
#endif
    return {};
}

} // namespace

ProjektSperre::ProjektSperre(const QString& projectDatabase)
    : m_lock(std::make_unique<QLockFile>(lockPath(projectDatabase))) {
    m_lock->setStaleLockTime(kStaleMs);
}

ProjektSperre::~ProjektSperre() {
    release();
}

QString ProjektSperre::lockPath(const QString& projectDatabase) {
    return resolved(projectDatabase) + QStringLiteral(".lock");
}

bool ProjektSperre::take(int waitMs) {
    // A second take on a held lock returns true without touching the file.
    if (!m_held)
        m_held = m_lock->tryLock(waitMs);
    return m_held;
}

bool ProjektSperre::belegt() const {
    // Only LockFailedError means another process holds the lock. A lock file that cannot be made
    // gives false, so callers carry on and let the write report the problem.
    return !m_held && m_lock->error() == QLockFile::LockFailedError;
}

bool ProjektSperre::held() const {
    return m_held;
}

void ProjektSperre::release() {
    if (m_held)
        m_lock->unlock();
    m_held = false;
}

QString ProjektSperre::holder(int sprache) const {
    qint64 pid = 0;
    QString host;
    QString app;
    // Fails when the lock file cannot be read, for example when it vanished after the failed take.
    if (!m_lock->getLockInfo(&pid, &host, &app))
        return sprache == 1 ? QStringLiteral("another program") : QStringLiteral("ein anderes Programm");
    // A pid only means something on its own machine, so the user is looked up only when the host
    // matches this one.
    const bool here = host == QSysInfo::machineHostName();
    const QString user = here ? processUser(pid) : QString();
    QString who = user.isEmpty() ? (sprache == 1 ? QStringLiteral("another user")
                                                 : QStringLiteral("ein anderer Benutzer"))
                                 : user;
    if (!host.isEmpty())
        who += (sprache == 1 ? QStringLiteral(" on ") : QStringLiteral(" auf ")) + host;
    // The result reads like "another user on <host> (process <pid>)", with the host and process
    // parts left out when they are unknown.
    if (pid > 0)
        who += (sprache == 1 ? QStringLiteral(" (process %1)") : QStringLiteral(" (Prozess %1)")).arg(pid);
    return who;
}

// With no lock file, the answer is false without one being created. Otherwise a probe takes the
// lock without waiting and gives it back at once.
bool ProjektSperre::isHeld(const QString& projectDatabase) {
    const QString path = lockPath(projectDatabase);
    if (!QFileInfo::exists(path))
        return false;
    ProjektSperre probe(projectDatabase);
    if (!probe.take(0))
        return probe.belegt();
    probe.release();
    return false;
}

// Only sprache 1 gives English, and the message says that nothing was written.
QString ProjektSperre::textInUse(const QString& projekt, const QString& holder, int sprache) {
    if (sprache == 1)
        return QStringLiteral("Project ") + projekt + QStringLiteral(" is being written by ") + holder +
               QStringLiteral(".\nPlease try again in a moment; nothing has been written.");
    return QStringLiteral("Projekt ") + projekt + QStringLiteral(" wird gerade von ") + holder +
           QStringLiteral(" geschrieben.\nBitte in einem Augenblick erneut versuchen; es wurde nichts "
                          "geschrieben.");
}

} // namespace talur
