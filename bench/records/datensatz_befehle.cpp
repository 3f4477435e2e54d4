// Record commands: the selection dialog over 10,000 records (open, and OK with every entry changed), Save
// of a 50 MB working copy over the project database (beside the bare copy it is built on, and what it adds:
// the project's state and the base for a later merge), and compaction of a 50 MB working copy.
#include "support/BenchMain.h"
#include "records/DbSchema.h"
#include "platform/core/Database.h"
#include "platform/core/FileOps.h"
#include "platform/core/ScriptedDialogService.h"
#include "platform/core/Services.h"
#include "records/Komprimieren.h"
#include "records/ProjektSpeichern.h"
#include "records/ProjektStand.h"
#include "records/RecordCommands.h"
#include "records/RunContext.h"
#include "records/frmAUSWAHL.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <stdexcept>

using namespace talur;

namespace {

void createProject(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot create the database");
    file.close();
    Connection c;
    c.open(path);
    c.execute(DbSchema::sql(DbKind::Project));
}

// An installation with a working copy and a project folder; records and filling as each benchmark needs.
struct Installation {
    Installation() {
        qputenv("TALUR_USER", "bench");
        QDir().mkpath(dir.filePath(QStringLiteral("PROG")));
        QDir().mkpath(dir.filePath(QStringLiteral("projects/P1")));
        context.setProgramFolder(dir.filePath(QStringLiteral("PROG")));
        context.setProject(dir.filePath(QStringLiteral("projects")), QStringLiteral("P1"),
                           QStringLiteral("B"));
        createProject(context.projectDatabasePath());
        ProjektSpeichern::arbeitskopieNehmen(context);
        context.cnnX.open(context.XMDBPFAD());
        context.cnnX.setDiskSync(false); // as start-up opens the working copy
    }
    void addRecords(int count) {
        context.cnnX.execute(
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<%1) "
                "INSERT INTO [E1] ([ID],[KEN],[KOM],[AKT]) "
                "SELECT i, printf('K%05d', (i*7919) % 100000), 'Kommentar ' || i, i % 50 = 0 FROM n")
                .arg(count));
    }
    // A 50 MB working copy: 20 MB of rows kept, 30 MB freed again, so compaction has work to do.
    void fillFiftyMegabytes() {
        context.cnnX.execute(
            QStringLiteral("CREATE TABLE [BLEIBT] ([B] BLOB); CREATE TABLE [WEG] ([B] BLOB)"));
        context.cnnX.execute(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n "
                           "WHERE i<200) INSERT INTO [BLEIBT] SELECT randomblob(100000) FROM n"));
        context.cnnX.execute(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n "
                           "WHERE i<300) INSERT INTO [WEG] SELECT randomblob(100000) FROM n"));
        context.cnnX.execute(QStringLiteral("DELETE FROM [WEG]"));
    }
    RecordHooks hooks() {
        RecordHooks h;
        h.showSelection = [](const QString&) { return QStringLiteral("OK"); };
        h.refreshRecordPanel = [] {};
        h.setChanged = [](bool) {};
        h.openForm = [](int32_t) {};
        h.showHelp = [] {};
        h.caption = [](const QString& item) { return item; };
        return h;
    }
    QTemporaryDir dir;
    RunContext context;
    ScopedScriptedDialogs dialogs;
};

void BM_SelectionDialogOpen(benchmark::State& state) {
    Installation inst;
    inst.addRecords(10000);
    const QRect owner(0, 0, 1366, 700);
    for (auto _ : state) {
        frmAUSWAHL dialog(inst.context.cnnX, QStringLiteral("L"), 3, owner);
        benchmark::DoNotOptimize(dialog.lstKEN());
    }
    state.counters["records"] = 10000;
}
BENCHMARK(BM_SelectionDialogOpen)->Unit(benchmark::kMillisecond);

// OK after the user changed every entry: 10,000 rows written.
void BM_SelectionDialogOkAllChanged(benchmark::State& state) {
    Installation inst;
    inst.addRecords(10000);
    const QRect owner(0, 0, 1366, 700);
    for (auto _ : state) {
        state.PauseTiming();
        auto dialog = std::make_unique<frmAUSWAHL>(inst.context.cnnX, QStringLiteral("L"), 3, owner);
        for (int i = 0; i < int(dialog->auswahl().entries().size()); ++i)
            dialog->auswahl().click(i, !dialog->auswahl().entries()[size_t(i)].selected);
        state.ResumeTiming();
        dialog->cmdOK_Click();
        state.PauseTiming();
        dialog.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SelectionDialogOkAllChanged)->Unit(benchmark::kMillisecond);

void BM_Save50MB(benchmark::State& state) {
    Installation inst;
    inst.fillFiftyMegabytes();
    const int64_t bytes = files::fileSize(inst.context.XMDBPFAD());
    RecordCommands commands(inst.context, inst.hooks());
    for (auto _ : state) {
        inst.dialogs.queueAnswer(MsgAnswer::No); // the size question: no compaction
        if (!commands.save())
            state.SkipWithError("save failed");
    }
    state.counters["MB"] = double(bytes) / 1e6;
}
BENCHMARK(BM_Save50MB)->Unit(benchmark::kMillisecond)->Iterations(5);

// What Save was before it knew about other users: the bare copy over the project database.
void BM_CopyOnly50MB(benchmark::State& state) {
    Installation inst;
    inst.fillFiftyMegabytes();
    for (auto _ : state)
        files::copyDatabase(inst.context.XMDBPFAD(), inst.context.projectDatabasePath());
}
BENCHMARK(BM_CopyOnly50MB)->Unit(benchmark::kMillisecond)->Iterations(5);

// What Save adds when nobody else saved: the project's state read twice and the base kept beside the
// working copy.
void BM_SaveStateAndBase50MB(benchmark::State& state) {
    Installation inst;
    inst.fillFiftyMegabytes();
    const QString project = inst.context.projectDatabasePath();
    const QString workingCopy = inst.context.XMDBPFAD();
    for (auto _ : state) {
        const ProjektStand before = ProjektStand::lesen(project);
        benchmark::DoNotOptimize(ProjektStand::gemerkt(workingCopy));
        ProjektStand::festhalten(ProjektStand::lesen(project), workingCopy);
        benchmark::DoNotOptimize(before);
    }
}
BENCHMARK(BM_SaveStateAndBase50MB)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_Compact50MB(benchmark::State& state) {
    Installation inst;
    double before = 0;
    double after = 0;
    for (auto _ : state) {
        state.PauseTiming();
        inst.context.cnnX.close();
        files::deleteFile(inst.context.XMDBPFAD());
        createProject(inst.context.XMDBPFAD());
        inst.context.cnnX.open(inst.context.XMDBPFAD());
        inst.fillFiftyMegabytes();
        before = double(files::fileSize(inst.context.XMDBPFAD())) / 1e6;
        state.ResumeTiming();
        if (!Komprimieren(inst.context, QStringLiteral("Komprimieren")).run())
            state.SkipWithError("compaction failed");
        state.PauseTiming();
        after = double(files::fileSize(inst.context.XMDBPFAD())) / 1e6;
        state.ResumeTiming();
    }
    state.counters["MB_before"] = before;
    state.counters["MB_after"] = after;
}
BENCHMARK(BM_Compact50MB)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    return talur::bench::mainWithWidgets(argc, argv);
}
