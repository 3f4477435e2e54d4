#include "input/EingabePruefung.h"

#include "platform/core/NumberFormat.h"
#include "platform/core/RunError.h"
#include "platform/core/Variant.h"

#include <cmath>
#include <limits>

namespace talur {

void zeigen(const Meldung& meldung) {
    dialogs().message(meldung.text, meldung.buttons, meldung.icon, meldung.title);
}

namespace eingabe {

namespace {

bool englisch(int sprache) {
    return sprache == 1;
}

QString sprachText(int sprache, const char* deutsch, const char* english) {
    return QString::fromUtf8(englisch(sprache) ? english : deutsch);
}

bool istDatum(const QString& text) {
    bool ok = true;
    try {
        Variant(text).toDate();
    } catch (const RunError&) {
        ok = false;
    }
    return ok;
}

std::optional<float> alsZahl(const QString& text) {
    if (!isNumeric(text))
        return std::nullopt;
    const auto value = parseNumber(text);
    if (!value)
        return std::nullopt;
    return float(*value);
}

} // namespace

std::optional<Meldung> ZAHLPRUEFUNG(const QString& text, float minimum, float maximum, bool ganzzahl,
                                    bool datum, const QString& titel, int sprache) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    if (datum) {
        if (istDatum(t))
            return std::nullopt;
        return Meldung{sprachText(sprache, "Eingegeber Wert ist kein gültiges Datums- oder Zeitformat!",
                                  "Type of value is neither date nor time!"),
                       titel, MsgIcon::Exclamation};
    }
    const std::optional<float> x = alsZahl(t);
    if (!x)
        return Meldung{sprachText(sprache, "Eingegeber Wert ist kein gültiges Zahlenformat!",
                                  "Type of value is not numeric!"),
                       titel};
    if (*x < minimum || *x > maximum)
        return Meldung{sprachText(sprache, "Zahlenwert außerhalb der vorgegeben Schranken:",
                                  "Numeric value out of preset limits:") +
                           kLineBreak + QStringLiteral("Minimum: ") + formatGeneralSingle(minimum) +
                           QStringLiteral(", Maximum: ") + formatGeneralSingle(maximum),
                       titel};
    if (ganzzahl && *x != std::trunc(*x))
        return Meldung{
            sprachText(sprache, "Eingegeber Wert ist keine ganze Zahl!", "Type of value is not an integer!"),
            titel};
    return std::nullopt;
}

std::optional<Meldung> kennungPruefung(const QString& KEN, int sprache) {
    if (!KEN.trimmed().isEmpty())
        return std::nullopt;
    return Meldung{sprachText(sprache, "Datensatzkennzeichnung fehlt!", "File name is missing!"),
                   sprachText(sprache, "Datenfehler", "Data error"), MsgIcon::Exclamation};
}

std::optional<Meldung> unterteilungenPruefung(const QString& N, int sprache) {
    return ZAHLPRUEFUNG(N, 10, 1000, true, false, QStringLiteral("Unterteilungen"), sprache);
}

std::optional<Meldung> spannungsPruefung(const QString& text, const QString& SIA, const QString& SIMAX,
                                         const QString& titel, int sprache) {
    const float lowest = std::numeric_limits<float>::lowest();
    const float highest = std::numeric_limits<float>::max();
    return ZAHLPRUEFUNG(text, alsZahl(SIA.trimmed()).value_or(lowest),
                        alsZahl(SIMAX.trimmed()).value_or(highest), false, false, titel, sprache);
}

QList<Meldung> vorbelastungsPruefung(const QStringList& spalte1, const QString& SIA, const QString& SIMAX) {
    QList<Meldung> meldungen;
    const std::optional<float> beginn = alsZahl(SIA);
    if (!beginn)
        return meldungen;
    const std::optional<float> ende = alsZahl(SIMAX);
    for (qsizetype zeile = 0; zeile < spalte1.size(); ++zeile) {
        const std::optional<float> v = alsZahl(spalte1[zeile]);
        if (!v)
            continue;
        if (*v <= *beginn || (ende && *v > *ende))
            meldungen << Meldung{QStringLiteral("Zahlenwert in Zeile Nr. ") + QString::number(zeile - 1) +
                                     QStringLiteral(" muß größer sein, als der Beginn der Kurven (") + SIA +
                                     QStringLiteral(")") + kLineBreak + QStringLiteral("und kleiner als ") +
                                     SIMAX,
                                 QStringLiteral("SIV"), MsgIcon::Exclamation};
    }
    return meldungen;
}

std::optional<Meldung> laengenPruefung(const QString& KEN, const QString& KOM, const QString& titel,
                                       int sprache) {
    if (KEN.size() > kKennungMax)
        return Meldung{englisch(sprache)
                           ? QStringLiteral("The file name ") + KEN +
                                 QStringLiteral(" is too long: at most 8 characters are allowed!")
                           : QStringLiteral("Die Datensatzkennzeichnung ") + KEN +
                                 QStringLiteral(" ist zu lang: höchstens 8 Zeichen sind erlaubt!"),
                       titel, MsgIcon::Exclamation};
    if (KOM.size() > kKommentarMax)
        return Meldung{
            englisch(sprache)
                ? QStringLiteral("The comment is too long (%1 characters): at most 50 characters are "
                                 "allowed!")
                      .arg(KOM.size())
                : QStringLiteral("Der Kommentar ist zu lang (%1 Zeichen): höchstens 50 Zeichen sind "
                                 "erlaubt!")
                      .arg(KOM.size()),
            titel, MsgIcon::Exclamation};
    return std::nullopt;
}

} // namespace eingabe
} // namespace talur
