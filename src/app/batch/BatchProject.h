#pragma once
// What every batch command over a record shares: exit statuses, one-line errors, a working copy of the
// project database in a temporary folder (the file given is never written), the locale of the run,
// collected message boxes and the rule that turns them into an exit status, and finding the record.
#include "curves/io/RecordInputs.h"
#include "platform/core/RunError.h"
#include "platform/core/ScriptedDialogService.h"
#include "platform/core/Variant.h"
#include "records/RunContext.h"
#include "app/batch/BatchArgs.h"
#include "app/batch/BatchFolder.h"
#include "app/batch/ExitStatus.h"

#include <QList>
#include <QStringList>
#include <ostream>

namespace talur::batch {

// Writes "talur-batch: <text>" as one line to err and returns status.
int fail(std::ostream& err, int status, const QString& text);
std::string oneLine(const QString& text);

// How long a run waits for a database that another program has locked.
inline constexpr int kBusyWaitMs = 3000;

// The project tables a command reads; each must have every column the schema gives it.
const QStringList& curveTables(); // E1, E2, E3
// E1, E2, E3, A1, G0, and the measured points V1 and the shear tests V2 where the project has them.
const QStringList& pageTables();
const QStringList& pointTables(); // E1, E2, E3, V1 and V2: a record with its measured points

// "record with ID n has no measured points (table V1)": exit 3.
int noMeasuredPoints(int32_t id, std::ostream& err);

// The routines' error boxes ("VB-Fehler: ...") against plain messages such as a warning about the input.
bool isErrorBox(const DialogRecord& box);

// --out and --db name the same file (links followed, hard links too): exit 1 with the error written.
int refuseOutputOverDatabase(const QString& db, const QString& out, std::ostream& err);

// The boxes of one command are collected, not shown; the service that was in place comes back after it.
class CollectedDialogs : public ScriptedDialogService {
public:
    CollectedDialogs() : m_previous(&dialogs()) { setDialogs(this); }
    ~CollectedDialogs() override { setDialogs(m_previous); }
    QStringList texts() const;

private:
    DialogService* m_previous;
};

class BatchProject {
public:
    // Regional settings follow the locale for the run, as at start-up, and are restored afterwards.
    BatchProject();
    ~BatchProject();
    BatchProject(const BatchProject&) = delete;
    BatchProject& operator=(const BatchProject&) = delete;

    // Copies args.db to the working copy and opens it; the project is the folder that holds the file.
    // `tables` are the tables the command reads. kSuccess, or the status after the error was written.
    int open(const RecordArgs& args, const QStringList& tables, std::ostream& err);
    RunContext& context() { return m_context; }

    // The key named by --record or --id; kSuccess, or kUnknownRecord or the status of checkValues() after
    // the error was written.
    int findRecord(const RecordArgs& args, int32_t& id, std::ostream& err);
    // Every stored value of the record in the command's tables can be read as its column's type, in every
    // locale alike (a text is never taken for a number); else exit 4 naming the first that cannot.
    int checkValues(int32_t id, std::ostream& err);
    // The record named by the arguments, found and read as the curves read it (findRecord, then
    // loadRecordInputs under collected boxes, then loadStatus): kSuccess, or the status after the error.
    int readRecord(const RecordArgs& args, int32_t& id, RecordInputs& inputs, std::ostream& err);
    // The status of reading a record: kSuccess when it was read, else the error written to err (the last
    // box shown when a transfer failed).
    int loadStatus(LoadStatus status, int32_t id, const CollectedDialogs& dialogs, std::ostream& err);

    // The one rule of both commands: the first error box (a failed read or a failed routine) is exit 4;
    // other boxes are warnings about the input, written as "message:" lines when `writeMessages`, each
    // text once. kSuccess when there was no error box.
    int boxStatus(const QList<DialogRecord>& boxes, int32_t id, bool writeMessages, std::ostream& err);
    // A run-time error that ended the command: exit 4, with the stored value that did not convert.
    int errorStatus(const RunError& error, int32_t id, std::ostream& err);
    // A write into the working copy failed (its boxes say so): the run's result would be wrong, so it is
    // an error of the run, exit 2 with the reason (a full temporary folder named as such). kSuccess when
    // every write went through. Callers ask before they write their output.
    int writeStatus(const QList<DialogRecord>& boxes, std::ostream& err);

private:
    // " (table .., column .., record .., value ..)" for a conversion error, else empty.
    QString badValue(int number, int32_t id);

    BatchFolder m_folder;
    RunContext m_context;
    RegionalSettings m_savedSettings;
    QString m_db;
    QStringList m_tables;
};

} // namespace talur::batch
