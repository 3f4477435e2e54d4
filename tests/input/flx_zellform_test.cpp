// One value, one text: a number shows in the same form whether it was typed, pasted or read from the
// record; and Escape in the cell editor leaves the cell as it was, however fast the keys come.
#include "input/FlxFixture.h"
#include "input/FlxFormat.h"
#include "records/clsDATEN.h"
#include "records/daten_support.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QShortcut>
#include <QTableWidget>
#include <QTest>

using namespace talur;
using talur::test::FlxWindow;
using talur::test::LocaleScope;

namespace {

// German-written text in the test's language.
QString local(const QString& language, const char* german) {
    QString t = QString::fromUtf8(german);
    return language == QLatin1String("en") ? t.replace(QLatin1Char(','), QLatin1Char('.')) : t;
}

TEST(FlxCellText, OneFormPerStoredValue) {
    struct Case {
        const char* language;
        const char* text;
        const char* format;
        const char* shown;
    } cases[] = {
        {"de", "0,60", "", "0,6"},
        {"en", "0.60", "", "0.6"},
        {"de", " 3 ", "", "3"},
        {"de", "0,6", "#0.00", "0,60"},
        {"en", "1.2", "#0.00", "1.20"},
        {"de", "4", "#0", "4"},
        // The picture would hide stored digits: the general form shows them.
        {"de", "0,125", "#0.00", "0,125"},
        {"de", "1E-20", "#0.00", "1E-20"},
        // Kept as a single, as the record tables keep it.
        {"de", "0,123456789", "", "0,1234568"},
        {"en", "12.5e-3", "", "0.0125"},
        // Not a number in the regional settings, or not one a single holds: left for the check and the store.
        {"de", "1.2", "#0.00", "1.2"},
        {"en", "1,2", "", "1,2"},
        {"de", "abc", "#0.00", "abc"},
        {"de", "1E+39", "", "1E+39"},
        {"de", "", "#0.00", ""},
    };
    for (const Case& c : cases) {
        LocaleScope locale(QString::fromLatin1(c.language));
        EXPECT_EQ(flxCellText(QString::fromUtf8(c.text), QString::fromLatin1(c.format)), QString::fromUtf8(c.shown))
            << c.language << " '" << c.text << "' " << c.format;
    }
}

// Typed into one row, pasted into the next, and the grid written to the record and read into a fresh grid:
// all three rows show one text.
class FlxOneForm : public talur::test::DatenFixture, public ::testing::WithParamInterface<const char*> {
protected:
    QString lang() const { return QString::fromLatin1(GetParam()); }
};

TEST_P(FlxOneForm, TypedPastedAndReopenedShowTheSameText) {
    struct Spalte {
        const char* format;
        const char* typed;
        const char* pasted;
        const char* shown;
    } spalten[] = {
        // The stresses of the input form: two decimals.
        {"#0.00", "0,6", "0,600", "0,60"},
        {"#0.00", "1,2", "1,20", "1,20"},
        // The measured points: no fixed decimals.
        {"", "0,60", "0,6", "0,6"},
        {"", "0,0125", "0,01250", "0,0125"},
    };
    addRecord(7, "A", true);
    clsDATEN e3(context);
    e3.setETABELLE("E3");
    e3.setESPIDW(7);
    for (const Spalte& s : spalten) {
        SCOPED_TRACE(std::string(s.format) + " " + s.typed);
        FlxWindow w(lang());
        w.configureFormGrid();
        w.flx.setELFORMAT({"#0", QString::fromLatin1(s.format)});
        w.enterValue(1, 1, local(lang(), s.typed));
        w.flx.ZEILEEINFUEGEN(); // before row 1: the typed value moves to row 2
        w.grid->setRow(1);
        w.grid->setCol(1);
        QGuiApplication::clipboard()->setText(local(lang(), s.pasted) + "\r\n");
        w.flx.EINFUEGEN(-1);
        const QString shown = local(lang(), s.shown);
        EXPECT_EQ(w.cell(1, 1), shown) << "pasted";
        EXPECT_EQ(w.cell(2, 1), shown) << "typed";

        ASSERT_TRUE(e3.DFTF("I1", *w.grid, "0", {.SPI1 = "I1"}));
        ASSERT_TRUE(e3.DFTF("SIV", *w.grid, "1", {.SPI1 = "I1"}));
        FlxWindow fresh(lang());
        fresh.configureFormGrid();
        fresh.flx.setELFORMAT({"#0", QString::fromLatin1(s.format)});
        fresh.flx.ZEILEENTFERNEN();
        ASSERT_TRUE(e3.DTFFM("I1", *fresh.grid, "0", {.SPI1 = "I1"}));
        ASSERT_TRUE(e3.DTFFM("SIV", *fresh.grid, "1", {.SPI1 = "I1"}));
        ASSERT_EQ(fresh.grid->rows(), 3);
        EXPECT_EQ(fresh.cell(1, 1), shown) << "reopened";
        EXPECT_EQ(fresh.cell(2, 1), shown) << "reopened";
        EXPECT_TRUE(w.dialogs.transcript().isEmpty());
        EXPECT_TRUE(fresh.dialogs.transcript().isEmpty());
    }
}

// A stored value with more digits than the picture shows comes back in full and goes back unrounded.
TEST_P(FlxOneForm, AStoredValueIsNeverRoundedByTheDisplay) {
    addRecord(7, "A", true);
    context.cnnX.execute(QStringLiteral("INSERT INTO [E3] ([ID],[I1],[SIV]) VALUES (7,0,0.125)"));
    clsDATEN e3(context);
    e3.setETABELLE("E3");
    e3.setESPIDW(7);
    FlxWindow w(lang());
    w.configureFormGrid();
    w.flx.ZEILEENTFERNEN();
    ASSERT_TRUE(e3.DTFFM("I1", *w.grid, "0", {.SPI1 = "I1"}));
    ASSERT_TRUE(e3.DTFFM("SIV", *w.grid, "1", {.SPI1 = "I1"}));
    EXPECT_EQ(w.cell(1, 1), local(lang(), "0,125"));
    ASSERT_TRUE(e3.DFTF("SIV", *w.grid, "1", {.SPI1 = "I1"}));
    EXPECT_EQ(rows("SELECT [SIV] FROM [E3] WHERE [ID]=7"), QStringList{local(lang(), "0,125")});
}

INSTANTIATE_TEST_SUITE_P(Locales, FlxOneForm, ::testing::Values("de", "en"));

// Escape in the cell editor, with the keys arriving as fast as the window system delivers them: each goes
// to whatever has the focus when it arrives, with no event processing in between.
class FlxEscape : public ::testing::TestWithParam<const char*> {
protected:
    QString lang() const { return QString::fromLatin1(GetParam()); }

    static void tippen(FlxWindow& w, const QString& text) {
        for (const QChar ch : text)
            QTest::keyClick(w.window.windowHandle(), ch.toLatin1());
    }
    static void escape(FlxWindow& w) { QTest::keyClick(w.window.windowHandle(), Qt::Key_Escape); }

    static void aktiv(FlxWindow& w) {
        w.window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
        w.grid->setFocus();
    }
};

TEST_P(FlxEscape, CancelsTheEditAndTheCellKeepsItsValue) {
    enum class Weg { Getippt, Doppelklick, Auswahl };
    struct Case {
        const char* what;
        Weg weg;
        int col;
        const char* typed; // for the edit box: German-written
    } cases[] = {
        {"typed on the grid", Weg::Getippt, 1, "7,5"},
        {"over a double click's selection", Weg::Doppelklick, 1, "9,25"},
        {"in the edit combo", Weg::Auswahl, 2, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FlxWindow w(lang());
        w.configureFormGrid();
        w.flx.setELSB({15, 25, 15});
        w.flx.setELSTYP({1, 0, 7});
        w.flx.setELFORMAT({"#0", "#0.00", ""});
        w.flx.setELCBO(2, {"0", "1"});
        w.grid->setText(1, 1, local(lang(), "0,25"));
        w.grid->setText(1, 2, "0");
        aktiv(w);
        w.grid->setRow(1);
        w.grid->setCol(c.col);
        if (c.weg == Weg::Doppelklick)
            w.doubleClick(1, c.col);
        tippen(w, local(lang(), c.typed));
        ASSERT_TRUE(w.flx.editing());
        if (c.weg == Weg::Auswahl)
            EXPECT_EQ(w.cbo->currentText(), "01");
        else
            EXPECT_EQ(w.txt->text(), local(lang(), c.typed));
        escape(w);
        EXPECT_FALSE(w.flx.editing());
        EXPECT_TRUE(w.txt->isHidden());
        EXPECT_TRUE(w.cbo->isHidden());
        EXPECT_EQ(w.cell(1, 1), local(lang(), "0,25"));
        EXPECT_EQ(w.cell(1, 2), "0");
        EXPECT_EQ(QApplication::focusWidget(), w.grid->table()) << "typing goes on in the grid";

        // Nothing of the cancelled text comes back with a later commit, a click or a new edit.
        w.flx.EINFUEGEN(13);
        w.click(1, 1);
        EXPECT_EQ(w.cell(1, 1), local(lang(), "0,25"));
        EXPECT_EQ(w.cell(1, 2), "0");
        w.grid->setRow(1);
        w.grid->setCol(1);
        tippen(w, "3");
        QTest::keyClick(w.window.windowHandle(), Qt::Key_Return);
        EXPECT_EQ(w.cell(1, 1), local(lang(), "3,00"));
        EXPECT_TRUE(w.dialogs.transcript().isEmpty());
    }
}

TEST_P(FlxEscape, CancelsARefusedValueThatKeptTheBoxOpen) {
    FlxWindow w(lang());
    w.configureFormGrid();
    w.flx.setELMIN({"", 0});
    w.flx.setELMAX({"", 10});
    w.grid->setText(1, 1, "4");
    aktiv(w);
    w.grid->setRow(1);
    w.grid->setCol(1);
    tippen(w, "12");
    QTest::keyClick(w.window.windowHandle(), Qt::Key_Return);
    ASSERT_EQ(w.dialogs.transcript().size(), 1);
    ASSERT_TRUE(w.flx.editing()) << "the refused value waits in its box";
    escape(w);
    EXPECT_FALSE(w.flx.editing());
    EXPECT_EQ(w.cell(1, 1), local(lang(), "4,00"));
    EXPECT_EQ(w.dialogs.transcript().size(), 1);
}

// Escape belongs to the open editor; without one it is the window's, as before.
TEST_P(FlxEscape, AWindowsEscapeShortcutWaitsForTheEditor) {
    FlxWindow w(lang());
    w.configureFormGrid();
    int fenster = 0;
    auto* kuerzel = new QShortcut(QKeySequence(Qt::Key_Escape), &w.window);
    QObject::connect(kuerzel, &QShortcut::activated, [&] { ++fenster; });
    aktiv(w);
    w.grid->setRow(1);
    w.grid->setCol(1);
    tippen(w, "5");
    ASSERT_TRUE(w.flx.editing());
    escape(w);
    EXPECT_FALSE(w.flx.editing());
    EXPECT_EQ(fenster, 0);
    EXPECT_EQ(w.cell(1, 1), "");
    escape(w);
    EXPECT_EQ(fenster, 1);
    EXPECT_FALSE(w.flx.editing());
}

INSTANTIATE_TEST_SUITE_P(Locales, FlxEscape, ::testing::Values("de", "en"));

} // namespace
