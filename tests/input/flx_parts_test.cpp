// The grid editor's widget-free parts: value check, dates, formats, numbering, paste blocks, elapsed time,
// header geometry.
#include "input/FlxDateTime.h"
#include "input/FlxElapsed.h"
#include "input/FlxFormat.h"
#include "input/FlxHeader.h"
#include "input/FlxNumbering.h"
#include "input/FlxPaste.h"
#include "input/FlxValueCheck.h"
#include "platform/core/Variant.h"
#include "platform/draw/RecordingTarget.h"

#include <gtest/gtest.h>

using namespace talur;

namespace {

// Sets the regional decimal separator for one case and puts back the German ',' when it goes out
// of scope, so each loop pass starts from the default and a failed case cannot leak its separator
// into the next.
struct Separator {
    explicit Separator(QChar c) { regionalSettings().decimalSeparator = c; }
    ~Separator() { regionalSettings().decimalSeparator = QLatin1Char(','); }
};

// Compared word for word with what flxValueMessage returns; kRange names the bounds 0 and 10, so
// it fits only the cases with min 0 and max 10.
const QString kRange = QStringLiteral("Zahlenwert außerhalb der vorgegeben Schranken:\nMinimum: 0, Maximum: 10");
const QString kNotWhole = QStringLiteral("Eingegeber Wert ist keine ganze Zahl!");
const QString kNotNumber = QStringLiteral("Eingegeber Wert ist kein gültiges Zahlenformat!");
const QString kNotDate = QStringLiteral("Eingegeber Wert ist kein gültiges Datums- oder Zeitformat!");

} // namespace

TEST(FlxValueCheck, MessagesByLocale) {
    const struct {
        char sep;
        const char* text;
        float min, max;
        bool whole, date;
        // The check is read with value_or(QString()), so "no message" and an empty message both
        // count as accepted here.
        QString message; // empty = accepted
        const char* trimmed;
    } cases[] = {
        {',', "  ", 0, 10, false, false, "", ""},
        {',', " 5 ", 0, 10, false, false, "", "5"},
        {',', "12", 0, 10, false, false, kRange, "12"},
        {',', "10", 0, 10, false, false, "", "10"},  // bounds inclusive
        {',', "-0,5", 0, 10, false, false, kRange, "-0,5"},
        {',', "2,5", 1, 100, true, false, kNotWhole, "2,5"},
        {',', "7", 1, 100, true, false, "", "7"},
        {',', "2.5", 1, 100, true, false, kNotNumber, "2.5"}, // a point is no separator under ","
        {'.', "2.5", 1, 100, true, false, kNotWhole, "2.5"},
        {'.', "2,5", 1, 100, true, false, kNotNumber, "2,5"},
        {'.', "12.0", 0, 10, false, false, kRange, "12.0"},
        {',', "abc", 0, 10, false, false, kNotNumber, "abc"},
        {',', "31.02.2024", 0, 0, false, true, kNotDate, "31.02.2024"},
        {',', "29.02.2024", 0, 0, false, true, "", "29.02.2024"},
        {',', "10:30", 0, 0, false, true, "", "10:30"},
        {',', "25:00", 0, 0, false, true, kNotDate, "25:00"},
        {'.', "2024-02-29 10:30:15", 0, 0, false, true, "", "2024-02-29 10:30:15"},
        {',', "12", 0, 0, false, true, kNotDate, "12"}, // a plain number is no date
    };
    for (const auto& c : cases) {
        Separator sep{QLatin1Char(c.sep)};
        QString text = QString::fromUtf8(c.text);
        const auto message = flxValueMessage(text, c.min, c.max, c.whole, c.date);
        EXPECT_EQ(message.value_or(QString()), c.message) << c.sep << " " << c.text;
        EXPECT_EQ(text, QString::fromUtf8(c.trimmed)) << c.text;
    }
    // The title gets the fixed prefix and the header markup is kept as written, not rendered.
    EXPECT_EQ(flxCheckTitle("Spalte ", "{g,1}s{t,1}v"), "MSFlexGrid / Spalte {g,1}s{t,1}v");
}

TEST(FlxDateTime, TwoDigitYearsAndDateWithTime) {
    // Two-digit years split by a pivot: 24 reads as 2024 and 85 as 1985; the slash form reads
    // month first, so 2/29 is 29 February.
    EXPECT_EQ(parseFlxDateTime("1.3.24")->date, QDate(2024, 3, 1));
    EXPECT_EQ(parseFlxDateTime("1.3.85")->date, QDate(1985, 3, 1));
    EXPECT_EQ(parseFlxDateTime("2/29/2024")->date, QDate(2024, 2, 29));
    const auto both = parseFlxDateTime("01.03.2024 10:30:15");
    ASSERT_TRUE(both);
    EXPECT_EQ(both->date, QDate(2024, 3, 1));
    EXPECT_EQ(both->time, QTime(10, 30, 15));
    // A minute of 61 makes the whole date-and-time text fail, not only its time part.
    EXPECT_FALSE(parseFlxDateTime("01.03.2024 10:61"));
}

// The result uses the separator in force: "1,23456" under ',' and "1.23456" under '.' both give
// two decimals. A half rounds up (0,125 gives 0,13). Non-numbers and an empty format come back
// unchanged.
TEST(FlxFormat, RoundsWithTheRegionalSeparator) {
    const struct {
        char sep;
        const char* text;
        const char* format;
        const char* expected;
    } cases[] = {
        {',', "1,23456", "#0.00", "1,23"}, {'.', "1.23456", "#0.00", "1.23"}, {',', "0,125", "#0.00", "0,13"},
        {',', "7", "#0", "7"},             {',', "abc", "#0.00", "abc"},      {',', "1,5", "", "1,5"},
    };
    for (const auto& c : cases) {
        Separator sep{QLatin1Char(c.sep)};
        EXPECT_EQ(applyFlxFormat(c.text, c.format), QString::fromUtf8(c.expected)) << c.text;
    }
}

// A column of -1 marks an unused level. One level counts up from its start: 5, 6, 7.
TEST(FlxNumbering, OneTwoAndThreeLevels) {
    FlxIndexLevels one;
    one.column = {0, -1, -1};
    one.start = {5, 0, 0};
    EXPECT_EQ(flxIndexNumbers(one, 3), (std::vector<std::array<int, 3>>{{5, 0, 0}, {6, 0, 0}, {7, 0, 0}}));

    FlxIndexLevels two;
    two.column = {0, 1, -1};
    setFlxIndexStarts(two, {1, 1});
    // With level 2 running 1..3, each level-1 step covers 3 rows, so row 4 moves on to 2,1.
    EXPECT_EQ(setFlxIndexEnds(two, {3}), 3);
    EXPECT_EQ(flxIndexNumbers(two, 5),
              (std::vector<std::array<int, 3>>{{1, 1, 0}, {1, 2, 0}, {1, 3, 0}, {2, 1, 0}, {2, 2, 0}}));

    FlxIndexLevels three;
    three.column = {0, 1, 2};
    setFlxIndexStarts(three, {1, 1, 1});
    // Ends {2, 3} give 2 × 3 = 6 rows per outer step, so the 13th row opens level-1 value 3 at
    // 1,1,1.
    EXPECT_EQ(setFlxIndexEnds(three, {2, 3}), 6);
    const auto n = flxIndexNumbers(three, 13);
    const std::vector<std::array<int, 3>> expected{{1, 1, 1}, {1, 1, 2}, {1, 1, 3}, {1, 2, 1}, {1, 2, 2},
                                                   {1, 2, 3}, {2, 1, 1}, {2, 1, 2}, {2, 1, 3}, {2, 2, 1},
                                                   {2, 2, 2}, {2, 2, 3}, {3, 1, 1}};
    EXPECT_EQ(n, expected);

    FlxIndexLevels noLevel1;
    noLevel1.column = {-1, 1, -1};
    EXPECT_TRUE(flxIndexNumbers(noLevel1, 4).empty()) << "without level 1 nothing is numbered";
}

TEST(FlxNumbering, RowCountOfTheIndexRanges) {
    FlxIndexLevels l;
    // With no ends given, each step is one row.
    EXPECT_EQ(setFlxIndexEnds(l, {}), 1);
    setFlxIndexStarts(l, {0, 2});
    // Level 2 runs from start 2 to end 5, which is 5 − 2 + 1 = 4 rows; the third level's end is
    // not touched and stays 0.
    EXPECT_EQ(setFlxIndexEnds(l, {5}), 4);
    EXPECT_EQ(l.end[2], 0);
    EXPECT_EQ(setFlxIndexEnds(l, {1}), 1) << "a range ending before its start still leaves one row";
}

// Rows split at line breaks (\r\n or \n) and cells at tabs; the width is that of the widest row.
TEST(FlxPaste, BlocksAndWhereTheyLand) {
    const FlxPasteBlock spreadsheet = parseFlxPaste("1\t2\r\n3\t4\r\n");
    EXPECT_EQ(spreadsheet.height(), 2) << "the closing line break adds no row";
    EXPECT_EQ(spreadsheet.width(), 2);
    EXPECT_EQ(parseFlxPaste("a\n\n").height(), 2) << "an empty row before the closing break stays";
    EXPECT_EQ(parseFlxPaste("a\tb\tc\nd").width(), 3);
    EXPECT_EQ(parseFlxPaste("").height(), 0);

    // Arguments after the block are the target row and column and the grid's row and column
    // counts; a 2×2 block at (1,1) ends at (2,2).
    const FlxPastePlan fits = planFlxPaste(spreadsheet, 1, 1, 5, 3);
    EXPECT_EQ(fits.bottom, 2);
    EXPECT_EQ(fits.right, 2);
    EXPECT_EQ(fits.missingRows, 0);
    EXPECT_FALSE(fits.tooWide);

    // Four rows from row 2 in a 4-row grid end at row 5, which is two rows past the last index 3.
    const FlxPastePlan longer = planFlxPaste(parseFlxPaste("1\n2\n3\n4"), 2, 1, 4, 2);
    EXPECT_EQ(longer.missingRows, 2);
    EXPECT_EQ(longer.bottom, 5);

    // Three cells from column 1 in a 3-column grid leave room for only columns 1 and 2.
    const FlxPastePlan wider = planFlxPaste(parseFlxPaste("1\t2\t3"), 1, 1, 4, 3);
    EXPECT_TRUE(wider.tooWide);
    EXPECT_EQ(wider.roomColumns, 2);
}

// Results are texts with the regional ','. With EDET at its default, each row is timed from the
// row before it, in minutes: 11:15 minus 10:30 gives 45.
TEST(FlxElapsed, ReferenceRowsUnitsAndInvalidValues) {
    FlxElapsedInput in;
    in.hasTime = true;
    in.times = {"10:00:00", "10:30:00", "11:15:00", "", "bad"};
    auto texts = flxElapsedTexts(in, 5);
    EXPECT_EQ(texts[0].value_or("-"), "0");
    EXPECT_EQ(texts[1].value_or("-"), "30");
    EXPECT_EQ(texts[2].value_or("-"), "45");
    EXPECT_FALSE(texts[3]) << "empty time: the cell stays";
    EXPECT_EQ(texts[4].value_or("-"), "0") << "invalid time gives 0";

    // EDET 0 times every row from row 0, and EDETE sets the unit: 75 minutes in hours is 1,25.
    // With "ss", 30 minutes are 1800 seconds.
    in.EDET = 0;
    in.EDETE = "hh";
    in.format = "#0.00";
    texts = flxElapsedTexts(in, 3);
    EXPECT_EQ(texts[2].value_or("-"), "1,25");
    in.EDETE = "ss";
    in.format.clear();
    EXPECT_EQ(flxElapsedTexts(in, 2)[1].value_or("-"), "1800");

    // Date and time: across midnight.
    FlxElapsedInput both;
    both.hasDate = both.hasTime = true;
    both.dates = {"31.12.2024", "01.01.2025"};
    both.times = {"23:00", "01:00"};
    // The difference is in seconds, with the date counted: 23:00 to 01:00 on the next day gives
    // 7200.
    EXPECT_EQ(flxTimeDifference(both, 0, 1), 7200);
    // Only dates: whole days, no unit conversion.
    FlxElapsedInput days;
    days.hasDate = true;
    days.dates = {"01.03.2024", "05.03.2024"};
    // With dates only, the result is whole days: 5 March minus 1 March is 4.
    EXPECT_EQ(flxElapsedTexts(days, 2)[1].value_or("-"), "4");
}

// With EDET 2, rows are grouped by in.groups. Row 3 belongs to group B, which starts at row 2, so
// it is timed from row 1. With EDET -1, the reference is again the row before.
TEST(FlxElapsed, GroupsRunFromTheRowBeforeTheGroup) {
    FlxElapsedInput in;
    in.EDET = 2;
    in.groups = {"A", "A", "B", "B"};
    EXPECT_EQ(flxReferenceRow(in, 1), 0) << "the first group runs from the first row";
    EXPECT_EQ(flxReferenceRow(in, 2), 1) << "a later group runs from the last reading before it";
    EXPECT_EQ(flxReferenceRow(in, 3), 1);
    in.EDET = -1;
    EXPECT_EQ(flxReferenceRow(in, 3), 2);
}

// Columns lie side by side from x 0: [0,40), [40,100) and [100,150). The width is their sum, 150,
// capped by the given cell area. An x at or past 150 hits no column (-1).
TEST(FlxHeader, WidthHitsAndLines) {
    const std::vector<FlxHeaderColumn> cols{{0, 40, "Nr.", ""}, {1, 60, "{g,1}s{t,1}v", "[MN/m²]"}, {2, 50, "c", ""}};
    EXPECT_EQ(flxHeaderWidth(cols, 500), 150);
    EXPECT_EQ(flxHeaderWidth(cols, 120), 120) << "cut at the cell area";
    EXPECT_EQ(flxColumnAt(cols, 10), 0);
    EXPECT_EQ(flxColumnAt(cols, 40), 1);
    EXPECT_EQ(flxColumnAt(cols, 149), 2);
    EXPECT_EQ(flxColumnAt(cols, 150), -1);

    // The markup header draws as σ with a lowered v, and its unit goes on a second line below. The
    // texts come out column by column.
    RecordingTarget target(40, 10, 1.0); // one pixel per millimetre
    ASSERT_TRUE(drawFlxHeader(target, cols, true, 20, 500, 1.0));
    QStringList shown;
    for (const Primitive& p : target.texts())
        shown << p.shown;
    EXPECT_EQ(shown, (QStringList{"Nr.", "σ", "v", "[MN/m²]", "c"}));
    const auto texts = target.texts();
    EXPECT_LT(texts[1].y1, texts[3].y1) << "the second line lies lower";
    EXPECT_GT(texts[2].y1, texts[1].y1) << "the index is lowered";
    // Left edge plus half the text width is the text's centre, which must be 20, the middle of the
    // 40-wide first column.
    EXPECT_NEAR((texts[0].x1 + texts[0].x1 + RecordingTarget::textWidthFor(texts[0].font, "Nr.")) / 2, 20, 0.01)
        << "centred over its column";
}
