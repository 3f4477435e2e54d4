#pragma once
// Shared by the connection, the recordset and the file operations: SQLite errors as RunError and the
// mapping between variants and stored values by declared column type.
#include "Variant.h"

#include <QString>
#include <functional>

struct sqlite3;
struct sqlite3_stmt;

namespace talur::db {

enum class ColumnKind { Any, Int16, Int32, Boolean, Single, Double, Text, Date };

// Classifies a declared column type ("SMALLINT", "DOUBLE", "VARCHAR(50)", ...); no type gives Any.
ColumnKind classify(const char* declaredType);

// SQLite's message for rc as a RunError: statement errors -2147217900, everything else -2147467259.
[[noreturn]] void throwSqlite(sqlite3* db, int rc, const QString& context = {});
// How many writes of this process failed because the disk (or the database's size limit) was full. A
// caller that shows write failures as messages can tell a full disk from other causes by it.
int diskFullFailures();
int errorNumber(int rc);

// The value as the column stores it; throws 13, 6 or 94 when it does not convert.
Variant convertForColumn(const Variant& value, ColumnKind kind, bool notNull);
// Binds a value converted for its column (1-based parameter index).
void bindValue(sqlite3_stmt* stmt, int index, const Variant& value);
// Reads result column i as the variant type its column kind stands for.
Variant readValue(sqlite3_stmt* stmt, int column, ColumnKind kind);

// Opens a database file that the program does not own for reading only. The file is never changed, and
// no -wal or -shm file appears beside it: a file in WAL mode without a -wal file (all its data in the
// main file) is read as immutable. Throws RunError with the engine's message when the open fails; the
// schema is not read yet.
sqlite3* openReadOnly(const QString& path);
// Whether the header of the file says WAL mode.
bool isWalFile(const QString& path);
// A writer that died mid-transaction leaves its rollback journal (<file>-journal), and no read-only open
// can read the file until the journal is rolled back. This does it with one short read-write open: the
// engine rolls a hot journal back when the schema is read. Without a journal nothing is opened, so the
// file keeps its bytes; a live writer's journal is not hot and stays. Failures are left to the open that
// follows. True when there was a journal.
bool rollBackJournal(const QString& path, int busyWaitMs);

// A name as a quoted SQL identifier ("a""b").
QString quoteIdentifier(const QString& name);

class StatementCache;

// Whether a step failed the way a kept statement does when its tables were dropped or changed since it was
// prepared; preparing the text anew gives the answer a fresh statement would.
bool mayBeStale(int rc);

// RAII for prepared statements.
class Statement {
public:
    Statement(sqlite3* db, const QString& sql);
    // Uses a kept statement for the same text when there is one and gives the statement back afterwards.
    Statement(sqlite3* db, const QString& sql, StatementCache& cache);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return m_stmt; }
    // Binds the parameters. Kept, so that a kept statement whose first step finds it stale can be prepared
    // anew and bound again.
    void bind(std::function<void(sqlite3_stmt*)> binder);
    // Steps once: true on a row, false when done; throws on error.
    bool step();

private:
    void prepareFresh();

    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
    QString m_sql;
    StatementCache* m_cache = nullptr;
    bool m_reused = false;
    bool m_stepped = false;
    std::function<void(sqlite3_stmt*)> m_binder;
};

} // namespace talur::db
