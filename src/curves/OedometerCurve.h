#pragma once
// The measured points of an oedometer test as the evaluation reads them: the rows of table V1 in NR order,
// the first-loading curve in rising stress, void ratios from the record's e0 at σ0, and the results that
// carry the rows they were worked out from.
#include "curves/StraightLine.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace talur {

struct OedometerPoint {
    float sig = 0.0f; // effective stress, MN/m²
    float eps = 0.0f; // conventional strain, %, counted from the start of the curves
    int16_t ast = 0;  // 0 first loading, 1 unloading/reloading
};

// A value of the evaluation, or the reason why the points do not allow it.
struct EvaluatedValue {
    std::optional<double> value;
    std::string reason;             // set when value is empty
    std::vector<std::size_t> rows;  // the points used: positions in NR order, from 0
};

// First-loading points with a positive stress, each above the ones before it (a later one at or below the
// largest stress so far, as after a reloading loop that did not get back, is left out).
struct LoadingCurve {
    std::vector<std::size_t> rows;
    std::vector<double> sigma;     // MN/m²
    std::vector<double> logSigma;  // log10 σ′
    std::vector<double> strain;    // conventional, fraction
    std::vector<double> voidRatio; // empty without void ratios
    std::optional<double> initialVoidRatio; // at zero strain, the start of the curves
    std::vector<std::size_t> leftOut;

    std::size_t size() const { return rows.size(); }
    bool hasVoidRatio() const { return initialVoidRatio.has_value(); }
};

// The void ratio at a conventional strain in %, from the void ratio at zero strain (as the curves convert).
double voidRatioAt(double initialVoidRatio, double strainPercent);

LoadingCurve loadingCurve(const std::vector<OedometerPoint>& points, std::optional<double> initialVoidRatio);

// The virgin line: e against log10 σ′ regressed over the last `count` points of first loading.
struct VirginLine {
    std::optional<StraightLine> line;
    std::string reason;
    std::size_t first = 0; // index into the loading curve
    std::size_t count = 0;
};
// `noVoidRatio` is the reason given when the curve has no void ratios.
VirginLine virginLine(const LoadingCurve& curve, int count, const std::string& noVoidRatio);

} // namespace talur
