// 1,000 arcs clipped to the plot box, with arrowheads and dots at their ends, drawn to the offscreen
// image target: once with the target's arc primitive and once as chains of chords.
//   bench_kreis                   runs the benchmarks
//   bench_kreis --png=FILE        writes the chord picture once as a PNG and exits
#include "graphics/clsGRAFIK.h"
#include "platform/core/Database.h"
#include "platform/core/ScriptedDialogService.h"
#include "platform/draw/ImageTarget.h"
#include "records/DbSchema.h"
#include "records/RunContext.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstring>
#include <random>

namespace {

using namespace talur;

struct Project {
    QTemporaryDir dir;
    RunContext context;

    Project() {
        const QString path = dir.filePath(QStringLiteral("TALUR.db"));
        DbSchema::create(path, DbKind::Project);
        context.cnnX.open(path);
    }
};

Project& project() {
    static Project p;
    return p;
}

struct Bogen {
    float x, y, r, al1, al2;
    int16_t lage;
};

// Centres over the plot box and a band around it, so that most circles cross one or two edges.
std::vector<Bogen> boegen() {
    std::mt19937 gen(16);
    std::uniform_real_distribution<float> x(-20, 180), y(-20, 130), r(5, 40), w(0, 6.2831853f);
    std::vector<Bogen> out;
    for (int i = 0; i < 1000; ++i)
        out.push_back({x(gen), y(gen), r(gen), w(gen), w(gen), int16_t(1 + i % 5)});
    return out;
}

// World = millimetres inside a 170 x 110 mm picture with a plot box from (14, 12) to (165.5, 106).
void abbildung(clsGRAFIK& g) {
    G0Zeile z;
    z.RL = 14;
    z.RR = 4.5f;
    z.RO = 12;
    z.RU = 4;
    z.XMAX = 170 - 18.5f;
    z.YMAX = 110 - 16;
    z.MX = 1;
    z.MY = 1;
    g.setZeile(z);
}

int zeichne(ImageTarget& image, int16_t bokreisp) {
    static const std::vector<Bogen> alle = boegen();
    ScriptedDialogService stumm;
    setDialogs(&stumm);
    clsGRAFIK g(project().context);
    g.setEOBJEKT(&image);
    abbildung(g);
    g.LINIENEINSTELLUNGEN(0, 0.25f, 0);
    for (const Bogen& b : alle)
        g.KREIS(b.x, b.y, b.r, b.al1, b.al2, b.lage, bokreisp, 1);
    setDialogs(nullptr);
    return int(stumm.transcript().size());
}

void lauf(benchmark::State& state, int16_t bokreisp) {
    ImageTarget image(170, 110, 96);
    int boxes = 0;
    for (auto _ : state) {
        image.clear();
        boxes = zeichne(image, bokreisp);
        benchmark::DoNotOptimize(image.image().constBits());
    }
    // Arcs that met a corner exactly would report and draw nothing; the figure counts them.
    state.counters["boxes"] = boxes;
}

void BM_Arcs1000Primitive(benchmark::State& state) {
    lauf(state, -1);
}
BENCHMARK(BM_Arcs1000Primitive)->Unit(benchmark::kMillisecond);

void BM_Arcs1000Chords(benchmark::State& state) {
    lauf(state, 0);
}
BENCHMARK(BM_Arcs1000Chords)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--png=", 6) == 0) {
            ImageTarget image(170, 110, 150);
            zeichne(image, 0);
            return image.savePng(QString::fromLocal8Bit(argv[i] + 6)) ? 0 : 1;
        }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
