/*
 * Tells why a database file can or cannot be read right now. The file system is asked first:
 * whether the file exists, then whether a plain read-only open succeeds. Only after that does the
 * engine open the file read-only and read its schema. A lock, a file that is not a database and a
 * refusal each then map to their own state, carrying the system's or the engine's message.
 */
#include "DbProbe.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace talur::db {

ReadProbe probeRead(const QString& path, int busyWaitMs) {
    const QFileInfo info(path);
    if (!info.exists() || info.isDir())
        return {ReadProbe::State::Missing, {}};
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            // A failed open counts as no permission only when the file also reports itself
            // unreadable; any other failure stays Failed with the system's text.
            const bool denied = file.error() == QFileDevice::OpenError && !info.isReadable();
            return {denied ? ReadProbe::State::NoPermission : ReadProbe::State::Failed, file.errorString()};
        }
    }
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, busyWaitMs);
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    }
    // Taken before the close, because the message belongs to the handle; without a handle only the
    // code's generic text is left.
    const QString message = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_close_v2(db);
    // Extended codes keep their primary code in the low byte, so masking files them with it.
    switch (rc & 0xff) {
    case SQLITE_OK:
        return {ReadProbe::State::Readable, {}};
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return {ReadProbe::State::Busy, message};
    case SQLITE_NOTADB:
        return {ReadProbe::State::NotADatabase, message};
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return {ReadProbe::State::NoPermission, message};
    default:
        return {ReadProbe::State::Failed, message};
    }
}

} // namespace talur::db
