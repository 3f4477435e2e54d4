// Grid editor: a 10,000 x 2 paste from the clipboard into an empty editor, the update of 10,000 rows with
// formats and an elapsed-time column, and a 1,000-row grid edited, written and read back through the
// record data access.
#include "support/BenchMain.h"
#include "records/DbSchema.h"
#include "input/clsFLX.h"
#include "platform/core/ScriptedDialogService.h"
#include "platform/core/Services.h"
#include "records/RunContext.h"
#include "records/clsDATEN.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <stdexcept>

using namespace talur;

namespace {

// An editor over its own grid and edit box, not shown.
struct Editor {
    // The grid is given a size although the editor is never shown.
    Editor() {
        grid.resize(400, 300);
        flx.setEFLX(&grid);
        flx.setETXT(&txt);
    }
    GridControl grid;
    QLineEdit txt;
    clsFLX flx;
    ScopedScriptedDialogs dialogs;
};

// Two columns, a number and a stress with two decimals, used by both the editor and the grid it is
// loaded back into.
void configureForm(clsFLX& flx) {
    flx.setELSB({15, 25});
    flx.setELST1({"Nr.", "{g,1}s{t,1}v"});
    flx.setELST2({"", "[MN/m²]"});
    flx.setELSTYP({1, 0});
    flx.setELFORMAT({"#0", "#0.00"});
    flx.setELA({1, 2});
}

void BM_PasteTenThousandByTwo(benchmark::State& state) {
    QString text;
    // Each line holds two comma-decimal values: r = 9999 gives "9999,5\t19998,125".
    for (int r = 0; r < 10000; ++r)
        text += QStringLiteral("%1,5\t%2,125\r\n").arg(r).arg(r * 2);
    QGuiApplication::clipboard()->setText(text);
    for (auto _ : state) {
        state.PauseTiming();
        auto editor = std::make_unique<Editor>();
        editor->flx.setELSB({10, 20, 20});
        editor->flx.setELSTYP({1, 0, 0});
        // The paste starts at row 1, column 1.
        editor->grid.setRow(1);
        editor->grid.setCol(1);
        state.ResumeTiming();
        // Only the paste itself is timed.
        editor->flx.EINFUEGEN(-1);
        state.PauseTiming();
        // 10001 rows means all 10000 lines arrived; the last row is checked in columns 2 and 0.
        if (editor->grid.rows() != 10001 || editor->grid.text(10000, 2) != QStringLiteral("19998,125") ||
            editor->grid.text(10000, 0) != QStringLiteral("9999"))
            state.SkipWithError("paste incomplete");
        // The editor is destroyed while timing is paused, so tearing it down is not measured.
        editor.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PasteTenThousandByTwo)->Unit(benchmark::kMillisecond);

void BM_UpdateTenThousandRows(benchmark::State& state) {
    Editor editor;
    // Index, date, time, elapsed minutes, two formatted values.
    editor.flx.setELSB({10, 25, 20, 20, 20, 20});
    editor.flx.setELSTYP({1, 4, 5, 6, 0, 0});
    editor.flx.setELFORMAT({"#0", "", "", "#0.0", "#0.00", "#0.000"});
    editor.grid.setRows(10001);
    // Row r is stamped at s = r * 37 seconds: row 1 at 00:00:37, row 2 at 00:01:14, row 10000 at
    // 370000 s, on day 1 + 4 = "05". Column 3 is emptied so that AKTUALISIEREN fills it again each
    // round.
    auto fill = [&] {
        for (int r = 1; r <= 10000; ++r) {
            const int s = r * 37;
            editor.grid.setText(r, 1, QStringLiteral("%1.03.2024").arg(1 + s / 86400, 2, 10, QLatin1Char('0')));
            editor.grid.setText(r, 2, QStringLiteral("%1:%2:%3")
                                          .arg(s / 3600 % 24, 2, 10, QLatin1Char('0'))
                                          .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
                                          .arg(s % 60, 2, 10, QLatin1Char('0')));
            editor.grid.setText(r, 3, QString());
            editor.grid.setText(r, 4, QStringLiteral("%1,12345").arg(r));
            editor.grid.setText(r, 5, QStringLiteral("%1,5").arg(r));
        }
    };
    for (auto _ : state) {
        state.PauseTiming();
        fill();
        state.ResumeTiming();
        editor.flx.AKTUALISIEREN();
        state.PauseTiming();
        // Row 2 is 37 s after row 1, and 37 / 60 = 0.617 min prints as "0,6" with "#0.0".
        // "10000,5" with "#0.000" becomes "10000,500".
        if (editor.grid.text(2, 3) != QStringLiteral("0,6") || editor.grid.text(10000, 5) != QStringLiteral("10000,500"))
            state.SkipWithError("update incomplete");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UpdateTenThousandRows)->Unit(benchmark::kMillisecond);

void BM_ThousandRowsEditedWrittenAndRead(benchmark::State& state) {
    QTemporaryDir dir;
    RunContext context;
    const QString path = dir.filePath(QStringLiteral("TALUR.db"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot create the database");
    file.close();
    context.cnnX.open(path);
    context.cnnX.setDiskSync(false); // as start-up opens the working copy
    // The schema is run as SQL on the empty file made above.
    context.cnnX.execute(DbSchema::sql(DbKind::Project));
    context.cnnX.execute(QStringLiteral("INSERT INTO [E1] ([ID],[KEN],[AKT]) VALUES (1,'P1',1)"));
    clsDATEN e3(context);
    e3.setETABELLE(QStringLiteral("E3"));
    const GridSelection sel{.SPI1 = QStringLiteral("I1")};

    Editor editor;
    configureForm(editor.flx);
    QString text;
    for (int r = 0; r < 1000; ++r)
        text += QStringLiteral("%1,25\n").arg(r);
    QGuiApplication::clipboard()->setText(text);
    editor.flx.EINFUEGEN(-1);
    int round = 0;
    for (auto _ : state) {
        // One edit as a user makes it, then the store and a load into a fresh form grid.
        editor.grid.setRow(500);
        editor.grid.setCol(1);
        editor.flx.BEARBEITEN(0, 0);
        editor.txt.setText(QStringLiteral("%1,5").arg(++round));
        editor.flx.EINFUEGEN(13);
        // Columns 0 and 1 of the grid are written as I1 and SIV; && skips the second write once
        // the first fails.
        bool ok = e3.DFTF(QStringLiteral("I1"), editor.grid, QStringLiteral("0"), sel) &&
                  e3.DFTF(QStringLiteral("SIV"), editor.grid, QStringLiteral("1"), sel);
        Editor fresh;
        configureForm(fresh.flx);
        fresh.flx.ZEILEENTFERNEN();
        ok = ok && e3.DTFFM(QStringLiteral("I1"), fresh.grid, QStringLiteral("0"), sel) &&
             e3.DTFFM(QStringLiteral("SIV"), fresh.grid, QStringLiteral("1"), sel);
        // 1001 rows and this round's value in row 500, for example "3,5" in round 3, show that the
        // edit was stored and loaded back.
        if (!ok || fresh.grid.rows() != 1001 || fresh.grid.text(500, 1) != QStringLiteral("%1,5").arg(round))
            state.SkipWithError("round trip failed");
    }
}
BENCHMARK(BM_ThousandRowsEditedWrittenAndRead)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return talur::bench::mainWithWidgets(argc, argv);
}
