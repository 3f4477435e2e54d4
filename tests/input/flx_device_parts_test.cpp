// Measurement files without a grid: the three layouts, the questions on damaged and missing cycles, the
// faults that end the reading, the cleaning of the values and the row filter's rule.
#include "input/FlxDevice.h"
#include "input/FlxDeviceClean.h"
#include "input/FlxDeviceFile.h"
#include "input/FlxRowFilter.h"
#include "platform/core/Variant.h"
#include "records/daten_support.h" // readable QString output

#include <gtest/gtest.h>

namespace talur {
namespace {

// Four quantities at fields 0..3 (or the given positions).
FlxDevice device(int zl, const QString& tzs, const QString& tzz, std::vector<int> positions = {0, 1, 2, 3}) {
    // Builds a device description with record length ZL and field and record separators. The
    // marker, the header count and the quantity settings keep their defaults unless a test sets
    // them.
    FlxDevice d;
    d.AKVK = QStringLiteral("Test");
    d.ZL = zl;
    // Separator names such as "<TAB>" and "<BLANK>" go through flxSeparator, and the cases below
    // show them acting as a tab and a blank.
    d.TZS = flxSeparator(tzs);
    d.TZZ = flxSeparator(tzz);
    // Each position becomes one quantity whose SPALTE is that number as text. Output fields follow
    // this list's order, so {1, 0} swaps the two values.
    for (const int p : positions) {
        FlxQuantity q;
        q.SPALTE = QString::number(p);
        q.POSITION = p;
        d.quantities.push_back(q);
    }
    return d;
}

// Reads the text and answers the questions in turn (true = OK); the questions asked are kept.
struct Reading {
    FlxDeviceRows result;
    QStringList questions;
};

Reading readText(const FlxDevice& d, const QByteArray& text, std::vector<bool> answers = {}) {
    Reading r;
    size_t next = 0;
    // Answers are used in order. Once the list runs out, every further question is answered OK, so
    // a test that expects no questions can pass no answers.
    FlxDeviceFile file(d, [&](const QString& q) {
        r.questions << q;
        return next < answers.size() ? bool(answers[next++]) : true;
    });
    r.result = file.read(text);
    return r;
}

// Flattens each row into its cells joined with "|", so a whole reading compares as one string
// list.
QStringList joined(const FlxDeviceRows& rows) {
    QStringList out;
    for (const auto& row : rows.rows) {
        QStringList cells;
        for (const QString& c : row)
            cells << c;
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

using End = FlxDeviceRows::End;

TEST(FlxDeviceFile, LayoutsSeparatorsAndHeaders) {
    struct Case {
        const char* name;
        FlxDevice device;
        QByteArray text;
        QStringList rows;
    };
    FlxDevice byMarker = device(4, QStringLiteral(";"), QString());
    // Only the line containing the marker has to be found, as "[Daten] folgen" shows. That line is
    // skipped and the records start after it.
    byMarker.KENZ1KZ = QStringLiteral("[Daten]");
    FlxDevice byCount = device(4, QStringLiteral("<TAB>"), QString());
    // A numeric header count skips that many lines: here the two "kopf" lines go, and the fifth
    // tab field of each record is ignored.
    byCount.KENZ1NR = QStringLiteral("2");
    FlxDevice several = device(2, QStringLiteral(","), QStringLiteral(";"), {0, 1});
    // Trace: with "," inside records, ";" between them and one header record, "H,0" is skipped and
    // "1,2" and "3,4" are read. The empty tail after the last ";" adds nothing, and the line end
    // closes "5,6;7,8".
    several.KENZ1NR = QStringLiteral("1");
    FlxDevice severalMarker = device(2, QStringLiteral("x"), QStringLiteral("|"), {1, 0});
    severalMarker.KENZ1KZ = QStringLiteral("START");
    FlxDevice cycles = device(4, QString(), QString(), {2, 3, 1});
    // Each cycle spans ZL lines: a count line (here ZL - 1), the cycle number, then the values,
    // with positions counted from the count line. Cycle 1 here is "3", "1", "10,5", "20", and
    // positions {2, 3, 1} give "10,5|20|1".
    cycles.KENZ1NR = QStringLiteral("1");
    FlxDevice cyclesMarker = device(3, QString(), QString(), {2});
    // For cycle files the trimmed line must equal the marker, so "  ---  " matches.
    cyclesMarker.KENZ1KZ = QStringLiteral("---");
    const Case cases[] = {
        {"one record per line, marker line skipped",
         byMarker,
         "Geraet A;Nr 7\r\n[Daten] folgen\r\n05.03.2003;12:00:01; 1.5 "
         ";-2,25\r\n06.03.2003;13:00:00;3;4\r\n\r\n",
         {"05.03.2003|12:00:01|1.5|-2,25", "06.03.2003|13:00:00|3|4"}},
        {"tab fields, two header lines, LF only, surplus field ignored",
         byCount,
         "kopf 1\nkopf 2\na\tb\tc\td\te\n1\t\t3\t4\n",
         {"a|b|c|d", "1||3|4"}},
        {"blank fields",
         device(3, QStringLiteral("<BLANK>"), QString(), {0, 2}),
         "1 2 3\n4 5 6",
         {"1|3", "4|6"}},
        {"several records per line, one header record, line end ends a record",
         several,
         "H,0;1,2;3,4;\n5,6;7,8\n",
         {"1|2", "3|4", "5|6", "7|8"}},
        {"several per line, marker, first separator without regard to case",
         severalMarker,
         "vorher|1x2\nxx START|1X2|3x4|\n",
         {"2|1", "4|3"}},
        {"one value per line, one header cycle",
         cycles,
         "3\n0\nkopf\nkopf\n3\n1\n10,5\n20\n3\n2\n11\n21\n",
         {"10,5|20|1", "11|21|2"}},
        {"one value per line, marker equals the trimmed line",
         cyclesMarker,
         "Geraet\n  ---  \n2\n0\n7\n2\n1\n8\n",
         {"7", "8"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Reading r = readText(c.device, c.text);
        // A clean read ends as Read; the message is streamed only to explain a failure.
        EXPECT_EQ(r.result.end, End::Read) << r.result.message.toStdString();
        EXPECT_EQ(joined(r.result), c.rows);
        EXPECT_TRUE(r.questions.isEmpty());
    }
}

TEST(FlxDeviceFile, DamagedRecordsAskAndOkDropsTheRow) {
    const FlxDevice d = device(3, QStringLiteral(";"), QString(), {0, 1, 2});
    // Record 2 has two of three fields, which raises the damaged question.
    const QByteArray text = "1;2;3\n4;5\n7;8;9\n";
    // OK drops the damaged row and reading goes on. Cancel, below, ends as Cancelled and keeps
    // only the rows read before it.
    Reading ok = readText(d, text, {true});
    EXPECT_EQ(ok.result.end, End::Read);
    EXPECT_EQ(joined(ok.result), QStringList({"1|2|3", "7|8|9"}));
    EXPECT_EQ(ok.questions, QStringList({"ZyklusNr. 2 ist beschädigt!"}));

    Reading cancel = readText(d, text, {false});
    EXPECT_EQ(cancel.result.end, End::Cancelled);
    EXPECT_EQ(joined(cancel.result), QStringList({"1|2|3"}));

    // Several records per line: a record without its field separator.
    const FlxDevice several = device(2, QStringLiteral(","), QStringLiteral(";"), {0, 1});
    // "3" has no field separator, so record 2 is damaged. OK skips it, and "5,6" is still read.
    Reading s = readText(several, "1,2;3;5,6\n", {true});
    EXPECT_EQ(joined(s.result), QStringList({"1|2", "5|6"}));
    EXPECT_EQ(s.questions, QStringList({"ZyklusNr. 2 ist beschädigt!"}));
}

TEST(FlxDeviceFile, CyclesDamagedAndMissing) {
    const FlxDevice d = device(3, QString(), QString(), {2});
    // Cycle 1 has a line too many: the next cycle does not start with the count line.
    const QByteArray damaged = "2\n0\n5\n2\n1\n6\nextra\n2\n2\n7\n";
    // Trace: cycles 0 and 1 give 5 and 6. "extra" then stands where the next count line should be,
    // so cycle 1 is reported damaged. After OK the reading picks up again at "2", "2", "7".
    Reading ok = readText(d, damaged, {true});
    EXPECT_EQ(ok.result.end, End::Read);
    EXPECT_EQ(joined(ok.result), QStringList({"5", "6", "7"}));
    EXPECT_EQ(ok.questions, QStringList({"ZyklusNr. 1 der Elektronikdatei ist beschädigt!"}));
    Reading cancel = readText(d, damaged, {false});
    EXPECT_EQ(cancel.result.end, End::Cancelled);
    EXPECT_EQ(joined(cancel.result), QStringList({"5", "6"}));

    // The very first cycle does not fit: the configuration does not fit the file.
    Reading first = readText(d, "x\n2\n0\n5\n", {true});
    // A first line that is no count line asks the mismatch question instead. After OK the reading
    // finds the cycle "2", "0", "5".
    EXPECT_EQ(first.questions, QStringList({FlxDeviceFile::mismatchText()}));
    EXPECT_EQ(joined(first.result), QStringList({"5"}));

    // Cycles 1 and 2 are missing: OK goes on from the number read.
    const QByteArray missing = "2\n0\n5\n2\n3\n8\n2\n4\n9\n";
    // Cycle numbers jump from 0 to 3, so one question covers the whole gap. OK keeps 8 and 9 from
    // cycles 3 and 4; Cancel keeps only 5.
    Reading gap = readText(d, missing, {true});
    EXPECT_EQ(gap.result.end, End::Read);
    EXPECT_EQ(joined(gap.result), QStringList({"5", "8", "9"}));
    EXPECT_EQ(gap.questions, QStringList({"Es fehlen ein oder mehrere Zyklen nach ZyklusNr. 0 !"}));
    Reading gapCancel = readText(d, missing, {false});
    EXPECT_EQ(gapCancel.result.end, End::Cancelled);
    EXPECT_EQ(joined(gapCancel.result), QStringList({"5"}));
}

TEST(FlxDeviceFile, FaultsEndTheReadingAndKeepTheRowsRead) {
    struct Case {
        const char* name;
        FlxDevice device;
        QByteArray text;
        QStringList rows;
        QString message;
    };
    FlxDevice marker = device(2, QStringLiteral(";"), QString(), {0, 1});
    marker.KENZ1KZ = QStringLiteral("DATA");
    FlxDevice noFields = device(0, QStringLiteral(";"), QString(), {0});
    // In both "ends inside a record" cases the last line has fewer fields than ZL and the file
    // stops there. That ends the reading with a fault instead of asking the damaged question.
    const Case cases[] = {
        {"empty file",
         device(2, QStringLiteral(";"), QString(), {0, 1}),
         "",
         {},
         "Die Elektronikdatei ist leer!"},
        {"blank lines only",
         device(2, QStringLiteral(";"), QString(), {0, 1}),
         "\r\n  \r\n",
         {},
         "Die Elektronikdatei ist leer!"},
        {"binary file",
         device(2, QStringLiteral(";"), QString(), {0, 1}),
         QByteArray("PK\x03\x04\0\0\x14\x00", 8),
         {},
         "Die Elektronikdatei ist keine Textdatei!"},
        {"ends inside a record (one per line)",
         device(3, QStringLiteral(";"), QString(), {0, 1}),
         "1;2;3\n4;5",
         {"1|2"},
         "Die Elektronikdatei endet mitten in ZyklusNr. 2!"},
        {"ends inside a record (several per line)",
         device(2, QStringLiteral(","), QStringLiteral(";"), {0, 1}),
         "1,2;3",
         {"1|2"},
         "Die Elektronikdatei endet mitten in ZyklusNr. 2!"},
        {"ends inside a cycle",
         device(3, QString(), QString(), {2}),
         "2\n0\n5\n2\n1\n",
         {"5"},
         "Die Elektronikdatei endet mitten in ZyklusNr. 1!"},
        {"marker never comes", marker, "1;2\n", {}, FlxDeviceFile::mismatchText()},
        {"no field count",
         noFields,
         "1;2\n",
         {},
         "Die Elektronikvorgaben Test geben keine gültige Anzahl der Felder je Datensatz an!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Reading r = readText(c.device, c.text);
        // Faults end the reading without asking anything. Whatever rows came before are kept, and
        // the message is carried for display.
        EXPECT_EQ(r.result.end, End::Fault);
        EXPECT_EQ(r.result.message, c.message);
        EXPECT_EQ(joined(r.result), c.rows);
        EXPECT_TRUE(r.questions.isEmpty());
    }
    // Three header records against a two-line file leave no value lines, which yields its own
    // message; only the message is checked here.
    FlxDevice headerOnly = device(2, QStringLiteral(";"), QString(), {0, 1});
    headerOnly.KENZ1NR = QStringLiteral("3");
    const Reading r = readText(headerOnly, "a\nb\n");
    EXPECT_EQ(r.result.message, QStringLiteral("Die Elektronikdatei enthält keine Messwerte!"));
}

TEST(FlxDeviceClean, CellsByKindAndLocale) {
    struct Case {
        const char* name;
        QString cell;
        FlxCellKind kind;
        double faktor;
        QString prefix, suffix;
        QString de, en;
    };
    // Without a factor, a number cell is rewritten with the local separator, a bare leading
    // separator gains a 0, and trailing zeros such as in "0.50" stay. A cell that does not read as
    // a number, or whose prefix is not there, comes back unchanged.
    const Case cases[] = {
        {"date, four-digit year", "05.03.2003", FlxCellKind::Date, 1, {}, {}, "05.03.03", "05.03.03"},
        {"time", "13-07-09", FlxCellKind::Time, 1, {}, {}, "13:07:09", "13:07:09"},
        {"date shorter than its layout", "5.3.03", FlxCellKind::Date, 1, {}, {}, "5.3.03", "5.3.03"},
        {"point and five", ".5", FlxCellKind::Number, 1, {}, {}, "0,5", "0.5"},
        {"minus, comma and five", "-,5", FlxCellKind::Number, 1, {}, {}, "-0,5", "-0.5"},
        {"comma number", "12,75", FlxCellKind::Number, 1, {}, {}, "12,75", "12.75"},
        {"point number keeps its digits", "0.50", FlxCellKind::Number, 1, {}, {}, "0,50", "0.50"},
        {"exponent", "1.5E-3", FlxCellKind::Number, 1, {}, {}, "1,5E-3", "1.5E-3"},
        {"factor 2", "1.2345", FlxCellKind::Number, 2, {}, {}, "2,469", "2.469"},
        {"factor 2 on a comma number", "-,0004", FlxCellKind::Number, 2, {}, {}, "-0,001", "-0.001"},
        // A factor below one keeps one more decimal per power of ten, so no reading is rounded away.
        {"kN/m2 to MN/m2", "12.5", FlxCellKind::Number, 0.001, {}, {}, "0,0125", "0.0125"},
        {"kN/m2 to MN/m2, last digit", "12.3456", FlxCellKind::Number, 0.001, {}, {}, "0,012346", "0.012346"},
        {"a half", "1.2345", FlxCellKind::Number, 0.5, {}, {}, "0,6173", "0.6173"},
        {"a tenth", "1.2345", FlxCellKind::Number, 0.1, {}, {}, "0,1235", "0.1235"},
        {"prefix and suffix", "F=12.5kN", FlxCellKind::Number, 1, "F=", "kN", "12,5", "12.5"},
        {"a prefix that is not there stays", "G=12.5", FlxCellKind::Number, 1, "F=", {}, "G=12.5", "G=12.5"},
        {"text stays text", "n.a.", FlxCellKind::Number, 2, {}, {}, "n.a.", "n.a."},
        {"grouped thousands are no device number",
         "1.234,5",
         FlxCellKind::Number,
         1,
         {},
         {},
         "1.234,5",
         "1.234,5"},
    };
    // Dates come out as day.month.two-digit-year and times with colons, whatever the input layout,
    // as the cases and the year-first check below show.
    const FlxDeviceClean clean(QStringLiteral("TT.MM.JJJJ"), QStringLiteral("hh-mm-ss"));
    EXPECT_TRUE(clean.dateLayoutValid());
    EXPECT_TRUE(clean.timeLayoutValid());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlxQuantity q;
        // Worked: 12.5 times 0.001 gives 0.0125, with all four decimals kept.
        q.FAKTOR = c.faktor;
        q.PRAEFIX = c.prefix;
        q.SUFFIX = c.suffix;
        // regionalSettings is global, so each case runs once per decimal separator, and the comma
        // is put back after the loop for later tests.
        regionalSettings().decimalSeparator = QLatin1Char(',');
        EXPECT_EQ(clean.clean(c.cell, q, c.kind), c.de);
        regionalSettings().decimalSeparator = QLatin1Char('.');
        EXPECT_EQ(clean.clean(c.cell, q, c.kind), c.en);
    }
    regionalSettings().decimalSeparator = QLatin1Char(',');

    // A year-first layout is read in its own order and still written day first.
    EXPECT_EQ(FlxDeviceClean(QStringLiteral("JJ/MM/TT"), {}).clean("03/12/31", {}, FlxCellKind::Date),
              QStringLiteral("31.12.03"));
    // A date layout without the year is reported invalid, and so is a time layout without seconds.
    EXPECT_FALSE(FlxDeviceClean(QStringLiteral("TT.MM."), {}).dateLayoutValid());
    EXPECT_FALSE(FlxDeviceClean({}, QStringLiteral("hh:mm")).timeLayoutValid());
    // A layout that is not valid leaves the cell as it is.
    EXPECT_EQ(FlxDeviceClean(QStringLiteral("TT.MM."), {}).clean("05.03.2003", {}, FlxCellKind::Date),
              QStringLiteral("05.03.2003"));
}

TEST(FlxRowFilter, StepAndKeptRows) {
    // The step is the range span over the count: 100 / 10 = 10.
    EXPECT_EQ(flxFilterStep(0, 100, 10), 10);
    EXPECT_EQ(flxFilterStep(0, 100, 40), 2); // 2.5 rounds to even
    // A count of zero or less, a count above the span, or an empty range such as 5 to 5 gives no
    // step.
    EXPECT_EQ(flxFilterStep(0, 100, 0), std::nullopt);
    EXPECT_EQ(flxFilterStep(0, 100, -3), std::nullopt);
    EXPECT_EQ(flxFilterStep(0, 100, 101), std::nullopt);
    EXPECT_EQ(flxFilterStep(5, 5, 1), std::nullopt);

    // The last argument is the step itself. Rows outside 0..100 are all kept; rows inside are kept
    // only when their number is a multiple of 10.
    const std::vector<bool> keep = flxFilterKeep(120, 0, 100, 10);
    for (int i = 0; i < 120; ++i)
        EXPECT_EQ(keep[size_t(i)], i > 100 || i % 10 == 0) << i;
    // The rule counts from row 0, not from the first row of the range.
    const std::vector<bool> shifted = flxFilterKeep(10, 3, 9, 3);
    // Trace: rows 0 to 2 lie before the range and are kept. Inside 3..9, only 3, 6 and 9 are
    // multiples of 3.
    EXPECT_EQ(shifted, std::vector<bool>({true, true, true, true, false, false, true, false, false, true}));
}

} // namespace
} // namespace talur
