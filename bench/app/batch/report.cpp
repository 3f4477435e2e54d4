// talur-batch report of 100 records into one PDF, run as a whole process as a script runs it.
#include "platform/core/Database.h"
#include "app/admin/DemoProject.h"
#include "support/BenchMain.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace talur;

// Number of records made; the ids run from 1 to kRecords, and "--all" reports every one of them.
constexpr int kRecords = 100;

// A project of kRecords records, the demo's three soils in turn, none evaluated before.
QString makeProject(const QTemporaryDir& dir) {
    const QString path = DemoProject::create(dir.path());
    Connection project;
    project.open(path);
    // The demo's own records are removed first, so the ids 1 to kRecords inserted below cannot
    // meet rows already there.
    project.execute(QStringLiteral("DELETE FROM [E3]; DELETE FROM [E2]; DELETE FROM [E1];"));
    const QList<DemoRecord> soils = DemoProject::records();
    for (int id = 1; id <= kRecords; ++id) {
        // The soils are taken in turn by (id - 1) % soils.size(): with three soils, ids 1, 4, 7
        // get the first, 2, 5, 8 the second.
        DemoRecord record = soils[(id - 1) % soils.size()];
        // The identifier is padded to three digits: id 7 gives "B007", id 100 gives "B100".
        record.KEN = QStringLiteral("B%1").arg(id, 3, 10, QLatin1Char('0'));
        DemoProject::insert(project, id, record);
    }
    project.close();
    return path;
}

void ReportOf100RecordsToPdf(benchmark::State& state) {
    QTemporaryDir dir;
    const QString db = makeProject(dir);
    const QString out = dir.filePath(QStringLiteral("bericht.pdf"));
    for (auto _ : state) {
        QProcess process;
        process.start(QStringLiteral(TALUR_BATCH_EXE),
                      {QStringLiteral("report"), QStringLiteral("--db"), db, QStringLiteral("--all"),
                       QStringLiteral("--out"), out});
        // A run that does not end within 120000 ms, or that exits non-zero, stops the benchmark
        // with the program's standard error as the message.
        if (!process.waitForFinished(120000) || process.exitCode() != 0) {
            state.SkipWithError(process.readAllStandardError().constData());
            return;
        }
    }
    // Every iteration writes the same file, so the counter is the size of the last PDF.
    state.counters["pdf_kB"] = double(QFileInfo(out).size()) / 1024.0;
}
// The iterations are fixed at three because each one starts the whole program.
BENCHMARK(ReportOf100RecordsToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return talur::bench::runBenchmarks(argc, argv);
}
