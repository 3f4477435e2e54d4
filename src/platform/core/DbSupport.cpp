/*
 * Maps between the program's variants and SQLite's stored values, and turns engine failures into
 * RunError. A declared column type is sorted into a ColumnKind by the words it contains. Values
 * are converted for that kind, bound as their variant type, and read back as the kind asks.
 * Statement owns one prepared statement, which may be taken from a StatementCache and is prepared
 * anew when a kept one fails stale on its first step. A process-wide counter records disk-full
 * failures at the moment they are thrown.
 */
#include "DbSupport.h"

#include "StatementCache.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <atomic>
#include <sqlite3.h>

#include <cmath>
#include <limits>

namespace talur::db {

ColumnKind classify(const char* declaredType) {
    if (!declaredType || !*declaredType)
        return ColumnKind::Any;
    const QString t = QString::fromUtf8(declaredType).toUpper();
    auto has = [&t](const char* word) { return t.contains(QLatin1String(word)); };
    // Order matters because the words overlap: "SMALLINT" and "TINYINT" must be caught before the
    // bare "INT" test, which would make them Int32, and "DATETIME" reaches the Date test before
    // anything numeric.
    if (has("CHAR") || has("TEXT") || has("CLOB") || has("MEMO") || has("STRING"))
        return ColumnKind::Text;
    if (has("DATE") || has("TIME"))
        return ColumnKind::Date;
    if (has("BOOL") || has("BIT"))
        return ColumnKind::Boolean;
    if (has("SMALLINT") || has("SHORT") || has("TINYINT"))
        return ColumnKind::Int16;
    if (has("INT") || has("LONG") || has("COUNTER"))
        return ColumnKind::Int32;
    if (has("DOUBLE") || has("FLOAT") || has("NUMERIC") || has("DECIMAL") || has("CURRENCY"))
        return ColumnKind::Double;
    if (has("REAL") || has("SINGLE"))
        return ColumnKind::Single;
    return ColumnKind::Any;
}

int errorNumber(int rc) {
    // Only the plain SQLITE_ERROR family, that is failing statements, becomes SqlError; busy,
    // full, corrupt and every other code become EngineError.
    return (rc & 0xff) == SQLITE_ERROR ? err::SqlError : err::EngineError;
}

namespace {
// Atomic, so connections on different threads can count without a lock.
std::atomic<int> g_diskFull{0};
} // namespace

int diskFullFailures() {
    return g_diskFull.load();
}

void throwSqlite(sqlite3* db, int rc, const QString& context) {
    // Counted before the throw, so diskFullFailures() already includes this failure when the
    // caller catches it.
    if ((rc & 0xff) == SQLITE_FULL)
        ++g_diskFull;
    // With a handle, the connection's latest message is more specific than the code's generic
    // text.
    QString message = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    if (!context.isEmpty())
        message += QStringLiteral(" (") + context + QLatin1Char(')');
    throw RunError(errorNumber(rc), message);
}

Variant convertForColumn(const Variant& value, ColumnKind kind, bool notNull) {
    // Null passes through unchanged. Empty becomes Null only for a nullable column; a NOT NULL
    // column gets Empty converted below, for example 0 for Any.
    if (value.isNull())
        return value;
    if (value.isEmpty() && !notNull)
        return Variant::null();
    switch (kind) {
    case ColumnKind::Any:
        return value.isEmpty() ? Variant(int32_t(0)) : value;
    case ColumnKind::Int16:
        return Variant(value.toInt16());
    case ColumnKind::Int32:
        return Variant(value.toInt32());
    case ColumnKind::Boolean:
        return Variant(value.toBool());
    case ColumnKind::Single:
        return Variant(value.toSingle());
    case ColumnKind::Double:
        return Variant(value.toDouble());
    case ColumnKind::Text:
        return Variant(value.toText());
    case ColumnKind::Date:
        return Variant(value.toDate());
    }
    // Reached only for a value outside the enum.
    return value;
}

void bindValue(sqlite3_stmt* stmt, int index, const Variant& value) {
    switch (value.type()) {
    case Variant::Type::Empty:
    case Variant::Type::Null:
        sqlite3_bind_null(stmt, index);
        break;
    case Variant::Type::Boolean:
        sqlite3_bind_int(stmt, index, value.toBool() ? 1 : 0);
        break;
    case Variant::Type::Integer:
    case Variant::Type::Long:
        sqlite3_bind_int(stmt, index, value.toInt32());
        break;
    case Variant::Type::Single:
        sqlite3_bind_double(stmt, index, double(value.toSingle()));
        break;
    case Variant::Type::Double:
    // A date is bound as its double, which readValue turns back into a DateTime for a Date column.
    case Variant::Type::Date:
        sqlite3_bind_double(stmt, index, value.toDouble());
        break;
    case Variant::Type::String: {
        const QByteArray utf8 = value.toText().toUtf8();
        // SQLITE_TRANSIENT makes the engine copy the bytes, because utf8 is destroyed when this
        // block ends, before any step.
        sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        break;
    }
    }
}

namespace {

Variant textValue(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    // The byte count is asked for after sqlite3_column_text, so it measures the UTF-8 form, and
    // embedded NUL bytes are kept.
    return Variant(QString::fromUtf8(text, sqlite3_column_bytes(stmt, column)));
}

// By storage class, for columns without a declared type and for values that do not fit their column.
Variant naturalValue(sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_NULL:
        return Variant::null();
    case SQLITE_INTEGER: {
        const sqlite3_int64 v = sqlite3_column_int64(stmt, column);
        // Integers outside int32 come back as double; for example, 3000000000 becomes 3e9.
        if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
            return Variant(int32_t(v));
        return Variant(double(v));
    }
    case SQLITE_FLOAT:
        return Variant(sqlite3_column_double(stmt, column));
    default:
        // Text and blobs alike are read as text.
        return textValue(stmt, column);
    }
}

} // namespace

Variant readValue(sqlite3_stmt* stmt, int column, ColumnKind kind) {
    const int storage = sqlite3_column_type(stmt, column);
    if (storage == SQLITE_NULL)
        return Variant::null();
    const bool number = storage == SQLITE_INTEGER || storage == SQLITE_FLOAT;
    switch (kind) {
    case ColumnKind::Int16:
        // Only an integer that fits int16 becomes one; 40000 falls through to naturalValue and
        // comes back as an int32 40000.
        if (storage == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(stmt, column);
            if (v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max())
                return Variant(int16_t(v));
        }
        break;
    case ColumnKind::Int32:
        // naturalValue already gives int32 for integers in range and double beyond.
        break;
    case ColumnKind::Boolean:
        // Any nonzero number is true, so 0.5 gives true; text stored in a Boolean column comes
        // back as text.
        if (number)
            return Variant(sqlite3_column_double(stmt, column) != 0.0);
        break;
    case ColumnKind::Single:
        if (number)
            return Variant(float(sqlite3_column_double(stmt, column)));
        break;
    case ColumnKind::Double:
        if (number)
            return Variant(sqlite3_column_double(stmt, column));
        break;
    case ColumnKind::Date:
        if (number)
            return Variant(DateTime{sqlite3_column_double(stmt, column)});
        break;
    case ColumnKind::Text:
        return textValue(stmt, column);
    case ColumnKind::Any:
        break;
    }
    // A value whose storage does not fit its kind is returned as stored rather than failing.
    return naturalValue(stmt, column);
}

bool isWalFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Bytes 18 and 19 of the header are the file format's write and read versions; 2 in either
    // means WAL mode.
    const QByteArray header = file.read(20);
    return header.size() == 20 && header.startsWith("SQLite format 3") &&
           (header[18] == 2 || header[19] == 2);
}

sqlite3* openReadOnly(const QString& path) {
    QString absolute = QFileInfo(path).absoluteFilePath();
    if (!absolute.startsWith(u'/'))
        absolute.prepend(u'/'); // a drive letter
    // Percent-encoding everything but '/' keeps spaces, '?' and '#' in a name from ending the path
    // part of the URI.
    QByteArray uri = "file:" + QUrl::toPercentEncoding(absolute, "/") + "?mode=ro";
    // Reading a WAL file the usual way creates -wal and -shm beside it and leaves them there. Without a
    // -wal file the main file holds everything, so nothing beside it is needed.
    if (isWalFile(path) && !QFileInfo::exists(path + QStringLiteral("-wal")))
        uri += "&immutable=1";
    sqlite3* db = nullptr;
    // SQLITE_OPEN_URI is what makes the engine parse the file: form and its parameters.
    const int rc = sqlite3_open_v2(uri.constData(), &db,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open may still return a handle that carries the error; it is read and then
        // closed.
        const QString message = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        throw RunError(err::EngineError, message + QStringLiteral(" (") + path + QLatin1Char(')'));
    }
    return db;
}

bool rollBackJournal(const QString& path, int busyWaitMs) {
    // The engine names the journal after the file a link leads to.
    const QFileInfo info(path);
    const QString file =
        info.canonicalFilePath().isEmpty() ? info.absoluteFilePath() : info.canonicalFilePath();
    if (!QFileInfo::exists(file + QStringLiteral("-journal")))
        return false;
    sqlite3* db = nullptr;
    // Opened read-write because rolling the journal back writes the main file. The results of the
    // open and of the read are ignored on purpose.
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, busyWaitMs);
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    }
    sqlite3_close_v2(db);
    // True only says that a journal was there, not that it was rolled back.
    return true;
}

QString quoteIdentifier(const QString& name) {
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool mayBeStale(int rc) {
    // Masked, so extended codes of both kinds count as well.
    return (rc & 0xff) == SQLITE_ERROR || (rc & 0xff) == SQLITE_SCHEMA;
}

Statement::Statement(sqlite3* db, const QString& sql) : m_db(db), m_sql(sql) {
    prepareFresh();
}

Statement::Statement(sqlite3* db, const QString& sql, StatementCache& cache)
    : m_db(db), m_sql(sql), m_cache(&cache) {
    // take() removes the statement from the cache, so two live Statements never share one; on a
    // miss the text is prepared.
    m_stmt = cache.take(sql);
    m_reused = m_stmt != nullptr;
    if (!m_stmt)
        prepareFresh();
}

void Statement::prepareFresh() {
    const QByteArray utf8 = m_sql.toUtf8();
    const int rc = sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &m_stmt, nullptr);
    if (rc != SQLITE_OK)
        throwSqlite(m_db, rc, m_sql);
}

Statement::~Statement() {
    // A cached statement is handed back rather than finalized, so the next Statement with the same
    // text can take it.
    if (m_cache)
        m_cache->give(m_sql, m_stmt);
    else
        sqlite3_finalize(m_stmt);
}

void Statement::bind(std::function<void(sqlite3_stmt*)> binder) {
    // Stored before it is used, so that step() can replay it on a statement prepared anew.
    m_binder = std::move(binder);
    m_binder(m_stmt);
}

bool Statement::step() {
    int rc = sqlite3_step(m_stmt);
    // Only the first step of a reused statement is retried. After a row has come back, a failure
    // is real, and a freshly prepared statement has nothing older to fall back to.
    if (m_reused && !m_stepped && mayBeStale(rc)) {
        // A failed statement changed nothing; the fresh one reports as it would have without the cache.
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        m_reused = false;
        prepareFresh();
        // The new statement starts with no parameters bound.
        if (m_binder)
            m_binder(m_stmt);
        rc = sqlite3_step(m_stmt);
    }
    m_stepped = true;
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // throwSqlite never returns, so no value is needed after it.
    throwSqlite(m_db, rc, m_sql);
}

} // namespace talur::db
