#pragma once
// Whether a database file can be read now, and if not, why: for callers that must tell the user what
// stands in the way (a lock held by another program, missing permission) instead of a bare engine error,
// and that will not wait as long as the program's connections do.
#include <QString>

namespace talur::db {

struct ReadProbe {
    enum class State { Readable, Missing, NoPermission, Busy, NotADatabase, Failed };
    State state = State::Failed;
    QString detail; // the system's or the engine's message
};

// Opens the file read-only and reads its schema, waiting at most busyWaitMs for a lock to go.
// Never writes the file.
ReadProbe probeRead(const QString& path, int busyWaitMs);

} // namespace talur::db
