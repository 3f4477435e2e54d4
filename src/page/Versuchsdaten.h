#pragma once
// The test data of a record for the second output page: the measured oedometer points (V1), the shear
// tests (V2), and their evaluation against the record's parameters. A record without either has no
// second page.
#include "curves/OedometerEvaluation.h"
#include "curves/ShearEvaluation.h"
#include "records/Scherversuche.h"

#include <cstdint>
#include <vector>

namespace talur {

class Connection;

struct Versuchsdaten {
    std::vector<Messpunkt> messpunkte;
    std::vector<Scherpunkt> scherpunkte;
    OedometerEvaluation oedometer;
    ShearEvaluation scher;

    bool vorhanden() const { return !messpunkte.empty() || !scherpunkte.empty(); }
};

// SIV: the record's preloading stresses as the page reads them (one 0 for none).
Versuchsdaten versuchsdatenLesen(Connection& cnn, int32_t id, const CompressionInput& satz,
                                 const std::vector<float>& SIV);

} // namespace talur
