// Kept statements must answer exactly as freshly prepared ones: after writes, after the schema changed under
// them, across close and reopen, and around statements that need none outstanding.
#include "platform/core/StatementCache.h"
#include "platform/core/CoreTestSupport.h"
#include "platform/core/DbSupport.h"

#include <QFile>

namespace talur::test {
namespace {

const QString kE3 = QStringLiteral("SELECT [ID],[I1],[SIV] FROM [E3] WHERE [ID]=7 ORDER BY [I1]");

// The RunError text a call throws, or an empty one when it throws none.
template <typename F> QString errorTextOf(F&& call) {
    try {
        call();
    } catch (const RunError& e) {
        return QString::number(e.number()) + u' ' + e.description();
    }
    return {};
}

class StatementCacheTest : public DatabaseTest {
protected:
    // The same SELECT on a connection of its own, which has nothing kept yet.
    QStringList freshRows(const QString& sql) { return rowsOf(path, sql); }
    QString freshError(const QString& sql) {
        Connection other;
        other.open(path);
        return errorTextOf([&] { rowsOf(other, sql); });
    }
};

TEST_F(StatementCacheTest, ReusedSelectsSeeEveryWriteOfTheRecordsetsBefore) {
    EXPECT_EQ(rowsOf(cnn, kE3), freshRows(kE3));
    ASSERT_GT(cnn.statements().size(), 0);
    for (int round = 0; round < 3; ++round) {
        Recordset rs;
        rs.open(kE3, cnn);
        rs.setValue(QStringLiteral("SIV"), 1.5 + round); // the first row, I1 = 1
        rs.moveNext();
        rs.deleteCurrent();
        rs.addNew();
        rs.setValue(QStringLiteral("ID"), int32_t(7));
        rs.setValue(QStringLiteral("I1"), int16_t(10 + round));
        rs.update();
        rs.close();
        const QStringList now = rowsOf(cnn, kE3);
        EXPECT_EQ(now, freshRows(kE3)) << round;
        EXPECT_EQ(now.first(),
                  QStringLiteral("7|1|") + QString::number(1.5 + round, 'f', 1).replace(u'.', u','));
        EXPECT_EQ(now.last(), QStringLiteral("7|%1|<null>").arg(10 + round));
    }
    // Each round deletes the second row and adds one at the end.
    EXPECT_EQ(column(kE3, QStringLiteral("I1")),
              (QStringList{QStringLiteral("1"), QStringLiteral("11"), QStringLiteral("12")}));
}

TEST_F(StatementCacheTest, ADroppedTableFailsAsBeforeAndARemadeOneShowsItsNewColumns) {
    const QString all = QStringLiteral("SELECT * FROM [E3] ORDER BY [I1]");
    rowsOf(cnn, all);
    rowsOf(cnn, kE3);
    // An UPDATE and a DELETE kept before the drop.
    Recordset written;
    written.open(kE3, cnn);
    written.setValue(QStringLiteral("SIV"), 0.5);
    written.update();
    cnn.execute(QStringLiteral("DROP TABLE E3"));
    for (const QString& sql : {all, kE3}) {
        const QString fresh = freshError(sql);
        EXPECT_FALSE(fresh.isEmpty());
        EXPECT_EQ(errorTextOf([&] { rowsOf(cnn, sql); }), fresh);
    }
    Recordset freshWriter; // the same write from a connection with nothing kept
    Connection other;
    other.open(path);
    cnn.execute(QStringLiteral("CREATE TABLE E3 (ID INTEGER, SIV REAL, I1 SMALLINT, NEU TEXT);"
                               "INSERT INTO E3 VALUES (7,9.5,1,'a'),(7,8.5,2,NULL)"));
    EXPECT_EQ(rowsOf(cnn, all), freshRows(all));
    EXPECT_EQ(rowsOf(cnn, all).first(), QStringLiteral("7|9,5|1|a"));
    Recordset remade;
    remade.open(all, cnn);
    ASSERT_EQ(remade.fieldCount(), 4);
    EXPECT_EQ(remade.fieldName(1), QStringLiteral("SIV"));
    EXPECT_EQ(remade.fieldName(3), QStringLiteral("NEU"));
    remade.close();
    // The kept UPDATE of the old table writes to the new one, as a fresh one does.
    written.setValue(QStringLiteral("SIV"), 0.25);
    EXPECT_EQ(errorTextOf([&] { written.update(); }), QString());
    Recordset again;
    again.open(kE3, cnn);
    again.setValue(QStringLiteral("SIV"), 0.75);
    again.update();
    EXPECT_EQ(rowsOf(cnn, kE3).first(), QStringLiteral("7|1|0,75"));
    again.deleteCurrent();
    EXPECT_EQ(rowsOf(cnn, kE3), freshRows(kE3));
    EXPECT_EQ(rowsOf(cnn, kE3).size(), 1);
}

TEST_F(StatementCacheTest, AKeptWriteFailsAsAFreshOneWhenItsTableIsGone) {
    Recordset kept, fresh;
    Connection other;
    other.open(path);
    kept.open(kE3, cnn);
    kept.setValue(QStringLiteral("SIV"), 0.5);
    kept.update(); // the UPDATE is kept now
    fresh.open(kE3, other);
    cnn.execute(QStringLiteral("DROP TABLE E3"));
    kept.setValue(QStringLiteral("SIV"), 0.25);
    fresh.setValue(QStringLiteral("SIV"), 0.25);
    const QString expected = errorTextOf([&] { fresh.update(); });
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_EQ(errorTextOf([&] { kept.update(); }), expected);
}

TEST_F(StatementCacheTest, CloseFinalizesEverythingAndAReopenSeesTheFileAsItIsNow) {
    rowsOf(cnn, kE3);
    rowsOf(cnn, QStringLiteral("SELECT [KEN] FROM [E1]"));
    ASSERT_GT(cnn.statements().size(), 0);
    cnn.close();
    EXPECT_EQ(cnn.statements().size(), 0);
    // Nothing of the old connection holds the file: it can be replaced while closed.
    {
        Connection other;
        other.open(path);
        other.execute(QStringLiteral("DROP TABLE E3; CREATE TABLE E3 (ID INTEGER, I1 SMALLINT, SIV REAL);"
                                     "INSERT INTO E3 VALUES (7,5,5.5)"));
    }
    const QString copy = folder.file(QStringLiteral("Kopie.db"));
    ASSERT_TRUE(QFile::copy(path, copy));
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(copy, path));
    cnn.open(path);
    EXPECT_EQ(rowsOf(cnn, kE3), QStringList{QStringLiteral("7|5|5,5")});
}

TEST_F(StatementCacheTest, StatementsThatNeedNoneOutstandingRunWithStatementsKept) {
    const QString other = folder.file(QStringLiteral("Anderes.db"));
    {
        Connection c;
        c.create(other);
        c.execute(QStringLiteral("CREATE TABLE X (A INTEGER); INSERT INTO X VALUES (1),(2)"));
    }
    const QString onAttached = QStringLiteral("SELECT [A] FROM [ext].[X] ORDER BY [A]");
    const struct {
        const char* name;
        QString sql;
    } cases[] = {
        {"detach", QStringLiteral("DETACH DATABASE ext")},
        {"vacuum of the attached file", QStringLiteral("VACUUM ext")},
        {"vacuum into a file",
         QStringLiteral("VACUUM INTO ") + sqlLiteral(folder.file(QStringLiteral("V.db")))},
    };
    for (const auto& c : cases) {
        cnn.execute(QStringLiteral("ATTACH DATABASE %1 AS ext").arg(sqlLiteral(other)));
        Recordset rs;
        rs.open(onAttached, cnn);
        rs.setValue(QStringLiteral("A"), int32_t(1)); // keeps an UPDATE on ext as well
        rs.update();
        rs.close();
        rowsOf(cnn, kE3);
        EXPECT_EQ(errorTextOf([&] { cnn.execute(c.sql); }), QString()) << c.name;
        EXPECT_EQ(cnn.statements().size(), 0) << c.name;
        if (!c.sql.startsWith(QLatin1String("DETACH")))
            cnn.execute(QStringLiteral("DETACH DATABASE ext"));
        EXPECT_EQ(errorNumberOf([&] { rowsOf(cnn, onAttached); }), err::SqlError) << c.name;
        EXPECT_EQ(rowsOf(cnn, kE3).size(), 3) << c.name;
    }
}

TEST_F(StatementCacheTest, TheLeastRecentlyUsedStatementGoesBeyondTheBound) {
    db::StatementCache cache(2);
    const QString a = QStringLiteral("SELECT 1"), b = QStringLiteral("SELECT 2"),
                  c = QStringLiteral("SELECT 3");
    auto use = [&](const QString& sql) {
        db::Statement stmt(cnn.handle(), sql, cache);
        EXPECT_TRUE(stmt.step());
    };
    auto kept = [&](const QString& sql) {
        auto* stmt = cache.take(sql);
        cache.give(sql, stmt);
        return stmt != nullptr;
    };
    use(a);
    use(b);
    use(a); // a is the most recent now
    use(c);
    EXPECT_EQ(cache.size(), 2);
    EXPECT_TRUE(kept(a));
    EXPECT_FALSE(kept(b));
    EXPECT_TRUE(kept(c));
    // Two users of the same text at once: each has its own statement, one is kept.
    {
        db::Statement first(cnn.handle(), a, cache);
        db::Statement second(cnn.handle(), a, cache);
        EXPECT_NE(first.get(), second.get());
        EXPECT_TRUE(first.step());
        EXPECT_TRUE(second.step());
    }
    EXPECT_EQ(cache.size(), 2);
    cache.clear();
    EXPECT_EQ(cache.size(), 0);
    EXPECT_FALSE(kept(a));
}

} // namespace
} // namespace talur::test
