#include "shell/batch/BadValue.h"

#include "platform/core/DbSupport.h"
#include "platform/core/RunError.h"

namespace talur::batch {

namespace {

struct DeclaredColumn {
    QString name;
    QString type;
};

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
    if (storage == QLatin1String("integer") || storage == QLatin1String("real"))
        return Variant(text.toDouble());
    return Variant(text);
}

// Only a RunError with the same number counts, so a value that fails with overflow (6) is not
// reported for a type mismatch (13); success or any other error gives false.
bool failsWith(const Variant& value, const QString& declaredType, int errorNumber) {
    try {
        db::convertForColumn(value, db::classify(declaredType.toUtf8().constData()), false);
    } catch (const RunError& e) {
        return e.number() == errorNumber;
    }
    return false;
}

// The name always comes from KEN in E1, whatever table held the value: an empty or missing KEN
// gives "ID 6", otherwise "K1 (ID 6)".
QString recordName(Connection& connection, int32_t id) {
    Recordset rs;
    rs.open(QStringLiteral("SELECT CAST([KEN] AS TEXT) FROM [E1] WHERE [ID]=%1").arg(id), connection);
    const QString ken = rs.eof() || rs.isNull(0) ? QString() : rs.value(0).toText();
    rs.close();
    return ken.isEmpty() ? QStringLiteral("ID %1").arg(id) : QStringLiteral("%1 (ID %2)").arg(ken).arg(id);
}

QString badValueIn(Connection& connection, const QString& table, int32_t id, int errorNumber) {
    const QList<DeclaredColumn> columns = declaredColumns(connection, table);
    if (columns.isEmpty())
        return {};
    QStringList selected;
    for (const DeclaredColumn& column : columns) {
        const QString name = db::quoteIdentifier(column.name);
        // Each column yields two result columns: its storage class at index 2i and its text at
        // 2i+1, which is how the loop below reads them.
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
            // A NULL is never reported as the bad value.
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

} // namespace

QString findBadValue(Connection& connection, const QStringList& tables, int32_t id, int errorNumber) {
    // Any other error number returns at once without querying the database.
    if (errorNumber != err::TypeMismatch && errorNumber != err::Overflow)
        return {};
    try {
        // Tables are searched in the order given, and the first hit ends the search.
        for (const QString& table : tables)
            if (const QString found = badValueIn(connection, table, id, errorNumber); !found.isEmpty())
                return found;
    } catch (const RunError&) {
        // Only a better message was sought; the error itself is reported all the same.
    }
    return {};
}

} // namespace talur::batch
