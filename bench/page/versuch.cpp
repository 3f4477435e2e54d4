// The second output page of a record with test data (19 oedometer points with unloading and reloading, two
// preloading stresses, 7 shear tests, as the demo's stiff clay): switching the page window to it, which
// draws frame, diagram and tables; and reading and evaluating the test data, which every load of the page
// does.
//   bench_versuch                    runs the benchmarks
//   bench_versuch --render=FILE      writes the printed second page once
#include "support/BenchMain.h"
#include "support/PageBench.h"
#include "page/SeitenDatei.h"
#include "page/Versuchsdaten.h"
#include "page/mdiSEITE1.h"
#include "platform/draw/PictureBox.h"
#include "records/Scherversuche.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstring>

namespace {

using namespace talur;

struct Projekt : bench::LeeresProjekt {
    Projekt() {
        Connection& c = kontext.cnnX;
        c.execute(QStringLiteral("INSERT INTO E1 (ID, KEN, KOM, AKT) VALUES (1, 'TON-S1', 'Steifer Ton', 1)"));
        c.execute(QStringLiteral("INSERT INTO E2 (ID, A1, C1S, C1, A2, C2S, C2, SIBK, SI0, E0, SIA, SIMAX, N, A, B, "
                                 "C, AR, CR, SIBS, EBS, SI1, SI2) VALUES (1, 6, 0.75, 0.8, 45, 0.65, 0.7, 0.1, 0.1, "
                                 "0.62, 0.01, 2, 100, 27, -8, -3, 13, -1, 0.1, 0.62, 0.1, 0.4)"));
        c.execute(QStringLiteral("INSERT INTO E3 (ID, I1, SIV) VALUES (1, 1, 0.8), (1, 2, 1.6)"));
        c.execute(QStringLiteral("INSERT INTO A1 (ID, BONEU, EPSE, GER) VALUES (1, 1, 2, 1)"));
        messpunkteTabelleAnlegen(c);
        scherpunkteTabelleAnlegen(c);
        // Stress (MN/m²), conventional strain (%), branch: loading to 0.8, unloading to 0.05, reloading to
        // 1.6, unloading to 0.025.
        static const double v1[][3] = {
            {0.0125, 0.05, 0}, {0.025, 0.19, 0}, {0.05, 0.47, 0}, {0.1, 0.9, 0},  {0.2, 1.55, 0},
            {0.4, 2.5, 0},     {0.8, 4.1, 0},    {0.4, 3.87, 1},  {0.2, 3.6, 1},  {0.1, 3.3, 1},
            {0.05, 3.0, 1},    {0.1, 3.15, 1},   {0.2, 3.45, 1},  {0.4, 3.75, 1}, {1.6, 6.1, 0},
            {0.8, 5.85, 1},    {0.4, 5.55, 1},   {0.1, 5.05, 1},  {0.025, 4.55, 1}};
        int nr = 0;
        for (const auto& p : v1)
            c.execute(QStringLiteral("INSERT INTO V1 (ID, NR, SIG, EPS, AST) VALUES (1, %1, %2, %3, %4)")
                          .arg(nr++)
                          .arg(p[0])
                          .arg(p[1])
                          .arg(int(p[2])));
        c.execute(QStringLiteral("INSERT INTO V2 (ID, NR, SIG, TAU, ART) VALUES (1, 0, 0.1, 0.061, 0), "
                                 "(1, 1, 0.2, 0.103, 0), (1, 2, 0.3, 0.15, 0), (1, 3, 0.4, 0.192, 0), "
                                 "(1, 4, 0.1, 0.027, 1), (1, 5, 0.2, 0.053, 1), (1, 6, 0.4, 0.101, 1)"));
    }
};

// From page 1 to page 2 of the window, as Ctrl+PgDown does it.
void BM_SeiteZweiAnzeigen(benchmark::State& state) {
    Projekt projekt;
    mdiSEITE1 seite(projekt.kontext);
    seite.resize(1400, 900);
    seite.laden();
    for (auto _ : state) {
        seite.zeigeSeite(2);
        benchmark::DoNotOptimize(seite.versuchsfelder()[0]->image().constBits());
        state.PauseTiming();
        seite.zeigeSeite(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SeiteZweiAnzeigen)->Unit(benchmark::kMillisecond);

// The test data read and evaluated.
void BM_VersuchsdatenLesen(benchmark::State& state) {
    Projekt projekt;
    CompressionInput satz;
    satz.A1 = 6, satz.C1S = 0.75f, satz.C1 = 0.8f, satz.A2 = 45, satz.C2S = 0.65f, satz.C2 = 0.7f, satz.SIBK = 0.1f;
    satz.SI0 = 0.1f, satz.E0 = 0.62f, satz.SIA = 0.01f, satz.SIMAX = 2, satz.N = 100;
    for (auto _ : state) {
        const Versuchsdaten d = versuchsdatenLesen(projekt.kontext.cnnX, 1, satz, {0.8f, 1.6f});
        benchmark::DoNotOptimize(d.oedometer.casagrande.value);
    }
}
BENCHMARK(BM_VersuchsdatenLesen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    talur::bench::chooseOffscreen();
    QApplication app(argc, argv);
    talur::bench::SeitenUmgebung umgebung;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--render=", 9) == 0) {
            Projekt projekt;
            SeitenDateiOptionen optionen;
            optionen.seite = 2;
            renderPage(projekt.kontext, 1, QString::fromLocal8Bit(argv[i] + 9), optionen);
            return 0;
        }
    }
    return talur::bench::runBenchmarks(argc, argv);
}
