/*
 * Tests fitFrictionLaws, which fits a peak law in a, b and c and a residual law in ar and cr to
 * measured shear points, the peak law also using the first-loading void ratio from the compression
 * curves. Each test builds curves from a compression record, generates shear points from known
 * laws at chosen normal stresses, and checks the fitted parameters, standard errors, rows used and
 * rows left out against those laws. Refused fits are checked per branch: an error kind, a point
 * count or detail, and the record's own values left in the parameters.
 */
#include "curves/fit/ScherAnpassung.h"
#include "curves/fit/ShearTestData.h"

#include <gtest/gtest.h>

#include <limits>

namespace talur {
namespace {

using test::geometric;
using test::knownParameters;
using test::typicalMohr;
using test::compressionCurves;
using test::knownFrictionLaws;
using test::shearPoints;


// Twenty-four stresses from 0.012 to 0.95 give the peak and residual fits points across the whole
// curve, so all five parameters should come back.
TEST(ScherAnpassung, NoiseFreePointsGiveTheLawsBack) {
    const CompressionResult c = compressionCurves();
    const MohrInput want = knownFrictionLaws();
    const FrictionFitResult r = fitFrictionLaws(typicalMohr(), c, shearPoints(want, c, geometric(0.012, 0.95, 24)));
    ASSERT_TRUE(r.peak.fitted) << frictionFitErrorText(r.peak, ShearKind::Peak, false);
    ASSERT_TRUE(r.residual.fitted) << frictionFitErrorText(r.residual, ShearKind::Residual, false);
    // The void ratio changes along these stresses, so b can be told apart from c and is not held.
    EXPECT_FALSE(r.peak.bHeld);
    // τ is stored as a float (7 digits); a, b and c come back to a thousandth of a degree.
    EXPECT_NEAR(r.parameters.A, want.A, 1e-3);
    EXPECT_NEAR(r.parameters.B, want.B, 1e-3);
    EXPECT_NEAR(r.parameters.C, want.C, 1e-3);
    EXPECT_NEAR(r.parameters.AR, want.AR, 1e-4);
    EXPECT_NEAR(r.parameters.CR, want.CR, 1e-4);
    EXPECT_TRUE(r.peak.a.fitted && r.peak.b.fitted && r.peak.c.fitted);
    EXPECT_TRUE(r.residual.a.fitted && r.residual.c.fitted);
    // The residual law is fitted in a and c only, so its b is never marked fitted.
    EXPECT_FALSE(r.residual.b.fitted);
    EXPECT_LT(r.peak.rms, 1e-3); // kN/m²
    EXPECT_EQ(r.peak.rows.size(), 24u);
    // The first residual row is index 1, after the first peak point, because the generated points
    // list each stress's peak point before its residual point.
    EXPECT_EQ(r.residual.rows.front(), 1u);
    // σ_b, e_b and the limits stay the record's.
    EXPECT_EQ(r.parameters.SIBS, typicalMohr().SIBS);
    EXPECT_EQ(r.parameters.EBS, typicalMohr().EBS);
    EXPECT_EQ(r.parameters.SI1, typicalMohr().SI1);
}

// 1 kN/m² of noise: each estimate within four standard errors of the truth (fixed seeds), with standard
// errors small enough to say something (b is the weakest: on one curve it leans on c).
TEST(ScherAnpassung, NoisyPointsGiveTheLawsBackWithinTheirStandardErrors) {
    const CompressionResult c = compressionCurves();
    const MohrInput want = knownFrictionLaws();
    for (uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        const FrictionFitResult r =
            fitFrictionLaws(typicalMohr(), c, shearPoints(want, c, geometric(0.012, 0.95, 80), 0.001, seed));
        ASSERT_TRUE(r.peak.fitted && r.residual.fitted);
        ASSERT_FALSE(r.peak.bHeld);
        const struct {
            const char* name;
            const FittedValue& v;
            float truth;
        } cases[] = {{"a", r.peak.a, want.A},       {"b", r.peak.b, want.B},          {"c", r.peak.c, want.C},
                     {"ar", r.residual.a, want.AR}, {"cr", r.residual.c, want.CR}};
        for (const auto& k : cases) {
            ASSERT_TRUE(k.v.standardError) << k.name;
            EXPECT_GT(*k.v.standardError, 0.0) << k.name;
            // An error below half the parameter's magnitude keeps the four-error band from passing
            // for any value.
            EXPECT_LT(*k.v.standardError, 0.5 * std::abs(k.truth)) << k.name;
            EXPECT_NEAR(k.v.value, k.truth, 4.0 * *k.v.standardError) << k.name;
        }
        // A noise of 0.001 in the points' stress unit shows as an rms near 1, so the rms is a
        // thousand times the point unit (kN/m² as the first test notes).
        EXPECT_NEAR(r.peak.rms, 1.0, 0.25);
        EXPECT_NEAR(r.residual.rms, 1.0, 0.25);
    }
}

// Where the void ratio says nothing beside the stress, b is held at the record's value and a, c still make
// the law pass through the points.
TEST(ScherAnpassung, BAndCThatCannotBeToldApartHoldB) {
    CompressionInput stiff = knownParameters();
    stiff.A1 = 1e6f; // strains of a millionth: the void ratio is one float all along the curve
    const struct {
        const char* name;
        CompressionInput compression;
        std::vector<double> stresses;
    } cases[] = {
        {"points at two normal stresses", knownParameters(), {0.1, 0.1, 0.1, 0.5, 0.5, 0.5}},
        {"the void ratio constant along the curve", stiff, geometric(0.02, 0.9, 12)},
    };
    // In both cases b and c both depend on the void ratio, and the void ratio cannot separate
    // them, either because it has only two values or because it is constant.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const CompressionResult c = compressionCurves(k.compression);
        const std::vector<ShearPoint> points = shearPoints(knownFrictionLaws(), c, k.stresses);
        const FrictionFitResult r = fitFrictionLaws(typicalMohr(), c, points);
        ASSERT_TRUE(r.peak.fitted) << frictionFitErrorText(r.peak, ShearKind::Peak, false);
        EXPECT_TRUE(r.peak.bHeld);
        EXPECT_FALSE(r.peak.b.fitted);
        EXPECT_FALSE(r.peak.b.standardError);
        EXPECT_EQ(r.parameters.B, typicalMohr().B);
        EXPECT_TRUE(r.peak.a.fitted && r.peak.c.fitted);
        // With b held, the fitted a and c still reproduce each used point to 1e-6.
        for (std::size_t i : r.peak.rows) {
            const double e = *firstLoadingVoidRatio(c, points[i].sig);
            EXPECT_NEAR(modelShearStress(r.parameters, ShearKind::Peak, points[i].sig, e), points[i].tau, 1e-6);
        }
    }
}

TEST(ScherAnpassung, RefusalsGiveNoNumbers) {
    const CompressionResult c = compressionCurves();
    // Six stresses give six peak and six residual points, so the first four hold two of each,
    // which is the "two points each" case.
    const std::vector<ShearPoint> good = shearPoints(knownFrictionLaws(), c, geometric(0.02, 0.9, 6));
    MohrInput noSigmaB = typicalMohr();
    noSigmaB.SIBS = 0.0f;
    MohrInput noEb = typicalMohr();
    noEb.EBS = 0.0f;
    // A NaN in either coordinate removes a row from both counts, as do a stress above the curve's
    // range and a stress of zero.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* name;
        MohrInput record;
        std::vector<ShearPoint> points;
        FrictionFitErrorKind peak, residual;
        int count;
    } cases[] = {
        {"no points", typicalMohr(), {}, FrictionFitErrorKind::NoPoints, FrictionFitErrorKind::NoPoints, 0},
        {"two points each",
         typicalMohr(),
         {good.begin(), good.begin() + 4},
         FrictionFitErrorKind::TooFewPoints,
         FrictionFitErrorKind::TooFewPoints,
         2},
        {"rows without a number or off the curve count for nothing",
         typicalMohr(),
         {good[0], good[2], {nan, 0.1f}, {0.3f, nan}, {5.0f, 2.0f}, {0.0f, 0.01f}},
         FrictionFitErrorKind::TooFewPoints,
         FrictionFitErrorKind::NoPoints,
         2},
        {"one normal stress",
         typicalMohr(),
         {{0.2f, 0.1f}, {0.2f, 0.12f}, {0.2f, 0.11f}, {0.2f, 0.05f, ShearKind::Residual},
          {0.2f, 0.06f, ShearKind::Residual}, {0.2f, 0.07f, ShearKind::Residual}},
         FrictionFitErrorKind::OneStress,
         FrictionFitErrorKind::OneStress,
         0},
        {"stresses one float apart",
         typicalMohr(),
         {{0.2f, 0.1f}, {0.2f, 0.12f}, {std::nextafter(0.2f, 1.0f), 0.11f}},
         FrictionFitErrorKind::IllConditioned,
         FrictionFitErrorKind::NoPoints,
         0},
        {"sigma b 0", noSigmaB, good, FrictionFitErrorKind::InvalidReference, FrictionFitErrorKind::InvalidReference,
         0},
        {"e b 0: the residual law is fitted all the same", noEb, good, FrictionFitErrorKind::InvalidReference,
         FrictionFitErrorKind::None, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const FrictionFitResult r = fitFrictionLaws(k.record, c, k.points);
        EXPECT_EQ(r.peak.error, k.peak);
        EXPECT_EQ(r.residual.error, k.residual);
        EXPECT_FALSE(r.peak.fitted);
        EXPECT_EQ(r.residual.fitted, k.residual == FrictionFitErrorKind::None);
        // The count is checked only for TooFewPoints, where it is the number of usable peak
        // points, 2 in both such cases.
        if (k.peak == FrictionFitErrorKind::TooFewPoints) {
            EXPECT_EQ(r.peak.count, k.count);
        }
        // A refused fit keeps a, b and c at the record's values, and the peak a reports that value
        // with no standard error.
        EXPECT_EQ(r.parameters.A, k.record.A);
        EXPECT_EQ(r.parameters.B, k.record.B);
        EXPECT_EQ(r.parameters.C, k.record.C);
        EXPECT_EQ(r.peak.a.value, k.record.A);
        EXPECT_FALSE(r.peak.a.standardError);
        EXPECT_FALSE(frictionFitErrorText(r.peak, ShearKind::Peak, true).empty());
    }
}

TEST(ScherAnpassung, PointsOffTheCurveAreLeftOutAndNamed) {
    const CompressionResult c = compressionCurves();
    std::vector<ShearPoint> points = shearPoints(knownFrictionLaws(), c, geometric(0.02, 0.9, 5));
    points.insert(points.begin() + 2, ShearPoint{3.0f, 1.5f, ShearKind::Peak}); // above SIMAX
    const FrictionFitResult r = fitFrictionLaws(typicalMohr(), c, points);
    ASSERT_TRUE(r.peak.fitted);
    EXPECT_EQ(r.peak.leftOut, (std::vector<std::size_t>{2}));
    // Five points remain once the off-curve row at index 2 is dropped, so a left-out row is named
    // by its index but not counted in rows.
    EXPECT_EQ(r.peak.rows.size(), 5u);
    EXPECT_TRUE(r.residual.leftOut.empty()); // a residual point needs no void ratio
}

// Curves that cannot be computed refuse the peak law with their reason; the residual law needs none.
TEST(ScherAnpassung, WithoutCompressionCurvesOnlyTheResidualLawIsFitted) {
    CompressionInput broken = knownParameters();
    // With SIMAX equal to SIA the compression range is empty, so curves built from this record
    // cannot give void ratios. The points still come from the default curves.
    broken.SIMAX = broken.SIA;
    const FrictionFitResult r =
        fitFrictionLaws(typicalMohr(), broken, shearPoints(knownFrictionLaws(), compressionCurves(), geometric(0.02, 0.9, 6)));
    // The peak fit fails with NoVoidRatios and passes on the curves' reason in detail. The
    // residual fit goes ahead because it needs no void ratio.
    EXPECT_EQ(r.peak.error, FrictionFitErrorKind::NoVoidRatios);
    EXPECT_FALSE(r.peak.detail.empty());
    EXPECT_TRUE(r.residual.fitted);
    EXPECT_NEAR(r.parameters.AR, knownFrictionLaws().AR, 1e-3);
}

} // namespace
} // namespace talur
