/*
 * Binds the record's G0, A1 and E2 rows once, when constructed. It serves the fixed entries of
 * both lists and reads the stored strain measure and end stress back. On ok it writes both, zeroes
 * MX and MY in picture 11's G0 row and then asks the caller's callback to redraw pictures 11 and
 * 12.
 */
#include "page/KontextKompression.h"

#include "page/SeitenFarben.h"
#include "page/TabellenBindung.h"
#include "platform/core/NumberFormat.h"
#include "records/RunContext.h"
#include "records/clsDATEN.h"

namespace talur {

KontextKompression::KontextKompression(RunContext& kontext, int32_t datensatz, std::function<void(int)> neuZeichnen)
    : m_neuZeichnen(std::move(neuZeichnen)), m_g0(tabelleBinden(kontext, "G0", datensatz)),
      m_a1(tabelleBinden(kontext, "A1", datensatz)), m_e2(tabelleBinden(kontext, "E2", datensatz)) {}

KontextKompression::~KontextKompression() = default;

QStringList KontextKompression::dehnungsmasse() {
    return {QStringLiteral("konv. Stauchung"), QStringLiteral("nat. Stauchung"), QStringLiteral("Porenzahl")};
}

QStringList KontextKompression::spannungen() {
    QStringList liste;
    for (double s : {0.2, 0.4, 0.6, 0.8, 1.0, 2.0, 4.0, 6.0, 8.0, 10.0})
        liste << formatGeneral(s);
    return liste;
}

int KontextKompression::EPSE() const {
    Variant wert;
    if (!m_a1->DTVV(QStringLiteral("EPSE"), wert) || wert.isNull() || wert.isEmpty())
        return 0;
    const int index = wert.toInt16();
    // Only 0, 1 and 2 match list entries; any other stored value, e.g. 5 or -1, falls back to 0,
    // the first entry.
    return index >= 0 && index < 3 ? index : 0;
}

QString KontextKompression::SIMAX() const {
    Variant wert;
    if (!m_e2->DTVV(QStringLiteral("SIMAX"), wert) || wert.isNull())
        return {};
    return wert.toText();
}

void KontextKompression::ok(int EPSE, const QString& SIMAX) {
    // A value the column refuses is reported by the data-access object; the others are stored all the same.
    const Selection bild11 = seite::g0Zeile(11);
    // MX and MY are the G0 fields of picture 11 (row IDOBJEKT 11) that are reset to 0 before its
    // redraw.
    m_g0->DVTS(QStringLiteral("MX"), 0.0f, bild11);
    m_g0->DVTS(QStringLiteral("MY"), 0.0f, bild11);
    m_a1->DVTI(QStringLiteral("EPSE"), static_cast<int16_t>(EPSE));
    m_e2->DVTV(QStringLiteral("SIMAX"), Variant(SIMAX));
    // The redraws come after all writes, so both pictures are drawn from the values just stored.
    m_neuZeichnen(11);
    m_neuZeichnen(12);
}

} // namespace talur
