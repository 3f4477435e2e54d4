// The oedometer evaluation of 200 measured points: 160 on first loading, 40 on an unloading branch; and the
// shear evaluation of 200 shear tests (100 peak, 100 residual) with the friction laws fitted to them.
#include "curves/OedometerEvaluation.h"
#include "curves/OedometerTestData.h"
#include "curves/fit/ShearTestData.h"

#include <benchmark/benchmark.h>

namespace {

void BM_Evaluate200Points(benchmark::State& state) {
    const talur::CompressionInput record = talur::test::knownParameters();
    talur::test::BilinearTest line;
    line.eStart = talur::test::anchoredStart(record);
    line.sigma0 = 0.011;
    line.ratio = 1.02;
    line.loading = 160;
    line.breakStep = 80;
    line.unloading = 40;
    const std::vector<talur::OedometerPoint> points = line.points();
    const std::vector<float> preloading{0.1f, 0.2f};
    for (auto _ : state) {
        const talur::OedometerEvaluation r = talur::evaluateOedometer(record, preloading, points);
        benchmark::DoNotOptimize(r.becker.value);
    }
}
BENCHMARK(BM_Evaluate200Points)->Unit(benchmark::kMicrosecond);

// 1 kN/m² of noise, so that the solver works for its result. The compression curves are computed inside the
// loop, as the batch's evaluate does.
void BM_Shear200Points(benchmark::State& state) {
    const talur::CompressionInput record = talur::test::knownParameters();
    const std::vector<talur::ShearPoint> points =
        talur::test::shearPoints(talur::test::knownFrictionLaws(), talur::test::compressionCurves(record),
                                 talur::test::geometric(0.012, 0.95, 100), 0.001);
    for (auto _ : state) {
        const talur::ShearEvaluation coulomb = talur::evaluateShear(points);
        const talur::FrictionFitResult law = talur::fitFrictionLaws(talur::test::typicalMohr(), record, points);
        benchmark::DoNotOptimize(coulomb.peak.phi);
        benchmark::DoNotOptimize(law.parameters.A);
    }
}
BENCHMARK(BM_Shear200Points)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
