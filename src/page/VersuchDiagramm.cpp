/*
 * Draws the e–log σ′ diagram of a compression test. It writes the title, then either the reason
 * there is nothing to draw, or the scaled axes, the readings joined in test order, the Casagrande
 * construction when the record has its geometry, and a legend. diagrammBereich derives the world
 * ranges from the points, and Diagramm::abbilden hands them to the graphics object as its mapping.
 * Every later step maps world values through that mapping, so abbilden must run first. The points
 * are built twice from the same data, once for the ranges and once for drawing.
 */
#include "page/VersuchDiagramm.h"

#include "graphics/Markers.h"
#include "graphics/clsGRAFIK.h"
#include "page/SeitenFarben.h"
#include "page/SeitenMesspunkte.h"
#include "platform/core/NumberFormat.h"

#include <QString>
#include <algorithm>
#include <cmath>

namespace talur {

namespace {

constexpr ColorRef kGrau = 0xC0C0C0;
constexpr ColorRef kDunkelgruen = 0x008000; // RGB(0, 128, 0): the virgin line, legible when printed
// Line types passed as the first argument of LINIENEINSTELLUNGEN.
constexpr int16_t kDurchgehend = 0;
constexpr int16_t kGestrichelt = 1;
constexpr int16_t kPunktiert = 2;
// The construction's lines: wide enough that a dash pattern, which grows with the pen, shows on a sheet
// printed at a fine resolution.
constexpr float kKonstruktion = 0.2f;

// Plot box margins in mm: room for the labels left and below, the title above.
constexpr float kRL = 15, kRR = 4, kRO = 9, kRU = 13;

// A drawable reading; ast 1 marks unloading or reloading and selects the red colour and the
// triangle symbol.
struct Punkt {
    double x; // log10 σ′
    double e;
    int16_t ast;
};

// Pairs reading i with void ratio i by index, stopping at the shorter list. A reading with stress
// not above zero (no logarithm) or without a void ratio is skipped.
std::vector<Punkt> punkte(const Versuchsdaten& d) {
    std::vector<Punkt> p;
    for (size_t i = 0; i < d.messpunkte.size() && i < d.oedometer.voidRatio.size(); ++i) {
        const Messpunkt& m = d.messpunkte[i];
        if (!(m.sig > 0.0f) || !d.oedometer.voidRatio[i])
            continue;
        p.push_back({std::log10(double(m.sig)), *d.oedometer.voidRatio[i], m.ast});
    }
    return p;
}

// A value of the stress axis as the page writes numbers: as few decimals as it needs.
QString spannung(double sigma) {
    // Decimals are ceil(−log10 σ), held to 0 ... 4. So σ = 0.01 gives "0.01", 0.1 gives "0.1", and
    // 1 or more gives no decimals; the 1e-9 keeps an exact power of ten from getting one decimal
    // too many.
    const int stellen = std::clamp(int(std::ceil(-std::log10(sigma) - 1e-9)), 0, 4);
    return formatNumber(sigma, stellen == 0 ? QStringLiteral("#0") : QStringLiteral("#0.") + QString(stellen, QLatin1Char('0')));
}

// Holds the graphics object and the world ranges; every method after abbilden depends on the
// mapping it sets.
class Diagramm {
public:
    Diagramm(clsGRAFIK& g, const DiagrammBereich& b) : m_g(g), m_b(b) {}

    void abbilden() {
        G0Zeile z;
        z.OX = 1;
        z.OY = 1;
        z.RL = kRL;
        z.RR = kRR;
        z.RO = kRO;
        z.RU = kRU;
        z.XMIN = float(m_b.xmin);
        z.XMAX = float(m_b.xmax);
        z.YMIN = float(m_b.ymin);
        z.YMAX = float(m_b.ymax);
        // Scale in world units per mm of the plot box: the picture's extent less both margins.
        // Example: x from −2 to 0 with ELX 150 and margins 15 and 4 gives 2/131 per mm.
        z.MX = float((m_b.xmax - m_b.xmin) / (double(m_g.ELX()) - kRL - kRR));
        z.MY = float((m_b.ymax - m_b.ymin) / (double(m_g.ELY()) - kRO - kRU));
        m_g.setZeile(z);
    }

    // World to target mm.
    QPointF mm(double x, double e) {
        float xp = 0, yp = 0;
        m_g.KOORDTRANS(float(x), float(e), xp, yp);
        return {xp, yp};
    }

    // A segment in world units, clipped to the plot box.
    void linie(double x1, double e1, double x2, double e2) {
        const QPointF a = mm(x1, e1), b = mm(x2, e2);
        m_g.LINIE(float(a.x()), float(a.y()), float(b.x()), float(b.y()), 0);
    }

    void achsen() {
        const QRectF k = m_g.plotBox();
        m_g.LINIENEINSTELLUNGEN(kPunktiert, 0, kGrau);
        // Dotted grey verticals only at decades strictly inside the box; the decades at xmin and
        // xmax are the frame itself.
        for (double d = m_b.xmin + 1; d < m_b.xmax; d += 1)
            linie(d, m_b.ymin, d, m_b.ymax);
        m_g.LINIENEINSTELLUNGEN(kDurchgehend, 0, seite::kSchwarz);
        // The frame is drawn directly in mm from the plot box, not through the mapping.
        m_g.LINIE(float(k.left()), float(k.top()), float(k.right()), float(k.top()), 0);
        m_g.LINIE(float(k.right()), float(k.top()), float(k.right()), float(k.bottom()), 0);
        m_g.LINIE(float(k.right()), float(k.bottom()), float(k.left()), float(k.bottom()), 0);
        m_g.LINIE(float(k.left()), float(k.bottom()), float(k.left()), float(k.top()), 0);
        m_g.SCHRIFTEINSTELLUNGEN(QString(), 8, 0, 0, 0, 0);
        // One 2 mm major tick and label per decade, the tolerance keeping the decade at xmax.
        for (double d = m_b.xmin; d <= m_b.xmax + 1e-9; d += 1) {
            const QPointF p = mm(d, m_b.ymin);
            m_g.LINIE(float(p.x()), float(k.bottom()), float(p.x()), float(k.bottom() - 2.0), 0);
            // The label is the stress itself: d = −1 writes "0.1".
            m_g.TEXT(float(p.x()), float(k.bottom() + 1.0), spannung(std::pow(10.0, d)), 3, 0, 1, 0);
            // Minor 1 mm ticks at log10 2 ... log10 9 past each decade, drawn only while a
            // following decade is still on the axis, so none fall beyond xmax.
            for (int n = 2; n <= 9 && d + 1 <= m_b.xmax + 1e-9; ++n) {
                const QPointF q = mm(d + std::log10(double(n)), m_b.ymin);
                m_g.LINIE(float(q.x()), float(k.bottom()), float(q.x()), float(k.bottom() - 1.0), 0);
            }
        }
        // Rounded because the limits are multiples of yschritt only up to floating error. Example:
        // 0.60 to 0.95 in steps of 0.05 gives 7 steps and 8 labels.
        const int schritte = int(std::lround((m_b.ymax - m_b.ymin) / m_b.yschritt));
        for (int i = 0; i <= schritte; ++i) {
            const double e = m_b.ymin + i * m_b.yschritt;
            const QPointF p = mm(m_b.xmin, e);
            m_g.LINIE(float(k.left()), float(p.y()), float(k.left() + 1.5), float(p.y()), 0);
            m_g.TEXT(float(k.left() - 1.0), float(p.y()), formatNumber(e, QStringLiteral("#0.00")), 3, 0, 2, 1);
        }
        m_g.TEXT(float(k.center().x()), float(k.bottom() + 6.0), QStringLiteral("{g,1}s' [MN/m²]"), 3, 0, 1, 0);
        // Rotated 90° and 11 mm left of the frame, beyond the e labels.
        m_g.TEXT(float(k.left() - 11.0), float(k.center().y()), QStringLiteral("e [-]"), 3, 90, 1, 1);
    }

    // The points joined in test order, each step in the colour of its branch; then the markers.
    void messpunkte(const std::vector<Punkt>& p) {
        // Segment i joins points i−1 and i in the colour of point i, so the step into an unloading
        // point is red.
        for (size_t i = 1; i < p.size(); ++i) {
            m_g.LINIENEINSTELLUNGEN(kDurchgehend, 0, p[i].ast == 1 ? seite::kRot : seite::kSchwarz);
            linie(p[i - 1].x, p[i - 1].e, p[i].x, p[i].e);
        }
        DrawTarget* t = m_g.EOBJEKT();
        const QRectF k = m_g.plotBox();
        for (const Punkt& q : p) {
            const QPointF m = mm(q.x, q.e);
            // A marker needs its centre inside the box widened by 0.01 mm, so points on the frame
            // still show; segments rely on linie instead.
            if (!k.adjusted(-0.01, -0.01, 0.01, 0.01).contains(m))
                continue;
            m_g.LINIENEINSTELLUNGEN(kDurchgehend, 0, q.ast == 1 ? seite::kRot : seite::kSchwarz);
            drawMarker(*t, q.ast == 1 ? kSymbolEntlastung : kSymbolErstbelastung, m.x(), m.y());
        }
    }

    // Returns whether σ′p was marked.
    bool casagrande(const CasagrandeGeometry& c, const EvaluatedValue& ergebnis) {
        const double weit = m_b.xmax - m_b.xmin;
        m_g.LINIENEINSTELLUNGEN(kGestrichelt, kKonstruktion, seite::kBlau);
        // The tangent through the point of greatest curvature reaches 0.35 of the axis width to
        // either side; the horizontal runs from that point to the right end.
        const double halbe = 0.35 * weit;
        linie(c.logSigma - halbe, c.voidRatio - c.tangentSlope * halbe, c.logSigma + halbe,
              c.voidRatio + c.tangentSlope * halbe);
        linie(c.logSigma, c.voidRatio, m_b.xmax, c.voidRatio);
        std::optional<double> xp;
        // σ′p can only be marked when the evaluation produced a value; its logarithm places it on
        // the axis.
        if (ergebnis.value)
            xp = std::log10(*ergebnis.value);
        m_g.LINIENEINSTELLUNGEN(kDurchgehend, kKonstruktion, seite::kBlau);
        // The bisector stops at σ′p when it is known, else at the right end of the axis.
        const double bisEnde = xp ? *xp : m_b.xmax;
        linie(c.logSigma, c.voidRatio, bisEnde, c.voidRatio + c.bisectorSlope * (bisEnde - c.logSigma));
        // The virgin line from a little before σ′p (or the point) to the end of the axis.
        m_g.LINIENEINSTELLUNGEN(kDurchgehend, 0.3f, kDunkelgruen);
        // Starts 10 % of the axis width left of the smaller of σ′p and the curvature point, so the
        // line visibly passes both.
        const double von = std::min(xp.value_or(c.logSigma), c.logSigma) - 0.1 * weit;
        linie(von, c.virgin.at(von), m_b.xmax, c.virgin.at(m_b.xmax));
        DrawTarget* t = m_g.EOBJEKT();
        m_g.LINIENEINSTELLUNGEN(kDurchgehend, 0, seite::kBlau);
        const QPointF p = mm(c.logSigma, c.voidRatio);
        drawMarker(*t, 3, p.x(), p.y());
        if (!xp)
            return false;
        // The σ′p marker sits on the virgin line at xp, and a dashed drop leads from it to the
        // axis.
        const double ep = c.virgin.at(*xp);
        m_g.LINIENEINSTELLUNGEN(kGestrichelt, kKonstruktion, seite::kBlau);
        linie(*xp, ep, *xp, m_b.ymin);
        m_g.LINIENEINSTELLUNGEN(kDurchgehend, 0, seite::kBlau);
        const QPointF s = mm(*xp, ep);
        drawMarker(*t, 1, s.x(), s.y());
        const QPointF fuss = mm(*xp, m_b.ymin);
        m_g.SCHRIFTEINSTELLUNGEN(QString(), 8, -1, 0, 0, seite::kBlau);
        // Upwards along the right of the dashed line.
        m_g.TEXT(float(fuss.x() + 1.0), float(fuss.y() - 1.0),
                 QStringLiteral("{g,1}s'{t,1}p = ") + formatNumber(*ergebnis.value, QStringLiteral("#0.000")) +
                     QStringLiteral(" MN/m²"),
                 3, 90, 0, 0);
        // Restores the plain 8-point font the axes use, for whatever is drawn next.
        m_g.SCHRIFTEINSTELLUNGEN(QString(), 8, 0, 0, 0, 0);
        return true;
    }

    // Top right of the plot box, where an e–log σ′ curve leaves room, on white so that the horizontal of
    // the construction does not cross the texts.
    void legende(bool entlastung, bool konstruktion, bool sigmaP) {
        struct Eintrag {
            int symbol; // -1: a line
            int16_t art;
            float breite;
            ColorRef farbe;
            QString text;
        };
        // The first-loading entry is always listed; the others follow what was actually drawn.
        std::vector<Eintrag> e{{kSymbolErstbelastung, 0, 0, seite::kSchwarz, QStringLiteral("Versuch, Erstbelastung")}};
        if (entlastung)
            e.push_back({kSymbolEntlastung, 0, 0, seite::kRot, QStringLiteral("Versuch, Ent- und Wiederbelastung")});
        if (konstruktion) {
            e.push_back({3, 0, 0, seite::kBlau, QStringLiteral("Punkt größter Krümmung")});
            e.push_back({-1, kGestrichelt, kKonstruktion, seite::kBlau, QStringLiteral("Tangente, Horizontale")});
            e.push_back({-1, kDurchgehend, kKonstruktion, seite::kBlau, QStringLiteral("Winkelhalbierende")});
            e.push_back({-1, kDurchgehend, 0.3f, kDunkelgruen, QStringLiteral("Erstbelastungsgerade")});
        }
        if (sigmaP)
            e.push_back({1, 0, 0, seite::kBlau, QStringLiteral("{g,1}s'{t,1}p nach Casagrande")});
        const QRectF k = m_g.plotBox();
        DrawTarget* t = m_g.EOBJEKT();
        m_g.SCHRIFTEINSTELLUNGEN(QString(), 7, 0, 0, 0, 0);
        double breite = 0;
        for (const Eintrag& eintrag : e)
            breite = std::max(breite, t->textWidth(eintrag.text));
        // 9 mm for the symbol or the 7 mm line sample and the gap before the text, plus 2 mm
        // spare.
        breite += 9.0 + 2.0;
        // 3.5 mm per entry plus 1 mm; the first row sits 2.25 mm below the box's top edge.
        const double hoehe = 3.5 * double(e.size()) + 1.0;
        const double x = k.right() - 2.0 - breite;
        double y = k.top() + 2.0 + 2.25;
        // Filled white before the frame and entries, so that curve lines beneath are covered.
        t->filledBox(x - 1.0, k.top() + 2.0, k.right() - 1.0, k.top() + 2.0 + hoehe, kWhite);
        m_g.LINIENEINSTELLUNGEN(kDurchgehend, 0, seite::kSchwarz);
        t->box(x - 1.0, k.top() + 2.0, k.right() - 1.0, k.top() + 2.0 + hoehe);
        for (const Eintrag& eintrag : e) {
            m_g.LINIENEINSTELLUNGEN(eintrag.art, eintrag.breite, eintrag.farbe);
            if (eintrag.symbol < 0)
                m_g.LINIE(float(x), float(y), float(x + 7.0), float(y), 0);
            else
                drawMarker(*t, eintrag.symbol, x + 3.5, y);
            m_g.LINIENEINSTELLUNGEN(kDurchgehend, 0, seite::kSchwarz);
            m_g.TEXT(float(x + 9.0), float(y), eintrag.text, 3, 0, 0, 1);
            y += 3.5;
        }
        m_g.SCHRIFTEINSTELLUNGEN(QString(), 8, 0, 0, 0, 0);
    }

private:
    clsGRAFIK& m_g;
    DiagrammBereich m_b;
};

// Smallest step that splits the span into at most 10 steps. Example: span 0.308 gives 30.8 steps
// at 0.01, 15.4 at 0.02 and 6.2 at 0.05, so 0.05. A span above 10 gets 2.0 however many steps that
// makes.
double runderSchritt(double spanne) {
    for (double s : {0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1.0})
        if (spanne / s <= 10.0)
            return s;
    return 2.0;
}

} // namespace

std::optional<DiagrammBereich> diagrammBereich(const Versuchsdaten& d) {
    const std::vector<Punkt> p = punkte(d);
    if (p.empty())
        return std::nullopt;
    DiagrammBereich b;
    double xlo = p.front().x, xhi = xlo, elo = p.front().e, ehi = elo;
    for (const Punkt& q : p) {
        xlo = std::min(xlo, q.x);
        xhi = std::max(xhi, q.x);
        elo = std::min(elo, q.e);
        ehi = std::max(ehi, q.e);
    }
    // Whole decades enclosing every point, at least one decade wide; the 1e-9 keeps rounding noise
    // at an exact decade from adding one. Example: σ′ 0.02 ... 0.8 gives −1.70 ... −0.10, so −2
    // ... 0.
    b.xmin = std::floor(xlo + 1e-9);
    b.xmax = std::max(std::ceil(xhi - 1e-9), b.xmin + 1);
    // 5 % of the e spread as margin, at least 0.005, so a single point or a flat series still gets
    // a non-empty range.
    const double rand = std::max(0.05 * (ehi - elo), 0.005);
    // The step is chosen for the span with margins, then both limits move outwards to multiples of
    // it. Example: e 0.62 ... 0.90 gives a margin of 0.014, step 0.05, ymin 0.60 and ymax 0.95.
    b.yschritt = runderSchritt(ehi - elo + 2 * rand);
    b.ymin = std::floor((elo - rand) / b.yschritt) * b.yschritt;
    b.ymax = std::ceil((ehi + rand) / b.yschritt) * b.yschritt;
    return b;
}

void versuchsdiagrammZeichnen(clsGRAFIK& g, const Versuchsdaten& d) {
    g.LINIENEINSTELLUNGEN(0, 0, seite::kSchwarz);
    g.SCHRIFTEINSTELLUNGEN(QString(), 9, -1, 0, 0, 0);
    // The title is written before the range check, so it also heads a page with nothing to plot.
    g.TEXT(1, 1, QStringLiteral("Kompressionsversuch: e-log {g,1}s'"), 2, 0, 0, 0);
    g.SCHRIFTEINSTELLUNGEN(QString(), 8, 0, 0, 0, 0);
    const std::optional<DiagrammBereich> bereich = diagrammBereich(d);
    if (!bereich) {
        // With no readings the text names table V1; otherwise it shows the reason the void ratio
        // gave.
        const QString grund = d.messpunkte.empty() ? QStringLiteral("Keine Messpunkte (Tabelle V1)")
                                                   : QString::fromStdString(d.oedometer.voidRatioReason);
        g.TEXT(1, 10, grund, 2, 0, 0, 0);
        return;
    }
    Diagramm diagramm(g, *bereich);
    // Mapping first, then axes, then points and construction, so everything drawn later uses the
    // same scale.
    diagramm.abbilden();
    diagramm.achsen();
    const std::vector<Punkt> p = punkte(d);
    diagramm.messpunkte(p);
    bool sigmaP = false;
    // Without the geometry, no construction is drawn and sigmaP stays false.
    if (d.oedometer.casagrandeGeometry)
        sigmaP = diagramm.casagrande(*d.oedometer.casagrandeGeometry, d.oedometer.casagrande);
    // The unloading entry appears only when a drawn point lies on branch 1.
    const bool entlastung = std::any_of(p.begin(), p.end(), [](const Punkt& q) { return q.ast == 1; });
    diagramm.legende(entlastung, d.oedometer.casagrandeGeometry.has_value(), sigmaP);
}

} // namespace talur
