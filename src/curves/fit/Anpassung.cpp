/*
 * Fits the compression law's a, c′ and c to measured points with Ceres, one branch after the
 * other. fitParameters checks the record's σ_b and σ_A and every row. It splits the rows into
 * first-loading and unloading observations, each unloading row paired with the largest stress
 * reached before it. First loading is fitted first. The fitted first-loading law is then evaluated
 * at every turning stress and held fixed while the unloading branch is fitted. The strain formulas
 * are templates, so Ceres' automatic derivatives and modelStrain use exactly the same law. Any
 * refusal returns the record's own values.
 */
#include "curves/fit/Anpassung.h"

#include "curves/fit/SolverSettings.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace talur {

namespace {

// Lower bound for a during the solve, and the smallest record value accepted as a start.
constexpr double kMinA = 1e-9;
// Upper bound for both exponents.
constexpr double kMaxExponent = 1.5;

// Takes the plain value out of a double or a Ceres Jet, so branch decisions never depend on
// derivative parts.
double scalar(double v) { return v; }
template <int N>
double scalar(const ceres::Jet<double, N>& v) { return v.a; }

// Natural strain from σ_b of the sided law. Written around (σ/σ_b)^(1-c) so that it passes smoothly through
// c = 1, where it becomes the logarithmic form. False where the law has no finite value (σ = 0, c >= 1).
template <class T>
bool naturalFromReference(const T& a, const T& cBelow, const T& cAbove, double sigma, double sigmaB, T& out) {
    // A stress exactly at σ_b uses the exponent below σ_b.
    const T& c = sigma > sigmaB ? cAbove : cBelow;
    const T u = T(1.0) - c;
    // At σ = 0 the logarithm is undefined. For u > 0, (e^{ux} − 1)/u tends to −1/u as x → −∞,
    // which gives the finite limit below. For u ≤ 0 the strain diverges, so the law has no value.
    if (sigma <= 0.0) {
        if (!(scalar(u) > 0.0))
            return false;
        out = -T(sigmaB) / (a * u);
        return true;
    }
    const double x = std::log(sigma / sigmaB);
    const T ux = u * x;
    T g;
    // Near ux = 0, the series x(1 + ux/2 + (ux)²/6) avoids cancellation and division by a u close
    // to 0. At c = 1 it gives exactly g = x = ln(σ/σ_b).
    if (std::abs(scalar(ux)) < 1e-5)
        g = x * (T(1.0) + ux / 2.0 + ux * ux / 6.0);
    else
        g = (exp(ux) - T(1.0)) / u;
    // Natural strain = σ_b/a · g. Example: σ_b = 0.1, a = 10, g = 0.5 gives 0.005.
    out = T(sigmaB) / a * g;
    return true;
}

template <class T>
T conventionalPercent(const T& natural) {
    // Converts natural strain to conventional strain in %: natural 0.1 gives (1 − e^−0.1)·100 ≈
    // 9.52 %.
    return (T(1.0) - exp(-natural)) * 100.0;
}

// Conventional strain in % of a sided law, counted from σ_A.
template <class T>
bool lawStrain(const T& a, const T& cBelow, const T& cAbove, double sigma, double sigmaA, double sigmaB, T& out) {
    T at, start;
    if (!naturalFromReference(a, cBelow, cAbove, sigma, sigmaB, at) ||
        !naturalFromReference(a, cBelow, cAbove, sigmaA, sigmaB, start))
        return false;
    // Both strains are measured from σ_b, so their difference counts from σ_A: at σ = σ_A the
    // result is exactly 0.
    out = conventionalPercent(at - start);
    // A non-finite strain makes the residual return false, which Ceres treats as a failed
    // evaluation of that step.
    return std::isfinite(scalar(out));
}

// Residual of a first-loading point: model strain minus measured strain. Parameters are a, the
// exponent below σ_b and the one above.
struct FirstLoadingResidual {
    double sigma, eps, sigmaA, sigmaB;
    template <class T>
    bool operator()(const T* a, const T* cS, const T* c, T* residual) const {
        T strain;
        if (!lawStrain(*a, *cS, *c, sigma, sigmaA, sigmaB, strain))
            return false;
        residual[0] = strain - eps;
        return true;
    }
};

// The reloading law shifted to meet first loading at σ_v; `firstLoadingAtV` is that meeting strain.
struct UnloadingResidual {
    double sigma, eps, sigmaV, firstLoadingAtV, sigmaA, sigmaB;
    template <class T>
    bool operator()(const T* a, const T* cS, const T* c, T* residual) const {
        T here, atV;
        if (!lawStrain(*a, *cS, *c, sigma, sigmaA, sigmaB, here) ||
            !lawStrain(*a, *cS, *c, sigmaV, sigmaA, sigmaB, atV))
            return false;
        // here − atV is the reloading strain relative to the turning stress. Adding the
        // first-loading strain at σ_v puts the branch through first loading there. At σ = σ_v the
        // model strain is firstLoadingAtV.
        residual[0] = here + firstLoadingAtV - atV - eps;
        return true;
    }
};

// A measured point prepared for a residual. For unloading, firstLoadingAtV is filled only after
// first loading has been fitted.
struct Observation {
    double sigma = 0.0;
    double eps = 0.0;
    double sigmaV = 0.0;          // unloading only: the turning stress
    double firstLoadingAtV = 0.0; // and the first-loading strain there, %
};

// Requires a non-empty obs, because the farthest point is dereferenced. Callers pass only branches
// that passed checkBranch.
double startA(float recordValue, const std::vector<Observation>& obs, double sigmaA) {
    if (std::isfinite(recordValue) && recordValue > kMinA)
        return recordValue;
    // A secant stiffness through the farthest point.
    const auto far = std::max_element(obs.begin(), obs.end(),
                                      [](const Observation& l, const Observation& r) { return l.sigma < r.sigma; });
    const double strain = std::abs(far->eps) / 100.0;
    // Secant through the point of largest stress: |σ − σ_A| divided by the strain as a fraction.
    // Example: σ = 0.4, σ_A = 0, ε = 2 % gives 0.4/0.02 = 20. A zero strain gives 1.
    const double estimate = strain > 0.0 ? std::abs(far->sigma - sigmaA) / strain : 1.0;
    return estimate > kMinA ? estimate : 1.0;
}

double startExponent(float recordValue) {
    // A non-finite exponent starts at 0.5. Any other value is clamped into 0 … 1.5 so the start
    // lies inside the solver's bounds.
    if (!std::isfinite(recordValue))
        return 0.5;
    return std::clamp(static_cast<double>(recordValue), 0.0, kMaxExponent);
}

// Builds a FitError. count and detail mean different things per kind, as FitError's fields record.
FitError refusal(FitErrorKind kind, int16_t branch, int count = 0, std::string detail = {}) {
    return FitError{kind, branch, count, std::move(detail)};
}

// Checks what a branch's points allow; None when they can be fitted.
FitError checkBranch(const std::vector<Observation>& obs, int16_t branch) {
    // The count reports how many points the branch actually had.
    if (obs.size() < 3)
        return refusal(FitErrorKind::TooFewPoints, branch, static_cast<int>(obs.size()));
    const double first = obs.front().sigma;
    // Exact equality: stresses that differ only slightly still pass.
    if (std::all_of(obs.begin(), obs.end(), [first](const Observation& o) { return o.sigma == first; }))
        return refusal(FitErrorKind::OneStress, branch);
    return {};
}

// The three parameters as separate doubles, because Ceres addresses each parameter block by its
// own pointer.
struct Block {
    double a = 0.0, cS = 0.0, c = 0.0;
};

// One branch fitted from the record's values; `error` set when the solver gives up.
BranchFit solveBranch(const std::vector<Observation>& obs, int16_t branch, Block start, const CompressionInput& in,
                      FitError& error) {
    const double sigmaA = in.SIA;
    const double sigmaB = in.SIBK;
    Block p = start;

    // The problem takes ownership of the cost functions added below, and each AutoDiffCostFunction
    // owns its functor.
    ceres::Problem problem;
    for (const Observation& o : obs) {
        ceres::CostFunction* cost = nullptr;
        if (branch == 0)
            cost = new ceres::AutoDiffCostFunction<FirstLoadingResidual, 1, 1, 1, 1>(
                new FirstLoadingResidual{o.sigma, o.eps, sigmaA, sigmaB});
        else
            cost = new ceres::AutoDiffCostFunction<UnloadingResidual, 1, 1, 1, 1>(
                new UnloadingResidual{o.sigma, o.eps, o.sigmaV, o.firstLoadingAtV, sigmaA, sigmaB});
        // No loss function, so plain squared residuals are minimised over all three blocks.
        problem.AddResidualBlock(cost, nullptr, &p.a, &p.cS, &p.c);
    }
    problem.SetParameterLowerBound(&p.a, 0, kMinA);
    for (double* exponent : {&p.cS, &p.c}) {
        problem.SetParameterLowerBound(exponent, 0, 0.0);
        problem.SetParameterUpperBound(exponent, 0, kMaxExponent);
    }
    // An exponent is fitted only where points tell it something: a point (or, unloading, a turning
    // stress) on its side of σ_b.
    const auto onSide = [&](bool above) {
        return std::any_of(obs.begin(), obs.end(), [&](const Observation& o) {
            const bool pointAbove = o.sigma > sigmaB;
            const bool turnAbove = branch == 1 && o.sigmaV > sigmaB;
            const bool turnBelow = branch == 1 && o.sigmaV <= sigmaB;
            // A point exactly at σ_b counts as below, matching the exponent choice in
            // naturalFromReference. A turning stress counts too, because the unloading residual
            // also evaluates the law at σ_v.
            return above ? (pointAbove || turnAbove) : (!pointAbove || turnBelow);
        });
    };
    const bool fitCS = onSide(false);
    const bool fitC = onSide(true);
    // A constant exponent keeps its start value, i.e. the record's value clamped, or 0.5.
    if (!fitCS)
        problem.SetParameterBlockConstant(&p.cS);
    if (!fitC)
        problem.SetParameterBlockConstant(&p.c);

    const ceres::Solver::Options options = solverOptions(1e-12, 1e-14);
    ceres::Solver::Summary summary;
    ceres::Solve(options, &problem, &summary);

    BranchFit fit;
    fit.iterations = static_cast<int>(summary.iterations.size());
    // Any termination other than CONVERGENCE is a refusal, including reaching the iteration limit.
    if (summary.termination_type != ceres::CONVERGENCE || !summary.IsSolutionUsable() ||
        !std::isfinite(p.a) || !std::isfinite(p.cS) || !std::isfinite(p.c)) {
        error = refusal(FitErrorKind::NotConverged, branch, 0, summary.message);
        return fit;
    }
    fit.fitted = true;
    fit.points = static_cast<int>(obs.size());
    // Ceres reports half the sum of squares, so 2·cost/n is the mean squared residual. Example:
    // cost 0.005 over 10 points gives √0.001 ≈ 0.032 %.
    fit.rms = std::sqrt(2.0 * summary.final_cost / static_cast<double>(obs.size()));
    // a is always free. An exponent is marked fitted only when it was not held constant.
    fit.a = {static_cast<float>(p.a), true, std::nullopt};
    fit.cS = {static_cast<float>(p.cS), fitCS, std::nullopt};
    fit.c = {static_cast<float>(p.c), fitC, std::nullopt};

    // Standard errors from the covariance of the free parameters, scaled by the residual variance.
    const int free = 1 + int(fitCS) + int(fitC);
    const int dof = fit.points - free;
    // With no more points than free parameters the fit has no residual variance and stays without
    // standard errors.
    if (dof <= 0)
        return fit;
    // Residual variance s² = sum of squares / degrees of freedom.
    const double variance = 2.0 * summary.final_cost / dof;
    ceres::Covariance::Options covOptions;
    covOptions.algorithm_type = ceres::DENSE_SVD;
    covOptions.num_threads = 1;
    ceres::Covariance covariance(covOptions);
    // Only the diagonal blocks of the free parameters are requested.
    std::vector<std::pair<const double*, const double*>> blocks{{&p.a, &p.a}};
    if (fitCS)
        blocks.emplace_back(&p.cS, &p.cS);
    if (fitC)
        blocks.emplace_back(&p.c, &p.c);
    // If the covariance cannot be computed, the fit is kept without standard errors.
    if (!covariance.Compute(blocks, &problem))
        return fit;
    const auto standardError = [&](const double* block) -> std::optional<double> {
        double v = 0.0;
        // The covariance block is scaled by s² before the square root is taken. A negative or
        // non-finite entry gives no error.
        if (!covariance.GetCovarianceBlock(block, block, &v) || !std::isfinite(v) || v < 0.0)
            return std::nullopt;
        return std::sqrt(v * variance);
    };
    fit.a.standardError = standardError(&p.a);
    if (fitCS)
        fit.cS.standardError = standardError(&p.cS);
    if (fitC)
        fit.c.standardError = standardError(&p.c);
    return fit;
}

// A branch left at the record's values: not fitted, no points, no standard errors. Used for
// untouched branches and for every refusal.
BranchFit heldBranch(float a, float cS, float c) {
    BranchFit fit;
    fit.a.value = a;
    fit.cS.value = cS;
    fit.c.value = c;
    return fit;
}

Block startBlock(float a, float cS, float c, const std::vector<Observation>& obs, double sigmaA) {
    return Block{startA(a, obs, sigmaA), startExponent(cS), startExponent(c)};
}

} // namespace

// Uses the same templates as the residuals, instantiated for double. NaN where the law has no
// finite value at σ or at σ_v.
double modelStrain(const CompressionInput& in, double sigma, int16_t ast, double sigmaV) {
    double value = 0.0;
    if (ast == 0) {
        if (!lawStrain<double>(in.A1, in.C1S, in.C1, sigma, in.SIA, in.SIBK, value))
            return std::nan("");
        return value;
    }
    double here = 0.0, atV = 0.0, firstAtV = 0.0;
    if (!lawStrain<double>(in.A2, in.C2S, in.C2, sigma, in.SIA, in.SIBK, here) ||
        !lawStrain<double>(in.A2, in.C2S, in.C2, sigmaV, in.SIA, in.SIBK, atV) ||
        !lawStrain<double>(in.A1, in.C1S, in.C1, sigmaV, in.SIA, in.SIBK, firstAtV))
        return std::nan("");
    return here + firstAtV - atV;
}

FitResult fitParameters(const CompressionInput& record, const std::vector<MeasuredPoint>& points) {
    silenceSolverLog();
    FitResult result;
    result.parameters = record;
    result.firstLoading = heldBranch(record.A1, record.C1S, record.C1);
    result.unloading = heldBranch(record.A2, record.C2S, record.C2);
    // A refusal discards any branch already solved and returns the record's parameters.
    const auto refuse = [&](FitError error) {
        FitResult refused;
        refused.parameters = record;
        refused.firstLoading = heldBranch(record.A1, record.C1S, record.C1);
        refused.unloading = heldBranch(record.A2, record.C2S, record.C2);
        refused.error = std::move(error);
        return refused;
    };
    if (points.empty())
        return refuse(refusal(FitErrorKind::NoPoints, 0));
    // The negated comparisons also reject NaN.
    if (!(std::isfinite(record.SIBK) && record.SIBK > 0.0f) || !(std::isfinite(record.SIA) && record.SIA >= 0.0f))
        return refuse(refusal(FitErrorKind::InvalidReference, 0));

    std::vector<Observation> loading, unloading;
    int leftOut = 0;
    // Starting below any valid stress, so the first row can never be an unloading point. Rows of
    // both branches raise it.
    double reached = -1.0; // the largest stress of the rows so far
    for (std::size_t row = 0; row < points.size(); ++row) {
        const MeasuredPoint& pt = points[row];
        const int16_t branch = pt.ast == 0 ? 0 : 1;
        // One bad row refuses the whole fit. count carries its 0-based row.
        if (!std::isfinite(pt.sig) || !std::isfinite(pt.eps) || pt.sig < 0.0f)
            return refuse(refusal(FitErrorKind::InvalidPoint, branch, static_cast<int>(row)));
        const double sigma = pt.sig;
        if (branch == 0) {
            loading.push_back({sigma, pt.eps});
        } else if (reached > sigma) {
            unloading.push_back({sigma, pt.eps, reached});
        } else {
            ++leftOut;
        }
        reached = std::max(reached, sigma);
    }
    // Tested on the raw rows, so unloading rows that were all left out still reach checkBranch and
    // are refused as too few points.
    const bool anyUnloading = std::any_of(points.begin(), points.end(), [](const MeasuredPoint& p) { return p.ast != 0; });
    FitError error;
    // Without first-loading rows, first loading keeps the record's values and only unloading may
    // be fitted.
    if (!loading.empty())
        error = checkBranch(loading, 0);
    if (error.kind == FitErrorKind::None && anyUnloading)
        error = checkBranch(unloading, 1);
    if (error.kind != FitErrorKind::None)
        return refuse(error);

    CompressionInput fitted = record;
    if (!loading.empty()) {
        result.firstLoading = solveBranch(loading, 0, startBlock(record.A1, record.C1S, record.C1, loading, record.SIA),
                                          record, error);
        if (error.kind != FitErrorKind::None)
            return refuse(error);
        fitted.A1 = result.firstLoading.a.value;
        fitted.C1S = result.firstLoading.cS.value;
        fitted.C1 = result.firstLoading.c.value;
    }
    if (anyUnloading) {
        // The branches meet first loading as now fitted (or as the record has it).
        for (Observation& o : unloading) {
            // The turning-stress strains come from the first-loading law just fitted, or the
            // record's if none was fitted. They stay constant during the unloading solve.
            if (!lawStrain<double>(fitted.A1, fitted.C1S, fitted.C1, o.sigmaV, fitted.SIA, fitted.SIBK,
                                   o.firstLoadingAtV))
                return refuse(refusal(FitErrorKind::NotConverged, 1, 0,
                                      "first loading cannot be evaluated at a turning stress"));
        }
        result.unloading = solveBranch(unloading, 1,
                                       startBlock(record.A2, record.C2S, record.C2, unloading, record.SIA), record, error);
        if (error.kind != FitErrorKind::None)
            return refuse(error);
        // Left-out rows are reported only when the unloading fit succeeds.
        result.unloading.leftOut = leftOut;
        fitted.A2 = result.unloading.a.value;
        fitted.C2S = result.unloading.cS.value;
        fitted.C2 = result.unloading.c.value;
    }
    result.parameters = fitted;
    return result;
}

// Turns a FitError into a sentence. The German and English texts state the same facts.
std::string fitErrorText(const FitError& error, bool german) {
    const std::string branch = german ? (error.branch == 0 ? "Erstbelastung" : "Ent-/Wiederbelastung")
                                      : (error.branch == 0 ? "first loading" : "unloading/reloading");
    switch (error.kind) {
    case FitErrorKind::None:
        return {};
    case FitErrorKind::NoPoints:
        return german ? "Der Datensatz hat keine Versuchspunkte." : "The record has no measured points.";
    case FitErrorKind::TooFewPoints:
        return german ? "Für die " + branch + " sind mindestens 3 Versuchspunkte nötig (vorhanden: " +
                            std::to_string(error.count) + ")."
                      : "The " + branch + " needs at least 3 measured points (found: " +
                            std::to_string(error.count) + ").";
    case FitErrorKind::OneStress:
        return german ? "Alle Versuchspunkte der " + branch + " liegen bei derselben Spannung."
                      : "All measured points of the " + branch + " are at one stress.";
    case FitErrorKind::InvalidPoint:
        // count is 0-based, so the text numbers rows from 1.
        return german ? "Versuchspunkt " + std::to_string(error.count + 1) +
                            ": die Spannung ist negativ oder ein Wert ist keine Zahl."
                      : "Measured point " + std::to_string(error.count + 1) +
                            ": the stress is negative or a value is not a number.";
    case FitErrorKind::InvalidReference:
        return german ? "Sigma b muß größer als 0 und Sigma A mindestens 0 sein."
                      : "Sigma b must be greater than 0 and Sigma A at least 0.";
    case FitErrorKind::NotConverged:
        return german ? "Die Anpassung der " + branch + " konvergiert nicht (" + error.detail + ")."
                      : "The fit of the " + branch + " does not converge (" + error.detail + ").";
    }
    return {};
}

} // namespace talur
