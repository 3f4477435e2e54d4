#include "curves/ShearEvaluation.h"
#include "curves/fit/FitTestData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace talur {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

double tanDegrees(double phi) { return std::tan(phi * std::numbers::pi / 180.0); }

ShearPoint onLine(double c, double phi, double sigma, ShearKind kind, double noise = 0.0) {
    return {float(sigma), float(c / 1000.0 + sigma * tanDegrees(phi) + noise), kind};
}

// Peak and residual points interleaved, as a record lists them in test order.
TEST(ShearEvaluation, PointsOnExactLinesGiveTheirCohesionAndAngleBack) {
    std::vector<ShearPoint> points;
    for (double s : {0.05, 0.1, 0.2, 0.3, 0.45}) {
        points.push_back(onLine(12.0, 31.0, s, ShearKind::Peak));
        points.push_back(onLine(2.0, 21.5, s * 1.1, ShearKind::Residual));
    }
    const ShearEvaluation r = evaluateShear(points);
    ASSERT_TRUE(r.peak.fitted()) << r.peak.reason;
    ASSERT_TRUE(r.residual.fitted()) << r.residual.reason;
    // The points are floats: the line is exact to their seven digits.
    EXPECT_NEAR(*r.peak.c, 12.0, 1e-3);
    EXPECT_NEAR(*r.peak.phi, 31.0, 1e-4);
    EXPECT_NEAR(*r.residual.c, 2.0, 1e-3);
    EXPECT_NEAR(*r.residual.phi, 21.5, 1e-4);
    EXPECT_LT(r.peak.cError, 1e-3);
    EXPECT_LT(r.peak.phiError, 1e-4);
    EXPECT_EQ(r.peak.rows, (std::vector<std::size_t>{0, 2, 4, 6, 8}));
    EXPECT_EQ(r.residual.rows, (std::vector<std::size_t>{1, 3, 5, 7, 9}));
    EXPECT_TRUE(r.peak.reason.empty());
}

// Double points on the line to 1e-6: the fit itself loses nothing beyond the points' own precision.
TEST(ShearEvaluation, RepresentablePointsOnALineAreExactTo1e6) {
    // τ = 0.03125 + 0.5 σ: every value is a binary fraction, so the floats hold them exactly.
    std::vector<ShearPoint> points;
    for (float s : {0.125f, 0.25f, 0.5f, 1.0f})
        points.push_back({s, 0.03125f + 0.5f * s, ShearKind::Residual});
    points.push_back({0.25f, 0.75f, ShearKind::Peak});
    points.push_back({0.5f, 1.0f, ShearKind::Peak});
    points.push_back({1.0f, 1.5f, ShearKind::Peak}); // τ = 0.5 + σ
    const ShearEvaluation r = evaluateShear(points);
    ASSERT_TRUE(r.residual.fitted());
    ASSERT_TRUE(r.peak.fitted());
    EXPECT_NEAR(*r.residual.c, 31.25, 1e-6);
    EXPECT_NEAR(*r.residual.phi, std::atan(0.5) * 180.0 / std::numbers::pi, 1e-6);
    EXPECT_NEAR(*r.peak.c, 500.0, 1e-6);
    EXPECT_NEAR(*r.peak.phi, 45.0, 1e-6);
}

// σ 0.1 … 0.4, τ 0.09, 0.14, 0.22, 0.26 by hand: slope 0.0295 / 0.05 = 0.59, intercept 0.03,
// residuals 0.001, −0.008, 0.013, −0.006, s² = 270e-6 / 2; se(slope) = √(s² / 0.05) = 0.051962,
// se(intercept) = √(s² (1/4 + 0.25² / 0.05)) = 0.014230; φ′ = atan 0.59 = 30.5406°,
// se(φ′) = 0.051962 / (1 + 0.59²) rad = 2.20842°.
TEST(ShearEvaluation, StandardErrorsAgreeWithAHandComputation) {
    const std::vector<ShearPoint> points{
        {0.1f, 0.09f}, {0.2f, 0.14f}, {0.3f, 0.22f}, {0.4f, 0.26f}};
    const CoulombEstimate r = fitCoulomb(points, ShearKind::Peak);
    ASSERT_TRUE(r.fitted()) << r.reason;
    EXPECT_NEAR(*r.c, 30.0, 1e-3);
    EXPECT_NEAR(*r.phi, 30.5406, 1e-3);
    EXPECT_NEAR(r.cError, 14.2302, 1e-3);
    EXPECT_NEAR(r.phiError, 2.20842, 1e-4);
}

// Normal noise of 5 kN/m² on 30 points: each estimate lies within four standard errors of the truth
// (fixed seeds), and the standard errors are of the size the noise gives, not zero and not huge.
TEST(ShearEvaluation, NoisyPointsLieWithinFourStandardErrors) {
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        test::Noise noise(0.005, seed);
        std::vector<ShearPoint> points;
        for (double s : test::geometric(0.02, 0.8, 30)) {
            points.push_back(onLine(8.0, 28.0, s, ShearKind::Peak, noise.next()));
            points.push_back(onLine(0.0, 18.0, s, ShearKind::Residual, noise.next()));
        }
        const ShearEvaluation r = evaluateShear(points);
        ASSERT_TRUE(r.peak.fitted());
        ASSERT_TRUE(r.residual.fitted());
        const struct {
            const CoulombEstimate& fit;
            double c, phi;
        } cases[] = {{r.peak, 8.0, 28.0}, {r.residual, 0.0, 18.0}};
        for (const auto& k : cases) {
            EXPECT_GT(k.fit.cError, 0.3);
            EXPECT_LT(k.fit.cError, 5.0);
            EXPECT_GT(k.fit.phiError, 0.05);
            EXPECT_LT(k.fit.phiError, 1.0);
            EXPECT_NEAR(*k.fit.c, k.c, 4.0 * k.fit.cError);
            EXPECT_NEAR(*k.fit.phi, k.phi, 4.0 * k.fit.phiError);
        }
    }
}

TEST(ShearEvaluation, RowsWithoutANumberAreLeftOut) {
    const std::vector<ShearPoint> points{{0.1f, 0.1f},
                                         {float(kNaN), 0.5f},
                                         {0.2f, 0.15f},
                                         {0.3f, float(kNaN)},
                                         {0.4f, 0.25f},
                                         {float(INFINITY), 1.0f}};
    const CoulombEstimate r = fitCoulomb(points, ShearKind::Peak);
    ASSERT_TRUE(r.fitted()) << r.reason;
    EXPECT_EQ(r.rows, (std::vector<std::size_t>{0, 2, 4}));
    EXPECT_NEAR(*r.phi, std::atan(0.5) * 180.0 / std::numbers::pi, 1e-4);
}

TEST(ShearEvaluation, Refusals) {
    const struct {
        const char* name;
        std::vector<ShearPoint> points;
        const char* reason;
    } cases[] = {
        {"no points", {}, "no points"},
        {"only residual points", {{0.1f, 0.05f, ShearKind::Residual}}, "no points"},
        {"two points", {{0.1f, 0.1f}, {0.2f, 0.2f}}, "fewer than 3 points (2)"},
        {"NaN rows count for nothing",
         {{0.1f, 0.1f}, {0.2f, 0.2f}, {float(kNaN), 0.3f}, {0.3f, float(kNaN)}},
         "fewer than 3 points (2)"},
        {"one normal stress", {{0.2f, 0.1f}, {0.2f, 0.12f}, {0.2f, 0.11f}}, "all points at one normal stress"},
        {"falling shear stress", {{0.1f, 0.3f}, {0.2f, 0.2f}, {0.3f, 0.1f}},
         "the shear stress does not rise with the normal stress"},
        {"level shear stress", {{0.1f, 0.2f}, {0.2f, 0.2f}, {0.3f, 0.2f}},
         "the shear stress does not rise with the normal stress"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const CoulombEstimate r = fitCoulomb(k.points, ShearKind::Peak);
        EXPECT_FALSE(r.fitted());
        EXPECT_FALSE(r.c.has_value());
        EXPECT_EQ(r.reason, k.reason);
    }
}

} // namespace
} // namespace talur
