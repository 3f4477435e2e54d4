#include "app/batch/BatchProject.h"

#include "platform/core/DbProbe.h"
#include "platform/core/DbSupport.h"
#include "platform/core/FileOps.h"
#include "platform/core/SystemInfo.h"
#include "records/DbSchema.h"
#include "records/ProjektJournal.h"
#include "app/batch/BadValue.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace talur::batch {

namespace {

// What keeps the file from being read as a TALUR database by the command; empty when nothing does. The
// columns are those the schema gives the tables, so that no read fails half-way for a missing one.
QString missingTables(Connection& connection, const QStringList& tables) {
    for (const TableLayout& table : DbSchema::tables(DbKind::Project)) {
        if (!tables.contains(table.name))
            continue;
        if (table.optional && !connection.hasTable(table.name))
            continue; // its readers take a missing table as empty
        if (!connection.hasTable(table.name))
            return QStringLiteral("it has no table %1").arg(table.name);
        const QStringList present = connection.columnNames(table.name);
        for (const QString& column : table.columns)
            if (!present.contains(column, Qt::CaseInsensitive))
                return QStringLiteral("table %1 has no column %2").arg(table.name, column);
    }
    return {};
}

// The error number of a box's text ("VB-Fehler: 13\n..."), 0 when it has none.
int boxErrorNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^VB-(?:Fehler|Error): (-?\\d+)"));
    const auto match = number.match(text);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

std::filesystem::path fsPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

bool isLockedMessage(const QString& text) {
    return text.contains(QLatin1String("locked"), Qt::CaseInsensitive);
}

// Which file stands at the path: a Save renames a new file over the project.
QString fileIdentity(const QString& path) {
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return QStringLiteral("%1:%2:%3:%4")
        .arg(quint64(st.st_dev))
        .arg(quint64(st.st_ino))
        .arg(qint64(st.st_mtim.tv_sec))
        .arg(qint64(st.st_mtim.tv_nsec));
#else
    const QFileInfo info(path);
    return QString::number(info.size()) + u':' + info.lastModified().toString(Qt::ISODateWithMs);
#endif
}

// Copies the project into the working copy. A copy that met another program's lock, or a file that a
// Save replaced while it was read (a network share may then fail the read), is tried again within the
// short wait; the last error stands after that.
void copyProject(const QString& db, const QString& workingCopy) {
    const QDeadlineTimer deadline(kBusyWaitMs);
    for (;;) {
        const QString before = fileIdentity(db);
        try {
            files::copyDatabase(db, workingCopy, files::TargetMode::Scratch);
            return;
        } catch (const RunError& e) {
            const bool again = isLockedMessage(e.description()) || fileIdentity(db) != before;
            if (!again || deadline.hasExpired())
                throw;
        }
        QThread::msleep(50);
    }
}

} // namespace

std::string oneLine(const QString& text) {
    QString line;
    line.reserve(text.size());
    // One line, and nothing that a terminal would act on: other control characters are written as \xNN.
    for (const QChar c : text) {
        if (c == u'\n')
            line += u' ';
        else if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            line += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            line += c;
    }
    return line.toStdString();
}

int fail(std::ostream& err, int status, const QString& text) {
    err << "talur-batch: " << oneLine(text) << '\n';
    return status;
}

const QStringList& curveTables() {
    static const QStringList tables{QStringLiteral("E1"), QStringLiteral("E2"), QStringLiteral("E3")};
    return tables;
}

const QStringList& pageTables() {
    static const QStringList tables =
        curveTables() + QStringList{QStringLiteral("A1"), QStringLiteral("G0"), QStringLiteral("V1"),
                                    QStringLiteral("V2")};
    return tables;
}

const QStringList& pointTables() {
    static const QStringList tables = curveTables() + QStringList{QStringLiteral("V1"), QStringLiteral("V2")};
    return tables;
}

int noMeasuredPoints(int32_t id, std::ostream& err) {
    return fail(err, kUnknownRecord, QStringLiteral("record with ID %1 has no measured points (table V1)").arg(id));
}

bool isErrorBox(const DialogRecord& box) {
    return boxErrorNumber(box.text) != 0;
}

int refuseOutputOverDatabase(const QString& db, const QString& out, std::ostream& err) {
    std::error_code ec;
    if (out.isEmpty() || !std::filesystem::equivalent(fsPath(db), fsPath(out), ec) || ec)
        return kSuccess;
    return fail(
        err, kBadArguments,
        QStringLiteral("--out %1 is the database given with --db; the output would replace it").arg(out));
}

QStringList CollectedDialogs::texts() const {
    QStringList list;
    for (const DialogRecord& box : transcript())
        list << box.text;
    return list;
}

BatchProject::BatchProject() : m_savedSettings(regionalSettings()) {
    const sys::LocaleInfo locale = sys::systemLocale();
    m_context.setLanguage(sys::languageCode(locale.language), locale.decimalSeparator);
    if (!locale.decimalSeparator.isEmpty())
        regionalSettings().decimalSeparator = locale.decimalSeparator.at(0);
}

BatchProject::~BatchProject() {
    m_context.cnnX.close();
    regionalSettings() = m_savedSettings;
}

int BatchProject::open(const RecordArgs& args, const QStringList& tables, std::ostream& err) {
    m_db = args.db;
    m_tables = tables;
    // A writer killed half-way left its journal: nothing reads the file until it is rolled back.
    ProjektJournal::rollBack(args.db, kBusyWaitMs);
    // The file is looked at first, with a short wait only: a batch run in a loop must not hang on a
    // project that someone is saving, and must say why it cannot read a file.
    const db::ReadProbe probe = db::probeRead(args.db, kBusyWaitMs);
    switch (probe.state) {
    case db::ReadProbe::State::Readable:
        break;
    case db::ReadProbe::State::Missing:
        return fail(err, kFileProblem, QStringLiteral("no such file: %1").arg(args.db));
    case db::ReadProbe::State::NoPermission:
        return fail(err, kFileProblem, QStringLiteral("cannot read %1: permission denied").arg(args.db));
    case db::ReadProbe::State::Busy:
        return fail(
            err, kFileProblem,
            QStringLiteral("%1 is in use by another program (the database is locked); try again when it is "
                           "free")
                .arg(args.db));
    case db::ReadProbe::State::NotADatabase:
        return fail(err, kFileProblem,
                    QStringLiteral("%1 is not a TALUR database: %2").arg(args.db, probe.detail));
    case db::ReadProbe::State::Failed:
        return fail(err, kFileProblem, QStringLiteral("cannot read %1: %2").arg(args.db, probe.detail));
    }
    if (!m_folder.isValid())
        return fail(err, kFileProblem,
                    QStringLiteral("cannot create a temporary folder in %1").arg(QDir::tempPath()));
    const QString workingCopy = m_folder.filePath(QStringLiteral("TALUR.db"));
    try {
        copyProject(args.db, workingCopy);
        m_context.cnnX.open(workingCopy);
        // A throw-away copy: nothing on it needs to survive a power failure or a crash, so its rollback
        // journal stays in memory instead of being made and removed on disk for every write.
        m_context.cnnX.setDiskSync(false);
        m_context.cnnX.execute(QStringLiteral("PRAGMA journal_mode=MEMORY"));
    } catch (const RunError& e) {
        if (e.description().contains(QLatin1String("disk is full"), Qt::CaseInsensitive) ||
            e.description().contains(QLatin1String("No space left"), Qt::CaseInsensitive))
            return fail(err, kFileProblem,
                        QStringLiteral("no space left in the temporary folder %1 for a working copy of %2")
                            .arg(QDir::tempPath(), args.db));
        if (isLockedMessage(e.description()))
            return fail(
                err, kFileProblem,
                QStringLiteral("%1 is in use by another program (the database is locked)").arg(args.db));
        if (e.number() == err::PermissionDenied || e.number() == err::PathFileAccess ||
            e.number() == err::PathNotFound)
            return fail(err, kFileProblem,
                        QStringLiteral("cannot make a working copy of %1: %2").arg(args.db, e.description()));
        return fail(err, kFileProblem,
                    QStringLiteral("%1 is not a TALUR database: %2").arg(args.db, e.description()));
    }
    const QString missing = missingTables(m_context.cnnX, tables);
    if (!missing.isEmpty())
        return fail(err, kFileProblem,
                    QStringLiteral("%1 is not a TALUR database: %2").arg(args.db, missing));
    // The project is the folder of the database, as in an installation; the page header names it.
    const QDir projectFolder = QFileInfo(args.db).absoluteDir();
    m_context.setProject(QFileInfo(projectFolder.absolutePath()).absolutePath(), projectFolder.dirName(),
                         m_context.BENUTZER());
    return kSuccess;
}

int BatchProject::findRecord(const RecordArgs& args, int32_t& id, std::ostream& err) {
    id = args.id.value_or(0);
    if (!args.record)
        return checkValues(id, err);
    const auto found = findRecordKey(m_context.cnnX, *args.record);
    if (!found)
        return fail(err, kUnknownRecord, QStringLiteral("no record '%1' in %2").arg(*args.record, m_db));
    id = *found;
    return checkValues(id, err);
}

// Every value is checked as stored, the same in every locale, before anything is read: a value that a read
// passed over would leave a result that looks complete.
int BatchProject::checkValues(int32_t id, std::ostream& err) {
    if (const QString bad = findUnreadableValue(m_context.cnnX, m_tables, id); !bad.isEmpty())
        return fail(err, kComputationFailed, QStringLiteral("a stored value cannot be read: ") + bad);
    return kSuccess;
}

int BatchProject::readRecord(const RecordArgs& args, int32_t& id, RecordInputs& inputs, std::ostream& err) {
    CollectedDialogs dialogs;
    if (const int status = findRecord(args, id, err); status != kSuccess)
        return status;
    return loadStatus(loadRecordInputs(m_context, id, inputs), id, dialogs, err);
}

int BatchProject::loadStatus(LoadStatus status, int32_t id, const CollectedDialogs& dialogs,
                             std::ostream& err) {
    switch (status) {
    case LoadStatus::Loaded:
        return kSuccess;
    case LoadStatus::NoRecord:
        return fail(err, kUnknownRecord, QStringLiteral("no record with ID %1 in %2").arg(id).arg(m_db));
    case LoadStatus::NoParameters:
        return fail(err, kUnknownRecord,
                    QStringLiteral("record with ID %1 has no parameters (table E2)").arg(id));
    case LoadStatus::TransferFailed:
        break;
    }
    const auto& boxes = dialogs.transcript();
    if (boxes.isEmpty())
        return fail(err, kComputationFailed, QStringLiteral("reading the record failed"));
    const DialogRecord& last = boxes.last();
    return fail(err, kComputationFailed, last.text + badValue(boxErrorNumber(last.text), id));
}

int BatchProject::boxStatus(const QList<DialogRecord>& boxes, int32_t id, bool writeMessages,
                            std::ostream& err) {
    const DialogRecord* firstError = nullptr;
    QStringList written;
    for (const DialogRecord& box : boxes) {
        if (isErrorBox(box)) {
            if (!firstError)
                firstError = &box;
        } else if (writeMessages && !written.contains(box.text)) {
            written << box.text;
            err << "talur-batch: message: " << oneLine(box.text) << '\n';
        }
    }
    if (!firstError)
        return kSuccess;
    return fail(err, kComputationFailed,
                firstError->title + QStringLiteral(": ") + firstError->text +
                    badValue(boxErrorNumber(firstError->text), id));
}

int BatchProject::errorStatus(const RunError& error, int32_t id, std::ostream& err) {
    return fail(err, kComputationFailed,
                QStringLiteral("error %1: %2").arg(error.number()).arg(error.description()) +
                    badValue(error.number(), id));
}

namespace {

bool isWriteFailure(const DialogRecord& box) {
    return box.text.endsWith(QLatin1String(" gespeichert werden!")) &&
           (box.text.contains(QLatin1String(" kann nicht in die Spalte ")) ||
            box.text.startsWith(QLatin1String("Werte können nicht in Spalte ")));
}

} // namespace

int BatchProject::writeStatus(const QList<DialogRecord>& boxes, std::ostream& err) {
    const auto failed = std::find_if(boxes.begin(), boxes.end(), isWriteFailure);
    if (failed == boxes.end())
        return kSuccess;
    const QString folder = QFileInfo(m_context.cnnX.path()).absolutePath();
    if (db::diskFullFailures() > 0)
        return fail(err, kFileProblem,
                    QStringLiteral("no space left in the temporary folder %1 for the working copy (%2); "
                                   "nothing written")
                        .arg(folder, failed->text));
    return fail(err, kFileProblem,
                QStringLiteral("the working copy in %1 could not be written (%2); nothing written")
                    .arg(folder, failed->text));
}

QString BatchProject::badValue(int number, int32_t id) {
    if (!m_context.cnnX.isOpen())
        return {};
    const QString found = findBadValue(m_context.cnnX, m_tables, id, number);
    return found.isEmpty() ? QString() : QStringLiteral(" (") + found + QLatin1Char(')');
}

} // namespace talur::batch
