/*
 * Sets the constrained modulus measured between consecutive oedometer points beside the one the
 * stiffness law gives over the same stresses. constrainedModuli walks the points in order,
 * classifies each step and takes two secants. The law's strains come from LawStrains, which runs
 * KOMPRESSION over SIA … σ with one subdivision and caches the result per stress, so a point
 * shared by two steps is computed once. Where no modulus exists, a reason is recorded instead of a
 * value.
 */
#include "curves/ConstrainedModulus.h"

#include "curves/CurveError.h"

#include <cmath>
#include <map>

namespace talur {

namespace {

// The curve model's conventional strains (%) at one stress, counted from σ_A as the points are: the
// model computed over σ_A … σ with one subdivision, so that the law is the one the curves draw.
struct LawStrain {
    std::optional<double> firstLoading;
    std::optional<double> reloading;
    std::string reason;
};

class LawStrains {
public:
    explicit LawStrains(const CompressionInput& law) : m_law(law) {}

    // std::map keeps its entries in place, so the references handed out stay valid while later
    // calls add to the cache.
    const LawStrain& at(float sigma) {
        const auto found = m_cache.find(sigma);
        if (found != m_cache.end())
            return found->second;
        return m_cache.emplace(sigma, compute(sigma)).first->second;
    }

private:
    LawStrain compute(float sigma) const {
        LawStrain s;
        // At SIA both strains are 0 by construction, and KOMPRESSION itself would refuse an SIMAX
        // equal to SIA.
        if (sigma == m_law.SIA) {
            s.firstLoading = s.reloading = 0.0;
            return s;
        }
        if (!(sigma > m_law.SIA)) {
            s.reason = "the stress lies below the start of the curves (Sigma A)";
            return s;
        }
        CompressionInput range = m_law;
        range.SIMAX = sigma;
        range.N = 1;
        // The messages of this run stay in a local sink and go with it. EPSK and EPSW come back
        // even when SI0 has no anchor.
        CollectingMessageSink quiet; // the anchor's remarks belong to the record's own curves
        try {
            const CompressionResult r = KOMPRESSION(range, quiet);
            s.firstLoading = r.EPSK[1];
            s.reloading = r.EPSW[1];
        } catch (const CurveError& e) {
            s.reason = "the stiffness law cannot be evaluated (error " + std::to_string(e.number()) + ")";
        }
        return s;
    }

    CompressionInput m_law;
    std::map<float, LawStrain> m_cache;
};

// Example Δσ 0.1 MN/m² and Δε 0.002: 50 MN/m². A negative ratio, such as strain growing while
// stress falls, gives a reason, not a value.
EvaluatedValue secant(double dSigma, double dStrainFraction) {
    EvaluatedValue v;
    if (dSigma == 0.0)
        v.reason = "the stress does not change";
    else if (dStrainFraction == 0.0)
        v.reason = "the strain does not change";
    else if (!(dSigma / dStrainFraction > 0.0))
        v.reason = "the strain changes against the stress";
    else
        v.value = dSigma / dStrainFraction;
    return v;
}

} // namespace

const char* stepKindName(StepKind kind) {
    switch (kind) {
    case StepKind::FirstLoading:
        return "first_loading";
    case StepKind::Unloading:
        return "unloading";
    case StepKind::Reloading:
        return "reloading";
    }
    return "";
}

std::vector<ModulusStep> constrainedModuli(const std::vector<OedometerPoint>& points, const CompressionInput& law) {
    std::vector<ModulusStep> steps;
    LawStrains strains(law);
    for (std::size_t row = 1; row < points.size(); ++row) {
        const OedometerPoint& a = points[row - 1];
        const OedometerPoint& b = points[row];
        ModulusStep step;
        step.fromRow = row - 1;
        step.toRow = row;
        step.sigmaFrom = a.sig;
        step.sigmaTo = b.sig;
        // An ast of 0 marks first loading; otherwise the step unloads when the stress falls and
        // reloads when it rises or stays the same.
        step.kind = b.ast == 0 ? StepKind::FirstLoading : b.sig < a.sig ? StepKind::Unloading : StepKind::Reloading;
        if (!std::isfinite(a.sig) || !std::isfinite(b.sig) || !std::isfinite(a.eps) || !std::isfinite(b.eps)) {
            step.measured.reason = step.law.reason = "a point without a number";
            steps.push_back(std::move(step));
            continue;
        }
        const double dSigma = static_cast<double>(b.sig) - a.sig;
        step.measured = secant(dSigma, (static_cast<double>(b.eps) - a.eps) / 100.0);
        const LawStrain& from = strains.at(a.sig);
        const LawStrain& to = strains.at(b.sig);
        const bool first = step.kind == StepKind::FirstLoading;
        // Both ends of a step come from the same curve, so the shift a branch would add cancels in
        // the difference.
        const std::optional<double>& e0 = first ? from.firstLoading : from.reloading;
        const std::optional<double>& e1 = first ? to.firstLoading : to.reloading;
        if (e0 && e1)
            step.law = secant(dSigma, (*e1 - *e0) / 100.0);
        else
            step.law.reason = !from.reason.empty() ? from.reason : to.reason;
        step.measured.rows = step.law.rows = {row - 1, row};
        steps.push_back(std::move(step));
    }
    return steps;
}

} // namespace talur
