// The input form's shear tests: the fifth tab, stored and loaded with the record (a project made before them
// gaining their table only when points are stored), checked at OK with the row named, typed at full speed,
// pasted and read from a device file through a device configuration.
#include "input/EingabeFixture.h"
#include "input/clsFLX.h"
#include "platform/grid/GridControl.h"
#include "records/Scherversuche.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace talur;
using test::createDatabase;
using test::EingabeTest;

namespace {

class EingabeScherTest : public EingabeTest {
protected:
    void altesProjekt() { context.cnnX.execute(QStringLiteral("DROP TABLE [V2]")); }

    // Rows "normal stress|shear stress|kind" into the shear grid; none empties it.
    static void eintragen(mdiEINGABE& form, const QStringList& zeilen) {
        messZeilenEintragen(form.sch(), *form.msgSCH(), zeilen);
    }
    static QStringList zeilen(const mdiEINGABE& form) { return messZeilen(*form.msgSCH()); }
    QStringList gespeicherteZeilen() {
        return rows(QStringLiteral("SELECT [NR],[SIG],[TAU],[ART] FROM [V2] ORDER BY [ID],[NR]"));
    }
    bool tabelleDa() { return scherpunkteTabelleVorhanden(context.cnnX); }
    void showActive(QWidget& w) {
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
};

} // namespace

TEST_F(EingabeScherTest, TheFifthTabHoldsTheShearGridWithItsButtons) {
    mdiEINGABE& form = neuesFormular();
    ASSERT_EQ(form.SSTab()->count(), 5);
    EXPECT_EQ(form.SSTab()->tabText(4), QStringLiteral("Scherversuche"));
    QWidget* seite = form.SSTab()->widget(4);
    EXPECT_TRUE(seite->isAncestorOf(form.msgSCH()));
    for (const char* name : {"cmdSH", "cmdSW", "cmdSI"})
        EXPECT_TRUE(seite->isAncestorOf(form.findChild<QPushButton*>(name))) << name;
    // The kind as the measured points show their branch: a choice of 0 and 1.
    EXPECT_EQ(form.sch().ELCBO(3), form.ver().ELCBO(3));
    EXPECT_EQ(form.sch().ELCBO(3), (QStringList{"0", "1"}));
    EXPECT_EQ(form.msgSCH()->text(0, 1), QStringLiteral("σ′"));
    EXPECT_EQ(form.msgSCH()->text(0, 2), QStringLiteral("τ"));
    EXPECT_FALSE(form.msgSCH()->enabled());
    form.findChild<QPushButton*>("cmdSH")->click();
    EXPECT_EQ(zeilen(form), QStringList{"0|||"});
    EXPECT_FALSE(form.msgVER()->enabled()); // the points' grid took nothing
    form.findChild<QPushButton*>("cmdSW")->click();
    EXPECT_FALSE(form.msgSCH()->enabled());
}

// Stored with OK, loaded into a fresh form, stored again with fewer points and with none; the measured points
// of the same record stay as they are.
TEST_F(EingabeScherTest, ShearPointsTravelWithTheRecord) {
    for (bool alt : {false, true}) {
        SCOPED_TRACE(alt ? "project made before the shear tests" : "project with the table");
        context.cnnX.execute(QStringLiteral("DELETE FROM [E1]"));
        if (alt && tabelleDa())
            altesProjekt();
        mdiEINGABE& form = neuesFormular();
        ausfuellen(form, test::beispielEingabe());
        eintragen(form, {"0,1|0,052|0", "0,4|0,193|0", "0,4|0,086|1"});
        ASSERT_EQ(speichern(form), SpeicherErgebnis::Gespeichert);
        EXPECT_EQ(fehler(), QStringList{});
        ASSERT_TRUE(tabelleDa());
        EXPECT_EQ(gespeicherteZeilen(), (QStringList{"0|0,1|0,052|0", "1|0,4|0,193|0", "2|0,4|0,086|1"}));
        const std::vector<Scherpunkt> punkte = scherpunkteLesen(context.cnnX, gespeichert);
        ASSERT_EQ(punkte.size(), 3u);
        EXPECT_FLOAT_EQ(punkte[1].tau, 0.193f);
        EXPECT_EQ(punkte[2].art, 1);

        mdiEINGABE& frisch = neuesFormular();
        ASSERT_TRUE(frisch.OEFFNEN(gespeichert));
        EXPECT_EQ(zeilen(frisch), (QStringList{"0|0,1|0,052|0", "1|0,4|0,193|0", "2|0,4|0,086|1"}));
        EXPECT_FALSE(frisch.msgVER()->enabled());

        eintragen(frisch, {"0,2|0,1|0"});
        ASSERT_EQ(speichern(frisch), SpeicherErgebnis::Gespeichert);
        EXPECT_EQ(gespeicherteZeilen(), QStringList{"0|0,2|0,1|0"});
        eintragen(frisch, {});
        ASSERT_EQ(speichern(frisch), SpeicherErgebnis::Gespeichert);
        EXPECT_EQ(gespeicherteZeilen(), QStringList{});
        EXPECT_EQ(fehler(), QStringList{});
    }
}

TEST_F(EingabeScherTest, AnOlderProjectWithoutShearTestsStaysWithoutTheTable) {
    altesProjekt();
    mdiEINGABE& form = neuesFormular();
    ausfuellen(form, test::beispielEingabe());
    ASSERT_EQ(speichern(form), SpeicherErgebnis::Gespeichert);
    EXPECT_FALSE(tabelleDa());
    mdiEINGABE& frisch = neuesFormular();
    ASSERT_TRUE(frisch.OEFFNEN(gespeichert));
    EXPECT_FALSE(frisch.msgSCH()->enabled());
    ASSERT_EQ(speichern(frisch), SpeicherErgebnis::Gespeichert);
    EXPECT_FALSE(tabelleDa());
    EXPECT_EQ(fehler(), QStringList{});
}

// A value that is no stress, no shear stress or no kind: refused at OK with its row and column, the grid
// shown with that cell current, nothing stored.
TEST_F(EingabeScherTest, ValuesOutOfRangeAreRefusedAtOkWithTheirRow) {
    const struct {
        bool english;
        const char* zeile; // row 1; row 0 is valid
        const char* message;
        const char* title;
        int spalte;
    } cases[] = {
        {false, "0|0,05|0", "Zahlenwert außerhalb der vorgegeben Schranken:\nMinimum: 0,0001, Maximum: 1000",
         "Sigma', Zeile Nr. 1", 1},
        {false, "-0,2|0,05|0",
         "Zahlenwert außerhalb der vorgegeben Schranken:\nMinimum: 0,0001, Maximum: 1000",
         "Sigma', Zeile Nr. 1", 1},
        {false, "0,2|-0,01|1", "Zahlenwert außerhalb der vorgegeben Schranken:\nMinimum: 0, Maximum: 1000",
         "Tau, Zeile Nr. 1", 2},
        {false, "0,2|x|1", "Eingegeber Wert ist kein gültiges Zahlenformat!", "Tau, Zeile Nr. 1", 2},
        {false, "0,2||0", "Zahlenwert fehlt!", "Tau, Zeile Nr. 1", 2},
        {false, "|0,1|0", "Zahlenwert fehlt!", "Sigma', Zeile Nr. 1", 1},
        {false, "0,2|0,1|2", "Zahlenwert außerhalb der vorgegeben Schranken:\nMinimum: 0, Maximum: 1",
         "Art, Zeile Nr. 1", 3},
        {true, "0.2|-0.01|1", "Numeric value out of preset limits:\nMinimum: 0, Maximum: 1000",
         "Tau, row no. 1", 2},
        {true, "0.2||0", "Value is missing!", "Tau, row no. 1", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zeile);
        TearDown();
        SetUp();
        if (c.english)
            englisch();
        mdiEINGABE& form = neuesFormular();
        showActive(form);
        ausfuellen(form, test::beispielEingabe());
        eintragen(form, {c.english ? "0.1|0|1" : "0,1|0|1", c.zeile, "||"});
        form.SSTab()->setCurrentIndex(0);
        dialogs.clearTranscript();
        EXPECT_EQ(speichern(form), SpeicherErgebnis::Ungueltig);
        ASSERT_EQ(dialogs.transcript().size(), 1);
        EXPECT_EQ(dialogs.transcript()[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(dialogs.transcript()[0].title, QString::fromUtf8(c.title));
        EXPECT_EQ(form.SSTab()->currentIndex(), 4);
        EXPECT_EQ(form.msgSCH()->row(), form.msgSCH()->fixedRows() + 1);
        EXPECT_EQ(form.msgSCH()->col(), c.spalte);
        EXPECT_EQ(rows("SELECT count(*) FROM [E1]"), QStringList{"0"});
    }
}

// Rows typed at full speed, each value committed with Enter and the next cell reached with the arrow keys:
// every key reaches its cell, no box takes keys, and what is stored is what was typed.
TEST_F(EingabeScherTest, RowsTypedAtFullSpeedAreStoredAsTyped) {
    mdiEINGABE& form = neuesFormular();
    ausfuellen(form, test::beispielEingabe());
    showActive(form);
    form.SSTab()->setCurrentIndex(4);
    form.findChild<QPushButton*>("cmdSH")->click();
    GridControl& g = *form.msgSCH();
    g.setFocus();
    g.setRow(g.fixedRows());
    g.setCol(1);
    dialogs.clearTranscript();
    const char* const eingaben[][3] = {{"0,1", "0,0523", "0"}, {"0,8", "0,372", "0"}, {"0,4", "0,086", "1"}};
    for (const auto& zeile : eingaben) {
        for (int c = 0; c < 3; ++c) {
            QTest::keyClicks(nullptr, QString::fromUtf8(zeile[c]));
            QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return); // commits
            if (c < 2)
                QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Right);
        }
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return); // the next row, appended at the end
        g.setCol(1);
    }
    EXPECT_TRUE(dialogs.transcript().isEmpty()) << messageTexts().join('\n').toStdString();
    EXPECT_EQ(zeilen(form), (QStringList{"0|0,1|0,0523|0", "1|0,8|0,372|0", "2|0,4|0,086|1", "3|||"}));
    ASSERT_EQ(speichern(form), SpeicherErgebnis::Gespeichert);
    EXPECT_EQ(gespeicherteZeilen(), (QStringList{"0|0,1|0,0523|0", "1|0,8|0,372|0", "2|0,4|0,086|1"}));
}

// Rows copied from a spreadsheet go into the shear grid with Ctrl+V, and a device file's normal and shear
// stresses through a configuration that names them SIG and TAU; its rows count as peak values.
TEST_F(EingabeScherTest, PastedAndImportedRowsReachTheShearGrid) {
    mdiEINGABE& form = neuesFormular();
    showActive(form);
    form.SSTab()->setCurrentIndex(4);
    eintragen(form, {"||", "||"});
    GridControl& g = *form.msgSCH();
    g.setFocus();
    g.setRow(1);
    g.setCol(1);
    QApplication::clipboard()->setText(QStringLiteral("0,2\t0,1\t0\r\n0,4\t0,09\t1\r\n"));
    QTest::keyClick(g.table(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(zeilen(form), (QStringList{"0|0,2|0,1|0", "1|0,4|0,09|1"}));
    EXPECT_FALSE(form.msgVER()->enabled());

    createDatabase(folder.file(QStringLiteral("VORGABE.db")), QStringLiteral("presets"));
    context.cnnX_V.open(folder.file(QStringLiteral("VORGABE.db")));
    context.cnnX_V.execute(
        QStringLiteral("INSERT INTO TALUR_VE1 VALUES (1,'Scherbox',3,'','','','',';','')"));
    // Stress and shear stress in kN/m2, to MN/m2.
    for (const char* zeile : {"(1,1,'SIG',1,NULL,NULL,0.001,NULL)", "(1,2,'TAU',2,NULL,NULL,0.001,NULL)"})
        context.cnnX_V.execute(QStringLiteral("INSERT INTO TALUR_VE2 VALUES ") + QLatin1String(zeile));
    const QString datei = folder.file(QStringLiteral("scher.txt"));
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("1;100;52,3\n2;200;97\n3;400;193,5\n");
    }
    mdiEINGABE& leer = neuesFormular();
    dialogs.clearTranscript();
    dialogs.queueInput(QStringLiteral("Scherbox"));
    dialogs.queueInput(datei);
    leer.findChild<QPushButton*>("cmdSI")->click();
    EXPECT_EQ(zeilen(leer), (QStringList{"0|0,1|0,0523|0", "1|0,2|0,097|0", "2|0,4|0,1935|0"}));
    EXPECT_FALSE(leer.msgVER()->enabled());
    EXPECT_EQ(fehler(), QStringList{});
}
