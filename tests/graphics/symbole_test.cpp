// Engineering symbols of the graphic object: terrain hatching, level triangle, load areas with their
// stored arrow scale, and section forces.
#include "polygon_fixture.h"
#include "support/TestSupport.h"

#include <array>
#include <numbers>
#include <string>

namespace talur::test {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kCos45 = 0.70710678118654752;
constexpr ColorRef kRot = 0x0000FF;
constexpr ColorRef kDunkelrot = 0x00007D;
constexpr ColorRef kGruen = 0x007D00;

// The polyline fixture with both scales set to `m` world units per millimetre and the bounds scaled
// with them: world (x, y) lies at (10 + x / m, 70 - y / m) on the target (y upward).
class SymbolFixture : public PolygonFixture {
protected:
    void skala(double m, int oy = 1) {
        G0Zeile z = g->zeile();
        z.MX = float(m);
        z.MY = float(m);
        z.XMAX = float(80 * m);
        z.YMAX = float(60 * m);
        z.OY = int16_t(oy);
        g->setZeile(z);
    }
    double length(const Primitive& p) const { return std::hypot(p.x2 - p.x1, p.y2 - p.y1); }
};

bool lineIs(const Primitive& p, double x1, double y1, double x2, double y2) {
    return near(p.x1, x1) && near(p.y1, y1) && near(p.x2, x2) && near(p.y2, y2);
}

// ---- Terrain hatching ---------------------------------------------------------------------------

struct SchraffurCase {
    const char* name;
    int ko;
    double m; // world units per mm on both axes
    int oy;
    double h1;
    double be;  // degrees
    double hMm; // stroke length on the target
};

class Schraffur : public SymbolFixture, public ::testing::WithParamInterface<SchraffurCase> {};

TEST_P(Schraffur, UnitsAdvanceFourTimesTheStrokeTimesCos45AlongTheDirection) {
    const SchraffurCase& c = GetParam();
    skala(c.m, c.oy);
    // The start point lies at (30, 40) on the target for either orientation.
    g->GELAENDESCHRAFFUR(float(20 * c.m), float(30 * c.m), float(c.h1), 2, float(c.be), int16_t(c.ko));
    const auto lines = of(Primitive::Kind::Line);
    ASSERT_EQ(lines.size(), 12) << c.name;
    for (const Primitive& l : lines)
        EXPECT_NEAR(length(l), c.hMm, 1e-3) << c.name;
    const double w = 4 * c.hMm * kCos45;
    const double a = c.be * kPi / 180;
    const double ax = w * std::cos(a), ay = -w * std::sin(a); // along BE, upward on the target
    EXPECT_NEAR(lines[0].x1, 30, 1e-4) << c.name;
    EXPECT_NEAR(lines[0].y1, 40, 1e-4) << c.name;
    // The last stroke of a unit ends where the next unit begins.
    EXPECT_NEAR(lines[5].x2, 30 + ax, 1e-3) << c.name;
    EXPECT_NEAR(lines[5].y2, 40 + ay, 1e-3) << c.name;
    EXPECT_NEAR(lines[6].x1, 30 + ax, 1e-3) << c.name;
    EXPECT_NEAR(lines[11].x2, 30 + 2 * ax, 1e-3) << c.name;
    EXPECT_NEAR(lines[11].y2, 40 + 2 * ay, 1e-3) << c.name;
    // The first stroke runs 45 degrees clockwise of the direction on the screen: into the ground.
    const double d = std::atan2(lines[0].y2 - lines[0].y1, lines[0].x2 - lines[0].x1);
    EXPECT_NEAR(std::remainder(d - (-a + kPi / 4), 2 * kPi), 0, 1e-4) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, Schraffur,
                         ::testing::Values(SchraffurCase{"world units", 0, 1, 1, 4, 0, 4},
                                           SchraffurCase{"world units at 2 per mm", 0, 2, 1, 4, 0, 2},
                                           SchraffurCase{"millimetres at 2 per mm", 2, 2, 1, 4, 0, 4},
                                           SchraffurCase{"y downward", 0, 1, -1, 4, 0, 4},
                                           SchraffurCase{"rising 30 degrees", 0, 1, 1, 3, 30, 3}),
                         CaseName());

TEST_F(SymbolFixture, HatchingWithoutUnitsDrawsNothing) {
    g->GELAENDESCHRAFFUR(20, 30, 4, 0, 0, 0);
    EXPECT_TRUE(target.primitives().isEmpty());
    EXPECT_TRUE(dialogs.transcript().isEmpty());
}

TEST_F(SymbolFixture, HatchingDrawsLinesWhateverLineTypeIsSetAndKeepsIt) {
    g->setEPTYP(3);
    g->GELAENDESCHRAFFUR(20, 30, 4, 1, 0, 0);
    EXPECT_EQ(of(Primitive::Kind::Line).size(), 6);
    EXPECT_TRUE(of(Primitive::Kind::Dot).isEmpty());
    EXPECT_EQ(g->EPTYP(), 3);
}

TEST_F(SymbolFixture, HatchingIsClippedToThePlotBox) {
    g->GELAENDESCHRAFFUR(70, 30, 4, 3, 0, 0); // runs out over the right edge at x = 90
    const auto lines = of(Primitive::Kind::Line);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_LT(lines.size(), 18);
    for (const Primitive& l : lines)
        EXPECT_LE(std::max(l.x1, l.x2), 90 + 1e-4);
}

// ---- Level triangle -----------------------------------------------------------------------------

struct DreieckCase {
    int gw;
    int voll;
    int strokes;
};

class Kotendreieck : public SymbolFixture, public ::testing::WithParamInterface<DreieckCase> {};

TEST_P(Kotendreieck, DrawsLevelLineTriangleWaterLinesAndShading) {
    const DreieckCase& c = GetParam();
    skala(2);
    float dh = 6; // world units of y: 3 mm at 2 units per mm
    g->KOTENDREIECK(40, 60, dh, 0, int16_t(c.gw), int16_t(c.voll));
    EXPECT_FLOAT_EQ(dh, 3.0f);
    const auto lines = of(Primitive::Kind::Line);
    ASSERT_EQ(lines.size(), c.strokes);
    // Apex at (30, 40): the level line 6 mm long, the triangle on its apex with its top edge 3 mm higher.
    EXPECT_TRUE(lineIs(lines[0], 30, 40, 33, 40));
    EXPECT_TRUE(lineIs(lines[1], 30, 40, 27, 40));
    EXPECT_TRUE(lineIs(lines[2], 30, 40, 27, 37));
    EXPECT_TRUE(lineIs(lines[3], 27, 37, 33, 37));
    EXPECT_TRUE(lineIs(lines[4], 33, 37, 30, 40));
    qsizetype next = 5;
    if (c.gw == 1) {
        EXPECT_TRUE(lineIs(lines[5], 27.75, 40.75, 32.25, 40.75)); // 1.5 DH long, DH / 4 below
        EXPECT_TRUE(lineIs(lines[6], 29.25, 41.5, 30.75, 41.5));   // 0.5 DH long, DH / 2 below
        next = 7;
    }
    // Shading strokes from the apex to the top edge, in the shaded halves.
    for (qsizetype i = next; i < lines.size(); ++i) {
        const Primitive& l = lines[i];
        EXPECT_NEAR(l.x1, 30, 1e-4);
        EXPECT_NEAR(l.y1, 40, 1e-4);
        EXPECT_NEAR(l.y2, 37, 1e-3);
        if (c.voll == 1) {
            EXPECT_TRUE(l.x2 > 30 && l.x2 < 33) << l.x2;
        } else if (c.voll == 2) {
            EXPECT_TRUE(l.x2 > 27 && l.x2 < 30) << l.x2;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Kotendreieck,
                         ::testing::Values(DreieckCase{0, 0, 5}, DreieckCase{1, 0, 7}, DreieckCase{1, 3, 75},
                                           DreieckCase{0, 1, 39}, DreieckCase{0, 2, 39}));

// ---- Load areas ---------------------------------------------------------------------------------

class Lastflaechen : public SymbolFixture {
protected:
    void SetUp() override {
        SymbolFixture::SetUp();
        addG0(0, 11, G0Werte{}); // MSP left empty: not derived yet
    }
    // Base line from world (10, 20) to (50, 20): (20, 50) to (60, 50) on the target.
    void zeichne(const float (&p)[4][2], int it = 4) {
        SingleArray x{10, 50};
        SingleArray y{20, 20};
        g->LASTFLAECHEN(x, y, p, int16_t(it));
    }
};

TEST_F(Lastflaechen, DerivesTheScaleOnceStoresItAndReusesIt) {
    // Resultants 45 and 75: the larger one is drawn 15 mm long, 5 load units per mm.
    const float p[4][2] = {{30, 60}, {0, 0}, {15, 15}, {0, 0}};
    zeichne(p);
    EXPECT_DOUBLE_EQ(g0(0, 11, QStringLiteral("MSP")), 5.0);
    const auto lines = of(Primitive::Kind::Line);
    // Base line, 5 arrows of 4 strokes, envelope; then 5 arrows and the second envelope.
    ASSERT_EQ(lines.size(), 1 + 20 + 1 + 20 + 1);
    EXPECT_TRUE(lineIs(lines[0], 20, 50, 60, 50));
    EXPECT_EQ(lines[0].color, kRot);
    // First arrow at point 0: shaft from the base line up to the tail 6 mm higher, head on the base.
    EXPECT_TRUE(lineIs(lines[1], 20, 50, 20, 44));
    EXPECT_TRUE(lineIs(lines[2], 20, 50, 20 - 2.5 * std::sin(kPi / 12), 50 - 2.5 * std::cos(kPi / 12)) ||
                lineIs(lines[2], 20, 50, 20 + 2.5 * std::sin(kPi / 12), 50 - 2.5 * std::cos(kPi / 12)));
    // Last arrow at point 1, 12 mm long; then the envelope.
    EXPECT_TRUE(lineIs(lines[17], 60, 50, 60, 38));
    EXPECT_TRUE(lineIs(lines[21], 20, 44, 60, 38));
    EXPECT_EQ(lines[21].color, kRot);
    // The second load stands on the envelope, 3 mm high, in dark red.
    EXPECT_TRUE(lineIs(lines[22], 20, 44, 20, 41));
    EXPECT_EQ(lines[22].color, kDunkelrot);
    EXPECT_TRUE(lineIs(lines[42], 20, 41, 60, 35));

    // A second call with twice the loads keeps the stored scale: twice the lengths.
    target.reset();
    const float doppelt[4][2] = {{60, 120}, {0, 0}, {30, 30}, {0, 0}};
    zeichne(doppelt);
    EXPECT_DOUBLE_EQ(g0(0, 11, QStringLiteral("MSP")), 5.0);
    EXPECT_TRUE(lineIs(of(Primitive::Kind::Line)[1], 20, 50, 20, 38));
    EXPECT_TRUE(dialogs.transcript().isEmpty());
}

TEST_F(Lastflaechen, HorizontalComponentsLeanTheArrows) {
    context.cnnX.execute(QStringLiteral("UPDATE [G0] SET [MSP]=2 WHERE [ID]=0"));
    const float p[4][2] = {{8, 8}, {4, -4}, {0, 0}, {0, 0}};
    zeichne(p, 1);
    const auto lines = of(Primitive::Kind::Line);
    ASSERT_EQ(lines.size(), 1 + 8 + 1 + 8 + 1);
    EXPECT_TRUE(lineIs(lines[1], 20, 50, 22, 46)); // tail 2 mm to the right and 4 mm up
    EXPECT_TRUE(lineIs(lines[5], 60, 50, 58, 46));
    EXPECT_TRUE(lineIs(lines[9], 22, 46, 58, 46));
    EXPECT_DOUBLE_EQ(g0(0, 11, QStringLiteral("MSP")), 2.0);
}

// ---- Section force ------------------------------------------------------------------------------

struct KraftCase {
    int typ;
    int sy;
    int strokes;
    std::array<double, 4> arrow; // the double arrow's shaft, if any
};

class Schnittkraft : public SymbolFixture, public ::testing::WithParamInterface<KraftCase> {};

TEST_P(Schnittkraft, DrawsTheMemberAndTheDoubleArrow) {
    const KraftCase& c = GetParam();
    // Member from (20, 40) to (60, 40) on the target, 40 mm long.
    g->SCHNITTKRAFT(10, 30, 50, 30, 8, int16_t(c.typ), int16_t(c.sy));
    const auto lines = of(Primitive::Kind::Line);
    ASSERT_EQ(lines.size(), c.strokes);
    EXPECT_TRUE(lineIs(lines[0], 20, 40, 60, 40));
    for (const Primitive& l : lines) {
        EXPECT_EQ(l.color, kGruen);
        EXPECT_EQ(l.drawWidth, int(std::lround(0.2 * 96 / 25.4)));
    }
    if (c.strokes == 1)
        return;
    const auto& a = c.arrow;
    EXPECT_TRUE(lineIs(lines[1], a[0], a[1], a[2], a[3]));
    EXPECT_TRUE(near(lines[2].x1, a[2]) && near(lines[2].y1, a[3])); // head at the second end
    EXPECT_TRUE(near(lines[5].x1, a[0]) && near(lines[5].y1, a[1])); // and at the first
}

INSTANTIATE_TEST_SUITE_P(Cases, Schnittkraft,
                         ::testing::Values(KraftCase{1, 0, 1, {}}, KraftCase{2, 0, 1, {}},
                                           KraftCase{1, 1, 8, {40, 36, 40, 44}},
                                           KraftCase{2, 1, 8, {36, 38.75, 44, 38.75}},
                                           KraftCase{3, 1, 8, {36, 38.75, 44, 38.75}},
                                           KraftCase{4, 1, 1, {}}));

} // namespace
} // namespace talur::test
