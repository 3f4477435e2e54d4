#include "shell/StartUp.h"

#include "platform/core/DialogService.h"
#include "platform/core/ErrorRunner.h"
#include "platform/core/FileOps.h"
#include "platform/core/SystemInfo.h"
#include "platform/core/Variant.h"
#include "records/DbAdmin.h"
#include "records/DbCheck.h"
#include "records/ProjektSpeichern.h"
#include "records/ProjektStand.h"
#include "records/Komprimieren.h"
#include "records/ProjektJournal.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

namespace talur {

namespace {

const QString kLoadTitle = QStringLiteral("frmMAIN / Load");

ErrorPrefix prefixFor(int sprache) {
    return sprache == 1 ? ErrorPrefix::English : ErrorPrefix::German;
}

} // namespace

StartUp::StartUp(RunContext& context, Connection& archive, StartUpView& view)
    : m_context(context), m_archive(archive), m_view(view) {}

StartUp::~StartUp() = default;

std::unique_ptr<QLockFile> StartUp::takeLock() {
    return std::move(m_lock);
}

QString StartUp::lockFilePath(const QString& workingCopy) {
    return workingCopy + QStringLiteral(".lock");
}

QString StartUp::textFrameOnly(int sprache) {
    return sprache == 1 ? QStringLiteral("Program ") + kProgramTitle +
                              QStringLiteral(" can used only via the frame program!")
                        : QStringLiteral("Programm ") + kProgramTitle +
                              QStringLiteral(" kann nur über das Rahmenprogramm ausgeführt werden!");
}

QString StartUp::textNoProjectFolder(const QString& projekt, int sprache) {
    return sprache == 1
               ? QStringLiteral("Project directory ") + projekt + QStringLiteral(" dosn't exist!")
               : QStringLiteral("Projektsverzeichnis ") + projekt + QStringLiteral(" existiert nicht!");
}

QString StartUp::textNoTemplate(int sprache) {
    return sprache == 1
               ? QStringLiteral("The empty database ") + kProgramTitle + QStringLiteral(".db dosn't exist!") +
                     kLineBreak + QStringLiteral("Orvalis has to be installed again!")
               : QStringLiteral("Die leere Datenbank ") + kProgramTitle +
                     QStringLiteral(".db existiert nicht!") + kLineBreak +
                     QStringLiteral("Orvalis muß neu installiert werden!");
}

QString StartUp::textInterrupted(int sprache) {
    return sprache == 1 ? QStringLiteral("Program was interuped during the execution!") + kLineBreak +
                              QStringLiteral("Do you want to save the changes till the interuption?")
                        : QStringLiteral("Programm wurde während der Ausführung unterbrochen!") + kLineBreak +
                              QStringLiteral("Soll die bis zum Abbruch vorhandenen Daten gepeichert werden?");
}

QString StartUp::textAlreadyRunning(const QString& benutzer, const QString& lockFile, int sprache) {
    return sprache == 1
               ? QStringLiteral("Program ") + kProgramTitle +
                     QStringLiteral(" is already running for the user ") + benutzer + QStringLiteral("!") +
                     kLineBreak +
                     QStringLiteral(
                         "Please use the running program; a second start would destroy its working "
                         "copy.") +
                     kLineBreak + QStringLiteral("(Lock file: ") + lockFile + QStringLiteral(")")
               : QStringLiteral("Programm ") + kProgramTitle +
                     QStringLiteral(" läuft bereits für den Benutzer ") + benutzer + QStringLiteral("!") +
                     kLineBreak +
                     QStringLiteral("Bitte das laufende Programm verwenden; ein zweiter Start würde dessen "
                                    "Arbeitskopie zerstören.") +
                     kLineBreak + QStringLiteral("(Sperrdatei: ") + lockFile + QStringLiteral(")");
}

QString StartUp::textNoLock(const QString& lockFile, int sprache) {
    return sprache == 1 ? QStringLiteral("The lock file ") + lockFile + QStringLiteral(" cannot be created!")
                        : QStringLiteral("Die Sperrdatei ") + lockFile +
                              QStringLiteral(" kann nicht angelegt werden!");
}

QString StartUp::textDamagedWorkingCopy(const QString& workingCopy, const DbProblem& problem,
                                        const QString& aside, const QString& projekt, int sprache) {
    return sprache == 1
               ? QStringLiteral("The working copy ") + workingCopy +
                     QStringLiteral(" of the interrupted run is damaged and cannot be taken over.") +
                     kLineBreak + DbCheck::describe(problem, sprache) + kLineBreak +
                     QStringLiteral("It was moved aside as ") + aside +
                     QStringLiteral("; the program starts with the data of project ") + projekt +
                     QStringLiteral(".")
               : QStringLiteral("Die Arbeitskopie ") + workingCopy +
                     QStringLiteral(" der unterbrochenen Ausführung ist beschädigt und kann nicht übernommen "
                                    "werden.") +
                     kLineBreak + DbCheck::describe(problem, sprache) + kLineBreak +
                     QStringLiteral("Sie wurde unter dem Namen ") + aside +
                     QStringLiteral(" beiseitegelegt; das Programm beginnt mit den Daten des Projekts ") +
                     projekt + QStringLiteral(".");
}

StartResult StartUp::run() {
    sys::switchOffWarningBeep();
    takeLocale();
    const int sprache = m_context.SPRACHE();
    m_view.applyLanguage(sprache);
    ErrorRunner runner(kLoadTitle, prefixFor(sprache));

    if (m_context.isStandalone()) {
        takeStandaloneProject();
    } else if (const StartResult result = takeFrameProject(runner); result != StartResult::Running) {
        return result;
    }

    // The project database is checked before anything is written, so a refused start leaves the
    // ADMIN row and the working copy as they were.
    const QString project = m_context.projectDatabasePath();
    ProjektJournal::rollBack(project); // what a writer killed half-way left would refuse every start
    if (const DbProblem problem = DbCheck::check(project, DbKind::Project))
        return refuse(DbCheck::message(project, DbKind::Project, problem, sprache));
    if (const StartResult result = takeRunLock(runner); result != StartResult::Running)
        return result;
    removeLeftovers();
    if (!m_context.isStandalone() && !runner.step([&] {
            DbAdmin(m_archive).writeProg(m_context.BENUTZER(), kProgramTitle);
            m_progWritten = true;
        }))
        return abort();

    m_view.showContext(contextPanels(m_context));
    if (const StartResult result = prepareWorkingCopy(runner); result != StartResult::Running)
        return result;
    // Kept changes are not in the project yet: closing must offer to save them.
    m_view.setChanged(m_keptWorkingCopy);
    if (!openWorkingCopy())
        return StartResult::Refused;
    if (!runner.step([&] { m_view.refreshRecordPanel(); }))
        return abort();
    m_view.showMainWindow();
    return StartResult::Running;
}

// The settings databases, the user's ADMIN row and the checks of the project folder and the empty
// database. Running means the run context holds the user's project.
StartResult StartUp::takeFrameProject(ErrorRunner& runner) {
    const int sprache = m_context.SPRACHE();
    const QString archive = m_context.archivePath();
    if (!runner.step([&] {
            DbCheck::require(archive, DbKind::Archive, sprache);
            m_archive.open(archive);
        }))
        return abort();
    const QString presets = m_context.presetsPath();
    if (!runner.step([&] {
            DbCheck::require(presets, DbKind::Presets, sprache);
            // The frame program's file: this program only reads the import presets.
            m_context.cnnX_V.openReadOnly(presets);
        }))
        return abort();
    bool hasRow = false;
    if (!readAdminRow(runner, hasRow))
        return abort();
    if (!hasRow)
        return refuse(textFrameOnly(sprache));
    return checksPass() ? StartResult::Running : StartResult::Refused;
}

void StartUp::takeLocale() {
    const sys::LocaleInfo locale = sys::systemLocale();
    m_context.setLanguage(sys::languageCode(locale.language), locale.decimalSeparator);
    if (!locale.decimalSeparator.isEmpty())
        regionalSettings().decimalSeparator = locale.decimalSeparator.at(0);
}

void StartUp::takeStandaloneProject() {
    m_context.setProject(files::parentFolder(m_context.programFolder()), kStandaloneProject,
                         m_context.BENUTZER());
}

// Each part is a step of its own, so a missing archive is reported at the query and at the row test
// too; a failed row test counts as no row.
bool StartUp::readAdminRow(ErrorRunner& runner, bool& hasRow) {
    Recordset rs;
    if (!runner.step([&] { rs.open(DbAdmin::selectRow(m_context.BENUTZER()), m_archive); }))
        return false;
    if (!runner.step([&] { hasRow = !rs.eof(); }))
        return false;
    if (!hasRow)
        return true;
    return runner.step([&] {
        const AdminRow row = DbAdmin::fromCurrent(rs);
        m_previousProg = row.PROG;
        m_context.setProject(row.PROJEKTSPFAD, row.PROJEKT, row.BEARBEITER);
        rs.close();
    });
}

bool StartUp::checksPass() {
    const int sprache = m_context.SPRACHE();
    const QString projekt = m_context.PROJEKT();
    if (projekt.isEmpty() || !files::folderExists(files::join(m_context.PROJEKTSPFAD(), projekt))) {
        refuse(textNoProjectFolder(projekt, sprache));
        return false;
    }
    if (!files::fileExists(m_context.templateDatabasePath())) {
        refuse(textNoTemplate(sprache));
        return false;
    }
    return true;
}

// One run per user: a second start would take the working copy from under the first. A lock whose
// program no longer runs is taken over.
StartResult StartUp::takeRunLock(ErrorRunner& runner) {
    QString workingCopy;
    if (!runner.step([&] { workingCopy = m_context.XMDBPFAD(); }))
        return abort();
    if (workingCopy.isEmpty())
        return StartResult::Running; // reported; the working copy step fails in turn
    const QString path = lockFilePath(workingCopy);
    auto lock = std::make_unique<QLockFile>(path);
    lock->setStaleLockTime(0); // a run may last for days: only a dead process makes a lock stale
    if (lock->tryLock(0)) {
        m_lock = std::move(lock);
        return StartResult::Running;
    }
    const int sprache = m_context.SPRACHE();
    return refuse(lock->error() == QLockFile::LockFailedError
                      ? textAlreadyRunning(m_context.BENUTZER(), path, sprache)
                      : textNoLock(path, sprache));
}

// Temporary files of copies and compactions that a killed run left beside the project and the working
// copy. Only what no running copy holds goes; this user's own run is the one holding the lock, so no
// compaction of this user runs and its whole temporary file is a leftover too.
void StartUp::removeLeftovers() {
    try {
        files::removeCopyLeftovers(m_context.projectDatabasePath());
        const QString workingCopy = m_context.XMDBPFAD();
        if (workingCopy.isEmpty())
            return;
        files::removeCopyLeftovers(workingCopy);
        ProjektSpeichern::resteEntfernen(workingCopy);
        const QString compacted = Komprimieren::tempPath(workingCopy);
        files::removeCopyLeftovers(compacted);
        for (const QString& suffix : {QString(), QStringLiteral("-journal")})
            QFile::remove(compacted + suffix);
    } catch (const RunError&) {
        // Tidying up never stops a start.
    }
}

// A working copy that is already there was left by a run that ended without closing.
StartResult StartUp::prepareWorkingCopy(ErrorRunner& runner) {
    QString workingCopy;
    if (!runner.step([&] { workingCopy = m_context.XMDBPFAD(); }))
        return abort();
    if (workingCopy.isEmpty())
        return StartResult::Running;
    const KeptCopy kept = files::fileExists(workingCopy) ? checkKeptCopy(workingCopy) : KeptCopy::None;
    if (kept == KeptCopy::Stuck)
        return StartResult::Refused;
    bool copy = true;
    if (kept == KeptCopy::Usable) {
        const MsgAnswer answer = dialogs().message(textInterrupted(m_context.SPRACHE()), MsgButtons::YesNo,
                                                   MsgIcon::Question, kProgramTitle);
        copy = answer != MsgAnswer::Yes;
        m_keptWorkingCopy = !copy;
    }
    if (!copy) {
        // The user's own file, whatever mode an older run gave it.
        QFile::setPermissions(workingCopy, QFile::permissions(workingCopy) | QFile::WriteOwner);
        return StartResult::Running;
    }
    if (!runner.step([&] {
            ProjektSpeichern::arbeitskopieNehmen(m_context);
            m_copiedWorkingCopy = true;
        }))
        return abort();
    return StartResult::Running;
}

// Whether the working copy of an interrupted run can be offered. A damaged one is moved aside under a
// name with the date and time, never deleted, and the run starts from the project database.
StartUp::KeptCopy StartUp::checkKeptCopy(const QString& workingCopy) {
    try {
        // Opening it rolls back what the killed run left half-written.
        Connection recover;
        recover.open(workingCopy);
    } catch (const RunError&) {
        // DbCheck tells what is wrong.
    }
    const DbProblem problem = DbCheck::check(workingCopy, DbKind::Project);
    if (!problem)
        return KeptCopy::Usable;
    const QFileInfo info(workingCopy);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    QString aside;
    for (int n = 1; aside.isEmpty() || files::fileExists(aside); ++n)
        aside = info.absolutePath() + u'/' + info.completeBaseName() + QStringLiteral("_damaged_") + stamp +
                (n > 1 ? QStringLiteral("_%1").arg(n) : QString()) + u'.' + info.suffix();
    try {
        files::moveFile(workingCopy, aside);
    } catch (const RunError& error) {
        // Copying over it would destroy it: it stays, and so does the refusal until it is moved.
        refuse(DbCheck::message(workingCopy, DbKind::Project, problem, m_context.SPRACHE()) + kLineBreak +
               error.description());
        return KeptCopy::Stuck;
    }
    // The engine's files belong to the damaged copy: beside a fresh copy they would be taken for its own.
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        if (QFile::exists(workingCopy + QLatin1String(suffix)))
            QFile::rename(workingCopy + QLatin1String(suffix), aside + QLatin1String(suffix));
    dialogs().message(
        textDamagedWorkingCopy(workingCopy, problem, aside, m_context.PROJEKT(), m_context.SPRACHE()),
        MsgButtons::Ok, MsgIcon::Exclamation, kProgramTitle);
    return KeptCopy::MovedAside;
}

bool StartUp::openWorkingCopy() {
    const int sprache = m_context.SPRACHE();
    QString workingCopy;
    try {
        workingCopy = m_context.XMDBPFAD();
        if (const DbProblem problem = DbCheck::check(workingCopy, DbKind::Project)) {
            refuse(DbCheck::message(workingCopy, DbKind::Project, problem, sprache));
            return false;
        }
        m_context.cnnX.open(workingCopy);
        // Rows are stored one update at a time; Save flushes the copy back into the project.
        m_context.cnnX.setDiskSync(false);
    } catch (const RunError& error) {
        refuse(error.description());
        return false;
    }
    return true;
}

StartResult StartUp::refuse(const QString& text) {
    dialogs().message(text, MsgButtons::Ok, MsgIcon::Exclamation, kProgramTitle);
    rollBack();
    return StartResult::Refused;
}

StartResult StartUp::abort() {
    rollBack();
    return StartResult::Aborted;
}

// Undoes what this start wrote: the fresh working copy and the PROG hand-shake; gives up the lock.
void StartUp::rollBack() {
    ErrorRunner runner(kLoadTitle, prefixFor(m_context.SPRACHE()));
    m_context.cnnX.close();
    if (m_copiedWorkingCopy)
        runner.step([&] {
            ProjektStand::verwerfen(m_context.XMDBPFAD());
            files::deleteFile(m_context.XMDBPFAD());
        });
    if (m_progWritten)
        runner.step([&] { DbAdmin(m_archive).writeProg(m_context.BENUTZER(), m_previousProg); });
    m_progWritten = false;
    m_copiedWorkingCopy = false;
    m_context.cnnX_V.close();
    m_archive.close();
    m_lock.reset();
}

} // namespace talur
