#pragma once
// The constrained modulus E_s = Δσ′ / Δε (ε as a fraction) of every load step of an oedometer test, measured
// and from the record's stiffness law over the same stress interval, side by side.
#include "curves/Compression.h"
#include "curves/OedometerCurve.h"

#include <vector>

namespace talur {

enum class StepKind { FirstLoading, Unloading, Reloading };

// The step from one row to the next in NR order; its kind is that of the later row (an unloading/reloading
// row unloads when its stress falls).
struct ModulusStep {
    std::size_t fromRow = 0;
    std::size_t toRow = 0;
    StepKind kind = StepKind::FirstLoading;
    double sigmaFrom = 0.0; // MN/m²
    double sigmaTo = 0.0;
    EvaluatedValue measured; // MN/m²
    // The law's secant modulus over [sigmaFrom, sigmaTo]: the curve model's first-loading strain for a
    // first-loading step, its unloading/reloading strain for the others (a branch is that curve shifted).
    EvaluatedValue law;
};

std::vector<ModulusStep> constrainedModuli(const std::vector<OedometerPoint>& points, const CompressionInput& law);

const char* stepKindName(StepKind kind);

} // namespace talur
