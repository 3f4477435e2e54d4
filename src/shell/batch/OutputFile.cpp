/*
 * Writes an output file through a hidden temporary file in the target's folder, which replaces the
 * target only after its content is checked and on disk. The constructor resolves links once. begin
 * checks the target and folder and creates the temporary. write fills it, and commit reads it
 * back, checks it, syncs it, carries over permissions and renames it onto the target. The
 * destructor removes a temporary that was never committed. Each step that fails keeps a reason and
 * returns false. beginOutput and writeText wrap this for batch commands, where an empty path means
 * standard output.
 */
#include "shell/batch/OutputFile.h"

#include "shell/batch/BatchProject.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace talur::batch {

namespace {

// A link is followed to the file it names, so that the link stays and its file gets the new content.
QString resolveLinks(const QString& target) {
    const QFileInfo info(target);
    if (!info.isSymLink())
        return info.absoluteFilePath();
    if (info.exists())
        return info.canonicalFilePath();
    // A dangling link gives the file it names, so the commit creates that file and the link then
    // leads to it.
    return QFileInfo(info.absoluteDir(), info.symLinkTarget()).absoluteFilePath(); // a dangling link
}

QString randomTag() {
    // sizeof counts the terminating NUL, so the bound is 62 and the index runs over the 62 letters
    // and digits only.
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString tag;
    for (int i = 0; i < 6; ++i)
        tag += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return tag;
}

// Empty when the file's content has reached the disk.
QString syncToDisk(QFile& file) {
#ifdef Q_OS_UNIX
    // Uses the open file's own handle; the errno text becomes the failure reason. Other systems
    // report success without syncing.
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
    // A folder that cannot be opened is skipped silently, since the rename has already happened.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(folder);
#endif
}

} // namespace

OutputFile::OutputFile(const QString& target) : m_target(target), m_resolved(resolveLinks(target)) {}

OutputFile::~OutputFile() {
    // After a successful commit the temporary has been renamed away, so only an unfinished one is
    // removed.
    if (!m_committed && !m_temporary.isEmpty())
        QFile::remove(m_temporary);
}

// Stores the reason and returns false, so each check can fail in a single return statement.
bool OutputFile::failed(const QString& reason) {
    m_reason = reason;
    return false;
}

bool OutputFile::begin() {
    const QFileInfo target(m_resolved);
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
    for (int attempt = 0; attempt < 20; ++attempt) {
        // For example, target data.csv becomes ".data.csv.aB3x9Q.csv" in the same folder, so the
        // later rename stays inside one folder.
        const QString name = folder.filePath() + QStringLiteral("/.") + target.fileName() + QLatin1Char('.') +
                             randomTag() + suffix;
        QFile file(name);
        // A new file gets the mode any new file of the user gets.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            m_temporary = name;
            return true;
        }
        // NewOnly fails on an existing name, which is retried up to 20 times; a failure with no
        // file there has another cause and ends the attempts at once.
        if (!file.exists())
            return failed(file.errorString());
    }
    return failed(QStringLiteral("no free temporary name in %1").arg(folder.filePath()));
}

bool OutputFile::write(const QByteArray& content) {
    // Truncate lets a later write replace an earlier one completely.
    QFile file(m_temporary);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return failed(file.errorString());
    if (file.write(content) != content.size() || !file.flush())
        return failed(file.errorString());
    file.close();
    // Closing can still report a write error that flush did not.
    if (file.error() != QFileDevice::NoError)
        return failed(file.errorString());
    return true;
}

bool OutputFile::commit(const Check& check) {
    QFile file(m_temporary);
    // The content is read back from disk, so the check sees exactly what was written.
    if (!file.open(QIODevice::ReadOnly))
        return failed(file.errorString());
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return failed(file.errorString());
    // An empty temporary is refused, so the target is never replaced by an empty file.
    if (content.isEmpty())
        return failed(QStringLiteral("nothing was written"));
    if (check) {
        if (const QString problem = check(content); !problem.isEmpty())
            return failed(problem);
    }
    // The sync happens before the rename, so the target never takes a name whose content is not
    // yet on disk.
    if (const QString problem = syncToDisk(file); !problem.isEmpty())
        return failed(problem);
    file.close();
    // An existing target keeps its permissions; a new one keeps the temporary's mode.
    if (QFileInfo::exists(m_resolved))
        QFile::setPermissions(m_temporary, QFile::permissions(m_resolved));
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(m_temporary).toStdString(),
                            QFile::encodeName(m_resolved).toStdString(), ec);
    if (ec)
        return failed(QString::fromLocal8Bit(ec.message()));
    // Marked committed before the folder sync, whose failures are not reported.
    m_committed = true;
    syncFolder(QFileInfo(m_resolved).absolutePath());
    return true;
}

int outputFailed(std::ostream& err, const QString& outPath, const OutputFile& file) {
    return fail(err, kFileProblem, QStringLiteral("cannot write %1: %2").arg(outPath, file.reason()));
}

int beginOutput(const QString& outPath, std::unique_ptr<OutputFile>& file, std::ostream& err) {
    // With no path, file stays null and writeText sends the text to standard output.
    if (outPath.isEmpty())
        return kSuccess;
    file = std::make_unique<OutputFile>(outPath);
    return file->begin() ? kSuccess : outputFailed(err, outPath, *file);
}

int writeText(const QString& outPath, OutputFile* file, const std::string& text, std::ostream& out,
              std::ostream& err) {
    if (!file) {
        out << text;
        out.flush();
        return out.good() ? kSuccess : fail(err, kFileProblem, QStringLiteral("cannot write to standard output"));
    }
    // A failure in write or in commit is reported with that step's reason; the temporary is then
    // left to the destructor.
    if (!file->write(QByteArray::fromStdString(text)) || !file->commit())
        return outputFailed(err, outPath, *file);
    return kSuccess;
}

} // namespace talur::batch
