#pragma once
// File-system operations of the program; failures throw RunError (53, 70, 75, 76).
#include <QString>
#include <QStringList>
#include <cstdint>

namespace talur::files {

bool fileExists(const QString& path);
bool folderExists(const QString& path);
void createFolder(const QString& path); // creates missing parents too
void deleteFile(const QString& path);   // a missing file is no error
// Renames a file; an existing target is refused (75).
void moveFile(const QString& from, const QString& to);
int64_t fileSize(const QString& path);
QString parentFolder(const QString& path);
QString join(const QString& folder, const QString& name);

// What a copy does with the mode of a target it replaces.
enum class TargetMode {
    Keep,    // the target keeps its mode; a target the user may not write is not replaced (70)
    NewFile, // the copy is the user's own new file: the mode of a new file, whatever was there
    Scratch, // as NewFile, for a throw-away copy in a folder of the run's own: not forced to disk
};

// Copies a database file that may be open elsewhere: the source is only read (never changed, nothing
// appears beside it), online backup into a temporary file beside the target, journal mode DELETE, then
// an atomic rename and a sync of the folder. A failed copy leaves the target as it was. A target that did
// not exist gets the mode of a new file. A target that is a link (or a chain of links) stays one: the file
// it leads to is replaced, with the temporary file beside that file.
void copyDatabase(const QString& source, const QString& target, TargetMode mode = TargetMode::Keep);
// Compacts a database into target (VACUUM INTO a temporary file, then rename); links as copyDatabase.
void compactDatabase(const QString& source, const QString& target);

// Forces a folder's entries (a rename into it) to disk; throws RunError 75 when that fails.
void syncFolder(const QString& folder);

// The temporary files that a copy into target makes beside it are named <target name>.XXXXXX.tmp, with
// -journal, -wal or -shm for the engine's files. A running copy holds a lock on its temporary file.
bool isCopyLeftover(const QString& fileName, const QString& targetName);
// Whether a running writer holds the exclusive lock (flock) on the file; false for a file that is gone, and
// where files cannot be locked so.
bool isHeldByWriter(const QString& path);
// Removes what killed copies into target left beside it (beside the file a link leads to), except what a
// running copy still holds.
// Failures to remove are ignored; gives the paths removed.
QStringList removeCopyLeftovers(const QString& target);

// What tells one state of a file from another without reading it: the file the path leads to (device and
// inode), its size and its time of change to the nanosecond. A file replaced by a rename, written in place
// or cut gets another stamp.
struct FileStamp {
    bool exists = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 mtimeNs = 0;
    bool operator==(const FileStamp&) const = default;
};
FileStamp fileStamp(const QString& path);
// The first bytes of a file (fewer when it is shorter; empty when it cannot be read).
QByteArray fileHead(const QString& path, int bytes);

// Copies a closed or quiet file byte for byte into a temporary file beside target and renames it over the
// target: shares the blocks where the file system can (reflink), else copies in the kernel. Not forced to
// disk: meant for the program's own files that can be made again. Throws RunError like copyDatabase.
void cloneFile(const QString& source, const QString& target);

} // namespace talur::files
