#pragma once
// Geometry behind the arcs of clsGRAFIK: the turn of world angles into target angles, the
// intersections of a circle with the plot-box edges, the visible pieces of an arc between them and
// the chord chain of a piece. Angles are radians in target coordinates (y downward, so growing
// angles turn clockwise on the screen).
#include "graphics/PolygonGeometry.h"

#include <vector>

namespace talur::kreis {

using polygon::Box;
using polygon::Point;

inline constexpr double kZweiPi = 6.283185307179586;
inline constexpr double kSehnenSchritt = 0.17453292519943295; // 10 degrees

// Intersections of a circle of radius r with a line at distance d from its centre, c being the
// centre's coordinate along the line: false when r² - d² is negative, otherwise c - w and c + w
// with w = √(r² - d²).
bool schnitt(double c, double d, double r, double& u1, double& u2);

// The direction on the target of the world angle `winkel` for the picture's orientation (OX = 1:
// world x to the right, OY = 1: world y upward), in [0, 2π).
double zielWinkel(double winkel, int OX, int OY);
// +1 when growing world angles grow on the target too, -1 when the orientation mirrors them.
int drehsinn(int OX, int OY);

// An angle reduced to [0, 2π).
double normiert(double winkel);

// The requested arc on the target: it starts at `start` and runs `spanne` (0 < spanne <= 2π) in the
// sense `sinn` (+1 growing, -1 falling angles).
struct Bogen {
    double start = 0.0;
    double spanne = kZweiPi;
    int sinn = 1;
    double ende() const { return start + sinn * spanne; }
};

// A visible piece, from angle `von` to angle `bis` in the arc's sense (bis < von when it falls).
struct Stueck {
    double von = 0.0;
    double bis = 0.0;
};

struct Sichtbar {
    enum class Status { Gut, Ungerade, OhneKriterium };
    Status status = Status::Gut;
    int schnittpunkte = 0;       // intersections found on the edges, corners counted once per edge
    std::vector<Stueck> stuecke; // in the order the arc passes them, from its start
};

// The pieces of the arc that lie inside the closed box: the circle is cut at its intersections with
// the four edges, the pieces between consecutive intersection angles that lie inside are kept and
// cut to the requested range. An odd number of intersections gives Ungerade and no pieces; an angle,
// centre or radius that is no finite number gives OhneKriterium.
Sichtbar sichtbareStuecke(const Box& box, Point mitte, double radius, const Bogen& bogen);

// Point of the circle at an angle.
Point punkt(Point mitte, double radius, double winkel);
// Unit tangent at an angle, pointing in the sense `sinn`.
Point tangente(double winkel, int sinn);

// Corner points of the chord chain of a piece: steps of 10 degrees from `von` towards `bis`, the last
// point exactly at `bis`.
std::vector<Point> sehnenzug(Point mitte, double radius, const Stueck& stueck);

} // namespace talur::kreis
