// Arcs of the graphic object: clipping to the plot box, requested ranges (also through 0), chord
// chains, end decorations, axis orientations and the arc's messages.
#include "polygon_fixture.h"

#include "graphics/KreisGeometry.h"
#include "support/TestSupport.h"

#include <limits>
#include <numbers>
#include <string>

namespace talur::test {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kGrad = kPi / 180.0;

double norm(double a) {
    return kreis::normiert(a);
}

// True when the target angle lies in [from, to] (growing angles, to - from may reach 2π).
bool inSpan(double angle, double from, double to) {
    if (to - from >= 2 * kPi - 1e-12)
        return true;
    return norm(angle - from) <= to - from;
}

// ---- Clipping and ranges ------------------------------------------------------------------------
// World coordinates with x to the right and y upward, 1 unit per mm: world (x, y) is target
// (10 + x, 70 - y), the plot box is (10, 10) - (90, 70) on the target.

struct BogenCase {
    const char* name;
    double xm, ym, r, al1, al2;
    int pieces; // continuous pieces the arc is drawn in
};

class KreisClip : public PolygonFixture, public ::testing::WithParamInterface<BogenCase> {
protected:
    // The oracle: a point of the circle is drawn exactly when it lies in the box and its world angle
    // lies in the range that runs counter-clockwise from AL1 to AL2 (AL2 = 0: a full turn).
    bool expected(const BogenCase& c, double targetAngle) const {
        const kreis::Point p = kreis::punkt({tx(c.xm), ty(c.ym)}, c.r, targetAngle);
        if (p.x < 10 || p.x > 90 || p.y < 10 || p.y > 70)
            return false;
        const double world = norm(-targetAngle);
        const double span = c.al2 == 0 ? 2 * kPi : norm(c.al2 - c.al1);
        return span == 0 || norm(world - c.al1) <= span;
    }
};

TEST_P(KreisClip, PrimitiveDrawsExactlyTheVisiblePartOfTheRange) {
    const BogenCase& c = GetParam();
    g->KREIS(float(c.xm), float(c.ym), float(c.r), float(c.al1), float(c.al2), 0, -1, 1);
    EXPECT_TRUE(dialogs.transcript().isEmpty());
    const auto arcs = target.arcs();
    ASSERT_EQ(arcs.size(), c.pieces) << c.name;
    for (const Primitive& a : arcs) {
        EXPECT_NEAR(a.x1, tx(c.xm), 1e-4);
        EXPECT_NEAR(a.y1, ty(c.ym), 1e-4);
        EXPECT_NEAR(a.radius, c.r, 1e-4);
        EXPECT_LT(a.from, a.to);
    }
    // Sample angles off any edge crossing.
    for (double deg = 0.1234; deg < 360.0; deg += 0.5) {
        const double t = deg * kGrad;
        bool drawn = false;
        for (const Primitive& a : arcs)
            drawn = drawn || inSpan(t, a.from, a.to);
        EXPECT_EQ(drawn, expected(c, t)) << c.name << " at " << deg << " degrees";
    }
    EXPECT_TRUE(target.lines().isEmpty()) << c.name;
}

TEST_P(KreisClip, ChordChainCoversTheSameAnglesInsideTheBox) {
    const BogenCase& c = GetParam();
    g->KREIS(float(c.xm), float(c.ym), float(c.r), float(c.al1), float(c.al2), 0, 0, 1);
    EXPECT_TRUE(dialogs.transcript().isEmpty());
    const auto lines = target.lines();
    const kreis::Point m{tx(c.xm), ty(c.ym)};
    int chains = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Primitive& l = lines[i];
        for (auto [x, y] : {std::pair{l.x1, l.y1}, std::pair{l.x2, l.y2}}) {
            EXPECT_NEAR(std::hypot(x - m.x, y - m.y), c.r, 1e-3) << c.name;
            EXPECT_TRUE(x >= 10 - 1e-4 && x <= 90 + 1e-4 && y >= 10 - 1e-4 && y <= 70 + 1e-4) << c.name;
        }
        const double chord = std::hypot(l.x2 - l.x1, l.y2 - l.y1);
        EXPECT_LE(chord, 2 * c.r * std::sin(5.0 * kGrad) + 1e-3) << c.name; // no chord over 10 degrees
        if (i == 0 || !near(lines[i - 1].x2, l.x1) || !near(lines[i - 1].y2, l.y1))
            ++chains;
    }
    EXPECT_EQ(chains, c.pieces) << c.name;
    for (double deg = 0.1234; deg < 360.0; deg += 0.5) {
        const double t = deg * kGrad;
        bool drawn = false;
        for (const Primitive& l : lines) {
            const double a = kreis::normiert(std::atan2(l.y1 - m.y, l.x1 - m.x));
            const double b = kreis::normiert(std::atan2(l.y2 - m.y, l.x2 - m.x));
            const double lo = norm(b - a) < kPi ? a : b;
            drawn = drawn || inSpan(t, lo, lo + std::min(norm(b - a), norm(a - b)));
        }
        EXPECT_EQ(drawn, expected(c, t)) << c.name << " at " << deg << " degrees";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KreisClip,
    ::testing::Values(BogenCase{"full circle from AL2 0", 40, 30, 10, 0, 0, 1},
                      BogenCase{"full circle from AL2 0 starting at 1", 40, 30, 10, 1, 0, 1},
                      BogenCase{"quarter inside", 40, 30, 10, 0, kPi / 2, 1},
                      BogenCase{"crossing the top edge", 40, 55, 10, kPi, kPi / 2, 1},
                      BogenCase{"crossing the top edge, full turn through the gap", 40, 55, 10, kPi / 2, 0,
                                1},
                      BogenCase{"full turn starting inside a clipped circle", 40, 55, 10, kPi, 0, 2},
                      BogenCase{"crossing the left and the top edge", -5, 55, 10, kPi / 2, 0, 1},
                      BogenCase{"crossing all four edges", 40, 30, 45, 0, 0, 4},
                      BogenCase{"range through 0 inside", 40, 30, 10, 7 * kPi / 4, kPi / 4, 1},
                      BogenCase{"range through 0 cut by the right edge", 75, 30, 10, 5.5, 2.0, 1},
                      BogenCase{"range through 0 split by the right edge", 75, 30, 10, 4.0, 2.5, 2},
                      BogenCase{"range wholly behind the edge", 75, 30, 10, 5.5, 1.0, 0},
                      BogenCase{"touching the bottom edge from inside", 40, 10, 10, 0, 0, 1},
                      BogenCase{"wholly outside", 150, 30, 10, 0, 0, 0},
                      BogenCase{"around the box", 40, 30, 100, 0, 0, 0},
                      BogenCase{"through the four corners", 40, 30, 50, 0, 0, 0}),
    CaseName());

// Only AL2 = 0 is a full turn: equal ends elsewhere sweep nothing, whatever draws the arc.
TEST_F(PolygonFixture, EqualEndAnglesDrawNothingAndZeroEndIsAFullTurn) {
    struct Case {
        float al1, al2;
        int16_t bokreisp;
        bool drawn;
    } cases[] = {{1.0f, 1.0f, 0, false}, {1.0f, 1.0f, 1, false}, {float(kPi), float(kPi), 0, false},
                 {1.0f, 0.0f, 0, true},  {0.0f, 0.0f, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.al1 << " to " << c.al2 << ", " << c.bokreisp);
        target.reset();
        g->KREIS(40, 30, 10, c.al1, c.al2, 0, c.bokreisp, 1);
        const auto drawn = of(c.bokreisp == 0 ? Primitive::Kind::Line : Primitive::Kind::Arc);
        EXPECT_EQ(!drawn.isEmpty(), c.drawn);
        if (c.drawn && c.bokreisp == 0) {
            EXPECT_EQ(drawn.size(), 36); // the whole turn in 10-degree chords
        }
    }
}

// ---- Chord chain ends ---------------------------------------------------------------------------

TEST_F(PolygonFixture, ChordChainStepsTenDegreesAndEndsExactlyAtTheEndAngle) {
    g->KREIS(40, 30, 10, 0, 1.0f, 0, 0, 1);
    const auto lines = of(Primitive::Kind::Line);
    ASSERT_EQ(lines.size(), 6); // five chords of 10 degrees and one of 7.3
    EXPECT_NEAR(lines[0].x1, 60, 1e-4);
    EXPECT_NEAR(lines[0].y1, 40, 1e-4);
    for (int i = 0; i < 5; ++i) {
        const double w = (i + 1) * 10.0 * kGrad;
        EXPECT_NEAR(lines[i].x2, 50 + 10 * std::cos(w), 1e-4) << i;
        EXPECT_NEAR(lines[i].y2, 40 - 10 * std::sin(w), 1e-4) << i;
    }
    EXPECT_NEAR(lines[5].x2, 50 + 10 * std::cos(1.0), 1e-5);
    EXPECT_NEAR(lines[5].y2, 40 - 10 * std::sin(1.0), 1e-5);
}

TEST_F(PolygonFixture, ChordChainOfAClippedArcEndsOnTheEdge) {
    // Centre 5 mm below the top edge: the arc from world angle π down and round to π/2 leaves the
    // box where the circle meets the edge, at world angle 30 degrees.
    g->KREIS(40, 55, 10, float(kPi), float(kPi / 2), 0, 0, 1);
    const auto lines = of(Primitive::Kind::Line);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_NEAR(lines.first().x1, 40, 1e-4);
    EXPECT_NEAR(lines.first().y1, 15, 1e-4);
    EXPECT_NEAR(lines.last().x2, 50 + 10 * std::cos(kPi / 6), 1e-4);
    EXPECT_NEAR(lines.last().y2, 10, 1e-4);
}

// ---- End decorations ----------------------------------------------------------------------------
// A quarter from world angle 0 to π/2 around (40, 30), radius 10: it starts at (60, 40) on the target
// running upward and ends at (50, 30) running to the left.

struct Pfeil {
    double x, y;   // tip
    double dx, dy; // unit vector from the tip back along the shaft
};

const Pfeil kAmEnde{50, 30, 1, 0};
const Pfeil kAmAnfang{60, 40, 0, -1};
const std::pair<double, double> kPunktAnfang{60, 40};
const std::pair<double, double> kPunktEnde{50, 30};

struct DekoCase {
    int lage;
    std::vector<Pfeil> pfeile;
    std::vector<std::pair<double, double>> punkte;
};

class KreisDeko : public PolygonFixture, public ::testing::WithParamInterface<DekoCase> {};

bool hasLine(const QList<Primitive>& lines, double x1, double y1, double x2, double y2) {
    for (const Primitive& l : lines)
        if ((near(l.x1, x1) && near(l.y1, y1) && near(l.x2, x2) && near(l.y2, y2)) ||
            (near(l.x1, x2) && near(l.y1, y2) && near(l.x2, x1) && near(l.y2, y1)))
            return true;
    return false;
}

TEST_P(KreisDeko, PlacesArrowheadsAndDotsTangentiallyAtTheRealEnds) {
    const DekoCase& c = GetParam();
    target.setForeColor(0x123456);
    g->KREIS(40, 30, 10, 0, float(kPi / 2), int16_t(c.lage), -1, 1);
    const auto lines = of(Primitive::Kind::Line);
    ASSERT_EQ(size_t(lines.size()), 3 * c.pfeile.size()) << "LAGEPFEIL " << c.lage;
    const double back = 2.5 * std::cos(15 * kGrad);
    const double side = 2.5 * std::sin(15 * kGrad);
    for (const Pfeil& p : c.pfeile) {
        // Barbs 2.5 mm behind the tip on the tangent, 15 degrees to either side.
        const double bx = p.x + back * p.dx, by = p.y + back * p.dy;
        const double b1x = bx - side * p.dy, b1y = by + side * p.dx;
        const double b2x = bx + side * p.dy, b2y = by - side * p.dx;
        EXPECT_TRUE(hasLine(lines, p.x, p.y, b1x, b1y))
            << "LAGEPFEIL " << c.lage << " tip " << p.x << "," << p.y;
        EXPECT_TRUE(hasLine(lines, p.x, p.y, b2x, b2y))
            << "LAGEPFEIL " << c.lage << " tip " << p.x << "," << p.y;
        EXPECT_TRUE(hasLine(lines, b1x, b1y, b2x, b2y)) << "LAGEPFEIL " << c.lage;
    }
    const auto dots = of(Primitive::Kind::Circle);
    ASSERT_EQ(size_t(dots.size()), c.punkte.size()) << "LAGEPFEIL " << c.lage;
    for (size_t i = 0; i < c.punkte.size(); ++i) {
        const Primitive& d = dots[qsizetype(i)];
        EXPECT_NEAR(d.x1, c.punkte[i].first, 1e-4);
        EXPECT_NEAR(d.y1, c.punkte[i].second, 1e-4);
        EXPECT_DOUBLE_EQ(d.radius, 0.5);
        EXPECT_EQ(d.fillStyle, 0);
        EXPECT_EQ(d.fillColor, 0x123456);
    }
    EXPECT_EQ(target.fillStyle(), 1); // transparent again afterwards
}

INSTANTIATE_TEST_SUITE_P(Cases, KreisDeko,
                         ::testing::Values(DekoCase{0, {}, {}}, DekoCase{-1, {}, {}},
                                           DekoCase{1, {kAmEnde}, {}}, DekoCase{2, {kAmAnfang}, {}},
                                           DekoCase{3, {kAmAnfang, kAmEnde}, {}},
                                           DekoCase{4, {}, {kPunktAnfang, kPunktEnde}},
                                           DekoCase{5, {kAmEnde}, {kPunktAnfang}}, DekoCase{6, {}, {}}));

TEST_F(PolygonFixture, DecorationsStayAtTheRealEndsWhenTheArcIsClipped) {
    // Starts inside at (40, 15), leaves through the top edge; the real end (50, 5) lies outside.
    g->KREIS(40, 55, 10, float(kPi), float(kPi / 2), 3, -1, 1);
    const auto lines = of(Primitive::Kind::Line);
    ASSERT_EQ(lines.size(), 3); // only the arrowhead at the start; the one at the end is clipped away
    for (const Primitive& l : lines) {
        EXPECT_LT(std::hypot(l.x1 - 40, l.y1 - 15), 2.6);
        EXPECT_LT(std::hypot(l.x2 - 40, l.y2 - 15), 2.6);
    }
    // Dots need their whole disk inside: one at the start, none at the end outside.
    target.reset();
    g->KREIS(40, 55, 10, float(kPi), float(kPi / 2), 4, -1, 1);
    ASSERT_EQ(of(Primitive::Kind::Circle).size(), 1);
    EXPECT_NEAR(of(Primitive::Kind::Circle)[0].x1, 40, 1e-4);
}

TEST_F(PolygonFixture, ArrowheadOnAShortArcShrinksLikeOnAShortLine) {
    // An arc 3 mm long gets a head of 1.5 mm, as PFEIL gives a line of 3 mm.
    g->KREIS(40, 30, 10, 0, 0.3f, 1, -1, 1);
    const auto lines = of(Primitive::Kind::Line);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_NEAR(std::hypot(lines[0].x2 - lines[0].x1, lines[0].y2 - lines[0].y1), 1.5, 1e-3);
}

// ---- Axis orientation ---------------------------------------------------------------------------

struct OrientCase {
    int ox, oy;
    double startDeg; // target angle of AL1 = 30 degrees
    int sense;       // +1: the arc runs towards growing target angles
};

class KreisOrientierung : public PolygonFixture, public ::testing::WithParamInterface<OrientCase> {};

TEST_P(KreisOrientierung, TurnsTheAnglesSoTheArcEndsAtTheMappedWorldPoints) {
    const OrientCase& c = GetParam();
    G0Zeile z = g->zeile();
    z.OX = int16_t(c.ox);
    z.OY = int16_t(c.oy);
    g->setZeile(z);
    EXPECT_NEAR(kreis::zielWinkel(30 * kGrad, c.ox, c.oy), c.startDeg * kGrad, 1e-9);
    EXPECT_EQ(kreis::drehsinn(c.ox, c.oy), c.sense);

    const double al1 = 30 * kGrad, al2 = 100 * kGrad;
    g->KREIS(40, 30, 10, float(al1), float(al2), 0, -1, 1);
    const auto arcs = target.arcs();
    ASSERT_EQ(arcs.size(), 1);
    const Primitive& a = arcs[0];
    EXPECT_NEAR(a.to - a.from, 70 * kGrad, 1e-6);
    float sx = 0, sy = 0, ex = 0, ey = 0;
    g->KOORDTRANS(float(40 + 10 * std::cos(al1)), float(30 + 10 * std::sin(al1)), sx, sy);
    g->KOORDTRANS(float(40 + 10 * std::cos(al2)), float(30 + 10 * std::sin(al2)), ex, ey);
    const double startAngle = c.sense > 0 ? a.from : a.to;
    const double endAngle = c.sense > 0 ? a.to : a.from;
    const kreis::Point s = kreis::punkt({a.x1, a.y1}, a.radius, startAngle);
    const kreis::Point e = kreis::punkt({a.x1, a.y1}, a.radius, endAngle);
    EXPECT_NEAR(s.x, sx, 1e-3);
    EXPECT_NEAR(s.y, sy, 1e-3);
    EXPECT_NEAR(e.x, ex, 1e-3);
    EXPECT_NEAR(e.y, ey, 1e-3);
}

// x to the right and y upward turn the angle to 2π minus it; y downward keeps it; both mirrored give
// π minus it; x to the left with y upward turns it half a circle.
INSTANTIATE_TEST_SUITE_P(Cases, KreisOrientierung,
                         ::testing::Values(OrientCase{1, 1, 330, -1}, OrientCase{1, -1, 30, 1},
                                           OrientCase{-1, -1, 150, -1}, OrientCase{-1, 1, 210, 1},
                                           OrientCase{1, 0, 30, 1}));

TEST_F(PolygonFixture, MillimetreCentreIsTakenFromTheDrawingAreaCornerWithScrollOffsets) {
    g->setEXDL(2);
    g->setEYDO(3);
    g->setOffsets(1, -1);
    g->KREIS(40, 30, 5, 0, 0, 0, -1, 2);
    ASSERT_EQ(target.arcs().size(), 1);
    EXPECT_NEAR(target.arcs()[0].x1, 43, 1e-6);
    EXPECT_NEAR(target.arcs()[0].y1, 32, 1e-6);
    EXPECT_NEAR(target.arcs()[0].radius, 5, 1e-6);
}

// ---- Messages -----------------------------------------------------------------------------------

TEST_F(PolygonFixture, OddIntersectionCountReportsAndDrawsNothing) {
    // Radius 5 around (13, 6) mm runs through the box corner (10, 10) into the box: the corner is an
    // intersection with the top and with the left edge, besides (16, 10): three in all.
    g->KREIS(13, 6, 5, 0, 0, 3, 0, 2);
    EXPECT_TRUE(target.primitives().isEmpty());
    ASSERT_EQ(dialogs.transcript().size(), 1);
    EXPECT_EQ(dialogs.transcript()[0].title, QStringLiteral("Bogen"));
    EXPECT_EQ(dialogs.transcript()[0].text,
              QStringLiteral("Ungerade Anzahl von Schnittpunkten des Kreises mit den Grenzen"));
}

TEST_F(PolygonFixture, AngleThatIsNoNumberReportsTheMissingCriterion) {
    g->KREIS(40, 30, 10, 0, std::numeric_limits<float>::quiet_NaN(), 1, 0, 1);
    EXPECT_TRUE(target.primitives().isEmpty());
    ASSERT_EQ(dialogs.transcript().size(), 1);
    EXPECT_EQ(dialogs.transcript()[0].title, QStringLiteral("KREIS"));
    EXPECT_EQ(dialogs.transcript()[0].text,
              QStringLiteral("Kriterium für Berechnung der Winkel  H1 bzw. H2 fehlt"));
}

TEST_F(PolygonFixture, ArcWithoutTargetShowsTheArcErrorBox) {
    g->setEOBJEKT(nullptr);
    g->KREIS(40, 30, 10, 0, 0, 0, 0, 1);
    ASSERT_EQ(dialogs.transcript().size(), 1);
    EXPECT_EQ(dialogs.transcript()[0].title, QStringLiteral("Bogen"));
    EXPECT_EQ(dialogs.transcript()[0].text, QStringLiteral("VB-Fehler: \nFehlerNr. 91"));
}

} // namespace
} // namespace talur::test
