/*
 * Drives GridControl through its public properties and through simulated keys and mouse clicks,
 * and inspects the item view that table() exposes underneath it. Most tests use GridFixture, a 5 x
 * 3 grid whose cells hold "r,c", so any text read back names the cell it came from. Tests that
 * need a particular size or row count build their own grid instead. Refused arguments are expected
 * to throw RunError, and runErrorNumber turns such a throw into a number that table-driven cases
 * can compare.
 */
#include "platform/core/RunError.h"
#include "platform/grid/GridControl.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using talur::GridControl;
using talur::RunError;

namespace {

// A 5 x 3 grid with one fixed row and one fixed column, cells "r,c".
class GridFixture : public ::testing::Test {
protected:
    // Rows and columns are set before the texts because setText refuses cells outside the grid
    // with error 380. Fixed rows and columns stay at their default of 1, so row 0 and column 0
    // hold header-styled cells such as "0,1".
    void SetUp() override {
        // A known widget size gives the geometry and scrolling checks a viewport of definite
        // dimensions.
        grid.resize(300, 200);
        grid.setRows(5);
        grid.setCols(3);
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 3; ++c)
                grid.setText(r, c, QStringLiteral("%1,%2").arg(r).arg(c));
    }
    // gtest builds a new fixture for each test, so every test starts from a freshly filled grid.
    GridControl grid;
};

// Returns the RunError number that body throws, or 0 when body returns normally. Exceptions of any
// other type propagate to gtest, which reports them as failures of the test.
int runErrorNumber(const std::function<void()>& body) {
    try {
        body();
    } catch (const RunError& e) {
        return e.number();
    }
    return 0;
}

} // namespace

// A grid built without the fixture shows the defaults: 2 x 2 with one fixed row and one fixed
// column, and the current cell at (1,1), the first data cell. The index is -1 through both the
// accessor and the Qt property "index". The Qt headers are hidden because fixed rows and columns
// take their place, and in-place editing is off.
TEST(GridControl, StartsLikeTheClassicGrid) {
    GridControl grid;
    EXPECT_EQ(grid.rows(), 2);
    EXPECT_EQ(grid.cols(), 2);
    EXPECT_EQ(grid.fixedRows(), 1);
    EXPECT_EQ(grid.fixedCols(), 1);
    EXPECT_EQ(grid.row(), 1);
    EXPECT_EQ(grid.col(), 1);
    EXPECT_EQ(grid.index(), -1);
    EXPECT_EQ(grid.property("index").toInt(), -1);
    EXPECT_TRUE(grid.table()->horizontalHeader()->isHidden());
    EXPECT_TRUE(grid.table()->verticalHeader()->isHidden());
    EXPECT_EQ(grid.table()->editTriggers(), QAbstractItemView::NoEditTriggers);
}

// 0x00C0C0C0 has the same byte in all three channels, so it reads back as QColor(0xC0,0xC0,0xC0)
// in either channel order. Fixed cells lose Qt::ItemIsSelectable while data cells such as (2,1)
// keep it.
TEST_F(GridFixture, FixedCellsAreHeaderStyledAndNotSelectable) {
    grid.setBackColorFixed(0x00C0C0C0);
    const QTableWidgetItem* fixedItem = grid.table()->item(0, 1);
    ASSERT_NE(fixedItem, nullptr);
    EXPECT_FALSE(fixedItem->flags() & Qt::ItemIsSelectable);
    EXPECT_EQ(fixedItem->background().color(), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_TRUE(grid.table()->item(2, 1)->flags() & Qt::ItemIsSelectable);

    // Raising the fixed rows turns data rows into header rows.
    grid.setFixedRows(2);
    // Row 1 held data until setFixedRows(2). Its cells now lose selectability but keep their text
    // "1,2".
    EXPECT_FALSE(grid.table()->item(1, 2)->flags() & Qt::ItemIsSelectable);
    EXPECT_EQ(grid.text(1, 2), "1,2");
}

// Each case names itself in what, so a failing entry is identified in the output.
TEST_F(GridFixture, InvalidCellsAndSizesAreRefused) {
    struct Case {
        const char* what;
        std::function<void()> body;
        int number;
    } cases[] = {
        {"text below the grid", [&] { grid.text(5, 0); }, 380},
        {"text left of the grid", [&] { grid.setText(0, -1, "x"); }, 380},
        {"row out of range", [&] { grid.setRow(7); }, 380},
        {"fewer rows than fixed rows", [&] { grid.setRows(0); }, 380},
        {"more fixed columns than columns", [&] { grid.setFixedCols(4); }, 380},
        {"column width of a missing column", [&] { grid.setColWidth(3, 10); }, 380},
    };
    // SetUp made rows 0..4 and columns 0..2, so row 5 and column 3 are each one past the end.
    // Every case expects error 380.
    for (const auto& c : cases)
        EXPECT_EQ(runErrorNumber(c.body), c.number) << c.what;
}

// setRow(4) first puts the current cell on the last row, so the later shrink has to clamp it.
TEST_F(GridFixture, GrowingKeepsCellsAndShrinkingClampsTheCurrentCell) {
    grid.setRow(4);
    // Growing from 5 to 8 rows keeps the old texts, and the new rows 5..7 start empty.
    grid.setRows(8);
    EXPECT_EQ(grid.text(4, 2), "4,2");
    EXPECT_EQ(grid.text(7, 2), "");
    ASSERT_NE(grid.table()->item(7, 0), nullptr) << "fixed-column cell of a new row is header-styled";
    // Shrinking to 3 rows leaves rows 0..2. Both the current row 4 and the selection end are
    // clamped to 2, the last remaining row.
    grid.setRows(3);
    EXPECT_EQ(grid.row(), 2);
    EXPECT_EQ(grid.rowSel(), 2);
}

// The current cell (1,1) and the selection end (2,2) mark a 2 x 2 block. clip joins the cells of a
// row with tabs and the rows with "\n", with no break after the last row.
TEST_F(GridFixture, ClipTextOfTheSelectedBlock) {
    grid.setRow(1);
    grid.setCol(1);
    grid.setRowSel(2);
    grid.setColSel(2);
    EXPECT_EQ(grid.clip(), "1,1\t1,2\n2,1\t2,2");

    // Selection ends before the current cell: the block is the same.
    grid.setRow(2);
    grid.setCol(2);
    grid.setRowSel(1);
    grid.setColSel(1);
    EXPECT_EQ(grid.clip(), "1,1\t1,2\n2,1\t2,2");

    // Setting fills the block from its top-left cell and nothing outside it.
    grid.setClip("a\tb\tc\r\nd\te\r\nf");
    // Of the three lines, the field "c" would go to column 3 and the line "f" to row 3, both
    // outside rows 1..2 and columns 1..2. So they are dropped, and (3,1) keeps "3,1".
    EXPECT_EQ(grid.text(1, 1), "a");
    EXPECT_EQ(grid.text(1, 2), "b");
    EXPECT_EQ(grid.text(2, 1), "d");
    EXPECT_EQ(grid.text(2, 2), "e");
    EXPECT_EQ(grid.text(3, 1), "3,1");
}

// setRow moves only the row end of the selection from 3 to 2; the column end stays at 2. setCol(1)
// then collapses the column end as well, so the block shrinks to the single cell (2,1).
TEST_F(GridFixture, SettingRowOrColumnCollapsesTheSelection) {
    grid.setRowSel(3);
    grid.setColSel(2);
    grid.setRow(2);
    EXPECT_EQ(grid.rowSel(), 2);
    EXPECT_EQ(grid.colSel(), 2) << "the column end stays";
    grid.setCol(1);
    EXPECT_EQ(grid.clip(), "2,1");
}

// addItem with a row number inserts there and shifts the old row 2 down to row 3. The
// tab-separated fields fill the row from column 0, which puts "y" in column 1.
TEST_F(GridFixture, AddAndRemoveRows) {
    grid.addItem("x\ty\tz", 2);
    ASSERT_EQ(grid.rows(), 6);
    EXPECT_EQ(grid.text(2, 1), "y");
    EXPECT_EQ(grid.text(3, 1), "2,1");
    // Without arguments, addItem appends an empty row at the end, here row 6 of 7.
    grid.addItem();
    EXPECT_EQ(grid.rows(), 7);
    EXPECT_EQ(grid.text(6, 2), "");

    // Removing row 2 takes out the inserted row, and the old row 2 moves back into place.
    grid.removeItem(2);
    EXPECT_EQ(grid.text(2, 1), "2,1");
    EXPECT_EQ(grid.rows(), 6);

    // With 2 rows and 1 fixed row, only row 1 holds data. Removing it is refused with error 5, and
    // the row count stays at 2.
    grid.setRows(2);
    EXPECT_EQ(runErrorNumber([&] { grid.removeItem(1); }), 5) << "the last data row stays";
    EXPECT_EQ(grid.rows(), 2);
}

TEST_F(GridFixture, CellRectangleFollowsColumnWidthsAndRowHeights) {
    // The grid is shown so that the view is laid out and the positions read back are real.
    grid.show();
    grid.setColWidth(0, 40);
    grid.setColWidth(1, 70);
    grid.setRowHeight(0, 25);
    grid.setRowHeight(1, 20);
    grid.setRow(2);
    grid.setCol(2);
    EXPECT_EQ(grid.colWidth(1), 70);
    EXPECT_EQ(grid.cellWidth(), grid.colWidth(2));
    EXPECT_EQ(grid.cellHeight(), grid.rowHeight(2));
    // Columns 0 and 1 are 40 + 70 = 110 pixels wide and rows 0 and 1 are 25 + 20 = 45 pixels high,
    // and they lie before cell (2,2). Subtracting them leaves only the frame offset, which must be
    // 0..3 pixels and the same on both axes.
    const int left0 = grid.cellLeft() - 110;
    const int top0 = grid.cellTop() - 45;
    EXPECT_GE(left0, 0);
    EXPECT_LE(left0, 3) << "only the frame lies before column 0";
    EXPECT_EQ(left0, top0);
    // A point one pixel inside the cell's top-left corner maps back to row 2 and column 2, so
    // rowAt and colAt measure from the same origin as cellTop and cellLeft.
    EXPECT_EQ(grid.rowAt(grid.cellTop() + 1), 2);
    EXPECT_EQ(grid.colAt(grid.cellLeft() + 1), 2);
}

TEST_F(GridFixture, ColoursAlignmentEnabledAndPointer) {
    // Colours are given as 0x00BBGGRR: 0x000000FF comes out red and 0x00FF0000 comes out blue.
    grid.setBackColor(0x000000FF);
    EXPECT_EQ(grid.backColor(), 0x000000FF);
    // The colour is read from the Disabled palette group, which shows it is set beyond the Active
    // group.
    EXPECT_EQ(grid.table()->palette().color(QPalette::Disabled, QPalette::Base), QColor(Qt::red));
    grid.setForeColor(0x00FF0000);
    EXPECT_EQ(grid.table()->palette().color(QPalette::Active, QPalette::Text), QColor(Qt::blue));

    // Data cells and fixed cells of a column keep separate alignments. Setting the fixed alignment
    // of column 2 leaves (3,2) right-aligned.
    grid.setColAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(grid.table()->item(3, 2)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
    grid.setFixedAlignment(2, Qt::AlignCenter);
    EXPECT_EQ(grid.table()->item(0, 2)->textAlignment(), int(Qt::AlignCenter));
    EXPECT_EQ(grid.table()->item(3, 2)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));

    QWidget parent;
    grid.setParent(&parent);
    parent.setEnabled(false);
    // enabled() reports the grid's own flag, whereas QWidget::isEnabled would turn false under a
    // disabled parent.
    EXPECT_TRUE(grid.enabled()) << "a disabled parent does not change the grid's own state";
    grid.setEnabled(false);
    parent.setEnabled(true);
    EXPECT_FALSE(grid.enabled());
    // Detaching before parent goes out of scope keeps the parent's destructor from deleting the
    // fixture's grid, which the fixture destroys itself.
    grid.setParent(nullptr);

    // Each MousePointer value maps to a Qt cursor shape: Hourglass to WaitCursor and Default to
    // ArrowCursor.
    grid.setMousePointer(GridControl::MousePointer::Hourglass);
    EXPECT_EQ(grid.cursor().shape(), Qt::WaitCursor);
    grid.setMousePointer(GridControl::MousePointer::Default);
    EXPECT_EQ(grid.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(GridFixture, KeysMoveTheCurrentCellAndReportCharacters) {
    grid.show();
    QSignalSpy pressed(&grid, &GridControl::keyPressed);
    QSignalSpy moved(&grid, &GridControl::rowColChanged);
    QTest::keyClick(grid.table(), Qt::Key_Down);
    EXPECT_EQ(grid.row(), 2);
    QTest::keyClick(grid.table(), Qt::Key_Up);
    QTest::keyClick(grid.table(), Qt::Key_Up); // stops at the first data row
    EXPECT_EQ(grid.row(), 1);
    // Shift with an arrow key moves only the selection end, here to (2,2), while the current cell
    // stays on row 1. Of the five keys so far, only the plain Down and the first Up moved the
    // current cell, so rowColChanged fired twice.
    QTest::keyClick(grid.table(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(grid.table(), Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(grid.row(), 1);
    EXPECT_EQ(grid.rowSel(), 2);
    EXPECT_EQ(grid.colSel(), 2);
    EXPECT_EQ(moved.count(), 2);

    // Character keys are reported as codes rather than applied to cells: Return as 13, Ctrl+C as 3
    // and Ctrl+V as 22, the ASCII control codes of those letters.
    QTest::keyClick(grid.table(), Qt::Key_7);
    QTest::keyClick(grid.table(), Qt::Key_Return);
    QTest::keyClick(grid.table(), Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(grid.table(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(pressed.count(), 4);
    EXPECT_EQ(pressed[0][0].toInt(), int('7'));
    EXPECT_EQ(pressed[1][0].toInt(), 13);
    EXPECT_EQ(pressed[2][0].toInt(), 3);
    EXPECT_EQ(pressed[3][0].toInt(), 22);
    EXPECT_EQ(grid.text(1, 1), "1,1") << "the grid itself never edits";
}

TEST_F(GridFixture, ClickSelectsADataCellAndIgnoresHeaders) {
    grid.show();
    QSignalSpy clicked(&grid, &GridControl::clicked);
    QSignalSpy down(&grid, &GridControl::mouseDown);
    QWidget* vp = grid.table()->viewport();
    // The offset of 5 pixels places the point inside the cell rather than on its grid line.
    const QPoint cell(grid.table()->columnViewportPosition(2) + 5, grid.table()->rowViewportPosition(3) + 5);
    QTest::mouseClick(vp, Qt::LeftButton, {}, cell);
    EXPECT_EQ(grid.row(), 3);
    EXPECT_EQ(grid.col(), 2);
    EXPECT_EQ(clicked.count(), 1);
    ASSERT_EQ(down.count(), 1);
    // Index 3 of the mouseDown arguments is a vertical position that rowAt maps back to the
    // clicked row 3.
    EXPECT_EQ(grid.rowAt(down[0][3].toInt()), 3);

    const QPoint header(grid.table()->columnViewportPosition(1) + 5,
                        grid.table()->rowViewportPosition(0) + 5);
    // A click on fixed cell (0,1) still emits clicked, but the current cell stays on (3,2).
    QTest::mouseClick(vp, Qt::LeftButton, {}, header);
    EXPECT_EQ(grid.row(), 3) << "a fixed cell never becomes current";
    EXPECT_EQ(clicked.count(), 2);
}

TEST(GridControl, ScrollingKeepsTheFixedRowsInView) {
    GridControl grid;
    grid.resize(200, 120);
    grid.show();
    // 40 rows cannot fit into a 120-pixel-high grid, so reaching row 31 needs a scroll.
    grid.setRows(40);
    grid.setText(0, 1, "Nr.");
    QSignalSpy scrolled(&grid, &GridControl::scrolled);
    grid.setRow(30); // moving the current cell does not scroll by itself
    EXPECT_EQ(grid.topRow(), 1);

    QTest::keyClick(grid.table(), Qt::Key_Down); // row 31: must come into view
    EXPECT_GT(grid.topRow(), 1);
    EXPECT_GE(scrolled.count(), 1);
    // Scrolling hides the data rows above the top row while row 0 stays shown, which keeps the
    // header row at the top.
    EXPECT_FALSE(grid.table()->isRowHidden(0)) << "the header row stays";
    EXPECT_TRUE(grid.table()->isRowHidden(1));
    // The current cell lies below the header (top > 0) and ends inside the widget's height.
    const int top = grid.cellTop();
    EXPECT_GT(top, 0);
    EXPECT_LT(top + grid.cellHeight(), grid.height());

    // Scrolling back to row 1 shows the hidden rows again and leaves the vertical scroll bar at 0.
    grid.setTopRow(1);
    EXPECT_FALSE(grid.table()->isRowHidden(1));
    EXPECT_EQ(grid.table()->verticalScrollBar()->value(), 0);
}

TEST_F(GridFixture, ClipTextEndingWithALineBreakLeavesTheRowBelow) {
    grid.setRow(1);
    grid.setCol(1);
    grid.setRowSel(3);
    grid.setColSel(2);
    // The block spans rows 1..3 and columns 1..2. Each text has a single row followed by a CRLF,
    // LF or lone CR break.
    for (const char* text : {"a\tb\r\n", "a\tb\n", "a\tb\r"}) {
        // (2,1) is reset before each text so that every pass starts from the same row 2.
        grid.setText(2, 1, "2,1");
        grid.setClip(text);
        EXPECT_EQ(grid.text(1, 2), "b") << text;
        EXPECT_EQ(grid.text(2, 1), "2,1") << "the closing break is no empty row: " << text;
    }
    grid.setClip("x\n\n"); // an empty row before the closing break is a row
    // "x\n\n" is two rows, "x" and an empty one, so the empty row clears (2,1).
    EXPECT_EQ(grid.text(2, 1), "");
}

TEST_F(GridFixture, ReleaseEndingADoubleClickIsNoClick) {
    grid.show();
    QSignalSpy clicked(&grid, &GridControl::clicked);
    QSignalSpy doubled(&grid, &GridControl::doubleClicked);
    QSignalSpy up(&grid, &GridControl::mouseUp);
    QWidget* vp = grid.table()->viewport();
    const QPoint cell(grid.table()->columnViewportPosition(1) + 5, grid.table()->rowViewportPosition(2) + 5);
    QTest::mouseClick(vp, Qt::LeftButton, {}, cell);
    QTest::mouseDClick(vp, Qt::LeftButton, {}, cell);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, cell); // the platform's release after the double click
    EXPECT_EQ(doubled.count(), 1);
    // mouseUp counts both releases, while clicked stays at 1: the release that ends the double
    // click is not reported as a click.
    EXPECT_EQ(up.count(), 2);
    EXPECT_EQ(clicked.count(), 1) << "only the first click";
    // The state that suppressed the click lasts only until that release, so the next plain click
    // counts again.
    QTest::mouseClick(vp, Qt::LeftButton, {}, cell);
    EXPECT_EQ(clicked.count(), 2) << "the next click counts again";
}

TEST_F(GridFixture, CrossPointerAndFixedColumnsThatWereScrolledOut) {
    grid.setMousePointer(GridControl::MousePointer::Cross);
    EXPECT_EQ(grid.cursor().shape(), Qt::CrossCursor);

    // Fixed columns dropped to none and raised again: the first column shows again.
    grid.setFixedCols(0);
    // Dropping the fixed columns to none leaves the grid scrolled to column 0.
    EXPECT_EQ(grid.leftCol(), 0) << "an unscrolled grid stays unscrolled";
    // With no fixed columns, scrolling to column 1 hides column 0.
    grid.setLeftCol(1);
    EXPECT_TRUE(grid.table()->isColumnHidden(0));
    // Making column 0 fixed again shows it despite the scroll, because fixed columns are never
    // scrolled out.
    grid.setFixedCols(1);
    EXPECT_FALSE(grid.table()->isColumnHidden(0));
    EXPECT_TRUE(grid.colVisible(0));
}

TEST(GridControl, ShowCurrentJumpsToARowFarDown) {
    GridControl grid;
    grid.resize(200, 150);
    grid.show();
    // 5000 rows put row 4999 far past any height the widget could show at once.
    grid.setRows(5000);
    grid.setRow(4999);
    // showCurrent scrolls until row 4999 is visible. It ends between the header row's bottom and
    // the widget's height, and the top row is past 4980.
    grid.showCurrent();
    EXPECT_GT(grid.topRow(), 4980);
    EXPECT_LE(grid.cellTop() + grid.cellHeight(), grid.height());
    EXPECT_GE(grid.cellTop(), grid.rowHeight(0));
    // Row 3 lies above the current top row, so showCurrent makes it the top row exactly.
    grid.setRow(3);
    grid.showCurrent();
    EXPECT_EQ(grid.topRow(), 3);
}
