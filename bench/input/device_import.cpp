// Measurement file into the grid editor: a 100,000-line device file, one record per line with date, time and
// two values (one scaled), through a configuration of the presets database into an empty grid.
#include "support/BenchMain.h"
#include "input/clsFLX.h"
#include "platform/core/ScriptedDialogService.h"
#include "platform/core/Services.h"
#include "records/RunContext.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <stdexcept>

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

void BM_DeviceFileHundredThousandLines(benchmark::State& state) {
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
    QByteArray text = "Datum\tZeit\tKraft [N]\tWeg\r\n";
    for (int r = 0; r < 100000; ++r) {
        const int s = r * 7;
        text += QStringLiteral("%1.03.2024\t%2:%3:%4\t%5.25\t-,%6mm\r\n")
                    .arg(1 + s / 86400, 2, 10, QLatin1Char('0'))
                    .arg(s / 3600 % 24, 2, 10, QLatin1Char('0'))
                    .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
                    .arg(s % 60, 2, 10, QLatin1Char('0'))
                    .arg(r)
                    .arg(r % 1000, 3, 10, QLatin1Char('0'))
                    .toLatin1();
    }
    const QString path = dir.filePath(QStringLiteral("messung.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        throw std::runtime_error("cannot write the device file");
    file.close();
    ScopedScriptedDialogs dialogs;
    for (auto _ : state) {
        state.PauseTiming();
        auto editor = std::make_unique<Editor>();
        editor->flx.setRunContext(&context);
        state.ResumeTiming();
        const bool ok = editor->flx.IMPORTIEREN(QStringLiteral("Oedometer"), path);
        state.PauseTiming();
        if (!ok || editor->grid.rows() != 100001 ||
            editor->grid.text(100000, 3) != QStringLiteral("99,999") ||
            editor->grid.text(2, 4) != QStringLiteral("-0,001") || !dialogs.transcript().isEmpty())
            state.SkipWithError("import incomplete");
        editor.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeviceFileHundredThousandLines)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    talur::bench::chooseOffscreen();
    QApplication app(argc, argv);
    setWaitScale(0.0);
    regionalSettings().decimalSeparator = QLatin1Char(',');
    return talur::bench::runBenchmarks(argc, argv);
}
