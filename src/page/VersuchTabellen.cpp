/*
 * Builds the table contents of the second output page from a Versuchsdaten and collects the
 * reasons for values that are missing. Each builder fills a TabellenInhalt with ELSB and ELFORMAT
 * entries per column (ELGIT has one entry fewer), a title, header rows and body rows. Values
 * without a number show as kNichtBerechnet through wert, while their reasons go only to
 * versuchGruende. Tables that list one row per item get a single row of dashes when the list is
 * empty, so the table is still drawn.
 */
#include "page/VersuchTabellen.h"

#include <utility>

namespace talur {

namespace {

using Zeile = std::vector<Variant>;

// The literals hold characters such as "²" and "σ", so they are read as UTF-8 and not as Latin-1.
Variant text(const char* utf8) { return Variant(QString::fromUtf8(utf8)); }

// An empty optional becomes the kNichtBerechnet marker instead of a number, so the cell shows that
// the value was not computed.
Variant wert(const std::optional<double>& v) { return v ? Variant(*v) : Variant(kNichtBerechnet); }

// Only the number is used here; the reason of an unset value is reported by versuchGruende.
Variant wert(const EvaluatedValue& v) { return wert(v.value); }

// The switch has no default, so a compiler can warn when a new StepKind is added; a value outside
// the three gives an empty label.
const char* astName(StepKind art) {
    switch (art) {
    case StepKind::FirstLoading: return "Erst";
    case StepKind::Unloading: return "Ent";
    case StepKind::Reloading: return "Wieder";
    }
    return "";
}

// Code 1 is a residual test and every other code is a peak test, the same mapping that
// versuchsdatenLesen uses for ShearKind.
QString scherArt(int16_t art) { return art == 1 ? QStringLiteral("Rest") : QStringLiteral("Spitze"); }

// The reasons shown when table V1 or V2 of the record has no rows; versuchGruende uses them in
// place of the evaluation's reasons.
const QString kKeineMesspunkte = QStringLiteral("kein Kompressionsversuch (Tabelle V1 leer)");
const QString kKeineScherversuche = QStringLiteral("keine Scherversuche (Tabelle V2 leer)");

} // namespace

// One body row per modulus step under three header rows. The step is shown with 1-based row
// numbers, e.g. fromRow 0 and toRow 2 give "1–3".
TabellenInhalt steifemodulTabelle(const Versuchsdaten& d) {
    TabellenInhalt t;
    t.ERO = 7;
    t.ELSB = {9, 11, 12, 12, 13, 13};
    t.ELGIT = {1, 2, 1, 2, 1};
    t.ELFORMAT = {QString(), QString(), QStringLiteral("#0.000"), QStringLiteral("#0.000"), QStringLiteral("#0.00"),
                  QStringLiteral("#0.00")};
    t.titel = QStringLiteral("Steifemoduln je Laststufe");
    t.kopf = {{text("Stufe"), text("Ast"), text("{g,1}s'{t,1}1"), text("{g,1}s'{t,1}2"), text("E{t,1}s"), text("E{t,1}s")},
              {text(""), text(""), text(""), text(""), text("Versuch"), text("Gesetz")},
              {text(""), text(""), text("[MN/m²]"), text("[MN/m²]"), text("[MN/m²]"), text("[MN/m²]")}};
    for (const ModulusStep& s : d.oedometer.moduli)
        t.koerper.push_back({Variant(QString::number(s.fromRow + 1) + QStringLiteral("–") + QString::number(s.toRow + 1)),
                             text(astName(s.kind)), Variant(s.sigmaFrom), Variant(s.sigmaTo), wert(s.measured),
                             wert(s.law)});
    // Without any step, a row of dashes keeps the table on the page.
    if (t.koerper.empty())
        t.koerper.push_back({text("-"), text("-"), text("-"), text("-"), text("-"), text("-")});
    return t;
}

// The tests are numbered from 1 in the order of d.scherpunkte.
TabellenInhalt scherversuchTabelle(const Versuchsdaten& d) {
    TabellenInhalt t;
    t.ELSB = {9, 14, 15, 15};
    t.ELGIT = {2, 1, 1};
    t.ELFORMAT = {QString(), QString(), QStringLiteral("#0.000"), QStringLiteral("#0.000")};
    t.titel = QStringLiteral("Scherversuche");
    t.kopf = {{text("Nr."), text("Art"), text("{g,1}s'"), text("{g,1}t{t,1}f")},
              {text(""), text(""), text("[MN/m²]"), text("[MN/m²]")}};
    for (size_t i = 0; i < d.scherpunkte.size(); ++i) {
        const Scherpunkt& p = d.scherpunkte[i];
        t.koerper.push_back({Variant(int32_t(i + 1)), Variant(scherArt(p.art)), Variant(p.sig), Variant(p.tau)});
    }
    if (t.koerper.empty())
        t.koerper.push_back({text("-"), text("-"), text("-"), text("-")});
    return t;
}

// The three constructions always have a row, even when uncomputed. They are followed by one row
// per preloading stress of the record, or by a single "keine" row when there is none.
TabellenInhalt vorbelastungTabelle(const Versuchsdaten& d) {
    TabellenInhalt t;
    t.ERO = 7;
    t.ELSB = {34, 18};
    t.ELGIT = {2};
    t.ELFORMAT = {QString(), QStringLiteral("#0.000")};
    t.titel = QStringLiteral("Vorbelastung");
    t.kopf = {{text(""), text("{g,1}s'{t,1}p")}, {text(""), text("[MN/m²]")}};
    t.koerper = {{text("Casagrande"), wert(d.oedometer.casagrande)},
                 {text("Pacheco Silva"), wert(d.oedometer.pachecoSilva)},
                 {text("Becker (Arbeit)"), wert(d.oedometer.becker)}};
    if (d.oedometer.preloading.empty())
        t.koerper.push_back({text("{g,1}s{t,1}v Datensatz"), text("keine")});
    for (size_t k = 0; k < d.oedometer.preloading.size(); ++k)
        t.koerper.push_back({Variant(QStringLiteral("{g,1}s{t,1}v Datensatz ") + QString::number(k + 1)),
                             Variant(double(d.oedometer.preloading[k]))});
    return t;
}

// A single body row with both indices side by side.
TabellenInhalt beiwertTabelle(const Versuchsdaten& d) {
    TabellenInhalt t;
    t.ELSB = {18, 18};
    t.ELGIT = {1};
    t.ELFORMAT = {QStringLiteral("#0.000"), QStringLiteral("#0.000")};
    t.titel = QStringLiteral("Kompressionsbeiwerte");
    t.kopf = {{text("C{t,1}c"), text("C{t,1}s")}, {text("[-]"), text("[-]")}};
    t.koerper = {{wert(d.oedometer.compressionIndex), wert(d.oedometer.swellingIndex)}};
    return t;
}

// One row for the peak fit and one for the residual fit. A fitted estimate shows its number of
// points, c′ and φ′ with their errors; an unfitted one shows dashes in every column.
TabellenInhalt coulombVersuchTabelle(const Versuchsdaten& d) {
    TabellenInhalt t;
    t.ELSB = {13, 7, 12, 11, 12, 11};
    t.ELGIT = {2, 1, 1, 1, 1};
    t.ELFORMAT = {QString(), QString(), QStringLiteral("#0.0"), QStringLiteral("#0.0"), QStringLiteral("#0.0"),
                  QStringLiteral("#0.0")};
    t.titel = QStringLiteral("Coulombsche Parameter der Versuche");
    t.kopf = {{text(""), text("n"), text("c'"), text("±"), text("{g,1}f'"), text("±")},
              {text(""), text(""), text("[kN/m²]"), text("[kN/m²]"), text("[°]"), text("[°]")}};
    const std::pair<const char*, const CoulombEstimate*> zeilen[] = {{"Spitze", &d.scher.peak},
                                                                      {"Rest", &d.scher.residual}};
    for (const auto& [name, c] : zeilen) {
        if (c->fitted())
            t.koerper.push_back({text(name), Variant(int32_t(c->rows.size())), wert(c->c), Variant(c->cError),
                                 wert(c->phi), Variant(c->phiError)});
        else
            t.koerper.push_back({text(name), text("-"), text("-"), text("-"), text("-"), text("-")});
    }
    return t;
}

// Groups the missing values by their reason text, with reasons compared by exact equality, and
// keeps the reasons in order of first appearance. For example, Casagrande and Becker both failing
// with reason R and C_c failing with reason S give "Casagrande, Becker: R" and then "C{t,1}c: S".
QStringList versuchGruende(const Versuchsdaten& d) {
    std::vector<std::pair<QString, QStringList>> gruende; // reason, values, in first appearance
    // A linear search, which is enough for the few values collected; a new reason is appended at
    // the end, which fixes the line order.
    auto merken = [&gruende](const QString& wert, const QString& grund) {
        for (auto& [g, werte] : gruende)
            if (g == grund) {
                werte << wert;
                return;
            }
        gruende.push_back({grund, {wert}});
    };
    // Without measured points, one line covers σ′p and both indices, and the evaluation's own
    // reasons are not read.
    if (d.messpunkte.empty()) {
        merken(QStringLiteral("{g,1}s'{t,1}p, C{t,1}c, C{t,1}s"), kKeineMesspunkte);
    } else {
        const std::pair<const char*, const EvaluatedValue*> werte[] = {
            {"Casagrande", &d.oedometer.casagrande},   {"Pacheco Silva", &d.oedometer.pachecoSilva},
            {"Becker", &d.oedometer.becker},           {"C{t,1}c", &d.oedometer.compressionIndex},
            {"C{t,1}s", &d.oedometer.swellingIndex}};
        // Only values without a number contribute; computed values give no line.
        for (const auto& [name, v] : werte)
            if (!v->value)
                merken(QString::fromUtf8(name), QString::fromStdString(v->reason));
    }
    // The same rule applies to the shear tests: an empty V2 gives one line for c′ and φ′, and
    // otherwise each unfitted estimate gives its own reason.
    if (d.scherpunkte.empty()) {
        merken(QStringLiteral("c', {g,1}f'"), kKeineScherversuche);
    } else {
        const std::pair<const char*, const CoulombEstimate*> werte[] = {{"Spitze", &d.scher.peak},
                                                                        {"Rest", &d.scher.residual}};
        for (const auto& [name, c] : werte)
            if (!c->fitted())
                merken(QString::fromUtf8(name), QString::fromStdString(c->reason));
    }
    QStringList zeilen;
    for (const auto& [grund, werte] : gruende)
        zeilen << werte.join(QStringLiteral(", ")) + QStringLiteral(": ") + grund;
    return zeilen;
}

} // namespace talur
