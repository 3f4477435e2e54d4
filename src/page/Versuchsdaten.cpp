/*
 * Reads the V1 and V2 rows of a record and, when either exists, converts them to the evaluation
 * types and evaluates them against the record's parameters and preloading stresses.
 */
#include "page/Versuchsdaten.h"

namespace talur {

Versuchsdaten versuchsdatenLesen(Connection& cnn, int32_t id, const CompressionInput& satz,
                                 const std::vector<float>& SIV) {
    Versuchsdaten d;
    d.messpunkte = messpunkteLesen(cnn, id);
    d.scherpunkte = scherpunkteLesen(cnn, id);
    // With neither table filled, the evaluations stay default-constructed, so callers check
    // vorhanden() before using them.
    if (!d.vorhanden())
        return d;
    std::vector<OedometerPoint> punkte;
    punkte.reserve(d.messpunkte.size());
    for (const Messpunkt& p : d.messpunkte)
        punkte.push_back({p.sig, p.eps, p.ast});
    d.oedometer = evaluateOedometer(satz, SIV, punkte);
    std::vector<ShearPoint> scher;
    scher.reserve(d.scherpunkte.size());
    for (const Scherpunkt& p : d.scherpunkte)
        scher.push_back({p.sig, p.tau, p.art == 1 ? ShearKind::Residual : ShearKind::Peak});
    d.scher = evaluateShear(scher);
    return d;
}

} // namespace talur
