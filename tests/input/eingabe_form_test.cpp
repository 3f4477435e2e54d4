// The input form: its controls and designed values, the record transfer in both directions with its
// failures, the field checks on losing the focus, the keys and the preloading-stress check in the grid.
#include "input/EingabeFixture.h"
#include "input/clsFLX.h"
#include "platform/grid/GridControl.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace talur;
using test::EingabeTest;

namespace {

// Collects the items in index order, so it can be compared as a whole list.
QStringList comboItems(const QComboBox& box) {
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items << box.itemText(i);
    return items;
}

void showActive(QWidget& w) {
    w.show();
    w.activateWindow();
    // A fatal assertion inside this helper returns only from the helper, and the calling test goes
    // on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

} // namespace

TEST_F(EingabeTest, DesignedFormIsGermanInBothLanguagesWithTheRegionalNumbers) {
    const struct {
        bool english;
        const char* sibk;
        QStringList simax;
    } cases[] = {
        {false, "0,1", {"0,2", "0,4", "0,6", "0,8", "1", "2", "4", "6", "8", "10"}},
        {true, "0.1", {"0.2", "0.4", "0.6", "0.8", "1", "2", "4", "6", "8", "10"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.english ? "English" : "German");
        // englisch has to come before neuesFormular, because it affects only forms made
        // afterwards. The German case runs first, under SetUp's settings.
        if (c.english)
            englisch();
        mdiEINGABE& form = neuesFormular();
        EXPECT_EQ(form.SSTab()->currentIndex(), 0);
        EXPECT_EQ(form.SSTab()->tabText(0), "Ohdescher Ansatz");
        EXPECT_EQ(form.SSTab()->tabText(1), "Mohrsche Bruchbedingung");
        EXPECT_EQ(form.SSTab()->tabText(2), "Coulombsche Bruchbedingung");
        EXPECT_EQ(form.findChild<QLabel*>("lblKEN")->text(), "Datensatz");
        EXPECT_EQ(form.findChild<QLabel*>("lblKOM")->text(), "Kommentar");
        EXPECT_EQ(form.findChild<QLabel*>("lblN")->text(), "Unterteilungen");
        for (const char* name : {"cmdH", "cmdW", "cmdK", "cmdE"})
            EXPECT_NE(form.findChild<QPushButton*>(name), nullptr) << name;
        EXPECT_EQ(form.findChild<QPushButton*>("cmdH")->text(), "Zeile einfügen");
        EXPECT_EQ(form.findChild<QPushButton*>("cmdW")->text(), "Zeile entfernen");

        const QMap<QString, QString> texts = feldTexte(form);
        EXPECT_EQ(texts.value("SIBK"), c.sibk);
        EXPECT_EQ(texts.value("SI0"), c.sibk);
        EXPECT_EQ(texts.value("SIBS"), c.sibk);
        EXPECT_EQ(texts.value("SIA"), c.english ? "0.01" : "0,01");
        EXPECT_EQ(texts.value("SI1"), c.sibk);
        EXPECT_EQ(texts.value("SI2"), c.english ? "0.4" : "0,4");
        EXPECT_EQ(texts.value("N"), "100");
        // The default SIMAX is "1", which is item 4 of the combo list checked below.
        EXPECT_EQ(texts.value("SIMAX"), "1");
        for (const char* empty :
             {"KEN", "KOM", "A1", "C1S", "C1", "A2", "C2S", "C2", "E0", "A", "B", "C", "AR", "CR", "EBS"})
            EXPECT_EQ(texts.value(empty), "") << empty;
        EXPECT_EQ(comboItems(*form.cboSIMAX()), c.simax);
        EXPECT_EQ(form.cboSIMAX()->currentIndex(), 4);
        EXPECT_FALSE(form.cboSIMAX()->isEditable());
        EXPECT_EQ(form.feld("txtSIA")->toolTip(), "Beginn der Kompressions- und Bruchkurven");
        EXPECT_EQ(form.cboSIMAX()->toolTip(), "Ende der Kompressions- und Bruchkurven");
        EXPECT_EQ(form.feld("txtN")->toolTip(),
                  "Anzahl der Punkte entlang der Kompressions- und Bruchkurven");
        EXPECT_TRUE(form.feld("txtA1")->alignment() & Qt::AlignRight);

        // The grid: its two configured columns and no data row.
        EXPECT_EQ(form.flx().ELST1(), (FlxList{"Nr.", "{g,1}s{t,1}v"}));
        EXPECT_EQ(*form.flx().ELST2(), (FlxList{"", "[MN/m²]"}));
        EXPECT_EQ(form.flx().ELSTYP(), (FlxList{1, 0}));
        EXPECT_EQ(form.flx().ELFORMAT(), (FlxList{"#0", "#0.00"}));
        EXPECT_EQ(form.flx().ELA(), (FlxList{1, 2}));
        // An empty grid is disabled and has no data row.
        EXPECT_FALSE(form.msgFLX()->enabled());
        EXPECT_TRUE(rasterZeilen(form).isEmpty());
    }
    EXPECT_TRUE(messageTexts().isEmpty());
}

TEST_F(EingabeTest, StoredFormLoadsBackIntoAFreshFormColumnByColumn) {
    mdiEINGABE& form = neuesFormular();
    const test::Eingabe eingabe = test::beispielEingabe();
    ausfuellen(form, eingabe);
    // Stored under key 5 across E1, E2 and E3. The stresses are written without the pattern's
    // trailing zeros ("0,4") and indexed from 0.
    ASSERT_TRUE(form.OK(5));
    EXPECT_EQ(rows("SELECT [ID],[KEN],[KOM],[AKT] FROM [E1]"), QStringList{"5|TON-1|Steifer Ton, B2|True"});
    EXPECT_EQ(rows("SELECT [A1],[C1S],[SIMAX],[N],[SI2],[E0],[B] FROM [E2] WHERE [ID]=5"),
              QStringList{"6|0,75|2|100|0,4|0,62|-8"});
    EXPECT_EQ(rows("SELECT [I1],[SIV] FROM [E3] WHERE [ID]=5 ORDER BY [I1]"),
              (QStringList{"0|0,4", "1|1", "2|1,6"}));

    mdiEINGABE& fresh = neuesFormular();
    ASSERT_TRUE(fresh.OEFFNEN(5));
    QMap<QString, QString> expected = eingabe.felder;
    EXPECT_EQ(feldTexte(fresh), expected);
    // The grid shows the stored values as typing them showed them.
    EXPECT_EQ(rasterZeilen(fresh), (QStringList{"0|0,40", "1|1,00", "2|1,60"}));
    EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join('\n').toStdString();

    // Stored again with one stress fewer and a value cleared: the rows follow the form.
    test::Eingabe kleiner = eingabe;
    kleiner.vorbelastungen.removeLast();
    kleiner.felder["C"] = "";
    // Storing again under the same key replaces the data: the cleared C becomes NULL, E3 shrinks
    // to two rows, and E1 and E2 keep one row each.
    ausfuellen(fresh, kleiner);
    ASSERT_TRUE(fresh.OK(5));
    EXPECT_EQ(rows("SELECT [C] FROM [E2] WHERE [ID]=5"), QStringList{"<null>"});
    EXPECT_EQ(rows("SELECT [I1],[SIV] FROM [E3] WHERE [ID]=5 ORDER BY [I1]"), (QStringList{"0|0,4", "1|1"}));
    EXPECT_EQ(rows("SELECT count(*) FROM [E1]"), QStringList{"1"});
    EXPECT_EQ(rows("SELECT count(*) FROM [E2]"), QStringList{"1"});
}

TEST_F(EingabeTest, StoreStopsAtTheFirstFailingTransferExceptTheComment) {
    const struct {
        const char* name;
        // A trigger on one column aborts that column's update.
        const char* trigger; // makes one column's write fail
        MsgAnswer answer;    // to the data-access class's failure box
        bool result;
        QStringList e1;
        const char* e2SIBK; // after the store; "" when no E2 row
        // Expected outcomes: a failing comment still stores (result true, KOM NULL). A failing E2
        // column stops before the stresses, so E3 stays empty. A failing stress leaves its three
        // E3 rows in place and returns false.
        int e3Rows;
    } cases[] = {
        {"comment",
         "CREATE TRIGGER t BEFORE UPDATE OF [KOM] ON [E1] WHEN NEW.[KOM] IS NOT NULL "
         "BEGIN SELECT RAISE(ABORT, 'kein Kommentar'); END",
         MsgAnswer::Ok,
         true,
         {"TON-1|<null>|True"},
         "0,1",
         3},
        {"an E2 column",
         "CREATE TRIGGER t BEFORE UPDATE OF [SIBK] ON [E2] "
         "BEGIN SELECT RAISE(ABORT, 'SIBK'); END",
         MsgAnswer::Ok,
         false,
         {"TON-1|Steifer Ton, B2|True"},
         "<null>",
         0},
        {"the stresses",
         "CREATE TRIGGER t BEFORE UPDATE OF [SIV] ON [E3] "
         "BEGIN SELECT RAISE(ABORT, 'SIV'); END",
         // The grid transfer asks per row; Cancel ends it.
         MsgAnswer::Cancel,
         false,
         {"TON-1|Steifer Ton, B2|True"},
         "0,1",
         3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh working copy, so that earlier triggers and rows do not carry
        // over.
        TearDown();
        SetUp();
        dialogs.clearTranscript();
        // One answer is queued for the single failure box each case produces.
        dialogs.queueAnswer(c.answer);
        context.cnnX.execute(QString::fromUtf8(c.trigger));
        mdiEINGABE& form = neuesFormular();
        ausfuellen(form, test::beispielEingabe());
        EXPECT_EQ(form.OK(1), c.result);
        EXPECT_EQ(rows("SELECT [KEN],[KOM],[AKT] FROM [E1]"), c.e1);
        const QStringList sibk = rows("SELECT [SIBK] FROM [E2]");
        EXPECT_EQ(sibk.value(0), QString::fromUtf8(c.e2SIBK));
        EXPECT_EQ(rows("SELECT [I1] FROM [E3]").size(), c.e3Rows);
        // The data-access class reported the failure itself; the form adds no box of its own.
        ASSERT_EQ(messageTexts().size(), 1);
        EXPECT_TRUE(messageTexts()[0].contains(QStringLiteral("kann nicht")) ||
                    messageTexts()[0].contains(QStringLiteral("können nicht")))
            << messageTexts()[0].toStdString();
        dialogs.clearTranscript();
    }
}

// Cases: an unreadable KOM or SIV still loads (true). An unreadable E2 column stops loading there:
// with A1 gone nothing after it is filled, and with N gone A1 is loaded but E0, which comes later,
// stays empty. In both E2 cases the grid gets no rows.
TEST_F(EingabeTest, LoadingStopsAtTheFirstFailingTransferExceptCommentAndStresses) {
    const struct {
        const char* missing; // the column that cannot be read
        bool result;
        const char* kom;
        const char* a1;
        const char* e0; // the last E2 column
        int gridRows;
    } cases[] = {
        {"[E1] DROP COLUMN [KOM]", true, "", "6", "0,62", 3},
        {"[E3] DROP COLUMN [SIV]", true, "Steifer Ton, B2", "6", "0,62", 3},
        {"[E2] DROP COLUMN [A1]", false, "Steifer Ton, B2", "", "", 0},
        {"[E2] DROP COLUMN [N]", false, "Steifer Ton, B2", "6", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.missing);
        TearDown();
        SetUp();
        mdiEINGABE& source = neuesFormular();
        ausfuellen(source, test::beispielEingabe());
        ASSERT_TRUE(source.OK(4));
        // The column is dropped only after the record is stored, so the load meets a stored record
        // it cannot read fully.
        context.cnnX.execute(QStringLiteral("ALTER TABLE ") + QString::fromUtf8(c.missing));
        dialogs.clearTranscript();
        mdiEINGABE& form = neuesFormular();
        EXPECT_EQ(form.OEFFNEN(4), c.result);
        const QMap<QString, QString> texts = feldTexte(form);
        EXPECT_EQ(texts.value("KEN"), "TON-1");
        EXPECT_EQ(texts.value("KOM"), c.kom);
        EXPECT_EQ(texts.value("A1"), c.a1);
        EXPECT_EQ(texts.value("E0"), c.e0);
        EXPECT_EQ(rasterZeilen(form).size(), c.gridRows);
        // Each failure shows exactly one box.
        EXPECT_EQ(messageTexts().size(), 1);
    }
}

TEST_F(EingabeTest, LeavingAFieldThatFailsItsCheckKeepsTheFocusThere) {
    const struct {
        const char* field;
        const char* text;
        bool english;
        const char* message; // "" when the field may be left
        const char* title;
    } cases[] = {
        {"txtKEN", "   ", false, "Datensatzkennzeichnung fehlt!", "Datenfehler"},
        {"txtKEN", "   ", true, "File name is missing!", "Data error"},
        {"txtKEN", "B1", false, "", ""},
        {"txtN", "100,5", false, "Eingegeber Wert ist keine ganze Zahl!", "Unterteilungen"},
        {"txtN", "100.5", true, "Type of value is not an integer!", "Unterteilungen"},
        {"txtN", "1000", false, "", ""},
        {"txtSI1", "", false, "", ""},
        {"txtSI1", "0,01", false, "", ""},
        {"txtSI2", "1,5", false, "Zahlenwert außerhalb der vorgegeben Schranken:\nMinimum: 0,01, Maximum: 1",
         "Sigma 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " '" + c.text + "'");
        TearDown();
        SetUp();
        dialogs.clearTranscript();
        if (c.english)
            englisch();
        mdiEINGABE& form = neuesFormular();
        showActive(form);
        QLineEdit* field = form.findChild<QLineEdit*>(c.field);
        // Switches to the tab that contains the field, so the field can take the focus.
        for (int i = 0; i < form.SSTab()->count(); ++i)
            if (form.SSTab()->widget(i)->isAncestorOf(field))
                form.SSTab()->setCurrentIndex(i);
        field->setFocus(Qt::OtherFocusReason);
        field->setText(QString::fromUtf8(c.text));
        // Tab is the way of leaving the field that runs its check; processEvents lets the check
        // and its box finish.
        QTest::keyClick(field, Qt::Key_Tab);
        QApplication::processEvents();
        if (*c.message) {
            ASSERT_EQ(dialogs.transcript().size(), 1);
            EXPECT_EQ(dialogs.transcript()[0].text, QString::fromUtf8(c.message));
            EXPECT_EQ(dialogs.transcript()[0].title, QString::fromUtf8(c.title));
            // A failed check keeps the focus in the field; when the check passes, the focus moves
            // on.
            EXPECT_EQ(QApplication::focusWidget(), field);
        } else {
            EXPECT_TRUE(dialogs.transcript().isEmpty());
            EXPECT_NE(QApplication::focusWidget(), field);
        }
    }
}

TEST_F(EingabeTest, KeysOfTheForm) {
    std::vector<int> panels;
    int quits = 0;
    EingabeUmgebung hooks;
    hooks.befehlsfeldKlick = [&](int index) { panels.push_back(index); };
    hooks.beenden = [&] { ++quits; };
    mdiEINGABE& form = neuesFormular(hooks);
    showActive(form);

    // The keypad's decimal key types the regional separator, elsewhere the point stays a point.
    QLineEdit* sia = form.feld("txtSIA");
    sia->setFocus();
    sia->setText("0");
    sia->end(false);
    // The keypad's decimal key gives the regional comma, so "0" becomes "0,05". A plain period
    // appends '.' unchanged.
    QTest::keyClick(sia, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClicks(sia, "05");
    EXPECT_EQ(sia->text(), "0,05");
    QTest::keyClick(sia, Qt::Key_Period);
    EXPECT_EQ(sia->text(), "0,05.");

    // Ctrl+S reports command panel 8, and Alt+Q ends the form through the beenden hook.
    QTest::keyClick(sia, Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(form.txtKOM(), Qt::Key_Q, Qt::AltModifier);
    EXPECT_EQ(panels, std::vector<int>{8});
    EXPECT_EQ(quits, 1);

    // Ctrl+C and Ctrl+V on the grid copy and paste its block.
    test::Eingabe e = test::beispielEingabe();
    ausfuellen(form, e);
    // Tab 2 holds the grid.
    form.SSTab()->setCurrentIndex(2);
    GridControl& g = *form.msgFLX();
    g.setFocus();
    QApplication::clipboard()->clear();
    // Grid row 1 is the first data row (Nr. 0). Selecting rows 1 to 2 in column 1 copies "0,40"
    // and "1,00".
    g.setRow(1);
    g.setCol(1);
    g.setRowSel(2);
    QTest::keyClick(g.table(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text().trimmed(), "0,40\n1,00");
    // Pasting the two-row block at row 3 overwrites "1,60" and adds a fourth row.
    g.setRow(3);
    g.setCol(1);
    QTest::keyClick(g.table(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(rasterZeilen(form), (QStringList{"0|0,40", "1|1,00", "2|0,40", "3|1,00"}));
    // Ctrl+C in a text field is the field's own copy.
    form.txtKOM()->setFocus();
    form.txtKOM()->selectAll();
    // With a text field focused, Ctrl+C copies the field's selection instead of the grid block.
    QTest::keyClick(form.txtKOM(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "Steifer Ton, B2");
    EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join('\n').toStdString();
}

// The warning stands beside the grid once the value is in it; no box comes up for it.
TEST_F(EingabeTest, StressesAtTheStartOfTheCurvesAreWarnedAboutBesideTheGridAfterEnter) {
    mdiEINGABE& form = neuesFormular();
    showActive(form);
    form.SSTab()->setCurrentIndex(2);
    // On the empty grid, cmdH creates the first data row and enables the grid.
    form.findChild<QPushButton*>("cmdH")->click(); // the empty grid gets its row
    GridControl& g = *form.msgFLX();
    ASSERT_TRUE(g.enabled());
    const struct {
        const char* typed;
        bool warned;
    } cases[] = {
        {"0,01", true}, {"1", false}, {"0,02", false}, {"0,014", true} /* shown as 0,01 */, {"1,01", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        dialogs.clearTranscript();
        g.setRow(1);
        g.setCol(1);
        const QString typed = QString::fromUtf8(c.typed);
        // The first character sent as a key press opens the edit box txtFLX; the rest is typed
        // there and Enter commits it.
        QKeyEvent first(QEvent::KeyPress, 0, Qt::NoModifier, typed.left(1));
        QApplication::sendEvent(g.table(), &first);
        QTest::keyClicks(form.txtFLX(), typed.mid(1));
        QTest::keyClick(form.txtFLX(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_TRUE(dialogs.transcript().isEmpty()) << messageTexts().join('\n').toStdString();
        EXPECT_EQ(form.lblSIV()->isVisible(), c.warned);
        if (c.warned) {
            EXPECT_TRUE(form.lblSIV()->text().startsWith("Zahlenwert in Zeile Nr. 0 muß größer sein"));
        }
    }
}

TEST_F(EingabeTest, GridButtonsInsertRemoveCopyAndPasteRows) {
    mdiEINGABE& form = neuesFormular();
    showActive(form);
    ausfuellen(form, test::beispielEingabe());
    form.SSTab()->setCurrentIndex(2);
    GridControl& g = *form.msgFLX();
    const auto button = [&](const char* name) { form.findChild<QPushButton*>(name)->click(); };

    g.setRow(2);
    g.setCol(1);
    // With grid row 2 (Nr. 1) current, cmdH inserts an empty row before it and renumbers the rows
    // after it.
    button("cmdH"); // before the current row
    EXPECT_EQ(rasterZeilen(form), (QStringList{"0|0,40", "1|", "2|1,00", "3|1,60"}));
    // cmdW removes the current row, which is the inserted empty row.
    button("cmdW");
    EXPECT_EQ(rasterZeilen(form), (QStringList{"0|0,40", "1|1,00", "2|1,60"}));

    QApplication::clipboard()->clear();
    g.setRow(3);
    g.setCol(1);
    // cmdK copies the current cell, grid row 3 (Nr. 2).
    button("cmdK");
    EXPECT_EQ(QApplication::clipboard()->text().trimmed(), "1,60");
    g.setRow(1);
    g.setCol(1);
    // cmdE pastes into row 1 and overwrites "0,40" without adding a row.
    button("cmdE");
    EXPECT_EQ(rasterZeilen(form), (QStringList{"0|1,60", "1|1,00", "2|1,60"}));
}
