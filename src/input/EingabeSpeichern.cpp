/*
 * Stores the input form under a record key in E1 inside one transaction. ausfuehren checks the
 * identifier and the comment, runs the form's own checks, looks up an existing record through
 * finden (letter case ignored) and asks before overwriting. It then deletes the old E1 row or
 * takes a new key from neuerSchluessel, and hands the key to the form's speichern callback. After
 * that it restores the stored spelling of the identifier and clears AKT on every other record
 * before the commit. m_id keeps the key of the last store for ID().
 */
#include "input/EingabeSpeichern.h"

#include "input/EingabePruefung.h"
#include "platform/core/Database.h"
#include "platform/core/DbTransaction.h"
#include "platform/core/DialogService.h"
#include "platform/core/RunError.h"

#include <limits>

namespace talur {

namespace {

// Names the stored record; a typed identifier that differs only in case is not taken over, and the question
// says so.
QString ueberschreibenFrage(const QString& gespeichert, const QString& getippt, int sprache) {
    const bool englisch = sprache == 1;
    QString frage = englisch ? QStringLiteral("Do you want to overwrite the file") + gespeichert + QStringLiteral("?")
                             : QStringLiteral("Soll der vorhandene Datensatz ") + gespeichert +
                                   QStringLiteral(" überschrieben werden?");
    // This comparison is case-sensitive, while finden matched ignoring case. For example, stored
    // Ton1 and typed " TON1" differ here, so the question gains a line naming both spellings.
    if (getippt.trimmed() != gespeichert)
        frage += kLineBreak + (englisch ? QStringLiteral("The file keeps its name %1 as it is spelt; the spelling "
                                                         "%2 is not taken over.")
                                        : QStringLiteral("Der Datensatz behält seine Kennzeichnung %1 in dieser "
                                                         "Schreibweise; die Schreibweise %2 wird nicht übernommen."))
                                           .arg(gespeichert, getippt.trimmed());
    return frage;
}

} // namespace

// The key of finden's match, or nothing when no identifier matches.
std::optional<int32_t> EingabeSpeichern::vorhanden(const QString& KEN) {
    if (const auto t = finden(KEN))
        return t->ID;
    return std::nullopt;
}

std::optional<EingabeSpeichern::Treffer> EingabeSpeichern::finden(const QString& KEN) {
    Recordset rs;
    // Every identifier is read in ascending key order and compared in code. When several
    // identifiers differ only in case, the lowest key wins; rows with a null identifier are
    // skipped.
    rs.open(QStringLiteral("SELECT [ID],[KEN] FROM [E1] ORDER BY [ID]"), m_cnn);
    for (; !rs.eof(); rs.moveNext())
        if (!rs.isNull(1) && rs.value(1).toText().compare(KEN, Qt::CaseInsensitive) == 0)
            return Treffer{rs.value(0).toInt32(), rs.value(1).toText()};
    return std::nullopt;
}

void EingabeSpeichern::kennungSetzen(int32_t ID, const QString& KEN) {
    Recordset rs;
    // Writes KEN into each E1 row with this key. It runs after the form's transfer has written the
    // typed spelling.
    rs.open(QStringLiteral("SELECT * FROM [E1] WHERE [ID]=%1").arg(ID), m_cnn);
    for (; !rs.eof(); rs.moveNext()) {
        rs.setValue(QStringLiteral("KEN"), Variant(KEN));
        rs.update();
    }
}

int32_t EingabeSpeichern::neuerSchluessel() {
    Recordset rs;
    // Descending order puts the largest key first, and an empty table gives 1. The sum is formed
    // in 64 bits, so a largest key of 2147483647 raises err::Overflow instead of wrapping to a
    // negative key.
    rs.open(QStringLiteral("SELECT [ID] FROM [E1] ORDER BY [ID] Desc"), m_cnn);
    if (rs.eof())
        return 1;
    const int64_t next = int64_t(rs.value(0).toInt32()) + 1;
    if (next > std::numeric_limits<int32_t>::max())
        throw runError(err::Overflow);
    return int32_t(next);
}

void EingabeSpeichern::deaktivierenAusser(int32_t ID) {
    Recordset rs;
    // Switches off every other record still flagged active, so afterwards only ID can keep AKT
    // true. ID's own flag stays as the transfer wrote it.
    rs.open(QStringLiteral("SELECT * FROM [E1] WHERE [ID]<>%1 AND [AKT]=true").arg(ID), m_cnn);
    for (; !rs.eof(); rs.moveNext()) {
        rs.setValue(QStringLiteral("AKT"), Variant(false));
        rs.update();
    }
}

SpeicherErgebnis EingabeSpeichern::ausfuehren(const SpeicherAuftrag& a) {
    // The identifier and length checks show their box and refuse before the form's own checks run.
    // At this point nothing has been read or written.
    if (auto m = eingabe::kennungPruefung(a.KEN, a.sprache)) {
        zeigen(*m);
        return SpeicherErgebnis::Ungueltig;
    }
    if (auto m = eingabe::laengenPruefung(a.KEN, a.KOM, a.titel, a.sprache)) {
        zeigen(*m);
        return SpeicherErgebnis::Ungueltig;
    }
    if (a.pruefen && !a.pruefen())
        return SpeicherErgebnis::Ungueltig;
    // The lookup and the question come before the transaction starts, so declining leaves the
    // table untouched.
    const std::optional<Treffer> alt = finden(a.KEN);
    if (alt && dialogs().message(ueberschreibenFrage(alt->KEN, a.KEN, a.sprache), MsgButtons::YesNo,
                                 MsgIcon::Question, a.titel) != MsgAnswer::Yes)
        return SpeicherErgebnis::Abgelehnt;

    // From here on, every write belongs to this transaction. The early return at a failed
    // transfer, and any thrown error, leave it without commit.
    DbTransaction transaktion(m_cnn);
    if (alt) {
        m_id = alt->ID;
        // The old record's row is deleted and its key reused, so the transfer writes the record
        // again under the same key.
        Recordset rs;
        rs.open(QStringLiteral("SELECT * FROM [E1] WHERE [ID]=%1").arg(m_id), m_cnn);
        for (; !rs.eof(); rs.moveNext())
            rs.deleteCurrent();
    } else {
        m_id = neuerSchluessel();
    }
    if (!a.speichern(m_id))
        return SpeicherErgebnis::Fehlgeschlagen; // the transaction takes back what was written
    // This runs only when the spellings differ case-sensitively. For example, stored Ton1 and
    // typed TON1: the transfer wrote TON1, and Ton1 is put back.
    if (alt && alt->KEN != a.KEN)
        kennungSetzen(m_id, alt->KEN);
    deaktivierenAusser(m_id);
    transaktion.commit();
    return SpeicherErgebnis::Gespeichert;
}

} // namespace talur
