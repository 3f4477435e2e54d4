// Save that merges: two users each changed 1,000 of a project's 2,000 records, the other one saved first.
#include "support/BenchMain.h"
#include "platform/core/Database.h"
#include "platform/core/ScriptedDialogService.h"
#include "records/DbSchema.h"
#include "records/ProjektSpeichern.h"
#include "records/RunContext.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <stdexcept>

using namespace talur;

namespace {

// 2,000 records with the rows a record has after its first evaluation.
void createProject(const QString& path) {
    // An empty file is created first and then opened; if it cannot be created, this throws and no
    // connection is tried.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot create the database");
    file.close();
    Connection c;
    c.open(path);
    c.execute(DbSchema::sql(DbKind::Project));
    // A recursive CTE yielding i = 1 … 2000, put in front of each INSERT so one statement fills a
    // table for every record.
    const QString n = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<2000) ");
    // One transaction for the whole fill, closed by the COMMIT below.
    c.execute(QStringLiteral("BEGIN"));
    // KEN is the number padded to five digits, e.g. K00042 for record 42; AKT 0 leaves every
    // record inactive.
    c.execute(n + QStringLiteral("INSERT INTO [E1] SELECT i, printf('K%05d', i), 'Kommentar', 0 FROM n"));
    c.execute(n + QStringLiteral("INSERT INTO [E2] ([ID],[A1],[C1S],[C1],[A2],[N]) SELECT i, 0.01, 0.5, 0.6, 0.1, 100 FROM n"));
    // Two E3 rows per record (k = 0 and 1, SIV 0 and 0.1), 4,000 rows in all.
    c.execute(n + QStringLiteral("INSERT INTO [E3] SELECT i, k, 0.1*k FROM n, (SELECT 0 AS k UNION SELECT 1)"));
    c.execute(n + QStringLiteral("INSERT INTO [A1] SELECT i, 0, 1, 0 FROM n"));
    // Nine G0 rows per record, IDOBJEKT 11 to 19, 18,000 rows in all.
    c.execute(n + QStringLiteral("INSERT INTO [G0] ([ID],[IDOBJEKT],[XMIN],[XMAX]) SELECT i, 10+k, 0, 1 FROM n, "
                                 "(SELECT 1 AS k UNION SELECT 2 UNION SELECT 3 UNION SELECT 4 UNION SELECT 5 UNION "
                                 "SELECT 6 UNION SELECT 7 UNION SELECT 8 UNION SELECT 9)"));
    c.execute(QStringLiteral("COMMIT"));
}

struct User {
    User(const QString& root, const char* name) : user(name) {
        // use() runs first, so TALUR_USER already names this user while the working copy is taken.
        use();
        context.setProgramFolder(root + QStringLiteral("/PROG"));
        context.setProject(root + QStringLiteral("/projects"), QStringLiteral("P1"), QStringLiteral("B"));
        ProjektSpeichern::arbeitskopieNehmen(context);
        context.cnnX.open(context.XMDBPFAD());
        context.cnnX.setDiskSync(false);
    }
    // qputenv sets one variable for the whole process, so it has to be called again before each
    // save to say whose save it is.
    void use() const { qputenv("TALUR_USER", user); }
    const char* user;
    RunContext context;
};

void BM_SaveMerging1000EachSide(benchmark::State& state) {
    ScopedScriptedDialogs dialogs;
    for (auto _ : state) {
        // Setup is untimed: each iteration builds a new folder and project, so every timed save
        // starts from the same state.
        state.PauseTiming();
        QTemporaryDir dir;
        QDir().mkpath(dir.filePath(QStringLiteral("PROG")));
        QDir().mkpath(dir.filePath(QStringLiteral("projects/P1")));
        createProject(dir.filePath(QStringLiteral("projects/P1/TALUR.db")));
        auto anna = std::make_unique<User>(dir.path(), "anna");
        auto bert = std::make_unique<User>(dir.path(), "bert");
        // Bert changes records 1 to 1000 on his copy and saves first; Anna then changes 1001 to
        // 2000 on hers, so her save has to bring in his changes.
        bert->context.cnnX.execute(QStringLiteral("UPDATE [E2] SET [A1]=0.02 WHERE [ID]<=1000"));
        bert->use();
        ProjektSpeichern(bert->context, QStringLiteral("Speichern")).ausfuehren();
        anna->context.cnnX.execute(QStringLiteral("UPDATE [E2] SET [A1]=0.03 WHERE [ID]>1000"));
        anna->use();
        // Cleared here, so the transcript counts only the dialogs of Anna's save.
        dialogs.clearTranscript();
        state.ResumeTiming();
        if (ProjektSpeichern(anna->context, QStringLiteral("Speichern")).ausfuehren() !=
                ProjektSpeichern::Ergebnis::Gespeichert ||
            dialogs.transcript().size() != 1) // the report of Bert's 1,000 records, and no question
            state.SkipWithError("merge failed");
        // The users are destroyed with the clock stopped, and before dir, which removes the folder
        // when the iteration ends.
        state.PauseTiming();
        anna.reset();
        bert.reset();
        state.ResumeTiming();
    }
}
// A fixed five iterations, since each one rebuilds a 2,000-record project.
BENCHMARK(BM_SaveMerging1000EachSide)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    return talur::bench::mainWithWidgets(argc, argv);
}
