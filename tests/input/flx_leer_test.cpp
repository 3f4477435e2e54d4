// A grid without rows, as the screen shows it: one even grey, no current cell standing out, whether the
// editor took its last row or the record's transfer found none.
#include "input/FlxFixture.h"
#include "platform/core/QtColor.h"

#include <QImage>
#include <QTableWidget>

using namespace talur;
using talur::test::FlxWindow;

namespace {

// The colour of the middle of a cell, and of a point in the empty area below the rows, on the screen.
struct Bild {
    QImage image;
    QTableWidget* table;
    QColor zelle(int row, int col) const {
        const QRect r = table->visualRect(table->model()->index(row, col));
        return image.pixelColor(r.center());
    }
    QColor darunter() const {
        const int last = table->rowCount() - 1;
        const QRect r = table->visualRect(table->model()->index(last, 1));
        return image.pixelColor(r.center().x(), r.bottom() + r.height());
    }
};

Bild aufnehmen(GridControl& grid) {
    QTableWidget* table = grid.table();
    return {table->viewport()->grab().toImage(), table};
}

TEST(FlxOhneZeilen, TheEmptyGridIsOneEvenGrey) {
    enum class Weg { Editor, Transfer };
    for (Weg weg : {Weg::Editor, Weg::Transfer}) {
        SCOPED_TRACE(weg == Weg::Editor ? "the editor removed the last row" : "the transfer found no rows");
        FlxWindow w;
        w.configureFormGrid();
        w.grid->setRow(1);
        w.grid->setCol(1); // the current cell, as after opening the form
        if (weg == Weg::Editor) {
            w.flx.ZEILEENTFERNEN();
        } else {
            w.grid->setBackColor(w.grid->backColorFixed());
            w.grid->setEnabled(false);
        }
        ASSERT_FALSE(w.grid->enabled());
        const QColor grau = toQColor(w.grid->backColorFixed());
        const Bild leer = aufnehmen(*w.grid);
        EXPECT_EQ(leer.zelle(1, 1).name(), grau.name()) << "the current cell does not stand out";
        EXPECT_EQ(leer.zelle(1, 0).name(), grau.name());
        EXPECT_EQ(leer.darunter().name(), grau.name());

        // With its row back the grid is white and shows its current cell again.
        w.flx.ZEILEEINFUEGEN();
        ASSERT_TRUE(w.grid->enabled());
        const Bild voll = aufnehmen(*w.grid);
        EXPECT_NE(voll.zelle(1, 1).name(), grau.name());
        EXPECT_NE(voll.zelle(1, 1).name(), voll.darunter().name()) << "the current cell is marked";
        EXPECT_EQ(voll.darunter().name(), toQColor(GridControl::windowBackground()).name());
    }
}

} // namespace
