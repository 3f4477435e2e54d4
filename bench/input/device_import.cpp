// Measurement file into the grid editor: device files of 10 MB and 100 MB, one record per line with date,
// time and two values (one scaled), through a configuration of the presets database into an empty grid.
// Files with more rows than a record holds are thinned with the row filter's offered values. Besides the
// time, the counter peak_MB gives the import's peak memory above what the process held before it.
#include "input/FlxRowFilter.h"
#include "input/clsFLX.h"
#include "platform/core/ScriptedDialogService.h"
#include "platform/core/Services.h"
#include "records/RunContext.h"
#include "support/BenchMain.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <sys/resource.h>

using namespace talur;

namespace {

QString schemaSection(const QString& section, const QString& next) {
    QFile file(QFileInfo(QStringLiteral(__FILE__))
                   .dir()
                   .absoluteFilePath(QStringLiteral("../../src/records/schema/schema.sql")));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("schema file not found");
    const QString text = QString::fromUtf8(file.readAll());
    const qsizetype start = text.indexOf(QStringLiteral("-- @") + section);
    const qsizetype end = next.isEmpty() ? -1 : text.indexOf(QStringLiteral("-- @") + next, start + 1);
    return text.mid(start, end < 0 ? -1 : end - start);
}

void createDatabase(Connection& cnn, const QString& path, const QString& sql) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot create the database");
    file.close();
    cnn.open(path);
    cnn.execute(sql);
}

// Kilobytes of a line of /proc/self/status ("VmRSS:", "VmHWM:"); -1 where there is none.
long statusKb(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::atol(line.c_str() + key.size());
    return -1;
}

// The peak of the resident memory starts again from the current one; false where the system cannot.
bool resetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return bool(clear);
}

long maxRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A device file of about `megabytes`, written in pieces so the process does not hold it; the row count.
int writeDeviceFile(const QString& path, int megabytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the device file");
    const qint64 target = qint64(megabytes) * 1024 * 1024;
    QByteArray piece = "Datum\tZeit\tKraft [N]\tWeg\r\n";
    int rows = 0;
    qint64 written = 0;
    while (written + piece.size() < target) {
        const int s = rows * 7;
        piece += QStringLiteral("%1.03.2024\t%2:%3:%4\t%5.25\t-,%6mm\r\n")
                     .arg(1 + s / 86400 % 28, 2, 10, QLatin1Char('0'))
                     .arg(s / 3600 % 24, 2, 10, QLatin1Char('0'))
                     .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
                     .arg(s % 60, 2, 10, QLatin1Char('0'))
                     .arg(rows % 100000)
                     .arg(rows % 1000, 3, 10, QLatin1Char('0'))
                     .toLatin1();
        ++rows;
        if (piece.size() > (1 << 20)) {
            written += file.write(piece);
            piece.clear();
        }
    }
    if (file.write(piece) != piece.size())
        throw std::runtime_error("cannot write the device file");
    return rows;
}

struct Editor {
    Editor() {
        grid.resize(400, 300);
        flx.setEFLX(&grid);
        flx.setELSB({10, 20, 20, 20, 20});
        flx.setELSTYP({1, 4, 5, 0, 0});
        flx.setELSELEK({"", "D", "Z", "S", "E"});
    }
    GridControl grid;
    clsFLX flx;
};

void BM_DeviceFile(benchmark::State& state) {
    QTemporaryDir dir;
    RunContext context;
    createDatabase(context.cnnX, dir.filePath(QStringLiteral("TALUR.db")),
                   schemaSection(QStringLiteral("project"), QStringLiteral("archive")));
    createDatabase(context.cnnX_V, dir.filePath(QStringLiteral("VORGABE.db")),
                   schemaSection(QStringLiteral("presets"), QString()));
    context.cnnX_V.execute(QStringLiteral(
        "INSERT INTO TALUR_VE1 VALUES (1,'Oedometer',4,'TT.MM.JJJJ','hh:mm:ss','1',NULL,'<TAB>',NULL);"
        "INSERT INTO TALUR_VE2 VALUES (1,1,'D',0,NULL,NULL,1,NULL),(1,2,'Z',1,NULL,NULL,1,NULL),"
        "(1,3,'S',2,NULL,NULL,0.001,NULL),(1,4,'E',3,NULL,'mm',1,NULL);"));
    const QString path = dir.filePath(QStringLiteral("messung.txt"));
    const int fileRows = writeDeviceFile(path, int(state.range(0)));
    ScopedScriptedDialogs dialogs;
    double peakMb = 0;
    int placed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto editor = std::make_unique<Editor>();
        editor->flx.setRunContext(&context);
        dialogs.clearTranscript();
        // Thin out with the row filter and take the values it offers.
        dialogs.queueAnswer(MsgAnswer::Yes);
        dialogs.queueInput(QStringLiteral("0"));
        dialogs.queueInput(QString::number(fileRows - 1));
        dialogs.queueInput(
            QString::number(flxFilterCountToFit(fileRows, 0, fileRows - 1, 32767).value_or(0)));
        const bool peakReset = resetPeak();
        const long before = peakReset ? statusKb("VmRSS:") : maxRssKb();
        state.ResumeTiming();
        const bool ok = editor->flx.IMPORTIEREN(QStringLiteral("Oedometer"), path);
        state.PauseTiming();
        const long peak = peakReset ? statusKb("VmHWM:") : maxRssKb();
        peakMb = std::max(peakMb, double(peak - before) / 1024.0);
        placed = editor->grid.rows() - 1;
        const bool whole = ok && placed >= 30000 && placed <= 32767 &&
                           editor->grid.text(1, 3) == QStringLiteral("0,00025") &&
                           !editor->grid.text(placed, 4).isEmpty();
        editor.reset();
        if (!whole) {
            state.SkipWithError("import incomplete");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["file_rows"] = fileRows;
    state.counters["rows_placed"] = placed;
    state.counters["peak_MB"] = peakMb;
}
BENCHMARK(BM_DeviceFile)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv) {
    talur::bench::chooseOffscreen();
    QApplication app(argc, argv);
    setWaitScale(0.0);
    regionalSettings().decimalSeparator = QLatin1Char(',');
    return talur::bench::runBenchmarks(argc, argv);
}
