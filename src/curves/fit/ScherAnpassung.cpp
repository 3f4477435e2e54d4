/*
 * Fits the shear strength laws φ = a + b·log10(e/e_b) + c·log10(σ/σ_b) to shear tests with Ceres,
 * minimising σ·tan φ − τ. The residual law holds b at 0. Each solve first checks that the law's
 * linear terms separate the free parameters. It starts from a linear fit to the secant angles,
 * solves, then rechecks the conditioning with the true τ Jacobian. Standard errors come from the
 * scaled singular value decomposition. The peak law needs first-loading void ratios interpolated
 * from compression curves; if the fully free peak fit is ill conditioned, it retries with b held.
 * fitBoth writes only fitted laws into a copy of the record.
 */
#include "curves/fit/ScherAnpassung.h"

#include "curves/CurveError.h"
#include "curves/CurveNumerics.h"
#include "curves/fit/SolverSettings.h"

#include <Eigen/Dense>

#include <algorithm>
#include <array>
#include <cmath>

namespace talur {

namespace {

// Degrees to radians, approximately π/180.
constexpr double kDegree = 0.017453292;
// Near 90° the tangent runs away; the solver is sent back from a step that reaches it.
constexpr double kMaxAngle = 89.0;
// Smallest ratio of the least to the largest singular value of the Jacobian, columns scaled to unit
// length, below which the points do not tell the parameters apart. Float void ratios carry about seven
// digits: a curve that barely moves them (or two normal stresses) gives 1e-7 and less, while points
// spread over a compressible curve give 0.01 to 0.1.
constexpr double kMinReciprocalCondition = 1e-5;

// One point, with the terms of the law worked out: φ = a + b · voidLog + c · stressLog.
struct Observation {
    double sigma = 0.0;
    double tau = 0.0;
    double voidLog = 0.0;
    double stressLog = 0.0;
};

// A non-positive argument gives 0, so its term drops out of the law.
double log10OrZero(double x) { return x > 0.0 ? std::log10(x) : 0.0; }

struct ShearResidual {
    Observation o;
    template <class T>
    bool operator()(const T* a, const T* b, const T* c, T* residual) const {
        using std::abs;
        using std::tan;
        const T phi = *a + *b * o.voidLog + *c * o.stressLog;
        // The negated comparison also rejects NaN. Returning false makes Ceres reject the step
        // instead of evaluating the tangent near its pole.
        if (!(abs(phi) < T(kMaxAngle)))
            return false;
        // Residual in the units of τ, MN/m².
        residual[0] = T(o.sigma) * tan(phi * kDegree) - T(o.tau);
        return true;
    }
};

using Params = std::array<double, 3>; // a, b, c
using Free = std::array<bool, 3>;

// The Jacobian of τ with respect to the free parameters at p (weights 1 with unit = false: the law's terms).
Eigen::MatrixXd jacobian(const std::vector<Observation>& obs, const Params& p, const Free& free, bool unit) {
    // Only free parameters get a column, so a held parameter never enters the conditioning or the
    // covariance.
    const int columns = int(std::count(free.begin(), free.end(), true));
    Eigen::MatrixXd J(obs.size(), columns);
    for (std::size_t i = 0; i < obs.size(); ++i) {
        const Observation& o = obs[i];
        double weight = 1.0;
        if (!unit) {
            const double t = std::tan((p[0] + p[1] * o.voidLog + p[2] * o.stressLog) * kDegree);
            // By the chain rule, d(σ·tan(φ·k))/dφ = σ(1 + tan²)·k, with k the degree factor. Each
            // column multiplies this by the parameter's term. With unit = true the matrix is the
            // linear design matrix of the law.
            weight = o.sigma * (1.0 + t * t) * kDegree;
        }
        const double terms[3] = {1.0, o.voidLog, o.stressLog};
        int col = 0;
        for (int k = 0; k < 3; ++k)
            if (free[k])
                J(Eigen::Index(i), col++) = weight * terms[k];
    }
    return J;
}

// Column scales and the SVD of the scaled matrix.
struct Scaled {
    Eigen::VectorXd norms;
    Eigen::JacobiSVD<Eigen::MatrixXd> svd;
    double reciprocalCondition = 0.0;
};

Scaled scaled(Eigen::MatrixXd J) {
    Scaled s;
    // A zero column is left unscaled, and reciprocalCondition then stays 0.
    s.norms = J.colwise().norm().transpose();
    for (Eigen::Index k = 0; k < J.cols(); ++k)
        if (s.norms(k) > 0.0)
            J.col(k) /= s.norms(k);
    s.svd.compute(J, Eigen::ComputeThinU | Eigen::ComputeThinV);
    const Eigen::VectorXd& sv = s.svd.singularValues();
    // Eigen orders singular values from largest to smallest, so this is least over largest.
    // Example: 2 and 0.02 give 0.01, well above 1e-5. An empty matrix or a zero column leaves 0,
    // which always fails the check.
    if (sv.size() > 0 && sv(0) > 0.0 && s.norms.minCoeff() > 0.0)
        s.reciprocalCondition = sv(sv.size() - 1) / sv(0);
    return s;
}

bool wellConditioned(const Eigen::MatrixXd& J) { return scaled(J).reciprocalCondition >= kMinReciprocalCondition; }

// Starting values: the law fitted linearly to the secant angles atan(τ/σ); held parameters as given.
Params linearStart(const std::vector<Observation>& obs, const Params& held, const Free& free) {
    Eigen::VectorXd rhs(obs.size());
    for (std::size_t i = 0; i < obs.size(); ++i) {
        const Observation& o = obs[i];
        // Secant angle of the point in degrees, kept 1° inside the tangent limit.
        double phi = std::atan2(o.tau, o.sigma) / kDegree;
        phi = std::clamp(phi, -kMaxAngle + 1.0, kMaxAngle - 1.0);
        const double terms[3] = {1.0, o.voidLog, o.stressLog};
        for (int k = 0; k < 3; ++k)
            if (!free[k])
                phi -= held[k] * terms[k];
        rhs(Eigen::Index(i)) = phi;
    }
    // Least-squares solve by QR with column pivoting on the unit-weight design matrix.
    const Eigen::VectorXd x = jacobian(obs, held, free, true).colPivHouseholderQr().solve(rhs);
    Params p = held;
    int col = 0;
    for (int k = 0; k < 3; ++k)
        if (free[k])
            p[k] = x(col++);
    return p;
}

struct Solution {
    Params p{};
    double cost = 0.0;
    int iterations = 0;
    FrictionFitErrorKind error = FrictionFitErrorKind::None;
    std::string detail;
    std::array<std::optional<double>, 3> standardError;
};

Solution solve(const std::vector<Observation>& obs, const Params& held, const Free& free) {
    Solution s;
    // The pre-check uses the unit-weight matrix, which does not depend on the parameter values, so
    // it judges only how the points' terms are spread.
    if (!wellConditioned(jacobian(obs, held, free, true))) {
        s.error = FrictionFitErrorKind::IllConditioned;
        return s;
    }
    s.p = linearStart(obs, held, free);
    // A start beyond the tangent's range is no start; the solver would refuse the first evaluation.
    for (const Observation& o : obs)
        if (!(std::abs(s.p[0] + s.p[1] * o.voidLog + s.p[2] * o.stressLog) < kMaxAngle)) {
            // Falls back to the held values, which are the record's.
            s.p = held;
            break;
        }
    ceres::Problem problem;
    for (const Observation& o : obs)
        problem.AddResidualBlock(new ceres::AutoDiffCostFunction<ShearResidual, 1, 1, 1, 1>(new ShearResidual{o}),
                                 nullptr, &s.p[0], &s.p[1], &s.p[2]);
    for (int k = 0; k < 3; ++k)
        if (!free[k])
            problem.SetParameterBlockConstant(&s.p[k]);
    const ceres::Solver::Options options = solverOptions(1e-14, 1e-16);
    ceres::Solver::Summary summary;
    ceres::Solve(options, &problem, &summary);
    s.iterations = int(summary.iterations.size());
    s.cost = summary.final_cost;
    if (summary.termination_type != ceres::CONVERGENCE || !summary.IsSolutionUsable() ||
        !std::all_of(s.p.begin(), s.p.end(), [](double v) { return std::isfinite(v); })) {
        s.error = FrictionFitErrorKind::NotConverged;
        s.detail = summary.message;
        return s;
    }
    // Rechecked at the solution with the real τ Jacobian, whose weights σ(1 + tan²φ) can spoil a
    // design that passed the first check.
    const Eigen::MatrixXd J = jacobian(obs, s.p, free, false);
    const Scaled sc = scaled(J);
    if (sc.reciprocalCondition < kMinReciprocalCondition) {
        s.error = FrictionFitErrorKind::IllConditioned;
        return s;
    }
    // Covariance s² (JᵀJ)⁻¹ from the scaled SVD: (JᵀJ)⁻¹ = D⁻¹ V Σ⁻² Vᵀ D⁻¹.
    const int dof = int(obs.size()) - int(J.cols());
    // Exactly determined fits return without standard errors.
    if (dof <= 0)
        return s;
    // 2·cost is the sum of squared τ residuals.
    const double variance = 2.0 * s.cost / dof;
    const Eigen::VectorXd inv = sc.svd.singularValues().cwiseInverse();
    const Eigen::MatrixXd V = sc.svd.matrixV();
    // Covariance in scaled coordinates: V Σ⁻² Vᵀ. Example: a singular value 0.5 contributes 1/0.25
    // = 4.
    const Eigen::MatrixXd cov = V * inv.cwiseProduct(inv).asDiagonal() * V.transpose();
    int col = 0;
    for (int k = 0; k < 3; ++k)
        if (free[k]) {
            // Dividing by the column norm undoes the scaling, the D⁻¹ on each side of the diagonal
            // entry.
            s.standardError[k] = std::sqrt(variance * cov(col, col)) / sc.norms(col);
            ++col;
        }
    return s;
}

// Marks the fit as refused and keeps whatever values, rows and left-out lists the fit already
// holds.
FrictionLawFit refused(FrictionFitErrorKind kind, FrictionLawFit fit, int count = 0, std::string detail = {}) {
    fit.fitted = false;
    fit.error = kind;
    fit.count = count;
    fit.detail = std::move(detail);
    return fit;
}

// The law's points, or a refusal. `voidRatio` gives the first-loading void ratio (peak law), or is empty.
template <class VoidRatio>
FrictionLawFit gather(const std::vector<ShearPoint>& points, ShearKind kind, VoidRatio voidRatio, double EBS,
                      double SIBS, std::vector<Observation>& obs) {
    FrictionLawFit fit;
    bool anyOfKind = false;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const ShearPoint& pt = points[i];
        if (pt.kind != kind)
            continue;
        anyOfKind = true;
        std::optional<double> e;
        // The void ratio is looked up only for peak points with a finite positive stress, because
        // of short-circuiting. e is assigned inside the condition. A point without a void ratio is
        // left out, not refused.
        const bool usable = std::isfinite(pt.sig) && std::isfinite(pt.tau) && pt.sig > 0.0f &&
                            (kind == ShearKind::Residual || (e = voidRatio(pt.sig)));
        if (!usable) {
            fit.leftOut.push_back(i);
            continue;
        }
        fit.rows.push_back(i);
        // Residual points have no void ratio, so their voidLog term is 0.
        obs.push_back({pt.sig, pt.tau, e ? log10OrZero(*e / EBS) : 0.0, log10OrZero(pt.sig / SIBS)});
    }
    if (!anyOfKind)
        return refused(FrictionFitErrorKind::NoPoints, fit);
    // Points of the kind that are all unusable count as no points. One or two usable points count
    // as too few.
    if (obs.size() < 3)
        return refused(obs.empty() ? FrictionFitErrorKind::NoPoints : FrictionFitErrorKind::TooFewPoints, fit,
                       int(obs.size()));
    const double first = obs.front().sigma;
    if (std::all_of(obs.begin(), obs.end(), [first](const Observation& o) { return o.sigma == first; }))
        return refused(FrictionFitErrorKind::OneStress, fit);
    return fit;
}

void takeSolution(FrictionLawFit& fit, const Solution& s, const Free& free, const std::size_t count) {
    fit.fitted = true;
    // Adds rather than assigns, so a peak fit retried with b held counts both attempts.
    fit.iterations += s.iterations;
    // Ceres' cost is half the sum of squares. The factor 1000 turns MN/m² into kN/m².
    fit.rms = std::sqrt(2.0 * s.cost / double(count)) * 1000.0;
    FittedValue* values[3] = {&fit.a, &fit.b, &fit.c};
    for (int k = 0; k < 3; ++k)
        *values[k] = {float(s.p[k]), free[k], free[k] ? s.standardError[k] : std::nullopt};
}

FrictionLawFit fitPeak(const MohrInput& record, const CompressionResult* compression, const std::string& noCurves,
                       const std::vector<ShearPoint>& points) {
    FrictionLawFit held;
    held.a.value = record.A;
    held.b.value = record.B;
    held.c.value = record.C;
    if (!(record.SIBS > 0.0f) || !(record.EBS > 0.0f))
        return refused(FrictionFitErrorKind::InvalidReference, held);
    if (!compression || !compression->hasVoidRatio())
        return refused(FrictionFitErrorKind::NoVoidRatios, held, 0, noCurves);
    std::vector<Observation> obs;
    FrictionLawFit fit = gather(
        points, ShearKind::Peak, [&](float sigma) { return firstLoadingVoidRatio(*compression, sigma); },
        record.EBS, record.SIBS, obs);
    // gather's result carries the rows and left-out lists. The record's values are put in so that
    // any refusal reports them.
    fit.a = held.a;
    fit.b = held.b;
    fit.c = held.c;
    if (fit.error != FrictionFitErrorKind::None)
        return fit;
    const Params recordValues{record.A, record.B, record.C};
    Solution s = solve(obs, recordValues, {true, true, true});
    // With b not separable from a and c, the peak law is refitted with b held at the record's
    // value. bHeld records this.
    if (s.error == FrictionFitErrorKind::IllConditioned) {
        fit.iterations = s.iterations;
        fit.bHeld = true;
        s = solve(obs, recordValues, {true, false, true});
    }
    if (s.error != FrictionFitErrorKind::None)
        return refused(s.error, fit, 0, s.detail);
    // A held b is marked as not fitted and gets no standard error.
    takeSolution(fit, s, {true, !fit.bHeld, true}, obs.size());
    return fit;
}

FrictionLawFit fitResidual(const MohrInput& record, const std::vector<ShearPoint>& points) {
    FrictionLawFit held;
    held.a.value = record.AR;
    held.c.value = record.CR;
    if (!(record.SIBS > 0.0f))
        return refused(FrictionFitErrorKind::InvalidReference, held);
    std::vector<Observation> obs;
    FrictionLawFit fit = gather(
        points, ShearKind::Residual, [](float) { return std::optional<double>(); }, 1.0, record.SIBS, obs);
    fit.a = held.a;
    fit.c = held.c;
    if (fit.error != FrictionFitErrorKind::None)
        return fit;
    const Free free{true, false, true};
    // b is fixed at 0, so the residual law is φ = a + c·log10(σ/σ_b).
    const Solution s = solve(obs, {record.AR, 0.0, record.CR}, free);
    if (s.error != FrictionFitErrorKind::None)
        return refused(s.error, fit, 0, s.detail);
    takeSolution(fit, s, free, obs.size());
    // The residual law has no b; the held 0 is not reported.
    fit.b = {};
    return fit;
}

FrictionFitResult fitBoth(const MohrInput& record, const CompressionResult* compression, const std::string& noCurves,
                          const std::vector<ShearPoint>& points) {
    silenceSolverLog();
    FrictionFitResult r;
    r.parameters = record;
    r.peak = fitPeak(record, compression, noCurves, points);
    r.residual = fitResidual(record, points);
    // A refused law leaves the record's values in the parameters.
    if (r.peak.fitted) {
        r.parameters.A = r.peak.a.value;
        r.parameters.B = r.peak.b.value;
        r.parameters.C = r.peak.c.value;
    }
    if (r.residual.fitted) {
        r.parameters.AR = r.residual.a.value;
        r.parameters.CR = r.residual.c.value;
    }
    return r;
}

} // namespace

std::optional<double> firstLoadingVoidRatio(const CompressionResult& compression, float sigma) {
    // Interpolation needs a void ratio for every grid stress.
    if (!compression.hasVoidRatio() || compression.EPOR.size() != compression.SIG.size())
        return std::nullopt;
    const auto j = compression.gridInterval(sigma);
    if (!j)
        return std::nullopt;
    CollectingMessageSink sink;
    const auto& sig = compression.SIG;
    // Linear interpolation of the void ratio between the two grid stresses around σ.
    const float e = LININT(sig[*j], sig[*j + 1], sigma, compression.EPOR[*j], compression.EPOR[*j + 1], sink);
    if (!sink.messages().empty())
        return std::nullopt; // a zero-width interval: LININT's 0 is no void ratio
    return e;
}

double modelShearStress(const MohrInput& p, ShearKind law, double sigma, double voidRatio) {
    const double stressLog = log10OrZero(sigma / p.SIBS);
    // The same law as the residuals, in degrees. A residual law ignores voidRatio.
    const double phi = law == ShearKind::Residual
                           ? p.AR + p.CR * stressLog
                           : p.A + p.B * log10OrZero(voidRatio / p.EBS) + p.C * stressLog;
    return sigma * std::tan(phi * kDegree);
}

FrictionFitResult fitFrictionLaws(const MohrInput& record, const CompressionResult& compression,
                                  const std::vector<ShearPoint>& points) {
    return fitBoth(record, &compression, "the record's void ratio e0 cannot be anchored", points);
}

FrictionFitResult fitFrictionLaws(const MohrInput& record, const CompressionInput& compression,
                                  const std::vector<ShearPoint>& points) {
    // The curves are computed from the compression input first. A CurveError does not stop the
    // residual fit: only the peak fit is refused, with the error's message as its detail.
    CollectingMessageSink sink;
    try {
        const CompressionResult curves = KOMPRESSION(compression, sink);
        return fitFrictionLaws(record, curves, points);
    } catch (const CurveError& e) {
        return fitBoth(record, nullptr, e.what(), points);
    }
}

// The German and English texts state the same facts, named by law.
std::string frictionFitErrorText(const FrictionLawFit& fit, ShearKind law, bool german) {
    const bool peak = law == ShearKind::Peak;
    const std::string name = german ? (peak ? "Spitzenscherfestigkeit" : "Restscherfestigkeit")
                                    : (peak ? "peak strength" : "residual strength");
    switch (fit.error) {
    case FrictionFitErrorKind::None:
        return {};
    case FrictionFitErrorKind::NoPoints:
        return german ? "Der Datensatz hat keine Scherversuche der " + name + "."
                      : "The record has no shear tests of the " + name + ".";
    case FrictionFitErrorKind::TooFewPoints:
        return german ? "Für die " + name + " sind mindestens 3 Scherversuche nötig (vorhanden: " +
                            std::to_string(fit.count) + ")."
                      : "The " + name + " needs at least 3 shear tests (found: " + std::to_string(fit.count) + ").";
    case FrictionFitErrorKind::OneStress:
        return german ? "Alle Scherversuche der " + name + " liegen bei derselben Normalspannung."
                      : "All shear tests of the " + name + " are at one normal stress.";
    case FrictionFitErrorKind::InvalidReference:
        return german ? (peak ? "Sigma b und e b müssen größer als 0 sein." : "Sigma b muß größer als 0 sein.")
                      : (peak ? "Sigma b and e b must be greater than 0." : "Sigma b must be greater than 0.");
    case FrictionFitErrorKind::NoVoidRatios:
        return german ? "Ohne Porenzahlen der Erstbelastung läßt sich das Reibungsgesetz nicht anpassen (" +
                            fit.detail + ")."
                      : "Without void ratios of first loading the friction law cannot be fitted (" + fit.detail +
                            ").";
    case FrictionFitErrorKind::NotConverged:
        return german ? "Die Anpassung der " + name + " konvergiert nicht (" + fit.detail + ")."
                      : "The fit of the " + name + " does not converge (" + fit.detail + ").";
    case FrictionFitErrorKind::IllConditioned:
        return german ? "Die Scherversuche der " + name + " bestimmen das Reibungsgesetz nicht eindeutig."
                      : "The shear tests of the " + name + " do not determine the friction law.";
    }
    return {};
}

} // namespace talur
