/*
 * File operations for the program that throw RunError with file-error numbers, and copies or
 * compacts of databases that never leave a target half written. The source is opened read-only and
 * checked. The new data goes into a locked temporary file beside the target, which is synced and
 * then renamed over it. Links to the target are followed, so the file they lead to is replaced and
 * the links stay. Temporary files a killed copy left behind carry a recognisable name, and they
 * are removed only when no running copy holds their lock.
 */
#include "FileOps.h"

#include "Database.h"
#include "DbSupport.h"
#include "RunError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QThread>
#include <filesystem>
#include <sqlite3.h>
#include <system_error>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <linux/fs.h>
#include <sys/ioctl.h>
#endif

namespace talur::files {

namespace fs = std::filesystem;

namespace {

fs::path toPath(const QString& path) {
    // encodeName gives the local 8-bit form of the name, so names outside ASCII reach the file
    // system as it stores them.
    return fs::path(QFile::encodeName(path).toStdString());
}

[[noreturn]] void throwFileError(const std::error_code& ec, const QString& path, int missingNumber) {
    // The missing case takes the caller's number, because "not found" means the file for a delete
    // but the folder for a rename target.
    int number = err::PathFileAccess;
    if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted ||
        ec == std::errc::read_only_file_system || ec == std::errc::is_a_directory)
        number = err::PermissionDenied;
    else if (ec == std::errc::no_such_file_or_directory)
        number = missingNumber;
    throw RunError(number, standardDescription(number) + QStringLiteral(": ") + path);
}

const QString kTempSuffix = QStringLiteral(".tmp");
const QStringList kEngineSuffixes = {QStringLiteral("-journal"), QStringLiteral("-wal"),
                                     QStringLiteral("-shm")};

// The folder was there a moment ago: a file that cannot be made in it is refused access.
[[noreturn]] void throwCreateError(int error, const QString& folder) {
    // The folder was just checked, so even "no such file" reads as refused access here.
    throwFileError(std::error_code(error, std::generic_category()), folder, err::PermissionDenied);
}

#ifdef Q_OS_UNIX
// Whether a running copy holds the lock on a temporary file (false for a file that is gone).
bool heldByRunningCopy(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Only EWOULDBLOCK means another holder; any other failure counts as not held. A lock this
    // call does get is dropped again by the close.
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}
#else
// Elsewhere a file that is open cannot be removed, which is lock enough.
bool heldByRunningCopy(const QString&) {
    return false;
}
#endif

// An empty file beside the target, locked while this copy runs, that is removed again unless it replaced
// the target. It is created with the mode of a new file.
class TempFile {
public:
    explicit TempFile(const QString& target) {
        const QFileInfo info(target);
        const QString base = info.absolutePath() + u'/' + info.fileName() + u'.';
#ifdef Q_OS_UNIX
        static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        // Up to 100 random names are tried; for "data.db" a name looks like "data.db.aZ3k9Q.tmp".
        // O_EXCL turns a name that is already taken into EEXIST and another try; any other error
        // throws at once.
        for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
            QString name = base;
            for (int i = 0; i < 6; ++i)
                name += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
            name += kTempSuffix;
            // 0666 is narrowed by the umask, which gives the mode of a new file.
            m_fd = ::open(QFile::encodeName(name).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (m_fd >= 0)
                m_path = name;
            else if (errno != EEXIST)
                throwCreateError(errno, info.absolutePath());
        }
        if (m_fd < 0)
            throwCreateError(EEXIST, info.absolutePath());
        ::flock(m_fd, LOCK_EX);
#else
        QTemporaryFile file(base + QStringLiteral("XXXXXX") + kTempSuffix);
        // Auto-remove is off, so TempFile's destructor decides; QTemporaryFile fills in the
        // XXXXXX.
        file.setAutoRemove(false);
        if (!file.open())
            throw RunError(err::PermissionDenied, standardDescription(err::PermissionDenied) +
                                                      QStringLiteral(": ") + info.absolutePath());
        m_path = file.fileName();
#endif
    }
    ~TempFile() {
        // A path cleared by release() means the file became the target and must stay. The engine's
        // side files named after the temporary file go with it.
        if (!m_path.isEmpty()) {
            QFile::remove(m_path);
            for (const QString& suffix : kEngineSuffixes)
                QFile::remove(m_path + suffix);
        }
#ifdef Q_OS_UNIX
        // Closed only after the removals, so the lock is held until the files are gone.
        if (m_fd >= 0)
            ::close(m_fd);
#endif
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const QString& path() const {
        return m_path;
    }
    void release() {
        m_path.clear();
    }

    // The new file must be on disk before it replaces the old one.
    void sync() {
#ifdef Q_OS_UNIX
        // A failed fsync throws before the rename, so the target is never replaced by data that
        // may not be on disk.
        if (::fsync(m_fd) != 0)
            throw RunError(err::PathFileAccess,
                           standardDescription(err::PathFileAccess) + QStringLiteral(": ") + m_path);
#endif
    }

private:
    QString m_path;
    int m_fd = -1;
};

// Closes a handle when leaving scope.
struct HandleGuard {
    sqlite3* db = nullptr;
    // sqlite3_close_v2 on a null handle does nothing, so an unopened guard is harmless.
    ~HandleGuard() { sqlite3_close_v2(db); }
};

// Opens a database for reading and makes sure it is one. The source is not ours to change.
sqlite3* openSource(const QString& source, HandleGuard& guard) {
    if (!fileExists(source))
        throw RunError(err::FileNotFound,
                       standardDescription(err::FileNotFound) + QStringLiteral(": ") + source);
    guard.db = db::openReadOnly(source);
    // Waits up to 30 seconds for another program's lock.
    sqlite3_busy_timeout(guard.db, 30000);
    // openReadOnly does not read the schema; reading it here tells a file that is not a database
    // from other failures, before anything is written.
    const int check = sqlite3_exec(guard.db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if ((check & 0xff) == SQLITE_NOTADB)
        throw RunError(err::EngineError, QStringLiteral("Die Datei ist keine Datenbank: ") + source);
    if (check != SQLITE_OK)
        db::throwSqlite(guard.db, check, source);
    return guard.db;
}

void checkTarget(const QString& target, TargetMode mode) {
    const QString folder = QFileInfo(target).absolutePath();
    if (!folderExists(folder))
        throw RunError(err::PathNotFound,
                       standardDescription(err::PathNotFound) + QStringLiteral(": ") + folder);
    if (isDatabaseOpen(target))
        throw RunError(err::PermissionDenied,
                       QStringLiteral("Die Datei ist geöffnet und kann nicht ersetzt werden: ") + target);
    // Renaming over a file only needs the folder's permission; a write-protected file stays all the same.
    const QFileInfo info(target);
    // Only Keep refuses an existing write-protected file; NewFile and Scratch replace it anyway.
    if (mode == TargetMode::Keep && info.exists() && !info.isDir() && !info.isWritable())
        throw RunError(err::PermissionDenied, QStringLiteral("Die Datei ist schreibgeschützt: ") + target);
}

void replaceTarget(TempFile& temp, const QString& target, TargetMode mode) {
    // Keep gives the new file the old file's permissions.
    if (mode == TargetMode::Keep && QFileInfo(target).isFile())
        QFile::setPermissions(temp.path(), QFile::permissions(target));
    // Scratch skips both syncs, of the file and of its folder.
    if (mode != TargetMode::Scratch)
        temp.sync();
    std::error_code ec;
    fs::rename(toPath(temp.path()), toPath(target), ec);
    if (ec)
        throwFileError(ec, target, err::PathNotFound);
    // After the rename the temporary name is gone; release() makes the destructor leave it alone.
    temp.release();
    if (mode != TargetMode::Scratch)
        syncFolder(QFileInfo(target).absolutePath());
}

void backup(sqlite3* from, sqlite3* to) {
    sqlite3_backup* job = sqlite3_backup_init(to, "main", from, "main");
    if (!job)
        db::throwSqlite(to, sqlite3_errcode(to));
    int rc;
    int waited = 0;
    // A step of -1 copies all pages at once. While the source is busy or locked, it retries every
    // 50 ms, at most 600 times in 30000 ms; after that the loop ends with rc still busy and the
    // copy throws.
    while ((rc = sqlite3_backup_step(job, -1)) == SQLITE_BUSY || rc == SQLITE_LOCKED) {
        if (waited >= 30000)
            break;
        QThread::msleep(50);
        waited += 50;
    }
    // Always finished, to free the job; the outcome is judged by the last step's code.
    sqlite3_backup_finish(job);
    if (rc != SQLITE_DONE)
        db::throwSqlite(to, rc);
}

bool sameFile(const QString& a, const QString& b) {
    const QString ca = QFileInfo(a).canonicalFilePath();
    // A missing file has no canonical path, so it never counts as the same file.
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

// The file a chain of links leads to, also when it does not exist yet; the path itself when it is no
// link. Replacing that file keeps the links, so a project kept elsewhere gets the new data.
QString followLinks(const QString& path) {
    fs::path at = toPath(QFileInfo(path).absoluteFilePath());
    // At most 40 hops, so a loop of links ends. A relative link is resolved against the folder of
    // the link, and an error stops at the last path reached.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(at, ec)))
            break;
        const fs::path next = fs::read_symlink(at, ec);
        if (ec)
            break;
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    return QFile::decodeName(QByteArray::fromStdString(at.string()));
}

} // namespace

bool fileExists(const QString& path) {
    std::error_code ec;
    // The error_code form returns false for a missing or unreadable path instead of throwing.
    return !path.isEmpty() && fs::is_regular_file(toPath(path), ec);
}

bool folderExists(const QString& path) {
    std::error_code ec;
    return !path.isEmpty() && fs::is_directory(toPath(path), ec);
}

void createFolder(const QString& path) {
    std::error_code ec;
    fs::create_directories(toPath(path), ec);
    if (ec)
        throwFileError(ec, path, err::PathNotFound);
    // Checked again, so a call that reports no error but leaves no folder still fails.
    if (!folderExists(path))
        throw RunError(err::PathFileAccess,
                       standardDescription(err::PathFileAccess) + QStringLiteral(": ") + path);
}

void deleteFile(const QString& path) {
    std::error_code ec;
    const fs::path p = toPath(path);
    // symlink_status makes a dangling link count as existing, so the link itself is removed; a
    // path that is not there is no error.
    if (!fs::exists(fs::symlink_status(p, ec)))
        return;
    // is_directory follows links, so a link to a folder is refused as well.
    if (fs::is_directory(p, ec))
        throw RunError(err::PathFileAccess,
                       standardDescription(err::PathFileAccess) + QStringLiteral(": ") + path);
    fs::remove(p, ec);
    if (ec)
        throwFileError(ec, path, err::FileNotFound);
}

void moveFile(const QString& from, const QString& to) {
    std::error_code ec;
    // Anything at the destination, a dangling link included, refuses the move, because rename
    // would replace it without a word.
    if (fs::exists(fs::symlink_status(toPath(to), ec)))
        throw RunError(err::PathFileAccess, QStringLiteral("Die Datei ist schon vorhanden: ") + to);
    fs::rename(toPath(from), toPath(to), ec);
    if (ec)
        throwFileError(ec, from, err::FileNotFound);
}

int64_t fileSize(const QString& path) {
    std::error_code ec;
    const auto size = fs::file_size(toPath(path), ec);
    if (ec)
        throwFileError(ec, path, err::FileNotFound);
    return int64_t(size);
}

QString parentFolder(const QString& path) {
    const QString clean = QDir::cleanPath(QDir::fromNativeSeparators(path));
    const qsizetype slash = clean.lastIndexOf(u'/');
    if (slash < 0)
        return {};
    return slash == 0 ? QStringLiteral("/") : clean.left(slash);
}

QString join(const QString& folder, const QString& name) {
    if (folder.isEmpty())
        return name;
    // join("a", "b") and join("a/", "b") both give "a/b".
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

void copyDatabase(const QString& source, const QString& linkedTarget, TargetMode mode) {
    HandleGuard from;
    // The source is checked before the target, so a missing source or a file that is not a
    // database fails before anything else.
    openSource(source, from);
    const QString target = followLinks(linkedTarget);
    checkTarget(target, mode);
    // Copying onto the same file, through a link as well, does nothing.
    if (sameFile(source, target))
        return;
    // Created only after every check passed, so a refused copy leaves no file behind.
    TempFile temp(target);
    {
        HandleGuard to;
        const int rc = sqlite3_open_v2(QFile::encodeName(temp.path()).constData(), &to.db,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK)
            db::throwSqlite(to.db, rc, temp.path());
        if (mode == TargetMode::Scratch)
            sqlite3_exec(to.db, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
        backup(from.db, to.db);
        // The backup takes over the source's header, WAL mode included; the copy is one file.
        const int journal = sqlite3_exec(to.db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
        if (journal != SQLITE_OK)
            db::throwSqlite(to.db, journal, temp.path());
    }
    // A journal a killed writer left beside the old file would be played back into the new one.
    db::rollBackJournal(target, 3000);
    replaceTarget(temp, target, mode);
}

void compactDatabase(const QString& source, const QString& linkedTarget) {
    HandleGuard from;
    openSource(source, from);
    const QString target = followLinks(linkedTarget);
    checkTarget(target, TargetMode::Keep);
    TempFile temp(target);
    {
        // VACUUM INTO writes a compacted copy of the source into the temporary file.
        db::Statement vacuum(from.db, QStringLiteral("VACUUM INTO ?1"));
        const QByteArray name = temp.path().toUtf8();
        sqlite3_bind_text(vacuum.get(), 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        vacuum.step();
    }
    // The source is closed before the rename, which matters when the target is the source itself.
    sqlite3_close_v2(from.db);
    from.db = nullptr;
    db::rollBackJournal(target, 3000);
    replaceTarget(temp, target, TargetMode::Keep);
}

void syncFolder(const QString& folder) {
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Syncing the folder makes the rename itself lasting.
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    if (!synced)
        throw RunError(err::PathFileAccess,
                       standardDescription(err::PathFileAccess) + QStringLiteral(": ") + folder);
#else
    Q_UNUSED(folder);
#endif
}

bool isCopyLeftover(const QString& fileName, const QString& targetName) {
    // For "data.db", this matches "data.db.aZ3k9Q.tmp" and "data.db.aZ3k9Q.tmp-wal", but not
    // "data.db.tmp".
    const QRegularExpression pattern(QStringLiteral("^%1\\.[A-Za-z0-9]{6}\\.tmp(-journal|-wal|-shm)?$")
                                         .arg(QRegularExpression::escape(targetName)));
    return pattern.match(fileName).hasMatch();
}

bool isHeldByWriter(const QString& path) {
    return heldByRunningCopy(path);
}

QStringList removeCopyLeftovers(const QString& target) {
    const QFileInfo info(followLinks(target)); // copies work beside the file a link leads to
    QStringList removed;
    const QDir folder = info.absoluteDir();
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!isCopyLeftover(name, info.fileName()))
            continue;
        // The engine's files belong to the temporary file they are named after.
        QString owner = name;
        for (const QString& suffix : kEngineSuffixes)
            if (owner.endsWith(suffix))
                owner.chop(suffix.size());
        // A held lock means a running copy; the file and its side files are left alone.
        if (heldByRunningCopy(folder.filePath(owner)))
            continue;
        // Only files that were actually removed are listed; a failed remove is passed over.
        if (QFile::remove(folder.filePath(name)))
            removed << folder.filePath(name);
    }
    return removed;
}

FileStamp fileStamp(const QString& path) {
    FileStamp stamp;
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return stamp;
    stamp.exists = true;
    stamp.device = quint64(st.st_dev);
    stamp.inode = quint64(st.st_ino);
    stamp.size = qint64(st.st_size);
    // Seconds and nanoseconds are joined into one count: 2 s and 5 ns give 2000000005.
    stamp.mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + qint64(st.st_mtim.tv_nsec);
#else
    const QFileInfo info(path);
    if (!info.exists())
        return stamp;
    stamp.exists = true;
    stamp.size = info.size();
    // Elsewhere the time has millisecond precision, and device and inode keep their defaults.
    stamp.mtimeNs = info.lastModified().toMSecsSinceEpoch() * 1000000;
#endif
    return stamp;
}

QByteArray fileHead(const QString& path, int bytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A short file gives fewer bytes; a file that cannot be opened gives the same empty result as
    // an empty file.
    return file.read(bytes);
}

void cloneFile(const QString& source, const QString& target) {
    if (!fileExists(source))
        throw RunError(err::FileNotFound,
                       standardDescription(err::FileNotFound) + QStringLiteral(": ") + source);
    // NewFile lets a write-protected target be replaced.
    checkTarget(target, TargetMode::NewFile);
    TempFile temp(target);
#ifdef Q_OS_LINUX
    const int in = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
    const int out = ::open(QFile::encodeName(temp.path()).constData(), O_WRONLY | O_CLOEXEC);
    // FICLONE shares the data blocks on file systems that support it; otherwise copy_file_range
    // copies the bytes in the kernel.
    bool done = in >= 0 && out >= 0 && ::ioctl(out, FICLONE, in) == 0;
    if (!done && in >= 0 && out >= 0) {
        done = true;
        struct stat st {};
        ::fstat(in, &st);
        // copy_file_range may copy less than asked, so it loops until nothing is left; a result of
        // 0 or less gives up.
        for (off_t left = st.st_size; left > 0 && done;) {
            const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, size_t(left), 0);
            if (n <= 0)
                done = false;
            else
                left -= n;
        }
    }
    // Saved before the closes, which may change errno.
    const int error = errno;
    if (in >= 0)
        ::close(in);
    if (out >= 0)
        ::close(out);
    if (!done) {
        // Another file system or an older kernel: the plain way.
        QFile::remove(temp.path());
        if (!QFile::copy(source, temp.path()))
            throwFileError(std::error_code(error, std::generic_category()), target, err::PathNotFound);
    }
#else
    QFile::remove(temp.path());
    if (!QFile::copy(source, temp.path()))
        throw RunError(err::PathFileAccess, standardDescription(err::PathFileAccess) + QStringLiteral(": ") + target);
#endif
    std::error_code ec;
    // Unlike replaceTarget, neither the file nor the folder is synced before or after this rename.
    fs::rename(toPath(temp.path()), toPath(target), ec);
    if (ec)
        throwFileError(ec, target, err::PathNotFound);
    temp.release();
}

} // namespace talur::files
