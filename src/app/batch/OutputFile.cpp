/*
 * Writes an output file by way of a hidden temporary in the target's folder. begin picks and
 * creates the temporary, write fills it, and commit reads it back, checks it if a check is given,
 * syncs it and renames it over the target. The destructor removes a temporary that was never
 * committed. The calls must come in that order, since write and commit open the m_temporary that
 * begin sets. On Unix the temporary's path is also kept in a global buffer so that a handler for
 * TERM, HUP or INT can unlink it. beginOutput and writeText wrap all this and use standard output
 * when no path is given.
 */
#include "app/batch/OutputFile.h"

#include "platform/core/FileOps.h"
#include "app/batch/BatchProject.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

#include <QDateTime>
#include <QRegularExpression>
#include <QStorageInfo>

namespace talur::batch {

namespace {

// A link is followed to the file it names, so that the link stays and its file gets the new content.
QString resolveLinks(const QString& target) {
    // A plain or missing path becomes its absolute path, and a link to an existing file becomes
    // the canonical path. A dangling link becomes the path it names, taken relative to the link's
    // folder.
    const QFileInfo info(target);
    if (!info.isSymLink())
        return info.absoluteFilePath();
    if (info.exists())
        return info.canonicalFilePath();
    return QFileInfo(info.absoluteDir(), info.symLinkTarget()).absoluteFilePath(); // a dangling link
}

// Six characters from the 62 letters and digits; subtracting 1 from sizeof keeps the terminating
// NUL out of the draw. The tag therefore matches [A-Za-z0-9]{6} in isTemporaryName.
QString randomTag() {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString tag;
    for (int i = 0; i < 6; ++i)
        tag += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return tag;
}

// Empty when the file's content has reached the disk.
QString syncToDisk(QFile& file) {
#ifdef Q_OS_UNIX
    // On platforms other than Unix nothing is synced, and the empty result counts as success.
    if (::fsync(file.handle()) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
#else
    Q_UNUSED(file);
#endif
    return {};
}

// The new name of the file is kept by the folder only once the folder itself is written.
void syncFolder(const QString& folder) {
#ifdef Q_OS_UNIX
    // If the folder cannot be opened, its sync is skipped without an error.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(folder);
#endif
}

#ifdef Q_OS_UNIX
// The temporary file being written, for the signal handler (which may only unlink a fixed path).
char g_writing[4096] = {0};

void forget() {
    g_writing[0] = '\0';
}

// A path needs one byte for the NUL. A path of 4096 bytes or more is not stored, so the handler
// then leaves whatever path was stored before.
void remember(const QString& path) {
    const QByteArray bytes = QFile::encodeName(path);
    if (bytes.size() < qsizetype(sizeof g_writing)) {
        std::memcpy(g_writing, bytes.constData(), size_t(bytes.size()));
        g_writing[bytes.size()] = '\0';
    }
}

// After unlinking, the default action is restored and the signal raised again, so the process ends
// as the signal would have ended it.
extern "C" void removeAndEnd(int sig) {
    if (g_writing[0] != '\0')
        ::unlink(g_writing);
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

#else
void forget() {}
void remember(const QString&) {}
#endif

const QString kMarker = QStringLiteral("~tb");

} // namespace

QString OutputFile::temporaryName(const QString& targetFileName, const QString& tag, const QString& suffix) {
    // Names are bytes on disk: the target's name is cut (at a character) until the whole fits in 255.
    QString head = targetFileName;
    // Counts the encoded bytes of the whole name. With suffix ".json" the fixed part is 1 + 3 + 6
    // + 5 = 15 bytes, which leaves at most 240 bytes for head.
    const auto bytes = [&] {
        return QFile::encodeName(QLatin1Char('.') + head + kMarker + tag + suffix).size();
    };
    // Chops two code units when the last one is a low surrogate, so a surrogate pair is never
    // split in half.
    while (!head.isEmpty() && bytes() > 255)
        head.chop(head.size() >= 2 && head[head.size() - 1].isLowSurrogate() ? 2 : 1);
    return QLatin1Char('.') + head + kMarker + tag + suffix;
}

bool OutputFile::isTemporaryName(const QString& fileName) {
    // The first pattern matches names that temporaryName builds. The second matches a dot, a name,
    // a dot, six letters or digits and one of five extensions.
    static const QRegularExpression current(QStringLiteral("^\\..*~tb[A-Za-z0-9]{6}(\\.[^.]*)?$"));
    static const QRegularExpression earlier(QStringLiteral("^\\..+\\.[A-Za-z0-9]{6}\\.(pdf|png|svg|json|csv)$"));
    return current.match(fileName).hasMatch() || earlier.match(fileName).hasMatch();
}

QStringList OutputFile::removeLeftovers(const QString& folder) {
    QStringList removed;
    const QDir dir(folder);
    // Only temporaries older than an hour that isHeldByWriter does not report are removed. A file
    // that fails to be removed is skipped and left off the list.
    const QDateTime hourAgo = QDateTime::currentDateTime().addSecs(-3600);
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!isTemporaryName(info.fileName()) || info.lastModified() > hourAgo || files::isHeldByWriter(info.filePath()))
            continue;
        if (QFile::remove(info.filePath()))
            removed << info.filePath();
    }
    return removed;
}

void OutputFile::removeOnSignals() {
#ifdef Q_OS_UNIX
    // All three signals share the same handler, which acts only while g_writing holds a path.
    for (const int sig : {SIGTERM, SIGHUP, SIGINT})
        std::signal(sig, removeAndEnd);
#endif
}

OutputFile::OutputFile(const QString& target) : m_target(target), m_resolved(resolveLinks(target)) {}

// forget also runs after a commit, and closing m_lockFd releases the flock taken in begin.
OutputFile::~OutputFile() {
    if (!m_committed && !m_temporary.isEmpty())
        QFile::remove(m_temporary);
    forget();
#ifdef Q_OS_UNIX
    if (m_lockFd >= 0)
        ::close(m_lockFd);
#endif
}

QString OutputFile::reasonIn(const QString& folder, const QString& reason) {
    // The writers' own words for a full disk vary ("Unknown error", an incomplete file): say what it is.
    const QStorageInfo disk(folder);
    // Less than 64 KiB free counts as a full disk, and the writer's own reason is kept in
    // parentheses.
    const bool full = disk.isValid() && disk.isReady() && disk.bytesAvailable() < 64 * 1024;
    return full ? QStringLiteral("no space left on the device (%1)").arg(reason) : reason;
}

bool OutputFile::failed(const QString& reason) {
    m_reason = reasonIn(QFileInfo(m_resolved).absolutePath(), reason);
    return false;
}

bool OutputFile::begin() {
    const QFileInfo target(m_resolved);
    // The target must not be a folder, must be a regular file if it exists and must be writable.
    // Its folder must exist and be a folder. When a link is involved, the message names the file
    // it leads to.
    if (target.isDir())
        return failed(QStringLiteral("it is a folder"));
    if (target.exists() && !target.isFile())
        return failed(m_resolved == QFileInfo(m_target).absoluteFilePath()
                          ? QStringLiteral("it is not a regular file")
                          : QStringLiteral("it leads to %1, which is not a regular file").arg(m_resolved));
    if (target.exists() && !target.isWritable())
        return failed(QStringLiteral("permission denied: the file is read-only"));
    const QFileInfo folder(target.absolutePath());
    if (!folder.exists())
        return failed(QStringLiteral("the folder %1 does not exist").arg(folder.filePath()));
    if (!folder.isDir())
        return failed(QStringLiteral("%1 is not a folder").arg(folder.filePath()));

    // The extension named, also when a link leads to a file of another name: writers go by it.
    const QString named = QFileInfo(m_target).suffix();
    const QString suffix = named.isEmpty() ? QString() : QLatin1Char('.') + named;
    // Old temporaries are cleared before a new one is created in the same folder.
    removeLeftovers(folder.filePath());
    // NewOnly fails when the name is taken, and the loop then draws a new tag. Any other failure,
    // where the file still does not exist, ends at once; after 20 taken names begin gives up.
    for (int attempt = 0; attempt < 20; ++attempt) {
        const QString name =
            folder.filePath() + QLatin1Char('/') + temporaryName(target.fileName(), randomTag(), suffix);
        QFile file(name);
        // A new file gets the mode any new file of the user gets.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            m_temporary = name;
            remember(name);
#ifdef Q_OS_UNIX
            // A second, read-only descriptor is opened only to hold an exclusive flock for the
            // object's lifetime; the QFile above closes when the loop body ends.
            m_lockFd = ::open(QFile::encodeName(name).constData(), O_RDONLY | O_CLOEXEC);
            if (m_lockFd >= 0)
                ::flock(m_lockFd, LOCK_EX);
#endif
            return true;
        }
        if (!file.exists())
            return failed(file.errorString());
    }
    return failed(QStringLiteral("no free temporary name in %1").arg(folder.filePath()));
}

bool OutputFile::write(const QByteArray& content) {
    QFile file(m_temporary);
    // Truncate means a repeated write replaces the earlier content instead of appending to it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return failed(file.errorString());
    // A short write or a failed flush both fail with the device's error text.
    if (file.write(content) != content.size() || !file.flush())
        return failed(file.errorString());
    file.close();
    // Closing can still report an error, which is checked separately.
    if (file.error() != QFileDevice::NoError)
        return failed(file.errorString());
    return true;
}

bool OutputFile::commit(const Check& check) {
    // The content is read back from disk, so an empty file is refused and the check sees exactly
    // the bytes that will be renamed.
    QFile file(m_temporary);
    if (!file.open(QIODevice::ReadOnly))
        return failed(file.errorString());
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return failed(file.errorString());
    if (content.isEmpty())
        return failed(QStringLiteral("nothing was written"));
    if (check) {
        if (const QString problem = check(content); !problem.isEmpty())
            return failed(problem);
    }
    if (const QString problem = syncToDisk(file); !problem.isEmpty())
        return failed(problem);
    file.close();
    if (QFileInfo::exists(m_resolved))
        QFile::setPermissions(m_temporary, QFile::permissions(m_resolved));
    std::error_code ec;
    // The rename goes to m_resolved, so a link stays in place and the file it names is replaced.
    std::filesystem::rename(QFile::encodeName(m_temporary).toStdString(),
                            QFile::encodeName(m_resolved).toStdString(), ec);
    if (ec)
        return failed(QString::fromLocal8Bit(ec.message()));
    // From here on the destructor leaves the file alone, and the signal handler no longer has a
    // path to unlink.
    m_committed = true;
    forget();
    // The folder is synced after the rename so that the new name itself reaches the disk.
    syncFolder(QFileInfo(m_resolved).absolutePath());
    return true;
}

int outputFailed(std::ostream& err, const QString& outPath, const OutputFile& file) {
    return fail(err, kFileProblem, QStringLiteral("cannot write %1: %2").arg(outPath, file.reason()));
}

// An empty path means standard output: the result is success and file stays null.
int beginOutput(const QString& outPath, std::unique_ptr<OutputFile>& file, std::ostream& err) {
    if (outPath.isEmpty())
        return kSuccess;
    file = std::make_unique<OutputFile>(outPath);
    return file->begin() ? kSuccess : outputFailed(err, outPath, *file);
}

int writeText(const QString& outPath, OutputFile* file, const std::string& text, std::ostream& out,
              std::ostream& err) {
    // Without a file the text goes to out, and a stream error after the flush becomes
    // kFileProblem.
    if (!file) {
        out << text;
        out.flush();
        return out.good() ? kSuccess : fail(err, kFileProblem, QStringLiteral("cannot write to standard output"));
    }
    // commit is called without a check, so only an empty or unreadable temporary is refused before
    // the rename.
    if (!file->write(QByteArray::fromStdString(text)) || !file->commit())
        return outputFailed(err, outPath, *file);
    return kSuccess;
}

} // namespace talur::batch
