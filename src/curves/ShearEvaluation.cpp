/*
 * Fits a Coulomb line τ = c′ + σ tan φ′ by least squares to the shear points of one kind, peak or
 * residual. It reports φ′ in degrees and c′ in kN/m², each with a standard error from the residual
 * scatter. evaluateShear runs the same fit twice, peak first.
 */
#include "curves/ShearEvaluation.h"

#include <cmath>
#include <numbers>

namespace talur {

namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;

} // namespace

CoulombEstimate fitCoulomb(const std::vector<ShearPoint>& points, ShearKind kind) {
    CoulombEstimate fit;
    std::vector<double> x, y;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const ShearPoint& p = points[i];
        // Points of the other kind, or with non-finite values, are skipped, but fit.rows keeps
        // their positions in the full list.
        if (p.kind != kind || !std::isfinite(p.sig) || !std::isfinite(p.tau))
            continue;
        fit.rows.push_back(i);
        x.push_back(p.sig);
        y.push_back(p.tau);
    }
    const std::size_t n = x.size();
    // Three points are the fewest that leave a residual degree of freedom for the errors below.
    if (n < 3) {
        fit.reason = n == 0 ? "no points" : "fewer than 3 points (" + std::to_string(n) + ")";
        return fit;
    }
    double mx = 0.0, my = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        mx += x[i];
        my += y[i];
    }
    mx /= double(n);
    my /= double(n);
    double sxx = 0.0, sxy = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        sxx += (x[i] - mx) * (x[i] - mx);
        sxy += (x[i] - mx) * (y[i] - my);
    }
    // Equal stresses up to float noise say nothing about the slope.
    if (sxx <= 1e-12 * std::max(1.0, mx * mx) * double(n)) {
        fit.reason = "all points at one normal stress";
        return fit;
    }
    const double slope = sxy / sxx;
    const double intercept = my - slope * mx;
    // A zero or falling slope would give φ′ ≤ 0°, so it is refused.
    if (slope <= 0.0) {
        fit.reason = "the shear stress does not rise with the normal stress";
        return fit;
    }
    double ssr = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double r = y[i] - (intercept + slope * x[i]);
        ssr += r * r;
    }
    // This is the residual variance with n − 2 degrees of freedom, and n is at least 3 here.
    const double s2 = n > 2 ? ssr / double(n - 2) : 0.0;
    const double slopeError = std::sqrt(s2 / sxx);
    const double interceptError = std::sqrt(s2 * (1.0 / double(n) + mx * mx / sxx));
    // A slope of 0.5 gives atan 0.4636 rad, which is 26.57°.
    fit.phi = std::atan(slope) * kDegrees;
    fit.phiError = slopeError / (1.0 + slope * slope) * kDegrees; // d atan(m)/dm
    // Stresses are in MN/m², so the intercept times 1000 is c′ in kN/m²: 0.012 MN/m² gives 12
    // kN/m².
    fit.c = intercept * 1000.0;
    fit.cError = interceptError * 1000.0;
    return fit;
}

ShearEvaluation evaluateShear(const std::vector<ShearPoint>& points) {
    return {fitCoulomb(points, ShearKind::Peak), fitCoulomb(points, ShearKind::Residual)};
}

} // namespace talur
