#pragma once
// The stiffness law of the compression curves fitted to measured points by nonlinear least squares on the
// conventional strain: a1, c'1, c1 to the first-loading points, a2, c'2, c2 to the unloading/reloading
// points. σ_b, σ_A (strains are counted from it, as on the page), σ_0, e_0 and the range stay as they are.
//
// An unloading/reloading point belongs to the branch of the largest stress reached by the rows before it
// (both branches, in row order): the reloading law shifted to meet the first-loading law there, as the page
// draws a branch. A point with no larger stress before it lies on no branch and is left out.
#include "curves/Compression.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace talur {

struct MeasuredPoint {
    float sig = 0.0f;  // effective stress, MN/m²
    float eps = 0.0f;  // conventional strain, %
    int16_t ast = 0;   // 0 first loading, 1 unloading/reloading
};

struct FittedValue {
    float value = 0.0f;
    bool fitted = false;                // false: held at the record's value (no point on its side of σ_b)
    std::optional<double> standardError; // none when held or the covariance is singular
};

struct BranchFit {
    bool fitted = false; // false: the branch had no points and its parameters are the record's
    FittedValue a, cS, c;
    int points = 0;      // points used
    int leftOut = 0;     // unloading points on no branch
    double rms = 0.0;    // root-mean-square strain residual, %
    int iterations = 0;
};

enum class FitErrorKind {
    None,
    NoPoints,         // no points at all
    TooFewPoints,     // 1 or 2 usable points on a branch
    OneStress,        // every point of a branch at one stress
    InvalidPoint,     // a negative or non-finite stress or strain
    InvalidReference, // σ_b <= 0 or σ_A < 0
    NotConverged,
};

struct FitError {
    FitErrorKind kind = FitErrorKind::None;
    int16_t branch = 0; // the branch concerned, 0 or 1
    int count = 0;      // TooFewPoints: points found; InvalidPoint: the row (0-based)
    std::string detail; // NotConverged: the solver's own reason
};

struct FitResult {
    CompressionInput parameters; // the record's values with the fitted ones put in; the record's on failure
    BranchFit firstLoading;
    BranchFit unloading;
    FitError error;
    bool ok() const { return error.kind == FitErrorKind::None; }
};

// Starting values are the record's, moved into the bounds (a > 0, exponents 0 … 1.5).
FitResult fitParameters(const CompressionInput& record, const std::vector<MeasuredPoint>& points);

// The refusal as a sentence, German or English.
std::string fitErrorText(const FitError& error, bool german);

// The model strain (conventional, %) of one point, for previews and tests; ast as in MeasuredPoint and
// sigmaV the turning stress of an unloading point.
double modelStrain(const CompressionInput& parameters, double sigma, int16_t ast, double sigmaV);

} // namespace talur
