/*
 * Makes a table that older projects lack from the Project schema's own statements. It takes every
 * CREATE TABLE with that name and every CREATE INDEX on that table, inserts IF NOT EXISTS after
 * TABLE or INDEX, and runs the statements in schema order, so running it again changes nothing.
 */
#include "records/OptionalTable.h"

#include "platform/core/Database.h"
#include "records/DbSchema.h"

#include <QRegularExpression>
#include <QStringList>

namespace talur {

namespace {

QStringList createStatements(const QString& table) {
    static const QRegularExpression create(
        QStringLiteral(R"(^CREATE\s+(TABLE|INDEX)\s+\[(\w+)\](\s+ON\s+\[(\w+)\])?)"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList result;
    for (const QString& statement : DbSchema::statements(DbKind::Project)) {
        const auto match = create.match(statement);
        if (!match.hasMatch())
            continue;
        // A table's owner is its own name (group 2), and an index's owner is the table after ON
        // (group 4). Names are compared without regard to case. For example, "CREATE INDEX [X] ON
        // [V1]" becomes "CREATE INDEX IF NOT EXISTS [X] ON [V1]".
        const bool isTable = match.captured(1).compare(QLatin1String("TABLE"), Qt::CaseInsensitive) == 0;
        const QString owner = isTable ? match.captured(2) : match.captured(4);
        if (owner.compare(table, Qt::CaseInsensitive) != 0)
            continue;
        QString idempotent = statement;
        idempotent.insert(match.capturedEnd(1), QStringLiteral(" IF NOT EXISTS"));
        result << idempotent;
    }
    return result;
}

} // namespace

bool optionalTableExists(Connection& cnn, const QString& table) {
    return cnn.hasTable(table);
}

void optionalTableCreate(Connection& cnn, const QString& table) {
    for (const QString& statement : createStatements(table))
        cnn.execute(statement);
}

} // namespace talur
