/*
 * Opens, creates and closes SQLite connections and runs schema statements and small queries on
 * them. Each opening path checks the file, opens a handle and reads the schema so that a
 * non-database fails at once. attach then stores the handle, makes a fresh open token for
 * recordsets to watch, and counts the connection in a process-wide table keyed by canonical path;
 * close undoes the count and isDatabaseOpen reads it. Cached prepared statements are cleared
 * before the handle closes and before ATTACH, DETACH or VACUUM run.
 */
#include "Database.h"

#include "DbSupport.h"
#include "StatementCache.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <sqlite3.h>

namespace talur {

namespace {

// Open connections by canonical file path (a file may be open more than once).
QHash<QString, int>& openFiles() {
    // Holds a count per path, because the same file may be open in several connections; close
    // removes the entry once its count falls to zero.
    static QHash<QString, int> files;
    return files;
}

sqlite3* openHandle(const QString& path, int flags) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open can still hand back a handle, whose message is more specific than the text
        // for the bare code; the handle is closed either way.
        const QString message = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        throw RunError(err::EngineError, message + QStringLiteral(" (") + path + QLatin1Char(')'));
    }
    return db;
}

// Reading the schema is the first access to the file: a file that is no database fails here.
void prepareHandle(sqlite3* db, const QString& path, bool readOnly = false) {
    sqlite3_busy_timeout(db, 30000);
    // With extended result codes on, return codes carry extra bits above the low byte, which is
    // why results are masked with 0xff before comparing them with primary codes.
    sqlite3_extended_result_codes(db, 1);
    const char* sql = readOnly ? "SELECT count(*) FROM sqlite_master;"
                               : "PRAGMA journal_mode=DELETE; SELECT count(*) FROM sqlite_master;";
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        QString message = QString::fromUtf8(sqlite3_errmsg(db));
        if ((rc & 0xff) == SQLITE_NOTADB)
            message = QStringLiteral("Die Datei ist keine Datenbank: ") + path;
        sqlite3_close_v2(db);
        throw RunError(err::EngineError, message);
    }
}

void requireFile(const QString& path) {
    const QFileInfo info(path);
    // A directory counts as a missing file.
    if (!info.exists() || info.isDir())
        throw RunError(err::FileNotFound,
                       standardDescription(err::FileNotFound) + QStringLiteral(": ") + path);
}

// Statements that fail or wait while other statements of the connection are outstanding.
bool needsNoStatements(const QString& sql) {
    // The word boundaries keep longer words such as ATTACHED from matching, and letter case is
    // ignored.
    static const QRegularExpression words(QStringLiteral("\\b(ATTACH|DETACH|VACUUM)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    return words.match(sql).hasMatch();
}

} // namespace

Connection::Connection() : m_statements(std::make_unique<db::StatementCache>()) {}

Connection::~Connection() {
    close();
}

void Connection::open(const QString& path) {
    if (isOpen())
        throw runError(err::AlreadyOpen);
    requireFile(path);
    sqlite3* db = openHandle(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
    prepareHandle(db, path);
    attach(db, path);
}

void Connection::openReadOnly(const QString& path) {
    if (isOpen())
        throw runError(err::AlreadyOpen);
    requireFile(path);
    sqlite3* db = db::openReadOnly(path);
    prepareHandle(db, path, true);
    attach(db, path);
}

void Connection::create(const QString& path) {
    if (isOpen())
        throw runError(err::AlreadyOpen);
    // Checked before opening, so SQLITE_OPEN_CREATE is only used on a path that does not exist
    // yet.
    if (QFileInfo::exists(path))
        throw RunError(err::PathFileAccess, QStringLiteral("Die Datei ist schon vorhanden: ") + path);
    sqlite3* db = openHandle(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
    prepareHandle(db, path);
    attach(db, path);
}

void Connection::attach(sqlite3* db, const QString& path) {
    m_db = db;
    m_path = path;
    // This is taken after the handle is open, because canonicalFilePath gives an empty string for
    // a file that does not exist yet, as with create.
    m_canonicalPath = QFileInfo(path).canonicalFilePath();
    // Each opening gets a new token, so a recordset from an earlier opening sees its weak pointer
    // expired even when the same file is opened again.
    m_token = std::make_shared<const bool>(true);
    ++openFiles()[m_canonicalPath];
}

void Connection::close() {
    if (!m_db)
        return;
    // Cached statements are finalized first; otherwise sqlite3_close_v2 would only defer the close
    // until they are finalized.
    m_statements->clear();
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_token.reset();
    auto& files = openFiles();
    // The count can reach zero here only when this connection was the last one on the file.
    if (--files[m_canonicalPath] <= 0)
        files.remove(m_canonicalPath);
    m_canonicalPath.clear();
}

bool Connection::isOpen() const {
    return m_db != nullptr;
}

void Connection::execute(const QString& sql) {
    if (!m_db)
        throw runError(err::ConnectionClosed);
    if (needsNoStatements(sql))
        m_statements->clear();
    char* error = nullptr;
    // sqlite3_exec runs every statement in the text in turn, separated by semicolons, and stops at
    // the first error.
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : sqlite3_errstr(rc));
        sqlite3_free(error);
        throw RunError(db::errorNumber(rc), message + QStringLiteral(" (") + sql + QLatin1Char(')'));
    }
}

void Connection::setDiskSync(bool on) {
    execute(on ? QStringLiteral("PRAGMA synchronous=FULL") : QStringLiteral("PRAGMA synchronous=OFF"));
}

bool Connection::diskSync() const {
    if (!m_db)
        throw runError(err::ConnectionClosed);
    db::Statement stmt(m_db, QStringLiteral("PRAGMA synchronous"));
    return stmt.step() && sqlite3_column_int(stmt.get(), 0) != 0;
}

void Connection::setBusyWait(int ms) {
    if (!m_db)
        throw runError(err::ConnectionClosed);
    sqlite3_busy_timeout(m_db, ms);
}

bool Connection::beginWrite() {
    if (!m_db)
        throw runError(err::ConnectionClosed);
    const int rc = sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    // BUSY or LOCKED arrives only after the busy timeout has run out, and it is reported as false
    // instead of being thrown.
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
        return false;
    if (rc != SQLITE_OK)
        db::throwSqlite(m_db, rc, QStringLiteral("BEGIN IMMEDIATE"));
    return true;
}

bool Connection::inTransaction() const {
    // SQLite is in autocommit mode whenever no transaction is open, so a zero here means one is
    // open.
    return m_db && sqlite3_get_autocommit(m_db) == 0;
}

bool Connection::hasTable(const QString& table) const {
    if (!m_db)
        throw runError(err::ConnectionClosed);
    db::Statement stmt(m_db,
                       QStringLiteral("SELECT 1 FROM sqlite_master WHERE type IN ('table','view') "
                                      "AND name = ?1 COLLATE NOCASE"),
                       *m_statements);
    const QByteArray name = table.toUtf8();
    stmt.bind([&name](sqlite3_stmt* s) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so the QByteArray only has to live until
        // this call returns.
        sqlite3_bind_text(s, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    });
    return stmt.step();
}

QStringList Connection::columnNames(const QString& table) const {
    if (!m_db)
        throw runError(err::ConnectionClosed);
    db::Statement stmt(m_db, QStringLiteral("SELECT name FROM pragma_table_info(?1)"));
    const QByteArray name = table.toUtf8();
    sqlite3_bind_text(stmt.get(), 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    QStringList names;
    while (stmt.step())
        names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0)));
    return names;
}

bool isDatabaseOpen(const QString& path) {
    const QString canonical = QFileInfo(path).canonicalFilePath();
    // A path that does not exist has an empty canonical form and is therefore never reported as
    // open.
    return !canonical.isEmpty() && openFiles().contains(canonical);
}

QString sqlLiteral(const QString& text) {
    QString quoted = text;
    // Example: O'Brien becomes 'O''Brien'.
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

} // namespace talur
