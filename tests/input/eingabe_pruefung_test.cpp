// The input form's checks without a window: the number check, the identifier, the subdivisions, the two
// Coulomb stresses, the preloading stresses and the lengths that storing refuses.
#include "input/EingabePruefung.h"
#include "input/FlxFixture.h"

using namespace talur;

namespace {

// Message prefixes the tests compare against. A limits message is this first line followed by a
// line "Minimum: …, Maximum: …", so table cases compare only the first line and the full texts are
// checked once each.
const QString kLimitsDe = QStringLiteral("Zahlenwert außerhalb der vorgegeben Schranken:");
const QString kLimitsEn = QStringLiteral("Numeric value out of preset limits:");
const QString kNotNumericDe = QStringLiteral("Eingegeber Wert ist kein gültiges Zahlenformat!");
const QString kNotIntegerDe = QStringLiteral("Eingegeber Wert ist keine ganze Zahl!");
const QString kNotIntegerEn = QStringLiteral("Type of value is not an integer!");

// The first line of a message ("" for none).
QString firstLine(const std::optional<Meldung>& m) {
    // QString::section with start and end 0 returns the text up to the first newline, or the whole
    // text if there is none. An absent message gives an empty string, so accepted cases compare
    // equal to "".
    return m ? m->text.section(QLatin1Char('\n'), 0, 0) : QString();
}

} // namespace

// Under the German locale the comma is the decimal separator, so "100,5" parses as a number but
// not a whole one, while "100.5" fails to parse at all. Empty and blank input are accepted, and
// surrounding spaces around a valid number are tolerated.
TEST(EingabePruefung, SubdivisionsAreWholeNumbersFromTenToAThousand) {
    test::LocaleScope de("de");
    const struct {
        const char* text;
        const char* first; // first line of the message, "" when accepted
    } cases[] = {
        {"10", ""},
        {"1000", ""},
        {" 100 ", ""},
        {"", ""},
        {"   ", ""},
        {"9", "Zahlenwert außerhalb der vorgegeben Schranken:"},
        {"1001", "Zahlenwert außerhalb der vorgegeben Schranken:"},
        {"-5", "Zahlenwert außerhalb der vorgegeben Schranken:"},
        {"100,5", "Eingegeber Wert ist keine ganze Zahl!"},
        {"100.5", "Eingegeber Wert ist kein gültiges Zahlenformat!"}, // a point is no decimal separator here
        {"abc", "Eingegeber Wert ist kein gültiges Zahlenformat!"},
    };
    for (const auto& c : cases) {
        // Tags any failure with the input text, so the failing row of the table can be identified.
        SCOPED_TRACE(c.text);
        const auto m = eingabe::unterteilungenPruefung(QString::fromUtf8(c.text), 3);
        EXPECT_EQ(firstLine(m), QString::fromUtf8(c.first));
        // Only a refused value yields a message, and for subdivisions it carries no icon and just
        // an OK button.
        if (m) {
            EXPECT_EQ(m->title, QStringLiteral("Unterteilungen"));
            EXPECT_EQ(m->icon, MsgIcon::None);
            EXPECT_EQ(m->buttons, MsgButtons::Ok);
        }
    }
    // Worked case: 9 lies below the lower bound 10, so the full text is the limits line plus
    // "\nMinimum: 10, Maximum: 1000".
    EXPECT_EQ(eingabe::unterteilungenPruefung(QStringLiteral("9"), 3)->text,
              kLimitsDe + QStringLiteral("\nMinimum: 10, Maximum: 1000"));
}

// With the English locale the point is the separator, so "100.5" gets past parsing and is refused
// only as a non-integer. Limits are printed with points, as in "0.01".
TEST(EingabePruefung, EnglishMessagesWithThePointAsSeparator) {
    test::LocaleScope en("en");
    EXPECT_EQ(eingabe::unterteilungenPruefung(QStringLiteral("100.5"), 1)->text, kNotIntegerEn);
    EXPECT_EQ(eingabe::unterteilungenPruefung(QStringLiteral("x"), 1)->text,
              QStringLiteral("Type of value is not numeric!"));
    EXPECT_EQ(eingabe::spannungsPruefung(QStringLiteral("0.005"), QStringLiteral("0.01"),
                                         QStringLiteral("0.8"), QStringLiteral("Sigma 1"), 1)
                  ->text,
              kLimitsEn + QStringLiteral("\nMinimum: 0.01, Maximum: 0.8"));
    // Two spaces count as a missing name rather than a present one. Unlike subdivision messages,
    // this message has the exclamation icon and its own title.
    const auto blank = eingabe::kennungPruefung(QStringLiteral("  "), 1);
    ASSERT_TRUE(blank);
    EXPECT_EQ(blank->text, QStringLiteral("File name is missing!"));
    EXPECT_EQ(blank->title, QStringLiteral("Data error"));
    EXPECT_EQ(blank->icon, MsgIcon::Exclamation);
    // "31.13.2024" is refused with the date-or-time message rather than a numeric one.
    EXPECT_EQ(
        eingabe::ZAHLPRUEFUNG(QStringLiteral("31.13.2024"), 0, 1, false, true, QStringLiteral("T"), 1)->text,
        QStringLiteral("Type of value is neither date nor time!"));
}

// Both bounds are inclusive. An empty stress is accepted. Equal bounds of 0,2 still refuse 0,3.
// When the start bound is empty or not a number, only the upper bound applies, so 0,001 passes but
// 2 fails against 1.
TEST(EingabePruefung, CoulombStressesLieBetweenTheStartAndTheEndOfTheCurvesBoundsIncluded) {
    test::LocaleScope de("de");
    const struct {
        const char* text;
        const char* sia;
        const char* simax;
        bool accepted;
    } cases[] = {
        {"0,01", "0,01", "1", true}, // = SIA
        {"1", "0,01", "1", true},    // = SIMAX
        {"0,5", "0,01", "1", true},
        {"0,009", "0,01", "1", false},
        {"1,001", "0,01", "1", false},
        {"", "0,01", "1", true}, // empty SI1
        {"0,3", "0,2", "0,2", false},
        // SIA no number at the moment: only the upper bound holds.
        {"0,001", "", "1", true},
        {"0,001", "abc", "1", true},
        {"2", "", "1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + c.sia + ".." + c.simax);
        const auto m = eingabe::spannungsPruefung(QString::fromUtf8(c.text), QString::fromUtf8(c.sia),
                                                  QString::fromUtf8(c.simax), QStringLiteral("Sigma 2"), 3);
        // !m is true exactly when the value passed, so it compares directly with the expected
        // outcome.
        EXPECT_EQ(!m, c.accepted);
        if (m) {
            EXPECT_EQ(m->title, QStringLiteral("Sigma 2"));
            EXPECT_TRUE(m->text.startsWith(kLimitsDe));
        }
    }
    // German formatting keeps commas in the bounds: 0,005 is below 0,01, which yields "Minimum:
    // 0,01, Maximum: 0,8".
    EXPECT_EQ(eingabe::spannungsPruefung(QStringLiteral("0,005"), QStringLiteral("0,01"),
                                         QStringLiteral("0,8"), QStringLiteral("Sigma 1"), 3)
                  ->text,
              kLimitsDe + QStringLiteral("\nMinimum: 0,01, Maximum: 0,8"));
}

// The first entry is the header and is skipped. Traced rows: 0 holds 0,01, equal to the start, and
// warns. 1 holds 1,00, equal to the end, and passes. 2 is empty and passes. 3 holds 1,01, beyond
// the end, and warns. 4 holds 0,50 and passes. That gives exactly two warnings.
TEST(EingabePruefung, PreloadingStressesWarnAtTheStartAndBeyondTheEndInGermanOnly) {
    test::LocaleScope de("de");
    // Grid column 1: the header row, then rows Nr. 0, 1, 2, 3, 4.
    const QStringList spalte{QStringLiteral("{g,1}s{t,1}v"), QStringLiteral("0,01"),
                             QStringLiteral("1,00"),         QStringLiteral(""),
                             QStringLiteral("1,01"),         QStringLiteral("0,50")};
    const QList<Meldung> warnings =
        eingabe::vorbelastungsPruefung(spalte, QStringLiteral("0,01"), QStringLiteral("1"));
    ASSERT_EQ(warnings.size(), 2);
    EXPECT_EQ(warnings[0].text,
              QStringLiteral("Zahlenwert in Zeile Nr. 0 muß größer sein, als der Beginn der Kurven "
                             "(0,01)\nund kleiner als 1"));
    // These warnings carry the title "SIV" and the exclamation icon, unlike the caller-titled
    // Coulomb messages.
    EXPECT_EQ(warnings[0].title, QStringLiteral("SIV"));
    EXPECT_EQ(warnings[0].icon, MsgIcon::Exclamation);
    EXPECT_TRUE(warnings[1].text.startsWith(QStringLiteral("Zahlenwert in Zeile Nr. 3 ")));
    // Without a numeric start of the curves nothing is checked.
    EXPECT_TRUE(eingabe::vorbelastungsPruefung(spalte, QStringLiteral(""), QStringLiteral("1")).isEmpty());
}

// Lengths count characters, not UTF-8 bytes, so eight umlauts fit. The limits are 8 for the
// identifier and 50 for the comment, and one more character is refused.
TEST(EingabePruefung, IdentifierAndCommentMustFitTheirColumns) {
    const QString comment50(50, QLatin1Char('k'));
    const struct {
        QString ken;
        QString kom;
        bool accepted;
    } cases[] = {
        {QStringLiteral("ABCDEFGH"), comment50, true},
        {QStringLiteral("ÄÖÜßäöüé"), QString(), true}, // characters, not bytes
        {QStringLiteral("ABCDEFGHI"), QString(), false},
        {QStringLiteral("A"), comment50 + QLatin1Char('x'), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ken.toStdString());
        const auto m = eingabe::laengenPruefung(c.ken, c.kom, QStringLiteral("OK"), 3);
        EXPECT_EQ(!m, c.accepted);
        if (m) {
            EXPECT_EQ(m->title, QStringLiteral("OK"));
            EXPECT_EQ(m->icon, MsgIcon::Exclamation);
        }
    }
    // With no locale scope in this test, the last argument alone changes the language: 3 gives the
    // German text here, 1 the English below.
    EXPECT_EQ(eingabe::laengenPruefung(QStringLiteral("ABCDEFGHI"), {}, QStringLiteral("OK"), 3)->text,
              QStringLiteral(
                  "Die Datensatzkennzeichnung ABCDEFGHI ist zu lang: höchstens 8 Zeichen sind erlaubt!"));
    // The English text reports the actual length, 51, next to the allowed 50.
    EXPECT_EQ(
        eingabe::laengenPruefung(QStringLiteral("A"), comment50 + QLatin1Char('x'), QStringLiteral("OK"), 1)
            ->text,
        QStringLiteral("The comment is too long (51 characters): at most 50 characters are allowed!"));
}
