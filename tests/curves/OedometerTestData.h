#pragma once
// Oedometer points on a bilinear e–log σ′ line with a known break, converted to strains with the void ratio
// at zero strain that the record's anchor gives, and one unloading branch from the largest stress.
#include "curves/Compression.h"
#include "curves/CurveTestData.h"
#include "curves/OedometerCurve.h"

#include <cmath>
#include <vector>

namespace talur::test {

// The void ratio at zero strain of the record, as the curves anchor it.
inline double anchoredStart(const CompressionInput& record) {
    CollectingMessageSink sink;
    return KOMPRESSION(record, sink).EPORA;
}

struct BilinearTest {
    double eStart = 0.0;  // void ratio at zero strain
    double sigma0 = 0.02; // first point, at zero strain
    double ratio = 1.5;   // stress ratio of consecutive first-loading points
    int loading = 12;     // first-loading points
    double breakStep = 5; // the break at sigma0 · ratio^breakStep (a whole number: a point on it)
    double Cr = 0.04, Cc = 0.4, Cs = 0.06;
    int unloading = 4; // unloading points, each at the previous stress / ratio²

    double sigmaBreak() const { return sigma0 * std::pow(ratio, breakStep); }
    double voidRatio(double sigma) const {
        const double x = std::log10(sigma / sigma0);
        const double xb = std::log10(sigmaBreak() / sigma0);
        return x <= xb ? eStart - Cr * x : eStart - Cr * xb - Cc * (x - xb);
    }
    float strainPercent(double e) const { return static_cast<float>((eStart - e) / (1.0 + eStart) * 100.0); }

    std::vector<OedometerPoint> points() const {
        std::vector<OedometerPoint> p;
        double sigma = sigma0;
        for (int i = 0; i < loading; ++i, sigma *= ratio) {
            const float stored = static_cast<float>(sigma);
            p.push_back({stored, strainPercent(voidRatio(stored)), 0});
        }
        const double top = p.back().sig;
        const double eTop = voidRatio(top);
        double down = top;
        for (int i = 0; i < unloading; ++i) {
            down /= ratio * ratio;
            const float stored = static_cast<float>(down);
            p.push_back({stored, strainPercent(eTop + Cs * std::log10(top / stored)), 1});
        }
        return p;
    }
};

} // namespace talur::test
