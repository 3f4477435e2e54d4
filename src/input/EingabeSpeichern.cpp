#include "input/EingabeSpeichern.h"

#include "input/EingabePruefung.h"
#include "platform/core/Database.h"
#include "platform/core/DbTransaction.h"
#include "platform/core/DialogService.h"
#include "platform/core/RunError.h"

#include <limits>

namespace talur {

namespace {

QString ueberschreibenFrage(const QString& KEN, int sprache) {
    return sprache == 1 ? QStringLiteral("Do you want to overwrite the file") + KEN + QStringLiteral("?")
                        : QStringLiteral("Soll der vorhandene Datensatz ") + KEN +
                              QStringLiteral(" überschrieben werden?");
}

} // namespace

std::optional<int32_t> EingabeSpeichern::vorhanden(const QString& KEN) {
    Recordset rs;
    rs.open(QStringLiteral("SELECT [ID],[KEN] FROM [E1] ORDER BY [ID]"), m_cnn);
    for (; !rs.eof(); rs.moveNext())
        if (!rs.isNull(1) && rs.value(1).toText().compare(KEN, Qt::CaseInsensitive) == 0)
            return rs.value(0).toInt32();
    return std::nullopt;
}

int32_t EingabeSpeichern::neuerSchluessel() {
    Recordset rs;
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
    rs.open(QStringLiteral("SELECT * FROM [E1] WHERE [ID]<>%1 AND [AKT]=true").arg(ID), m_cnn);
    for (; !rs.eof(); rs.moveNext()) {
        rs.setValue(QStringLiteral("AKT"), Variant(false));
        rs.update();
    }
}

SpeicherErgebnis EingabeSpeichern::ausfuehren(const SpeicherAuftrag& a) {
    if (auto m = eingabe::kennungPruefung(a.KEN, a.sprache)) {
        zeigen(*m);
        return SpeicherErgebnis::Ungueltig;
    }
    if (auto m = eingabe::laengenPruefung(a.KEN, a.KOM, a.titel, a.sprache)) {
        zeigen(*m);
        return SpeicherErgebnis::Ungueltig;
    }
    const std::optional<int32_t> alt = vorhanden(a.KEN);
    if (alt && dialogs().message(ueberschreibenFrage(a.KEN, a.sprache), MsgButtons::YesNo, MsgIcon::Question,
                                 a.titel) != MsgAnswer::Yes)
        return SpeicherErgebnis::Abgelehnt;

    DbTransaction transaktion(m_cnn);
    if (alt) {
        m_id = *alt;
        Recordset rs;
        rs.open(QStringLiteral("SELECT * FROM [E1] WHERE [ID]=%1").arg(m_id), m_cnn);
        for (; !rs.eof(); rs.moveNext())
            rs.deleteCurrent();
    } else {
        m_id = neuerSchluessel();
    }
    if (!a.speichern(m_id))
        return SpeicherErgebnis::Fehlgeschlagen; // the transaction takes back what was written
    deaktivierenAusser(m_id);
    transaktion.commit();
    return SpeicherErgebnis::Gespeichert;
}

} // namespace talur
