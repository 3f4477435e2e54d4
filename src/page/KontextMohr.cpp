/*
 * Binds the record's G0, A1 and E2 rows and keeps the program language taken at construction. The
 * getters read GER and the two stress limits. pruefen checks typed limits against the curve range
 * SIA to SIMAX, read from E2 on each call. ok runs pruefen before any write: a failure shows a
 * message box and returns the field, while success stores GER and both limits and redraws pictures
 * 12, 17, 18 and 19 through the caller's callback.
 */
#include "page/KontextMohr.h"

#include "page/TabellenBindung.h"
#include "platform/core/DialogService.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/RunError.h"
#include "records/RunContext.h"
#include "records/clsDATEN.h"

namespace talur {

namespace {

// Reads one column as text; a failed read and a null value both give an empty string, so callers
// cannot tell the two apart.
QString text(clsDATEN& daten, const char* spalte) {
    Variant wert;
    if (!daten.DTVV(QString::fromLatin1(spalte), wert) || wert.isNull())
        return {};
    return wert.toText();
}

} // namespace

KontextMohr::KontextMohr(RunContext& kontext, int32_t datensatz, std::function<void(int)> neuZeichnen)
    : m_neuZeichnen(std::move(neuZeichnen)), m_sprache(kontext.SPRACHE()),
      m_g0(tabelleBinden(kontext, "G0", datensatz)), m_a1(tabelleBinden(kontext, "A1", datensatz)),
      m_e2(tabelleBinden(kontext, "E2", datensatz)) {}

KontextMohr::~KontextMohr() = default;

bool KontextMohr::GER() const {
    Variant wert;
    if (!m_a1->DTVV(QStringLiteral("GER"), wert) || wert.isNull() || wert.isEmpty())
        return false;
    // Only 1 counts as on; 0, 2 or -1 all give false, as does a missing or empty value.
    return wert.toInt16() == 1;
}

QString KontextMohr::SI1() const { return text(*m_e2, "SI1"); }
QString KontextMohr::SI2() const { return text(*m_e2, "SI2"); }

// A stored limit that is empty or not a number gives nullopt, which pruefen treats as no bound on
// that side.
std::optional<float> KontextMohr::grenze(const char* spalte) const {
    const std::optional<double> wert = parseNumber(text(*m_e2, spalte));
    return wert ? std::optional<float>(float(*wert)) : std::nullopt;
}

std::optional<KontextMohr::Fehler> KontextMohr::pruefen(const QString& SI1, const QString& SI2) const {
    // Language 1 gives English texts; every other value gives German.
    const bool en = m_sprache == 1;
    const QString titel = en ? QStringLiteral("Data error") : QStringLiteral("Datenfehler");
    const std::optional<float> beginn = grenze("SIA"), ende = grenze("SIMAX");
    const QString eingaben[] = {SI1, SI2};
    // Fields are checked in order and the loop returns at the first fault, so when both are wrong
    // only σ1 is reported.
    for (int feld = 1; feld <= 2; ++feld) {
        // Named as the dialog labels the field.
        const QString name = feld == 1 ? QStringLiteral("σ1") : QStringLiteral("σ2");
        // Blanks around the entry are ignored, so " 2 " is checked as 2; ok stores the trimmed
        // text as well.
        const QString eingabe = eingaben[feld - 1].trimmed();
        if (eingabe.isEmpty())
            return Fehler{feld,
                          en ? QStringLiteral("No value has been entered for %1!").arg(name)
                             : QStringLiteral("Für %1 ist kein Wert eingegeben!").arg(name),
                          titel};
        const std::optional<double> wert = parseNumber(eingabe);
        if (!wert)
            return Fehler{feld,
                          en ? QStringLiteral("The value of %1 (%2) is not numeric!").arg(name, eingabe)
                             : QStringLiteral("Der Wert für %1 (%2) ist kein gültiges Zahlenformat!").arg(name, eingabe),
                          titel};
        // As the curves compare it: a single.
        const float v = float(*wert);
        // Bounds are inclusive. Example: with SIA 0.2 and SIMAX 10, the entry 12 fails and the
        // message shows "Minimum: 0.2, Maximum: 10". A missing bound skips its comparison and is
        // shown as "-".
        if ((beginn && v < *beginn) || (ende && v > *ende)) {
            const QString von = beginn ? formatGeneralSingle(*beginn) : QStringLiteral("-");
            const QString bis = ende ? formatGeneralSingle(*ende) : QStringLiteral("-");
            return Fehler{feld,
                          (en ? QStringLiteral("%1 must lie within the range of the curves:")
                              : QStringLiteral("%1 muss im Bereich der Kurven liegen:"))
                                  .arg(name) +
                              kLineBreak + QStringLiteral("Minimum: ") + von + QStringLiteral(", Maximum: ") + bis,
                          titel};
        }
    }
    return std::nullopt;
}

int KontextMohr::ok(bool GER, const QString& SI1, const QString& SI2) {
    if (const std::optional<Fehler> fehler = pruefen(SI1, SI2)) {
        dialogs().message(fehler->text, MsgButtons::Ok, MsgIcon::Exclamation, fehler->titel);
        // The failing field, 1 or 2, is returned and nothing is written; 0 is never a field, so it
        // marks success.
        return fehler->feld;
    }
    // A value the column refuses all the same is reported by the data-access object.
    m_a1->DVTI(QStringLiteral("GER"), GER ? 1 : 0);
    m_e2->DVTV(QStringLiteral("SI1"), Variant(SI1.trimmed()));
    m_e2->DVTV(QStringLiteral("SI2"), Variant(SI2.trimmed()));
    // The redraws run only after all three values are stored, in the order 12, 17, 18, 19.
    for (int bild : {12, 17, 18, 19})
        m_neuZeichnen(bild);
    return 0;
}

} // namespace talur
