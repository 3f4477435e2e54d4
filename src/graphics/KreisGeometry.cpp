#include "graphics/KreisGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace talur::kreis {

namespace {

constexpr double kPi = std::numbers::pi;
// Pieces closer than this (radians) are one piece; rounding must not split a continuous arc.
constexpr double kFuge = 1e-9;

struct Bereich {
    double lo;
    double hi;
};

// Angles of the intersection points that lie on the four edges, corners once per edge.
std::vector<double> schnittWinkel(const Box& box, Point m, double r) {
    std::vector<double> winkel;
    double u1 = 0;
    double u2 = 0;
    for (double y : {box.top, box.bottom}) {
        if (!schnitt(m.x, m.y - y, r, u1, u2))
            continue;
        for (double x : {u1, u2})
            if (x >= box.left && x <= box.right)
                winkel.push_back(polygon::direction(m.x, m.y, x, y));
    }
    for (double x : {box.left, box.right}) {
        if (!schnitt(m.y, m.x - x, r, u1, u2))
            continue;
        for (double y : {u1, u2})
            if (y >= box.top && y <= box.bottom)
                winkel.push_back(polygon::direction(m.x, m.y, x, y));
    }
    std::sort(winkel.begin(), winkel.end());
    return winkel;
}

// The pieces of the whole circle inside the box, as growing angle ranges.
std::vector<Bereich> innenStuecke(const Box& box, Point m, double r, const std::vector<double>& winkel) {
    std::vector<Bereich> innen;
    if (winkel.empty()) {
        // No crossing: the circle lies wholly inside or wholly outside (or around the box).
        if (box.containsClosed(punkt(m, r, 0.0)))
            innen.push_back({0.0, kZweiPi});
        return innen;
    }
    const size_t n = winkel.size();
    for (size_t i = 0; i < n; ++i) {
        const double p0 = winkel[i];
        const double p1 = i + 1 < n ? winkel[i + 1] : winkel[0] + kZweiPi;
        if (p1 <= p0)
            continue; // the same point twice: a corner or a touching edge
        if (box.containsClosed(punkt(m, r, (p0 + p1) / 2.0)))
            innen.push_back({p0, p1});
    }
    return innen;
}

// A piece [p0, p1] of growing angles in the arc's own parameter t (0 at its start, spanne at its
// end), cut to the requested range; the piece may reach over the start, so its shifted copy counts too.
void schneideZu(const Bogen& b, Bereich piece, std::vector<Bereich>& out) {
    const double laenge = piece.hi - piece.lo;
    const double t0 = normiert(b.sinn > 0 ? piece.lo - b.start : b.start - piece.hi);
    for (double t : {t0, t0 - kZweiPi}) {
        const double lo = std::max(t, 0.0);
        const double hi = std::min(t + laenge, b.spanne);
        if (hi > lo)
            out.push_back({lo, hi});
    }
}

} // namespace

bool schnitt(double c, double d, double r, double& u1, double& u2) {
    const double q = r * r - d * d;
    if (q < 0.0)
        return false;
    const double w = std::sqrt(q);
    u1 = c - w;
    u2 = c + w;
    return true;
}

double normiert(double winkel) {
    double w = std::fmod(winkel, kZweiPi);
    if (w < 0.0)
        w += kZweiPi;
    if (w >= kZweiPi)
        w = 0.0;
    return w;
}

double zielWinkel(double winkel, int OX, int OY) {
    const bool rechts = OX == 1;
    const bool oben = OY == 1;
    if (rechts && oben)
        return normiert(kZweiPi - winkel);
    if (rechts)
        return normiert(winkel);
    if (oben)
        return normiert(kPi + winkel);
    return normiert(kPi - winkel);
}

int drehsinn(int OX, int OY) {
    return (OX == 1) == (OY == 1) ? -1 : 1;
}

Point punkt(Point mitte, double radius, double winkel) {
    return {mitte.x + radius * std::cos(winkel), mitte.y + radius * std::sin(winkel)};
}

Point tangente(double winkel, int sinn) {
    return {-sinn * std::sin(winkel), sinn * std::cos(winkel)};
}

Sichtbar sichtbareStuecke(const Box& box, Point mitte, double radius, const Bogen& bogen) {
    Sichtbar s;
    for (double v : {mitte.x, mitte.y, radius, bogen.start, bogen.spanne})
        if (!std::isfinite(v)) {
            s.status = Sichtbar::Status::OhneKriterium;
            return s;
        }
    if (radius <= 0.0 || bogen.spanne <= 0.0)
        return s;
    const std::vector<double> winkel = schnittWinkel(box, mitte, radius);
    s.schnittpunkte = int(winkel.size());
    if (winkel.size() % 2 != 0) {
        s.status = Sichtbar::Status::Ungerade;
        return s;
    }
    std::vector<Bereich> teile;
    for (const Bereich& piece : innenStuecke(box, mitte, radius, winkel))
        schneideZu(bogen, piece, teile);
    std::sort(teile.begin(), teile.end(), [](const Bereich& a, const Bereich& b) { return a.lo < b.lo; });
    std::vector<Bereich> ganz;
    for (const Bereich& t : teile) {
        if (!ganz.empty() && t.lo <= ganz.back().hi + kFuge)
            ganz.back().hi = std::max(ganz.back().hi, t.hi);
        else
            ganz.push_back(t);
    }
    for (const Bereich& t : ganz)
        if (t.hi - t.lo >= kFuge)
            s.stuecke.push_back({bogen.start + bogen.sinn * t.lo, bogen.start + bogen.sinn * t.hi});
    return s;
}

std::vector<Point> sehnenzug(Point mitte, double radius, const Stueck& stueck) {
    const double gesamt = stueck.bis - stueck.von;
    const double richtung = gesamt < 0.0 ? -1.0 : 1.0;
    const int schritte = std::max(1, int(std::ceil(std::fabs(gesamt) / kSehnenSchritt - 1e-9)));
    std::vector<Point> punkte;
    punkte.reserve(size_t(schritte) + 1);
    for (int k = 0; k < schritte; ++k)
        punkte.push_back(punkt(mitte, radius, stueck.von + richtung * k * kSehnenSchritt));
    punkte.push_back(punkt(mitte, radius, stueck.bis));
    return punkte;
}

} // namespace talur::kreis
