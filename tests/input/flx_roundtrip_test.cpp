// A grid filled through the editor, written with the grid transfer and read back into a fresh grid.
#include "input/FlxFixture.h"
#include "records/clsDATEN.h"
#include "records/daten_support.h"

using namespace talur;

namespace {

class FlxRoundTrip : public test::DatenFixture {};

QStringList column(const GridControl& g, int col) {
    QStringList out;
    for (int r = g.fixedRows(); r < g.rows(); ++r)
        out << g.text(r, col);
    return out;
}

} // namespace

TEST_F(FlxRoundTrip, TypedRowsComeBackEqual) {
    addRecord(7, "A", true);
    test::FlxWindow w("de");
    w.configureFormGrid();
    // Typed as a user does: value, Enter to commit, Enter on the last cell for a new row.
    const QStringList typed{"0,5", "1,25", "2", "3,999"};
    for (int i = 0; i < typed.size(); ++i) {
        if (i > 0)
            w.keyOnGrid(Qt::Key_Return, "\r");
        w.enterValue(w.grid->rows() - 1, 1, typed[i]);
    }
    w.flx.ZEILEEINFUEGEN(); // an empty row in the middle stays a row with an empty value
    ASSERT_EQ(w.grid->rows(), 6);
    EXPECT_EQ(column(*w.grid, 1), (QStringList{"0,50", "1,25", "2,00", "", "4,00"}));

    clsDATEN e3(context);
    e3.setETABELLE("E3");
    e3.setESPIDW(7);
    ASSERT_TRUE(e3.DFTF("I1", *w.grid, "0", {.SPI1 = "I1"}));
    ASSERT_TRUE(e3.DFTF("SIV", *w.grid, "1", {.SPI1 = "I1"}));
    EXPECT_EQ(rows("SELECT [I1],[SIV] FROM [E3] WHERE [ID]=7 ORDER BY [I1]"),
              (QStringList{"0|0,5", "1|1,25", "2|2", "3|<null>", "4|4"}));

    // A fresh form grid: configured, its empty row removed, then read.
    test::FlxWindow fresh("de");
    fresh.configureFormGrid();
    fresh.flx.ZEILEENTFERNEN();
    ASSERT_FALSE(fresh.grid->enabled());
    ASSERT_TRUE(e3.DTFFM("I1", *fresh.grid, "0", {.SPI1 = "I1"}));
    ASSERT_TRUE(e3.DTFFM("SIV", *fresh.grid, "1", {.SPI1 = "I1"}));
    fresh.flx.AKTUALISIEREN(); // the column formats, as after any fill
    EXPECT_TRUE(fresh.grid->enabled());
    EXPECT_EQ(column(*fresh.grid, 0), column(*w.grid, 0));
    EXPECT_EQ(column(*fresh.grid, 1), column(*w.grid, 1));

    // Removing every row and writing again leaves the record without rows.
    while (w.grid->enabled())
        w.flx.ZEILEENTFERNEN();
    ASSERT_TRUE(e3.DFTF("I1", *w.grid, "0", {.SPI1 = "I1"}));
    EXPECT_TRUE(rows("SELECT [I1] FROM [E3] WHERE [ID]=7").isEmpty());
}
