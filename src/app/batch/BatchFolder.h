#pragma once
// The temporary folder of one batch run: "talur-batch-<pid>-XXXXXX" in the system's temporary folder,
// held by a lock file inside it for the whole run. A run that is killed leaves its folder behind; the
// next run removes every such folder whose lock no running process holds.
#include <QLockFile>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace talur::batch {

class BatchFolder {
public:
    // Removes stale folders of earlier runs, then creates and locks this run's folder.
    BatchFolder();
    BatchFolder(const BatchFolder&) = delete;
    BatchFolder& operator=(const BatchFolder&) = delete;

    bool isValid() const;
    QString filePath(const QString& name) const;

    // Folders of runs that no running process holds, in `parent`; returns how many were removed.
    static int removeStale(const QString& parent);
    static QString lockName();

private:
    QTemporaryDir m_folder;
    std::unique_ptr<QLockFile> m_lock; // released before the folder is removed
};

} // namespace talur::batch
