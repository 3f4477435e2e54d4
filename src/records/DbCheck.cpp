/*
 * Checks whether a file is a database of a given kind by comparing it with the tables that
 * DbSchema holds for that kind, and turns the first problem found into a message in German or
 * English. check runs the cheap tests first (the file exists, it has an SQLite header) and only
 * then opens the file read-only and walks the kind's table layouts in order. describe gives the
 * detail sentence for a problem, and message puts the file and the expected kind in front of it.
 * require runs check and throws a RunError carrying that message.
 */
#include "records/DbCheck.h"

#include "platform/core/Database.h"
#include "platform/core/RunError.h"

#include <QFile>
#include <QFileInfo>

namespace talur {

namespace {

// Reads only the header's length. A file that cannot be opened or is shorter than the header fails
// here, so check reports NotSqlite for it rather than Unreadable.
bool hasSqliteHeader(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The explicit length keeps the closing NUL byte in the array. Without it the array would hold
    // 15 bytes and a file differing only in the 16th byte would pass.
    static const QByteArray magic("SQLite format 3\0", 16);
    return file.read(magic.size()) == magic;
}

// Order counts as well as names but letter case does not: ID,KEN matches id,ken and fails against
// KEN,ID.
bool sameColumns(const QStringList& expected, const QStringList& found) {
    if (expected.size() != found.size())
        return false;
    for (qsizetype i = 0; i < expected.size(); ++i)
        if (expected[i].compare(found[i], Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

// Containment is tested before the exact layout, so a missing column wins over a layout
// difference. With expected ID,KEN and found ID,KEN,X there is no missing column, and exactLayout
// gives ColumnLayout with the detail "ID, KEN, X".
DbProblem checkTable(Connection& connection, const TableLayout& table, bool exactLayout) {
    if (!connection.hasTable(table.name)) {
        if (table.optional)
            return {};
        return {DbProblem::Kind::MissingTable, table.name, {}, {}};
    }
    const QStringList found = connection.columnNames(table.name);
    for (const QString& column : table.columns)
        if (!found.contains(column, Qt::CaseInsensitive))
            return {DbProblem::Kind::MissingColumn, table.name, column, {}};
    if (exactLayout && !sameColumns(table.columns, found))
        return {DbProblem::Kind::ColumnLayout, table.name, {}, found.join(QStringLiteral(", "))};
    return {};
}

// The German texts carry the negation ("keine …") because message's German head reads "ist
// <kind>!", while the English head supplies "is not" itself.
QString kindName(DbKind kind, bool english) {
    switch (kind) {
    case DbKind::Project:
        return english ? QStringLiteral("a TALUR project database")
                       : QStringLiteral("keine TALUR-Projektdatenbank");
    case DbKind::Archive:
        return english ? QStringLiteral("an archive database with the table ADMIN")
                       : QStringLiteral("keine Archivdatenbank mit der Tabelle ADMIN");
    case DbKind::Presets:
        return english ? QStringLiteral("a presets database") : QStringLiteral("keine Vorgabedatenbank");
    }
    return {};
}

} // namespace

DbProblem DbCheck::check(const QString& path, DbKind kind) {
    if (!QFileInfo(path).isFile())
        return {DbProblem::Kind::Missing, {}, {}, {}};
    if (!hasSqliteHeader(path))
        return {DbProblem::Kind::NotSqlite, {}, {}, {}};
    try {
        // The file may not be ours (a project before Save, the settings databases): looking must not
        // change it.
        Connection connection;
        connection.openReadOnly(path);
        for (const TableLayout& table : DbSchema::tables(kind)) {
            // Only project databases must match their column count and order exactly; archive and
            // presets files may carry extra columns.
            DbProblem problem = checkTable(connection, table, kind == DbKind::Project);
            // The first failing table ends the walk, so later tables are not looked at.
            if (problem)
                return problem;
        }
    } catch (const RunError& error) {
        // Failures while opening or querying become Unreadable, with the engine's description as
        // the detail.
        return {DbProblem::Kind::Unreadable, {}, {}, error.description()};
    }
    return {};
}

QString DbCheck::describe(const DbProblem& problem, int sprache) {
    // Only 1 selects English; every other value gives German.
    const bool en = sprache == 1;
    switch (problem.kind) {
    case DbProblem::Kind::None:
        return {};
    case DbProblem::Kind::Missing:
        return en ? QStringLiteral("The file does not exist.") : QStringLiteral("Die Datei existiert nicht.");
    case DbProblem::Kind::NotSqlite:
        return en ? QStringLiteral("The file is not an SQLite database.")
                  : QStringLiteral("Die Datei ist keine SQLite-Datenbank.");
    case DbProblem::Kind::Unreadable:
        return (en ? QStringLiteral("The file cannot be read: ")
                   : QStringLiteral("Die Datei ist nicht lesbar: ")) +
               problem.detail;
    case DbProblem::Kind::MissingTable:
        return en ? QStringLiteral("Table %1 is missing.").arg(problem.table)
                  : QStringLiteral("Die Tabelle %1 fehlt.").arg(problem.table);
    case DbProblem::Kind::MissingColumn:
        return en ? QStringLiteral("Column %1 is missing in table %2.").arg(problem.column, problem.table)
                  : QStringLiteral("In der Tabelle %2 fehlt die Spalte %1.")
                        .arg(problem.column, problem.table);
    case DbProblem::Kind::ColumnLayout:
        return en ? QStringLiteral("The columns of table %1 differ from the empty database (found: %2).")
                        .arg(problem.table, problem.detail)
                  : QStringLiteral(
                        "Die Spalten der Tabelle %1 weichen von der leeren Datenbank ab (gefunden: %2).")
                        .arg(problem.table, problem.detail);
    }
    return {};
}

QString DbCheck::message(const QString& path, DbKind kind, const DbProblem& problem, int sprache) {
    const bool en = sprache == 1;
    // A missing file gets one sentence without the kind head.
    if (problem.kind == DbProblem::Kind::Missing)
        return (en ? QStringLiteral("The file %1 does not exist!")
                   : QStringLiteral("Die Datei %1 existiert nicht!"))
            .arg(path);
    const QString head = en ? QStringLiteral("The file ") + path + QStringLiteral(" is not ") +
                                  kindName(kind, true) + QStringLiteral("!")
                            : QStringLiteral("Die Datei ") + path + QStringLiteral(" ist ") +
                                  kindName(kind, false) + QStringLiteral("!");
    return head + kLineBreak + describe(problem, sprache);
}

void DbCheck::require(const QString& path, DbKind kind, int sprache) {
    const DbProblem problem = check(path, kind);
    if (!problem)
        return;
    // Only a missing file maps to FileNotFound; every other problem, such as a header that is not
    // SQLite or a missing column, is thrown as EngineError.
    const int number = problem.kind == DbProblem::Kind::Missing ? err::FileNotFound : err::EngineError;
    throw RunError(number, message(path, kind, problem, sprache));
}

} // namespace talur
