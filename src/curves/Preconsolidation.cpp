#include "curves/Preconsolidation.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace talur {

namespace {

EvaluatedValue refused(std::string reason) {
    EvaluatedValue v;
    v.reason = std::move(reason);
    return v;
}

// σ′p from its log10, kept only inside the measured first-loading stresses: outside them a construction
// extrapolates beyond what was measured.
EvaluatedValue withinMeasured(const LoadingCurve& curve, double logSigmaP, std::vector<std::size_t> rows,
                              const char* method) {
    const double lowest = curve.logSigma.front();
    const double highest = curve.logSigma.back();
    if (!std::isfinite(logSigmaP) || logSigmaP < lowest || logSigmaP > highest)
        return refused(std::string(method) + " lies outside the measured first-loading stresses");
    EvaluatedValue v;
    v.value = std::pow(10.0, logSigmaP);
    v.rows = std::move(rows);
    return v;
}

void addVirginRows(const LoadingCurve& curve, const VirginLine& virgin, std::vector<std::size_t>& rows) {
    for (std::size_t i = virgin.first; i < virgin.first + virgin.count; ++i)
        if (std::find(rows.begin(), rows.end(), curve.rows[i]) == rows.end())
            rows.push_back(curve.rows[i]);
    std::sort(rows.begin(), rows.end());
}

// A bend smaller than this share of the steepest slope between points is no curvature: the stored strains
// are floats, so a straight line comes back with bends of that order.
constexpr double kNoBend = 1e-4;
// Likewise a work line after yield less than this share steeper than the one before is no yield.
constexpr double kNoYield = 1e-3;

} // namespace

EvaluatedValue casagrandeConstruction(const LoadingCurve& curve, const VirginLine& virgin,
                                      std::optional<CasagrandeGeometry>* geometry) {
    if (!virgin.line)
        return refused(virgin.reason);
    const std::size_t n = curve.size();
    if (n < 3)
        return refused("too few first-loading points for a curvature: 3 needed, " + std::to_string(n) + " found");
    const std::vector<double>& x = curve.logSigma;
    const std::vector<double>& e = curve.voidRatio;
    double steepest = 0.0;
    for (std::size_t i = 0; i + 1 < n; ++i)
        steepest = std::max(steepest, std::abs((e[i + 1] - e[i]) / (x[i + 1] - x[i])));
    // Only a bend that steepens the curve (the void ratio falling faster) leads onto the virgin line.
    std::optional<std::size_t> sharpest;
    double largest = 0.0;
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const double h0 = x[i] - x[i - 1];
        const double h1 = x[i + 1] - x[i];
        const double bend = (e[i + 1] - e[i]) / h1 - (e[i] - e[i - 1]) / h0;
        if (!(bend < -kNoBend * steepest))
            continue;
        const double chord0 = std::hypot(h0, e[i] - e[i - 1]);
        const double chord1 = std::hypot(h1, e[i + 1] - e[i]);
        const double chord2 = std::hypot(h0 + h1, e[i + 1] - e[i - 1]);
        const double cross = h0 * (e[i + 1] - e[i]) - h1 * (e[i] - e[i - 1]);
        const double curvature = 2.0 * std::abs(cross) / (chord0 * chord1 * chord2);
        if (curvature > largest) {
            largest = curvature;
            sharpest = i;
        }
    }
    if (!sharpest)
        return refused("no curvature: the first-loading curve does not bend towards a steeper line");
    const std::size_t m = *sharpest;
    const double h0 = x[m] - x[m - 1];
    const double h1 = x[m + 1] - x[m];
    // Tangent of the parabola through the point and its neighbours.
    const double tangent =
        ((e[m] - e[m - 1]) / h0 * h1 + (e[m + 1] - e[m]) / h1 * h0) / (h0 + h1);
    // Bisector of the angle between the horizontal and the tangent: tan(θ/2) = s / (1 + √(1 + s²)).
    const StraightLine bisector{0.0, tangent / (1.0 + std::sqrt(1.0 + tangent * tangent))};
    const StraightLine through{e[m] - bisector.slope * x[m], bisector.slope};
    if (geometry)
        *geometry = CasagrandeGeometry{x[m], e[m], tangent, bisector.slope, *virgin.line};
    const auto meets = through.meets(*virgin.line);
    if (!meets || !(virgin.line->slope < through.slope))
        return refused("the bisector does not meet the virgin line");
    std::vector<std::size_t> rows{curve.rows[m - 1], curve.rows[m], curve.rows[m + 1]};
    addVirginRows(curve, virgin, rows);
    return withinMeasured(curve, *meets, rows, "the intersection of the bisector with the virgin line");
}

EvaluatedValue pachecoSilvaConstruction(const LoadingCurve& curve, const VirginLine& virgin) {
    if (!virgin.line)
        return refused(virgin.reason);
    const std::size_t n = curve.size();
    const StraightLine& line = *virgin.line;
    const double e0 = *curve.initialVoidRatio;
    const double x1 = (e0 - line.intercept) / line.slope;
    const std::vector<double>& x = curve.logSigma;
    if (!(x1 >= x.front() && x1 <= x.back()))
        return refused("the virgin line meets the initial void ratio outside the measured first-loading stresses");
    std::size_t j = 0;
    while (j + 2 < n && x[j + 1] < x1)
        ++j;
    // The curve between two points is straight in e–log σ′.
    const double t = (x1 - x[j]) / (x[j + 1] - x[j]);
    const double onCurve = curve.voidRatio[j] + t * (curve.voidRatio[j + 1] - curve.voidRatio[j]);
    const double x2 = (onCurve - line.intercept) / line.slope;
    std::vector<std::size_t> rows{curve.rows[j], curve.rows[j + 1]};
    addVirginRows(curve, virgin, rows);
    return withinMeasured(curve, x2, rows, "the construction's intersection with the virgin line");
}

std::vector<double> cumulativeWork(const LoadingCurve& curve) {
    std::vector<double> work(curve.size(), 0.0);
    for (std::size_t i = 1; i < curve.size(); ++i) {
        const double s0 = curve.sigma[i - 1];
        const double s1 = curve.sigma[i];
        // Strain linear in ln σ′: the mean stress of the step is the logarithmic mean.
        const double meanStress = (s1 - s0) / std::log(s1 / s0);
        work[i] = work[i - 1] + meanStress * (curve.strain[i] - curve.strain[i - 1]);
    }
    return work;
}

EvaluatedValue beckerWorkMethod(const LoadingCurve& curve) {
    const std::size_t n = curve.size();
    if (n < 4)
        return refused("too few first-loading points for two work lines: 4 needed, " + std::to_string(n) +
                       " found");
    const std::vector<double> work = cumulativeWork(curve);
    // The split into the line before and the line after yield that fits both best (each of 2 points or more).
    double bestError = std::numeric_limits<double>::infinity();
    std::size_t split = 0;
    StraightLine before, after;
    for (std::size_t s = 2; s + 2 <= n; ++s) {
        const auto a = fitStraightLine(curve.sigma, work, 0, s);
        const auto b = fitStraightLine(curve.sigma, work, s, n - s);
        if (!a || !b)
            continue;
        double error = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            const double r = work[i] - (i < s ? *a : *b).at(curve.sigma[i]);
            error += r * r;
        }
        if (error < bestError) {
            bestError = error;
            split = s;
            before = *a;
            after = *b;
        }
    }
    if (split == 0)
        return refused("the work lines cannot be fitted");
    if (!(after.slope > before.slope + kNoYield * std::abs(before.slope)))
        return refused("no yield: the work does not rise faster after any point than before it");
    const auto meets = before.meets(after);
    if (!meets)
        return refused("the work lines are parallel");
    if (!(*meets > 0.0))
        return refused("the work lines meet at a stress that is not positive");
    return withinMeasured(curve, std::log10(*meets), curve.rows, "the intersection of the work lines");
}

} // namespace talur
