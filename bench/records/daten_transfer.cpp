// Record data access: a 1,000-row grid column written and read back, 1,000 single-value writes on one
// record, and storing a whole input form (23 single values into E1/E2, a 50-row grid into E3).
#include "support/BenchMain.h"
#include "records/DbSchema.h"
#include "platform/core/Database.h"
#include "platform/core/ScriptedDialogService.h"
#include "platform/core/Services.h"
#include "platform/grid/GridControl.h"
#include "records/RunContext.h"
#include "records/clsDATEN.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <stdexcept>

using namespace talur;

namespace {

// A working copy with one active record (ID 1) in a temporary folder.
struct Project {
    Project() {
        // The database file is created empty before it is opened; failing to create it throws.
        const QString path = dir.filePath(QStringLiteral("TALUR.db"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot create the database");
        file.close();
        context.cnnX.open(path);
        context.cnnX.setDiskSync(false); // as start-up opens the working copy
        context.cnnX.execute(DbSchema::sql(DbKind::Project));
        context.cnnX.execute(QStringLiteral("INSERT INTO [E1] ([ID],[KEN],[AKT]) VALUES (1,'P1',1)"));
    }
    // dir is declared first, so it is destroyed last, after context, while its folder still
    // exists.
    QTemporaryDir dir;
    RunContext context;
    // Scripted dialogs stay in force for as long as the project does.
    ScopedScriptedDialogs dialogs;
};

void fillGrid(GridControl& grid, int rows) {
    // Row 0 is left empty; the data rows run from 1 to rows.
    grid.setCols(2);
    grid.setRows(rows + 1);
    for (int r = 1; r <= rows; ++r) {
        grid.setText(r, 0, QString::number(r));
        // Decimal commas: row 1000 holds "1000" and "1000,25", which the read-back check expects.
        grid.setText(r, 1, QStringLiteral("%1,25").arg(r));
    }
}

void BM_GridColumnWriteAndRead(benchmark::State& state) {
    Project project;
    clsDATEN e3(project.context);
    e3.setETABELLE(QStringLiteral("E3"));
    GridControl grid;
    fillGrid(grid, 1000);
    // The I1 column is written once before the loop, so each iteration writes and reads only SIV.
    e3.DFTF(QStringLiteral("I1"), grid, QStringLiteral("0"), {.SPI1 = QStringLiteral("I1")});
    GridControl back;
    // Only the column count is set here; the rows are left to DTFF.
    back.setCols(2);
    for (auto _ : state) {
        const bool ok =
            e3.DFTF(QStringLiteral("SIV"), grid, QStringLiteral("1"), {.SPI1 = QStringLiteral("I1")}) &&
            e3.DTFF(QStringLiteral("SIV"), back, QStringLiteral("1"), {.SPI1 = QStringLiteral("I1")});
        // Only the last row is compared, since it shows whether all 1,000 rows made the round
        // trip.
        if (!ok || back.text(1000, 1) != QStringLiteral("1000,25"))
            state.SkipWithError("grid transfer failed");
    }
}
BENCHMARK(BM_GridColumnWriteAndRead)->Unit(benchmark::kMillisecond);

void BM_ThousandSingleValueWrites(benchmark::State& state) {
    Project project;
    clsDATEN e2(project.context);
    e2.setETABELLE(QStringLiteral("E2"));
    QLineEdit text;
    for (auto _ : state)
        for (int i = 0; i < 1000; ++i) {
            text.setText(QString::number(i));
            if (!e2.DFTT(QStringLiteral("A1"), text))
                state.SkipWithError("write failed");
        }
}
BENCHMARK(BM_ThousandSingleValueWrites)->Unit(benchmark::kMillisecond);

void BM_StoreInputForm(benchmark::State& state) {
    Project project;
    clsDATEN e1(project.context);
    clsDATEN e2(project.context);
    e2.setETABELLE(QStringLiteral("E2"));
    clsDATEN e3(project.context);
    e3.setETABELLE(QStringLiteral("E3"));
    QLineEdit ken(QStringLiteral("P1"));
    QLineEdit kom(QStringLiteral("Ton, schluffig"));
    // Every E2 column gets this one value except N, which gets the whole number from subdivisions.
    QLineEdit value(QStringLiteral("0,125"));
    QLineEdit subdivisions(QStringLiteral("100"));
    // 21 E2 columns; with KEN and KOM into E1, that makes 23 single values.
    const char* e2Columns[] = {"A1", "C1S",  "C1",  "A2",  "C2S",   "C2",  "SIBK", "A", "B",   "C", "AR",
                               "CR", "SIBS", "EBS", "SIA", "SIMAX", "SI1", "SI2",  "N", "SI0", "E0"};
    GridControl grid;
    fillGrid(grid, 50);
    for (auto _ : state) {
        bool ok = e1.DFTT(QStringLiteral("KEN"), ken) && e1.DFTT(QStringLiteral("KOM"), kom);
        for (const char* column : e2Columns)
            ok = ok && e2.DFTT(QString::fromLatin1(column),
                               QLatin1String(column) == QLatin1String("N") ? subdivisions : value);
        // Both grid columns, 50 rows each, go to E3, I1 first and then SIV.
        ok = ok && e3.DFTF(QStringLiteral("I1"), grid, QStringLiteral("0"), {.SPI1 = QStringLiteral("I1")}) &&
             e3.DFTF(QStringLiteral("SIV"), grid, QStringLiteral("1"), {.SPI1 = QStringLiteral("I1")});
        if (!ok)
            state.SkipWithError("storing the form failed");
    }
}
BENCHMARK(BM_StoreInputForm)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The whole run is handed to mainWithWidgets.
    return talur::bench::mainWithWidgets(argc, argv);
}
