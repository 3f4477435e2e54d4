// Input form: storing a full record (23 fields, 50 preloading stresses) as the OK panel does, and loading
// it back with OEFFNEN, on a working copy that already holds 100 records.
#include "support/BenchMain.h"
#include "input/EingabeSpeichern.h"
#include "input/clsFLX.h"
#include "input/mdiEINGABE.h"
#include "platform/core/ScriptedDialogService.h"
#include "platform/core/Services.h"
#include "platform/core/Variant.h"
#include "platform/grid/GridControl.h"
#include "records/DbSchema.h"
#include "records/RunContext.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>

using namespace talur;

namespace {

// Record 1 is the only one with AKT 1. Each of the 100 records gets one E2 row and five E3 rows
// with I1 from 0 to 4 and SIV 0.5. The comma decimal separator is set first, as the form's texts
// such as "0,1" use it.
struct Arbeitskopie {
    Arbeitskopie() {
        regionalSettings().decimalSeparator = QLatin1Char(',');
        context.setLanguage(3, QStringLiteral(","));
        const QString path = dir.filePath(QStringLiteral("TALUR.db"));
        DbSchema::create(path, DbKind::Project);
        context.cnnX.open(path);
        // Disk sync is off and all 700 inserts share one transaction, so the set-up does not wait
        // on a sync per insert.
        context.cnnX.setDiskSync(false);
        context.cnnX.execute(QStringLiteral("BEGIN"));
        for (int id = 1; id <= 100; ++id) {
            context.cnnX.execute(QStringLiteral("INSERT INTO [E1] ([ID],[KEN],[AKT]) VALUES (%1,'R%1',%2)")
                                     .arg(id)
                                     .arg(id == 1 ? 1 : 0));
            context.cnnX.execute(
                QStringLiteral("INSERT INTO [E2] ([ID],[A1],[SIMAX],[N]) VALUES (%1,6,2,100)").arg(id));
            for (int i = 0; i < 5; ++i)
                context.cnnX.execute(
                    QStringLiteral("INSERT INTO [E3] ([ID],[I1],[SIV]) VALUES (%1,%2,0.5)").arg(id).arg(i));
        }
        context.cnnX.execute(QStringLiteral("COMMIT"));
    }
    QTemporaryDir dir;
    RunContext context;
    // Holds the scripted answers that BM_StoreForm queues for the form's questions.
    ScopedScriptedDialogs dialogs;
};

void ausfuellen(mdiEINGABE& form) {
    form.txtKEN()->setText(QStringLiteral("BENCH"));
    form.txtKOM()->setText(QStringLiteral("Ton mit 50 Vorbelastungen"));
    int n = 0;
    for (const EingabeFelder::Feld& feld : form.felder().e2) {
        // List fields take index 9 and N takes 200. Every other text field gets a growing decimal:
        // the first "0,1", the third "0,3".
        if (feld.liste)
            feld.liste->setCurrentIndex(9);
        else if (feld.spalte == QLatin1String("N"))
            feld.text->setText(QStringLiteral("200"));
        else
            feld.text->setText(QStringLiteral("0,%1").arg(++n));
    }
    form.flx().ZEILEEINFUEGEN();
    GridControl& g = *form.msgFLX();
    // The fixed rows plus 50 data rows; the values cycle "1,25" to "9,25", so row i = 9 gets
    // "1,25" again.
    g.setRows(g.fixedRows() + 50);
    form.flx().NUMMERIEREN();
    for (int i = 0; i < 50; ++i)
        g.setText(g.fixedRows() + i, 1, QStringLiteral("%1,25").arg(i % 9 + 1));
}

// The OK panel's store: key by identifier (overwriting the record of the previous round after its
// question), transfer of every column and the 50 rows, the other records made inactive, one transaction.
void BM_StoreForm(benchmark::State& state) {
    Arbeitskopie kopie;
    mdiEINGABE form(kopie.context);
    ausfuellen(form);
    EingabeSpeichern speichern(kopie.context.cnnX);
    SpeicherAuftrag auftrag;
    auftrag.KEN = form.txtKEN()->text();
    auftrag.KOM = form.txtKOM()->text();
    auftrag.titel = QStringLiteral("OK");
    // The store calls back with the id it has chosen, and the form writes its fields under that
    // id.
    auftrag.speichern = [&form](int32_t id) { return form.OK(id); };
    for (auto _ : state) {
        // One Yes is queued each round, for the question about overwriting the BENCH record stored
        // in the round before.
        kopie.dialogs.queueAnswer(MsgAnswer::Yes);
        if (speichern.ausfuehren(auftrag) != SpeicherErgebnis::Gespeichert)
            state.SkipWithError("not stored");
    }
}
BENCHMARK(BM_StoreForm)->Unit(benchmark::kMillisecond);

void BM_LoadForm(benchmark::State& state) {
    Arbeitskopie kopie;
    {
        mdiEINGABE quelle(kopie.context);
        ausfuellen(quelle);
        // The source form is stored as record 101, the next id after the 100. It is destroyed at
        // the end of the block, so only the database carries its data to the form loaded below.
        quelle.OK(101);
    }
    mdiEINGABE form(kopie.context);
    for (auto _ : state) {
        if (!form.OEFFNEN(101))
            state.SkipWithError("not loaded");
    }
    // Checked once after the loop, so it looks at the grid of the last load.
    if (form.msgFLX()->rows() != 51)
        state.SkipWithError("rows missing");
}
BENCHMARK(BM_LoadForm)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return talur::bench::mainWithWidgets(argc, argv);
}
