/*
 * Rolls back a leftover journal beside a project database before the project is opened. The
 * project's lock is held while this happens, so no writer of this program starts meanwhile.
 */
#include "records/ProjektJournal.h"

#include "platform/core/DbSupport.h"
#include "records/ProjektSperre.h"

#include <QFileInfo>

namespace talur {

bool ProjektJournal::rollBack(const QString& projectDatabase, int busyWaitMs) {
    const QFileInfo info(projectDatabase);
    // The canonical path puts the journal beside the real file when the project is reached through
    // a link.
    const QString file =
        info.canonicalFilePath().isEmpty() ? info.absoluteFilePath() : info.canonicalFilePath();
    if (!QFileInfo::exists(file + QStringLiteral("-journal")))
        return false; // the usual case: not even the lock file is made
    ProjektSperre sperre(projectDatabase);
    // The lock is taken without waiting. When it is held, a writer is live, and its journal stays.
    if (!sperre.take(0))
        return false;
    return db::rollBackJournal(projectDatabase, busyWaitMs);
}

} // namespace talur
