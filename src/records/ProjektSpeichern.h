#pragma once
// Save of the working copy into a project that other users may save into as well. Under the project's
// lock: when the project is as the working copy found it, the working copy replaces it; when another user
// saved meanwhile, the two are merged record by record against the base kept beside the working copy, and
// the merge becomes both the project and the working copy. Without a usable base the user is asked
// before anything of the other user's is overwritten.
#include "records/RunContext.h"

#include "records/Hourglass.h"

#include <QString>
#include <optional>

namespace talur {

class ProjektSperre;
class ProjektStand;

class ProjektSpeichern {
public:
    enum class Ergebnis {
        Gespeichert,  // the project holds the working copy's changes
        Abgebrochen,  // the user declined; nothing was written
        Belegt,       // another writer holds the project; reported, nothing was written
    };

    ProjektSpeichern(RunContext& context, QString title);

    // Failures of writing are thrown (RunError) and leave the project as it was.
    Ergebnis ausfuehren();

    // The working copy was just taken from the project in this state: keep the base for the next Save.
    // Failures are left to the next Save, which then asks before overwriting.
    static void arbeitskopieGenommen(RunContext& context, const ProjektStand& stand);
    // Copies the project into a fresh working copy and notes what it copied; a project written
    // meanwhile is copied again.
    static void arbeitskopieNehmen(RunContext& context);

    // Who saved into the project last, as the notes beside it tell; empty when unknown.
    static QString letzterBenutzer(const QString& projectDatabase);
    // Notes the user who just wrote into the project (Save, export), to be named by a later merge.
    static void notieren(const QString& projectDatabase, const QString& benutzer);
    // What a killed Save or merge left beside the working copy (never the base itself); only for a start
    // that holds the user's run lock.
    static void resteEntfernen(const QString& workingCopy);
    static QString textUeberschreiben(const QString& projekt, bool gewiss, int sprache);

private:
    bool sperren(ProjektSperre& sperre, std::optional<Hourglass>& busy) const;
    void ersetzen(const QString& project, const QString& workingCopy);
    Ergebnis abgleichen(const QString& project, const QString& workingCopy);
    void uebernehmen(const QString& ergebnis, const QString& project, const QString& workingCopy);
    QString anderer(const QString& project) const;

    RunContext& m_context;
    QString m_title;
};

} // namespace talur
