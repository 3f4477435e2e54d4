#include "page/KontextMohr.h"

#include "page/TabellenBindung.h"
#include "records/RunContext.h"
#include "records/clsDATEN.h"

namespace talur {

namespace {

QString text(clsDATEN& daten, const char* spalte) {
    Variant wert;
    if (!daten.DTVV(QString::fromLatin1(spalte), wert) || wert.isNull())
        return {};
    return wert.toText();
}

} // namespace

KontextMohr::KontextMohr(RunContext& kontext, int32_t datensatz, std::function<void(int)> neuZeichnen)
    : m_neuZeichnen(std::move(neuZeichnen)), m_g0(tabelleBinden(kontext, "G0", datensatz)),
      m_a1(tabelleBinden(kontext, "A1", datensatz)), m_e2(tabelleBinden(kontext, "E2", datensatz)) {}

KontextMohr::~KontextMohr() = default;

bool KontextMohr::GER() const {
    Variant wert;
    if (!m_a1->DTVV(QStringLiteral("GER"), wert) || wert.isNull() || wert.isEmpty())
        return false;
    return wert.toInt16() == 1;
}

QString KontextMohr::SI1() const { return text(*m_e2, "SI1"); }
QString KontextMohr::SI2() const { return text(*m_e2, "SI2"); }

void KontextMohr::ok(bool GER, const QString& SI1, const QString& SI2) {
    // A value the column refuses is reported by the data-access object; the others are stored all the same.
    m_a1->DVTI(QStringLiteral("GER"), GER ? 1 : 0);
    m_e2->DVTV(QStringLiteral("SI1"), Variant(SI1));
    m_e2->DVTV(QStringLiteral("SI2"), Variant(SI2));
    for (int bild : {12, 17, 18, 19})
        m_neuZeichnen(bild);
}

} // namespace talur
