#pragma once
// The state of the project database that the working copy was taken from, kept beside the working copy
// with a copy of that state (the base), so that Save can tell whether another user saved meanwhile and,
// if so, what each side changed. Both survive a killed run, as the working copy does.
#include "platform/core/FileOps.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace talur {

class ProjektStand {
public:
    // The project's state now: where its file lies, its stamp and the engine's change counter.
    static ProjektStand lesen(const QString& projectDatabase);

    // Same file, untouched since: nobody saved into it.
    bool gleich(const ProjektStand& other) const;
    bool vorhanden() const { return m_stamp.exists; }
    const QString& projekt() const { return m_projekt; }

    // The base and the state file of the working copy at this path.
    static QString basisPfad(const QString& workingCopy);
    static QString standPfad(const QString& workingCopy);

    // Notes that the working copy now holds exactly this state of the project: copies the working copy
    // (which must not be written meanwhile) as the base and writes the state file. A failure leaves no
    // state file, so the next Save asks before it overwrites anything.
    static void festhalten(const ProjektStand& stand, const QString& workingCopy);
    // The state noted for this working copy, when there is one and its base is whole.
    static std::optional<ProjektStand> gemerkt(const QString& workingCopy);
    // Removes base and state file (the run ended with the working copy).
    static void verwerfen(const QString& workingCopy);
    // Whether the noted base is there as it was written.
    static bool basisBrauchbar(const QString& workingCopy);

private:
    QString m_projekt; // the file the project's path leads to
    files::FileStamp m_stamp;
    QByteArray m_zaehler; // the engine's change counter in the file's header
    qint64 m_basisGroesse = -1;
    QByteArray m_basisZaehler;
};

} // namespace talur
