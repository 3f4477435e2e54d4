#include "app/batch/BatchFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#endif

namespace talur::batch {

namespace {

const QString kPrefix = QStringLiteral("talur-batch-");

bool processRuns(qint64 pid) {
#ifdef Q_OS_UNIX
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH);
#else
    Q_UNUSED(pid);
    return true; // without a way to tell, a folder is never taken for stale
#endif
}

// A folder whose lock is held, or which a running process may still be about to lock, stays.
bool isStale(const QDir& folder, qint64 pid) {
    const QString lockPath = folder.filePath(BatchFolder::lockName());
    if (!QFileInfo::exists(lockPath))
        return !processRuns(pid);
    QLockFile lock(lockPath);
    lock.setStaleLockTime(0); // a long run keeps its folder: only a dead holder makes a lock stale
    if (!lock.tryLock(0))
        return false;
    lock.unlock();
    return true;
}

// Tidies up after killed runs before this run adds its own folder.
QString newFolderTemplate() {
    BatchFolder::removeStale(QDir::tempPath());
    return QDir::tempPath() + QLatin1Char('/') + kPrefix +
           QString::number(QCoreApplication::applicationPid()) + QStringLiteral("-XXXXXX");
}

} // namespace

QString BatchFolder::lockName() {
    return QStringLiteral("talur-batch.lock");
}

int BatchFolder::removeStale(const QString& parent) {
    static const QRegularExpression name(QStringLiteral("^talur-batch-(\\d+)-[A-Za-z0-9]{6}$"));
    int removed = 0;
    const QDir dir(parent);
    for (const QString& entry :
         dir.entryList({kPrefix + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        const auto match = name.match(entry);
        if (!match.hasMatch())
            continue;
        QDir folder(dir.filePath(entry));
        if (isStale(folder, match.captured(1).toLongLong()) && folder.removeRecursively())
            ++removed;
    }
    return removed;
}

BatchFolder::BatchFolder() : m_folder(newFolderTemplate()) {
    if (!m_folder.isValid())
        return;
    m_lock = std::make_unique<QLockFile>(m_folder.filePath(lockName()));
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0))
        m_lock.reset();
}

bool BatchFolder::isValid() const {
    return m_folder.isValid() && m_lock && m_lock->isLocked();
}

QString BatchFolder::filePath(const QString& name) const {
    return m_folder.filePath(name);
}

} // namespace talur::batch
