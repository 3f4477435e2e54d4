#pragma once
// A file that a command writes: first under a temporary name beside its target, then checked and renamed
// over the target. The target is either replaced whole by a complete file or left as it was; every
// failure comes with a reason.
#include <QByteArray>
#include <QStringList>
#include <QString>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace talur::batch {

class OutputFile {
public:
    explicit OutputFile(const QString& target);
    ~OutputFile(); // removes the temporary file unless it replaced the target
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Refuses a target that is a folder, a device or a file that may not be written, and creates the
    // empty temporary file (with the target's extension, so writers that go by it are not misled).
    bool begin();
    // Where the content goes until commit().
    const QString& temporaryPath() const { return m_temporary; }
    // Writes the whole content into the temporary file, flushed and closed.
    bool write(const QByteArray& content);
    // A check of the finished temporary file: empty when it is complete, else what is wrong with it.
    using Check = std::function<QString(const QByteArray& content)>;
    // Makes sure the temporary file is on disk, is not empty and passes `check`, then renames it over
    // the target.
    bool commit(const Check& check = {});

    // Why the last step failed.
    const QString& reason() const { return m_reason; }

    // The reason as the user should read it: a full disk named as such.
    static QString reasonIn(const QString& folder, const QString& reason);
    // The hidden name beside the target, at most 255 bytes however long the target's name is.
    static QString temporaryName(const QString& targetFileName, const QString& tag, const QString& suffix);
    // Whether a file name is one of these temporary names (also those of earlier versions).
    static bool isTemporaryName(const QString& fileName);
    // Removes temporary files that killed runs left in the folder: older than an hour and no longer held
    // by their writer. Gives the paths removed.
    static QStringList removeLeftovers(const QString& folder);
    // The signals that end a run (TERM, HUP, INT) remove the temporary file being written first.
    static void removeOnSignals();

private:
    bool failed(const QString& reason);

    QString m_target;   // as given
    QString m_resolved; // the file that is replaced: links followed
    QString m_temporary;
    QString m_reason;
    bool m_committed = false;
    int m_lockFd = -1; // held while the file is written, so that no later run takes it for a leftover
};

// The exit status for a failed step of `file`, after an error naming the path and the reason.
int outputFailed(std::ostream& err, const QString& outPath, const OutputFile& file);

// The file of an optional --out, begun; none for an empty path (the text goes to standard output). The
// exit status, after an error when the file cannot be begun.
int beginOutput(const QString& outPath, std::unique_ptr<OutputFile>& file, std::ostream& err);

// A machine-readable text into its file (committed) or, without one, to standard output; the exit status,
// after an error naming the path and the reason was written to err.
int writeText(const QString& outPath, OutputFile* file, const std::string& text, std::ostream& out,
              std::ostream& err);

} // namespace talur::batch
