#include "app/batch/BadValue.h"

#include "platform/core/DbSupport.h"
#include "platform/core/RunError.h"

#include <cmath>
#include <limits>

namespace talur::batch {

namespace {

struct DeclaredColumn {
    QString name;
    QString type;
};

// Returns names and declared types in the table's column order. A column with no declared type
// gets empty text, and a table that does not exist gives an empty list.
QList<DeclaredColumn> declaredColumns(Connection& connection, const QString& table) {
    Recordset rs;
    rs.open(QStringLiteral("SELECT [name],[type] FROM pragma_table_info(%1)").arg(sqlLiteral(table)),
            connection);
    QList<DeclaredColumn> columns;
    for (; !rs.eof(); rs.moveNext())
        columns.append({rs.value(0).toText(), rs.isNull(1) ? QString() : rs.value(1).toText()});
    rs.close();
    return columns;
}

// The stored value as the read sees it before converting it: a number or a text.
Variant storedValue(const QString& storage, const QString& text) {
    // Integer and real values are parsed back from SQLite's text to a double; text and blob stay
    // text.
    if (storage == QLatin1String("integer") || storage == QLatin1String("real"))
        return Variant(text.toDouble());
    return Variant(text);
}

// True only when the conversion throws a RunError with exactly this number. Success or any other
// error number gives false.
bool failsWith(const Variant& value, const QString& declaredType, int errorNumber) {
    try {
        db::convertForColumn(value, db::classify(declaredType.toUtf8().constData()), false);
    } catch (const RunError& e) {
        return e.number() == errorNumber;
    }
    return false;
}

// Gives "K1 (ID 6)", or "ID 6" when the row is missing or its KEN is null or empty.
QString recordName(Connection& connection, int32_t id) {
    Recordset rs;
    rs.open(QStringLiteral("SELECT CAST([KEN] AS TEXT) FROM [E1] WHERE [ID]=%1").arg(id), connection);
    const QString ken = rs.eof() || rs.isNull(0) ? QString() : rs.value(0).toText();
    rs.close();
    return ken.isEmpty() ? QStringLiteral("ID %1").arg(id) : QStringLiteral("%1 (ID %2)").arg(ken).arg(id);
}

QString badValueIn(Connection& connection, const QString& table, int32_t id, int errorNumber) {
    const QList<DeclaredColumn> columns = declaredColumns(connection, table);
    // No declared columns, as for a missing table, means there is nothing to report.
    if (columns.isEmpty())
        return {};
    QStringList selected;
    for (const DeclaredColumn& column : columns) {
        const QString name = db::quoteIdentifier(column.name);
        selected << QStringLiteral("typeof(%1)").arg(name) << QStringLiteral("CAST(%1 AS TEXT)").arg(name);
    }
    Recordset rs;
    rs.open(QStringLiteral("SELECT %1 FROM [%2] WHERE [ID]=%3")
                .arg(selected.join(QLatin1Char(',')), table)
                .arg(id),
            connection);
    QString found;
    for (; !rs.eof() && found.isEmpty(); rs.moveNext()) {
        for (qsizetype i = 0; i < columns.size() && found.isEmpty(); ++i) {
            const QString storage = rs.value(int(2 * i)).toText();
            // Nulls are never tested.
            if (storage == QLatin1String("null"))
                continue;
            const QString text = rs.value(int(2 * i + 1)).toText();
            if (failsWith(storedValue(storage, text), columns[i].type, errorNumber))
                found = QStringLiteral("table %1, column %2, record %3, value %4")
                            .arg(table, columns[i].name, recordName(connection, id), sqlLiteral(text));
        }
    }
    rs.close();
    return found;
}

// Why a stored value (its storage class and its text) cannot be read as the declared type; empty when it can.
QString unreadable(const QString& storage, const QString& text, const QString& declaredType) {
    const db::ColumnKind kind = db::classify(declaredType.toUtf8().constData());
    // Text and Any columns take whatever is stored, and a null is accepted in every column.
    if (kind == db::ColumnKind::Text || kind == db::ColumnKind::Any || storage == QLatin1String("null"))
        return {};
    // Text and blob storage in a number column fail here whatever the text says, so '6,5' is never
    // taken for 6.5.
    if (storage != QLatin1String("integer") && storage != QLatin1String("real"))
        return QStringLiteral("a text where the column holds numbers");
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return QStringLiteral("no finite number");
    switch (kind) {
    case db::ColumnKind::Int16:
        // The bounds lie half a unit outside the range: 32767.4 passes, while 32767.5 and -32768.5
        // fail.
        return v < -32768.5 || v >= 32767.5 ? QStringLiteral("beyond the column's 16-bit range") : QString();
    case db::ColumnKind::Int32:
        return v < -2147483648.5 || v >= 2147483647.5 ? QStringLiteral("beyond the column's 32-bit range")
                                                      : QString();
    case db::ColumnKind::Single:
        // Only the magnitude counts: 3.5e38 fails, while -3e38 passes.
        return std::abs(v) > double(std::numeric_limits<float>::max())
                   ? QStringLiteral("beyond the range of a single-precision number")
                   : QString();
    // Every other number kind takes any finite value.
    default:
        return {};
    }
}

QString unreadableIn(Connection& connection, const QString& table, int32_t id) {
    // Absent tables are passed over, so callers may list tables that a project lacks.
    if (!connection.hasTable(table))
        return {};
    const QList<DeclaredColumn> columns = declaredColumns(connection, table);
    QStringList selected;
    for (const DeclaredColumn& column : columns) {
        const QString name = db::quoteIdentifier(column.name);
        selected << QStringLiteral("typeof(%1)").arg(name) << QStringLiteral("CAST(%1 AS TEXT)").arg(name);
    }
    Recordset rs;
    rs.open(QStringLiteral("SELECT %1 FROM [%2] WHERE [ID]=%3").arg(selected.join(QLatin1Char(',')), table).arg(id),
            connection);
    QString found;
    for (; !rs.eof() && found.isEmpty(); rs.moveNext())
        for (qsizetype i = 0; i < columns.size() && found.isEmpty(); ++i) {
            // A null's text is passed on as empty. Its storage class "null" makes unreadable
            // accept it.
            const QString text = rs.isNull(int(2 * i + 1)) ? QString() : rs.value(int(2 * i + 1)).toText();
            if (const QString why = unreadable(rs.value(int(2 * i)).toText(), text, columns[i].type); !why.isEmpty())
                found = QStringLiteral("table %1, column %2, record %3, value %4: %5")
                            .arg(table, columns[i].name, recordName(connection, id), sqlLiteral(text), why);
        }
    rs.close();
    return found;
}

} // namespace

QString findUnreadableValue(Connection& connection, const QStringList& tables, int32_t id) {
    for (const QString& table : tables)
        if (const QString found = unreadableIn(connection, table, id); !found.isEmpty())
            return found;
    return {};
}

// Every row of E1 is judged, with ID treated as a column declared INTEGER. Each fault is listed,
// not only the first.
QStringList unreadableKeys(Connection& connection) {
    Recordset rs;
    rs.open(QStringLiteral("SELECT typeof([ID]), CAST([ID] AS TEXT), CAST([KEN] AS TEXT) FROM [E1]"), connection);
    QStringList found;
    for (; !rs.eof(); rs.moveNext()) {
        const QString text = rs.isNull(1) ? QString() : rs.value(1).toText();
        QString why = unreadable(rs.value(0).toText(), text, QStringLiteral("INTEGER"));
        // A real key must also be whole: 6.0 passes, while 6.5 gives "no whole number".
        if (why.isEmpty() && rs.value(0).toText() == QLatin1String("real") && text.toDouble() != std::trunc(text.toDouble()))
            why = QStringLiteral("no whole number");
        // A null key passes unreadable, so it is caught here instead.
        if (why.isEmpty() && rs.isNull(1))
            why = QStringLiteral("no key");
        if (!why.isEmpty())
            found << QStringLiteral("table E1, column ID, record %1, value %2: %3")
                         .arg(rs.isNull(2) ? QStringLiteral("?") : rs.value(2).toText(), sqlLiteral(text), why);
    }
    rs.close();
    return found;
}

QString findBadValue(Connection& connection, const QStringList& tables, int32_t id, int errorNumber) {
    // Other error numbers are not searched for and give empty text.
    if (errorNumber != err::TypeMismatch && errorNumber != err::Overflow)
        return {};
    // If the search itself fails, such as on a query error, the result is empty text rather than a
    // second error.
    try {
        for (const QString& table : tables)
            if (const QString found = badValueIn(connection, table, id, errorNumber); !found.isEmpty())
                return found;
    } catch (const RunError&) {
        // Only a better message was sought; the error itself is reported all the same.
    }
    return {};
}

} // namespace talur::batch
