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
};

// Copies a database file that may be open elsewhere: the source is only read (never changed, nothing
// appears beside it), online backup into a temporary file beside the target, journal mode DELETE, then
// an atomic rename and a sync of the folder. A failed copy leaves the target as it was. A target that did
// not exist gets the mode of a new file.
void copyDatabase(const QString& source, const QString& target, TargetMode mode = TargetMode::Keep);
// Compacts a database into target (VACUUM INTO a temporary file, then rename).
void compactDatabase(const QString& source, const QString& target);

// Forces a folder's entries (a rename into it) to disk; throws RunError 75 when that fails.
void syncFolder(const QString& folder);

// The temporary files that a copy into target makes beside it are named <target name>.XXXXXX.tmp, with
// -journal, -wal or -shm for the engine's files. A running copy holds a lock on its temporary file.
bool isCopyLeftover(const QString& fileName, const QString& targetName);
// Removes what killed copies into target left beside it, except what a running copy still holds.
// Failures to remove are ignored; gives the paths removed.
QStringList removeCopyLeftovers(const QString& target);

} // namespace talur::files
