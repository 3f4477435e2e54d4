// All-or-nothing writes: what recordsets wrote inside a transaction stays only when it is committed.
#include "platform/core/DbTransaction.h"
#include "CoreTestSupport.h"

namespace talur::test {

namespace {

// The recordset is filtered to the ID about to be added, and update writes through cnn, so the new
// row is part of whatever transaction cnn has open.
void addRecord(Connection& cnn, int id, const char* ken) {
    Recordset rs;
    rs.open(QStringLiteral("SELECT * FROM [E1] WHERE [ID]=%1").arg(id), cnn);
    rs.addNew();
    rs.setValue(QStringLiteral("ID"), Variant(int32_t(id)));
    rs.setValue(QStringLiteral("KEN"), Variant(QString::fromUtf8(ken)));
    rs.update();
}

} // namespace

// The KEN column of the whole table in ID order is kept, so the rollback is checked for every row
// and not just IDs 1 and 9.
TEST_F(DatabaseTest, TransactionKeepsItsWritesOnlyWhenCommitted) {
    const QStringList before =
        column(QStringLiteral("SELECT [KEN] FROM [E1] ORDER BY [ID]"), QStringLiteral("KEN"));
    {
        DbTransaction tx(cnn);
        addRecord(cnn, 9, "NEU");
        Recordset rs;
        rs.open(QStringLiteral("SELECT * FROM [E1] WHERE [ID]=1"), cnn);
        rs.deleteCurrent();
        // Inside the transaction cnn sees its own changes: row 9 is added and row 1 is gone, so IN
        // (1,9) yields only "NEU".
        EXPECT_EQ(column(QStringLiteral("SELECT [KEN] FROM [E1] WHERE [ID] IN (1,9)"), QStringLiteral("KEN")),
                  QStringList{"NEU"});
    } // ends without commit, as after an early return or an exception
    // Leaving the scope without commit undoes both the insert and the delete, so the table matches
    // before again.
    EXPECT_EQ(column(QStringLiteral("SELECT [KEN] FROM [E1] ORDER BY [ID]"), QStringLiteral("KEN")), before);

    {
        DbTransaction tx(cnn);
        addRecord(cnn, 9, "NEU");
        tx.commit();
    }
    EXPECT_EQ(column(QStringLiteral("SELECT [KEN] FROM [E1] WHERE [ID]=9"), QStringLiteral("KEN")),
              QStringList{"NEU"});
}

// A committed inner transaction keeps its write only as far as the outer one; a dropped inner one
// undoes just its own write.
TEST_F(DatabaseTest, InnerTransactionCommitsIntoTheOuterOneWhichStillDecides) {
    {
        DbTransaction outer(cnn);
        addRecord(cnn, 10, "AUSSEN");
        {
            DbTransaction inner(cnn);
            addRecord(cnn, 11, "INNEN");
            inner.commit();
        }
        {
            DbTransaction dropped(cnn);
            addRecord(cnn, 12, "WEG");
        }
        // Row 12 from the dropped inner transaction is gone, while rows 10 and 11 remain until the
        // outer one decides.
        EXPECT_EQ(column(QStringLiteral("SELECT [KEN] FROM [E1] WHERE [ID]>=10 ORDER BY [ID]"),
                         QStringLiteral("KEN")),
                  (QStringList{"AUSSEN", "INNEN"}));
    }
    // The outer transaction ends without commit, so rows 10 and 11 go too, even though inner had
    // committed.
    EXPECT_TRUE(
        column(QStringLiteral("SELECT [KEN] FROM [E1] WHERE [ID]>=10"), QStringLiteral("KEN")).isEmpty());
    // A closed connection cannot start one.
    cnn.close();
    // errorNumberOf gives a nonzero number here because the constructor throws when cnn is closed.
    EXPECT_NE(errorNumberOf([&] { DbTransaction tx(cnn); }), 0);
}

} // namespace talur::test
