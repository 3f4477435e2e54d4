/*
 * Least-squares line fit and line crossing for the curve evaluations. fitStraightLine forms the
 * means over the window, then the centred sums Sxx and Sxy, and takes slope = Sxy/Sxx with the
 * intercept through the means. meets sets both lines equal and solves for x.
 */
#include "curves/StraightLine.h"

#include <cmath>

namespace talur {

std::optional<double> StraightLine::meets(const StraightLine& other) const {
    const double dSlope = slope - other.slope;
    // Equal slopes have no crossing. A NaN or infinite slope difference also gives nothing rather
    // than a meaningless x.
    if (dSlope == 0.0 || !std::isfinite(dSlope))
        return std::nullopt;
    return (other.intercept - intercept) / dSlope;
}

std::optional<StraightLine> fitStraightLine(const std::vector<double>& xs, const std::vector<double>& ys,
                                            std::size_t first, std::size_t count) {
    if (count < 2 || first + count > xs.size() || first + count > ys.size())
        return std::nullopt;
    // Centred sums: the logarithms of stresses lie close together, raw sums would cancel.
    double mx = 0.0, my = 0.0;
    for (std::size_t i = first; i < first + count; ++i) {
        mx += xs[i];
        my += ys[i];
    }
    mx /= static_cast<double>(count);
    my /= static_cast<double>(count);
    double sxx = 0.0, sxy = 0.0;
    for (std::size_t i = first; i < first + count; ++i) {
        sxx += (xs[i] - mx) * (xs[i] - mx);
        sxy += (xs[i] - mx) * (ys[i] - my);
    }
    // The negated comparison also rejects a NaN sum as well as zero spread.
    if (!(sxx > 0.0))
        return std::nullopt;
    const double slope = sxy / sxx;
    return StraightLine{my - slope * mx, slope};
}

} // namespace talur
