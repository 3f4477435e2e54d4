// Start-up to the shown main window, and the record panel refresh, on a project of 10,000 records.
#include "support/BenchMain.h"
#include "platform/core/Database.h"
#include "platform/core/ScriptedDialogService.h"
#include "platform/core/Services.h"
#include "platform/core/SystemInfo.h"
#include "records/DbAdmin.h"
#include "records/DbSchema.h"
#include "shell/MainWindow.h"
#include "shell/PanelTexts.h"
#include "shell/StatusPanels.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

using namespace talur;

// Records in the project; each gets one E1, one E2 and two E3 rows.
constexpr int kRecords = 10000;

// An installation with one project of kRecords records, every second one active.
class Installation {
public:
    // Builds a whole installation in a temporary folder: redirected settings, the program and
    // settings folders, the project, archive and presets databases, the stored settings folder,
    // the archive row for BENCH naming project P1, and the filled project.
    Installation() {
        // Native-format user settings go into the temporary folder; this is done first, before any
        // setting is written below.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           m_dir.filePath(QStringLiteral("config")));
        qputenv("TALUR_USER", "bench");
        sys::overrideLocale(QStringLiteral("de_DE"));
        for (const char* folder : {"PROG", "settings", "projects/P1"})
            QDir().mkpath(m_dir.filePath(QString::fromLatin1(folder)));
        DbSchema::create(m_dir.filePath(QStringLiteral("PROG/TALUR.db")), DbKind::Project);
        DbSchema::create(settings(QStringLiteral("ARCHIV.db")), DbKind::Archive);
        DbSchema::create(settings(QStringLiteral("VORGABE.db")), DbKind::Presets);
        sys::saveSetting(QStringLiteral("Extras"), QStringLiteral("Datenbankpfad"),
                         m_dir.filePath(QStringLiteral("settings")));
        Connection archive;
        archive.open(settings(QStringLiteral("ARCHIV.db")));
        DbAdmin(archive).store({QStringLiteral("BENCH"), kFrameProgram,
                                m_dir.filePath(QStringLiteral("projects")), QStringLiteral("P1"),
                                QStringLiteral("B. Ench")});
        // Filled last, once projects/P1 exists.
        fillProject(project());
    }

    QString programFolder() const { return m_dir.filePath(QStringLiteral("PROG")); }
    QString project() const { return m_dir.filePath(QStringLiteral("projects/P1/TALUR.db")); }

private:
    QString settings(const QString& name) const { return m_dir.filePath(QStringLiteral("settings/") + name); }

    // One script wrapped in BEGIN/COMMIT, so the 40,000 inserts run in a single transaction.
    static void fillProject(const QString& path) {
        DbSchema::create(path, DbKind::Project);
        Connection project;
        project.open(path);
        QString sql = QStringLiteral("BEGIN;");
        for (int id = 1; id <= kRecords; ++id) {
            // For id 7 this gives (7,'R00007','Bohrung 7',1): the key is zero-padded to five
            // digits, and id % 2 makes the odd ids, every second record, active.
            sql += QStringLiteral("INSERT INTO [E1] VALUES (%1,'R%2','Bohrung %1',%3);")
                       .arg(id)
                       .arg(id, 5, 10, QLatin1Char('0'))
                       .arg(id % 2);
            sql += QStringLiteral("INSERT INTO [E2] VALUES (%1,2,0.9,0.95,15,0.8,0.85,0.1,0.1,1.1,0.01,1,100,"
                                  "24,-10,-2,16,-1,0.1,1.1,0.1,0.4);")
                       .arg(id);
            sql += QStringLiteral("INSERT INTO [E3] VALUES (%1,1,0.2),(%1,2,0.5);").arg(id);
        }
        project.execute(sql + QStringLiteral("COMMIT;"));
    }

    QTemporaryDir m_dir;
};

// Built on first call and kept until exit, so both benchmarks share one installation and its
// set-up is never timed or repeated.
Installation& installation() {
    static Installation instance;
    return instance;
}

// Times constructing frmMAIN and load() until it reports Running; quitting and destroying run with
// the timer paused.
void StartUpToShownMainWindow(benchmark::State& state) {
    Installation& setup = installation();
    ScopedScriptedDialogs dialogs;
    for (auto _ : state) {
        auto main = std::make_unique<frmMAIN>(setup.programFolder());
        if (main->load() != StartResult::Running)
            state.SkipWithError("start-up did not run");
        benchmark::DoNotOptimize(main->isVisible());
        state.PauseTiming();
        // Quit through the menu handler, destroy the window, then process pending events, so the
        // next iteration starts without leftovers from this window.
        main->mnuBEENDEN_Click();
        main.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    // A dialog shown in any iteration fails the run, with the first dialog's text as the message.
    if (!dialogs.transcript().isEmpty())
        state.SkipWithError(qPrintable(dialogs.transcript().first().text));
}
BENCHMARK(StartUpToShownMainWindow)->Unit(benchmark::kMillisecond);

// Starts the program once outside the loop and times only refreshRecordPanel.
void RecordPanelRefresh(benchmark::State& state) {
    Installation& setup = installation();
    ScopedScriptedDialogs dialogs;
    frmMAIN main(setup.programFolder());
    if (main.load() != StartResult::Running) {
        state.SkipWithError("start-up did not run");
        return;
    }
    for (auto _ : state)
        main.refreshRecordPanel();
    // Checks what the timed refresh produced: panel 6 must read the first key R00001 followed by
    // ",...".
    if (main.stbMAIN().panel(6)->text() != QStringLiteral("R00001,..."))
        state.SkipWithError("unexpected record panel");
    // Quits after the measurement so the shared installation is left closed.
    main.mnuBEENDEN_Click();
}
BENCHMARK(RecordPanelRefresh)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return talur::bench::mainWithWidgets(argc, argv);
}
