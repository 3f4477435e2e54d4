// The oedometer evaluation: indices and preconsolidation stresses of points on a bilinear e–log σ′ line with
// a known break, the constrained moduli against a table worked by hand and against the curve model, the
// void ratios on the curves' own anchor, and what each method refuses.
#include "curves/OedometerEvaluation.h"
#include "curves/OedometerTestData.h"

#include <gtest/gtest.h>

#include <cmath>

namespace talur {
namespace {

using test::BilinearTest;

std::vector<std::size_t> range(std::size_t from, std::size_t to) {
    std::vector<std::size_t> rows;
    for (std::size_t r = from; r < to; ++r)
        rows.push_back(r);
    return rows;
}

BilinearTest bilinear() {
    BilinearTest t;
    t.eStart = test::anchoredStart(test::knownParameters());
    return t;
}

// Stored floats carry about 7 digits; the indices are slopes over a few tenths of a decade of such values.
TEST(OedometerEvaluation, BilinearLineGivesItsIndices) {
    const BilinearTest t = bilinear();
    const OedometerEvaluation r = evaluateOedometer(test::knownParameters(), {0.0f}, t.points());
    ASSERT_TRUE(r.compressionIndex.value) << r.compressionIndex.reason;
    EXPECT_NEAR(*r.compressionIndex.value, t.Cc, 1e-6);
    EXPECT_EQ(r.compressionIndex.rows, range(9, 12));
    ASSERT_TRUE(r.swellingIndex.value) << r.swellingIndex.reason;
    EXPECT_NEAR(*r.swellingIndex.value, t.Cs, 1e-6);
    EXPECT_EQ(r.swellingIndex.rows, range(11, 16)); // the turning point and the four unloading points
    EXPECT_TRUE(r.preloading.empty());
}

// With a point on the break the constructions are exact up to the stored floats (1e-6 relative):
// Casagrande's bisector starts at the break, which lies on the virgin line; the work W–σ′ of a line
// straight in log σ′ is straight in σ′, so both work lines are exact. Pacheco Silva's construction has a
// known bias on a bilinear line whose first part is not flat: log σ′p = log σ′b − (Cr/Cc)² · log(σ′b/σ′1).
TEST(OedometerEvaluation, BilinearLineWithAPointOnTheBreak) {
    const BilinearTest t = bilinear();
    const OedometerEvaluation r = evaluateOedometer(test::knownParameters(), {0.0f}, t.points());
    const double sb = t.sigmaBreak();
    ASSERT_TRUE(r.casagrande.value) << r.casagrande.reason;
    EXPECT_NEAR(*r.casagrande.value / sb, 1.0, 1e-6);
    EXPECT_EQ(r.casagrande.rows, (std::vector<std::size_t>{4, 5, 6, 9, 10, 11}));
    // The drawn construction: the break, the mean of the two slopes (equal steps in log σ′ on either side),
    // the half angle of that tangent and the virgin line.
    ASSERT_TRUE(r.casagrandeGeometry);
    const CasagrandeGeometry& g = *r.casagrandeGeometry;
    EXPECT_NEAR(g.logSigma, std::log10(sb), 1e-6);
    EXPECT_NEAR(g.voidRatio, t.voidRatio(sb), 1e-6);
    const double tangent = -(t.Cr + t.Cc) / 2.0;
    EXPECT_NEAR(g.tangentSlope, tangent, 1e-5);
    EXPECT_NEAR(std::atan(g.bisectorSlope), std::atan(tangent) / 2.0, 1e-5);
    EXPECT_NEAR(g.virgin.slope, -t.Cc, 1e-6);
    EXPECT_NEAR(g.virgin.at(std::log10(sb)), t.voidRatio(sb), 1e-6);

    ASSERT_TRUE(r.pachecoSilva.value) << r.pachecoSilva.reason;
    const double bias = (t.Cr / t.Cc) * (t.Cr / t.Cc) * std::log10(sb / t.sigma0);
    EXPECT_NEAR(std::log10(*r.pachecoSilva.value), std::log10(sb) - bias, 1e-6);

    ASSERT_TRUE(r.becker.value) << r.becker.reason;
    EXPECT_NEAR(*r.becker.value / sb, 1.0, 1e-6);
    EXPECT_EQ(r.becker.rows, range(0, 12));
}

// Between points the curve is known only at them: each σ′p lies within one stress step (the ratio of
// consecutive stresses) of the break.
TEST(OedometerEvaluation, BreakBetweenPointsWithinOneStep) {
    for (const double offset : {0.25, 0.5, 0.75}) {
        SCOPED_TRACE(offset);
        BilinearTest t = bilinear();
        t.breakStep = 5 + offset;
        const OedometerEvaluation r = evaluateOedometer(test::knownParameters(), {0.0f}, t.points());
        const double sb = t.sigmaBreak();
        for (const EvaluatedValue* v : {&r.casagrande, &r.pachecoSilva, &r.becker}) {
            ASSERT_TRUE(v->value) << v->reason;
            EXPECT_GT(*v->value, sb / t.ratio);
            EXPECT_LT(*v->value, sb * t.ratio);
        }
        EXPECT_NEAR(*r.compressionIndex.value, t.Cc, 1e-6);
    }
}

// On the bilinear line the bend lies on the virgin line, so any line through it would meet the virgin line
// there. Here the sharpest bend lies before a middle part and off the virgin line, so the answer depends on
// the tangent, the bisector and the intersection: with equal steps in log σ′ the tangent of the parabola
// through the bend and its neighbours is the mean of the two slopes, and the rest is worked by hand below.
// The points are stored floats: 1e-5 in log σ′.
TEST(OedometerEvaluation, CasagrandeBisectorFromABendOffTheVirginLine) {
    const double eStart = test::anchoredStart(test::knownParameters());
    const double sigma0 = 0.02, ratio = 1.5, h = std::log10(ratio);
    const double slopes[] = {-0.02, -0.25, -0.4}; // de/dlog σ′ before step 4, to step 7, after it
    const auto voidRatio = [&](double x) {
        const double x1 = 4 * h, x2 = 7 * h;
        if (x <= x1)
            return eStart + slopes[0] * x;
        if (x <= x2)
            return eStart + slopes[0] * x1 + slopes[1] * (x - x1);
        return eStart + slopes[0] * x1 + slopes[1] * (x2 - x1) + slopes[2] * (x - x2);
    };
    std::vector<OedometerPoint> points;
    for (int i = 0; i < 12; ++i) {
        const float stored = static_cast<float>(sigma0 * std::pow(ratio, i));
        const double e = voidRatio(std::log10(stored / sigma0));
        points.push_back({stored, static_cast<float>((eStart - e) / (1.0 + eStart) * 100.0), 0});
    }
    const OedometerEvaluation r = evaluateOedometer(test::knownParameters(), {0.0f}, points);
    ASSERT_TRUE(r.casagrande.value) << r.casagrande.reason;
    EXPECT_EQ(r.casagrande.rows, (std::vector<std::size_t>{3, 4, 5, 9, 10, 11}));

    const double xk = 4 * h, ek = voidRatio(xk);
    const double tangent = (slopes[0] + slopes[1]) / 2.0;
    const double bisector = tangent / (1.0 + std::sqrt(1.0 + tangent * tangent));
    const double xv = 11 * h, ev = voidRatio(xv); // a point of the virgin line
    // ek + bisector·(x − xk) = ev + slopes[2]·(x − xv)
    const double x = (ev - ek - slopes[2] * xv + bisector * xk) / (bisector - slopes[2]);
    EXPECT_NEAR(std::log10(*r.casagrande.value / sigma0), x, 1e-5);
    EXPECT_GT(x, xk + h); // well away from the bend: a construction that stopped at the bend fails
    EXPECT_LT(x, 7 * h);
}

// The measured table worked by hand: E_s = Δσ′ / Δε with ε as a fraction.
TEST(OedometerEvaluation, ConstrainedModulusPerStep) {
    const std::vector<OedometerPoint> points{{0.05f, 0.5f, 0}, {0.1f, 1.0f, 0}, {0.2f, 1.6f, 0}, {0.1f, 1.5f, 1},
                                             {0.2f, 1.58f, 1}, {0.4f, 2.4f, 0}, {0.4f, 2.5f, 0}};
    const struct {
        StepKind kind;
        double modulus; // 0: none
        const char* reason;
    } expected[] = {{StepKind::FirstLoading, 0.05 / 0.005, ""}, {StepKind::FirstLoading, 0.1 / 0.006, ""},
                    {StepKind::Unloading, 0.1 / 0.001, ""},      {StepKind::Reloading, 0.1 / 0.0008, ""},
                    {StepKind::FirstLoading, 0.2 / 0.0082, ""},  {StepKind::FirstLoading, 0, "the stress does not change"}};
    const std::vector<ModulusStep> steps = constrainedModuli(points, test::knownParameters());
    ASSERT_EQ(steps.size(), std::size(expected));
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(steps[i].kind, expected[i].kind);
        EXPECT_EQ(steps[i].fromRow, i);
        EXPECT_EQ(steps[i].toRow, i + 1);
        if (expected[i].modulus == 0) {
            EXPECT_FALSE(steps[i].measured.value);
            EXPECT_EQ(steps[i].measured.reason, expected[i].reason);
            EXPECT_FALSE(steps[i].law.value);
        } else {
            ASSERT_TRUE(steps[i].measured.value);
            // The stored strains are floats: 1e-5 relative.
            EXPECT_NEAR(*steps[i].measured.value / expected[i].modulus, 1.0, 1e-5);
            EXPECT_TRUE(steps[i].law.value) << steps[i].law.reason;
        }
    }
}

// The law's strain, natural from σ_b and conventional from σ_A, worked out here in double precision.
double lawPercent(const CompressionInput& in, double sigma, bool firstLoading) {
    const auto natural = [&](double s) {
        const double a = firstLoading ? in.A1 : in.A2;
        const double c = s > in.SIBK ? (firstLoading ? in.C1 : in.C2) : (firstLoading ? in.C1S : in.C2S);
        return std::pow(in.SIBK, c) / ((1.0 - c) * a) * (std::pow(s, 1.0 - c) - std::pow(in.SIBK, 1.0 - c));
    };
    return (1.0 - std::exp(-(natural(sigma) - natural(in.SIA)))) * 100.0;
}

// The law's secant modulus is the curve model's: first loading on its first-loading strain, the others on
// its unloading/reloading strain (a branch is that curve shifted). The model keeps strains as floats, and a
// step's strain is a difference of two of them: 1e-4 relative.
TEST(OedometerEvaluation, LawModulusIsTheCurveModels) {
    const CompressionInput in = test::knownParameters();
    const std::vector<OedometerPoint> points{{0.05f, 1.0f, 0}, {0.3f, 5.0f, 0}, {0.6f, 8.0f, 0}, {0.15f, 7.0f, 1},
                                             {0.45f, 7.5f, 1}, {0.005f, 6.0f, 1}};
    const std::vector<ModulusStep> steps = constrainedModuli(points, in);
    ASSERT_EQ(steps.size(), 5u);
    for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
        SCOPED_TRACE(i);
        const bool first = steps[i].kind == StepKind::FirstLoading;
        const double s0 = points[i].sig, s1 = points[i + 1].sig;
        const double expected = (s1 - s0) / ((lawPercent(in, s1, first) - lawPercent(in, s0, first)) / 100.0);
        ASSERT_TRUE(steps[i].law.value) << steps[i].law.reason;
        EXPECT_NEAR(*steps[i].law.value / expected, 1.0, 1e-4);
    }
    // Below σ_A the curves have no strain.
    EXPECT_FALSE(steps[4].law.value);
    EXPECT_EQ(steps[4].law.reason, "the stress lies below the start of the curves (Sigma A)");
    EXPECT_TRUE(steps[4].measured.value);
}

// Points on the model's own first-loading curve get its void ratios (the same anchor at σ0) and the law's
// moduli as measured ones.
TEST(OedometerEvaluation, PointsOnTheModelCurveShareItsAnchor) {
    const CompressionInput in = test::knownParameters();
    CollectingMessageSink sink;
    const CompressionResult curves = KOMPRESSION(in, sink);
    std::vector<OedometerPoint> points;
    for (std::size_t i = 5; i < curves.SIG.size(); i += 10)
        points.push_back({curves.SIG[i], curves.EPSK[i], 0});
    const OedometerEvaluation r = evaluateOedometer(in, {0.2f, 0.5f}, points);
    ASSERT_EQ(r.voidRatio.size(), points.size());
    for (std::size_t k = 0; k < points.size(); ++k)
        EXPECT_NEAR(*r.voidRatio[k], curves.EPOR[5 + 10 * k], 1e-6);
    for (const ModulusStep& s : r.moduli)
        EXPECT_NEAR(*s.measured.value / *s.law.value, 1.0, 1e-4);
    EXPECT_EQ(r.preloading, (std::vector<float>{0.2f, 0.5f}));
}

// What the points do not allow, method by method ("" where the method gives a value).
TEST(OedometerEvaluation, RefusesWhatThePointsDoNotAllow) {
    const std::string noE0 = "no void ratios: the record gives no void ratio e0 (E0 = 0)";
    const std::string fewVirgin = "too few first-loading points for the virgin line: 3 needed, 2 found";
    const std::string flat = "no virgin line: the void ratio does not fall over the last 3 first-loading points";
    const struct {
        const char* name;
        BilinearTest data;
        bool withE0;
        int virginPoints;
        std::string cc, cs, casagrande, pachecoSilva, becker;
    } cases[] = {
        {"too few points", [] { auto t = bilinear(); t.loading = 2; t.unloading = 1; return t; }(), true, 3, fewVirgin,
         "too few unloading points for the swelling index: 2 needed, 1 found", fewVirgin, fewVirgin,
         "too few first-loading points for two work lines: 4 needed, 2 found"},
        {"no e0", bilinear(), false, 3, noE0, noE0, noE0, noE0, ""},
        {"no virgin line", [] { auto t = bilinear(); t.Cc = 0.0; return t; }(), true, 3, flat, "", flat, flat,
         "no yield: the work does not rise faster after any point than before it"},
        {"no curvature", [] { auto t = bilinear(); t.Cr = t.Cc; return t; }(), true, 3, "", "",
         "no curvature: the first-loading curve does not bend towards a steeper line", "",
         "no yield: the work does not rise faster after any point than before it"},
        {"no unloading", [] { auto t = bilinear(); t.unloading = 0; return t; }(), true, 3, "",
         "no unloading branch: no unloading/reloading point lies below the one before it", "", "", ""},
        {"virgin line of one point", bilinear(), true, 1, "the virgin line needs at least 2 points (asked for 1)", "",
         "the virgin line needs at least 2 points (asked for 1)", "the virgin line needs at least 2 points (asked for 1)",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CompressionInput record = test::knownParameters();
        if (!c.withE0)
            record.E0 = 0.0f;
        EvaluationOptions options;
        options.virginPoints = c.virginPoints;
        const OedometerEvaluation r = evaluateOedometer(record, {0.0f}, c.data.points(), options);
        const std::pair<const EvaluatedValue*, const std::string*> checks[] = {
            {&r.compressionIndex, &c.cc}, {&r.swellingIndex, &c.cs}, {&r.casagrande, &c.casagrande},
            {&r.pachecoSilva, &c.pachecoSilva}, {&r.becker, &c.becker}};
        for (const auto& [value, reason] : checks) {
            EXPECT_EQ(value->reason, *reason);
            EXPECT_EQ(value->value.has_value(), reason->empty());
            if (!value->value) {
                EXPECT_TRUE(value->rows.empty());
            }
        }
    }
}

} // namespace
} // namespace talur
