// The redraw that OK of each display options dialog runs on a loaded screen page (record with N = 1000
// and five preloading stresses, picture boxes at the size of a maximised window): the page options
// (everything cleared and drawn again), the compression-curve options (store, pictures 11 and 12) and the
// Mohr options (store, picture 12 and tables 17 to 19).
#include "support/BenchMain.h"
#include "support/PageBench.h"
#include "page/KontextKompression.h"
#include "page/KontextMohr.h"
#include "page/mdiSEITE1.h"
#include "platform/core/Services.h"
#include "platform/core/Variant.h"
#include "platform/draw/PictureBox.h"
#include "records/RunContext.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

using namespace talur;

// Record 1 of an empty project: its E1 row marked active (AKT 1), one E2 parameter row, the E3
// stresses and an A1 settings row with EPSE 0, which the compression benchmark's first OK changes.
struct Projekt : bench::LeeresProjekt {
    Projekt() {
        Connection& c = kontext.cnnX;
        c.execute(QStringLiteral("INSERT INTO E1 (ID, KEN, KOM, AKT) VALUES (1, 'BS-12', 'Schluff, weich', 1)"));
        c.execute(QStringLiteral("INSERT INTO E2 (ID, A1, C1S, C1, A2, C2S, C2, SIBK, SI0, E0, SIA, SIMAX, N, A, B, C, "
                                 "AR, CR, SIBS, EBS, SI1, SI2) VALUES (1, 5, 0.8, 0.6, 50, 0.5, 0.4, 0.1, 0.1, 0.8, "
                                 "0.01, 1, 1000, 30, -10, -2, 20, -1, 0.1, 0.7, 0.1, 0.4)"));
        // I1 runs from 1 to 5 in the order of this array, because the loop writes i + 1 beside
        // siv[i].
        const float siv[] = {0.1f, 0.25f, 0.4f, 0.7f, 0.8f};
        for (int i = 0; i < 5; ++i)
            c.execute(QStringLiteral("INSERT INTO E3 (ID, I1, SIV) VALUES (1, %1, %2)").arg(i + 1).arg(siv[i]));
        c.execute(QStringLiteral("INSERT INTO A1 (ID, BONEU, EPSE, GER) VALUES (1, 1, 0, 1)"));
    }
};

struct GeladeneSeite {
    // Declared before seite, so the project and its context exist when seite is built from
    // projekt.kontext; members are built in declaration order, not in initialiser order.
    Projekt projekt;
    talur::mdiSEITE1 seite{projekt.kontext};
    GeladeneSeite() {
        // Sized before laden, so the loaded page is drawn at this window size.
        seite.resize(1366, 660);
        seite.laden();
    }
};

void BM_SeitenoptionenOk(benchmark::State& state) {
    GeladeneSeite g;
    bool kopf = false;
    for (auto _ : state) {
        g.seite.KONTEXT(kopf, kopf, 0xFFFFFF, 0xF0F0F0);
        // The same flag goes into the first two arguments and flips after every OK, so no two OKs
        // in a row pass the same values.
        kopf = !kopf;
        benchmark::DoNotOptimize(g.seite.picBILD11()->image().constBits());
    }
}
BENCHMARK(BM_SeitenoptionenOk)->Unit(benchmark::kMillisecond);

void BM_KompressionsoptionenOk(benchmark::State& state) {
    GeladeneSeite g;
    // Each picture the options ask to redraw is handed to the loaded page's BILD.
    KontextKompression optionen(g.projekt.kontext, 1, [&](int bild) { g.seite.BILD(bild); });
    int epse = 0;
    for (auto _ : state) {
        // Cycles 1, 2, 0, 1, …, so even the first OK differs from the EPSE 0 stored in A1.
        epse = (epse + 1) % 3;
        optionen.ok(epse, QStringLiteral("1"));
        benchmark::DoNotOptimize(g.seite.picBILD11()->image().constBits());
    }
}
BENCHMARK(BM_KompressionsoptionenOk)->Unit(benchmark::kMillisecond);

void BM_MohroptionenOk(benchmark::State& state) {
    GeladeneSeite g;
    KontextMohr optionen(g.projekt.kontext, 1, [&](int bild) { g.seite.BILD(bild); });
    bool geraden = false;
    for (auto _ : state) {
        geraden = !geraden;
        // The second value alternates with the flag ("0,6" when true, "0,4" when false), written
        // with decimal commas.
        optionen.ok(geraden, QStringLiteral("0,1"), geraden ? QStringLiteral("0,6") : QStringLiteral("0,4"));
        benchmark::DoNotOptimize(g.seite.picBILD12()->image().constBits());
    }
}
BENCHMARK(BM_MohroptionenOk)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Called before QApplication is constructed, because Qt picks its platform there.
    talur::bench::chooseOffscreen();
    QApplication app(argc, argv);
    talur::bench::SeitenUmgebung umgebung;
    return talur::bench::runBenchmarks(argc, argv);
}
