/*
 * Geometry for drawing series in a plot box: clipping a segment to the box, directions as angles
 * in [0, 2π), choosing which points of a series are marked, arrow barbs, and label placement for
 * 15 positions. Clipping narrows the segment's parameter range edge by edge. roundHalfEven rounds
 * under round-to-nearest whatever mode the caller has set.
 */
#include "graphics/PolygonGeometry.h"

#include <cfenv>
#include <cmath>
#include <numbers>

namespace talur::polygon {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kHeadLength = 2.5;         // mm
constexpr double kHalfOpening = 0.26179938; // 15 degrees
constexpr double kDegree = 0.017453292;

// Liang-Barsky step: narrows [t0, t1] by the condition p * t <= q.
bool narrow(double p, double q, double& t0, double& t1) {
    // A segment parallel to this edge is kept whole when it lies on the inner side (q >= 0) and
    // dropped otherwise.
    if (p == 0.0)
        return q >= 0.0;
    const double t = q / p;
    // For p < 0 the segment enters across this edge, so t is a lower bound; for p > 0 it leaves,
    // so t is an upper bound. A bound beyond the other end empties the range.
    if (p < 0.0) {
        if (t > t1)
            return false;
        if (t > t0)
            t0 = t;
    } else {
        if (t < t0)
            return false;
        if (t < t1)
            t1 = t;
    }
    return true;
}

Point pointAt(Point a, Point b, double t) {
    // Clamping returns the exact endpoints, so an end inside the box keeps its own coordinates.
    if (t <= 0.0)
        return a;
    if (t >= 1.0)
        return b;
    return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
}

Point middle(const std::vector<double>& xd, const std::vector<double>& yd, int a, int b) {
    return {(xd[a] + xd[b]) / 2.0, (yd[a] + yd[b]) / 2.0};
}

// Angle of the segment a-b with y upward, in whole degrees, so that a label runs along it.
int segmentAngle(const std::vector<double>& xd, const std::vector<double>& yd, int a, int b) {
    const double dx = xd[b] - xd[a];
    // yd grows downward, so dy is taken as a minus b. Example: (0,0) to (10,-10) gives dx 10, dy
    // 10, atan 1, 45 degrees, and the result stays within -90 to 90 so the label is never upside
    // down.
    const double dy = yd[a] - yd[b];
    if (dx == 0.0)
        return 90;
    return roundHalfEven(std::atan(dy / dx) / kDegree);
}

} // namespace

bool Box::containsClosed(Point p) const {
    return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
}

bool Box::containsStrictly(Point p) const {
    return p.x > left && p.x < right && p.y > top && p.y < bottom;
}

std::optional<Segment> clipSegment(const Box& box, Point a, Point b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    double t0 = 0.0;
    double t1 = 1.0;
    // The four tests are the left, right, top and bottom edges, each written as p·t <= q.
    if (!narrow(-dx, a.x - box.left, t0, t1) || !narrow(dx, box.right - a.x, t0, t1) ||
        !narrow(-dy, a.y - box.top, t0, t1) || !narrow(dy, box.bottom - a.y, t0, t1))
        return std::nullopt;
    if (t0 > t1)
        return std::nullopt;
    return Segment{pointAt(a, b, t0), pointAt(a, b, t1)};
}

double direction(double x1, double y1, double x2, double y2) {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    // Two equal points give 0 rather than an undefined angle.
    if (dx == 0.0 && dy == 0.0)
        return 0.0;
    if (dx == 0.0)
        return dy > 0.0 ? kPi / 2.0 : 3.0 * kPi / 2.0;
    if (dy == 0.0)
        return dx > 0.0 ? 0.0 : kPi;
    // atan covers only (-π/2, π/2). Adding π when dx < 0, or 2π when dy < 0, lifts the result into
    // [0, 2π); for example, (1, -1) gives -π/4 + 2π = 7π/4.
    double phi = std::atan(dy / dx);
    if (dx < 0.0)
        phi += kPi;
    else if (dy < 0.0)
        phi += 2.0 * kPi;
    return phi;
}

// Selection 0 gives no points, -1 only the first, 1 only the last, and 2 the first and last.
// Selection 3 or more steps by round((count-1)/(selection-1)); for example, 3 of 11 gives 0, 5,
// 10. Any other value gives every point.
std::vector<int> selectedPoints(int selection, int count) {
    std::vector<int> points;
    if (selection == 0 || count <= 0)
        return points;
    int step = 1;
    if (selection >= 3)
        step = roundHalfEven(double(count - 1) / double(selection - 1));
    // A rounded step of 0 would loop forever; for example, 3 of 2 points gives round(0.5) = 0.
    if (step == 0)
        step = 1;
    for (int i = 0; i <= count - 1; i += step) {
        if (selection == -1 && i > 0)
            break;
        if (selection == 1)
            i = count - 1;
        if (selection == 2 && i > 0)
            i = count - 1;
        points.push_back(i);
    }
    return points;
}

Barbs arrowBarbs(Point from, Point tip) {
    // The angle points from the tip back towards the shaft's start, so the barbs open 15 degrees
    // to either side of the shaft.
    const double phi = direction(tip.x, tip.y, from.x, from.y);
    const double s = std::hypot(tip.x - from.x, tip.y - from.y);
    // A shaft shorter than 5 mm gets barbs half its length, so s = 3 gives 1.5.
    const double length = 2.0 * kHeadLength > s ? s / 2.0 : kHeadLength;
    Barbs barbs;
    barbs.length = length;
    barbs.b1 = {tip.x + length * std::cos(phi + kHalfOpening), tip.y + length * std::sin(phi + kHalfOpening)};
    barbs.b2 = {tip.x + length * std::cos(phi - kHalfOpening), tip.y + length * std::sin(phi - kHalfOpening)};
    return barbs;
}

namespace {

// Where each label position 0..14 puts the label: along a segment of the series (centred above it, turned
// with it), or beside its first or last point, shifted along x (mm) and aligned by arx/ary.
enum class LabelAnchor { LastSegment, FirstSegment, MiddleSegment, First, Last };
struct LabelPosition {
    LabelAnchor anchor;
    double shift;
    int arx;
    int ary;
};
constexpr LabelPosition kLabelPositions[15] = {
    {LabelAnchor::LastSegment, 0.0, 1, 2},   // 0
    {LabelAnchor::Last, 0.0, 1, 2},          // 1
    {LabelAnchor::Last, 0.0, 1, 0},          // 2
    {LabelAnchor::Last, 2.0, 0, 1},          // 3
    {LabelAnchor::Last, -2.0, 2, 1},         // 4
    {LabelAnchor::FirstSegment, 0.0, 1, 2},  // 5
    {LabelAnchor::First, 0.0, 1, 2},         // 6
    {LabelAnchor::First, 0.0, 1, 0},         // 7
    {LabelAnchor::First, 2.0, 0, 1},         // 8
    {LabelAnchor::First, -2.0, 2, 1},        // 9
    {LabelAnchor::MiddleSegment, 0.0, 1, 2}, // 10
    {LabelAnchor::Last, -2.0, 2, 0},         // 11
    {LabelAnchor::Last, -2.0, 2, 2},         // 12
    {LabelAnchor::Last, 2.0, 0, 0},          // 13
    {LabelAnchor::Last, 2.0, 0, 2},          // 14
};

} // namespace

std::optional<LabelPlacement> labelPlacement(int position, const std::vector<double>& xd,
                                             const std::vector<double>& yd) {
    const int n = int(xd.size());
    // An empty series or a position outside 0 to 14 gives no placement.
    if (n == 0 || position < 0 || position > 14)
        return std::nullopt;
    const Point first{xd[0], yd[0]};
    const Point last{xd[n - 1], yd[n - 1]};
    auto at = [](Point p, double shift, int arx, int ary) {
        return LabelPlacement{{p.x + shift, p.y}, arx, ary, 0};
    };
    auto alongSegment = [&](int a) -> std::optional<LabelPlacement> {
        // Segment anchors need two points, so a one-point series gives nothing for positions 0, 5
        // and 10.
        if (n < 2)
            return std::nullopt;
        return LabelPlacement{middle(xd, yd, a, a + 1), 1, 2, segmentAngle(xd, yd, a, a + 1)};
    };
    const LabelPosition& p = kLabelPositions[position];
    switch (p.anchor) {
    case LabelAnchor::LastSegment:
        return alongSegment(n - 2);
    case LabelAnchor::FirstSegment:
        return alongSegment(0);
    case LabelAnchor::MiddleSegment:
        // For n = 4 this takes segment 1-2, the middle one of three.
        return alongSegment((n - 1) / 2);
    case LabelAnchor::First:
        return at(first, p.shift, p.arx, p.ary);
    case LabelAnchor::Last:
    default:
        return at(last, p.shift, p.arx, p.ary);
    }
}

int roundHalfEven(double value) {
    // Saves and restores the caller's rounding mode so that halves go to even: 2.5 gives 2 and 3.5
    // gives 4.
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(value);
    std::fesetround(saved);
    return int(r);
}

} // namespace talur::polygon
