// The schema compiled into the program and databases created from it.
#include "platform/core/Database.h"
#include "platform/core/RunError.h"
#include "records/DbSchema.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace talur::test {

namespace {

// Names come in the order DbSchema::tables gives, so comparing to a list also checks the table
// order.
QStringList tableNames(DbKind kind) {
    QStringList names;
    for (const TableLayout& table : DbSchema::tables(kind))
        names << table.name;
    return names;
}

// Returns the first layout with that name, or an empty list when the kind has no such table, so a
// wrong name shows up as an empty actual value.
QStringList columnsOf(DbKind kind, const QString& table) {
    for (const TableLayout& layout : DbSchema::tables(kind))
        if (layout.name == table)
            return layout.columns;
    return {};
}

} // namespace

// Pins the parsed schema: the table names per kind, the exact column lists and order, and that V1
// and V2 are the only optional tables of any kind.
TEST(DbSchema, SectionsDeclareTheTablesTheProgramUses) {
    EXPECT_EQ(tableNames(DbKind::Project), (QStringList{"E1", "E2", "E3", "A1", "G0", "V1", "V2"}));
    EXPECT_EQ(columnsOf(DbKind::Project, "V1"), (QStringList{"ID", "NR", "SIG", "EPS", "AST"}));
    EXPECT_EQ(columnsOf(DbKind::Project, "V2"), (QStringList{"ID", "NR", "SIG", "TAU", "ART"}));
    // Only the test points may be missing from a project made before them.
    for (DbKind kind : {DbKind::Project, DbKind::Archive, DbKind::Presets})
        for (const TableLayout& table : DbSchema::tables(kind))
            EXPECT_EQ(table.optional, table.name == QLatin1String("V1") || table.name == QLatin1String("V2")) << table.name.toStdString();
    EXPECT_EQ(tableNames(DbKind::Archive), (QStringList{"ADMIN"}));
    EXPECT_EQ(tableNames(DbKind::Presets), (QStringList{"TALUR_VE1", "TALUR_VE2"}));
    // value(0) yields an empty string for a table without columns instead of reading out of range,
    // so such a table fails here rather than crashing.
    for (const TableLayout& table : DbSchema::tables(DbKind::Project))
        EXPECT_EQ(table.columns.value(0), QStringLiteral("ID")) << table.name.toStdString();
    EXPECT_EQ(columnsOf(DbKind::Project, "E1"), (QStringList{"ID", "KEN", "KOM", "AKT"}));
    EXPECT_EQ(columnsOf(DbKind::Project, "E2"),
              (QStringList{"ID",    "A1", "C1S", "C1", "A2", "C2S", "C2", "SIBK", "SI0", "E0",  "SIA",
                           "SIMAX", "N",  "A",   "B",  "C",  "AR",  "CR", "SIBS", "EBS", "SI1", "SI2"}));
    EXPECT_EQ(columnsOf(DbKind::Project, "E3"), (QStringList{"ID", "I1", "SIV"}));
    EXPECT_EQ(columnsOf(DbKind::Archive, "ADMIN"),
              (QStringList{"BENUTZER", "PROG", "PROJEKTSPFAD", "PROJEKT", "BEARBEITER"}));
    // An untyped column counts too.
    EXPECT_TRUE(columnsOf(DbKind::Presets, "TALUR_VE2").contains(QStringLiteral("POSITION")));
}

// The semicolon inside the trailing comment must not end the CREATE TABLE, the comma in
// NUMERIC(10, 2) must not make a column, and the untyped C still counts as one.
TEST(DbSchema, ParsingSplitsSectionsStatementsAndColumns) {
    const QString text =
        QStringLiteral("-- head\n-- @one\nCREATE TABLE [T] ( -- note; with a semicolon\n"
                       "  [A] TEXT(8), [B] NUMERIC(10, 2),\n  [C]\n);\n"
                       "CREATE INDEX [T_A] ON [T] ([A]);\n-- @two\nCREATE TABLE [U] ([X] REAL);\n");
    // A section runs from its marker to the next marker, so section one must stop before the
    // CREATE TABLE of U.
    const QString one = DbSchema::section(text, QStringLiteral("one"));
    EXPECT_FALSE(one.contains(QStringLiteral("[U]")));
    const QStringList statements = DbSchema::splitStatements(one);
    ASSERT_EQ(statements.size(), 2);
    EXPECT_TRUE(statements[1].startsWith(QStringLiteral("CREATE INDEX")));
    // The CREATE INDEX statement is kept by splitting but yields no table layout, leaving T as the
    // only table.
    const QList<TableLayout> tables = DbSchema::parseTables(statements);
    ASSERT_EQ(tables.size(), 1);
    EXPECT_EQ(tables[0].name, QStringLiteral("T"));
    EXPECT_EQ(tables[0].columns, (QStringList{"A", "B", "C"}));
    // An unknown section name yields nothing but whitespace.
    EXPECT_TRUE(DbSchema::section(text, QStringLiteral("three")).trimmed().isEmpty());
}

// Per the expected list, A follows the marker directly; B has a note line between; C has no
// marker; D's marker has extra spaces and lower case before a lower-case statement; E's marker
// line holds other words.
TEST(DbSchema, OnlyATableRightAfterTheMarkerIsOptional) {
    const QString text =
        QStringLiteral("-- OPTIONAL\nCREATE TABLE [A] ([ID]);\n"
                       "-- OPTIONAL\n-- a note between\nCREATE TABLE [B] ([ID]);\n"
                       "CREATE TABLE [C] ([ID]);\n  --   optional  \n  create table [D] ([ID]);\n"
                       "-- not OPTIONAL\nCREATE TABLE [E] ([ID]);\n");
    EXPECT_EQ(DbSchema::optionalTables(text), (QStringList{"A", "D"}));
}

// Each created table is read back and its column names compared with the parsed layout, order
// included, for all three kinds.
TEST(DbSchema, CreatedDatabasesHoldEveryTableWithItsColumnsInOrder) {
    TempFolder folder;
    for (DbKind kind : {DbKind::Project, DbKind::Archive, DbKind::Presets}) {
        // The numeric value of the kind makes three distinct file names in one folder.
        const QString path = folder.file(QStringLiteral("db%1.db").arg(int(kind)));
        DbSchema::create(path, kind);
        Connection connection;
        connection.open(path);
        for (const TableLayout& table : DbSchema::tables(kind))
            EXPECT_EQ(connection.columnNames(table.name), table.columns) << table.name.toStdString();
    }
    // Nothing but the databases is left behind.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

// An existing file that is no database is replaced by a full project database, and the result must
// be readable by others.
TEST(DbSchema, CreateReplacesAnOlderFileWhole) {
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("TALUR.db"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older file that is no database");
    }
    DbSchema::create(path, DbKind::Project);
    Connection connection;
    connection.open(path);
    EXPECT_TRUE(connection.hasTable(QStringLiteral("G0")));
    EXPECT_TRUE(QFileInfo(path).permissions().testFlag(QFileDevice::ReadOther));
}

// Creating under a folder that does not exist must throw PathNotFound and leave no file at the
// target path.
TEST(DbSchema, CreateInAMissingFolderFailsWithoutLeavingAFile) {
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("missing/TALUR.db"));
    try {
        DbSchema::create(path, DbKind::Project);
        FAIL() << "no error";
    } catch (const RunError& error) {
        EXPECT_EQ(error.number(), err::PathNotFound);
    }
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace talur::test
