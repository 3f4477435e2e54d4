#pragma once
// A project whose writer was killed half-way keeps the engine's journal beside it, and nothing reads it
// read-only until that is rolled back. Every opening of a project rolls such a journal back first.
#include <QString>

namespace talur {

class ProjektJournal {
public:
    // Rolls back a journal left beside the project database, unless a writer of this program holds the
    // project (its journal is live); the project lock is held meanwhile so that none starts. Another
    // program's live journal is left alone by the engine. Waits at most busyWaitMs for its locks. True
    // when a journal was there and nobody held the project.
    static bool rollBack(const QString& projectDatabase, int busyWaitMs = kBusyWaitMs);

    // How long an opening waits for another program's lock on the project.
    static constexpr int kBusyWaitMs = 3000;
};

} // namespace talur
