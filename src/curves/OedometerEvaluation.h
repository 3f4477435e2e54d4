#pragma once
// The evaluation of a record's oedometer test: constrained moduli per step (measured and from the law),
// void ratios of the points from the record's e0 at σ0 (the curves' anchor), the compression and swelling
// indices, the preconsolidation stress by three constructions and the record's own preloading stresses.
#include "curves/ConstrainedModulus.h"
#include "curves/Preconsolidation.h"

#include <string>
#include <vector>

namespace talur {

struct EvaluationOptions {
    int virginPoints = 3; // last first-loading points of the virgin line (C_c, Casagrande, Pacheco Silva)
};

struct OedometerEvaluation {
    // The void ratio at zero strain, as the curves anchor it; nothing (with the reason) without e0 or anchor.
    std::optional<double> initialVoidRatio;
    std::string voidRatioReason;
    std::vector<std::optional<double>> voidRatio; // per row; empty without void ratios
    std::vector<std::size_t> leftOut;             // first-loading rows off the e–log σ′ curve
    std::vector<ModulusStep> moduli;
    EvaluatedValue compressionIndex; // C_c
    EvaluatedValue swellingIndex;    // C_s
    EvaluatedValue casagrande;       // σ′p, MN/m²
    std::optional<CasagrandeGeometry> casagrandeGeometry; // once the point of largest curvature is found
    EvaluatedValue pachecoSilva;
    EvaluatedValue becker;
    std::vector<float> preloading;     // the record's SIV rows; empty when it has none
    std::vector<std::string> messages; // what the curve model said about the anchor
};

OedometerEvaluation evaluateOedometer(const CompressionInput& record, const std::vector<float>& SIV,
                                      const std::vector<OedometerPoint>& points,
                                      const EvaluationOptions& options = {});

} // namespace talur
