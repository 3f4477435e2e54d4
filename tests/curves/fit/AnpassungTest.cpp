#include "curves/fit/Anpassung.h"
#include "curves/fit/FitTestData.h"

#include <gtest/gtest.h>

namespace talur {
namespace {

using test::generatedPoints;
using test::knownParameters;

// The record the fit starts from: the known law moved well away, σ_b and the range untouched.
CompressionInput startingRecord() {
    CompressionInput in = knownParameters();
    in.A1 = 10.0f;
    in.C1S = 0.3f;
    in.C1 = 0.9f;
    in.A2 = 100.0f;
    in.C2S = 0.8f;
    in.C2 = 0.8f;
    return in;
}

struct Expected {
    const char* name;
    float CompressionInput::*field;
    FittedValue BranchFit::*value;
    bool unloading;
};

const Expected kParameters[] = {
    {"a1", &CompressionInput::A1, &BranchFit::a, false},   {"c'1", &CompressionInput::C1S, &BranchFit::cS, false},
    {"c1", &CompressionInput::C1, &BranchFit::c, false},   {"a2", &CompressionInput::A2, &BranchFit::a, true},
    {"c'2", &CompressionInput::C2S, &BranchFit::cS, true}, {"c2", &CompressionInput::C2, &BranchFit::c, true},
};

TEST(Anpassung, NoiseFreePointsGiveTheLawBack) {
    const CompressionInput truth = knownParameters();
    const FitResult r = fitParameters(startingRecord(), generatedPoints(truth, 20, 16));
    ASSERT_TRUE(r.ok()) << fitErrorText(r.error, false);
    for (const Expected& e : kParameters) {
        const float want = truth.*e.field;
        EXPECT_NEAR(r.parameters.*e.field, want, 1e-4 * want) << e.name;
        const BranchFit& branch = e.unloading ? r.unloading : r.firstLoading;
        EXPECT_TRUE((branch.*e.value).fitted) << e.name;
        EXPECT_FLOAT_EQ((branch.*e.value).value, r.parameters.*e.field) << e.name;
    }
    EXPECT_LT(r.firstLoading.rms, 1e-4);
    EXPECT_LT(r.unloading.rms, 1e-4);
    EXPECT_EQ(r.firstLoading.points, 20);
    EXPECT_EQ(r.unloading.points, 16);
    // σ_b, σ_0, e_0 and the range stay the record's.
    EXPECT_EQ(r.parameters.SIBK, truth.SIBK);
    EXPECT_EQ(r.parameters.SIA, truth.SIA);
    EXPECT_EQ(r.parameters.SIMAX, truth.SIMAX);
    EXPECT_EQ(r.parameters.E0, truth.E0);
    EXPECT_EQ(r.parameters.N, truth.N);
}

// With 0.05 % strain noise the estimates scatter by their standard errors: each lies within four of them
// of the truth (one in ~16000 by chance, and the seeds are fixed), the standard errors are small enough
// for that to mean something (a quarter of the value: c'2 is the weakest, unloading below σ_b moves the
// strain by a few tenths of a percent only), and the residual is the noise itself.
TEST(Anpassung, NoisyPointsGiveTheLawBackWithinTheirStandardErrors) {
    const CompressionInput truth = knownParameters();
    for (uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        const FitResult r = fitParameters(startingRecord(), generatedPoints(truth, 120, 80, 0.05, seed));
        ASSERT_TRUE(r.ok()) << fitErrorText(r.error, false);
        for (const Expected& e : kParameters) {
            const BranchFit& branch = e.unloading ? r.unloading : r.firstLoading;
            const FittedValue& v = branch.*e.value;
            ASSERT_TRUE(v.standardError.has_value()) << e.name;
            const double se = *v.standardError;
            EXPECT_GT(se, 0.0) << e.name;
            EXPECT_LT(se, 0.25 * (truth.*e.field)) << e.name;
            EXPECT_NEAR(v.value, truth.*e.field, 4.0 * se) << e.name;
        }
        EXPECT_NEAR(r.firstLoading.rms, 0.05, 0.015);
        EXPECT_NEAR(r.unloading.rms, 0.05, 0.015);
    }
}

TEST(Anpassung, FirstLoadingOnlyLeavesTheUnloadingLawAlone) {
    const CompressionInput record = startingRecord();
    std::vector<MeasuredPoint> loading;
    for (const MeasuredPoint& p : generatedPoints(knownParameters(), 20, 16))
        if (p.ast == 0)
            loading.push_back(p);
    const FitResult r = fitParameters(record, loading);
    ASSERT_TRUE(r.ok()) << fitErrorText(r.error, false);
    EXPECT_NEAR(r.parameters.A1, knownParameters().A1, 1e-3);
    EXPECT_EQ(r.parameters.A2, record.A2);
    EXPECT_EQ(r.parameters.C2S, record.C2S);
    EXPECT_EQ(r.parameters.C2, record.C2);
    EXPECT_FALSE(r.unloading.fitted);
    EXPECT_EQ(r.unloading.points, 0);
}

// Unloading rows alone: each is tied to the largest stress of the rows before it, the first row of a loop
// (nothing larger before it) is left out, and first loading stays the record's.
TEST(Anpassung, UnloadingRowsAloneMeetTheRecordsFirstLoading) {
    const CompressionInput truth = knownParameters();
    CompressionInput record = truth;
    record.A2 = 100.0f;
    record.C2S = 0.8f;
    record.C2 = 0.8f;
    std::vector<MeasuredPoint> points{{0.4f, static_cast<float>(modelStrain(truth, 0.4, 0, 0.0)), 1}};
    for (double s : test::geometric(0.3, 0.012, 10))
        points.push_back({static_cast<float>(s), static_cast<float>(modelStrain(truth, s, 1, 0.4)), 1});
    const FitResult r = fitParameters(record, points);
    ASSERT_TRUE(r.ok()) << fitErrorText(r.error, false);
    EXPECT_EQ(r.unloading.points, 10);
    EXPECT_EQ(r.unloading.leftOut, 1);
    EXPECT_NEAR(r.parameters.A2, truth.A2, 1e-3 * truth.A2);
    EXPECT_NEAR(r.parameters.C2S, truth.C2S, 1e-3);
    EXPECT_NEAR(r.parameters.C2, truth.C2, 1e-3);
    EXPECT_FALSE(r.firstLoading.fitted);
    EXPECT_EQ(r.parameters.A1, truth.A1);
    EXPECT_EQ(r.parameters.C1S, truth.C1S);
    EXPECT_EQ(r.parameters.C1, truth.C1);
}

// Exponents with no point on their side of σ_b are held at the record's value, without a standard error.
TEST(Anpassung, AnExponentWithoutPointsOnItsSideIsHeld) {
    const CompressionInput truth = knownParameters();
    CompressionInput record = startingRecord();
    record.C1 = 0.42f;
    std::vector<MeasuredPoint> below;
    for (double s : test::geometric(0.015, 0.1, 8))
        below.push_back({static_cast<float>(s), static_cast<float>(modelStrain(truth, s, 0, 0.0)), 0});
    const FitResult r = fitParameters(record, below);
    ASSERT_TRUE(r.ok()) << fitErrorText(r.error, false);
    EXPECT_NEAR(r.parameters.C1S, truth.C1S, 1e-3);
    EXPECT_EQ(r.parameters.C1, 0.42f);
    EXPECT_FALSE(r.firstLoading.c.fitted);
    EXPECT_FALSE(r.firstLoading.c.standardError.has_value());
    EXPECT_TRUE(r.firstLoading.cS.fitted);
}

struct Refusal {
    const char* name;
    std::vector<MeasuredPoint> points;
    FitErrorKind kind;
    int16_t branch;
};

TEST(Anpassung, RefusesWhatCannotBeFittedAndChangesNothing) {
    const Refusal cases[] = {
        {"no points", {}, FitErrorKind::NoPoints, 0},
        {"two loading points", {{0.1f, 1.0f, 0}, {0.2f, 2.0f, 0}}, FitErrorKind::TooFewPoints, 0},
        {"one stress", {{0.2f, 1.0f, 0}, {0.2f, 1.1f, 0}, {0.2f, 0.9f, 0}}, FitErrorKind::OneStress, 0},
        {"two unloading points",
         {{0.1f, 1.0f, 0}, {0.2f, 2.0f, 0}, {0.4f, 3.0f, 0}, {0.3f, 2.9f, 1}, {0.2f, 2.8f, 1}},
         FitErrorKind::TooFewPoints, 1},
        {"unloading at one stress",
         {{0.1f, 1.0f, 0}, {0.2f, 2.0f, 0}, {0.4f, 3.0f, 0}, {0.3f, 2.9f, 1}, {0.3f, 2.8f, 1}, {0.3f, 2.85f, 1}},
         FitErrorKind::OneStress, 1},
        {"unloading above everything before it",
         {{0.1f, 1.0f, 0}, {0.2f, 2.0f, 0}, {0.4f, 3.0f, 0}, {0.5f, 2.9f, 1}, {0.6f, 2.8f, 1}, {0.7f, 2.85f, 1}},
         FitErrorKind::TooFewPoints, 1},
        {"negative stress", {{0.1f, 1.0f, 0}, {-0.2f, 2.0f, 0}, {0.4f, 3.0f, 0}}, FitErrorKind::InvalidPoint, 0},
        {"strain not a number", {{0.1f, 1.0f, 0}, {0.2f, NAN, 0}, {0.4f, 3.0f, 0}}, FitErrorKind::InvalidPoint, 0},
    };
    const CompressionInput record = startingRecord();
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        const FitResult r = fitParameters(record, c.points);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.error.kind, c.kind);
        EXPECT_EQ(r.error.branch, c.branch);
        EXPECT_EQ(r.parameters.A1, record.A1);
        EXPECT_EQ(r.parameters.C1S, record.C1S);
        EXPECT_EQ(r.parameters.A2, record.A2);
        EXPECT_EQ(r.parameters.C2, record.C2);
        EXPECT_FALSE(fitErrorText(r.error, true).empty());
        EXPECT_FALSE(fitErrorText(r.error, false).empty());
    }
}

// A law that cannot be evaluated anywhere near the start (σ_A = 0 with exponents of at least 1 give an
// infinite strain) ends as a refusal, not as numbers.
TEST(Anpassung, AFitThatCannotRunIsRefused) {
    CompressionInput record = startingRecord();
    record.SIA = 0.0f;
    record.C1S = 1.2f;
    const std::vector<MeasuredPoint> points{{0.02f, 1.0f, 0}, {0.05f, 2.0f, 0}, {0.08f, 3.0f, 0}, {0.09f, 3.2f, 0}};
    const FitResult r = fitParameters(record, points);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error.kind, FitErrorKind::NotConverged);
    EXPECT_EQ(r.parameters.A1, record.A1);
    EXPECT_EQ(r.parameters.C1S, record.C1S);
    EXPECT_NE(fitErrorText(r.error, true).find("konvergiert nicht"), std::string::npos);
}

// The law passes smoothly through an exponent of 1, where the page switches to the logarithmic form.
TEST(Anpassung, ModelStrainIsContinuousThroughAnExponentOfOne) {
    CompressionInput p = knownParameters();
    p.C1S = 1.0f;
    const double atOne = modelStrain(p, 0.05, 0, 0.0);
    // ln form: σ_b/a · ln(σ/σ_b) counted from σ_A, as conventional strain.
    const double natural = p.SIBK / p.A1 * (std::log(0.05 / p.SIBK) - std::log(p.SIA / p.SIBK));
    EXPECT_NEAR(atOne, (1.0 - std::exp(-natural)) * 100.0, 1e-6);
    p.C1S = 1.0f - 1e-6f;
    EXPECT_NEAR(modelStrain(p, 0.05, 0, 0.0), atOne, 1e-4);
}

} // namespace
} // namespace talur
