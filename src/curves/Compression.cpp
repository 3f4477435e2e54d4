/*
 * Turns the record's stiffness law into compression curves. KOMPRESSION lays an even stress grid
 * from SIA to SIMAX and evaluates the first-loading law and the unloading/reloading law at each
 * point. It shifts both natural strains to start at 0 at SIA and converts them to conventional
 * percent. When anchoredVoidRatio finds a strain at SI0, it also derives the void ratios.
 * ENTLASTUNG reads that result to build one unloading branch, and unloadingBranches runs it over
 * the rows that branchRule picks. The searchKeys filled here spare later interval searches from
 * rounding the grid again.
 */
#include "curves/Compression.h"

#include "curves/CurveError.h"
#include "curves/CurveNumerics.h"

#include <cmath>

namespace talur {

using namespace curvemath;

namespace {

// Natural strain from σ_b for one stiffness coefficient and one exponent. The constant factors are
// worked out on first use, so a law that no grid point needs cannot fail.
class StrainLaw {
public:
    StrainLaw(float a, float c, float sigmaB) : m_a(a), m_c(c), m_sigmaB(sigmaB) {}

    // Integrated strain, 0 at σ = σ_b in both forms: (σ_b / a)·ln(σ / σ_b) for c = 1, else σ_b^c /
    // ((1 − c)·a)·(σ^(1−c) − σ_b^(1−c)). Example a = 2, c = 0.5, σ_b = 1, σ = 4: the factor is 1 /
    // (0.5·2) = 1 and 4^0.5 − 1^0.5 = 1, so the strain is 1.
    double at(float sigma) {
        // A throw inside prepare leaves m_ready false, so every later call tries again and throws
        // again.
        if (!m_ready)
            prepare();
        if (m_logarithmic)
            return m_factor * ln(divide(sigma, m_sigmaB));
        return m_factor * (power(sigma, 1.0 - m_c) - m_sigmaBPower);
    }

private:
    void prepare() {
        // The logarithmic form only for an exponent of exactly 1.
        m_logarithmic = m_c == 1.0f;
        if (m_logarithmic) {
            m_factor = divide(m_sigmaB, m_a);
        } else {
            const double oneMinusC = 1.0 - m_c;
            m_factor = divide(power(m_sigmaB, m_c), oneMinusC * m_a);
            m_sigmaBPower = power(m_sigmaB, oneMinusC);
        }
        m_ready = true;
    }

    float m_a;
    float m_c;
    float m_sigmaB;
    bool m_ready = false;
    bool m_logarithmic = false;
    double m_factor = 0.0;
    double m_sigmaBPower = 0.0;
};

// First loading or unloading/reloading: the exponent depends on the side of σ_b.
class SidedLaw {
public:
    SidedLaw(float a, float cBelow, float cAbove, float sigmaB)
        : m_below(a, cBelow, sigmaB), m_above(a, cAbove, sigmaB), m_sigmaB(sigmaB) {}
    // A σ equal to σ_b takes the exponent below. Both laws share a and σ_b and both are 0 at σ_b,
    // so the sided curve is continuous there.
    float at(float sigma) { return store(sigma > m_sigmaB ? m_above.at(sigma) : m_below.at(sigma)); }

private:
    StrainLaw m_below;
    StrainLaw m_above;
    float m_sigmaB;
};

// Conventional strain in % from a natural strain.
float conventionalPercent(float natural) {
    // (e^n − 1) / e^n equals 1 − e^(−n). Example natural strain 0.1: 0.10517 / 1.10517 gives 9.516
    // %. A negative natural strain gives a negative percentage.
    const double growth = std::exp(static_cast<double>(natural));
    if (!std::isfinite(growth))
        throw CurveError(CurveError::Overflow);
    return store((growth - 1.0) / growth * 100.0);
}

// Runs before anything is sized. The negated comparison also refuses a NaN in either stress.
void refuseUnusableRange(const CompressionInput& in, CurveMessageSink& sink) {
    if (in.N < 1)
        throw CurveError(CurveError::InvalidCall, "Die Anzahl der Unterteilungen N (" + std::to_string(in.N) +
                                                      ") muß mindestens 1 sein.");
    if (!(in.SIMAX > in.SIA))
        throw CurveError(CurveError::InvalidCall, "Sigma max (" + sink.formatNumber(in.SIMAX) +
                                                      ") muß größer als Sigma A (" + sink.formatNumber(in.SIA) +
                                                      ") sein.");
}

// Void ratio at σ_A from e_0 and the strain (fraction) at σ_0.
float voidRatioAtStart(const CompressionInput& in, float epsilon0) {
    // e_A = (e_0 + ε) / (1 − ε) is the inverse of the relation e = e_A − ε·(1 + e_A) that is used
    // for EPOR. Example e_0 = 0.8, ε = 0.05: 0.85 / 0.95 = 0.8947.
    return store(divide(static_cast<double>(in.E0) + epsilon0, 1.0 - epsilon0));
}

// EPORA, anchored at (σ_0, e_0); nothing when σ_0 lies off the grid where the law cannot be evaluated.
std::optional<float> anchoredVoidRatio(const CompressionInput& in, CompressionResult& out,
                                       SidedLaw& firstLoading, float rawStart, CurveMessageSink& sink) {
    // On the grid, the strain at SI0 is read from EPSK, which must already be filled, and
    // out.anchor keeps its default Grid.
    if (const auto j = out.gridInterval(in.SI0)) {
        const float percent = LININT(out.SIG[*j], out.SIG[*j + 1], in.SI0, out.EPSK[*j], out.EPSK[*j + 1], sink);
        return voidRatioAtStart(in, store(percent / 100.0));
    }
    // Off the grid no interval holds σ_0; the law itself still gives the strain there, so the void ratio
    // curve stays anchored at (σ_0, e_0). Tried before anything is said: where the law cannot be evaluated
    // (a logarithm or a negative power of a stress <= 0, an overflow) there is no anchor, and no void ratio.
    std::optional<float> start;
    try {
        // The law strain at SI0 minus the law strain at SIA is counted from SIA like the grid
        // points; an SI0 below SIA gives a negative strain.
        const float natural = store(static_cast<double>(firstLoading.at(in.SI0)) - rawStart);
        start = voidRatioAtStart(in, store(conventionalPercent(natural) / 100.0));
    } catch (const CurveError&) {
    }
    out.anchor = start ? VoidRatioAnchor::Law : VoidRatioAnchor::None;
    sink.message("Sigma 0 (" + sink.formatNumber(in.SI0) + ") liegt nicht im Bereich der Kurven (" +
                     sink.formatNumber(in.SIA) + " bis " + sink.formatNumber(in.SIMAX) + ").\n" +
                     (start ? "Die Porenzahl e0 wird mit dem Stoffgesetz bei Sigma 0 verankert."
                            : "Das Stoffgesetz ist bei Sigma 0 nicht auswertbar; die Porenzahlen und die "
                              "Mohrschen Bruchkurven werden nicht berechnet."),
                 "Sigma 0", CurveIcon::Exclamation);
    return start;
}

} // namespace

// The sizes differ when searchKeys was never filled, and findInterval then rounds SIG itself. Both
// searches return the first match, so a stress on an inner grid point falls in the interval to its
// left.
std::optional<std::size_t> CompressionResult::gridInterval(float sigma) const {
    if (searchKeys.size() != SIG.size()) // a result put together by hand
        return findInterval(SIG, sigma);
    return findIntervalInKeys(searchKeys.data(), searchKeys.size(), sigma);
}

CompressionResult KOMPRESSION(const CompressionInput& in, CurveMessageSink& sink) {
    refuseUnusableRange(in, sink);
    const std::size_t count = static_cast<std::size_t>(in.N) + 1;
    CompressionResult out;
    out.SIA = in.SIA;
    out.SIMAX = in.SIMAX;
    out.SIG.resize(count);
    out.EPSN.resize(count);
    out.EPSK.resize(count);
    out.EPSW.resize(count);
    out.EPOR.resize(count);
    out.searchKeys.resize(count);

    SidedLaw firstLoading(in.A1, in.C1S, in.C1, in.SIBK);
    SidedLaw reloading(in.A2, in.C2S, in.C2, in.SIBK);
    // Example SIA 0.01, SIMAX 0.41, N 4: the step is 0.1 and the grid is 0.01, 0.11, … 0.41. Each
    // point is SIA + i·step rather than a running sum, so rounding does not accumulate.
    const float step = store(divide(static_cast<double>(in.SIMAX) - in.SIA, in.N));
    std::vector<float> rawReloading(count);
    for (std::size_t i = 0; i < count; ++i) {
        const float sigma = store(in.SIA + static_cast<double>(i) * step);
        // The laws see the unrounded sigma. SIG keeps it rounded to 4 decimals, and the search key
        // is taken from that rounded value.
        out.SIG[i] = store(roundTo(sigma, 4));
        out.searchKeys[i] = searchKey(out.SIG[i]);
        out.EPSN[i] = firstLoading.at(sigma);
        rawReloading[i] = reloading.at(sigma);
    }
    // Count from σ_A.
    const float rawStart = out.EPSN[0];
    const float rawReloadingStart = rawReloading[0];
    for (std::size_t i = 0; i < count; ++i) {
        out.EPSN[i] = store(static_cast<double>(out.EPSN[i]) - rawStart);
        out.EPSK[i] = conventionalPercent(out.EPSN[i]);
        out.EPSW[i] = conventionalPercent(store(static_cast<double>(rawReloading[i]) - rawReloadingStart));
    }

    const std::optional<float> start = anchoredVoidRatio(in, out, firstLoading, rawStart, sink);
    if (!start) {
        // Without an anchor, EPOR ends empty and EPORA stays 0; the strains are returned all the
        // same.
        out.EPOR.clear();
        return out;
    }
    out.EPORA = *start;
    const double factor = static_cast<double>(out.EPORA) + 1.0;
    for (std::size_t i = 0; i < count; ++i)
        out.EPOR[i] = store(out.EPORA - out.EPSK[i] / 100.0 * factor);
    return out;
}

// Returns nothing when SIV lies outside every grid interval; reporting that is left to the caller.
std::optional<Branch> ENTLASTUNG(const CompressionResult& r, float SIV, StrainMeasure measure,
                                 CurveMessageSink& sink) {
    const auto found = r.gridInterval(SIV);
    if (!found)
        return std::nullopt;
    const std::size_t j = *found;
    const float x1 = r.SIG[j];
    const float x2 = r.SIG[j + 1];
    // Natural strain is a fraction; multiplied by 100 it is in % like the conventional one.
    const float firstLoading = measure == StrainMeasure::Conventional
                                   ? LININT(x1, x2, SIV, r.EPSK[j], r.EPSK[j + 1], sink)
                                   : store(LININT(x1, x2, SIV, r.EPSN[j], r.EPSN[j + 1], sink) * 100.0);
    const float reloading = LININT(x1, x2, SIV, r.EPSW[j], r.EPSW[j + 1], sink);

    Branch branch;
    branch.SIV = SIV;
    branch.stress.reserve(j + 2);
    branch.strain.reserve(j + 2);
    // Grid points 0 … j of EPSW are shifted by the gap between the two curves at SIV, and SIV
    // itself closes the branch on first loading. Example: an SIV between SIG[2] and SIG[3] gives j
    // = 2 and the points SIG[0], SIG[1], SIG[2], SIV.
    for (std::size_t t = 0; t <= j; ++t) {
        branch.stress.push_back(r.SIG[t]);
        branch.strain.push_back(store(static_cast<double>(r.EPSW[t]) + firstLoading - reloading));
    }
    branch.stress.push_back(SIV);
    branch.strain.push_back(firstLoading);

    if (!r.hasVoidRatio())
        return branch;
    // Uses the same relation as EPOR, now along the branch strains; voidRatio stays empty when the
    // result has no anchor.
    const double factor = static_cast<double>(r.EPORA) + 1.0;
    branch.voidRatio.reserve(branch.strain.size());
    for (const float strain : branch.strain)
        branch.voidRatio.push_back(store(r.EPORA - strain / 100.0 * factor));
    return branch;
}

// Example SIV {0.1, 0.3, 0.6, 0.2}, SIMAX 0.5: rows 0 and 1 get branches, row 2 stops at 0.6, and
// row 3 is never looked at. An SIV equal to SIMAX still counts.
BranchRule branchRule(const std::vector<float>& SIV, float SIMAX) {
    BranchRule rule;
    if (SIV.empty() || SIV.front() == 0.0f)
        return rule;
    for (std::size_t k = 0; k < SIV.size(); ++k) {
        if (SIMAX < SIV[k]) {
            rule.stop = BranchStop{k, SIMAX, SIV[k]};
            break;
        }
        rule.rows = k + 1;
    }
    return rule;
}

UnloadingBranches unloadingBranches(const CompressionResult& result, const std::vector<float>& SIV,
                                    StrainMeasure measure, CurveMessageSink& sink) {
    UnloadingBranches out;
    const BranchRule rule = branchRule(SIV, result.SIMAX);
    for (std::size_t k = 0; k < rule.rows; ++k) {
        // Every row gets an entry, with or without a branch, so the rows keep their positions.
        BranchRow row{k, SIV[k], ENTLASTUNG(result, SIV[k], measure, sink)};
        if (!row.branch)
            sink.message("Sigma v (" + sink.formatNumber(SIV[k]) + ") in Zeile Nr. " + std::to_string(k + 1) +
                             " liegt nicht im Bereich der Kurven (" + sink.formatNumber(result.SIA) + " bis " +
                             sink.formatNumber(result.SIMAX) + ").\n" +
                             "Für diese Vorbelastung wird keine Entlastungskurve berechnet.",
                         "Sigma v", CurveIcon::Exclamation);
        out.rows.push_back(std::move(row));
    }
    // The stop is reported after all the rows before it.
    if (rule.stop) {
        out.stoppedAt = rule.stop;
        sink.message("Sigma max (" + sink.formatNumber(rule.stop->SIMAX) + ")" + " muß größer oder gleich Sigma v (" +
                         sink.formatNumber(rule.stop->SIV) + ") sein.",
                     "Sigma max", CurveIcon::Exclamation);
    }
    return out;
}

} // namespace talur
