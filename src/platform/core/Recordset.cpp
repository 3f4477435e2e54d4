/*
 * Loads the whole result of one read-only SELECT into memory and keeps a cursor over it, writing
 * edits, new rows and deletes back by row id. open first tries the text with rowid put in front;
 * when that column comes from a table, the recordset can write to that table, otherwise the plain
 * text runs read-only. describe builds the field list, load reads every row into one flat array,
 * and the statement goes back to the connection's cache. Set values wait in pending until a move,
 * addNew or update calls flush, which runs INSERT or UPDATE ... RETURNING and stores the row given
 * back. Deleted rows stay in the arrays with a flag, so positions never shift.
 */
#include "Database.h"

#include "DbSupport.h"
#include "StatementCache.h"

#include <QRegularExpression>
#include <algorithm>
#include <optional>
#include <sqlite3.h>
#include <vector>

namespace talur {

namespace {

// Alias of the rowid column that withRowid puts first; describe and load skip that column, so
// field 0 is the statement's own first column.
const QString kRowidAlias = QStringLiteral("talur_rowid_");

struct Field {
    QString name;
    QString origin; // column in the source table; empty for expressions
    db::ColumnKind kind = db::ColumnKind::Any;
    // Read from the table's metadata, and only for columns of the edited table; setValue passes it
    // to convertForColumn.
    bool notNull = false;
};

// A row of a grouped or aggregate result stands for many rows of the table; writing it back by the row id
// SQLite happens to give it would change one arbitrary row.
bool groupsRows(const QString& sql) {
    // The test is on the raw text, so a match anywhere counts: "SELECT a, (SELECT MAX(b) FROM u)
    // FROM t" is left read-only too.
    static const QRegularExpression grouping(
        QStringLiteral("\\b(GROUP\\s+BY|HAVING)\\b|\\b(COUNT|MAX|MIN|SUM|AVG|TOTAL|GROUP_CONCAT)\\s*\\("),
        QRegularExpression::CaseInsensitiveOption);
    return grouping.match(sql).hasMatch();
}

// "SELECT rowid AS alias, <rest>" for a plain SELECT; empty when the text is of another shape.
QString withRowid(const QString& sql) {
    // The lookahead keeps DISTINCT and ALL out, and the anchor keeps out texts not starting with
    // SELECT. "SELECT a FROM t" gives "SELECT rowid AS talur_rowid_, a FROM t", because
    // capturedEnd lies after the blanks that follow SELECT.
    static const QRegularExpression plainSelect(QStringLiteral("^\\s*SELECT\\s+(?!(DISTINCT|ALL)\\b)"),
                                                QRegularExpression::CaseInsensitiveOption);
    const auto match = plainSelect.match(sql);
    if (!match.hasMatch() || groupsRows(sql))
        return {};
    return QStringLiteral("SELECT rowid AS ") + kRowidAlias + QStringLiteral(", ") +
           sql.mid(match.capturedEnd());
}

// sqlite3_prepare_v2 compiles only the first statement. A second one, as in "SELECT 1; SELECT 2",
// leaves text here that is neither a semicolon nor a blank, so the text is refused. A null tail
// counts as blank.
bool onlyBlanksAfter(const char* tail) {
    for (; tail && *tail; ++tail)
        if (*tail != ';' && !QChar::isSpace(uchar(*tail)))
            return false;
    return true;
}

// Gives a statement only for exactly one read-only statement. Otherwise it throws, or gives null
// when throwOnError is false, so a failing rowid form can quietly fall back to the caller's own
// text.
sqlite3_stmt* prepare(sqlite3* db, const QString& sql, bool throwOnError) {
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &stmt, &tail);
    if (rc != SQLITE_OK) {
        if (throwOnError)
            db::throwSqlite(db, rc, sql);
        return nullptr;
    }
    // stmt is null when the text holds no statement at all, e.g. only blanks.
    if (!stmt || !onlyBlanksAfter(tail) || !sqlite3_stmt_readonly(stmt)) {
        sqlite3_finalize(stmt);
        if (throwOnError)
            throw RunError(err::SqlError,
                           QStringLiteral("Ein Recordset braucht genau eine SELECT-Anweisung (") + sql +
                               u')');
        return nullptr;
    }
    return stmt;
}

QString fromUtf8(const char* text) {
    return text ? QString::fromUtf8(text) : QString();
}

// The rowid form can be written through when its first column comes from a table.
bool fromTable(sqlite3_stmt* stmt) {
    // Column 0 of the rowid form is the rowid; a table name for it means the rows come from a
    // table and not from an expression.
    return sqlite3_column_table_name(stmt, 0) && sqlite3_column_database_name(stmt, 0);
}

// A SELECT with its first step taken.
struct Started {
    sqlite3_stmt* stmt = nullptr;
    // The answer of the first step: SQLITE_ROW, SQLITE_DONE or an error, which load checks.
    int rc = SQLITE_OK;
    // The text the statement ran as; it goes back into the cache under this key.
    QString sql;
};

// Starts the text, the rowid form only when its rows come from one table. A kept statement is stepped
// before its columns are looked at: a step prepares it anew when the schema changed since. One that no
// longer prepares is dropped, and the text prepared afresh reports as it would have without the cache.
// A rowid form that does not prepare gives no statement; a plain one throws.
Started start(sqlite3* db, db::StatementCache& cache, const QString& sql, bool rowidForm) {
    // A statement taken from the cache goes back with give: here when the rowid form does not fit,
    // otherwise at the end of open.
    if (sqlite3_stmt* kept = cache.take(sql)) {
        const int rc = sqlite3_step(kept);
        // When the step's answer shows the kept statement may be stale, it is finalized and the
        // text is prepared afresh below.
        if (!db::mayBeStale(rc)) {
            if (rowidForm && !fromTable(kept)) {
                cache.give(sql, kept);
                return {};
            }
            return {kept, rc, sql};
        }
        sqlite3_finalize(kept);
    }
    // Only the plain text throws; a rowid form that fails gives an empty Started, and open then
    // runs the caller's text.
    sqlite3_stmt* stmt = prepare(db, sql, !rowidForm);
    if (!stmt)
        return {};
    if (rowidForm && !fromTable(stmt)) {
        sqlite3_finalize(stmt);
        return {};
    }
    // The first step is taken here as well, so both paths hand open the same kind of answer in rc.
    return {stmt, sqlite3_step(stmt), sql};
}

} // namespace

struct Recordset::Impl {
    enum class Mode { None, Edit, Add };

    Connection* connection = nullptr;
    // Expires when the connection closes; writableDb checks it before the raw connection pointer
    // is used to write.
    std::weak_ptr<const bool> token;
    QString table; // empty: read-only
    // Database name of the table, as SQLite reports it for the first column; it qualifies every
    // write.
    QString schema;
    std::vector<Field> fields;
    // Row r, field f lies at r * fields.size() + f (see cell).
    std::vector<Variant> values; // row after row
    // One per row; 0 throughout when the recordset is read-only.
    std::vector<sqlite3_int64> rowids;
    // Per-row flag; rows are never erased, so indexes in rowids and values stay valid after a
    // delete.
    std::vector<char> deleted;
    // Rows not flagged deleted; recordCount gives it and bof tests it for zero.
    int live = 0;
    // Index of the current row; rows() means past the end, which is what eof tests.
    int pos = 0;
    Mode mode = Mode::None;
    // One slot per field for a value set but not yet written. All fields of the same column get
    // the same value.
    std::vector<std::optional<Variant>> pending;
    // A new row was dropped (its update failed or was cancelled). Until the next move or addNew there is
    // no current row: the row the cursor rests on is an older one, and a delete or an edit meant for the
    // dropped row must not reach it.
    bool addDropped = false;

    int rows() const { return int(rowids.size()); }
    bool onLiveRow() const { return !addDropped && pos >= 0 && pos < rows() && !deleted[size_t(pos)]; }
    // Gives rows() when no live row lies at or after from.
    int nextLive(int from) const {
        while (from < rows() && deleted[size_t(from)])
            ++from;
        return from;
    }

    sqlite3* writableDb() const;
    void describe(sqlite3_stmt* stmt, int first);
    void load(sqlite3_stmt* stmt, int first, int rc);
    int fieldIndex(const QString& column) const;
    const Variant& cell(int row, int field) const {
        return values[size_t(row) * fields.size() + size_t(field)];
    }
    void storeRow(int row, sqlite3_stmt* stmt);
    void flush(bool dropEmptyAdd);
    void writeRow();
    void clearPending();
    void dropPending();
};

sqlite3* Recordset::Impl::writableDb() const {
    // A read-only recordset is refused before the connection is checked. setValue and addNew call
    // this only for these checks.
    if (table.isEmpty())
        throw runError(err::NotSupported);
    if (token.expired())
        throw runError(err::ConnectionClosed);
    return connection->handle();
}

// Only columns whose table and schema equal the recordset's get an origin. Columns of joined
// tables and expressions keep an empty origin, so setValue refuses them. The table name is
// compared case-sensitively.
void Recordset::Impl::describe(sqlite3_stmt* stmt, int first) {
    sqlite3* db = connection->handle();
    const int count = sqlite3_column_count(stmt);
    fields.clear();
    for (int i = first; i < count; ++i) {
        Field f;
        f.name = fromUtf8(sqlite3_column_name(stmt, i));
        f.kind = db::classify(sqlite3_column_decltype(stmt, i));
        const char* origin = sqlite3_column_origin_name(stmt, i);
        const char* tableName = sqlite3_column_table_name(stmt, i);
        if (!table.isEmpty() && origin && tableName && table == fromUtf8(tableName) &&
            schema == fromUtf8(sqlite3_column_database_name(stmt, i))) {
            f.origin = fromUtf8(origin);
            int notNull = 0;
            // The result code is not checked; on failure notNull stays 0.
            sqlite3_table_column_metadata(db, sqlite3_column_database_name(stmt, i), tableName, origin,
                                          nullptr, nullptr, &notNull, nullptr, nullptr);
            f.notNull = notNull != 0;
        }
        fields.push_back(f);
    }
}

// rc: the answer of the first step.
void Recordset::Impl::load(sqlite3_stmt* stmt, int first, int rc) {
    const int count = int(fields.size());
    for (; rc == SQLITE_ROW; rc = sqlite3_step(stmt)) {
        // A read-only recordset has no rowid column, so each row stores 0.
        rowids.push_back(first ? sqlite3_column_int64(stmt, 0) : 0);
        for (int i = 0; i < count; ++i)
            values.push_back(db::readValue(stmt, first + i, fields[size_t(i)].kind));
    }
    // A failing step throws after some rows were read; open then discards the whole Impl.
    if (rc != SQLITE_DONE)
        db::throwSqlite(connection->handle(), rc, fromUtf8(sqlite3_sql(stmt)));
    deleted.assign(rowids.size(), 0);
    live = rows();
}

// Duplicate names resolve to the first field. In the second pass "[Name] " finds the field "name":
// the name is trimmed, its brackets are stripped, and case is ignored.
int Recordset::Impl::fieldIndex(const QString& column) const {
    // Callers name columns as the statement does; the exact spelling is the quick way.
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name == column)
            return int(i);
    QString name = column.trimmed();
    if (name.startsWith(u'[') && name.endsWith(u']'))
        name = name.mid(1, name.size() - 2);
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    throw RunError(err::ItemNotFound,
                   standardDescription(err::ItemNotFound) + QStringLiteral(" (") + column + u')');
}

// Stores the row that an INSERT/UPDATE ... RETURNING rowid, <origin columns> gave back.
void Recordset::Impl::storeRow(int row, sqlite3_stmt* stmt) {
    rowids[size_t(row)] = sqlite3_column_int64(stmt, 0);
    int column = 1;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].origin.isEmpty())
            continue;
        values[size_t(row) * fields.size() + i] = db::readValue(stmt, column++, fields[i].kind);
    }
}

void Recordset::Impl::clearPending() {
    // Also sizes pending to the field list, which open relies on before any value or setValue
    // indexes it.
    pending.assign(fields.size(), std::nullopt);
    mode = Mode::None;
}

void Recordset::Impl::dropPending() {
    if (mode == Mode::Add)
        addDropped = true;
    clearPending();
}

// An Edit with nothing set just ends. An empty Add is discarded when dropEmptyAdd is true (moves)
// and otherwise inserted as a row of defaults, e.g. addNew then update gives INSERT ... DEFAULT
// VALUES. A failed write drops the pending values, so a failed Add sets addDropped, and the error
// is rethrown.
void Recordset::Impl::flush(bool dropEmptyAdd) {
    if (mode == Mode::None)
        return;
    const bool anyPending =
        std::any_of(pending.begin(), pending.end(), [](const auto& p) { return p.has_value(); });
    if (!anyPending && (mode == Mode::Edit || dropEmptyAdd)) {
        clearPending();
        return;
    }
    try {
        writeRow();
    } catch (...) {
        dropPending();
        throw;
    }
    clearPending();
}

void Recordset::Impl::writeRow() {
    sqlite3* db = writableDb();
    QStringList assigned;
    std::vector<const Variant*> bound;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (!pending[i] || assigned.contains(fields[i].origin, Qt::CaseInsensitive))
            continue;
        // The last value set for a column shown twice in the list wins.
        const Variant* value = &*pending[i];
        for (size_t j = i + 1; j < fields.size(); ++j)
            if (pending[j] && fields[j].origin.compare(fields[i].origin, Qt::CaseInsensitive) == 0)
                value = &*pending[j];
        assigned << fields[i].origin;
        bound.push_back(value);
    }
    // rowid first, then every origin field, repeats included, in the order storeRow reads them
    // back.
    QStringList returning{QStringLiteral("rowid")};
    for (const Field& f : fields)
        if (!f.origin.isEmpty())
            returning << db::quoteIdentifier(f.origin);
    const QString target = db::quoteIdentifier(schema) + u'.' + db::quoteIdentifier(table);
    QString sql;
    if (mode == Mode::Add) {
        QStringList names, marks;
        for (const QString& name : assigned) {
            names << db::quoteIdentifier(name);
            marks << QStringLiteral("?");
        }
        // With assigned columns Name and Age this gives INSERT INTO schema.table (Name,Age) VALUES
        // (?,?), with every name quoted. With none it gives DEFAULT VALUES.
        sql = names.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(target)
                              : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                    .arg(target, names.join(u','), marks.join(u','));
    } else {
        QStringList sets;
        for (const QString& name : assigned)
            sets << db::quoteIdentifier(name) + QStringLiteral("=?");
        // Edit reaches writeRow only with a value pending, so SET never ends up empty.
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid=?").arg(target, sets.join(u','));
    }
    sql += QStringLiteral(" RETURNING ") + returning.join(u',');
    db::Statement stmt(db, sql, connection->statements());
    stmt.bind([&](sqlite3_stmt* s) {
        int index = 1;
        for (const Variant* value : bound)
            db::bindValue(s, index++, *value);
        // The rowid takes the placeholder after the set values, at bound.size() + 1.
        if (mode == Mode::Edit)
            sqlite3_bind_int64(s, index, rowids[size_t(pos)]);
    });
    // No row returned means the UPDATE found no row with that rowid.
    if (!stmt.step())
        throw RunError(err::EngineError,
                       QStringLiteral("Der Datensatz wurde nicht gefunden; er wurde inzwischen gelöscht."));
    if (mode == Mode::Add) {
        // A new row is appended with null cells, and the cursor moves to it before storeRow fills
        // it.
        rowids.push_back(0);
        values.resize(values.size() + fields.size(), Variant::null());
        deleted.push_back(0);
        ++live;
        pos = rows() - 1;
    }
    storeRow(pos, stmt.get());
    // Steps the statement to its end; a write by one rowid gives at most one row.
    while (stmt.step()) {
    }
}

Recordset::Recordset() = default;
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;

void Recordset::open(const QString& sql, Connection& connection) {
    if (isOpen())
        throw runError(err::AlreadyOpen);
    if (!connection.isOpen())
        throw runError(err::ConnectionClosed);
    auto impl = std::make_unique<Impl>();
    impl->connection = &connection;
    impl->token = connection.openToken();
    sqlite3* db = connection.handle();

    db::StatementCache& cache = connection.statements();
    const QString rewritten = withRowid(sql);
    // A text withRowid cannot rewrite skips straight to the plain run.
    Started started = rewritten.isEmpty() ? Started{} : start(db, cache, rewritten, true);
    if (started.stmt) {
        impl->table = fromUtf8(sqlite3_column_table_name(started.stmt, 0));
        impl->schema = fromUtf8(sqlite3_column_database_name(started.stmt, 0));
    } else {
        // The plain form throws when the text does not prepare or is not one read-only SELECT.
        started = start(db, cache, sql, false);
    }
    const int first = impl->table.isEmpty() ? 0 : 1;
    try {
        impl->describe(started.stmt, first);
        impl->load(started.stmt, first, started.rc);
    } catch (...) {
        sqlite3_finalize(started.stmt);
        throw;
    }
    cache.give(started.sql, started.stmt);
    impl->clearPending();
    // d is set last, so any throw above leaves the recordset as it was.
    d = std::move(impl);
}

void Recordset::close() {
    d.reset();
}

bool Recordset::isOpen() const {
    return d != nullptr;
}

bool Recordset::eof() const {
    if (!d)
        throw runError(err::ObjectClosed);
    // While a row is being added the cursor is never at the end.
    return d->mode != Impl::Mode::Add && d->pos >= d->rows();
}

bool Recordset::bof() const {
    if (!d)
        throw runError(err::ObjectClosed);
    // Counts rows, not position: true only when no live row is left (and no Add is open).
    return d->mode != Impl::Mode::Add && d->live == 0;
}

void Recordset::moveFirst() {
    if (!d)
        throw runError(err::ObjectClosed);
    // A failing flush throws before the cursor moves; after a failed Add, addDropped stays set.
    d->flush(true);
    d->addDropped = false;
    d->pos = d->nextLive(0);
}

void Recordset::moveNext() {
    if (!d)
        throw runError(err::ObjectClosed);
    if (d->mode == Impl::Mode::Add) {
        // A stored new row is the last one, so moving on from it reaches the end; a dropped one leaves
        // the cursor where it was before addNew.
        d->flush(true);
        d->addDropped = false;
        // pos is rows() - 1 after a stored row, so this reaches rows(). After a dropped one, pos
        // is the row from before addNew: with three rows and pos 1, moveNext goes to row 2.
        if (d->pos < d->rows())
            d->pos = d->nextLive(d->pos + 1);
        return;
    }
    // Past the end, moving on is an error, and nothing is flushed.
    if (d->pos >= d->rows())
        throw runError(err::NoCurrentRecord);
    d->flush(true);
    d->addDropped = false;
    d->pos = d->nextLive(d->pos + 1);
}

void Recordset::moveLast() {
    if (!d)
        throw runError(err::ObjectClosed);
    d->flush(true);
    d->addDropped = false;
    int last = d->rows() - 1;
    while (last >= 0 && d->deleted[size_t(last)])
        --last;
    // With no live row left, the cursor ends past the end, so eof is true.
    d->pos = last >= 0 ? last : d->rows();
}

int Recordset::recordCount() const {
    if (!d)
        throw runError(err::ObjectClosed);
    return d->live;
}

int Recordset::fieldCount() const {
    if (!d)
        throw runError(err::ObjectClosed);
    return int(d->fields.size());
}

QString Recordset::fieldName(int index) const {
    if (!d)
        throw runError(err::ObjectClosed);
    if (index < 0 || index >= fieldCount())
        throw runError(err::ItemNotFound);
    return d->fields[size_t(index)].name;
}

Variant Recordset::value(const QString& column) const {
    if (!d)
        throw runError(err::ObjectClosed);
    return value(d->fieldIndex(column));
}

Variant Recordset::value(int index) const {
    if (!d)
        throw runError(err::ObjectClosed);
    if (index < 0 || index >= fieldCount())
        throw runError(err::ItemNotFound);
    // Values set but not yet written read back first, so setValue followed by value returns the
    // new value before update.
    if (d->pending[size_t(index)])
        return *d->pending[size_t(index)];
    if (d->mode == Impl::Mode::Add)
        return Variant::null();
    if (!d->onLiveRow())
        throw runError(err::NoCurrentRecord);
    return d->cell(d->pos, index);
}

bool Recordset::isNull(const QString& column) const {
    return value(column).isNull();
}

bool Recordset::isNull(int index) const {
    return value(index).isNull();
}

void Recordset::setValue(const QString& column, const Variant& value) {
    if (!d)
        throw runError(err::ObjectClosed);
    setValue(d->fieldIndex(column), value);
}

void Recordset::setValue(int index, const Variant& value) {
    if (!d)
        throw runError(err::ObjectClosed);
    if (index < 0 || index >= fieldCount())
        throw runError(err::ItemNotFound);
    const Field& field = d->fields[size_t(index)];
    // Expressions and columns of other tables have no origin and cannot be set.
    if (field.origin.isEmpty())
        throw runError(err::NotSupported);
    d->writableDb();
    // The first setValue on a row starts an edit of it, which needs a current live row.
    if (d->mode == Impl::Mode::None) {
        if (!d->onLiveRow())
            throw runError(err::NoCurrentRecord);
        d->mode = Impl::Mode::Edit;
    }
    // Converted once, then stored for every field showing the same column, compared
    // case-insensitively, so all of them read back alike.
    const Variant converted = db::convertForColumn(value, field.kind, field.notNull);
    for (size_t i = 0; i < d->fields.size(); ++i)
        if (d->fields[i].origin.compare(field.origin, Qt::CaseInsensitive) == 0)
            d->pending[i] = converted;
}

void Recordset::addNew() {
    if (!d)
        throw runError(err::ObjectClosed);
    d->writableDb();
    // A pending edit or add is written first; an add with nothing set inserts a row of defaults.
    d->flush(false);
    d->addDropped = false;
    d->mode = Impl::Mode::Add;
}

void Recordset::update() {
    if (!d)
        throw runError(err::ObjectClosed);
    // With nothing pending, update only checks that there is a current row.
    if (d->mode == Impl::Mode::None) {
        if (!d->onLiveRow())
            throw runError(err::NoCurrentRecord);
        return;
    }
    d->flush(false);
}

void Recordset::cancelUpdate() {
    if (!d)
        throw runError(err::ObjectClosed);
    // After a cancelled Add, addDropped blocks edits and deletes until the next move or addNew.
    d->dropPending();
}

void Recordset::deleteCurrent() {
    if (!d)
        throw runError(err::ObjectClosed);
    // A row still being added is only discarded; nothing reaches the database.
    if (d->mode == Impl::Mode::Add) {
        d->dropPending();
        return;
    }
    if (!d->onLiveRow())
        throw runError(err::NoCurrentRecord);
    sqlite3* db = d->writableDb();
    // Values set on the row and not yet written are dropped, not written.
    d->clearPending();
    db::Statement stmt(db,
                       QStringLiteral("DELETE FROM %1.%2 WHERE rowid=?")
                           .arg(db::quoteIdentifier(d->schema), db::quoteIdentifier(d->table)),
                       d->connection->statements());
    const sqlite3_int64 rowid = d->rowids[size_t(d->pos)];
    stmt.bind([rowid](sqlite3_stmt* s) { sqlite3_bind_int64(s, 1, rowid); });
    stmt.step();
    // The row stays in the arrays with its flag set and the cursor stays on it, so there is no
    // current row until the next move.
    d->deleted[size_t(d->pos)] = 1;
    --d->live;
}

} // namespace talur
