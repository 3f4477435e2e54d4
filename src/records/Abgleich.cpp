/*
 * Works out, record by record, what happened to a project between a base state, the working copy
 * ("mine") and the project as another user saved it ("theirs"), and writes the merge into a result
 * database. The constructor compares the three Satzbestand sets by identity and builds one Fall
 * per record whose mine and theirs states differ, deciding it at once when only one side changed
 * and marking a conflict otherwise. fragen lets the user settle conflicts, anwenden then rewrites
 * the result table by table in one transaction, and bericht lists what was kept from theirs. The
 * decisions in m_faelle connect these steps.
 */
#include "records/Abgleich.h"

#include "platform/core/DialogService.h"
#include "platform/core/RunError.h"
#include "records/OptionalTable.h"
#include "records/Transaktion.h"

#include <QSet>
#include <algorithm>
#include <limits>
#include <map>
#include <set>

namespace talur {

namespace {

// Two absent states count as equal and one absent as different; otherwise only the abdruck values
// are compared.
bool gleich(const SatzStand* a, const SatzStand* b) {
    if (!a || !b)
        return a == b;
    return a->abdruck == b->abdruck;
}

// Base absent and side present gives Neu, base present and side absent Geloescht, both present but
// unequal Geaendert, and both absent Keine.
Abgleich::Aenderung aenderung(const SatzStand* basis, const SatzStand* seite) {
    if (gleich(basis, seite))
        return Abgleich::Aenderung::Keine;
    if (!basis)
        return Abgleich::Aenderung::Neu;
    return seite ? Abgleich::Aenderung::Geaendert : Abgleich::Aenderung::Geloescht;
}

QString tat(Abgleich::Aenderung aenderung, bool english) {
    switch (aenderung) {
    case Abgleich::Aenderung::Neu:
        return english ? QStringLiteral("added") : QStringLiteral("neu angelegt");
    case Abgleich::Aenderung::Geaendert:
        return english ? QStringLiteral("changed") : QStringLiteral("geändert");
    case Abgleich::Aenderung::Geloescht:
        return english ? QStringLiteral("deleted") : QStringLiteral("gelöscht");
    case Abgleich::Aenderung::Keine:
        break;
    }
    return {};
}

// {3, 7} gives "3,7"; an empty vector gives an empty string, so callers check for keys before
// building an IN list.
QString sqlIds(const std::vector<int32_t>& ids) {
    QStringList list;
    for (const int32_t id : ids)
        list << QString::number(id);
    return list.join(u',');
}

// The rows of mine's keys (old key -> key in the result) appended to one table of the result.
void zeilenUebernehmen(const QString& table, Connection& meins, const std::map<int32_t, int32_t>& schluessel,
                       Connection& ergebnis) {
    if (schluessel.empty() || !meins.hasTable(table))
        return;
    std::vector<int32_t> alte;
    for (const auto& [alt, neu] : schluessel)
        alte.push_back(alt);
    Recordset from;
    // Rows are fetched by mine's keys; column 0 is read as the key and mapped through schluessel,
    // which holds every key selected here, so at() finds each one.
    from.open(QStringLiteral("SELECT * FROM [%1] WHERE [ID] IN (%2)").arg(table, sqlIds(alte)), meins);
    if (from.eof())
        return;
    // An optional table the result lacks is made for the first rows that need it.
    if (!optionalTableExists(ergebnis, table))
        optionalTableCreate(ergebnis, table);
    Recordset to;
    // Selects by a null key rather than reading the table; the recordset is used to append rows
    // and to compare column counts.
    to.open(QStringLiteral("SELECT * FROM [%1] WHERE [ID] IS NULL").arg(table), ergebnis);
    const int columns = from.fieldCount();
    // Values are copied by position, so the tables must have the same columns in the same order;
    // only a different count is caught, as a RunError.
    if (to.fieldCount() != columns)
        throw RunError(err::ItemNotFound,
                       QStringLiteral("Die Tabelle %1 hat in Arbeitskopie und Projekt verschieden viele Spalten.")
                           .arg(table));
    for (; !from.eof(); from.moveNext()) {
        to.addNew();
        to.setValue(0, Variant(schluessel.at(from.value(0).toInt32())));
        for (int i = 1; i < columns; ++i)
            to.setValue(i, from.value(i));
        to.update();
    }
    to.close();
    from.close();
}

} // namespace

Abgleich::Abgleich(Satzbestand basis, Satzbestand meins, Satzbestand deren)
    : m_basis(std::move(basis)), m_meins(std::move(meins)), m_deren(std::move(deren)) {
    // A std::set merges the identities of all three sets, so a record present in several sets is
    // handled once.
    std::set<QString> alle;
    for (const Satzbestand* bestand : {&m_basis, &m_meins, &m_deren})
        for (const auto& [identitaet, stand] : bestand->saetze())
            alle.insert(identitaet);
    for (const QString& identitaet : alle) {
        const SatzStand* b = m_basis.finden(identitaet);
        const SatzStand* m = m_meins.finden(identitaet);
        const SatzStand* t = m_deren.finden(identitaet);
        // The same on both sides, whatever either did: nothing to merge.
        if (gleich(m, t))
            continue;
        Fall fall;
        fall.identitaet = identitaet;
        const SatzStand* name = m ? m : (t ? t : b);
        // A record with an empty ken is shown by key, e.g. id 42 gives "#42".
        fall.ken = name->ken.isEmpty() ? QStringLiteral("#%1").arg(name->id) : name->ken;
        fall.meine = aenderung(b, m);
        fall.deren = aenderung(b, t);
        // Mine untouched and theirs changed takes theirs; mine deleted and theirs untouched takes
        // mine, i.e. the deletion; both changed, or one deleted and the other changed, is a
        // conflict.
        if (fall.meine == Aenderung::Keine)
            fall.aktion = Aktion::Deren;
        else if (fall.deren == Aenderung::Keine)
            fall.aktion = Aktion::Meins;
        else
            fall.konflikt = true; // decided by the user; theirs until then
        m_faelle.push_back(fall);
    }
}

int Abgleich::konflikte() const {
    return int(std::count_if(m_faelle.begin(), m_faelle.end(), [](const Fall& f) { return f.konflikt; }));
}

// The order Yes, No, Cancel matches the buttons messageWithLabels labels for YesNoCancel, so Yes
// means keep mine and No keep theirs; sprache 1 is English, any other value German.
QStringList Abgleich::knoepfe(int sprache) {
    if (sprache == 1)
        return {QStringLiteral("Keep mine"), QStringLiteral("Keep theirs"), QStringLiteral("Cancel")};
    return {QStringLiteral("Meine behalten"), QStringLiteral("Deren behalten"), QStringLiteral("Abbrechen")};
}

QString Abgleich::textKonflikt(const Fall& fall, const QString& anderer, int sprache) {
    const bool en = sprache == 1;
    if (en)
        return QStringLiteral("Record ") + fall.ken + QStringLiteral(" was ") + tat(fall.meine, true) +
               QStringLiteral(" by you and ") + tat(fall.deren, true) + QStringLiteral(" by ") + anderer +
               QStringLiteral(" since you opened the project.") + kLineBreak +
               QStringLiteral("Which version shall be saved? (Cancel saves nothing.)");
    return QStringLiteral("Datensatz ") + fall.ken + QStringLiteral(" wurde seit dem Öffnen des Projekts von Ihnen ") +
           tat(fall.meine, false) + QStringLiteral(" und von ") + anderer + u' ' + tat(fall.deren, false) +
           QStringLiteral(".") + kLineBreak +
           QStringLiteral("Welche Fassung soll gespeichert werden? (Abbrechen speichert nichts.)");
}

bool Abgleich::fragen(const QString& anderer, int sprache, const QString& title) {
    std::vector<Aktion> antworten;
    // Every conflict is asked before any Fall is changed, so a Cancel halfway leaves all decisions
    // as they were.
    for (const Fall& fall : m_faelle) {
        if (!fall.konflikt)
            continue;
        const MsgAnswer answer = dialogs().messageWithLabels(textKonflikt(fall, anderer, sprache),
                                                             MsgButtons::YesNoCancel, MsgIcon::Question, title,
                                                             knoepfe(sprache));
        // Cancel, Escape (which yields Cancel for YesNoCancel) and any other answer end the
        // questions with false.
        if (answer != MsgAnswer::Yes && answer != MsgAnswer::No)
            return false;
        antworten.push_back(answer == MsgAnswer::Yes ? Aktion::Meins : Aktion::Deren);
    }
    size_t next = 0;
    for (Fall& fall : m_faelle)
        if (fall.konflikt)
            fall.aktion = antworten[next++];
    return true;
}

void Abgleich::anwenden(Connection& meins, Connection& ergebnis) const {
    // Keys in the result: theirs' as they are, less what goes.
    std::set<int32_t> belegt;
    for (const auto& [identitaet, stand] : m_deren.saetze())
        belegt.insert(stand.id);
    std::vector<int32_t> weg;
    // Each record taken from mine that theirs still has loses theirs' row: its key goes into weg
    // for deletion and is freed for the moment.
    for (const Fall& fall : m_faelle)
        if (fall.aktion == Aktion::Meins)
            if (const SatzStand* t = m_deren.finden(fall.identitaet)) {
                weg.push_back(t->id);
                belegt.erase(t->id);
            }
    // Mine's records keep theirs' key where theirs has the record; a new one keeps its own key while that is
    // free, else takes one above all.
    std::map<int32_t, int32_t> schluessel; // mine's key -> key in the result
    std::map<QString, int32_t> ergebnisSchluessel;
    std::vector<const Fall*> neue;
    for (const Fall& fall : m_faelle) {
        if (fall.aktion != Aktion::Meins)
            continue;
        const SatzStand* m = m_meins.finden(fall.identitaet);
        if (!m)
            continue; // a deletion
        // Mine's row replaces theirs' under theirs' key, e.g. mine's 12 becomes 9, and that key is
        // occupied again.
        if (const SatzStand* t = m_deren.finden(fall.identitaet)) {
            schluessel[m->id] = t->id;
            ergebnisSchluessel[fall.identitaet] = t->id;
            belegt.insert(t->id);
        } else {
            neue.push_back(&fall);
        }
    }
    // New records are keyed only after every reused key is back in belegt, so a new record can
    // never take a key a replaced record needs.
    for (const Fall* fall : neue) {
        const SatzStand* m = m_meins.finden(fall->identitaet);
        int32_t key = m->id;
        // With belegt {1, 2, 5} a new record keyed 2 gets 6 and one keyed 3 keeps 3; max with 1
        // keeps the key positive when every occupied key is below 1.
        if (belegt.contains(key)) {
            if (*belegt.rbegin() == std::numeric_limits<int32_t>::max())
                throw runError(err::Overflow);
            key = std::max(*belegt.rbegin() + 1, 1);
        }
        belegt.insert(key);
        schluessel[m->id] = key;
        ergebnisSchluessel[fall->identitaet] = key;
    }

    Transaktion transaction(ergebnis);
    for (const char* name : Satzbestand::kTabellen) {
        const QString table = QLatin1String(name);
        // Theirs' rows are deleted before mine's are inserted because inserted rows may reuse
        // exactly the deleted keys.
        if (!weg.empty() && ergebnis.hasTable(table))
            ergebnis.execute(QStringLiteral("DELETE FROM [%1] WHERE [ID] IN (%2)").arg(table, sqlIds(weg)));
        zeilenUebernehmen(table, meins, schluessel, ergebnis);
    }
    // The active flags are this user's choice.
    ergebnis.execute(QStringLiteral("UPDATE [E1] SET [AKT]=0"));
    std::vector<int32_t> aktiv;
    // Each active record of mine is found under its result key: the one chosen above when mine's
    // row was taken, else theirs' key unless theirs' row was deleted; records only theirs has stay
    // inactive.
    for (const auto& [identitaet, m] : m_meins.saetze()) {
        if (!m.akt)
            continue;
        if (const auto it = ergebnisSchluessel.find(identitaet); it != ergebnisSchluessel.end())
            aktiv.push_back(it->second);
        else if (const SatzStand* t = m_deren.finden(identitaet);
                 t && std::find(weg.begin(), weg.end(), t->id) == weg.end())
            aktiv.push_back(t->id);
    }
    if (!aktiv.empty())
        ergebnis.execute(QStringLiteral("UPDATE [E1] SET [AKT]=1 WHERE [ID] IN (%1)").arg(sqlIds(aktiv)));
    transaction.commit();
}

QString Abgleich::bericht(const QString& projekt, const QString& anderer, int sprache) const {
    const bool en = sprache == 1;
    QStringList neu, geaendert, geloescht;
    for (const Fall& fall : m_faelle) {
        // Only what theirs contributed is reported, including conflicts the user decided for
        // theirs, grouped by theirs' change.
        if (fall.aktion != Aktion::Deren)
            continue;
        switch (fall.deren) {
        case Aenderung::Neu:
            neu << fall.ken;
            break;
        case Aenderung::Geaendert:
            geaendert << fall.ken;
            break;
        case Aenderung::Geloescht:
            geloescht << fall.ken;
            break;
        case Aenderung::Keine:
            break; // mine's change is taken then

        }
    }
    if (neu.isEmpty() && geaendert.isEmpty() && geloescht.isEmpty())
        return {};
    const QString sep = QStringLiteral(", ");
    QString text = en ? QStringLiteral("Project ") + projekt +
                            QStringLiteral(" was saved together with the changes that ") + anderer +
                            QStringLiteral(" saved meanwhile:")
                      : QStringLiteral("Projekt ") + projekt +
                            QStringLiteral(" wurde zusammen mit den Änderungen gespeichert, die ") + anderer +
                            QStringLiteral(" inzwischen gespeichert hat:");
    if (!neu.isEmpty())
        text += kLineBreak + (en ? QStringLiteral("added: ") : QStringLiteral("neu: ")) + neu.join(sep);
    if (!geaendert.isEmpty())
        text += kLineBreak + (en ? QStringLiteral("changed: ") : QStringLiteral("geändert: ")) + geaendert.join(sep);
    if (!geloescht.isEmpty())
        text += kLineBreak + (en ? QStringLiteral("deleted: ") : QStringLiteral("gelöscht: ")) + geloescht.join(sep);
    return text;
}

} // namespace talur
