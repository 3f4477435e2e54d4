/*
 * Runs the oedometer evaluation for one record. It anchors the void ratio at zero strain through
 * the compression curves and converts each row's strain to a void ratio. From the points it then
 * derives the moduli, the first-loading curve and the virgin line, and from those the indices and
 * the three preconsolidation constructions. Each result carries either a value with its rows or a
 * reason, so a missing anchor reaches every void-ratio value as voidRatioReason. The anchor must
 * come before the per-row void ratios, and those before the swelling index, which reads them from
 * the partly filled result.
 */
#include "curves/OedometerEvaluation.h"

#include "curves/CurveError.h"

#include <cmath>

namespace talur {

namespace {

// The void ratio at zero strain from e0 at σ0, as the compression curves anchor it.
std::optional<double> anchoredStart(const CompressionInput& record, OedometerEvaluation& out) {
    // The negated test rejects NaN as well as a zero or negative e0.
    if (!(record.E0 > 0.0f)) {
        out.voidRatioReason = "no void ratios: the record gives no void ratio e0 (E0 = 0)";
        return std::nullopt;
    }
    // A local sink gathers what KOMPRESSION reports, so its texts reach the evaluation's messages
    // even when the curves then have no void ratio.
    CollectingMessageSink sink;
    try {
        const CompressionResult curves = KOMPRESSION(record, sink);
        for (const CurveMessage& m : sink.messages())
            out.messages.push_back(m.text);
        if (!curves.hasVoidRatio()) {
            out.voidRatioReason = "no void ratios: e0 cannot be anchored at Sigma 0";
            return std::nullopt;
        }
        return curves.EPORA;
    } catch (const CurveError& e) {
        // A CurveError becomes a reason instead of propagating, so the moduli and the Becker
        // method are still evaluated without void ratios.
        out.voidRatioReason = "no void ratios: the compression curves fail (" +
                              (e.detail().empty() ? "error " + std::to_string(e.number()) : e.detail()) + ")";
        return std::nullopt;
    }
}

EvaluatedValue refused(const std::string& reason) {
    EvaluatedValue v;
    v.reason = reason;
    return v;
}

EvaluatedValue compressionIndex(const LoadingCurve& curve, const VirginLine& virgin) {
    if (!virgin.line)
        return refused(virgin.reason);
    EvaluatedValue v;
    // The virgin line's slope is de per decade and negative, so its negation is the positive C_c.
    v.value = -virgin.line->slope;
    for (std::size_t i = virgin.first; i < virgin.first + virgin.count; ++i)
        v.rows.push_back(curve.rows[i]);
    return v;
}

// The unloading run from the largest stress: consecutive unloading/reloading rows each below the one before,
// with the row it turns at, regressed in e–log σ′.
EvaluatedValue swellingIndex(const std::vector<OedometerPoint>& points, const OedometerEvaluation& out) {
    if (out.voidRatio.empty())
        return refused(out.voidRatioReason);
    std::optional<std::size_t> bestTurn;
    std::size_t bestEnd = 0;
    // Finds runs of unloading/reloading rows, each below its predecessor. The row before a run is
    // its turn point. The inner loop leaves row just past the run, so runs never overlap.
    for (std::size_t row = 1; row < points.size();) {
        if (points[row].ast == 0 || !(points[row].sig < points[row - 1].sig)) {
            ++row;
            continue;
        }
        const std::size_t turn = row - 1;
        while (row < points.size() && points[row].ast != 0 && points[row].sig < points[row - 1].sig)
            ++row;
        // The run turning at the largest stress wins, and on a tie the first run stays. Turns at
        // 0.8 and 1.6 MN/m² keep the one at 1.6.
        if (!bestTurn || points[turn].sig > points[*bestTurn].sig) {
            bestTurn = turn;
            bestEnd = row;
        }
    }
    if (!bestTurn)
        return refused("no unloading branch: no unloading/reloading point lies below the one before it");
    // bestEnd is one past the run, so this counts the unloading rows without the turn: a turn at 4
    // and an end at 7 give 2.
    const std::size_t unloading = bestEnd - *bestTurn - 1;
    if (unloading < 2)
        return refused("too few unloading points for the swelling index: 2 needed, " + std::to_string(unloading) +
                       " found");
    std::vector<double> x, e;
    EvaluatedValue v;
    for (std::size_t row = *bestTurn; row < bestEnd; ++row) {
        // voidRatio is indexed by row because it was filled per point in NR order. Any point of
        // the run without a positive stress or without a void ratio refuses the whole index.
        if (!(points[row].sig > 0.0f) || !std::isfinite(points[row].eps) || !out.voidRatio[row])
            return refused("the unloading branch has a point without a positive stress");
        x.push_back(std::log10(static_cast<double>(points[row].sig)));
        e.push_back(*out.voidRatio[row]);
        v.rows.push_back(row);
    }
    const auto line = fitStraightLine(x, e, 0, x.size());
    // On unloading σ′ drops while e rises, so e against log σ′ falls. A flat or rising line gives
    // no C_s.
    if (!line || !(line->slope < 0.0))
        return refused("no swelling: the void ratio does not rise on the unloading branch");
    v.value = -line->slope;
    return v;
}

} // namespace

OedometerEvaluation evaluateOedometer(const CompressionInput& record, const std::vector<float>& SIV,
                                      const std::vector<OedometerPoint>& points, const EvaluationOptions& options) {
    OedometerEvaluation out;
    // An SIV list whose first entry is 0 counts as no preloading stresses.
    if (!SIV.empty() && SIV.front() != 0.0f)
        out.preloading = SIV;
    out.initialVoidRatio = anchoredStart(record, out);
    // Gives one entry per point, with nullopt where the strain is not finite, so the positions
    // match the points' rows.
    if (out.initialVoidRatio)
        for (const OedometerPoint& p : points)
            out.voidRatio.push_back(std::isfinite(p.eps) ? std::optional<double>(voidRatioAt(*out.initialVoidRatio, p.eps))
                                                         : std::nullopt);
    out.moduli = constrainedModuli(points, record);

    const LoadingCurve curve = loadingCurve(points, out.initialVoidRatio);
    out.leftOut = curve.leftOut;
    // Passing voidRatioReason makes C_c and the constructions report a missing anchor with the
    // same reason.
    const VirginLine virgin = virginLine(curve, options.virginPoints, out.voidRatioReason);
    out.compressionIndex = compressionIndex(curve, virgin);
    // This must follow the void ratio loop, because it reads out.voidRatio and
    // out.voidRatioReason.
    out.swellingIndex = swellingIndex(points, out);
    out.casagrande = casagrandeConstruction(curve, virgin, &out.casagrandeGeometry);
    out.pachecoSilva = pachecoSilvaConstruction(curve, virgin);
    // The Becker method uses stress and strain only, so it can give a value even without void
    // ratios.
    out.becker = beckerWorkMethod(curve);
    return out;
}

} // namespace talur
