/*
 * Checks text typed into input fields and returns a Meldung (text, title, icon) instead of showing
 * it; zeigen shows one through the current dialog service. ZAHLPRUEFUNG is the core check: blank
 * passes, then a date or number test, an inclusive range test and an optional integer test. The
 * other checks feed it column ranges from the wertebereich table, curve start and end values for
 * stresses, or the three columns of shear-test rows. The language number 1 selects English and any
 * other value German.
 */
#include "input/EingabePruefung.h"

#include "platform/core/NumberFormat.h"
#include "platform/core/RunError.h"
#include "platform/core/Variant.h"

#include <QHash>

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
    // Any language number other than 1 gets the German text.
    return QString::fromUtf8(englisch(sprache) ? english : deutsch);
}

bool istDatum(const QString& text) {
    // A text is a date if converting it through Variant raises no RunError.
    bool ok = true;
    try {
        Variant(text).toDate();
    } catch (const RunError&) {
        ok = false;
    }
    return ok;
}

std::optional<float> alsZahl(const QString& text) {
    // Both isNumeric and parseNumber must accept the text; either refusal makes it not a number.
    if (!isNumeric(text))
        return std::nullopt;
    const auto value = parseNumber(text);
    if (!value)
        return std::nullopt;
    // Beyond the float range a value reads as infinite, which every range refuses.
    if (std::abs(*value) > double(std::numeric_limits<float>::max()))
        return *value < 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    return float(*value);
}

// Rows of column 1 (grid rows, the header row included) whose stress lies at or below SIA or above SIMAX.
QList<qsizetype> zeilenAusserhalb(const QStringList& spalte1, const QString& SIA, const QString& SIMAX) {
    QList<qsizetype> zeilen;
    const std::optional<float> beginn = alsZahl(SIA);
    // A non-numeric start flags nothing. A non-numeric end leaves only the lower test, and
    // non-numeric cells are skipped. With SIA 10 and SIMAX 500, the cells 10 and 600 are flagged
    // and 20 is not.
    if (!beginn)
        return zeilen;
    const std::optional<float> ende = alsZahl(SIMAX);
    for (qsizetype zeile = 0; zeile < spalte1.size(); ++zeile) {
        const std::optional<float> v = alsZahl(spalte1[zeile]);
        if (v && (*v <= *beginn || (ende && *v > *ende)))
            zeilen << zeile;
    }
    return zeilen;
}

QString sivText(qsizetype zeile, const QString& SIA, const QString& SIMAX) {
    // zeile counts grid rows including the header, so grid row 3 is reported as row 2.
    return QStringLiteral("Zahlenwert in Zeile Nr. ") + QString::number(zeile - 1) +
           QStringLiteral(" muß größer sein, als der Beginn der Kurven (") + SIA + QStringLiteral(")") +
           kLineBreak + QStringLiteral("und kleiner als ") + SIMAX;
}

// Stresses: above 0 for the logarithms and powers of the laws, no finer than the stress grid's 4 decimals;
// up to far beyond any soil test. The stiffness coefficient a: above 0 (it divides), below what a table
// prints in a column. Exponents: the range the fit uses, where the stiffness rises with the stress. Void
// ratios: above 0, as they are divided by and their logarithm is taken. Friction angles: the constant
// terms between 0° and 90°, the coefficients per decade of stress or void ratio within ±90°.
constexpr Wertebereich kSpannung{0.0001f, 1000.0f};
constexpr Wertebereich kSteifezahl{0.001f, 100000.0f};
constexpr Wertebereich kExponent{0.0f, 1.5f};
constexpr Wertebereich kPorenzahl{0.01f, 50.0f};
constexpr Wertebereich kWinkel{0.0f, 90.0f};
constexpr Wertebereich kWinkelBeiwert{-90.0f, 90.0f};
// A shear stress at failure may be 0 (a residual test on a clean surface at a small load).
constexpr Wertebereich kScherspannung{0.0f, kSpannung.maximum};

} // namespace

std::optional<Meldung> ZAHLPRUEFUNG(const QString& text, float minimum, float maximum, bool ganzzahl,
                                    bool datum, const QString& titel, int sprache) {
    // Blank or whitespace-only input is accepted here. Callers that need a value test for it
    // themselves, as scherBereich does.
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    if (datum) {
        // In date mode the numeric, range and integer tests are all skipped.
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
    // Both bounds are inclusive, and the range test comes first. So "12.5" with limits 0 to 10 and
    // ganzzahl set reports the range, not the fraction.
    if (*x < minimum || *x > maximum)
        return Meldung{sprachText(sprache, "Zahlenwert außerhalb der vorgegeben Schranken:",
                                  "Numeric value out of preset limits:") +
                           kLineBreak + QStringLiteral("Minimum: ") + formatGeneralSingle(minimum) +
                           QStringLiteral(", Maximum: ") + formatGeneralSingle(maximum),
                       titel};
    // The test runs on the float value: 3.5 fails, while "3.00000001" rounds to 3.0 and passes.
    if (ganzzahl && *x != std::trunc(*x))
        return Meldung{
            sprachText(sprache, "Eingegeber Wert ist keine ganze Zahl!", "Type of value is not an integer!"),
            titel};
    return std::nullopt;
}

std::optional<Meldung> kennungPruefung(const QString& KEN, int sprache) {
    // A whitespace-only identifier counts as missing.
    if (!KEN.trimmed().isEmpty())
        return std::nullopt;
    return Meldung{sprachText(sprache, "Datensatzkennzeichnung fehlt!", "File name is missing!"),
                   sprachText(sprache, "Datenfehler", "Data error"), MsgIcon::Exclamation};
}

std::optional<Meldung> unterteilungenPruefung(const QString& N, int sprache) {
    // The number of subdivisions must be an integer from 10 to 1000.
    return ZAHLPRUEFUNG(N, 10, 1000, true, false, QStringLiteral("Unterteilungen"), sprache);
}

std::optional<Meldung> spannungsPruefung(const QString& text, const QString& SIA, const QString& SIMAX,
                                         const QString& titel, int sprache) {
    // Without a start or an end that is a number, the stresses' own range applies.
    return ZAHLPRUEFUNG(text, alsZahl(SIA.trimmed()).value_or(kSpannung.minimum),
                        alsZahl(SIMAX.trimmed()).value_or(kSpannung.maximum), false, false, titel, sprache);
}

QList<Meldung> vorbelastungsPruefung(const QStringList& spalte1, const QString& SIA, const QString& SIMAX) {
    QList<Meldung> meldungen;
    // One Meldung per flagged row, each titled "SIV", in row order.
    for (qsizetype zeile : zeilenAusserhalb(spalte1, SIA, SIMAX))
        meldungen << Meldung{sivText(zeile, SIA, SIMAX), QStringLiteral("SIV"), MsgIcon::Exclamation};
    return meldungen;
}

QString vorbelastungsHinweis(const QStringList& spalte1, const QString& SIA, const QString& SIMAX, int sprache) {
    const QList<qsizetype> zeilen = zeilenAusserhalb(spalte1, SIA, SIMAX);
    if (zeilen.isEmpty())
        return {};
    // Only the first row gets the full message; the others are listed by number. Grid rows 2, 5
    // and 7 give the text for row 1, then "Ebenso in Zeile Nr. 4, 6."
    QString text = sivText(zeilen.front(), SIA, SIMAX);
    if (zeilen.size() == 1)
        return text;
    QStringList weitere;
    for (qsizetype i = 1; i < zeilen.size(); ++i)
        weitere << QString::number(zeilen[i] - 1);
    return text + kLineBreak + sprachText(sprache, "Ebenso in Zeile Nr. ", "Likewise in row no. ") +
           weitere.join(QStringLiteral(", ")) + QLatin1Char('.');
}

std::optional<Wertebereich> wertebereich(const QString& spalte) {
    // The table is built once on first call. The lookup is case-sensitive, and an unknown column
    // returns nullopt, which bereichsPruefung treats as accepted.
    static const QHash<QString, Wertebereich> bereiche = {
        {QStringLiteral("A1"), kSteifezahl},  {QStringLiteral("A2"), kSteifezahl},
        {QStringLiteral("C1S"), kExponent},   {QStringLiteral("C1"), kExponent},
        {QStringLiteral("C2S"), kExponent},   {QStringLiteral("C2"), kExponent},
        {QStringLiteral("SIBK"), kSpannung},  {QStringLiteral("SI0"), kSpannung},
        {QStringLiteral("SIA"), kSpannung},   {QStringLiteral("SIBS"), kSpannung},
        {QStringLiteral("SIV"), kSpannung},   {QStringLiteral("E0"), kPorenzahl},
        {QStringLiteral("EBS"), kPorenzahl},  {QStringLiteral("A"), kWinkel},
        {QStringLiteral("AR"), kWinkel},      {QStringLiteral("B"), kWinkelBeiwert},
        {QStringLiteral("C"), kWinkelBeiwert}, {QStringLiteral("CR"), kWinkelBeiwert},
    };
    const auto it = bereiche.constFind(spalte);
    if (it == bereiche.constEnd())
        return std::nullopt;
    return *it;
}

std::optional<Meldung> bereichsPruefung(const QString& spalte, const QString& text, const QString& titel,
                                        int sprache) {
    const std::optional<Wertebereich> b = wertebereich(spalte);
    if (!b)
        return std::nullopt;
    return ZAHLPRUEFUNG(text, b->minimum, b->maximum, false, false, titel, sprache);
}

std::optional<ZeilenMeldung> vorbelastungsBereich(const QStringList& datenzeilen, int sprache) {
    // Rows here are numbered from 0 with no header offset. The first failing row ends the search.
    for (qsizetype zeile = 0; zeile < datenzeilen.size(); ++zeile) {
        const QString titel = sprachText(sprache, "Sigma v, Zeile Nr. ", "Sigma v, row no. ") +
                              QString::number(zeile);
        if (auto m = bereichsPruefung(QStringLiteral("SIV"), datenzeilen[zeile], titel, sprache))
            return ZeilenMeldung{int(zeile), *m};
    }
    return std::nullopt;
}

std::optional<ZeilenMeldung> scherBereich(const QList<QStringList>& datenzeilen, int sprache) {
    struct Spalte {
        const char* deutsch;
        const char* english;
        Wertebereich bereich;
        bool ganzzahl;
    };
    // The third column, Art, must be the integer 0 or 1.
    static const Spalte spalten[] = {{"Sigma'", "Sigma'", kSpannung, false},
                                     {"Tau", "Tau", kScherspannung, false},
                                     {"Art", "Kind", {0.0f, 1.0f}, true}};
    for (qsizetype zeile = 0; zeile < datenzeilen.size(); ++zeile) {
        const QStringList& werte = datenzeilen[zeile];
        const auto wert = [&werte](int i) { return werte.value(i).trimmed(); };
        // A row with both Sigma' and Tau blank counts as empty. It passes the two value columns,
        // because ZAHLPRUEFUNG accepts blank input, but Art is still checked.
        const bool leer = wert(0).isEmpty() && wert(1).isEmpty();
        for (int i = 0; i < 3; ++i) {
            const Spalte& s = spalten[i];
            const QString titel = sprachText(sprache, s.deutsch, s.english) +
                                  sprachText(sprache, ", Zeile Nr. ", ", row no. ") + QString::number(zeile);
            // If only one of Sigma' and Tau is filled, the other is reported as missing, with a
            // 1-based column number.
            if (i < 2 && !leer && wert(i).isEmpty())
                return ZeilenMeldung{int(zeile),
                                     Meldung{sprachText(sprache, "Zahlenwert fehlt!", "Value is missing!"), titel},
                                     i + 1};
            // value() gives an empty string for a column the row lacks, so a short row passes that
            // column.
            if (auto m = ZAHLPRUEFUNG(wert(i), s.bereich.minimum, s.bereich.maximum, s.ganzzahl, false, titel,
                                      sprache))
                return ZeilenMeldung{int(zeile), *m, i + 1};
        }
    }
    return std::nullopt;
}

std::optional<Meldung> laengenPruefung(const QString& KEN, const QString& KOM, const QString& titel,
                                       int sprache) {
    // Lengths count UTF-16 code units. The identifier is checked before the comment, and only the
    // first failure is returned.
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
