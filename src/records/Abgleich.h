#pragma once
// Three-way merge of a project at Save, record by record, when another user saved since the working copy
// was taken: the base is that project state, "mine" the working copy, "theirs" the project now. The result
// is built on a copy of theirs. Changed on one side only is taken from that side; changed on both sides
// differently (or deleted on one and changed on the other) is a conflict the user decides.
#include "records/Satzbestand.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace talur {

class Connection;

class Abgleich {
public:
    // What one side did to a record since the base.
    enum class Aenderung { Keine, Neu, Geaendert, Geloescht };
    // What the result does with theirs: keep it, or take mine (which may be a deletion).
    enum class Aktion { Deren, Meins };

    struct Fall {
        QString identitaet;
        QString ken; // for the user: the identifier, or the key of rows without one
        Aenderung meine = Aenderung::Keine;
        Aenderung deren = Aenderung::Keine;
        bool konflikt = false;
        Aktion aktion = Aktion::Deren;
    };

    Abgleich(Satzbestand basis, Satzbestand meins, Satzbestand deren);

    // Every record that either side changed, in identity order.
    const std::vector<Fall>& faelle() const { return m_faelle; }
    std::vector<Fall>& faelle() { return m_faelle; }
    int konflikte() const;

    // One question per conflict ("keep mine" / "keep theirs" / Cancel). False after Cancel: nothing is
    // decided then and nothing may be written.
    bool fragen(const QString& anderer, int sprache, const QString& title);
    static QString textKonflikt(const Fall& fall, const QString& anderer, int sprache);
    static QStringList knoepfe(int sprache);

    // Makes the result, a copy of theirs, into the merge: takes mine's rows where decided (under theirs'
    // key, or a free one for a record theirs does not have), removes what mine deleted, and gives every
    // record the active flag of the working copy. One transaction.
    void anwenden(Connection& meins, Connection& ergebnis) const;

    // What came from the other side, for the report; empty when nothing did.
    QString bericht(const QString& projekt, const QString& anderer, int sprache) const;

private:
    Satzbestand m_basis;
    Satzbestand m_meins;
    Satzbestand m_deren;
    std::vector<Fall> m_faelle;
};

} // namespace talur
