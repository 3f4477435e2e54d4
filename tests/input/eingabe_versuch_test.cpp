// The input form's measured points: stored and loaded with the record in the same transaction as the rest,
// a project made before them gaining their table only when points are stored, and the import of a device
// file through a device configuration.
#include "input/EingabeFixture.h"
#include "input/clsFLX.h"
#include "platform/grid/GridControl.h"
#include "records/Messpunkte.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <cmath>

using namespace talur;
using test::createDatabase;
using test::EingabeTest;

namespace {

class EingabeVersuchTest : public EingabeTest {
protected:
    // A project database as it was made before the measured points existed.
    void altesProjekt() { context.cnnX.execute(QStringLiteral("DROP TABLE [V1]")); }

    // Rows "stress|strain|branch" into the points grid as the editor leaves them; none empties it.
    static void punkteEintragen(mdiEINGABE& form, const QStringList& zeilen) {
        messZeilenEintragen(form.ver(), *form.msgVER(), zeilen);
    }
    static QStringList punkteZeilen(const mdiEINGABE& form) { return messZeilen(*form.msgVER()); }
    bool tabelleDa() { return messpunkteTabelleVorhanden(context.cnnX); }
};

} // namespace

TEST_F(EingabeVersuchTest, TheFourthTabHoldsThePointsGridWithItsButtons) {
    mdiEINGABE& form = neuesFormular();
    ASSERT_EQ(form.SSTab()->count(), 5); // the shear tests follow
    EXPECT_EQ(form.SSTab()->tabText(3), QStringLiteral("Versuchsdaten"));
    EXPECT_TRUE(form.SSTab()->widget(3)->isAncestorOf(form.msgVER()));
    for (const char* name : {"cmdVH", "cmdVW", "cmdVI", "cmdVF"})
        EXPECT_TRUE(form.SSTab()->widget(3)->isAncestorOf(form.findChild<QPushButton*>(name))) << name;
    EXPECT_EQ(form.ver().ELCBO(3), (QStringList{"0", "1"}));
    EXPECT_FALSE(form.msgVER()->enabled()); // no points until some are loaded or entered
    // The row buttons work on this grid, not on the stresses'.
    form.findChild<QPushButton*>("cmdVH")->click();
    EXPECT_EQ(punkteZeilen(form), QStringList{"0|||"});
    form.findChild<QPushButton*>("cmdVW")->click();
    EXPECT_FALSE(form.msgVER()->enabled());
    EXPECT_TRUE(form.setFeld(QStringLiteral("txtA1"), QStringLiteral("7,5")));
    EXPECT_EQ(form.feld(QStringLiteral("txtA1"))->text(), QStringLiteral("7,5"));
    EXPECT_FALSE(form.setFeld(QStringLiteral("txtGIBTESNICHT"), QStringLiteral("1")));
}

// Stored with OK, loaded into a fresh form, stored again with fewer points and with none.
TEST_F(EingabeVersuchTest, PointsTravelWithTheRecord) {
    for (bool alt : {false, true}) {
        SCOPED_TRACE(alt ? "project made before the points" : "project with the table");
        context.cnnX.execute(QStringLiteral("DELETE FROM [E1]"));
        if (alt && tabelleDa())
            altesProjekt();
        mdiEINGABE& form = neuesFormular();
        ausfuellen(form, test::beispielEingabe());
        punkteEintragen(form, {"0,05|0,2|0", "0,1|0,6|0", "0,05|0,5|1"});
        ASSERT_EQ(speichern(form), SpeicherErgebnis::Gespeichert);
        EXPECT_EQ(fehler(), QStringList{});
        ASSERT_TRUE(tabelleDa());
        EXPECT_EQ(rows(QStringLiteral("SELECT [NR],[SIG],[EPS],[AST] FROM [V1] WHERE [ID]=%1 ORDER BY [NR]")
                           .arg(gespeichert)),
                  (QStringList{"0|0,05|0,2|0", "1|0,1|0,6|0", "2|0,05|0,5|1"}));
        const std::vector<Messpunkt> punkte = messpunkteLesen(context.cnnX, gespeichert);
        ASSERT_EQ(punkte.size(), 3u);
        EXPECT_FLOAT_EQ(punkte[1].sig, 0.1f);
        EXPECT_EQ(punkte[2].ast, 1);

        mdiEINGABE& frisch = neuesFormular();
        ASSERT_TRUE(frisch.OEFFNEN(gespeichert));
        EXPECT_EQ(punkteZeilen(frisch), (QStringList{"0|0,05|0,2|0", "1|0,1|0,6|0", "2|0,05|0,5|1"}));

        punkteEintragen(frisch, {"0,2|1,5|0"});
        ASSERT_EQ(speichern(frisch), SpeicherErgebnis::Gespeichert);
        EXPECT_EQ(rows(QStringLiteral("SELECT [NR],[SIG],[EPS],[AST] FROM [V1]")),
                  QStringList{"0|0,2|1,5|0"});
        punkteEintragen(frisch, {});
        ASSERT_EQ(speichern(frisch), SpeicherErgebnis::Gespeichert);
        EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM [V1]")), QStringList{"0"});
        EXPECT_EQ(fehler(), QStringList{});
    }
}

// Values as a device file leaves them load in full, show without being cut short, and go back with the next
// OK as they were: the grid rounds to no fixed decimals and hides no digit. Single-precision values are
// shown with seven significant digits throughout the program, so they may move by their last bit.
TEST_F(EingabeVersuchTest, LongStoredValuesShowInFullAndStoreBackUnrounded) {
    mdiEINGABE& form = neuesFormular();
    ausfuellen(form, test::beispielEingabe());
    punkteEintragen(form, {"0,01|0,2|0"});
    ASSERT_EQ(speichern(form), SpeicherErgebnis::Gespeichert);
    const QString lang[][2] = {{"0.0123456789", "12.3456789"},
                               {"1.23456789e-05", "0.000123456789"},
                               {"123.456789", "99.9999999"},
                               {"0.1", "-1.23456789e-11"}};
    context.cnnX.execute(QStringLiteral("DELETE FROM [V1]"));
    for (int i = 0; i < 4; ++i)
        context.cnnX.execute(QStringLiteral("INSERT INTO [V1] VALUES (%1, %2, %3, %4, 0)")
                                 .arg(gespeichert)
                                 .arg(i)
                                 .arg(lang[i][0], lang[i][1]));
    const std::vector<Messpunkt> vorher = messpunkteLesen(context.cnnX, gespeichert);

    mdiEINGABE& frisch = neuesFormular();
    ASSERT_TRUE(frisch.OEFFNEN(gespeichert));
    GridControl& g = *frisch.msgVER();
    QTableWidget& tabelle = *g.table();
    for (int r = g.fixedRows(); r < g.rows(); ++r)
        for (int c : {1, 2}) {
            SCOPED_TRACE(g.text(r, c).toStdString());
            QStyleOptionViewItem option;
            option.initFrom(&tabelle);
            const QModelIndex index = tabelle.model()->index(r, c);
            EXPECT_LE(tabelle.itemDelegate()->sizeHint(option, index).width(), tabelle.columnWidth(c));
        }
    ASSERT_EQ(speichern(frisch), SpeicherErgebnis::Gespeichert);
    const std::vector<Messpunkt> nachher = messpunkteLesen(context.cnnX, gespeichert);
    ASSERT_EQ(nachher.size(), vorher.size());
    for (std::size_t i = 0; i < vorher.size(); ++i) {
        EXPECT_NEAR(nachher[i].sig, vorher[i].sig, 1e-6 * std::abs(vorher[i].sig)) << i;
        EXPECT_NEAR(nachher[i].eps, vorher[i].eps, 1e-6 * std::abs(vorher[i].eps)) << i;
    }
}

TEST_F(EingabeVersuchTest, AnOlderProjectWithoutPointsStaysWithoutTheTable) {
    altesProjekt();
    mdiEINGABE& form = neuesFormular();
    ausfuellen(form, test::beispielEingabe());
    ASSERT_EQ(speichern(form), SpeicherErgebnis::Gespeichert);
    EXPECT_FALSE(tabelleDa());

    mdiEINGABE& frisch = neuesFormular();
    ASSERT_TRUE(frisch.OEFFNEN(gespeichert));
    EXPECT_EQ(feldTexte(frisch).value("A1"), QStringLiteral("6"));
    EXPECT_FALSE(frisch.msgVER()->enabled());
    ASSERT_EQ(speichern(frisch), SpeicherErgebnis::Gespeichert);
    EXPECT_FALSE(tabelleDa());
    EXPECT_EQ(fehler(), QStringList{});
}

// The table is made inside the store's transaction: a store that fails after it takes it back.
TEST_F(EingabeVersuchTest, AFailedStoreTakesTheNewTableBack) {
    altesProjekt();
    addRecord(9, QStringLiteral("ANDERER"), true);
    // Marking the other record inactive is the store's last write.
    context.cnnX.execute(QStringLiteral("CREATE TRIGGER [SPERRE] BEFORE UPDATE ON [E1] WHEN OLD.[ID]=9 BEGIN "
                                        "SELECT RAISE(ABORT,'gesperrt'); END"));
    mdiEINGABE& form = neuesFormular();
    ausfuellen(form, test::beispielEingabe());
    punkteEintragen(form, {"0,05|0,2|0"});
    EXPECT_ANY_THROW(speichern(form));
    EXPECT_FALSE(tabelleDa());
    EXPECT_EQ(rows(QStringLiteral("SELECT [ID] FROM [E1]")), QStringList{"9"});
}

TEST_F(EingabeVersuchTest, ImportReadsStressAndStrainThroughADeviceConfiguration) {
    createDatabase(folder.file(QStringLiteral("VORGABE.db")), QStringLiteral("presets"));
    context.cnnX_V.open(folder.file(QStringLiteral("VORGABE.db")));
    context.cnnX_V.execute(
        QStringLiteral("INSERT INTO TALUR_VE1 VALUES (1,'Oedometer',3,'','','','',';','')"));
    context.cnnX_V.execute(QStringLiteral("INSERT INTO TALUR_VE1 VALUES (2,'Anderes',1,'','','','',';','')"));
    // Time, stress in kN/m2 (to MN/m2), strain.
    for (const char* zeile : {"(1,1,'T',0,NULL,NULL,1,NULL)", "(1,2,'SIG',1,NULL,NULL,0.001,NULL)",
                              "(1,3,'EPS',2,NULL,NULL,1,NULL)"})
        context.cnnX_V.execute(QStringLiteral("INSERT INTO TALUR_VE2 VALUES ") + QLatin1String(zeile));
    const QString datei = folder.file(QStringLiteral("oedo.txt"));
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("0;12,5;0,4\n60;100;0,9\n120;200;1,6543\n180;50;1,5\n240;400;2\n");
    }

    struct Fall {
        const char* name;
        std::optional<QString> konfiguration, pfad;
        QStringList zeilen;
    };
    const Fall faelle[] = {
        // Read to the last digit: a first load step of 12.5 kN/m2 is not rounded to 0.013 MN/m2.
        // The branches follow from the stresses: 50 after 200 is unloading, 400 first loading again.
        {"read",
         QStringLiteral("Oedometer"),
         datei,
         {"0|0,0125|0,4|0", "1|0,1|0,9|0", "2|0,2|1,6543|0", "3|0,05|1,5|1", "4|0,4|2|0"}},
        {"configuration cancelled", std::nullopt, datei, {}},
        {"file cancelled", QStringLiteral("Oedometer"), std::nullopt, {}},
        {"missing file", QStringLiteral("Oedometer"), folder.file(QStringLiteral("fehlt.txt")), {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        mdiEINGABE& form = neuesFormular();
        dialogs.clearTranscript();
        dialogs.queueInput(f.konfiguration);
        if (f.konfiguration)
            dialogs.queueInput(f.pfad);
        form.findChild<QPushButton*>("cmdVI")->click();
        EXPECT_EQ(punkteZeilen(form), f.zeilen);
        ASSERT_GE(dialogs.transcript().size(), 1);
        // The choice offers the configurations, the first as the answer; the file is looked for in the
        // project folder.
        EXPECT_EQ(dialogs.transcript()[0].kind, QStringLiteral("item"));
        EXPECT_EQ(dialogs.transcript()[0].items, (QStringList{"Anderes", "Oedometer"}));
        EXPECT_EQ(dialogs.transcript()[0].defaultText, QStringLiteral("Anderes"));
        if (f.konfiguration) {
            ASSERT_GE(dialogs.transcript().size(), 2);
            EXPECT_EQ(dialogs.transcript()[1].kind, QStringLiteral("file"));
            EXPECT_EQ(QDir(dialogs.transcript()[1].text),
                      QDir(QDir(context.PROJEKTSPFAD()).filePath(context.PROJEKT())));
        }
    }
}

TEST_F(EingabeVersuchTest, ImportWithoutAnyConfigurationSaysSo) {
    createDatabase(folder.file(QStringLiteral("VORGABE.db")), QStringLiteral("presets"));
    context.cnnX_V.open(folder.file(QStringLiteral("VORGABE.db")));
    mdiEINGABE& form = neuesFormular();
    form.versuchImportieren();
    EXPECT_EQ(messageTexts(),
              QStringList{QStringLiteral(
                  "Es ist keine Elektronikvorgabe eingerichtet (Extras/Elektronikvorgaben)!")});
    EXPECT_FALSE(form.msgVER()->enabled());
}

// Rows copied from a spreadsheet go into the points grid with Ctrl+V, as into the stresses'.
TEST_F(EingabeVersuchTest, CtrlVPastesSpreadsheetRowsIntoThePointsGrid) {
    mdiEINGABE& form = neuesFormular();
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.SSTab()->setCurrentIndex(3);
    punkteEintragen(form, {"||", "||"});
    GridControl& g = *form.msgVER();
    g.setFocus();
    g.setRow(1);
    g.setCol(1);
    QApplication::clipboard()->setText(QStringLiteral("0,05\t0,2\t0\r\n0,1\t0,6\t1\r\n"));
    QTest::keyClick(g.table(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(punkteZeilen(form), (QStringList{"0|0,05|0,2|0", "1|0,1|0,6|1"}));
    EXPECT_EQ(form.msgFLX()->enabled(), false); // the stresses' grid took nothing
    EXPECT_EQ(fehler(), QStringList{});
}
