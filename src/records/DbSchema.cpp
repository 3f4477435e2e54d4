/*
 * Pulls one section per database kind out of the schema text compiled in as kSchemaSql, splits it
 * into statements and derives table layouts from its CREATE TABLE statements. Text passes through
 * section, then splitStatements, then parseTables. optionalTables reads the raw section because
 * stripping comments would erase its markers. tables parses all three kinds once and keeps them
 * for the program's lifetime. create runs a kind's statements into a temporary file beside the
 * target and renames that file into place.
 */
#include "records/DbSchema.h"

#include "platform/core/Database.h"
#include "platform/core/FileOps.h"
#include "platform/core/RunError.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <array>
#include <filesystem>
#include <system_error>

namespace talur {

extern const char* const kSchemaSql; // generated from schema/schema.sql

namespace {

// These names must equal the text after "-- @" in the schema's marker lines.
QString sectionName(DbKind kind) {
    switch (kind) {
    case DbKind::Project:
        return QStringLiteral("project");
    case DbKind::Archive:
        return QStringLiteral("archive");
    case DbKind::Presets:
        return QStringLiteral("presets");
    }
    return {};
}

// Drops everything from the first "--" on each line, so whole-line comments become empty lines
// before the text is split at ';'.
QString stripComments(const QString& text) {
    QStringList kept;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const qsizetype dash = line.indexOf(QStringLiteral("--"));
        kept << (dash < 0 ? line : line.left(dash));
    }
    return kept.join(QLatin1Char('\n'));
}

// Splits a column list at the commas that are not inside parentheses ("TEXT(8)").
QStringList splitTopLevel(const QString& body) {
    // Depth tracking keeps inner commas: "[A] TEXT(8), [B] NUMERIC(10,2)" gives two items, because
    // the comma in (10,2) is at depth 1.
    QStringList items;
    int depth = 0;
    QString current;
    for (QChar ch : body) {
        if (ch == QLatin1Char('('))
            ++depth;
        else if (ch == QLatin1Char(')'))
            --depth;
        if (ch == QLatin1Char(',') && depth == 0) {
            items << current.trimmed();
            current.clear();
        } else {
            current += ch;
        }
    }
    // A trailing comma or a blank tail adds no empty item.
    if (!current.trimmed().isEmpty())
        items << current.trimmed();
    return items;
}

} // namespace

// Keeps the lines after a "-- @name" marker up to the next marker and drops the marker lines
// themselves. Lines before the first marker belong to no section. A name that is used twice gets
// both blocks joined, and an unknown name gives an empty string.
QString DbSchema::section(const QString& schemaText, const QString& name) {
    const QString marker = QStringLiteral("-- @");
    QStringList lines;
    bool inside = false;
    for (const QString& line : schemaText.split(QLatin1Char('\n'))) {
        if (line.startsWith(marker)) {
            inside = line.mid(marker.size()).trimmed() == name;
            continue;
        }
        if (inside)
            lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

QStringList DbSchema::splitStatements(const QString& sectionText) {
    QStringList result;
    // Empty pieces, such as the one after the last ';', are dropped.
    for (const QString& part : stripComments(sectionText).split(QLatin1Char(';'))) {
        const QString statement = part.trimmed();
        if (!statement.isEmpty())
            result << statement;
    }
    return result;
}

QList<TableLayout> DbSchema::parseTables(const QStringList& statements) {
    // Only statements that start with CREATE TABLE and a bracketed name count; any other statement
    // is skipped.
    static const QRegularExpression createTable(QStringLiteral(R"(^CREATE\s+TABLE\s+\[(\w+)\])"),
                                                QRegularExpression::CaseInsensitiveOption);
    // Only items that begin with a bracketed name become columns, so constraint items such as
    // PRIMARY KEY(...) are left out.
    static const QRegularExpression columnName(QStringLiteral(R"(^\[(\w+)\])"));
    QList<TableLayout> tables;
    for (const QString& statement : statements) {
        const auto match = createTable.match(statement);
        if (!match.hasMatch())
            continue;
        TableLayout table{match.captured(1), {}};
        // The column list is the text between the statement's first '(' and its last ')'.
        const qsizetype open = statement.indexOf(QLatin1Char('('));
        const qsizetype close = statement.lastIndexOf(QLatin1Char(')'));
        for (const QString& item : splitTopLevel(statement.mid(open + 1, close - open - 1))) {
            const auto column = columnName.match(item);
            if (column.hasMatch())
                table.columns << column.captured(1);
        }
        tables << table;
    }
    return tables;
}

QStringList DbSchema::optionalTables(const QString& sectionText) {
    // The marker counts only when CREATE TABLE follows it on a later line, with nothing but
    // whitespace between them.
    static const QRegularExpression marked(
        QStringLiteral(R"(^[ \t]*--[ \t]*OPTIONAL\s*\n\s*CREATE\s+TABLE\s+\[(\w+)\])"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    QStringList names;
    for (auto it = marked.globalMatch(sectionText); it.hasNext();)
        names << it.next().captured(1);
    return names;
}

// The pointer points into the static lists of tables, so it stays valid for the program's
// lifetime.
const TableLayout* DbSchema::table(DbKind kind, const QString& name) {
    for (const TableLayout& layout : tables(kind))
        if (layout.name.compare(name, Qt::CaseInsensitive) == 0)
            return &layout;
    return nullptr;
}

QString DbSchema::sql(DbKind kind) {
    // Puts back the ';' that splitStatements removed, including one after the last statement.
    return statements(kind).join(QStringLiteral(";\n")) + QLatin1Char(';');
}

QStringList DbSchema::statements(DbKind kind) {
    return splitStatements(section(QString::fromUtf8(kSchemaSql), sectionName(kind)));
}

namespace {

QList<TableLayout> sectionTables(DbKind kind) {
    // The optional flag is set by table name without regard to letter case.
    QList<TableLayout> layouts = DbSchema::parseTables(DbSchema::statements(kind));
    const QStringList optional =
        DbSchema::optionalTables(DbSchema::section(QString::fromUtf8(kSchemaSql), sectionName(kind)));
    for (TableLayout& layout : layouts)
        layout.optional = optional.contains(layout.name, Qt::CaseInsensitive);
    return layouts;
}

} // namespace

const QList<TableLayout>& DbSchema::tables(DbKind kind) {
    // Built on the first call only. Indexing by the enum value requires that the enum order
    // Project, Archive, Presets matches this array's order.
    static const std::array<QList<TableLayout>, 3> layouts{
        sectionTables(DbKind::Project), sectionTables(DbKind::Archive), sectionTables(DbKind::Presets)};
    return layouts[static_cast<size_t>(kind)];
}

void DbSchema::create(const QString& path, DbKind kind) {
    const QFileInfo target(path);
    const QString folder = target.absolutePath();
    // Checking the folder first reports a missing folder as PathNotFound with the folder's name,
    // instead of as a failure to create the temporary file.
    if (!files::folderExists(folder))
        throw RunError(err::PathNotFound,
                       standardDescription(err::PathNotFound) + QStringLiteral(": ") + folder);

    QString partPath;
    {
        // An empty file is an empty database to the engine; the name only has to be unique.
        QTemporaryFile part(
            QDir(folder).filePath(QStringLiteral(".") + target.fileName() + QStringLiteral(".XXXXXX")));
        // The file must outlive the QTemporaryFile. Leaving the block closes its handle before the
        // connection opens the path.
        part.setAutoRemove(false);
        if (!part.open())
            throw RunError(err::PathFileAccess,
                           QStringLiteral("Datei kann nicht angelegt werden: ") + part.fileTemplate());
        partPath = part.fileName();
    }
    try {
        Connection connection;
        connection.open(partPath);
        for (const QString& statement : statements(kind))
            connection.execute(statement);
        connection.close();
        // The temporary file was private to this user; the database is not.
        QFile::setPermissions(partPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ReadGroup | QFileDevice::ReadOther);
        std::error_code error;
        // The error_code overload returns a failure as a value, which becomes PathFileAccess with
        // the system's message.
        std::filesystem::rename(partPath.toStdString(), target.absoluteFilePath().toStdString(), error);
        if (error)
            throw RunError(err::PathFileAccess,
                           QString::fromStdString(error.message()) + QStringLiteral(": ") + path);
    } catch (...) {
        // On any failure, from the engine or from the rename, the partial file is removed and the
        // original exception is passed on unchanged.
        QFile::remove(partPath);
        throw;
    }
}

} // namespace talur
