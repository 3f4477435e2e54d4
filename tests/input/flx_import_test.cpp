// Measurement files into the grid editor through a device configuration of the presets database, and the
// row filter's prompts.
#include "input/FlxFixture.h"
#include "platform/core/NumberFormat.h"
#include "records/RunContext.h"
#include "records/daten_support.h"
#include "support/TestSupport.h"

#include <QFile>

namespace talur::test {
namespace {

// Title of the import's message boxes, which boxes() puts before each text.
const QString kTitle = QStringLiteral("MSFlexGrid / Importieren");

// A grid "Nr." (index), date, time and two values, keyed D, Z, S and E; project and presets databases.
class ImportTest : public ::testing::TestWithParam<QString> {
protected:
    // The language defaults to de, and ImportLocaleTest passes its parameter instead. After the
    // index column come types 4 and 5 keyed D and Z for date and time, then type 0 keyed S and E,
    // so grid columns 1 to 4 take date, time, S and E.
    explicit ImportTest(const QString& language = QStringLiteral("de")) : w(language) {
        createDatabase(folder.file(QStringLiteral("TALUR.db")), QStringLiteral("project"));
        createDatabase(folder.file(QStringLiteral("VORGABE.db")), QStringLiteral("presets"));
        context.cnnX.open(folder.file(QStringLiteral("TALUR.db")));
        context.cnnX_V.open(folder.file(QStringLiteral("VORGABE.db")));
        w.flx.setELSB({12, 20, 20, 20, 20});
        w.flx.setELSTYP({1, 4, 5, 0, 0});
        w.flx.setELSELEK({"", "D", "Z", "S", "E"});
        w.flx.setRunContext(&context);
    }

    // A configuration; quantities as "SPALTE:POSITION[:FAKTOR[:PRAEFIX[:SUFFIX]]]".
    void addDevice(int idk, const QString& akvk, int zl, const QString& tzs, const QString& tzz,
                   const QStringList& quantities, const QString& kenz1nr = {}, const QString& datum = {},
                   const QString& uhrzeit = {}) {
        // The values go in this column order: number, name, zl, datum, uhrzeit, kenz1nr, an unset
        // column, tzs, tzz. Every text passes through sqlLiteral.
        context.cnnX_V.execute(QStringLiteral("INSERT INTO TALUR_VE1 VALUES (%1,%2,%3,%4,%5,%6,NULL,%7,%8)")
                                   .arg(idk)
                                   .arg(sqlLiteral(akvk))
                                   .arg(zl)
                                   .arg(sqlLiteral(datum), sqlLiteral(uhrzeit), sqlLiteral(kenz1nr),
                                        sqlLiteral(tzs), sqlLiteral(tzz)));
        // mnr numbers the quantities from 1 in the order they are given.
        int mnr = 1;
        for (const QString& q : quantities) {
            const QStringList p = q.split(QLatin1Char(':'));
            // p[1], the position, goes into the SQL unquoted, and a missing factor becomes 1. For
            // example, "E:3:1:e=:mm" reads E at position 3 with factor 1, prefix "e=" and suffix
            // "mm".
            context.cnnX_V.execute(QStringLiteral("INSERT INTO TALUR_VE2 VALUES (%1,%2,%3,%4,%5,%6,%7,NULL)")
                                       .arg(idk)
                                       .arg(mnr++)
                                       .arg(sqlLiteral(p[0]), p[1], sqlLiteral(p.value(3)),
                                            sqlLiteral(p.value(4)), p.value(2, QStringLiteral("1"))));
        }
    }

    // This always writes the same messung.txt, truncated, so each call replaces the previous file.
    QString writeFile(const QByteArray& bytes) {
        const QString path = folder.file(QStringLiteral("messung.txt"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return path;
    }

    // Data rows are listed from row 1, with all columns joined by '|'; empty cells leave adjacent
    // bars, as in "0|||1|2".
    QStringList gridRows() const {
        QStringList out;
        for (int r = 1; r < w.grid->rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < w.grid->cols(); ++c)
                cells << w.cell(r, c);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }

    // Each recorded dialog appears as "title: text".
    QStringList boxes() const {
        QStringList out;
        for (const DialogRecord& r : w.dialogs.transcript())
            out << r.title + QStringLiteral(": ") + r.text;
        return out;
    }

    TempFolder folder;
    RunContext context;
    FlxWindow w;
};

TEST_F(ImportTest, OneRecordPerLineFillsTheEmptyRowThenAppends) {
    addDevice(1, "Oedometer", 4, "<BLANK>", "", {"D:0", "Z:1", "S:2:2", "E:3:1:e=:mm"}, "1", "TT.MM.JJJJ",
              "hh.mm.ss");
    const QString path = writeFile("Datum Zeit Last Weg\r\n05.03.2003 12.30.15 .5 e=-,5mm\r\n"
                                   "06.03.2003 13.00.00 1,25 e=2.5mm\r\n");
    ASSERT_TRUE(w.flx.IMPORTIEREN("Oedometer", path));
    // Dates show with a two-digit year and times with colons, and numbers show with a decimal
    // comma.
    EXPECT_EQ(gridRows(), QStringList({"0|05.03.03|12:30:15|1|-0,5", "1|06.03.03|13:00:00|2,5|2,5"}));
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join('\n').toStdString();

    // A second file is appended after the rows there are, and they keep their texts.
    ASSERT_TRUE(w.flx.IMPORTIEREN("Oedometer", writeFile("kopf\n07.03.2003 01.02.03 3 e=4mm\n")));
    // The second file's first line, kopf, is passed over too, and 3 * 2 = 6.
    EXPECT_EQ(gridRows(), QStringList({"0|05.03.03|12:30:15|1|-0,5", "1|06.03.03|13:00:00|2,5|2,5",
                                       "2|07.03.03|01:02:03|6|4"}));
}

TEST_F(ImportTest, DamagedRecordOkGoesOnCancelEndsWithTheRowsRead) {
    // Three fields per record split by ';', of which only the first two are mapped, to S and E.
    addDevice(2, "Scherbox", 3, ";", "", {"S:0", "E:1"});
    // The second line has only two fields, so record 2 is damaged.
    const QString path = writeFile("1;2;x\n3;4\n5;6;y\n");
    w.dialogs.queueAnswer(MsgAnswer::Ok);
    EXPECT_TRUE(w.flx.IMPORTIEREN("Scherbox", path));
    // Ok passes over record 2, and columns D and Z stay empty.
    EXPECT_EQ(gridRows(), QStringList({"0|||1|2", "1|||5|6"}));
    ASSERT_EQ(w.dialogs.transcript().size(), 1);
    EXPECT_EQ(w.dialogs.transcript()[0].title, kTitle);
    EXPECT_EQ(w.dialogs.transcript()[0].text, QStringLiteral("ZyklusNr. 2 ist beschädigt!"));
    EXPECT_EQ(w.dialogs.transcript()[0].buttons, MsgButtons::OkCancel);
    EXPECT_EQ(w.dialogs.transcript()[0].icon, MsgIcon::Exclamation);

    w.dialogs.clearTranscript();
    w.dialogs.queueAnswer(MsgAnswer::Cancel);
    // Cancel at record 2 returns false but still appends record 1, as row 2.
    EXPECT_FALSE(w.flx.IMPORTIEREN("Scherbox", path));
    EXPECT_EQ(gridRows(), QStringList({"0|||1|2", "1|||5|6", "2|||1|2"}));
}

TEST_F(ImportTest, CyclesWithAMissingCycle) {
    addDevice(3, "Triax", 4, "", "", {"S:2", "E:3"}, "1");
    // The cycle 3,0,Last,Weg is not placed, and 3,1,1.5,2 gives row 0. The next cycle carries the
    // number 4, so cycles 2 and 3 are missing, and after Ok its 2,5 and 3 become row 1.
    const QString path = writeFile("3\n0\nLast\nWeg\n3\n1\n1.5\n2\n3\n4\n2,5\n3\n");
    w.dialogs.queueAnswer(MsgAnswer::Ok);
    EXPECT_TRUE(w.flx.IMPORTIEREN("Triax", path));
    EXPECT_EQ(gridRows(), QStringList({"0|||1,5|2", "1|||2,5|3"}));
    EXPECT_EQ(boxes(), QStringList({kTitle + ": Es fehlen ein oder mehrere Zyklen nach ZyklusNr. 1 !"}));
}

TEST_F(ImportTest, BadFilesEndWithAMessageAndKeepTheRowsRead) {
    addDevice(4, "Pegel", 3, ";", "", {"S:0", "E:1"});
    struct Case {
        const char* name;
        QByteArray bytes;
        int rows;
        QString message;
    };
    // The binary bytes are built with an explicit length of 10, so the embedded zero bytes stay in
    // the array. In the last case the third line stops after two of its three fields, and the two
    // whole records before it are kept.
    const Case cases[] = {
        {"empty", "", 0, "Die Elektronikdatei ist leer!"},
        {"binary",
         QByteArray("\x7f"
                    "ELF\x02\x01\x01\0\0\0",
                    10),
         0, "Die Elektronikdatei ist keine Textdatei!"},
        {"ends inside a record", "1;2;0\n3;4;0\n5;6", 2, "Die Elektronikdatei endet mitten in ZyklusNr. 3!"},
    };
    // Rows accumulate across the cases because each case appends to the grid; the empty starting
    // row keeps rows() - 1 at 1 until something is placed.
    int expectedRows = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.dialogs.clearTranscript();
        EXPECT_FALSE(w.flx.IMPORTIEREN("Pegel", writeFile(c.bytes)));
        expectedRows += c.rows;
        EXPECT_EQ(w.grid->rows() - 1, std::max(expectedRows, 1));
        EXPECT_EQ(boxes(), QStringList({kTitle + ": " + c.message}));
    }
}

// X is the key of no grid column, so the configuration is refused before the file matters: a
// missing file gives the same message.
TEST_F(ImportTest, ConfigurationAndGridFaults) {
    addDevice(5, "Ohne Spalte", 2, ";", "", {"X:0"});
    const QString path = writeFile("1;2\n");
    EXPECT_FALSE(w.flx.IMPORTIEREN("Unbekannt", path));
    EXPECT_FALSE(w.flx.IMPORTIEREN("Ohne Spalte", path));
    EXPECT_FALSE(w.flx.IMPORTIEREN("Ohne Spalte", folder.file("fehlt.txt")));
    EXPECT_EQ(
        boxes(),
        QStringList({kTitle + ": Die Konfiguration Unbekannt ist in den Elektronikvorgaben nicht vorhanden!",
                     kTitle + ": Keine Spalte der Tabelle gehört zu den Elektronikvorgaben Ohne Spalte!",
                     kTitle + ": Keine Spalte der Tabelle gehört zu den Elektronikvorgaben Ohne Spalte!"}));
    // This configuration matches the grid, so the missing file itself is reported.
    addDevice(6, "Gut", 2, ";", "", {"S:0", "E:1"});
    w.dialogs.clearTranscript();
    EXPECT_FALSE(w.flx.IMPORTIEREN("Gut", folder.file("fehlt.txt")));
    ASSERT_EQ(w.dialogs.transcript().size(), 1);
    EXPECT_TRUE(w.dialogs.transcript()[0].text.contains(QStringLiteral("53")));

    // A grid without rows (disabled) takes nothing.
    w.grid->setEnabled(false);
    w.dialogs.clearTranscript();
    // No message is shown and no cell is written.
    EXPECT_FALSE(w.flx.IMPORTIEREN("Gut", path));
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_EQ(w.cell(1, 3), QString());
}

class ImportLocaleTest : public ImportTest {
protected:
    // The fixture's window is built with the parameter's language.
    ImportLocaleTest() : ImportTest(GetParam()) {}
};

TEST_P(ImportLocaleTest, SameNumbersUnderEitherRegionalSetting) {
    // Tab separates the fields. S comes from field 1, and E from field 2 with factor 0.5; field 0
    // holds a letter and is not mapped.
    addDevice(7, "Geraet", 3, "<TAB>", "", {"S:1", "E:2:0.5"});
    ASSERT_TRUE(w.flx.IMPORTIEREN("Geraet", writeFile("a\t1.5\t10\nb\t-2,25\t3.002\nc\t1E3\t,5\n")));
    // Whatever the language, both decimal marks and exponents are read: 3.002 * 0.5 = 1.501, ,5 *
    // 0.5 = 0.25, and 1E3 gives 1000.
    const double expected[3][2] = {{1.5, 5}, {-2.25, 1.501}, {1000, 0.25}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c) {
            // Cells are read back through parseNumber because the cell text's format depends on
            // the language. S and E are grid columns 3 and 4.
            const auto value = parseNumber(w.cell(r + 1, c + 3));
            ASSERT_TRUE(value) << w.cell(r + 1, c + 3).toStdString();
            EXPECT_DOUBLE_EQ(*value, expected[r][c]);
        }
}

INSTANTIATE_TEST_SUITE_P(Locales, ImportLocaleTest,
                         ::testing::Values(QStringLiteral("de"), QStringLiteral("en")));

TEST_F(ImportTest, RowFilterKeepsEveryTenthRow) {
    // A companion grid loses the same rows.
    GridControl other(&w.window);
    clsFLX companion;
    companion.setEFLX(&other);
    companion.setELSB({10, 10});
    w.flx.setEFLXK(&companion);
    // 120 rows hold 0 to 119, in column 3 of the grid and in column 1 of the companion.
    w.grid->setRows(1 + 120);
    other.setRows(1 + 120);
    for (int r = 1; r <= 120; ++r) {
        w.grid->setText(r, 3, QString::number(r - 1));
        other.setText(r, 1, QString::number(r - 1));
    }
    // First row 0, last row 100, count 10: the range of 101 rows keeps every tenth, 11 rows, while
    // rows 101 to 119 outside it stay.
    w.dialogs.queueInput(QStringLiteral("0"));
    w.dialogs.queueInput(QStringLiteral("100"));
    w.dialogs.queueInput(QStringLiteral("10"));
    w.flx.ZEILENFILTER();
    QStringList kept, numbers;
    for (int r = 1; r < w.grid->rows(); ++r) {
        kept << w.cell(r, 3);
        numbers << w.cell(r, 0);
    }
    QStringList expected;
    for (int i = 0; i <= 100; i += 10)
        expected << QString::number(i);
    for (int i = 101; i < 120; ++i)
        expected << QString::number(i);
    EXPECT_EQ(kept, expected);
    QStringList keptThere;
    for (int r = 1; r < other.rows(); ++r)
        keptThere << other.text(r, 1);
    EXPECT_EQ(keptThere, expected);
    // The index column is numbered afresh.
    EXPECT_EQ(numbers.first(), QStringLiteral("0"));
    EXPECT_EQ(numbers.last(), QString::number(expected.size() - 1));
    QStringList prompts;
    for (const DialogRecord& r : w.dialogs.transcript())
        prompts << r.title + ": " + r.text;
    // The three prompts appear in order, all under the title Zeilenfilter.
    EXPECT_EQ(prompts, QStringList({"Zeilenfilter: Erste Zeile: ", "Zeilenfilter: Letzte Zeile: ",
                                    "Zeilenfilter: Reduzierte Zeilenanzahl: "}));
}

TEST_F(ImportTest, RowFilterAsksAgainOnInvalidInput) {
    w.grid->setRows(1 + 11);
    for (int r = 1; r <= 11; ++r)
        w.grid->setText(r, 3, QString::number(r - 1));
    // The answers run: an invalid first row, then 0; an invalid last row, then 10; count 0, which
    // asks for the last row again, answered with 10; then count 5.
    for (const char* answer : {"abc", "0", "x", "10", "0", "10", "5"})
        w.dialogs.queueInput(QString::fromLatin1(answer));
    w.dialogs.queueAnswer(MsgAnswer::Ok); // first row "abc"
    w.dialogs.queueAnswer(MsgAnswer::Ok); // last row "x"
    w.dialogs.queueAnswer(MsgAnswer::Ok); // count 0: the range is asked for again
    w.flx.ZEILENFILTER();
    QStringList texts;
    for (const DialogRecord& r : w.dialogs.transcript())
        texts << r.text;
    EXPECT_EQ(
        texts,
        QStringList({"Erste Zeile: ", "Ungültige Angabe für die Nummer der ersten Zeile!", "Erste Zeile: ",
                     "Letzte Zeile: ", "Ungültige Angabe für die Nummer der letzten Zeile!", "Letzte Zeile: ",
                     "Reduzierte Zeilenanzahl: ", "Ungültige Angabe für die Nummer der letzten Zeile!",
                     "Letzte Zeile: ", "Reduzierte Zeilenanzahl: "}));
    QStringList kept;
    for (int r = 1; r < w.grid->rows(); ++r)
        kept << w.cell(r, 3);
    // The range 0 to 10 reduced to 5 keeps every second row, six in all.
    EXPECT_EQ(kept, QStringList({"0", "2", "4", "6", "8", "10"}));

    // Cancel on a prompt changes nothing.
    w.dialogs.queueInput(std::nullopt);
    w.flx.ZEILENFILTER();
    // Header plus the six rows kept before.
    EXPECT_EQ(w.grid->rows(), 7);
}

} // namespace
} // namespace talur::test
