// The input form as an engineer types: keys at full speed into the grid and the fields (no box takes them),
// the ranges of the values when a field is left and at OK, and the field a failed store shows.
#include "input/EingabeFixture.h"
#include "input/clsFLX.h"
#include "platform/grid/GridControl.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace talur;
using test::EingabeTest;

namespace {

void showActive(QWidget& w) {
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

// Keys as the keyboard sends them: each to the widget that has the focus at that moment.
void tippen(const QString& text) {
    QTest::keyClicks(nullptr, text);
}

void taste(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(static_cast<QWidget*>(nullptr), key, mods);
}

class EingabeTastaturTest : public EingabeTest {
protected:
    // A record whose preloading stresses are 0,75 and 1,5 with σmax 1: row 1 lies beyond the curves.
    mdiEINGABE& formularMitVorbelastungen() {
        mdiEINGABE& form = neuesFormular();
        test::Eingabe e = test::beispielEingabe();
        e.felder["SIMAX"] = "1";
        e.vorbelastungen = {"0,75", "1,5"};
        ausfuellen(form, e);
        return form;
    }

    static QWidget* fokus() { return QApplication::focusWidget(); }

    static QString warnung(mdiEINGABE& form) {
        QApplication::processEvents();
        return form.lblSIV()->isVisible() ? form.lblSIV()->text() : QString();
    }
};

} // namespace

// Typing a stress over row 0 at full speed: every key reaches the cell, no box comes up while typing or on
// Enter, and the value stored is the one typed. The warning about row 1 stands beside the grid.
TEST_F(EingabeTastaturTest, StressTypedAtFullSpeedReachesTheCellAndNoBoxTakesKeys) {
    mdiEINGABE& form = formularMitVorbelastungen();
    showActive(form);
    form.SSTab()->setCurrentIndex(2);
    GridControl& g = *form.msgFLX();
    g.setFocus();
    g.setRow(1);
    g.setCol(1);
    QApplication::processEvents();
    const QString zeile1 = QStringLiteral("Zahlenwert in Zeile Nr. 1 muß größer sein, als der Beginn der Kurven "
                                          "(0,01)\nund kleiner als 1");
    EXPECT_EQ(warnung(form), zeile1);
    dialogs.clearTranscript();

    tippen(QStringLiteral("0,55"));
    EXPECT_TRUE(form.flx().editing());
    EXPECT_EQ(form.txtFLX()->text(), "0,55");
    taste(Qt::Key_Return);
    EXPECT_EQ(g.text(1, 1), "0,55");
    EXPECT_TRUE(dialogs.transcript().isEmpty()) << messageTexts().join('\n').toStdString();
    EXPECT_EQ(warnung(form), zeile1);

    // Enter again and again on the grid while row 1 is out of range: still no box.
    g.setRow(1);
    taste(Qt::Key_Return);
    taste(Qt::Key_Return);
    EXPECT_TRUE(dialogs.transcript().isEmpty()) << messageTexts().join('\n').toStdString();

    // Row 1 mended the same way: the warning goes.
    g.setRow(2);
    g.setCol(1);
    g.setFocus();
    tippen(QStringLiteral("0,9"));
    taste(Qt::Key_Return);
    EXPECT_EQ(g.text(2, 1), "0,90");
    EXPECT_EQ(warnung(form), "");

    // A stress at the start of the curves and a pasted-over row: both named, in one warning.
    form.feld("txtSIA")->setText("0,55");
    EXPECT_EQ(warnung(form), "Zahlenwert in Zeile Nr. 0 muß größer sein, als der Beginn der Kurven (0,55)\n"
                             "und kleiner als 1");
    form.cboSIMAX()->setCurrentIndex(form.cboSIMAX()->findText("0,8"));
    EXPECT_EQ(warnung(form), "Zahlenwert in Zeile Nr. 0 muß größer sein, als der Beginn der Kurven (0,55)\n"
                             "und kleiner als 0,8\nEbenso in Zeile Nr. 1.");
    EXPECT_TRUE(dialogs.transcript().isEmpty()) << messageTexts().join('\n').toStdString();

    form.feld("txtSIA")->setText("0,01");
    form.cboSIMAX()->setCurrentIndex(form.cboSIMAX()->findText("1"));
    ASSERT_EQ(speichern(form), SpeicherErgebnis::Gespeichert);
    EXPECT_EQ(rows("SELECT [I1],[SIV] FROM [E3] ORDER BY [I1]"), (QStringList{"0|0,55", "1|0,9"}));
}

// Out-of-range stresses typed row after row without a pause: none of the keys meant for the next rows is
// lost to a warning.
TEST_F(EingabeTastaturTest, RowsTypedOneAfterTheOtherKeepEveryKey) {
    mdiEINGABE& form = neuesFormular();
    showActive(form);
    form.SSTab()->setCurrentIndex(2);
    GridControl& g = *form.msgFLX();
    form.flx().ZEILEEINFUEGEN();
    g.setFocus();
    g.setRow(1);
    g.setCol(1);
    dialogs.clearTranscript();
    for (const char* wert : {"0,005", "1,5", "2,5", "0,5"}) {
        tippen(QString::fromUtf8(wert));
        taste(Qt::Key_Return); // commits
        taste(Qt::Key_Return); // the next row, appended at the end
    }
    QStringList werte;
    for (int r = g.fixedRows(); r < g.rows(); ++r)
        werte << g.text(r, 1);
    EXPECT_EQ(werte, (QStringList{"0,01", "1,50", "2,50", "0,50", ""}));
    EXPECT_TRUE(dialogs.transcript().isEmpty()) << messageTexts().join('\n').toStdString();
    EXPECT_TRUE(warnung(form).endsWith("\nEbenso in Zeile Nr. 1, 2.")) << warnung(form).toStdString();
}

// Identifier and comment cannot be typed longer than their columns; the tooltip says how long they may be.
// Text the program sets (a stored record) stays whole.
TEST_F(EingabeTastaturTest, IdentifierAndCommentStopAtTheirLengthWhileTyping) {
    const struct {
        bool english;
        const char* kenTip;
        const char* komTip;
    } cases[] = {
        {false, "Datensatzkennzeichnung: höchstens 8 Zeichen", "Kommentar: höchstens 50 Zeichen"},
        {true, "File name: at most 8 characters", "Comment: at most 50 characters"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.english ? "English" : "German");
        if (c.english)
            englisch();
        mdiEINGABE& form = neuesFormular();
        showActive(form);
        EXPECT_EQ(form.txtKEN()->toolTip(), QString::fromUtf8(c.kenTip));
        EXPECT_EQ(form.txtKOM()->toolTip(), QString::fromUtf8(c.komTip));
        form.txtKEN()->setFocus();
        tippen(QStringLiteral("SCHLUFF-1234"));
        EXPECT_EQ(form.txtKEN()->text(), "SCHLUFF-");
        form.txtKOM()->setFocus();
        const QString lang = QStringLiteral("Schluff, sandig, Bohrung B12, 14,5 m, Probe 3 von 5, gestoert");
        ASSERT_GT(lang.size(), 50);
        tippen(lang);
        EXPECT_EQ(form.txtKOM()->text(), lang.left(50));
        // Typing in the middle of a full field adds nothing either.
        form.txtKEN()->setCursorPosition(2);
        form.txtKEN()->setFocus();
        tippen(QStringLiteral("X"));
        EXPECT_EQ(form.txtKEN()->text(), "SCHLUFF-");

        form.txtKEN()->setText(QStringLiteral("SCHLUFF-12"));
        EXPECT_EQ(form.txtKEN()->text(), "SCHLUFF-12");
    }
}

// Escape outside the cell editors keeps what was typed, closes nothing and is not left to a shortcut of
// the window around the form.
TEST_F(EingabeTastaturTest, EscapeOutsideTheCellEditorKeepsTheInput) {
    QWidget fenster;
    int abbrechen = 0;
    EingabeUmgebung hooks;
    hooks.befehlsfeldKlick = [&](int panel) { abbrechen += panel == 9; };
    auto* form = new mdiEINGABE(context, hooks, &fenster);
    int kuerzel = 0;
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &fenster);
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, [&] { ++kuerzel; });
    fenster.resize(1000, 600);
    showActive(fenster);

    form->txtKEN()->setFocus();
    tippen(QStringLiteral("TON-1"));
    taste(Qt::Key_Escape);
    form->feld("txtA1")->setFocus();
    form->feld("txtA1")->selectAll();
    tippen(QStringLiteral("6,5"));
    taste(Qt::Key_Escape);
    form->SSTab()->setCurrentIndex(0);
    form->cboSIMAX()->setFocus();
    taste(Qt::Key_Escape);

    EXPECT_EQ(form->txtKEN()->text(), "TON-1");
    EXPECT_EQ(form->feld("txtA1")->text(), "6,5");
    EXPECT_EQ(abbrechen, 0);
    EXPECT_EQ(kuerzel, 0);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join('\n').toStdString();
}

// Values the laws cannot evaluate or a table cannot print: refused when the field is left and at OK, with the
// range in the program's words, the field's label as title, the field focused and its tab shown. At OK
// nothing is asked or stored.
TEST_F(EingabeTastaturTest, ValuesOutOfRangeAreRefusedWhenLeftAndAtOk) {
    const QString grenzen = QStringLiteral("Zahlenwert außerhalb der vorgegeben Schranken:\n");
    const struct {
        const char* field;
        const char* text;
        QString message;
        const char* title;
        int tab;
    } cases[] = {
        {"txtSI0", "-0,1", grenzen + "Minimum: 0,0001, Maximum: 1000", "σo [MN/m²]", 0},
        {"txtSIA", "-0,01", grenzen + "Minimum: 0,0001, Maximum: 1000", "σA [MN/m²]", 0},
        {"txtSIBK", "0", grenzen + "Minimum: 0,0001, Maximum: 1000", "σb [MN/m²]", 0},
        {"txtC1S", "-0,7", grenzen + "Minimum: 0, Maximum: 1,5", "Es,1 c' [-]", 0},
        {"txtC2", "1,6", grenzen + "Minimum: 0, Maximum: 1,5", "Es,2 c [-]", 0},
        {"txtA2", "1E30", grenzen + "Minimum: 0,001, Maximum: 100000", "Es,2 a [MN/m²]", 0},
        {"txtA1", "1e40", grenzen + "Minimum: 0,001, Maximum: 100000", "Es,1 a [MN/m²]", 0},
        {"txtA1", "0", grenzen + "Minimum: 0,001, Maximum: 100000", "Es,1 a [MN/m²]", 0},
        {"txtA1", "sechs", "Eingegeber Wert ist kein gültiges Zahlenformat!", "Es,1 a [MN/m²]", 0},
        {"txtE0", "0", grenzen + "Minimum: 0,01, Maximum: 50", "eo [-]", 0},
        {"txtA", "95", grenzen + "Minimum: 0, Maximum: 90", "φ a [°]", 1},
        {"txtCR", "-91", grenzen + "Minimum: -90, Maximum: 90", "cr [°]", 1},
        {"txtEBS", "-0,62", grenzen + "Minimum: 0,01, Maximum: 50", "eb [-]", 1},
        {"txtSIBS", "1E-5", grenzen + "Minimum: 0,0001, Maximum: 1000", "σb [MN/m²]", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " '" + c.text + "'");
        TearDown();
        SetUp();
        mdiEINGABE& form = neuesFormular();
        showActive(form);
        ausfuellen(form, test::beispielEingabe());
        QLineEdit* feld = form.feld(QString::fromLatin1(c.field));
        ASSERT_NE(feld, nullptr);
        const auto pruefeGezeigt = [&] {
            ASSERT_EQ(dialogs.transcript().size(), 1) << messageTexts().join('\n').toStdString();
            EXPECT_EQ(dialogs.transcript()[0].text, c.message);
            EXPECT_EQ(dialogs.transcript()[0].title, QString::fromUtf8(c.title));
            EXPECT_EQ(form.SSTab()->currentIndex(), c.tab);
            EXPECT_EQ(fokus(), feld);
        };

        // Left with Tab: the field keeps the focus.
        form.SSTab()->setCurrentIndex(c.tab);
        feld->setFocus();
        feld->selectAll();
        tippen(QString::fromUtf8(c.text));
        dialogs.clearTranscript();
        taste(Qt::Key_Tab);
        QApplication::processEvents();
        pruefeGezeigt();

        // At OK from another tab, with the record already stored: refused before the overwrite question.
        {
            mdiEINGABE& vorher = neuesFormular();
            ausfuellen(vorher, test::beispielEingabe());
            dialogs.clearTranscript();
            ASSERT_EQ(speichern(vorher), SpeicherErgebnis::Gespeichert);
        }
        const QStringList gespeichert = rows("SELECT * FROM [E2]") + rows("SELECT * FROM [E1]");
        feld->setText(QString::fromUtf8(c.text));
        form.SSTab()->setCurrentIndex(c.tab == 2 ? 0 : 2);
        form.txtKOM()->setFocus();
        dialogs.clearTranscript();
        EXPECT_EQ(speichern(form), SpeicherErgebnis::Ungueltig);
        pruefeGezeigt();
        EXPECT_EQ(feld->selectedText(), feld->text());
        EXPECT_EQ(rows("SELECT * FROM [E2]") + rows("SELECT * FROM [E1]"), gespeichert);
    }
}

TEST_F(EingabeTastaturTest, RangeMessagesFollowTheLanguage) {
    englisch();
    mdiEINGABE& form = neuesFormular();
    ausfuellen(form, test::beispielEingabe());
    form.feld("txtSI0")->setText("-0.1");
    EXPECT_FALSE(form.pruefen());
    ASSERT_EQ(dialogs.transcript().size(), 1);
    EXPECT_EQ(dialogs.transcript()[0].text, "Numeric value out of preset limits:\nMinimum: 0.0001, Maximum: 1000");
    EXPECT_EQ(dialogs.transcript()[0].title, "σo [MN/m²]");
}

// A preloading stress that is no stress: refused at OK with its row, the grid shown with that row current.
TEST_F(EingabeTastaturTest, PreloadingStressOutOfRangeIsRefusedAtOkWithItsRow) {
    const struct {
        bool english;
        const char* stress;
        const char* message;
        const char* title;
    } cases[] = {
        {false, "-0,5", "Zahlenwert außerhalb der vorgegeben Schranken:\nMinimum: 0,0001, Maximum: 1000",
         "Sigma v, Zeile Nr. 1"},
        {false, "2000", "Zahlenwert außerhalb der vorgegeben Schranken:\nMinimum: 0,0001, Maximum: 1000",
         "Sigma v, Zeile Nr. 1"},
        {false, "x", "Eingegeber Wert ist kein gültiges Zahlenformat!", "Sigma v, Zeile Nr. 1"},
        {true, "-0.5", "Numeric value out of preset limits:\nMinimum: 0.0001, Maximum: 1000",
         "Sigma v, row no. 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stress);
        TearDown();
        SetUp();
        if (c.english)
            englisch();
        mdiEINGABE& form = neuesFormular();
        showActive(form);
        test::Eingabe e = test::beispielEingabe();
        e.vorbelastungen = {"0,4", c.stress, "1,6"};
        ausfuellen(form, e);
        form.SSTab()->setCurrentIndex(0);
        dialogs.clearTranscript();
        EXPECT_EQ(speichern(form), SpeicherErgebnis::Ungueltig);
        ASSERT_EQ(dialogs.transcript().size(), 1);
        EXPECT_EQ(dialogs.transcript()[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(dialogs.transcript()[0].title, QString::fromUtf8(c.title));
        EXPECT_EQ(form.SSTab()->currentIndex(), 2);
        EXPECT_TRUE(form.msgFLX()->isAncestorOf(fokus())) << (fokus() ? fokus()->objectName().toStdString() : "");
        EXPECT_EQ(form.msgFLX()->row(), form.msgFLX()->fixedRows() + 1);
        EXPECT_EQ(rows("SELECT count(*) FROM [E1]"), QStringList{"0"});
    }
}

// A value the database does not take: the data-access class's message, one more line with the field's label
// and tab, and the form shows that field.
TEST_F(EingabeTastaturTest, FailedStoreNamesTheFieldAndShowsIt) {
    const struct {
        const char* name;
        bool english;
        const char* trigger;
        MsgAnswer answer;
        const char* messageStart;
        const char* line;
        const char* control;
        int tab;
    } cases[] = {
        {"field", false,
         "CREATE TRIGGER t BEFORE UPDATE OF [SIBS] ON [E2] BEGIN SELECT RAISE(ABORT, 'nein'); END",
         MsgAnswer::Ok, "Wert 0,1 kann nicht in die Spalte SIBS der Tabelle E2 gespeichert werden!",
         "\nEingabefeld: σb [MN/m²], Register Mohrsche Bruchbedingung", "txtSIBS", 1},
        {"field, English", true,
         "CREATE TRIGGER t BEFORE UPDATE OF [A2] ON [E2] BEGIN SELECT RAISE(ABORT, 'nein'); END", MsgAnswer::Ok,
         "Wert 45 kann nicht in die Spalte A2 der Tabelle E2 gespeichert werden!",
         "\nInput field: Es,2 a [MN/m²], tab Ohdescher Ansatz", "txtA2", 0},
        {"grid", false, "CREATE TRIGGER t BEFORE UPDATE OF [SIV] ON [E3] BEGIN SELECT RAISE(ABORT, 'nein'); END",
         MsgAnswer::Cancel, "Werte der Spalte SIV der Tabelle E3 können nicht in die Spalte 1\nder FlexGrid-Tabelle 0",
         "\nEingabefeld: σv [MN/m²], Register Coulombsche Bruchbedingung", "msgFLX", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.english)
            englisch();
        context.cnnX.execute(QString::fromUtf8(c.trigger));
        mdiEINGABE& form = neuesFormular();
        showActive(form);
        ausfuellen(form, test::beispielEingabe());
        form.SSTab()->setCurrentIndex(3);
        form.txtKOM()->setFocus();
        dialogs.clearTranscript();
        dialogs.queueAnswer(c.answer);
        EXPECT_EQ(speichern(form), SpeicherErgebnis::Fehlgeschlagen);
        ASSERT_FALSE(dialogs.transcript().isEmpty());
        const QString text = dialogs.transcript()[0].text;
        EXPECT_TRUE(text.startsWith(QString::fromUtf8(c.messageStart))) << text.toStdString();
        EXPECT_TRUE(text.endsWith(QString::fromUtf8(c.line))) << text.toStdString();
        EXPECT_EQ(form.SSTab()->currentIndex(), c.tab);
        QWidget* control = form.findChild<QWidget*>(QString::fromLatin1(c.control));
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(fokus() == control || control->isAncestorOf(fokus()));
        if (auto* feld = qobject_cast<QLineEdit*>(control)) {
            EXPECT_EQ(feld->selectedText(), feld->text());
        }
        EXPECT_EQ(rows("SELECT count(*) FROM [E1]"), QStringList{"0"});

        // The boxes after the store are the plain ones again.
        dialogs.clearTranscript();
        zeigen(Meldung{QStringLiteral("danach"), QStringLiteral("T")});
        EXPECT_EQ(messageTexts(), QStringList{"danach"});
    }
}
