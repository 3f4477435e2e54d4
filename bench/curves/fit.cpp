// The stiffness law fitted to an oedometer test: 200 first-loading and 100 unloading/reloading points with
// 0.05 % strain noise, from a record whose parameters are well away from the answer.
#include "curves/fit/Anpassung.h"
#include "curves/fit/FitTestData.h"

#include <benchmark/benchmark.h>

namespace {

void BM_FitParameters(benchmark::State& state) {
    const talur::CompressionInput truth = talur::test::knownParameters();
    const auto points = talur::test::generatedPoints(truth, 200, 100, 0.05, 7);
    talur::CompressionInput record = truth;
    record.A1 = 10.0f;
    record.C1S = 0.3f;
    record.C1 = 0.9f;
    record.A2 = 100.0f;
    record.C2S = 0.8f;
    record.C2 = 0.8f;
    for (auto _ : state) {
        const talur::FitResult r = talur::fitParameters(record, points);
        if (!r.ok())
            state.SkipWithError("fit refused");
        benchmark::DoNotOptimize(r.parameters.A1);
    }
}
BENCHMARK(BM_FitParameters)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
