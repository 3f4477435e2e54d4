// The oedometer evaluation of 200 measured points: 160 on first loading, 40 on an unloading branch.
#include "curves/OedometerEvaluation.h"
#include "curves/OedometerTestData.h"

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

} // namespace

BENCHMARK_MAIN();
