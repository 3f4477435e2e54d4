// What the program's callers rely on when they read and write through recordsets.
#include "CoreTestSupport.h"

#include <QDir>
#include <QFile>

namespace talur::test {

namespace {

// One statement, the column read from every row, and that column's texts in row order.
struct QueryCase {
    const char* sql;
    const char* column;
    QStringList expected;
};

} // namespace

// Rows come in the statement's order; the statement forms the program sends (brackets, =, <>, >, AND,
// ORDER BY ... Desc, quoted text, the literal true) select what they say.
TEST_F(DatabaseTest, StatementsSelectInStatementOrder) {
    // E1 holds IDs 0 to 3 with KEN M, B1, A2, C3; AKT is true for 1 and 3. E3 holds three rows of
    // ID 7 (I1 1 to 3) and one of ID 8. Expected texts are as column() yields them, including the
    // decimal comma and True/False.
    const QueryCase cases[] = {
        {"SELECT * FROM [E1] ORDER BY [ID] Desc", "ID", {"3", "2", "1", "0"}},
        {"SELECT [KEN],[KOM] FROM [E1] WHERE [AKT]=true ORDER BY [KEN]", "KEN", {"B1", "C3"}},
        {"SELECT [ID],[KEN] FROM [E1] WHERE [AKT]=true and [ID]>0 ORDER BY [KEN]", "ID", {"1", "3"}},
        {"SELECT * FROM [E1] WHERE [KEN]<>'M' ORDER BY [KEN]", "KEN", {"A2", "B1", "C3"}},
        {"SELECT * FROM [E1] WHERE ID>0 ORDER BY [KEN]", "KEN", {"A2", "B1", "C3"}},
        {"SELECT * FROM [E1] WHERE [KEN]<>'B1' AND [AKT]=true", "KEN", {"C3"}},
        {"SELECT [ID] FROM [E1] WHERE [KEN]='A2'", "ID", {"2"}},
        {"SELECT [SIV],[ID],[I1] FROM [E3] WHERE [ID] = 7 ORDER BY [I1]", "SIV", {"0,1", "0,2", "0,4"}},
        {"SELECT [ID],[I1] FROM E3 WHERE [ID] = 7 ORDER BY [I1] Desc", "I1", {"3", "2", "1"}},
        {"SELECT [AKT] FROM [E1] WHERE [KEN]<>'' AND ID>0 ORDER BY [KEN]", "AKT", {"False", "True", "True"}},
    };
    // SCOPED_TRACE names the statement in any failure from this iteration.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(column(QString::fromUtf8(c.sql), QString::fromUtf8(c.column)), c.expected);
    }
}

// An empty result starts at both ends: eof and bof are true and the count is 0. moveLast keeps it
// there, and reading a field or moving on raises NoCurrentRecord instead of returning anything.
TEST_F(DatabaseTest, NoMatchIsAtItsEndAtOnce) {
    Recordset rs;
    rs.open(QStringLiteral("SELECT * FROM [E1] WHERE [KEN]='nix'"), cnn);
    EXPECT_TRUE(rs.eof());
    EXPECT_TRUE(rs.bof());
    EXPECT_EQ(rs.recordCount(), 0);
    rs.moveLast(); // callers move to the last row before counting
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(rs.recordCount(), 0);
    EXPECT_EQ(errorNumberOf([&] { rs.value(QStringLiteral("KEN")); }), err::NoCurrentRecord);
    EXPECT_EQ(errorNumberOf([&] { rs.moveNext(); }), err::NoCurrentRecord);
}

// The count follows each stored addNew and each deleteCurrent at once, without requerying. It goes
// 4, then 5 with the new ID 9, then 4 after deleting ID 0.
TEST_F(DatabaseTest, RecordCountStaysExactWhileMovingAndWriting) {
    Recordset rs;
    rs.open(QStringLiteral("SELECT * FROM [E1] ORDER BY [ID]"), cnn);
    EXPECT_EQ(rs.recordCount(), 4);
    rs.moveLast();
    EXPECT_EQ(rs.recordCount(), 4);
    EXPECT_EQ(rs.value(QStringLiteral("ID")).toInt32(), 3);
    rs.addNew();
    rs.setValue(QStringLiteral("ID"), int32_t(9));
    rs.update();
    EXPECT_EQ(rs.recordCount(), 5);
    EXPECT_EQ(rs.value(QStringLiteral("ID")).toInt32(), 9); // the new row is current
    rs.moveFirst();
    rs.deleteCurrent();
    EXPECT_EQ(rs.recordCount(), 4);
}

// Writes go to the file at once: a second recordset on the same connection opened afterwards sees them.
TEST_F(DatabaseTest, WritesAreSeenByLaterStatements) {
    {
        // update writes the edited current row before the next statement reads it; column() reads
        // through a statement of its own.
        Recordset rs;
        rs.open(QStringLiteral("SELECT * FROM [E1] WHERE [ID]=2"), cnn);
        rs.setValue(QStringLiteral("KOM"), QStringLiteral("zweiter"));
        rs.update();
        EXPECT_EQ(column(QStringLiteral("SELECT [KOM] FROM [E1] WHERE [ID]=2"), QStringLiteral("KOM")),
                  QStringList{QStringLiteral("zweiter")});
        // The added row stays current after update, so deleteCurrent removes that row again.
        rs.addNew();
        rs.setValue(QStringLiteral("ID"), int32_t(4));
        rs.setValue(QStringLiteral("KEN"), QStringLiteral("D4"));
        rs.update();
        EXPECT_EQ(column(QStringLiteral("SELECT [KEN] FROM [E1] WHERE [ID]=4"), QStringLiteral("KEN")),
                  QStringList{QStringLiteral("D4")});
        rs.deleteCurrent();
        EXPECT_TRUE(
            column(QStringLiteral("SELECT [KEN] FROM [E1] WHERE [ID]=4"), QStringLiteral("KEN")).isEmpty());
        rs.close(); // nothing pending: closing changes nothing
    }
    // And survive the connection: another connection on the file reads them.
    cnn.close();
    // A fresh connection on the same path must see the stored comment after the first one closed.
    Connection other;
    other.open(path);
    Recordset rs;
    rs.open(QStringLiteral("SELECT [KOM] FROM [E1] WHERE [ID]=2"), other);
    EXPECT_EQ(rs.value(0).toText(), QStringLiteral("zweiter"));
}

// Leaving a row with moveNext stores its pending edit. Leaving an added row with moveFirst stores
// it too. Both reach the file without update, and the count becomes 5 with ID 5.
TEST_F(DatabaseTest, MovingAwayStoresPendingChanges) {
    Recordset rs;
    rs.open(QStringLiteral("SELECT * FROM [E1] ORDER BY [ID]"), cnn);
    rs.setValue(QStringLiteral("KOM"), QStringLiteral("geändert"));
    rs.moveNext();
    rs.addNew();
    rs.setValue(QStringLiteral("ID"), int32_t(5));
    rs.moveFirst();
    EXPECT_EQ(column(QStringLiteral("SELECT [KOM] FROM [E1] WHERE [ID]=0"), QStringLiteral("KOM")),
              QStringList{QStringLiteral("geändert")});
    EXPECT_EQ(column(QStringLiteral("SELECT [ID] FROM [E1] WHERE [ID]=5"), QStringLiteral("ID")),
              QStringList{QStringLiteral("5")});
    EXPECT_EQ(rs.recordCount(), 5);
    // A change never stored is dropped with the recordset.
    rs.setValue(QStringLiteral("KOM"), QStringLiteral("verworfen"));
    // close drops the unstored edit; ID 0 keeps the comment stored by moving.
    rs.close();
    EXPECT_EQ(column(QStringLiteral("SELECT [KOM] FROM [E1] WHERE [ID]=0"), QStringLiteral("KOM")),
              QStringList{QStringLiteral("geändert")});
}

// The column writer's pattern: overwrite rows in order, append at the end, delete the rest.
TEST_F(DatabaseTest, ColumnWriterPatternReplacesRows) {
    // Two values over the three rows of ID 7: rows I1 1 and 2 are overwritten and the third is
    // deleted.
    const double stresses[] = {0.5, 0.6};
    Recordset rs;
    rs.open(QStringLiteral("SELECT [SIV],[ID],[I1] FROM [E3] WHERE [ID] = 7 ORDER BY [I1]"), cnn);
    // Trace: i 0 writes row I1 1 and moves to I1 2. i 1 writes that row and moves to I1 3, which
    // the loop below deletes.
    for (int i = 0; i < 2; ++i) {
        if (rs.eof())
            rs.addNew();
        else if (i == 0)
            rs.moveFirst();
        rs.setValue(QStringLiteral("SIV"), stresses[i]);
        rs.setValue(QStringLiteral("ID"), int32_t(7));
        rs.setValue(QStringLiteral("I1"), int16_t(i + 1));
        rs.update();
        if (!rs.eof())
            rs.moveNext();
    }
    // After deleteCurrent there is no current row, so moveNext is needed to reach the next one or
    // eof.
    while (!rs.eof()) {
        rs.deleteCurrent();
        rs.moveNext();
    }
    EXPECT_EQ(rs.recordCount(), 2);
    rs.close();
    EXPECT_EQ(
        column(QStringLiteral("SELECT [SIV] FROM [E3] WHERE [ID]=7 ORDER BY [I1]"), QStringLiteral("SIV")),
        (QStringList{QStringLiteral("0,5"), QStringLiteral("0,6")}));

    // Growing: three values where there are two rows appends the third with its keys.
    rs.open(QStringLiteral("SELECT [SIV],[ID],[I1] FROM [E3] WHERE [ID] = 7 ORDER BY [I1]"), cnn);
    // Trace over two rows: i 0 and i 1 overwrite them, and the second moveNext reaches eof. i 2
    // adds a row, which is current after update, and moveNext returns to eof.
    for (int i = 0; i < 3; ++i) {
        if (rs.eof())
            rs.addNew();
        rs.setValue(QStringLiteral("SIV"), 1.0 + i);
        rs.setValue(QStringLiteral("ID"), int32_t(7));
        rs.setValue(QStringLiteral("I1"), int16_t(i + 1));
        rs.update();
        if (!rs.eof())
            rs.moveNext();
    }
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(
        column(QStringLiteral("SELECT [I1] FROM [E3] WHERE [ID]=7 ORDER BY [I1]"), QStringLiteral("I1")),
        (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
}

// Starting on ID 2, the loop deletes IDs 2 and 3. Between deleteCurrent and moveNext, the deleted
// row counts as no current record.
TEST_F(DatabaseTest, DeletingEveryRowFromTheMiddle) {
    Recordset rs;
    rs.open(QStringLiteral("SELECT * FROM [E1] ORDER BY [ID]"), cnn);
    rs.moveNext();
    rs.moveNext(); // on ID 2
    int deleted = 0;
    while (!rs.eof()) {
        rs.deleteCurrent();
        EXPECT_EQ(errorNumberOf([&] { rs.value(0); }), err::NoCurrentRecord);
        EXPECT_EQ(errorNumberOf([&] { rs.deleteCurrent(); }), err::NoCurrentRecord);
        rs.moveNext();
        ++deleted;
    }
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(rs.recordCount(), 2);
    // moveFirst lands on ID 0, the first row not deleted.
    rs.moveFirst();
    EXPECT_EQ(rs.value(QStringLiteral("ID")).toInt32(), 0);
    rs.moveLast(); // skips the deleted rows
    EXPECT_EQ(rs.value(QStringLiteral("ID")).toInt32(), 1);
    EXPECT_EQ(column(QStringLiteral("SELECT [ID] FROM [E1] ORDER BY [ID]"), QStringLiteral("ID")),
              (QStringList{QStringLiteral("0"), QStringLiteral("1")}));
}

// Column names are found ignoring case, with or without brackets. A NULL value reads as null, and
// converting it to text raises InvalidUseOfNull.
TEST_F(DatabaseTest, BooleanAndNullColumns) {
    Recordset rs;
    rs.open(QStringLiteral("SELECT [KOM],[AKT] FROM [E1] ORDER BY [ID]"), cnn);
    rs.moveNext(); // ID 1: active
    EXPECT_EQ(rs.value(QStringLiteral("AKT")), Variant(true));
    rs.moveNext(); // ID 2: inactive, no comment
    EXPECT_EQ(rs.value(QStringLiteral("[akt]")), Variant(false));
    EXPECT_TRUE(rs.isNull(QStringLiteral("KOM")));
    EXPECT_TRUE(rs.value(0).isNull());
    EXPECT_EQ(errorNumberOf([&] { rs.value(0).toText(); }), err::InvalidUseOfNull);
    // True written as -1 (a flag) is stored as 1, so the literal true finds it.
    rs.setValue(QStringLiteral("AKT"), int16_t(-1));
    rs.update();
    EXPECT_EQ(rs.value(QStringLiteral("AKT")), Variant(true));
    EXPECT_EQ(
        column(QStringLiteral("SELECT [ID] FROM [E1] WHERE [AKT]=true ORDER BY [ID]"), QStringLiteral("ID")),
        (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
}

// Fields come in table order ID, KEN, KOM, AKT, and a value by position equals the value by
// lowercased name. Positions 4 and -1 and the unknown name XYZ raise ItemNotFound.
TEST_F(DatabaseTest, FieldsByNameAndPosition) {
    Recordset rs;
    rs.open(QStringLiteral("SELECT * FROM [E1] WHERE [ID]=1"), cnn);
    ASSERT_EQ(rs.fieldCount(), 4);
    const QStringList names{"ID", "KEN", "KOM", "AKT"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rs.fieldName(i), names[i]);
        EXPECT_EQ(rs.value(i), rs.value(names[i].toLower()));
    }
    // setValue also takes a position; position 0 is ID, read back after update.
    rs.setValue(0, int32_t(11));
    rs.update();
    EXPECT_EQ(rs.value(QStringLiteral("ID")), Variant(int32_t(11)));
    EXPECT_EQ(errorNumberOf([&] { rs.value(4); }), err::ItemNotFound);
    EXPECT_EQ(errorNumberOf([&] { rs.fieldName(-1); }), err::ItemNotFound);
    EXPECT_EQ(errorNumberOf([&] { rs.setValue(QStringLiteral("XYZ"), 1); }), err::ItemNotFound);
}

// An identifier with an apostrophe spliced into a statement as a literal is stored and found again.
TEST_F(DatabaseTest, ApostropheThroughSqlLiteral) {
    // sqlLiteral wraps text in single quotes and doubles each quote inside: O'Neil becomes
    // 'O''Neil', and an empty text becomes ''.
    const QString ken = QStringLiteral("O'Neil");
    EXPECT_EQ(sqlLiteral(ken), QStringLiteral("'O''Neil'"));
    EXPECT_EQ(sqlLiteral(QString()), QStringLiteral("''"));
    {
        Recordset rs;
        rs.open(QStringLiteral("SELECT * FROM [E1] WHERE [KEN]=") + sqlLiteral(ken), cnn);
        EXPECT_TRUE(rs.eof());
        rs.addNew();
        rs.setValue(QStringLiteral("ID"), int32_t(6));
        rs.setValue(QStringLiteral("KEN"), ken);
        rs.update();
    }
    EXPECT_EQ(
        column(QStringLiteral("SELECT [ID] FROM [E1] WHERE [KEN]=") + sqlLiteral(ken), QStringLiteral("ID")),
        QStringList{QStringLiteral("6")});
    // A quote cannot end the literal early and smuggle in a condition.
    EXPECT_TRUE(column(QStringLiteral("SELECT [ID] FROM [E1] WHERE [KEN]=") + sqlLiteral("x' OR '1'='1"),
                       QStringLiteral("ID"))
                    .isEmpty());
}

// A recordset never opened raises ObjectClosed for every reading, moving and adding call tried
// here.
TEST_F(DatabaseTest, ErrorsOfClosedObjectsAndBadStatements) {
    Recordset rs;
    EXPECT_EQ(errorNumberOf([&] { rs.eof(); }), err::ObjectClosed);
    EXPECT_EQ(errorNumberOf([&] { rs.recordCount(); }), err::ObjectClosed);
    EXPECT_EQ(errorNumberOf([&] { rs.moveFirst(); }), err::ObjectClosed);
    EXPECT_EQ(errorNumberOf([&] { rs.value(0); }), err::ObjectClosed);
    EXPECT_EQ(errorNumberOf([&] { rs.addNew(); }), err::ObjectClosed);

    // open refuses unknown tables, unknown columns, misspelled keywords, a second statement after
    // a semicolon and a DELETE. Each gives SqlError with a description, and the recordset stays
    // closed.
    const struct {
        const char* sql;
        int number;
    } bad[] = {
        {"SELECT * FROM [E9]", err::SqlError}, {"SELECT [NIX] FROM [E1]", err::SqlError},
        {"SELEKT * FROM E1", err::SqlError},   {"SELECT * FROM E1; DELETE FROM E1", err::SqlError},
        {"DELETE FROM E1", err::SqlError},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.sql);
        try {
            rs.open(QString::fromUtf8(b.sql), cnn);
            ADD_FAILURE() << "no error";
        } catch (const RunError& e) {
            EXPECT_EQ(e.number(), b.number);
            EXPECT_FALSE(e.description().isEmpty());
        }
        EXPECT_FALSE(rs.isOpen());
    }
    // The description carries the engine's own message naming the table.
    try {
        rs.open(QStringLiteral("SELECT * FROM [E9]"), cnn);
    } catch (const RunError& e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("no such table: E9"))) << e.what();
    }
    EXPECT_EQ(column(QStringLiteral("SELECT count(*) AS N FROM E1"), QStringLiteral("N")),
              QStringList{QStringLiteral("4")}); // nothing was deleted

    // Opening an open recordset raises AlreadyOpen. After the connection closes, the rows can
    // still be counted, but writing raises ConnectionClosed. So do opening a recordset and execute
    // on the closed connection.
    rs.open(QStringLiteral("SELECT * FROM [E1]"), cnn);
    EXPECT_EQ(errorNumberOf([&] { rs.open(QStringLiteral("SELECT * FROM [E1]"), cnn); }), err::AlreadyOpen);
    cnn.close();
    EXPECT_EQ(rs.recordCount(), 4); // the snapshot stays readable
    EXPECT_EQ(errorNumberOf([&] { rs.setValue(1, "x"); }), err::ConnectionClosed);
    Recordset other;
    EXPECT_EQ(errorNumberOf([&] { other.open(QStringLiteral("SELECT * FROM [E1]"), cnn); }),
              err::ConnectionClosed);
    EXPECT_EQ(errorNumberOf([&] { cnn.execute(QStringLiteral("DELETE FROM E1")); }), err::ConnectionClosed);
}

// Statements over more than one table, DISTINCT or expressions are read, never written.
TEST_F(DatabaseTest, ReadOnlyRecordsets) {
    // A join, DISTINCT, an aggregate and GROUP BY all give rows to read. Every setValue,
    // deleteCurrent or addNew tried on them raises NotSupported.
    Recordset rs;
    rs.open(QStringLiteral("SELECT E1.KEN, E3.SIV FROM E1 JOIN E3 ON E1.ID = 1 AND E3.ID = 7 ORDER BY E3.I1"),
            cnn);
    EXPECT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(rs.value(QStringLiteral("SIV")), Variant(0.1f));
    EXPECT_EQ(errorNumberOf([&] { rs.setValue(0, "x"); }), err::NotSupported);
    EXPECT_EQ(errorNumberOf([&] { rs.deleteCurrent(); }), err::NotSupported);
    rs.close();
    rs.open(QStringLiteral("SELECT DISTINCT [ID] FROM [E3] ORDER BY [ID]"), cnn);
    EXPECT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(errorNumberOf([&] { rs.addNew(); }), err::NotSupported);
    rs.close();
    rs.open(QStringLiteral("SELECT max([ID]) AS M, [KEN] FROM [E1]"), cnn);
    EXPECT_EQ(rs.value(QStringLiteral("M")), Variant(int32_t(3)));
    EXPECT_EQ(errorNumberOf([&] { rs.setValue(QStringLiteral("M"), 1); }), err::NotSupported);
    // A plain column beside an aggregate stands for no single row either.
    EXPECT_EQ(errorNumberOf([&] { rs.setValue(QStringLiteral("KEN"), "x"); }), err::NotSupported);
    rs.close();
    // Grouped by ID, the first row is ID 7 with its three E3 rows.
    rs.open(QStringLiteral("SELECT [ID], count(*) AS N FROM [E3] GROUP BY [ID] ORDER BY [ID]"), cnn);
    EXPECT_EQ(rs.value(QStringLiteral("N")), Variant(int32_t(3)));
    EXPECT_EQ(errorNumberOf([&] { rs.setValue(QStringLiteral("ID"), 9); }), err::NotSupported);
    EXPECT_EQ(errorNumberOf([&] { rs.deleteCurrent(); }), err::NotSupported);
    rs.close();
    // Both tables are unchanged afterwards: E3 IDs 7, 7, 7, 8, and E1 keys in ID order.
    EXPECT_EQ(column(QStringLiteral("SELECT [ID] FROM [E3] ORDER BY [ID]"), QStringLiteral("ID")),
              QStringList({"7", "7", "7", "8"}));
    EXPECT_EQ(column(QStringLiteral("SELECT [KEN] FROM [E1] ORDER BY [ID]"), QStringLiteral("KEN")),
              QStringList({"M", "B1", "A2", "C3"}));
}

// Table names are matched ignoring case. A table not in this database gives an empty column list
// rather than an error.
TEST_F(DatabaseTest, SchemaQueries) {
    EXPECT_TRUE(cnn.hasTable(QStringLiteral("E1")));
    EXPECT_TRUE(cnn.hasTable(QStringLiteral("e3")));
    EXPECT_FALSE(cnn.hasTable(QStringLiteral("G0")));
    EXPECT_EQ(cnn.columnNames(QStringLiteral("E1")), (QStringList{"ID", "KEN", "KOM", "AKT"}));
    EXPECT_TRUE(cnn.columnNames(QStringLiteral("G0")).isEmpty());
}

// Opening never creates a file; a missing path and a folder both give FileNotFound.
TEST(ConnectionOpen, RefusesMissingAndForeignFiles) {
    TempFolder folder;
    Connection cnn;
    EXPECT_EQ(errorNumberOf([&] { cnn.open(folder.file(QStringLiteral("fehlt.db"))); }), err::FileNotFound);
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("fehlt.db")))); // never created by opening
    EXPECT_EQ(errorNumberOf([&] { cnn.open(folder.path()); }), err::FileNotFound);

    // A file of twenty repeated text sentences must fail with EngineError. The connection stays
    // closed and the file is not reported as open.
    const QString text = folder.file(QStringLiteral("text.db"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        QByteArray("Dies ist keine Datenbank, sondern ein Text mit mehr als hundert Zeichen. ").repeated(20));
    file.close();
    try {
        cnn.open(text);
        ADD_FAILURE() << "a text file was opened";
    } catch (const RunError& e) {
        EXPECT_EQ(e.number(), err::EngineError);
        EXPECT_TRUE(e.description().contains(QStringLiteral("keine Datenbank"))) << e.what();
    }
    EXPECT_FALSE(cnn.isOpen());
    EXPECT_FALSE(isDatabaseOpen(text));

    // create leaves the connection open on the new file, so open on it raises AlreadyOpen. create
    // on an existing file raises PathFileAccess, while open reads it.
    const QString db = folder.file(QStringLiteral("neu.db"));
    cnn.create(db);
    EXPECT_EQ(errorNumberOf([&] { cnn.open(db); }), err::AlreadyOpen);
    EXPECT_TRUE(isDatabaseOpen(db));
    cnn.close();
    EXPECT_FALSE(isDatabaseOpen(db));
    Connection again;
    EXPECT_EQ(errorNumberOf([&] { again.create(db); }), err::PathFileAccess);
    again.open(db);
    EXPECT_TRUE(again.isOpen());
}

// A file left in WAL mode by another program becomes one self-contained file again when opened.
TEST(ConnectionOpen, SwitchesToRollbackJournal) {
    TempFolder folder;
    const QString db = folder.file(QStringLiteral("wal.db"));
    {
        Connection c;
        c.create(db);
        c.execute(
            QStringLiteral("PRAGMA journal_mode=WAL; CREATE TABLE T (V INTEGER); INSERT INTO T VALUES (1);"));
    }
    // Bytes 18 and 19 of an SQLite file header are its write and read format versions: 2 marks
    // WAL, 1 the rollback journal.
    auto headerVersions = [&] {
        QFile file(db);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray header = file.read(20);
        return std::make_pair(int(header[18]), int(header[19]));
    };
    EXPECT_EQ(headerVersions(), std::make_pair(2, 2)); // WAL
    Connection c;
    c.open(db);
    EXPECT_EQ(headerVersions(), std::make_pair(1, 1)); // rollback journal
    // After the switch no -wal file remains, and the row written in WAL mode is still read.
    EXPECT_FALSE(QFile::exists(db + QStringLiteral("-wal")));
    Recordset rs;
    rs.open(QStringLiteral("SELECT V FROM T"), c);
    EXPECT_EQ(rs.value(0), Variant(int32_t(1)));
}

// A file the program does not own is read without changing it, in WAL mode too, and without -wal or -shm
// files beside it; writing through such a connection fails.
TEST(ConnectionOpen, ReadOnlyLeavesTheFileAsItIs) {
    // Runs once for a file in rollback journal mode and once in WAL mode, each in its own folder.
    for (const bool wal : {false, true}) {
        SCOPED_TRACE(wal ? "WAL" : "rollback journal");
        TempFolder folder;
        const QString db = folder.file(QStringLiteral("fremd.db"));
        {
            Connection c;
            c.create(db);
            c.execute(QStringLiteral("CREATE TABLE T (V INTEGER); INSERT INTO T VALUES (1);"));
            if (wal)
                c.execute(QStringLiteral("PRAGMA journal_mode=WAL"));
        }
        auto bytes = [&] {
            QFile file(db);
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            return file.readAll();
        };
        // The whole file is read before and after, to show the read-only connection changed no
        // byte.
        const QByteArray before = bytes();
        {
            Connection c;
            c.openReadOnly(db);
            EXPECT_TRUE(isDatabaseOpen(db));
            Recordset rs;
            rs.open(QStringLiteral("SELECT V FROM T"), c);
            EXPECT_EQ(rs.value(0), Variant(int32_t(1)));
            // The edit is only pending. The update and the execute must each raise some error,
            // whatever its number.
            rs.setValue(0, Variant(int32_t(2)));
            EXPECT_NE(errorNumberOf([&] { rs.update(); }), 0);
            EXPECT_NE(errorNumberOf([&] { c.execute(QStringLiteral("INSERT INTO T VALUES (3)")); }), 0);
            // The listing includes hidden files; only the database may be there while the
            // connection is open and after it closes.
            EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"fremd.db"});
        }
        EXPECT_EQ(bytes(), before);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"fremd.db"});
    }
    // Opening a missing path read-only raises FileNotFound and creates nothing.
    TempFolder folder;
    Connection c;
    EXPECT_EQ(errorNumberOf([&] { c.openReadOnly(folder.file(QStringLiteral("fehlt.db"))); }),
              err::FileNotFound);
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("fehlt.db"))));
}

} // namespace talur::test

namespace talur::test {

// The working copy runs without forced disk syncs; what was written is still all there for the next
// connection, as after a crash of the program.
TEST_F(DatabaseTest, WritesWithoutDiskSyncReachTheFile) {
    // A connection starts with disk syncs on, and setDiskSync changes only that connection.
    EXPECT_TRUE(cnn.diskSync());
    cnn.setDiskSync(false);
    EXPECT_FALSE(cnn.diskSync());
    Recordset rs;
    rs.open(QStringLiteral("SELECT * FROM [E3] WHERE [ID] = 8"), cnn);
    rs.setValue(QStringLiteral("SIV"), 2.5f);
    rs.update();
    Connection other;
    // The second connection opens while the first is still open and reads the value written
    // without sync.
    other.open(path);
    EXPECT_TRUE(other.diskSync()) << "the setting belongs to one connection";
    Recordset check;
    check.open(QStringLiteral("SELECT [SIV] FROM [E3] WHERE [ID] = 8"), other);
    EXPECT_EQ(check.value(0).toSingle(), 2.5f);
}

} // namespace talur::test
