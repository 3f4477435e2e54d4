#pragma once
// The friction-angle laws of the Mohr failure curves fitted to a record's shear tests by nonlinear least
// squares in τ: a, b, c of first loading to the peak points, a_r, c_r of the residual law to the residual
// points. The void ratio at a peak point is the record's first-loading compression curve at its normal
// stress, interpolated on the grid as the failure curves take it. σ_b, e_b and the stress limits stay.
//
// On first loading the void ratio follows the stress along one curve, so b (void ratio term) and c (stress
// term) may not be told apart. Such a fit is repeated with b held at the record's value and says so; a fit
// that is ill-conditioned even then, or fails, is refused and gives no numbers.
#include "curves/Compression.h"
#include "curves/Mohr.h"
#include "curves/ShearEvaluation.h"
#include "curves/fit/Anpassung.h"

#include <optional>
#include <string>
#include <vector>

namespace talur {

enum class FrictionFitErrorKind {
    None,
    NoPoints,         // no usable point of the law's kind
    TooFewPoints,     // 1 or 2 usable points
    OneStress,        // every point at one normal stress
    InvalidReference, // σ_b <= 0, or e_b <= 0 for first loading
    NoVoidRatios,     // the compression curves give no void ratios (peak law only)
    NotConverged,
    IllConditioned,   // the points do not determine the law even with b held
};

struct FrictionLawFit {
    bool fitted = false; // false: the values are the record's
    FittedValue a, b, c; // residual law: a_r, c_r in a and c; b is not part of it
    bool bHeld = false;  // first loading: b and c could not be told apart, b kept at the record's value
    std::vector<std::size_t> rows;    // the points used, positions in the list given
    std::vector<std::size_t> leftOut; // points of the law's kind not used: no number, σ′ <= 0, off the curve
    double rms = 0.0;                 // root-mean-square τ residual, kN/m²
    int iterations = 0;
    FrictionFitErrorKind error = FrictionFitErrorKind::None;
    int count = 0;      // TooFewPoints: the usable points found
    std::string detail; // NotConverged, NoVoidRatios: the reason given
};

struct FrictionFitResult {
    MohrInput parameters; // the record's values with those of every fitted law put in
    FrictionLawFit peak;
    FrictionLawFit residual;
    bool anyFitted() const { return peak.fitted || residual.fitted; }
};

// The two laws fitted independently; a refusal of one leaves the other. Starting values come from a linear
// fit of the points' secant angles, so the record's values need not be near.
FrictionFitResult fitFrictionLaws(const MohrInput& record, const CompressionResult& compression,
                                  const std::vector<ShearPoint>& points);
// The same with the record's compression curves computed here; their failure refuses the peak law only.
FrictionFitResult fitFrictionLaws(const MohrInput& record, const CompressionInput& compression,
                                  const std::vector<ShearPoint>& points);

// The void ratio of first loading at σ, nothing off the grid or without void ratios.
std::optional<double> firstLoadingVoidRatio(const CompressionResult& compression, float sigma);

// τ in MN/m² of the law at σ (and, first loading, the void ratio e), for previews and tests.
double modelShearStress(const MohrInput& parameters, ShearKind law, double sigma, double voidRatio);

// The refusal of one law as a sentence, German or English; empty when it was fitted.
std::string frictionFitErrorText(const FrictionLawFit& fit, ShearKind law, bool german);

} // namespace talur
