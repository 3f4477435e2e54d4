#include "page/SeitenTabellen.h"

#include <stdexcept>

namespace talur {

namespace {

using Zeile = std::vector<Variant>;

Variant text(const char* utf8) { return Variant(QString::fromUtf8(utf8)); }

// A Coulomb value is shown only when this run fitted the line; a line the run left out (no branch,
// a stop at σ_max, limits off the grid) shows "-" instead of a stale or zero value.
Zeile coulombZellen(const CoulombLine& linie) {
    if (linie.state != FitState::Fitted)
        return {Variant(kNichtBerechnet), Variant(kNichtBerechnet)};
    return {Variant(linie.c), Variant(linie.phi)};
}

// One column of a table: symbol and unit in the two head rows, width in mm and number format (none for
// a text column).
struct Spalte {
    const char* symbol;
    const char* einheit;
    float breite;
    const char* format;
};

// A table's place, title, separators and head from its columns; the body rows are each table's own.
// ERL: left edge (none keeps the default); ERU: bottom margin (none keeps the default); no title: none.
TabellenInhalt aufbau(std::optional<float> ERL, float ERO, std::optional<float> ERU, const char* titel,
                      std::vector<int> ELGIT, std::initializer_list<Spalte> spalten) {
    TabellenInhalt t;
    t.ERL = ERL;
    t.ERO = ERO;
    t.ERU = ERU;
    t.ELGIT = std::move(ELGIT);
    if (titel)
        t.titel = QString::fromUtf8(titel);
    t.kopf.resize(2);
    for (const Spalte& s : spalten) {
        t.ELSB.push_back(s.breite);
        t.ELFORMAT.push_back(s.format ? QString::fromUtf8(s.format) : QString());
        t.kopf[0].push_back(text(s.symbol));
        t.kopf[1].push_back(text(s.einheit));
    }
    return t;
}

constexpr float kRechts = 62; // left edge of the tables beside the first of their box

TabellenInhalt tabelle13(const SeitenDaten& d) {
    TabellenInhalt t = aufbau(std::nullopt, 7, 1, "Ohdesche Parameter", {2, 1, 1},
                              {{"", "", 10, nullptr},
                               {"a", "[MN/m²]", 15, "#0.00"},
                               {"c'", "[-]", 15, "#0.00"},
                               {"c", "[-]", 15, "#0.00"}});
    t.koerper = {{text("E{t,2}s1"), Variant(d.A1), Variant(d.C1S), Variant(d.C1)},
                 {text("E{t,2}s2"), Variant(d.A2), Variant(d.C2S), Variant(d.C2)}};
    return t;
}

TabellenInhalt tabelle14(const SeitenDaten& d) {
    TabellenInhalt t = aufbau(kRechts, 7, 1, "Bezugswerte", {2, 1},
                              {{"{g,1}s{t,1}b", "[MN/m²]", 15, "#0.00"},
                               {"{g,1}s{t,1}o", "[MN/m²]", 15, "#0.00"},
                               {"e{t,1}o", "[-]", 15, "#0.000"}});
    t.koerper = {{Variant(d.SIBK), Variant(d.SI0), Variant(d.E0)}};
    return t;
}

TabellenInhalt tabelle15(const SeitenDaten& d) {
    TabellenInhalt t = aufbau(std::nullopt, 7, 1, "Mohrsche Scherparameter", {2, 1, 1},
                              {{"", "", 10, nullptr},
                               {"a", "[°]", 15, "#0.00"},
                               {"b", "[°]", 15, "#0.00"},
                               {"c", "[°]", 15, "#0.00"}});
    // The residual law has no void-ratio term.
    t.koerper = {{text("{g,1}f"), Variant(d.A), Variant(d.B), Variant(d.C)},
                 {text("{g,1}f{t,1}r"), Variant(d.AR), text("-"), Variant(d.CR)}};
    return t;
}

TabellenInhalt tabelle16(const SeitenDaten& d) {
    TabellenInhalt t = aufbau(kRechts, 7, 1, "Bezugswerte", {1},
                              {{"{g,1}s{t,1}b", "[MN/m²]", 15, "#0.00"}, {"e{t,1}b", "[-]", 15, "#0.000"}});
    t.koerper = {{Variant(d.SIBS), Variant(d.EBS)}};
    return t;
}

TabellenInhalt tabelle17(const SeitenDaten& d, const TabellenErgebnisse& e) {
    TabellenInhalt t = aufbau(std::nullopt, 7, std::nullopt, "Coulombsche Scherparameter", {1, 1},
                              {{"{g,1}s{t,1}v", "[MN/m²]", 15, "#0.00"},
                               {"c", "[kN/m²]", 15, "#0.00"},
                               {"{g,1}f", "[°]", 15, "#0.00"}});
    Zeile erste{Variant(d.SIA)};
    for (const Variant& v : coulombZellen(e.E))
        erste.push_back(v);
    t.koerper.push_back(erste);
    // One row per E3 row; filled only when the record has branches at all (first stress not 0).
    const bool zweige = d.e3Zeilen > 0 && !d.SIV.empty() && d.SIV.front() != 0.0f;
    for (int k = 0; k < d.e3Zeilen; ++k) {
        if (!zweige || k >= static_cast<int>(d.SIV.size())) {
            t.koerper.push_back({Variant(QString()), Variant(QString()), Variant(QString())});
            continue;
        }
        Zeile zeile{Variant(d.SIV[k])};
        const CoulombLine linie = k < static_cast<int>(e.zweige.size()) ? e.zweige[k] : CoulombLine{};
        for (const Variant& v : coulombZellen(linie))
            zeile.push_back(v);
        t.koerper.push_back(zeile);
    }
    return t;
}

TabellenInhalt tabelle18(const TabellenErgebnisse& e) {
    TabellenInhalt t = aufbau(kRechts, 7, 1, nullptr, {1},
                              {{"c{t,1}r", "[kN/m²]", 15, "#0.00"}, {"{g,1}f{t,1}r", "[°]", 15, "#0.00"}});
    t.koerper = {coulombZellen(e.R)};
    return t;
}

TabellenInhalt tabelle19(const TabellenErgebnisse& e) {
    TabellenInhalt t =
        aufbau(kRechts, 36, 1, "Spannungsgrenzen", {1},
               {{"{g,1}s{t,1}1", "[MN/m²]", 15, "#0.00"}, {"{g,1}s{t,1}2", "[MN/m²]", 15, "#0.00"}});
    t.koerper = {{Variant(e.SI1), Variant(e.SI2)}};
    return t;
}

} // namespace

TabellenInhalt tabellenInhalt(int bild, const SeitenDaten& daten, const TabellenErgebnisse& ergebnisse) {
    TabellenInhalt t;
    switch (bild) {
    case 13: t = tabelle13(daten); break;
    case 14: t = tabelle14(daten); break;
    case 15: t = tabelle15(daten); break;
    case 16: t = tabelle16(daten); break;
    case 17: t = tabelle17(daten, ergebnisse); break;
    case 18: t = tabelle18(ergebnisse); break;
    case 19: t = tabelle19(ergebnisse); break;
    default: throw std::out_of_range("table picture number");
    }
    t.bild = bild;
    return t;
}

} // namespace talur
