// Export of 1,000 records, each with 10 preloading stresses, its A1 row and two picture rows, from the
// working copy into an empty project database; each record all or nothing, the whole copy committed once.
#include "platform/core/Database.h"
#include "platform/core/FileOps.h"
#include "platform/core/ScriptedDialogService.h"
#include "records/DbSchema.h"
#include "records/ExpImp.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>

using namespace talur;

namespace {

// Records filled and exported: E3 gets ten rows and G0 two rows per record, so 1,000 records give
// 10,000 E3 and 2,000 G0 rows.
constexpr int kRecords = 1000;

// Each statement takes its ids from the same counter, so every table refers to ids 1..kRecords.
void fill(Connection& c) {
    // Shared prefix, a recursive counter i = 1..kRecords; each statement appends its INSERT, or
    // after a comma further CTEs.
    const QString numbers =
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<%1) ")
            .arg(kRecords);
    // Keys run from K00001 to K01000; i % 50 = 0 makes every fiftieth record active, 20 of 1,000.
    c.execute(numbers + QStringLiteral("INSERT INTO [E1] ([ID],[KEN],[KOM],[AKT]) "
                                       "SELECT i, printf('K%05d', i), 'Kommentar ' || i, i % 50 = 0 FROM n"));
    c.execute(numbers +
              QStringLiteral("INSERT INTO [E2] ([ID],[A1],[C1S],[C1],[A2],[C2S],[C2],[SIBK],[SI0],"
                             "[E0],[SIA],[SIMAX],[N],[SI1],[SI2]) "
                             "SELECT i, 0.5, 0.1, 120, 0.7, 0.1, 400, 0.2, 0.01, 0.8, 0.001, 2, 100, "
                             "0.05, 0.5 FROM n"));
    // The cross join with j = 1..10 gives ten E3 rows per id, inserted in id order.
    c.execute(numbers + QStringLiteral(", k(j) AS (SELECT 1 UNION ALL SELECT j+1 FROM k WHERE j<10) "
                                       "INSERT INTO [E3] ([ID],[I1],[SIV]) SELECT i, j, 0.05 * j FROM n, k "
                                       "ORDER BY i, j"));
    c.execute(numbers +
              QStringLiteral("INSERT INTO [A1] ([ID],[BONEU],[EPSE],[GER]) SELECT i, 0, 1, 0 FROM n"));
    c.execute(numbers +
              QStringLiteral(", p(o) AS (VALUES (11), (12)) "
                             "INSERT INTO [G0] ([ID],[IDOBJEKT],[OX],[OY],[RL],[RR],[RO],[RU],[XMIN],"
                             "[XMAX],[YMIN],[YMAX]) SELECT i, o, 20, 20, 15, 5, 10, 15, 0.001, 10, 0, "
                             "30 FROM n, p ORDER BY i, o"));
}

// The source is built once outside the loop; each iteration times only opening a fresh target,
// copying every key and closing it.
void BM_Export1000Records(benchmark::State& state) {
    QTemporaryDir dir;
    ScopedScriptedDialogs dialogs;
    const QString source = dir.filePath(QStringLiteral("TALUR_X.db"));
    DbSchema::create(source, DbKind::Project);
    Connection cnnX;
    cnnX.open(source);
    cnnX.setDiskSync(false); // as start-up opens the working copy
    fill(cnnX);
    // Keys 1..kRecords, the same ids that fill wrote.
    std::vector<int32_t> keys;
    for (int i = 1; i <= kRecords; ++i)
        keys.push_back(i);
    const QString targetPath = dir.filePath(QStringLiteral("P2/TALUR.db"));
    QDir().mkpath(dir.filePath(QStringLiteral("P2")));
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration starts from a new empty project database, so rows left by earlier copies
        // are never already present.
        if (QFile::exists(targetPath))
            files::deleteFile(targetPath);
        DbSchema::create(targetPath, DbKind::Project);
        Connection target;
        state.ResumeTiming();
        target.open(targetPath); // the other project is an ordinary file: every commit reaches the disk
        // A false result marks the run as errored, but the loop carries on.
        if (!ExpImp::copy(cnnX, keys, target, 3))
            state.SkipWithError("copy ended");
        // The close is timed too, so whatever it flushes counts toward the copy.
        target.close();
        state.PauseTiming();
        // dialogs lives outside the loop, so its transcript collects every iteration; any box
        // shown so far fails the run.
        if (!dialogs.transcript().isEmpty())
            state.SkipWithError("a box was shown");
        state.ResumeTiming();
    }
    state.counters["records"] = kRecords;
}
BENCHMARK(BM_Export1000Records)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// Unlike mainWithWidgets, this main sets no wait scale.
int main(int argc, char** argv) {
    // Must run before QApplication, which reads the platform when it is constructed; a platform
    // the caller already chose is kept.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
