/*
 * Checks KOMPRESSION, which builds a stress grid from σ_A to σ_max in N steps rounded to 4
 * decimals. On that grid it gives the first-loading natural and conventional strains (EPSN, EPSK)
 * and the reloading strain (EPSW), all counted from σ_A, plus void ratios anchored so that e = E0
 * at σ_0. Each test starts from typicalCompression, changes a few inputs and reads both the result
 * and the messages gathered by a CollectingMessageSink. The anchor kinds Grid, Law and None are
 * each covered. Without an anchor, the branch and failure-curve functions are run on the result to
 * show that they get no void ratios. Invalid input must raise a CurveError with a given number.
 */
#include "CurveTestData.h"
#include "curves/Compression.h"
#include "curves/CurveError.h"
#include "curves/CurveNumerics.h"

#include <cmath>
#include <ostream>
#include <gtest/gtest.h>

namespace talur {
namespace {

using test::typicalCompression;

// Uneven ranges and large N are included. For example, σ_A 0.0123 to σ_max 0.6 in 10 steps gives
// steps of 0.05877, which are not whole 4-decimal numbers.
TEST(KOMPRESSION, GridHasNPlusOnePointsFromStartToEnd) {
    const struct {
        float SIA, SIMAX;
        int16_t N;
    } cases[] = {{0.01f, 1.0f, 10},   {0.01f, 0.2f, 10},   {0.03f, 10.0f, 10},
                 {0.0123f, 0.6f, 10}, {0.01f, 0.2f, 1000}, {0.05f, 8.0f, 333}};
    for (const auto& c : cases) {
        auto in = typicalCompression();
        in.SIA = c.SIA;
        in.SIMAX = c.SIMAX;
        in.N = c.N;
        CollectingMessageSink sink;
        const auto r = KOMPRESSION(in, sink);
        ASSERT_EQ(r.SIG.size(), static_cast<std::size_t>(c.N) + 1);
        // Each endpoint must equal its input rounded to 4 decimals: rounded in double, then cast
        // to float.
        EXPECT_EQ(r.SIG.back(), static_cast<float>(std::round(c.SIMAX * 1e4) / 1e4)) << c.SIMAX;
        EXPECT_EQ(r.SIG.front(), static_cast<float>(std::round(c.SIA * 1e4) / 1e4)) << c.SIA;
        for (std::size_t i = 0; i < r.SIG.size(); ++i) {
            // Every point is its own 4-decimal rounding. Rounding can repeat a stress, so the
            // order check allows equal neighbours.
            ASSERT_EQ(r.SIG[i], static_cast<float>(std::round(r.SIG[i] * 1e4) / 1e4)) << "not at 4 decimals";
            if (i > 0) {
                ASSERT_GE(r.SIG[i], r.SIG[i - 1]);
            }
        }
        // Counted from σ_A.
        EXPECT_EQ(r.EPSN[0], 0.0f);
        // The three strains are all zero at the first point because they are counted from σ_A.
        EXPECT_EQ(r.EPSK[0], 0.0f);
        EXPECT_EQ(r.EPSW[0], 0.0f);
        // A valid grid raises no message.
        EXPECT_TRUE(sink.messages().empty());
    }
}

TEST(KOMPRESSION, ConstantStiffnessGivesLinearNaturalStrain) {
    // With both exponents 0 the stiffness is a everywhere: ε = (σ − σ_A) / a.
    auto in = typicalCompression();
    // Zero exponents make the first-loading stiffness A1 and the reloading stiffness A2 at every
    // stress.
    in.C1S = in.C1 = in.C2S = in.C2 = 0.0f;
    in.A1 = 4.0f;
    in.A2 = 40.0f;
    CollectingMessageSink sink;
    const auto r = KOMPRESSION(in, sink);
    for (std::size_t i = 0; i < r.SIG.size(); ++i) {
        // With the typical grid (0.01 to 1, N 100) each step is 0.0099, already at 4 decimals, so
        // this unrounded stress matches the grid point. At σ = 1: natural = 0.99 / 4 = 0.2475, and
        // EPSK = (1 − e^−0.2475) · 100 ≈ 21.93.
        const double sigma = in.SIA + i * ((in.SIMAX - in.SIA) / in.N);
        const double natural = (sigma - in.SIA) / in.A1;
        EXPECT_NEAR(r.EPSN[i], natural, 1e-6);
        EXPECT_NEAR(r.EPSK[i], (1.0 - std::exp(-natural)) * 100.0, 1e-4);
        EXPECT_NEAR(r.EPSW[i], (1.0 - std::exp(-(sigma - in.SIA) / in.A2)) * 100.0, 1e-4);
        // The void ratio falls from EPORA at σ_A by the conventional strain, taken as a fraction,
        // times (EPORA + 1).
        EXPECT_NEAR(r.EPOR[i], r.EPORA - r.EPSK[i] / 100.0 * (r.EPORA + 1.0), 1e-6);
    }
}

// The stiffness law checked on the computed curves, independently of how they are integrated:
// dσ/dε of the natural strain must equal a · (σ/σ_b)^c, with c by the side of σ_b.
struct LawCase {
    float C1S, C1, C2S, C2, SIBK;
};

// gtest uses this to print a failing case by its law inputs.
void PrintTo(const LawCase& c, std::ostream* os) {
    *os << "c'1 " << c.C1S << ", c1 " << c.C1 << ", c'2 " << c.C2S << ", c2 " << c.C2 << ", sigma_b " << c.SIBK;
}

class StiffnessLaw : public ::testing::TestWithParam<LawCase> {};

TEST_P(StiffnessLaw, SlopeOfNaturalStrainIsTheStiffness) {
    const LawCase c = GetParam();
    auto in = typicalCompression();
    in.C1S = c.C1S;
    in.C1 = c.C1;
    in.C2S = c.C2S;
    in.C2 = c.C2;
    in.SIBK = c.SIBK;
    // With N 1000, h = 0.99 / 1000 = 0.00099, fine enough for the 1e-3 tolerance.
    in.N = 1000;
    CollectingMessageSink sink;
    const auto r = KOMPRESSION(in, sink);
    const double h = (static_cast<double>(in.SIMAX) - in.SIA) / in.N;
    // The reloading natural strain is recovered from the conventional EPSW as −ln(1 − ε).
    auto reloadingNatural = [&](std::size_t i) { return -std::log(1.0 - r.EPSW[i] / 100.0); };
    auto stiffness = [&](double a, double cBelow, double cAbove, double sigma) {
        // At σ = σ_b exactly, the exponent below σ_b is used.
        return a * std::pow(sigma / c.SIBK, sigma > c.SIBK ? cAbove : cBelow);
    };
    int checked = 0;
    for (std::size_t i = 1; i + 1 < r.SIG.size(); ++i) {
        const double sigma = in.SIA + i * h;
        // Central differences: truncation error relative to the slope is c(c+1)/6 · (h/σ)², below 1.4e-4
        // for σ >= 0.05 (h/σ <= 0.02, |c| <= 1). The float values (relative error 6e-8 on strains below
        // 0.1) add at most 2e-4 where the difference is smallest. 1e-3 leaves room for both.
        if (sigma < 0.05 || (sigma - h <= c.SIBK && c.SIBK < sigma + h))
            continue; // too coarse near the start; the slope has a kink at σ_b
        // Central difference: the slope dσ/dε ≈ 2h / (ε[i+1] − ε[i−1]).
        const double first = 2 * h / (static_cast<double>(r.EPSN[i + 1]) - r.EPSN[i - 1]);
        EXPECT_NEAR(first / stiffness(in.A1, c.C1S, c.C1, sigma), 1.0, 1e-3) << "first loading at " << sigma;
        const double reload = 2 * h / (reloadingNatural(i + 1) - reloadingNatural(i - 1));
        EXPECT_NEAR(reload / stiffness(in.A2, c.C2S, c.C2, sigma), 1.0, 1e-3) << "reloading at " << sigma;
        ++checked;
    }
    // The interior points number 999. The points below 0.05 are i = 1 to 40 (0.01 + i · 0.00099 <
    // 0.05), and at most two more are skipped around σ_b. That leaves about 957.
    EXPECT_GT(checked, 900);
}

// In the cases with σ_b outside the grid, the large exponents 9 sit on the side the grid never
// reaches.
INSTANTIATE_TEST_SUITE_P(Exponents, StiffnessLaw,
                         ::testing::Values(LawCase{0.8f, 0.6f, 0.5f, 0.4f, 0.1f},   // power form both sides
                                           LawCase{1.0f, 0.6f, 0.5f, 1.0f, 0.1f},   // c'1 = 1, c2 = 1
                                           LawCase{0.5f, 1.0f, 1.0f, 0.3f, 0.1f},   // the reverse
                                           LawCase{0.0f, 0.9f, 0.2f, 0.0f, 0.5f},   // zero exponents
                                           LawCase{0.7f, 9.0f, 0.3f, 9.0f, 5.0f},   // σ_b above σ_max
                                           LawCase{9.0f, 0.6f, 9.0f, 0.5f, 0.001f}, // σ_b below σ_A
                                           LawCase{1.0f, 1.0f, 1.0f, 1.0f, 0.3f})); // logarithmic only

// σ_b = 5 lies above σ_max, so every stress uses the exponents below σ_b. σ_b = 0.005 lies below
// σ_A, so every stress uses the exponents above it.
TEST(KOMPRESSION, ReferenceStressOutsideTheRangeUsesOneSideOnly) {
    const struct {
        float SIBK;
        bool belowSideUsed;
    } cases[] = {{5.0f, true}, {0.005f, false}};
    for (const auto& c : cases) {
        auto in = typicalCompression();
        in.SIBK = c.SIBK;
        CollectingMessageSink sink;
        const auto base = KOMPRESSION(in, sink);
        auto other = in;
        if (c.belowSideUsed) { // the exponents above σ_b cannot matter
            other.C1 = 0.123f;
            other.C2 = 1.0f;
        } else {
            other.C1S = 0.123f;
            other.C2S = 1.0f;
        }
        // Changing only the exponents of the unused side must leave the curves bit for bit equal.
        const auto changed = KOMPRESSION(other, sink);
        EXPECT_EQ(base.EPSN, changed.EPSN);
        EXPECT_EQ(base.EPSW, changed.EPSW);
        EXPECT_EQ(base.EPOR, changed.EPOR);
        // The changed curves are still real: zero at σ_A and rising to σ_max.
        EXPECT_EQ(changed.EPSN[0], 0.0f);
        EXPECT_GT(changed.EPSN.back(), 0.0f);
    }
}

TEST(KOMPRESSION, VoidRatioIsAnchoredAtSigma0) {
    // Grid 0.01 .. 1 in steps of 0.01: grid stress k is 0.01 · (k + 1).
    const float stresses[] = {0.01f, 0.1f, 0.37f, 0.555f, 1.0f};
    for (const float sigma0 : stresses) {
        auto in = typicalCompression();
        // N 99 makes the step exactly 0.01, so both grid ends (0.01 and 1.0) are among the tested
        // σ_0 values.
        in.N = 99;
        in.SI0 = sigma0;
        CollectingMessageSink sink;
        const auto r = KOMPRESSION(in, sink);
        EXPECT_EQ(r.anchor, VoidRatioAnchor::Grid);
        // The grid interval holding σ_0 is found, and EPOR is interpolated linearly across it. The
        // result must give back E0.
        const auto j = curvemath::findInterval(r.SIG, sigma0);
        ASSERT_TRUE(j);
        const float eAtSigma0 = LININT(r.SIG[*j], r.SIG[*j + 1], sigma0, r.EPOR[*j], r.EPOR[*j + 1], sink);
        EXPECT_NEAR(eAtSigma0, in.E0, 2e-6) << sigma0;
        EXPECT_TRUE(sink.messages().empty());
    }
}

TEST(KOMPRESSION, Sigma0OnAGridStressTakesThatPointsStrain) {
    auto in = typicalCompression();
    in.N = 99;
    in.SI0 = 0.1f; // grid stress 9 ends interval 8
    CollectingMessageSink sink;
    const auto r = KOMPRESSION(in, sink);
    ASSERT_EQ(r.SIG[9], 0.1f);
    // ε0 is the conventional strain at grid point 9 as a fraction. EPORA solves E0 = EPORA − ε0 ·
    // (EPORA + 1), so EPORA = (E0 + ε0) / (1 − ε0).
    const float epsilon0 = static_cast<float>(r.EPSK[9] / 100.0);
    EXPECT_EQ(r.EPORA, static_cast<float>((in.E0 + static_cast<double>(epsilon0)) / (1.0 - epsilon0)));
    EXPECT_NEAR(r.EPOR[9], in.E0, 1e-6);
    // At σ_0 = σ_A the strain is 0, so EPORA is exactly E0.
    in.SI0 = in.SIA;
    EXPECT_EQ(KOMPRESSION(in, sink).EPORA, in.E0);
}

TEST(KOMPRESSION, Sigma0OffTheGridIsAnchoredOnTheLawAndReported) {
    // Constant stiffness: the law gives ε(σ_0) = (σ_0 − σ_A) / a also outside the grid.
    for (const float sigma0 : {0.005f, 2.0f}) {
        auto in = typicalCompression();
        in.C1S = in.C1 = 0.0f;
        in.SI0 = sigma0;
        CollectingMessageSink sink;
        const auto r = KOMPRESSION(in, sink);
        EXPECT_EQ(r.anchor, VoidRatioAnchor::Law);
        ASSERT_EQ(sink.messages().size(), 1u);
        EXPECT_EQ(sink.messages()[0].title, "Sigma 0");
        EXPECT_EQ(sink.messages()[0].text, "Sigma 0 (" + sink.formatNumber(sigma0) +
                                               ") liegt nicht im Bereich der Kurven (0.01 bis 1).\n"
                                               "Die Porenzahl e0 wird mit dem Stoffgesetz bei Sigma 0 verankert.");
        // The conventional strain at σ_0 from the constant-stiffness law. Falling from EPORA by it
        // must land on E0.
        const double strain = 1.0 - std::exp(-(sigma0 - in.SIA) / in.A1);
        EXPECT_NEAR(r.EPORA - strain * (r.EPORA + 1.0), in.E0, 1e-6) << sigma0;
    }
}

// Off the grid where the law cannot be evaluated: one message that says so, the strains all the same, and
// no void ratio anywhere (not at σ_A, not on the grid, not on a branch).
TEST(KOMPRESSION, Sigma0WhereTheLawCannotBeEvaluatedGivesNoVoidRatio) {
    // Each case pairs σ_0 with a law change under which the law cannot be evaluated at σ_0.
    const struct {
        const char* name;
        float SI0;
        void (*change)(CompressionInput&);
    } cases[] = {
        {"logarithm of zero", 0.0f, [](CompressionInput& in) { in.C1S = 1.0f; }},
        {"logarithm of a negative stress", -0.05f, [](CompressionInput& in) { in.C1S = 1.0f; }},
        {"zero to a negative power", 0.0f, [](CompressionInput& in) { in.C1S = 1.5f; }},
        {"negative stress to a broken power", -0.05f, [](CompressionInput& in) { in.C1S = 0.5f; }},
        {"natural strain beyond the float range", 1e13f, [](CompressionInput& in) { in.C1 = -2.0f; }},
        {"conventional strain overflows", 1e4f, [](CompressionInput& in) { in.C1 = 0.0f; }},
    };
    for (const auto& c : cases) {
        auto in = typicalCompression();
        c.change(in);
        CollectingMessageSink inside;
        // The reference uses the same changed law, so the strain comparisons below show that σ_0
        // only decides the void ratios.
        const auto reference = KOMPRESSION(in, inside); // σ_0 = 0.1 on the grid
        in.SI0 = c.SI0;
        CollectingMessageSink sink;
        const auto r = KOMPRESSION(in, sink);
        EXPECT_EQ(r.anchor, VoidRatioAnchor::None) << c.name;
        EXPECT_FALSE(r.hasVoidRatio()) << c.name;
        EXPECT_TRUE(r.EPOR.empty()) << c.name;
        // With no anchor, EPORA stays 0 and EPOR stays empty.
        EXPECT_EQ(r.EPORA, 0.0f) << c.name;
        EXPECT_EQ(r.EPSK, reference.EPSK) << c.name;
        EXPECT_EQ(r.EPSW, reference.EPSW) << c.name;
        ASSERT_EQ(sink.messages().size(), 1u) << c.name;
        EXPECT_EQ(sink.messages()[0].title, "Sigma 0");
        EXPECT_EQ(sink.messages()[0].icon, CurveIcon::Exclamation);
        EXPECT_EQ(sink.messages()[0].text, "Sigma 0 (" + sink.formatNumber(c.SI0) +
                                               ") liegt nicht im Bereich der Kurven (0.01 bis 1).\n"
                                               "Das Stoffgesetz ist bei Sigma 0 nicht auswertbar; die Porenzahlen "
                                               "und die Mohrschen Bruchkurven werden nicht berechnet.")
            << c.name;

        // An unloading branch from 0.5 is still built with the same strains as the anchored
        // reference, but it has no void ratios.
        const auto branch = ENTLASTUNG(r, 0.5f, StrainMeasure::Conventional, sink);
        ASSERT_TRUE(branch) << c.name;
        EXPECT_EQ(branch->strain, ENTLASTUNG(reference, 0.5f, StrainMeasure::Conventional, sink)->strain) << c.name;
        EXPECT_TRUE(branch->voidRatio.empty()) << c.name;
        MohrResult mohr;
        // Both failure-curve paths refuse a result without void ratios by throwing CurveError.
        EXPECT_THROW(BRUCHKURVEN(test::typicalMohr(), r, {0.5f}, mohr, sink), CurveError) << c.name;
        EXPECT_THROW(mohrGridCurves(test::typicalMohr(), r, mohr), CurveError) << c.name;
    }
}

TEST(KOMPRESSION, RepeatedGridStressesAtSigma0DivideByZeroOnce) {
    // Steps of 0.00002 round to repeated 4-decimal stresses: 0.01, 0.01, 0.01, 0.0101, ...
    auto in = typicalCompression();
    in.SIA = 0.01f;
    in.SIMAX = 0.0102f;
    in.N = 10;
    in.SI0 = 0.01f;
    CollectingMessageSink sink;
    // The first interval [0.01, 0.01] has zero width, so interpolating the strain at σ_0 divides
    // by zero. LININT reports this once, and a strain of 0 is used.
    const auto r = KOMPRESSION(in, sink);
    ASSERT_EQ(r.SIG[0], r.SIG[1]);
    ASSERT_EQ(sink.messages().size(), 1u);
    EXPECT_EQ(sink.messages()[0].text, "Division durch Null!");
    EXPECT_EQ(sink.messages()[0].title, "LININT");
    EXPECT_EQ(r.EPORA, in.E0); // a strain of 0 at σ_0
}

// Invalid ranges give a number and a detail text. Arithmetic failures give a number with an empty
// detail.
TEST(KOMPRESSION, RefusesARangeWithoutGridAndReportsArithmeticFailures) {
    const struct {
        const char* name;
        void (*change)(CompressionInput&);
        int number;
        const char* text;
    } cases[] = {
        {"end at start", [](CompressionInput& in) { in.SIMAX = in.SIA = 1.0f; }, 5,
         "Sigma max (1) muß größer als Sigma A (1) sein."},
        {"end below start", [](CompressionInput& in) { in.SIA = 2.0f; }, 5,
         "Sigma max (1) muß größer als Sigma A (2) sein."},
        {"no subdivision", [](CompressionInput& in) { in.N = 0; }, 5,
         "Die Anzahl der Unterteilungen N (0) muß mindestens 1 sein."},
        {"negative subdivisions", [](CompressionInput& in) { in.N = -4; }, 5,
         "Die Anzahl der Unterteilungen N (-4) muß mindestens 1 sein."},
        // Arithmetic failures carry only their number; the program shows its standard description.
        {"zero stiffness", [](CompressionInput& in) { in.A1 = 0.0f; }, 11, ""},
        {"logarithm of zero", [](CompressionInput& in) { in.SIA = 0.0f; in.C1S = 1.0f; }, 5, ""},
        {"zero reference stress", [](CompressionInput& in) { in.SIBK = 0.0f; in.C2S = in.C2 = 1.0f; }, 11, ""},
        {"zero to a negative power", [](CompressionInput& in) { in.SIA = 0.0f; in.C2S = 1.5f; }, 11, ""},
    };
    for (const auto& c : cases) {
        auto in = typicalCompression();
        c.change(in);
        CollectingMessageSink sink;
        try {
            KOMPRESSION(in, sink);
            // Reached only if KOMPRESSION returns instead of throwing.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const CurveError& e) {
            // The number and the detail are both checked exactly. An empty expected text means the
            // detail must be empty too.
            EXPECT_EQ(e.number(), c.number) << c.name;
            EXPECT_EQ(e.detail(), c.text) << c.name;
        }
    }
}

} // namespace
} // namespace talur
