// What a failed or cancelled write leaves behind in a recordset: only the change that was not stored is
// gone, and nothing meant for a dropped new row can reach a stored one.
#include "platform/core/CoreTestSupport.h"

namespace talur::test {
namespace {

const QString kE3 = QStringLiteral("SELECT [SIV],[ID],[I1] FROM [E3] WHERE [ID]=7 ORDER BY [I1]");

class RecordsetFailure : public DatabaseTest {
protected:
    QStringList storedE3() {
        return column(QStringLiteral("SELECT [I1] FROM [E3] WHERE [ID]=7 ORDER BY [I1]"),
                      QStringLiteral("I1"));
    }
};

TEST_F(RecordsetFailure, ADroppedNewRowLeavesNoCurrentRowUntilTheNextMove) {
    cnn.execute(QStringLiteral("CREATE TRIGGER voll BEFORE INSERT ON E3 WHEN NEW.I1 = 9 "
                               "BEGIN SELECT RAISE(ABORT, 'voll'); END"));
    const struct {
        const char* name;
        // Leaves the recordset after a new row was begun and dropped.
        void (*drop)(Recordset&);
        int number; // what the drop itself raised
    } cases[] = {
        {"update refused by the database",
         [](Recordset& rs) {
             rs.setValue(QStringLiteral("I1"), int16_t(9));
             rs.update();
         },
         err::EngineError},
        {"value that does not convert, then cancelled",
         [](Recordset& rs) {
             rs.setValue(QStringLiteral("ID"), int32_t(7));
             rs.setValue(QStringLiteral("I1"), QStringLiteral("neun"));
         },
         err::TypeMismatch},
        {"cancelled with values set",
         [](Recordset& rs) {
             rs.setValue(QStringLiteral("ID"), int32_t(7));
             rs.setValue(QStringLiteral("I1"), int16_t(4));
             rs.cancelUpdate();
         },
         0},
    };
    for (const auto& c : cases) {
        Recordset rs;
        rs.open(kE3, cnn);
        rs.moveLast(); // on I1 = 3, the row an append loop rests on
        rs.addNew();
        EXPECT_EQ(errorNumberOf([&] { c.drop(rs); }), c.number) << c.name;
        rs.cancelUpdate(); // a no-op where the drop already discarded the new row
        EXPECT_EQ(errorNumberOf([&] { rs.deleteCurrent(); }), err::NoCurrentRecord) << c.name;
        EXPECT_EQ(errorNumberOf([&] { rs.value(0); }), err::NoCurrentRecord) << c.name;
        EXPECT_EQ(errorNumberOf([&] { rs.setValue(QStringLiteral("SIV"), 5.0); }), err::NoCurrentRecord)
            << c.name;
        EXPECT_EQ(errorNumberOf([&] { rs.update(); }), err::NoCurrentRecord) << c.name;
        EXPECT_EQ(rs.recordCount(), 3) << c.name;
        EXPECT_EQ(storedE3(), (QStringList{"1", "2", "3"})) << c.name;

        // A move gives the cursor a row again; a new row after the dropped one is stored as usual.
        rs.moveLast();
        EXPECT_EQ(rs.value(QStringLiteral("I1")).toInt16(), 3) << c.name;
        rs.addNew();
        rs.setValue(QStringLiteral("ID"), int32_t(7));
        rs.setValue(QStringLiteral("I1"), int16_t(5));
        rs.update();
        EXPECT_EQ(rs.value(QStringLiteral("I1")).toInt16(), 5) << c.name;
        rs.close();
        EXPECT_EQ(storedE3(), (QStringList{"1", "2", "3", "5"})) << c.name;
        cnn.execute(QStringLiteral("DELETE FROM E3 WHERE ID=7 AND I1=5"));
    }
}

TEST_F(RecordsetFailure, AFailedEditKeepsTheStoredRowCurrentAndUnchanged) {
    cnn.execute(QStringLiteral("CREATE TRIGGER fest BEFORE UPDATE ON E3 WHEN NEW.SIV > 1 "
                               "BEGIN SELECT RAISE(ABORT, 'fest'); END"));
    Recordset rs;
    rs.open(kE3, cnn);
    rs.setValue(QStringLiteral("SIV"), 2.0);
    EXPECT_EQ(errorNumberOf([&] { rs.update(); }), err::EngineError);
    EXPECT_EQ(rs.value(QStringLiteral("SIV")).toText(), QStringLiteral("0,1")) << "the stored value";
    rs.setValue(QStringLiteral("SIV"), 3.0);
    rs.cancelUpdate();
    rs.moveNext(); // stores nothing
    EXPECT_EQ(rs.value(QStringLiteral("I1")).toInt16(), 2);
    rs.close();
    EXPECT_EQ(
        column(QStringLiteral("SELECT [SIV] FROM [E3] WHERE [ID]=7 ORDER BY [I1]"), QStringLiteral("SIV")),
        (QStringList{"0,1", "0,2", "0,4"}));
}

} // namespace
} // namespace talur::test
