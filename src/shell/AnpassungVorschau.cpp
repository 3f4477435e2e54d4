/*
 * Computes, without any widget, the point sets and polylines that the preview draws, then paints
 * them scaled into a frame with round axis steps. vorschauDaten splits compression tests into
 * first-loading points and unloading branches and samples the fitted strain law over each.
 * scherVorschauDaten does the same for shear tests with the peak and residual failure laws, and
 * can add the stored laws. Both end in umrissSetzen, whose bounding box paintEvent uses to place
 * ticks and map every point into the frame.
 */
#include "shell/AnpassungVorschau.h"

#include "platform/core/NumberFormat.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <map>

namespace talur {

namespace {

// Stresses from `von` to `bis`, spread geometrically where both are positive: the law bends most at small
// stresses.
std::vector<double> stuetzen(double von, double bis, int anzahl) {
    std::vector<double> s;
    // At least two samples, so the division by anzahl - 1 never divides by zero.
    anzahl = std::max(anzahl, 2);
    const bool geometrisch = von > 0.0 && bis > 0.0;
    for (int i = 0; i < anzahl; ++i) {
        const double t = double(i) / (anzahl - 1);
        // Geometric example: von 0.01, bis 1, anzahl 3 gives 0.01, 0.1, 1. If either end is zero
        // or negative the samples are spaced evenly instead.
        s.push_back(geometrisch ? von * std::pow(bis / von, t) : von + (bis - von) * t);
    }
    return s;
}

QPolygonF kurve(const CompressionInput& p, double von, double bis, int16_t ast, double sigmaV, int anzahl) {
    QPolygonF linie;
    for (double s : stuetzen(von, bis, anzahl)) {
        // Samples where the law gives no finite strain are dropped, so the polyline can have fewer
        // than anzahl points.
        const double eps = modelStrain(p, s, ast, sigmaV);
        if (std::isfinite(eps))
            linie << QPointF(s, eps);
    }
    return linie;
}

// The smallest rectangle around all points; a zero size is fine (one point, or one stress).
struct Umriss {
    // The box starts inverted, so the first point added sets all four sides.
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    void dazu(const QPointF& q) {
        x0 = std::min(x0, q.x());
        y0 = std::min(y0, q.y());
        x1 = std::max(x1, q.x());
        y1 = std::max(y1, q.y());
    }
    // With no point added x0 is still greater than x1, and the result is an empty QRectF.
    QRectF rechteck() const { return x0 <= x1 ? QRectF(QPointF(x0, y0), QPointF(x1, y1)) : QRectF(); }
};

// A step of 1, 2 or 5 times a power of ten that cuts `spanne` into about four parts.
double teilung(double spanne) {
    // Example: spanne 12 gives roh 3, e 1, f 3 and so a step of 5. Spanne 3.7 gives roh 0.925, e
    // 0.1, f 9.25 and so a step of 10 × 0.1 = 1.
    const double roh = spanne / 4.0;
    const double e = std::pow(10.0, std::floor(std::log10(roh)));
    const double f = roh / e;
    return (f <= 1.0 ? 1.0 : f <= 2.0 ? 2.0 : f <= 5.0 ? 5.0 : 10.0) * e;
}

} // namespace

namespace {

// The box covers every measured point and every computed curve, including the dashed stored laws,
// so none falls outside the axes.
void umrissSetzen(VorschauDaten& d) {
    Umriss u;
    for (const QList<QPointF>* liste : {&d.erstbelastung, &d.entlastung})
        for (const QPointF& q : *liste)
            u.dazu(q);
    for (const QPointF& q : d.erstKurve)
        u.dazu(q);
    for (const QList<QPolygonF>* linien : {&d.aeste, &d.vorher})
        for (const QPolygonF& linie : *linien)
            for (const QPointF& q : linie)
                u.dazu(q);
    d.bereich = u.rechteck();
}

// The failure curves of one set of laws over the stress ranges [von, bis] of peak (0) and residual (1).
QList<QPolygonF> bruchkurven(const MohrInput& p, const CompressionResult* kurven, const double von[2],
                             const double bis[2], int stuetzstellen) {
    QList<QPolygonF> linien;
    for (const ShearKind art : {ShearKind::Peak, ShearKind::Residual}) {
        const int i = art == ShearKind::Peak ? 0 : 1;
        QPolygonF linie;
        // An empty range (von not below bis) gives an empty polyline. The peak curve also needs
        // the compression results, while the residual curve is drawn without them. Both polylines
        // are always appended, so index 0 stays peak and index 1 residual.
        if (von[i] < bis[i] && (kurven || art == ShearKind::Residual))
            for (double s : stuetzen(von[i], bis[i], stuetzstellen)) {
                // The peak strength depends on the first-loading void ratio at that stress.
                // Samples where the lookup yields nothing are left out. The residual law gets 0
                // instead.
                const auto e = art == ShearKind::Peak ? firstLoadingVoidRatio(*kurven, float(s)) : 0.0;
                if (e)
                    linie << QPointF(s, modelShearStress(p, art, s, *e));
            }
        linien << linie;
    }
    return linien;
}

} // namespace

// Invalid points are skipped. First-loading points (ast 0) set the stress range of the
// first-loading curve. Every other point is an unloading or reloading point and joins the branch
// of the largest stress reached so far.
VorschauDaten vorschauDaten(const CompressionInput& p, const std::vector<MeasuredPoint>& punkte, int stuetzstellen) {
    VorschauDaten d;
    double minErst = INFINITY, maxErst = -INFINITY;
    std::map<double, double> aeste; // turning stress -> smallest stress on the branch
    // erreicht is the largest stress seen so far over all valid points of either kind; it starts
    // below any valid stress.
    double erreicht = -1.0;
    for (const MeasuredPoint& pt : punkte) {
        if (!std::isfinite(pt.sig) || !std::isfinite(pt.eps) || pt.sig < 0.0f)
            continue;
        const QPointF q(pt.sig, pt.eps);
        if (pt.ast == 0) {
            d.erstbelastung << q;
            minErst = std::min(minErst, double(pt.sig));
            maxErst = std::max(maxErst, double(pt.sig));
        } else {
            d.entlastung << q;
            // Example: first loading to 0.1, 0.2 and 0.4, then unloading points at 0.2 and 0.1
            // give the branch 0.4 → 0.1, sampled from 0.1 up to 0.4 with sigmaV 0.4. An unloading
            // point at or above erreicht is still drawn, but it starts no branch.
            if (erreicht > pt.sig) {
                auto [it, neu] = aeste.try_emplace(erreicht, pt.sig);
                if (!neu)
                    it->second = std::min(it->second, double(pt.sig));
            }
        }
        erreicht = std::max(erreicht, double(pt.sig));
    }
    // The first-loading curve needs two different stresses; a single stress gives no curve.
    if (minErst < maxErst)
        d.erstKurve = kurve(p, minErst, maxErst, 0, 0.0, stuetzstellen);
    for (const auto& [sigmaV, von] : aeste) {
        QPolygonF ast = kurve(p, von, sigmaV, 1, sigmaV, stuetzstellen);
        // Branches with fewer than two finite samples would not draw a line and are left out.
        if (ast.size() >= 2)
            d.aeste << ast;
    }
    umrissSetzen(d);
    return d;
}

VorschauDaten scherVorschauDaten(const MohrInput& p, const MohrInput* gespeichert, const CompressionResult* kurven,
                                 const std::vector<ShearPoint>& punkte, int stuetzstellen) {
    VorschauDaten d;
    // Shear strength is drawn upwards, and the axis text names σ′ and τ instead of the default σ
    // and ε.
    d.nachOben = true;
    d.achsen = QStringLiteral("σ′ [MN/m²]   τ [MN/m²] ↑");
    double von[2] = {INFINITY, INFINITY}, bis[2] = {-INFINITY, -INFINITY};
    for (const ShearPoint& pt : punkte) {
        if (!std::isfinite(pt.sig) || !std::isfinite(pt.tau) || pt.sig < 0.0f)
            continue;
        const int art = pt.kind == ShearKind::Peak ? 0 : 1;
        (art == 0 ? d.erstbelastung : d.entlastung) << QPointF(pt.sig, pt.tau);
        von[art] = std::min(von[art], double(pt.sig));
        bis[art] = std::max(bis[art], double(pt.sig));
    }
    const QList<QPolygonF> neu = bruchkurven(p, kurven, von, bis, stuetzstellen);
    d.erstKurve = neu[0];
    // The residual curve takes the slot of the branches, and only when it has points.
    if (!neu[1].isEmpty())
        d.aeste << neu[1];
    // The stored laws are sampled over the same stress ranges as the new ones, so both can be
    // compared side by side.
    if (gespeichert)
        for (const QPolygonF& linie : bruchkurven(*gespeichert, kurven, von, bis, stuetzstellen))
            if (!linie.isEmpty())
                d.vorher << linie;
    umrissSetzen(d);
    return d;
}

AnpassungVorschau::AnpassungVorschau(VorschauDaten daten, QWidget* parent) : QWidget(parent), m_daten(std::move(daten)) {
    setObjectName(QStringLiteral("picVORSCHAU"));
    setMinimumSize(320, 140);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void AnpassungVorschau::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics fm = painter.fontMetrics();
    // The left margin leaves room for a tick label as wide as "00,00". The top margin holds the
    // stress labels and the bottom margin the axis text.
    const QRectF feld(fm.horizontalAdvance(QStringLiteral("00,00")) + 10, fm.height() + 6,
                      width() - fm.horizontalAdvance(QStringLiteral("00,00")) - 22, height() - 2 * fm.height() - 14);
    painter.setPen(Qt::black);
    painter.drawRect(feld);
    // The frame is always drawn; the scale and the data only when there are measured points and
    // the frame has a positive size.
    if (m_daten.leer() || feld.width() <= 0 || feld.height() <= 0)
        return;
    // Stress from 0, strain from 0 downwards, both ends on a round step; a few pixels inside the frame so
    // that no point sits on it.
    const QRectF innen = feld.adjusted(4, 4, -4, -4);
    const QRectF b = m_daten.bereich;
    const double x0 = std::min(0.0, b.left()), y0 = std::min(0.0, b.top());
    // The 1e-6 floor keeps teilung away from log10 of zero when all values lie on zero.
    const double dx = teilung(std::max(b.right() - x0, 1e-6)), dy = teilung(std::max(b.bottom() - y0, 1e-6));
    // The end is rounded up to a whole step, with at least one step. Example: right edge 12 and
    // step 5 give ceil(2.4) × 5 = 15. A right edge of exactly 10 stays at 10 because of the 1e-9.
    const double x1 = std::max(std::ceil(b.right() / dx - 1e-9), 1.0) * dx;
    const double y1 = std::max(std::ceil(b.bottom() / dy - 1e-9), 1.0) * dy;
    const auto abbilden = [&](const QPointF& q) {
        const double y = (q.y() - y0) / (y1 - y0) * innen.height();
        // With nachOben false a larger strain lies further down, below the top edge.
        return QPointF(innen.left() + (q.x() - x0) / (x1 - x0) * innen.width(),
                       m_daten.nachOben ? innen.bottom() - y : innen.top() + y);
    };
    // Axes: stress along the top, strain down the left (or τ up the left).
    painter.setPen(QColor(120, 120, 120));
    // The small tolerance keeps the last tick at x1 even when repeated adding of dx falls just
    // past it.
    for (double sx = x0; sx <= x1 + dx * 1e-6; sx += dx) {
        const QPointF px(abbilden({sx, y0}).x(), feld.top());
        painter.drawLine(px, px + QPointF(0, -3));
        painter.drawText(QRectF(px.x() - 30, 0, 60, fm.height()), Qt::AlignCenter,
                         formatNumber(sx, QStringLiteral("0.###")));
    }
    for (double sy = y0; sy <= y1 + dy * 1e-6; sy += dy) {
        const QPointF py(feld.left(), abbilden({x0, sy}).y());
        painter.drawLine(py, py + QPointF(-3, 0));
        painter.drawText(QRectF(0, py.y() - fm.height() / 2.0, feld.left() - 5, fm.height()),
                         Qt::AlignRight | Qt::AlignVCenter, formatNumber(sy, QStringLiteral("0.###")));
    }
    painter.setPen(Qt::black);
    painter.drawText(QRectF(feld.left(), feld.bottom() + 2, feld.width(), fm.height() + 4),
                     Qt::AlignRight | Qt::AlignVCenter, m_daten.achsen);
    // The failure curves rise to the right: the top left corner is free for the legend.
    if (!m_daten.legende.isEmpty())
        painter.drawText(feld.adjusted(6, 4, -6, -4), Qt::AlignLeft | Qt::AlignTop, m_daten.legende);
    // Clipping to the frame keeps curves that run past the rounded range from drawing over the
    // labels.
    painter.setClipRect(feld);
    const auto linie = [&](const QPolygonF& l) {
        QPolygonF p;
        for (const QPointF& q : l)
            p << abbilden(q);
        painter.drawPolyline(p);
    };
    // The stored curves are drawn first and dashed, so the fitted curves and then the measured
    // points lie on top of them.
    painter.setPen(QPen(QColor(130, 130, 130), 1.2, Qt::DashLine));
    for (const QPolygonF& l : m_daten.vorher)
        linie(l);
    painter.setPen(QPen(Qt::darkBlue, 1.5));
    linie(m_daten.erstKurve);
    painter.setPen(QPen(Qt::darkRed, 1.2));
    for (const QPolygonF& ast : m_daten.aeste)
        linie(ast);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::darkBlue, 1.0));
    for (const QPointF& q : m_daten.erstbelastung)
        painter.drawEllipse(abbilden(q), 3.0, 3.0);
    painter.setPen(QPen(Qt::darkRed, 1.0));
    for (const QPointF& q : m_daten.entlastung) {
        const QPointF c = abbilden(q);
        painter.drawPolygon(QPolygonF{c + QPointF(0, -3.5), c + QPointF(3.2, 2.5), c + QPointF(-3.2, 2.5)});
    }
}

} // namespace talur
