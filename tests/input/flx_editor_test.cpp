// The grid editor driven like a user: keys and mouse on the grid and in the edit box, under "de" and "en".
#include "input/FlxFixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTableWidget>
#include <QTest>

using namespace talur;
using talur::test::FlxWindow;

namespace {

// The decimal text of a German-written number in the test's language.
QString local(const QString& language, const char* german) {
    // Only commas are swapped, so "en" turns "0,25" into "0.25" while "de" leaves the text as
    // written. Date strings must therefore bypass this helper.
    QString t = QString::fromUtf8(german);
    return language == "en" ? t.replace(',', '.') : t;
}

// Each test below runs once for each language in the parameter, and each FlxWindow is built with
// that language.
class FlxEditor : public ::testing::TestWithParam<const char*> {
protected:
    QString lang() const { return QString::fromUtf8(GetParam()); }
};

} // namespace

TEST_P(FlxEditor, OpeningTheEditBox) {
    FlxWindow w(lang());
    w.configureFormGrid();
    // The cell holds a value first, so the next step shows that a typed digit replaces it instead
    // of appending to it.
    w.grid->setText(1, 1, local(lang(), "0,25"));

    // A digit opens the box over the cell with the digit alone and the caret after it.
    w.keyOnGrid(Qt::Key_5, "5");
    ASSERT_FALSE(w.txt->isHidden());
    EXPECT_EQ(w.txt->text(), "5");
    EXPECT_EQ(w.txt->cursorPosition(), 1);
    EXPECT_FALSE(w.txt->hasSelectedText());
    // Equal rectangles mean the box lies exactly over the current cell.
    EXPECT_EQ(w.editorRect(), w.currentCellRect());
    EXPECT_EQ(w.flx.EZNR(), 1);
    EXPECT_EQ(w.flx.ESNR(), 1);
    w.keyOnGrid(Qt::Key_6, "6");
    EXPECT_EQ(w.txt->text(), "5") << "an open edit is not begun again";
    w.enterInEditor();
    // The committed 5 is stored with the column's two decimals in the locale's separator.
    EXPECT_EQ(w.cell(1, 1), local(lang(), "5,00"));

    // A double click opens it with the cell's text wholly selected, right-aligned for a number.
    w.doubleClick(1, 1);
    ASSERT_FALSE(w.txt->isHidden());
    EXPECT_EQ(w.txt->text(), local(lang(), "5,00"));
    EXPECT_EQ(w.txt->selectedText(), local(lang(), "5,00"));
    EXPECT_TRUE(w.txt->alignment() & Qt::AlignRight);
    w.enterInEditor();
    EXPECT_TRUE(w.txt->isHidden());

    // Space and control characters start nothing.
    w.keyOnGrid(Qt::Key_Space, " ");
    // Backspace, like the space before it, opens nothing and raises no message.
    w.keyOnGrid(Qt::Key_Backspace, "\b");
    EXPECT_TRUE(w.txt->isHidden());
    EXPECT_TRUE(w.dialogs.transcript().isEmpty());
}

TEST_P(FlxEditor, ValueCheckOnCommit) {
    struct Case {
        const char* what;
        std::vector<int> types;
        FlxList min, max;
        int col;
        const char* typed; // German separator; converted for "en"
        const char* cell;  // expected cell text after Enter, nullptr when the edit stays open
        const char* message;
        const char* title;
    };
    // The range message is written once here; the table refers to it by the token "range", since
    // its limits are the same in every out-of-range case.
    const QString range = QStringLiteral("Zahlenwert außerhalb der vorgegeben Schranken:\nMinimum: 0, Maximum: 10");
    // Types 1, 4 and 5 select the whole-number, date and time checks, as the expected titles show.
    // Empty or equal limits let any text through.
    const Case cases[] = {
        {"empty commit without check", {0, 0}, {"", 0}, {"", 10}, 1, "", "", nullptr, nullptr},
        {"out of range", {0, 0}, {"", 0}, {"", 10}, 1, "12", nullptr, "range", "MSFlexGrid / Spalte I2"},
        {"in range", {0, 0}, {"", 0}, {"", 10}, 1, "10", "10", nullptr, nullptr},
        {"limits empty: text accepted", {0, 0}, {}, {}, 1, "abc", "abc", nullptr, nullptr},
        {"limits equal: text accepted", {0, 0}, {"", 5}, {"", 5}, 1, "abc", "abc", nullptr, nullptr},
        {"index not whole", {0, 1}, {"", 1}, {"", 100}, 1, "2,5", nullptr,
         "Eingegeber Wert ist keine ganze Zahl!", "MSFlexGrid / Indexspalte I2"},
        {"index whole", {0, 1}, {"", 1}, {"", 100}, 1, "7", "7", nullptr, nullptr},
        {"no such day", {0, 4}, {}, {}, 1, "31.02.2024", nullptr,
         "Eingegeber Wert ist kein gültiges Datums- oder Zeitformat!", "MSFlexGrid / Datumsspalte I2"},
        {"valid date", {0, 4}, {}, {}, 1, "29.02.2024", "29.02.2024", nullptr, nullptr},
        {"time of day", {0, 5}, {}, {}, 1, "10:30", "10:30", nullptr, nullptr},
        {"bad time", {0, 5}, {}, {}, 1, "10:75", nullptr,
         "Eingegeber Wert ist kein gültiges Datums- oder Zeitformat!", "MSFlexGrid / Uhrzeitspalte I2"},
        {"blanks trimmed", {0, 0}, {"", 0}, {"", 10}, 1, " 3 ", "3", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FlxWindow w(lang());
        // A new width list resets the column settings, so it comes first and the types and limits
        // are applied after it.
        w.flx.setELSB({20, 20});
        FlxList types;
        for (int t : c.types)
            types.push_back(t);
        w.flx.setELSTYP(types);
        w.flx.setELMIN(c.min);
        w.flx.setELMAX(c.max);
        // A known old value lets a refused edit be shown to leave the cell untouched.
        w.grid->setText(1, c.col, "4");
        w.grid->setRow(1);
        w.grid->setCol(c.col);
        w.doubleClick(1, c.col);
        ASSERT_FALSE(w.txt->isHidden());
        // The double click opens the box with the old text selected; clearing it makes the typed
        // text the whole entry.
        w.txt->clear();
        // A colon or two points marks a date or time, which is typed as written in both languages.
        // Any other text gets the local decimal separator.
        const QString typed = QString(c.typed).contains(':') || QString(c.typed).count('.') == 2
                                  ? QString::fromUtf8(c.typed)
                                  : local(lang(), c.typed);
        w.typeIntoEditor(typed);
        w.enterInEditor();
        // A null expected cell marks a case whose commit is refused.
        if (c.cell) {
            EXPECT_TRUE(w.txt->isHidden());
            EXPECT_EQ(w.cell(1, c.col), QString::fromUtf8(c.cell));
            EXPECT_TRUE(w.dialogs.transcript().isEmpty());
        } else {
            EXPECT_FALSE(w.txt->isHidden()) << "a rejected value keeps the box open";
            EXPECT_EQ(w.txt->text(), typed);
            EXPECT_EQ(w.cell(1, c.col), "4");
            ASSERT_EQ(w.dialogs.transcript().size(), 1);
            const DialogRecord box = w.dialogs.transcript().front();
            EXPECT_EQ(box.text, QString(c.message) == "range" ? range : QString::fromUtf8(c.message));
            EXPECT_EQ(box.title, QString::fromUtf8(c.title));
            EXPECT_EQ(box.icon, MsgIcon::Exclamation);
            // Refusals here offer only OK, unlike the OK/Cancel boxes that the routines raise when
            // they fail.
            EXPECT_EQ(box.buttons, MsgButtons::Ok);
        }
    }
}

TEST_P(FlxEditor, FormatRoundsWithTheLocalesSeparator) {
    FlxWindow w(lang());
    w.configureFormGrid();
    w.enterValue(1, 1, local(lang(), "1,23456"));
    // "1,23456" is cut to two decimals.
    EXPECT_EQ(w.cell(1, 1), local(lang(), "1,23"));
    w.enterValue(1, 1, local(lang(), "0,125"));
    // 0.125 lies exactly halfway and rounds up to 0.13, unlike the row filter's step, which rounds
    // halves to even.
    EXPECT_EQ(w.cell(1, 1), local(lang(), "0,13"));
}

TEST_P(FlxEditor, EnterOnTheLastCellAppendsARowOnlyWithEBOH) {
    for (bool eboh : {true, false}) {
        FlxWindow w(lang());
        w.configureFormGrid();
        w.flx.setEBOH(eboh);
        // The committed row is the last one, so the next Enter on the grid falls on the last cell.
        w.enterValue(1, 1, "1");
        w.keyOnGrid(Qt::Key_Return, "\r");
        if (eboh) {
            ASSERT_EQ(w.grid->rows(), 3);
            EXPECT_EQ(w.cell(2, 0), "1") << "the new row is numbered (from 0 without start numbers)";
            // The cursor moves to the new row, in the first data column.
            EXPECT_EQ(w.grid->row(), 2);
            EXPECT_EQ(w.grid->col(), 1);
        } else {
            EXPECT_EQ(w.grid->rows(), 2);
        }
        // Not on the last row: nothing.
        w.grid->setRow(1);
        const int rows = w.grid->rows();
        w.keyOnGrid(Qt::Key_Return, "\r");
        EXPECT_EQ(w.grid->rows(), rows);
    }
}

TEST_P(FlxEditor, RemovingTheOnlyRowThenInsertingItAgain) {
    FlxWindow w(lang());
    w.configureFormGrid();
    w.enterValue(1, 1, "3");
    // Removing the only data row keeps the row but blanks it, disables the grid and paints it in
    // the fixed colour.
    w.flx.ZEILEENTFERNEN();
    EXPECT_EQ(w.grid->rows(), 2);
    EXPECT_EQ(w.cell(1, 0), "");
    EXPECT_EQ(w.cell(1, 1), "");
    EXPECT_FALSE(w.grid->enabled());
    EXPECT_EQ(w.grid->backColor(), w.grid->backColorFixed());

    // Inserting into such a table only re-enables it and restores the window background.
    w.flx.ZEILEEINFUEGEN();
    EXPECT_TRUE(w.grid->enabled());
    EXPECT_EQ(w.grid->rows(), 2) << "no row is added";
    EXPECT_EQ(w.grid->backColor(), GridControl::windowBackground());
    EXPECT_EQ(w.cell(1, 0), "0") << "renumbered";

    // With rows: insert before the current row, remove the current one, renumbered each time.
    w.enterValue(1, 1, "7");
    // The blank row goes before the current row 1, which pushes the 7 down to row 2, whose index
    // becomes 1.
    w.flx.ZEILEEINFUEGEN();
    ASSERT_EQ(w.grid->rows(), 3);
    EXPECT_EQ(w.cell(1, 1), "");
    EXPECT_EQ(w.cell(2, 0), "1");
    // Removing the current blank row brings the 7 back up to row 1.
    w.flx.ZEILEENTFERNEN();
    EXPECT_EQ(w.grid->rows(), 2);
    EXPECT_EQ(w.cell(1, 1), local(lang(), "7,00"));
    EXPECT_TRUE(w.dialogs.transcript().isEmpty());
}

TEST_P(FlxEditor, CopyAndPasteOfABlock) {
    FlxWindow w(lang());
    // This gives five data columns and no index column, since a fresh width list resets the column
    // types.
    w.flx.setELSB({15, 15, 15, 15, 15});
    w.grid->setRows(6);
    const QString values[2][2] = {{"a", "b"}, {"c", "d"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            w.grid->setText(1 + r, c, values[r][c]);
    w.grid->setRow(1);
    w.grid->setCol(0);
    // The selection spans rows 1–2 and columns 0–1. The copy puts tabs between cells and newlines
    // between rows, with no trailing break.
    w.grid->setRowSel(2);
    w.grid->setColSel(1);
    QTest::keyClick(w.grid->table(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "a\tb\nc\td");

    w.grid->setRow(3);
    w.grid->setCol(2);
    w.grid->setRowSel(4);
    w.grid->setColSel(3);
    // The block fills the selection starting at row 3, column 2; row 5 below it stays empty.
    QTest::keyClick(w.grid->table(), Qt::Key_V, Qt::ControlModifier);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            EXPECT_EQ(w.cell(3 + r, 2 + c), values[r][c]);
    EXPECT_EQ(w.cell(5, 2), "");
}

TEST_P(FlxEditor, PasteGrowsTheTableAndNeverHalfPastes) {
    FlxWindow w(lang());
    w.configureFormGrid();
    // A spreadsheet's copy ends with a line break: it must not blank the row below.
    w.grid->setRows(4);
    // This value lies under the paste target and shows whether the trailing break blanks it.
    w.grid->setText(2, 1, "keep");
    w.grid->setRow(1);
    w.grid->setCol(1);
    // Two rows are selected but the clipboard holds one line, so only row 1 is written.
    w.grid->setRowSel(2);
    QGuiApplication::clipboard()->setText(local(lang(), "0,5") + "\r\n");
    w.flx.EINFUEGEN(-1);
    EXPECT_EQ(w.cell(1, 1), local(lang(), "0,50")) << "the column's format, as for a typed value";
    EXPECT_EQ(w.cell(2, 1), "keep");

    // Longer than the table: the missing rows are added and numbered.
    w.grid->setRow(3);
    w.grid->setCol(1);
    // Four lines from row 3 reach row 6, so the table grows from 4 to 7 rows. The index counts
    // from 0 at row 1, so row 6 reads 5.
    QGuiApplication::clipboard()->setText("1\n2\n3\n4\n");
    w.flx.EINFUEGEN(-1);
    ASSERT_EQ(w.grid->rows(), 7);
    EXPECT_EQ(w.cell(6, 1), local(lang(), "4,00"));
    EXPECT_EQ(w.cell(6, 0), "5");

    // Wider than the table: refused with a message, nothing changed.
    w.grid->setRow(1);
    w.grid->setCol(1);
    // Two fields starting at column 1, the last column, would run past the table, so the whole
    // paste is refused rather than cut.
    QGuiApplication::clipboard()->setText("9\t9");
    w.flx.EINFUEGEN(-1);
    EXPECT_EQ(w.cell(1, 1), local(lang(), "0,50"));
    ASSERT_EQ(w.dialogs.transcript().size(), 1);
    EXPECT_EQ(w.dialogs.transcript()[0].title, "MSFlexGrid / Einfügen");
    EXPECT_TRUE(w.dialogs.transcript()[0].text.contains("nichts eingefügt"));

    // Into a table without rows: its row comes back, so the values are stored.
    w.grid->setRows(2);
    // With only two rows left, removing the row leaves the grid disabled, as in the test above.
    w.flx.ZEILEENTFERNEN();
    ASSERT_FALSE(w.grid->enabled());
    QGuiApplication::clipboard()->setText("1\n2");
    w.flx.EINFUEGEN(-1);
    // Pasting two lines from row 1 re-enables the grid and adds one row for the second line.
    EXPECT_TRUE(w.grid->enabled());
    EXPECT_EQ(w.grid->rows(), 3);
    EXPECT_EQ(w.cell(2, 1), local(lang(), "2,00"));

    // Empty clipboard: nothing.
    QGuiApplication::clipboard()->clear();
    w.flx.EINFUEGEN(-1);
    // Row 1 still holds the 1 pasted before.
    EXPECT_EQ(w.cell(1, 1), local(lang(), "1,00"));
}

TEST_P(FlxEditor, FillHandleOverThreeRows) {
    FlxWindow w(lang());
    w.configureFormGrid();
    w.grid->setRows(6);
    // "2,50" is set literally, so the copied text is the same in both languages.
    w.grid->setText(1, 1, "2,50");
    // Mouse events go to the table's viewport, where the cells are drawn.
    QWidget* vp = w.grid->table()->viewport();

    // Outside the handle: a plain click, nothing is filled.
    QTest::mousePress(vp, Qt::LeftButton, {}, w.cellPoint(1, 1, 0.5));
    // A press at half the cell's size misses the handle and keeps the default pointer.
    EXPECT_EQ(w.grid->mousePointer(), GridControl::MousePointer::Default);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, w.cellPoint(1, 1, 0.5));

    // At 0.93 of the cell the press lands on the fill handle, which the cross pointer shows.
    QTest::mousePress(vp, Qt::LeftButton, {}, w.cellPoint(1, 1, 0.93));
    EXPECT_EQ(w.grid->mousePointer(), GridControl::MousePointer::Cross);
    QTest::mouseMove(vp, w.cellPoint(2, 1, 0.93));
    QTest::mouseMove(vp, w.cellPoint(4, 1, 0.93));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, w.cellPoint(4, 1, 0.93));
    // Releasing on row 4 copies the source text unchanged into rows 2 to 4 and restores the
    // default pointer.
    for (int r = 2; r <= 4; ++r)
        EXPECT_EQ(w.cell(r, 1), "2,50") << r;
    EXPECT_EQ(w.cell(5, 1), "");
    EXPECT_EQ(w.grid->mousePointer(), GridControl::MousePointer::Default);

    // Dragging upwards fills nothing.
    w.grid->setText(5, 1, "9");
    // Dragging from row 5 up to row 3 leaves row 3 with its "2,50" instead of the 9.
    QTest::mousePress(vp, Qt::LeftButton, {}, w.cellPoint(5, 1, 0.93));
    QTest::mouseMove(vp, w.cellPoint(3, 1, 0.93));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, w.cellPoint(3, 1, 0.93));
    EXPECT_EQ(w.cell(3, 1), "2,50");
}

TEST_P(FlxEditor, ThreeLevelNumbering) {
    FlxWindow w(lang());
    w.flx.setELSB({10, 10, 10, 20});
    w.flx.setELSTYP({1, 2, 3, 0});
    // Types 1, 2 and 3 make three fixed index columns.
    EXPECT_EQ(w.grid->fixedCols(), 3);
    w.flx.setELINDEXMIN({1, 1, 1});
    w.flx.setELINDEXMAX({2, 3});
    EXPECT_EQ(w.grid->rows(), 7) << "one fixed row and 2 x 3 data rows";
    w.grid->setRows(14);
    // The innermost level counts 1 to 3 and the middle level 1 to 2, each carrying into the level
    // above. The outermost level has no upper bound, so row 13 starts it at 3.
    w.flx.NUMMERIEREN();
    QStringList numbers;
    for (int r = 1; r < 14; ++r)
        numbers << w.cell(r, 0) + "/" + w.cell(r, 1) + "/" + w.cell(r, 2);
    EXPECT_EQ(numbers, (QStringList{"1/1/1", "1/1/2", "1/1/3", "1/2/1", "1/2/2", "1/2/3", "2/1/1", "2/1/2",
                                    "2/1/3", "2/2/1", "2/2/2", "2/2/3", "3/1/1"}));
}

TEST_P(FlxEditor, TooltipPerVisibleColumn) {
    FlxWindow w(lang());
    w.flx.setELSB({20, 20, 20, 20, 20, 20, 20, 20});
    w.flx.setELSTTT({"A", "B", "C", "D", "E", "F", "G", "H"});
    w.flx.setELSTYP({1, 0, 0, 0, 0, 0, 0, 0});
    // Column 0 is fixed, so an x just past its width falls in the second visible column.
    const int width = w.grid->colWidth(0);
    w.flx.TOOLTIP(width + 3, 5);
    EXPECT_EQ(w.grid->toolTip(), "B");
    EXPECT_EQ(w.pic->toolTip(), "B");
    w.grid->setLeftCol(3); // columns 1 and 2 scroll out: the second visible one is D
    w.flx.TOOLTIP(width + 3, 5);
    EXPECT_EQ(w.grid->toolTip(), "D");
    // An x far past the last column gives an empty tooltip on both the grid and the picture.
    w.flx.TOOLTIP(width * 20, 5);
    EXPECT_EQ(w.grid->toolTip(), "");
    EXPECT_EQ(w.pic->toolTip(), "");
}

TEST_P(FlxEditor, ElapsedMinutesWithFormats) {
    FlxWindow w(lang());
    w.flx.setELSB({10, 20, 20, 20});
    // Type 5 marks a time column, and the type 6 column receives minutes since the previous row's
    // time.
    w.flx.setELSTYP({1, 5, 6, 0});
    w.flx.setELFORMAT({"", "", "", "#0.00"});
    w.grid->setRows(4);
    w.grid->setText(1, 1, "10:00:00");
    w.grid->setText(2, 1, "10:30:00");
    w.grid->setText(3, 1, "10:45:30");
    w.grid->setText(2, 3, local(lang(), "1,234"));
    // Trace: 10:45:30 minus 10:30:00 is 15.5 minutes. The first row has no previous time and gets
    // 0.
    w.flx.AKTUALISIEREN();
    EXPECT_EQ(w.cell(1, 2), "0");
    EXPECT_EQ(w.cell(2, 2), "30");
    EXPECT_EQ(w.cell(3, 2), local(lang(), "15,5"));
    // The "#0.00" format rounds 1,234 to two decimals.
    EXPECT_EQ(w.cell(2, 3), local(lang(), "1,23"));
    // The refresh also numbers the index column from 0.
    EXPECT_EQ(w.cell(3, 0), "2");
}

TEST_P(FlxEditor, ChoiceColumnUsesTheEditCombo) {
    FlxWindow w(lang());
    w.flx.setELSB({20, 30});
    // Type 7 is edited through the combo, which is filled from that column's ELCBO list.
    w.flx.setELSTYP({0, 7});
    w.flx.setELCBO(1, {"Sand", "Ton"});
    w.grid->setText(1, 1, "Ton");
    w.grid->setRow(1);
    w.grid->setCol(1);
    w.doubleClick(1, 1);
    ASSERT_FALSE(w.cbo->isHidden());
    EXPECT_TRUE(w.txt->isHidden());
    EXPECT_EQ(w.cbo->count(), 2);
    // The combo opens on the entry that matches the cell's text.
    EXPECT_EQ(w.cbo->currentText(), "Ton");
    EXPECT_EQ(w.editorRect().topLeft(), w.currentCellRect().topLeft());
    // Only the top-left corner and the width are compared; the combo keeps its own height.
    EXPECT_EQ(w.editorRect().width(), w.currentCellRect().width());
    w.cbo->setCurrentIndex(0);
    w.enterInEditor();
    EXPECT_TRUE(w.cbo->isHidden());
    EXPECT_EQ(w.cell(1, 1), "Sand");
}

TEST_P(FlxEditor, EditBoxSitsOnTheCellAtEveryScrollPosition) {
    FlxWindow w(lang());
    w.flx.setELSB({15, 30, 30, 30, 30, 30, 30});
    w.flx.setELSTYP({1, 0, 0, 0, 0, 0, 0});
    w.grid->setRows(60);
    w.flx.AKTUALISIEREN();
    // The last case targets row 3 while the top row is 40, so the grid must scroll back before
    // placing the box.
    for (auto [top, left, row, col] : {std::array{1, 1, 5, 2}, std::array{20, 3, 25, 5}, std::array{40, 4, 58, 6},
                                       std::array{40, 1, 3, 1}}) {
        w.grid->setTopRow(top);
        w.grid->setLeftCol(left);
        w.grid->setRow(row);
        w.grid->setCol(col);
        w.keyOnGrid(Qt::Key_1, "1");
        ASSERT_FALSE(w.txt->isHidden());
        EXPECT_EQ(w.editorRect(), w.currentCellRect()) << row << "," << col;
        EXPECT_TRUE(w.grid->rect().contains(QRect(w.grid->cellLeft(), w.grid->cellTop(), 1, 1)))
            << "a cell scrolled out comes into view first";
        w.enterInEditor();
    }
}

TEST_P(FlxEditor, RejectedValueKeepsItsBoxOverItsCellWhenTheGridScrolls) {
    FlxWindow w(lang());
    w.configureFormGrid();
    w.flx.setELMIN({"", 0});
    w.flx.setELMAX({"", 10});
    w.grid->setRows(60);
    // 12 is above the limit of 10, so the box stays open with its message.
    w.enterValue(2, 1, "12");
    ASSERT_FALSE(w.txt->isHidden());
    w.dialogs.clearTranscript();
    w.grid->setTopRow(30); // scrolling commits: the value is refused again
    EXPECT_EQ(w.dialogs.transcript().size(), 1) << "one message, not one per scroll step";
    EXPECT_FALSE(w.txt->isHidden());
    EXPECT_LE(w.grid->topRow(), 2) << "the grid shows the cell being edited again";
    const QRect cell = w.grid->cellRect(2, 1);
    // The expected rectangle is cell (2,1) mapped into window coordinates, where the edit box
    // lives.
    EXPECT_EQ(w.editorRect(), QRect(w.grid->mapTo(&w.window, cell.topLeft()), cell.size()));
    EXPECT_EQ(w.cell(2, 1), "");
}

TEST_P(FlxEditor, HeaderPictureLiesOverTheFixedRow) {
    FlxWindow w(lang());
    w.configureFormGrid();
    const QPoint origin = w.grid->mapTo(&w.window, w.grid->cellAreaOrigin());
    EXPECT_EQ(w.pic->geometry().topLeft(), origin);
    EXPECT_EQ(w.pic->height(), w.grid->rowHeight(0));
    // A two-line header makes the fixed row twice the height of a data row, and the picture
    // matches it.
    EXPECT_EQ(w.grid->rowHeight(0), 2 * w.grid->rowHeight(1)) << "two header lines";
    EXPECT_EQ(w.pic->width(), w.grid->colWidth(0) + w.grid->colWidth(1));
    // Something is drawn over each column.
    const QImage image = w.pic->image();
    // True when any pixel between x0 and x1 is darker than gray 100, meaning something was drawn
    // there.
    auto inked = [&](int x0, int x1) {
        for (int x = x0; x < x1; ++x)
            for (int y = 0; y < image.height(); ++y)
                if (qGray(image.pixel(x, y)) < 100)
                    return true;
        return false;
    };
    EXPECT_TRUE(inked(0, w.grid->colWidth(0)));
    EXPECT_TRUE(inked(w.grid->colWidth(0), image.width()));
}

// Each test of the suite runs for "de" and for "en".
INSTANTIATE_TEST_SUITE_P(Locales, FlxEditor, ::testing::Values("de", "en"));
