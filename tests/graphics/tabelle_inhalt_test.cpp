// Cell contents of the table object: decimal-point alignment, point symbols and column statistics.
#include "tabelle_fixture.h"

#include "graphics/TabelleLayout.h"
#include "support/TestSupport.h"

#include <QScrollBar>
#include <QWidget>
#include <map>

namespace talur::test {
namespace {

// ---- Decimal point --------------------------------------------------------------------------------

class TabelleDezimal : public TabelleFixture, public ::testing::WithParamInterface<QChar> {
protected:
    // The separator under test is set only after the fixture's own SetUp, so whatever that SetUp
    // writes into the regional settings is overridden for this parameter.
    void SetUp() override {
        TabelleFixture::SetUp();
        regionalSettings().decimalSeparator = GetParam();
    }
    // Restores the comma that the other tests in this file expect, for example the statistics foot
    // texts "5,00".
    void TearDown() override { regionalSettings().decimalSeparator = QLatin1Char(','); }

    // Where the point (or the left end, without one) of a drawn cell lies.
    static double punkt(const Primitive& p) {
        // The prefix counts the characters up to and including the separator, so the returned x is
        // just right of the point glyph; with no separator the prefix is 0 and the result is the
        // cell's left edge x1.
        const int prefix = tabelle::decimalPrefixLength(p.text, regionalSettings().decimalSeparator);
        return p.x1 + tabTextW(p.text.left(prefix));
    }
};

TEST_P(TabelleDezimal, PointsOfAColumnLineUp) {
    // Two columns, 30 and 20 wide, both with alignment 3; only the first has a number pattern.
    tab.setELSB({30, 20});
    tab.setELA({3, 3});
    tab.setELFORMAT({QStringLiteral("#0.00"), QString()});
    tab.TABELLE(kopf(2), 0);
    // The header has been drawn; clearing the target leaves only the content primitives to be
    // counted.
    target.reset();
    // Each inner list is one column, so the drawing runs row by row: "1,50", "1.5", "12,25",
    // "10.25", "123,46", "7", "abc". The empty cell draws no text, which gives 7 texts rather than
    // 8.
    tab.TABELLE(inhalt({{Variant(1.5), Variant(12.25), Variant(123.456), Variant("abc")},
                        {Variant("1.5"), Variant("10.25"), Variant("7"), Variant()}}),
                1);
    const auto t = target.texts();
    ASSERT_EQ(t.size(), 7);
    const QString sep(GetParam());
    EXPECT_EQ(t[0].text, "1" + sep + "50");
    EXPECT_EQ(t[2].text, "12" + sep + "25");
    // pattern "#0.00": L = 5, p = 3; the point sits 0.5 * 13.5 / 5 right of the column centre 17.5
    const double column0 = 17.5 + 0.5 * 13.5 / 5;
    // The even indices are column 0. "abc" has no point, so its left end is the reference that has
    // to sit on the aligned point.
    for (int i : {0, 2, 4, 6})
        EXPECT_NEAR(punkt(t[i]), column0, 1e-6) << t[i].text.toStdString();
    // Without a pattern the points sit on the column centre (2.5 + 30 + 10).
    for (int i : {1, 3, 5})
        EXPECT_NEAR(punkt(t[i]), 42.5, 1e-6) << t[i].text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Separators, TabelleDezimal, ::testing::Values(QChar(','), QChar('.')));

// Both expectations have the form: centre 10, minus the third argument, minus (L/2 − p) · 8.5 / L.
// Here L = 3 is the pattern length, p is 2 for "0.0" and 0 for "##0".
TEST(TabelleLayout, DecimalPlacementFollowsThePointInThePattern) {
    // point at the pattern's centre: no shift
    EXPECT_DOUBLE_EQ(tabelle::decimalAlignedLeft(0, 20, 2, QStringLiteral("0.0")),
                     10 - 2 - (1.5 - 2) * 8.5 / 3);
    // no point in the pattern: p = 0, the value moves left by half the usable width
    EXPECT_DOUBLE_EQ(tabelle::decimalAlignedLeft(0, 20, 0, QStringLiteral("##0")), 10 - 1.5 * 8.5 / 3);
    // A '.' ends the prefix even when the separator asked for is ','; a text without either
    // separator gives 0.
    EXPECT_EQ(tabelle::decimalPrefixLength(QStringLiteral("12,5"), QLatin1Char(',')), 3);
    EXPECT_EQ(tabelle::decimalPrefixLength(QStringLiteral("12.5"), QLatin1Char(',')), 3);
    EXPECT_EQ(tabelle::decimalPrefixLength(QStringLiteral("125"), QLatin1Char(',')), 0);
}

// ---- Point symbols --------------------------------------------------------------------------------

TEST_F(TabelleFixture, SymbolCellsInTheirFixedColours) {
    // Grid and frame lines are drawn in this colour, which lets the symbol loop below skip them.
    const ColorRef linien = 0x123456;
    tab.LINIENEINSTELLUNGEN(0, 0, linien);
    tab.setELSB(20.0f);
    tab.setELFORMAT({QStringLiteral("SYMBOL")});
    tab.TABELLE(kopf(1), 0);
    target.reset();
    std::vector<Variant> werte;
    // Symbol values 0 to 8 fill rows 0 to 8, and the text "-" fills row 9.
    for (int i = 0; i <= 8; ++i)
        werte.emplace_back(int16_t(i));
    werte.emplace_back(QStringLiteral("-"));
    tab.TABELLE(clsTABELLE::Inhalt{werte}, 1);

    // Symbol primitives by row: rows end at 22 + r * 4.5, symbols centred 1.5 mm above that.
    std::map<int, QList<Primitive>> byRow;
    for (const Primitive& p : target.primitives()) {
        if (p.color == linien)
            continue;
        // Lines are keyed by y1 and boxes by their vertical middle; circles and dots are keyed by
        // y1 as well.
        const double cy = p.kind == Primitive::Kind::Line ? p.y1
                          : (p.kind == Primitive::Kind::Box || p.kind == Primitive::Kind::FilledBox)
                              ? (p.y1 + p.y2) / 2
                              : p.y1;
        // Worked case: the dot of symbol 7 has y1 = 22 + 7 · 4.5 − 1.5 = 52, and (52 + 1.5 − 22) /
        // 4.5 = 7.
        byRow[int(std::lround((cy + 1.5 - 22) / 4.5))].append(p);
    }
    struct Expect {
        Primitive::Kind kind;
        int count;
        ColorRef colour;
    };
    // Indexed by symbol value 0 to 7: the primitive kind, how many primitives the symbol draws,
    // and their common colour.
    const Expect expected[] = {
        {Primitive::Kind::Line, 4, 0xFF0000},   {Primitive::Kind::FilledBox, 1, 0x00FF00},
        {Primitive::Kind::Box, 1, 0xFFFF00},    {Primitive::Kind::Circle, 1, 0x0000FF},
        {Primitive::Kind::Circle, 1, 0xFF00FF}, {Primitive::Kind::Line, 3, 0x00B400},
        {Primitive::Kind::Line, 6, 0xB40000},   {Primitive::Kind::Dot, 1, 0x000000}};
    for (int r = 0; r < 8; ++r) {
        const auto& ps = byRow[r];
        // Indexing byRow with operator[] inserts an empty list when the row is absent, so a symbol
        // that drew nothing fails here on its count.
        ASSERT_EQ(ps.size(), expected[r].count) << "symbol " << r;
        for (const Primitive& p : ps) {
            EXPECT_EQ(p.kind, expected[r].kind) << "symbol " << r;
            EXPECT_EQ(p.color, expected[r].colour) << "symbol " << r;
        }
    }
    // count is used instead of operator[] because operator[] would insert an entry and hide the
    // absence.
    EXPECT_EQ(byRow.count(8), 0u) << "symbol 8 draws nothing";
    EXPECT_EQ(byRow.count(9), 0u) << "a non-number draws nothing";
    // the filled circle in its own colour, the open one after it transparent over black
    EXPECT_EQ(byRow[3][0].fillStyle, 0);
    EXPECT_EQ(byRow[3][0].fillColor, 0x0000FF);
    EXPECT_EQ(byRow[4][0].fillStyle, 1);
    EXPECT_EQ(byRow[4][0].fillColor, 0);
    // 12.5 is the centre of the 20-wide column: 2.5 + 20 / 2.
    EXPECT_NEAR(byRow[7][0].x1, 12.5, 1e-9);
    EXPECT_NEAR(byRow[7][0].y1, 22 + 7 * 4.5 - 1.5, 1e-9);
    // After the symbols, the foreground colour is back to the line colour. Symbol cells draw no
    // text at all.
    EXPECT_EQ(target.foreColor(), linien);
    EXPECT_TRUE(target.texts().isEmpty());
}

// ---- Statistics -----------------------------------------------------------------------------------

struct StatistikCase {
    const char* name;
    std::vector<Variant> werte;
    // The foot texts in column order; "-" stands for a statistic that is not available.
    QStringList fuss; // mean, standard deviation, coefficient of variation
};

class TabelleStatistik : public TabelleFixture, public ::testing::WithParamInterface<StatistikCase> {};

TEST_P(TabelleStatistik, FootReceivesTheStatisticsOfTheColumn) {
    const StatistikCase& c = GetParam();
    tab.setELSB(20.0f);
    // Statistics are switched on for column 0.
    tab.setELMW({1});
    tab.setELFORMAT({QStringLiteral("#0.00")});
    tab.TABELLE(kopf(1), 0);
    tab.TABELLE(clsTABELLE::Inhalt{c.werte}, 1);
    // The foot passes placeholder texts, which the statistics are expected to replace. The target
    // is cleared only after the content has been drawn, so that only the foot's texts are
    // compared.
    clsTABELLE::Inhalt fuss = inhalt({{Variant("a"), Variant("b"), Variant("c")}});
    target.reset();
    tab.TABELLE(fuss, 2);
    EXPECT_EQ(texts(), c.fuss) << c.name;
    // the caller's foot content holds the values
    EXPECT_EQ(fuss[0][0].type() == Variant::Type::String, c.fuss[0] == "-") << c.name;
    // Columns without statistics raise no dialog either.
    EXPECT_TRUE(dialogs.transcript().isEmpty()) << c.name;
}

// The sample deviation divides by n − 1. For "numeric text" the values are 2 and 4: mean 3, s =
// sqrt((4 + 16 − 2 · 9) / 1) = 1.41, v = 1.41 / 3 = 0.47. A single value gives s = 0 rather than a
// division by zero, and mean 0 leaves v undefined.
INSTANTIATE_TEST_SUITE_P(
    Cases, TabelleStatistik,
    ::testing::Values(
        // mean 5, s = sqrt((232 - 8 * 25) / 7) = 2.138, v = 0.428
        StatistikCase{"eight values",
                      {Variant(2.0), Variant(4.0), Variant(4.0), Variant(4.0), Variant(5.0), Variant(5.0),
                       Variant(7.0), Variant(9.0)},
                      {"5,00", "2,14", "0,43"}},
        StatistikCase{"one value", {Variant(3.0)}, {"3,00", "0,00", "0,00"}},
        StatistikCase{"equal values", {Variant(2.5), Variant(2.5)}, {"2,50", "0,00", "0,00"}},
        StatistikCase{"numeric text", {Variant("2"), Variant(4.0)}, {"3,00", "1,41", "0,47"}},
        StatistikCase{"a zero stops the column", {Variant(1.0), Variant(0.0), Variant(2.0)}, {"-", "-", "-"}},
        StatistikCase{"text stops the column", {Variant(1.0), Variant("x"), Variant(2.0)}, {"-", "-", "-"}},
        StatistikCase{"an empty cell stops the column", {Variant(1.0), Variant()}, {"-", "-", "-"}},
        StatistikCase{"no rows", {}, {"-", "-", "-"}},
        StatistikCase{"mean zero has no coefficient", {Variant(1.0), Variant(-1.0)}, {"0,00", "1,41", "-"}}),
    CaseName());

TEST_F(TabelleFixture, FootKeepsOtherCellsAndShortFootsTakeWhatFits) {
    tab.setELSB({20, 20});
    // Only column 0 gets statistics. Column 0 holds 1 and 3 (inner lists are columns), so its mean
    // is 2.
    tab.setELMW({1, 0});
    tab.setELFORMAT({QStringLiteral("#0.0"), QString()});
    tab.TABELLE(kopf(2), 0);
    tab.TABELLE(inhalt({{Variant(1.0), Variant(3.0)}, {Variant(5.0), Variant(7.0)}}), 1);
    ASSERT_TRUE(tab.statistik(0).has_value());
    EXPECT_DOUBLE_EQ(tab.statistik(0)->mittel.toDouble(), 2.0);
    EXPECT_FALSE(tab.statistik(1).has_value());
    // The foot has a single row per column, so only the mean is written into column 0 and column 1
    // keeps its "x".
    clsTABELLE::Inhalt fuss = inhalt({{Variant("Mittel")}, {Variant("x")}});
    target.reset();
    tab.TABELLE(fuss, 2);
    EXPECT_EQ(texts(), (QStringList{"2,0", "x"}));
    // The statistics write only into the cells the caller supplied; the foot column is not
    // extended.
    EXPECT_EQ(fuss[0].size(), 1u);
}

TEST_F(TabelleFixture, StatisticsCoverAllRowsNotOnlyTheScrolledWindow) {
    QWidget bild;
    QScrollBar balken(Qt::Vertical, &bild);
    // With a scroll bar bound, only a window of the rows is shown.
    tab.setEYBALKEN(&balken);
    tab.setELSB(20.0f);
    tab.setELMW({1});
    tab.TABELLE(kopf(1), 0);
    std::vector<Variant> werte;
    for (int i = 1; i <= 20; ++i)
        werte.emplace_back(double(i));
    tab.TABELLE(clsTABELLE::Inhalt{werte}, 1);
    // Even so, the mean is taken over all 20 values: (1 + 20) / 2 = 10.5.
    EXPECT_EQ(tab.ELZ() - tab.EEZ(), 3); // four rows on the screen
    ASSERT_TRUE(tab.statistik(0).has_value());
    EXPECT_DOUBLE_EQ(tab.statistik(0)->mittel.toDouble(), 10.5);
}

} // namespace
} // namespace talur::test
