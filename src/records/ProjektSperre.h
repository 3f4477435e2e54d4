#pragma once
// The lock file beside a project database that one writer at a time holds (Save, export into it), so that
// two writers never interleave. A lock left by a killed run counts as free once its process is gone.
#include <QString>
#include <memory>

class QLockFile;

namespace talur {

class ProjektSperre {
public:
    // The lock of the project database at this path; a link to the database locks the file it leads to.
    explicit ProjektSperre(const QString& projectDatabase);
    ~ProjektSperre(); // gives the lock up when held
    ProjektSperre(const ProjektSperre&) = delete;
    ProjektSperre& operator=(const ProjektSperre&) = delete;

    // Tries for up to waitMs; true when this object holds the lock now.
    bool take(int waitMs);
    // After take() failed: another writer holds the lock. Otherwise the lock file could not be made at all
    // (a missing or write-protected folder), and the write itself will say why it cannot be done there.
    bool belegt() const;
    bool held() const;
    void release();
    // Who holds the lock after take() failed: user, machine and process as far as they can be known.
    QString holder(int sprache) const;

    // <database>.lock beside the file the path leads to.
    static QString lockPath(const QString& projectDatabase);
    // Whether another writer holds the lock right now (a stale lock does not count). Takes nothing.
    static bool isHeld(const QString& projectDatabase);
    // The message when take() gave up: the project is being written by someone else.
    static QString textInUse(const QString& projekt, const QString& holder, int sprache);

    // How long a writer waits for the lock before it tells the user.
    static constexpr int kWaitMs = 4000;

private:
    std::unique_ptr<QLockFile> m_lock;
    bool m_held = false;
};

} // namespace talur
