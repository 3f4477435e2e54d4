// Loading the output page of a record with N = 1000, five preloading stresses and 500 measured points
// (300 first loading, 200 on the unloading branches) onto offscreen picture boxes; the same record
// without points for comparison; and picture 11 alone, with and without the points.
//   bench_messpunkte                                  runs the benchmarks
//   bench_messpunkte --render=FILE [--epse=0|1|2]     writes the printed page with 60 points once
#include "support/BenchMain.h"
#include "support/PageBench.h"
#include "curves/Compression.h"
#include "page/SeitenDatei.h"
#include "page/mdiSEITE1.h"
#include "platform/core/Services.h"
#include "platform/draw/PictureBox.h"
#include "records/Messpunkte.h"
#include "records/RunContext.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstring>

namespace {

using namespace talur;

struct Projekt : bench::LeeresProjekt {
    // punkte: how many measured points the record gets; 0 leaves the project without their table.
    explicit Projekt(int punkte, int stuetzstellen = 1000, int EPSE = 0) {
        Connection& c = kontext.cnnX;
        c.execute(QStringLiteral(
            "INSERT INTO E1 (ID, KEN, KOM, AKT) VALUES (1, 'BS-12', 'Schluff, weich, Bohrung 3', 1)"));
        c.execute(QStringLiteral(
                      "INSERT INTO E2 (ID, A1, C1S, C1, A2, C2S, C2, SIBK, SI0, E0, SIA, SIMAX, N, A, B, C, "
                      "AR, CR, SIBS, EBS, SI1, SI2) VALUES (1, 5, 0.8, 0.6, 50, 0.5, 0.4, 0.1, 0.1, 0.8, "
                      "0.01, 1, %1, 30, -10, -2, 20, -1, 0.1, 0.7, 0.1, 0.4)")
                      .arg(stuetzstellen));
        const std::vector<float> siv{0.1f, 0.25f, 0.4f, 0.7f, 0.8f};
        for (size_t i = 0; i < siv.size(); ++i)
            c.execute(
                QStringLiteral("INSERT INTO E3 (ID, I1, SIV) VALUES (1, %1, %2)").arg(i + 1).arg(siv[i]));
        c.execute(QStringLiteral("INSERT INTO A1 (ID, BONEU, EPSE, GER) VALUES (1, 1, %1, 1)").arg(EPSE));
        if (punkte > 0)
            messpunkte(c, punkte);
    }

    // Points of a test on the record's own soil: first loading up to 0.9 MN/m² and an unloading from
    // 0.4 MN/m², each reading off the model by a small alternating error.
    static void messpunkte(Connection& c, int anzahl) {
        messpunkteTabelleAnlegen(c);
        CompressionInput in;
        in.A1 = 5, in.C1S = 0.8f, in.C1 = 0.6f, in.A2 = 50, in.C2S = 0.5f, in.C2 = 0.4f, in.SIBK = 0.1f;
        in.SI0 = 0.1f, in.E0 = 0.8f, in.SIA = 0.01f, in.SIMAX = 1, in.N = 1000;
        CollectingMessageSink sink;
        const CompressionResult r = KOMPRESSION(in, sink);
        const std::optional<Branch> zweig = ENTLASTUNG(r, 0.4f, StrainMeasure::Conventional, sink);
        const int erst = anzahl * 3 / 5;
        c.execute(QStringLiteral("BEGIN"));
        int nr = 0;
        auto speichern = [&](float sig, float eps, int ast) {
            const double fehler = (nr % 2 == 0 ? 1 : -1) * 0.05 * ((nr * 7) % 5) / 4.0;
            c.execute(QStringLiteral("INSERT INTO V1 (ID, NR, SIG, EPS, AST) VALUES (1, %1, %2, %3, %4)")
                          .arg(nr)
                          .arg(double(sig), 0, 'g', 9)
                          .arg(eps + fehler, 0, 'g', 9)
                          .arg(ast));
            ++nr;
        };
        for (int i = 0; i < erst; ++i) {
            const size_t k = static_cast<size_t>(i) * 900 / static_cast<size_t>(std::max(1, erst - 1));
            speichern(r.SIG[k], r.EPSK[k], 0);
        }
        const int zurueck = anzahl - erst;
        const size_t ende = zweig->stress.size() - 1;
        for (int i = 0; i < zurueck; ++i) {
            const size_t k =
                ende - static_cast<size_t>(i) * ende / static_cast<size_t>(std::max(1, zurueck - 1));
            speichern(zweig->stress[k], zweig->strain[k], 1);
        }
        c.execute(QStringLiteral("COMMIT"));
    }
};

void seiteLaden(benchmark::State& state, int punkte) {
    Projekt projekt(punkte);
    mdiSEITE1 seite(projekt.kontext);
    seite.resize(1400, 900);
    seite.laden(); // stores the default settings once
    for (auto _ : state) {
        seite.laden();
        benchmark::DoNotOptimize(seite.picBILD11()->image().constBits());
    }
}

void BM_SeiteLadenMit500Messpunkten(benchmark::State& state) {
    seiteLaden(state, 500);
}
BENCHMARK(BM_SeiteLadenMit500Messpunkten)->Unit(benchmark::kMillisecond);

void BM_SeiteLadenOhneMesspunkte(benchmark::State& state) {
    seiteLaden(state, 0);
}
BENCHMARK(BM_SeiteLadenOhneMesspunkte)->Unit(benchmark::kMillisecond);

// Picture 11 alone, redrawn on its box: what the points themselves cost.
void bild11(benchmark::State& state, int punkte) {
    Projekt projekt(punkte);
    mdiSEITE1 seite(projekt.kontext);
    seite.resize(1400, 900);
    seite.laden();
    for (auto _ : state) {
        seite.seite().BILD11();
        benchmark::DoNotOptimize(seite.picBILD11()->image().constBits());
    }
}

void BM_Bild11Mit500Messpunkten(benchmark::State& state) {
    bild11(state, 500);
}
BENCHMARK(BM_Bild11Mit500Messpunkten)->Unit(benchmark::kMillisecond);

void BM_Bild11OhneMesspunkte(benchmark::State& state) {
    bild11(state, 0);
}
BENCHMARK(BM_Bild11OhneMesspunkte)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    talur::bench::chooseOffscreen();
    QApplication app(argc, argv);
    talur::bench::SeitenUmgebung umgebung;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--render=", 9) == 0) {
            const int EPSE =
                i + 1 < argc && std::strncmp(argv[i + 1], "--epse=", 7) == 0 ? std::atoi(argv[i + 1] + 7) : 0;
            Projekt projekt(60, 200, EPSE);
            renderPage(projekt.kontext, 1, QString::fromLocal8Bit(argv[i] + 9));
            return 0;
        }
    }
    return talur::bench::runBenchmarks(argc, argv);
}
