// The Word command's document of the demo's active record: the five picture boxes of the loaded page
// (1366 × 768 screen, true size) as PNG pictures in a .docx written to disk.
//   bench_word                 runs the benchmark
//   bench_word --write=FILE    writes the document once
#include "support/BenchMain.h"
#include "support/PageBench.h"
#include "page/WordUebertragung.h"
#include "page/mdiSEITE1.h"
#include "platform/core/Services.h"
#include "platform/core/Variant.h"
#include "records/RunContext.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstring>

namespace {

using namespace talur;

// The demo's soft clay TON-W1 with its two preloading stresses.
struct Projekt : bench::LeeresProjekt {
    Projekt() {
        Connection& c = kontext.cnnX;
        c.execute(QStringLiteral(
            "INSERT INTO E1 (ID, KEN, KOM, AKT) VALUES (1, 'TON-W1', 'Weicher Ton, Bohrung B1, "
            "3,5 m', 1)"));
        c.execute(QStringLiteral(
            "INSERT INTO E2 (ID, A1, C1S, C1, A2, C2S, C2, SIBK, SI0, E0, SIA, SIMAX, N, A, B, C, "
            "AR, CR, SIBS, EBS, SI1, SI2) VALUES (1, 2, 0.9, 0.95, 15, 0.8, 0.85, 0.1, 0.1, 1.1, "
            "0.01, 1, 100, 24, -10, -2, 16, -1, 0.1, 1.1, 0.1, 0.4)"));
        c.execute(QStringLiteral("INSERT INTO E3 (ID, I1, SIV) VALUES (1, 1, 0.2)"));
        c.execute(QStringLiteral("INSERT INTO E3 (ID, I1, SIV) VALUES (1, 2, 0.5)"));
        c.execute(QStringLiteral("INSERT INTO A1 (ID, BONEU, EPSE, GER) VALUES (1, 1, 0, 1)"));
    }
};

void BM_WordDokument(benchmark::State& state) {
    Projekt projekt;
    mdiSEITE1 seite(projekt.kontext);
    seite.resize(1366, 700);
    seite.laden();
    const QString pfad = projekt.ordner.filePath(QStringLiteral("TON-W1-1.docx"));
    for (auto _ : state)
        wordDokument(seite).speichern(pfad);
}
BENCHMARK(BM_WordDokument)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    talur::bench::chooseOffscreen();
    QApplication app(argc, argv);
    talur::bench::SeitenUmgebung umgebung;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--write=", 8) == 0) {
            Projekt projekt;
            mdiSEITE1 seite(projekt.kontext);
            seite.resize(1366, 700);
            seite.laden();
            wordDokument(seite).speichern(QString::fromLocal8Bit(argv[i] + 8));
            return 0;
        }
    return talur::bench::runBenchmarks(argc, argv);
}
