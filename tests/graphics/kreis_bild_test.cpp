// The arc primitive on a painted image: the arc lies where its angles say, in either scale direction,
// and is never filled.
#include "platform/draw/ImageTarget.h"
#include "support/TestSupport.h"

#include <QColor>
#include <QImage>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <string>

namespace talur::test {
namespace {

constexpr double kPi = std::numbers::pi;

bool dunkel(const QImage& image, double xMm, double yMm) {
    const double ppm = 100.0 / 25.4;
    const QColor c = image.pixelColor(int(xMm * ppm), int(yMm * ppm));
    return c.lightness() < 128;
}

struct BildCase {
    const char* name;
    bool yAufwaerts; // user scale with y growing upward
    double from, to; // radians in user units
    int dunklerTeil; // quadrant on the image that shows the arc: 0 lower right, 1 lower left, 2 upper left,
                     // 3 upper right (counted clockwise on the screen from 3 o'clock)
};

class KreisBild : public ::testing::TestWithParam<BildCase> {};

TEST_P(KreisBild, ArcLiesInTheQuadrantItsAnglesName) {
    const BildCase& c = GetParam();
    ImageTarget image(60, 60, 100);
    if (c.yAufwaerts)
        image.setScale(0, 60, 60, -60);
    image.setDrawWidth(3);
    image.setFillStyle(0); // a fill style must not fill an arc
    image.setFillColor(0);
    image.arc(30, 30, 20, c.from, c.to);
    const QImage& bild = image.image();
    // Sample the circle at the middle of each quadrant on the screen; y grows downward on the image.
    const double d = 20 * std::cos(kPi / 4);
    const double mitten[4][2] = {{30 + d, 30 + d}, {30 - d, 30 + d}, {30 - d, 30 - d}, {30 + d, 30 - d}};
    for (int q = 0; q < 4; ++q)
        EXPECT_EQ(dunkel(bild, mitten[q][0], mitten[q][1]), q == c.dunklerTeil)
            << c.name << " quadrant " << q;
    EXPECT_FALSE(dunkel(bild, 30, 30)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, KreisBild,
                         ::testing::Values(BildCase{"millimetres, 0 to 90", false, 0, kPi / 2, 0},
                                           BildCase{"millimetres, 180 to 270", false, kPi, 1.5 * kPi, 2},
                                           BildCase{"millimetres, through 0", false, -kPi / 2 + 0.2, -0.2, 3},
                                           BildCase{"y upward, 0 to 90", true, 0, kPi / 2, 3},
                                           BildCase{"y upward, 90 to 180", true, kPi / 2, kPi, 2}),
                         CaseName());

TEST(KreisBildVoll, FullTurnDrawsTheWholeOutline) {
    ImageTarget image(60, 60, 100);
    image.setDrawWidth(3);
    image.arc(30, 30, 20, 1.0, 1.0 + 2 * kPi);
    const QImage& bild = image.image();
    for (int k = 0; k < 12; ++k) {
        const double a = k * kPi / 6 + 0.1;
        EXPECT_TRUE(dunkel(bild, 30 + 20 * std::cos(a), 30 + 20 * std::sin(a))) << k;
    }
}

} // namespace
} // namespace talur::test
