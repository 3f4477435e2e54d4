#include "page/SeitenMesspunkte.h"

#include "graphics/Markers.h"
#include "graphics/clsGRAFIK.h"
#include "page/SeitenFarben.h"
#include "platform/core/Database.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace talur {

namespace {

// Rounds to single precision as the curve results are stored.
float alsSingle(double v) {
    return static_cast<float>(v);
}

struct Reihe {
    ColorRef farbe = seite::kSchwarz;
    int16_t symbol = kSymbolErstbelastung;
    std::vector<float> x;
    std::vector<float> y;
    bool hatPunkte = false; // some point of the branch can be shown in the measure (drawn or clipped)
};

// The plot box in world units, so that each point is tested without mapping it twice.
struct Bereich {
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;

    explicit Bereich(clsGRAFIK& g) {
        const QRectF kasten = g.plotBox().translated(g.xOffset(), g.yOffset());
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        g.KOORDTRANSINV(float(kasten.left()), float(kasten.top()), x1, y1, 0, 0);
        g.KOORDTRANSINV(float(kasten.right()), float(kasten.bottom()), x2, y2, 0, 0);
        // Closed box with a little room for rounding: a point on an axis (the first reading at zero
        // strain) belongs to the picture.
        const double rx = std::abs(double(x2) - x1) * 1e-5, ry = std::abs(double(y2) - y1) * 1e-5;
        xmin = std::min(x1, x2) - rx;
        xmax = std::max(x1, x2) + rx;
        ymin = std::min(y1, y2) - ry;
        ymax = std::max(y1, y2) + ry;
    }
    bool enthaelt(float x, float y) const { return x >= xmin && x <= xmax && y >= ymin && y <= ymax; }
};

// Markers only: the line type that draws no line, every point selected.
void markierungen(clsGRAFIK& g, const Reihe& reihe) {
    if (reihe.x.empty())
        return;
    const int16_t linienart = g.EPTYP();
    g.setEPTYP(-1);
    g.LINIENEINSTELLUNGEN(0, 0, reihe.farbe);
    SingleArray X(reihe.x);
    SingleArray Y(reihe.y);
    QString ohneText;
    const int16_t alle = static_cast<int16_t>(std::min<size_t>(reihe.x.size(), INT16_MAX));
    g.POLYGON(X, Y, alle, reihe.symbol, 0, ohneText, 0, 0, 0);
    g.setEPTYP(linienart);
}

// One entry at the top right of the plot box: the symbols of the branches present, then "Versuch".
void legende(clsGRAFIK& g, const Reihe (&reihen)[2]) {
    DrawTarget* t = g.EOBJEKT();
    if (!t)
        return;
    const QString text = QStringLiteral("Versuch");
    const QRectF kasten = g.plotBox();
    constexpr double abstand = 3.0; // between symbols, mm
    int symbole = 0;
    for (const Reihe& r : reihen)
        symbole += r.hatPunkte ? 1 : 0;
    const double y = kasten.top() + 4.0 + g.yOffset();
    double x = kasten.right() + g.xOffset() - 3.0 - t->textWidth(text) - 2.0 - (symbole - 1) * abstand;
    const ColorRef vorher = t->foreColor();
    for (const Reihe& r : reihen) {
        if (!r.hatPunkte)
            continue;
        g.LINIENEINSTELLUNGEN(0, 0, r.farbe);
        drawMarker(*t, r.symbol, x, y);
        x += abstand;
    }
    g.LINIENEINSTELLUNGEN(0, 0, seite::kSchwarz);
    g.TEXT(float(x - abstand + 2.0), float(y), text, 0, 0, 0, 1);
    t->setForeColor(vorher);
}

} // namespace

std::optional<float> messwertImMass(float eps, int16_t EPSE, const CompressionResult& r) {
    switch (EPSE) {
    case 0:
        return eps;
    case 1: {
        // The inverse of the curves' conversion from natural to conventional strain.
        const double rest = 1.0 - static_cast<double>(eps) / 100.0;
        if (!(rest > 0.0))
            return std::nullopt;
        return alsSingle(-std::log(rest) * 100.0);
    }
    case 2: {
        // Through the same anchor as the drawn void ratio curve.
        if (!r.hasVoidRatio())
            return std::nullopt;
        const double faktor = static_cast<double>(r.EPORA) + 1.0;
        return alsSingle(r.EPORA - eps / 100.0 * faktor);
    }
    default:
        return std::nullopt;
    }
}

// Each point to its branch (0 or 1) when the measure shows it; then markers and legend.
template <class Punkt, class Wert>
void zweiReihenZeichnen(clsGRAFIK& g, const std::vector<Punkt>& punkte, Reihe (&reihen)[2], Wert wert) {
    if (punkte.empty())
        return;
    const Bereich bereich(g);
    for (const Punkt& p : punkte) {
        const auto [ast, y] = wert(p);
        if (!y)
            continue;
        Reihe& reihe = reihen[ast == 1 ? 1 : 0];
        reihe.hatPunkte = true;
        if (!bereich.enthaelt(p.sig, *y))
            continue;
        reihe.x.push_back(p.sig);
        reihe.y.push_back(*y);
    }
    if (!reihen[0].hatPunkte && !reihen[1].hatPunkte)
        return;
    for (const Reihe& reihe : reihen)
        markierungen(g, reihe);
    legende(g, reihen);
}

void messpunkteZeichnen(clsGRAFIK& g, const std::vector<Messpunkt>& punkte, int16_t EPSE,
                        const CompressionResult& r) {
    Reihe reihen[2];
    reihen[1].farbe = seite::kRot;
    reihen[1].symbol = kSymbolEntlastung;
    zweiReihenZeichnen(g, punkte, reihen, [&](const Messpunkt& p) {
        return std::pair{p.ast, messwertImMass(p.eps, EPSE, r)};
    });
}

void scherpunkteZeichnen(clsGRAFIK& g, const std::vector<Scherpunkt>& punkte) {
    Reihe reihen[2];
    reihen[1].farbe = seite::kBlau;
    reihen[1].symbol = kSymbolEntlastung;
    zweiReihenZeichnen(g, punkte, reihen, [](const Scherpunkt& p) {
        return std::pair{p.art, std::isfinite(p.tau) ? std::optional<float>(p.tau) : std::nullopt};
    });
}

} // namespace talur
