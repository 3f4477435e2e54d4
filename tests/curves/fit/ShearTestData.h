#pragma once
// Shear tests generated from known friction laws on a record's compression curve: a peak and a residual
// point at each stress, optionally with normally distributed noise on τ from a fixed seed.
#include "curves/CurveTestData.h"
#include "curves/fit/FitTestData.h"
#include "curves/fit/ScherAnpassung.h"

namespace talur::test {

// The laws the points come from, well away from typicalMohr (30, −10, −2; 20, −1) that fits start from.
inline MohrInput knownFrictionLaws() {
    MohrInput in = typicalMohr();
    in.A = 33.0f;
    in.B = -14.0f;
    in.C = -3.5f;
    in.AR = 23.0f;
    in.CR = -1.5f;
    return in;
}

inline CompressionResult compressionCurves(const CompressionInput& in = knownParameters()) {
    CollectingMessageSink sink;
    return KOMPRESSION(in, sink);
}

// Stresses must lie on the curve's grid. noiseSd in MN/m².
inline std::vector<ShearPoint> shearPoints(const MohrInput& law, const CompressionResult& c,
                                           const std::vector<double>& stresses, double noiseSd = 0.0,
                                           uint32_t seed = 1) {
    Noise noise(noiseSd, seed);
    std::vector<ShearPoint> points;
    for (double s : stresses) {
        const double e = *firstLoadingVoidRatio(c, float(s));
        points.push_back({float(s), float(modelShearStress(law, ShearKind::Peak, s, e) + noise.next()),
                          ShearKind::Peak});
        points.push_back({float(s), float(modelShearStress(law, ShearKind::Residual, s, 0.0) + noise.next()),
                          ShearKind::Residual});
    }
    return points;
}

} // namespace talur::test
