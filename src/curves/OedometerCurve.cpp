/*
 * Turns the measured oedometer rows into the first-loading curve in e–log σ′ and fits the virgin
 * line over its last points. loadingCurve filters and converts the rows. virginLine works only on
 * the curve that loadingCurve returns, since it reads that curve's logSigma and voidRatio arrays
 * by index.
 */
#include "curves/OedometerCurve.h"

#include <cmath>

namespace talur {

double voidRatioAt(double initialVoidRatio, double strainPercent) {
    // The strain counts against solids plus voids at the start: e0 = 1.0 at 10 % gives 1.0 − 0.1 ·
    // 2.0 = 0.8.
    return initialVoidRatio - strainPercent / 100.0 * (1.0 + initialVoidRatio);
}

LoadingCurve loadingCurve(const std::vector<OedometerPoint>& points, std::optional<double> initialVoidRatio) {
    LoadingCurve curve;
    curve.initialVoidRatio = initialVoidRatio;
    for (std::size_t row = 0; row < points.size(); ++row) {
        const OedometerPoint& p = points[row];
        // Unloading/reloading rows are skipped without being listed in leftOut. Only first-loading
        // rows that fail the test below are recorded there.
        if (p.ast != 0)
            continue;
        // Comparing with the last kept stress keeps sigma strictly rising, so log10 is defined and
        // the regressions get distinct x. Stresses 0.1, 0.2, 0.15, 0.4 keep 0.1, 0.2 and 0.4, and
        // list the row of 0.15 as left out.
        const bool usable = std::isfinite(p.sig) && std::isfinite(p.eps) && p.sig > 0.0f &&
                            (curve.sigma.empty() || p.sig > curve.sigma.back());
        if (!usable) {
            curve.leftOut.push_back(row);
            continue;
        }
        curve.rows.push_back(row);
        curve.sigma.push_back(p.sig);
        curve.logSigma.push_back(std::log10(static_cast<double>(p.sig)));
        curve.strain.push_back(p.eps / 100.0);
        // Without e0 voidRatio stays empty. With it, voidRatio has one entry per kept row, aligned
        // with sigma and logSigma.
        if (initialVoidRatio)
            curve.voidRatio.push_back(voidRatioAt(*initialVoidRatio, p.eps));
    }
    return curve;
}

VirginLine virginLine(const LoadingCurve& curve, int count, const std::string& noVoidRatio) {
    VirginLine v;
    if (count < 2) {
        v.reason = "the virgin line needs at least 2 points (asked for " + std::to_string(count) + ")";
        return v;
    }
    if (!curve.hasVoidRatio()) {
        v.reason = noVoidRatio;
        return v;
    }
    const auto wanted = static_cast<std::size_t>(count);
    if (curve.size() < wanted) {
        v.reason = "too few first-loading points for the virgin line: " + std::to_string(wanted) +
                   " needed, " + std::to_string(curve.size()) + " found";
        return v;
    }
    // The window is the last count points: with 5 points and count 3, it holds indices 2 to 4.
    v.first = curve.size() - wanted;
    v.count = wanted;
    const auto line = fitStraightLine(curve.logSigma, curve.voidRatio, v.first, v.count);
    // A failed fit, or a line that does not fall, gives no virgin line. Its negated slope becomes
    // the compression index, so the slope must be negative.
    if (!line || !(line->slope < 0.0)) {
        v.reason = "no virgin line: the void ratio does not fall over the last " + std::to_string(wanted) +
                   " first-loading points";
        return v;
    }
    v.line = line;
    return v;
}

} // namespace talur
