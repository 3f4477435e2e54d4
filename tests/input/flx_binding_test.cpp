// Binding the controls, the column lists with their reset rules, the companion grid and the error boxes.
#include "input/FlxFixture.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace talur;
using talur::test::FlxWindow;

// Pins the state that a default FlxWindow starts from, with its grid, edit box, combo and header
// picture bound.
TEST(FlxBinding, GridControlsAndDefaults) {
    FlxWindow w;
    // Binding the grid: one empty data row, 15 mm columns headed "I1", "I2", right-aligned data.
    EXPECT_EQ(w.grid->rows(), 2);
    EXPECT_EQ(w.grid->cols(), 2);
    EXPECT_EQ(w.grid->fixedCols(), 0) << "no index column";
    EXPECT_EQ(w.cell(0, 0), "I1");
    EXPECT_EQ(w.cell(0, 1), "I2");
    // The default tooltip list numbers columns from 1, so the second entry reads "SpaltenNr.2".
    EXPECT_EQ(w.flx.ELSTTT()[1].toText(), "SpaltenNr.2");
    EXPECT_EQ(w.flx.ELSB()[0].toDouble(), 15);
    // The width in pixels is millimetres times logical dpi over 25.4. At 96 dpi, 15 mm gives 56.7
    // px, and the one-pixel tolerance covers rounding to a whole pixel.
    EXPECT_NEAR(w.grid->colWidth(0), 15 * w.grid->logicalDpiX() / 25.4, 1.0);
    EXPECT_EQ(w.grid->colAlignment(1), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(w.grid->fixedAlignment(1), Qt::AlignCenter);
    EXPECT_EQ(w.flx.EDET(), -1);
    EXPECT_EQ(w.flx.EDETE(), "mm");
    EXPECT_TRUE(w.flx.EBOH());
    EXPECT_FALSE(w.flx.ELST2());
    EXPECT_TRUE(w.txt->isHidden());
    EXPECT_TRUE(w.txt->text().isEmpty());
    EXPECT_TRUE(w.cbo->isHidden());
    EXPECT_TRUE(w.cbo->isEditable());
    // The header picture's origin is the grid's cell-area origin mapped into window coordinates,
    // so the picture starts exactly where the cells start.
    EXPECT_EQ(w.pic->pos(), w.grid->mapTo(&w.window, w.grid->cellAreaOrigin()));
}

TEST(FlxBinding, SettingTheWidthsDiscardsTheConfiguration) {
    FlxWindow w;
    w.configureFormGrid();
    w.flx.setELMIN({"", 0});
    w.flx.setELCBO(1, {"x"});
    w.flx.setEBOH(false);
    w.flx.setEDETE("hh");
    // configureFormGrid leaves one fixed column, which the new width list below removes.
    EXPECT_EQ(w.grid->fixedCols(), 1);

    // As the checks below show, assigning a new width list rebuilds the columns from it and drops
    // the fixed column, every per-column list, the second header line, and the EBOH and EDETE
    // settings back to their defaults.
    w.flx.setELSB({10, 20, 30});
    EXPECT_EQ(w.grid->cols(), 3);
    EXPECT_EQ(w.grid->fixedCols(), 0);
    EXPECT_EQ(w.cell(0, 0), "I1");
    EXPECT_EQ(w.cell(0, 2), "I3");
    EXPECT_EQ(w.flx.ELSTYP()[0].toInt16(), 0);
    EXPECT_TRUE(w.flx.ELFORMAT()[1].isEmpty());
    EXPECT_TRUE(w.flx.ELMIN()[1].isEmpty());
    EXPECT_TRUE(w.flx.ELCBO(1).isEmpty());
    EXPECT_EQ(w.flx.ELA()[2].toInt16(), 2);
    EXPECT_FALSE(w.flx.ELST2()) << "a second header line of other columns goes too";
    EXPECT_TRUE(w.flx.EBOH());
    EXPECT_EQ(w.flx.EDETE(), "mm");
    // Equal heights for the header row and a data row show that the header is back to a single
    // line.
    EXPECT_EQ(w.grid->rowHeight(0), w.grid->rowHeight(1)) << "one header line again";
    // At 96 dpi, 30 mm comes to about 113 px.
    EXPECT_NEAR(w.grid->colWidth(2), 30 * w.grid->logicalDpiX() / 25.4, 1.0);
}

TEST(FlxBinding, IndexRangesSetTheRowCount) {
    FlxWindow w;
    w.flx.setELSB({10, 10, 20});
    // The type list {1, 2, 0} makes the first two columns index columns and the third a data
    // column.
    w.flx.setELSTYP({1, 2, 0});
    w.flx.setELINDEXMIN({1, 0});
    w.flx.setELINDEXMAX({4});
    // Worked: the inner index runs from its start 0 up to 4, which gives five data rows below the
    // header, six in all. The last row carries outer index 1 and inner index 4.
    EXPECT_EQ(w.grid->rows(), 6);
    EXPECT_EQ(w.cell(5, 0), "1");
    EXPECT_EQ(w.cell(5, 1), "4");
    // An empty upper-bound list drops the grid back to one data row but leaves the start list as
    // it was set.
    w.flx.setELINDEXMAX({});
    EXPECT_EQ(w.grid->rows(), 2);
    EXPECT_EQ(w.flx.ELINDEXMIN(), (std::vector<int16_t>{1, 0}));
}

TEST(FlxBinding, CompanionRepeatsRowsInAndOut) {
    FlxWindow w;
    w.configureFormGrid();
    EXPECT_EQ(w.flx.EFLXK().EFLX(), nullptr) << "reading creates an empty companion";
    w.flx.ZEILEEINFUEGEN(); // an empty companion takes no part

    GridControl other(&w.window);
    clsFLX companion;
    companion.setEFLX(&other);
    companion.setELSB({10, 10});
    companion.setELSTYP({1, 0});
    // From here each row inserted, removed or appended on the main grid is mirrored on the
    // companion, whose count stays one below the main grid's in this test.
    w.flx.setEFLXK(&companion);
    w.flx.ZEILEEINFUEGEN();
    EXPECT_EQ(w.grid->rows(), 4);
    EXPECT_EQ(other.rows(), 3);
    // The companion's index column is renumbered from 0, so its second data row reads "1".
    EXPECT_EQ(other.text(2, 0), "1");
    w.flx.ZEILEENTFERNEN();
    EXPECT_EQ(other.rows(), 2);

    // Enter on the last cell appends to both.
    w.grid->setRow(w.grid->rows() - 1);
    w.grid->setCol(1);
    w.keyOnGrid(Qt::Key_Return, "\r");
    EXPECT_EQ(w.grid->rows(), 4);
    EXPECT_EQ(other.rows(), 3);

    // Pasting more rows than there are grows both.
    w.grid->setRow(3);
    // Three lines pasted from row 3 fill rows 3 to 5. The main grid grows to six rows, the
    // companion gains the same two rows, and its last index reads "3".
    QGuiApplication::clipboard()->setText("1\n2\n3");
    w.flx.EINFUEGEN(-1);
    EXPECT_EQ(w.grid->rows(), 6);
    EXPECT_EQ(other.rows(), 5);
    EXPECT_EQ(other.text(4, 0), "3");
}

TEST(FlxBinding, MatrixAccessByColumnAndRow) {
    FlxWindow w;
    w.flx.setEMATRIX(1, 1, "x");
    EXPECT_EQ(w.cell(1, 1), "x");
    EXPECT_EQ(w.flx.EMATRIX(1, 1), "x");
    // Index 5 lies outside both the two columns and the two rows, so the read returns an empty
    // string and shows one error box.
    EXPECT_EQ(w.flx.EMATRIX(5, 1), "");
    ASSERT_EQ(w.dialogs.transcript().size(), 1);
    EXPECT_EQ(w.dialogs.transcript()[0].title, "MSFlexGrid / EMATRIX");
}

TEST(FlxBinding, EveryRoutineReportsUnderItsOwnTitle) {
    const struct {
        const char* title;
        std::function<void(clsFLX&)> call;
    } cases[] = {
        {"MSFlexGrid / LSB", [](clsFLX& f) { f.setELSB({10}); }},
        {"MSFlexGrid / LST1", [](clsFLX& f) { f.setELST1({"a"}); }},
        {"LSTYP - FlexGrid", [](clsFLX& f) { f.setELSTYP({1}); }},
        {"MSFlexGrid / LA ", [](clsFLX& f) { f.setELA({1}); }},
        {"MSFlexGrid / LCBO", [](clsFLX& f) { f.setELCBO(3, {"a"}); }},
        {"MSFlexGrid / ELINDEXMAX", [](clsFLX& f) { f.setELINDEXMAX({3}); }},
        {"MSFlexGrid / PIC", [](clsFLX& f) { f.setEPIC(nullptr); }},
        {"MSFlexGrid / TXT", [](clsFLX& f) { f.setETXT(nullptr); }},
        {"MSFlexGrid / Bearbeiten", [](clsFLX& f) { f.BEARBEITEN(-1, 0); }},
        {"MSFlexGrid / Einfügen", [](clsFLX& f) { f.EINFUEGEN(-2); }},
        {"MSFlexGrid / Zeile einfügen", [](clsFLX& f) { f.ZEILEEINFUEGEN(); }},
        {"MSFlexGrid / Zeile eintfernen", [](clsFLX& f) { f.ZEILEENTFERNEN(); }},
        {"MSFlexGrid / ToolTip", [](clsFLX& f) { f.TOOLTIP(5, 5); }},
        {"MSFlexGrid / Schrifteinstellungen", [](clsFLX& f) { f.SCHRIFTEINSTELLUNGEN("", 0, 0, 0, 0, 0); }},
        {"MSFlexGrid / Aktulisieren", [](clsFLX& f) { f.AKTUALISIEREN(); }},
    };
    // Each case uses a fresh unbound clsFLX inside its own scripted-dialog scope, so each
    // transcript holds only the box that one routine raised.
    for (const auto& c : cases) {
        ScopedScriptedDialogs dialogs;
        // The box offers OK and Cancel, and the queued Cancel answers it.
        dialogs.queueAnswer(MsgAnswer::Cancel);
        clsFLX unbound; // no grid: every routine that needs one fails
        c.call(unbound);
        ASSERT_EQ(dialogs.transcript().size(), 1) << c.title;
        const DialogRecord box = dialogs.transcript()[0];
        // Titles are compared exactly, trailing blank included; fromUtf8 keeps the umlauts intact.
        EXPECT_EQ(box.title, QString::fromUtf8(c.title));
        EXPECT_TRUE(box.text.startsWith("VB-Error: ")) << box.text.toStdString();
        EXPECT_EQ(box.buttons, MsgButtons::OkCancel);
        EXPECT_EQ(box.icon, MsgIcon::Exclamation);
    }
}

TEST(FlxBinding, HeaderFailureReportsAsText) {
    FlxWindow w;
    w.dialogs.queueAnswer(MsgAnswer::Cancel);
    // Unbinding the grid can itself raise a box. One Cancel is therefore queued for it, and the
    // transcript is cleared before the routine under test runs.
    w.flx.setEFLX(nullptr);
    w.dialogs.clearTranscript();
    w.dialogs.queueAnswer(MsgAnswer::Cancel);
    w.flx.BESCHRIFTEN();
    ASSERT_EQ(w.dialogs.transcript().size(), 1);
    // The header routine reports under the "Text" title, not under a name of its own.
    EXPECT_EQ(w.dialogs.transcript()[0].title, "MSFlexGrid / Text");
}
