// The second sheet: a strip footing on a slope in section, drawn with the symbols of soil-mechanics
// drawings, and a row of arcs with every end decoration, cut by the plot box.
#include "graphics/clsGRAFIK.h"
#include "graphics/sheet/Musterblatt.h"
#include "records/RunContext.h"

#include <cmath>
#include <numbers>

namespace talur::sheet {

namespace {

constexpr double kGrad = std::numbers::pi / 180.0;
constexpr ColorRef kSchwarz = 0;
constexpr ColorRef kGrau = 0x808080;
constexpr ColorRef kBlau = 0xC06000;
constexpr ColorRef kBeton = 0xD8D8D8;
constexpr ColorRef kBraun = 0x2A5A8A;

// Ground line: from (-2, -0.8) rising 1 in 5 to the right edge.
constexpr double kHangNeigung = 0.2;
double gelaende(double x) {
    return -0.8 + kHangNeigung * (x + 2.0);
}

void linie(clsGRAFIK& g, std::vector<float> x, std::vector<float> y) {
    SingleArray xs(std::move(x));
    SingleArray ys(std::move(y));
    QString ohne;
    g.POLYGON(xs, ys, 0, 0, 0, ohne, -1, 0, 0);
}

void text(clsGRAFIK& g, double x, double y, const QString& t, int arx = 0, int ary = 1) {
    g.TEXT(float(x), float(y), t, 1, 0, int16_t(arx), int16_t(ary));
}

// Footing 2 m wide on its base at -0.8 m, with the column standing on it.
void fundament(clsGRAFIK& g) {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    g.KOORDTRANS(4.0f, 0.2f, x1, y1);
    g.KOORDTRANS(6.0f, -0.8f, x2, y2);
    g.LINIE(x1, y1, x2, y2, kBeton);
    g.LINIENEINSTELLUNGEN(0, 0.5f, kSchwarz);
    linie(g, {4.0f, 6.0f, 6.0f, 4.0f, 4.0f}, {0.2f, 0.2f, -0.8f, -0.8f, 0.2f});
    g.LINIENEINSTELLUNGEN(0, 0.25f, kSchwarz);
    text(g, 5.0, -0.3, QStringLiteral("b = 2,00 m"), 1, 1);
    // Founding level, marked with a filled level triangle beside the footing.
    g.LINIENEINSTELLUNGEN(0, 0, kSchwarz);
    linie(g, {6.0f, 7.6f}, {-0.8f, -0.8f});
    float dh = 0.28f;
    g.KOTENDREIECK(7.0f, -0.8f, dh, 0, 0, 3);
    text(g, 7.45, -0.6, QStringLiteral("-0,80"));
}

void gelaendeUndSchraffur(clsGRAFIK& g) {
    g.LINIENEINSTELLUNGEN(0, 0.35f, kBraun);
    linie(g, {-2.0f, 14.0f}, {float(gelaende(-2.0)), float(gelaende(14.0))});
    g.LINIENEINSTELLUNGEN(0, 0, kBraun);
    const float neigung = float(std::atan(kHangNeigung) / kGrad);
    // Left of the footing and from its right side on; the right run continues beyond the plot box.
    g.GELAENDESCHRAFFUR(-2.0f, float(gelaende(-2.0)), 2.0f, 17, neigung, 2);
    g.GELAENDESCHRAFFUR(6.0f, float(gelaende(6.0)), 2.0f, 25, neigung, 2);
}

void grundwasser(clsGRAFIK& g) {
    g.LINIENEINSTELLUNGEN(1, 0, kBlau);
    linie(g, {-2.0f, 14.0f}, {-1.5f, -1.5f});
    g.LINIENEINSTELLUNGEN(0, 0, kBlau);
    float dh = 0.3f;
    g.KOTENDREIECK(10.5f, -1.5f, dh, 0, 1, 0);
    g.SCHRIFTEINSTELLUNGEN(QString(), 8, 0, 0, 0, kBlau);
    text(g, 10.95, -1.2, QStringLiteral("GW -1,50"));
    g.SCHRIFTEINSTELLUNGEN(QString(), 8, 0, 0, 0, kSchwarz);
}

// Permanent and variable load on the slope behind the footing, the arrows standing on the ground.
void lasten(clsGRAFIK& g) {
    SingleArray x{8.0f, 12.0f};
    SingleArray y{float(gelaende(8.0)), float(gelaende(12.0))};
    const float p[4][2] = {{20.0f, 30.0f}, {0.0f, 0.0f}, {10.0f, 10.0f}, {0.0f, 0.0f}};
    g.LASTFLAECHEN(x, y, p, 8);
    g.SCHRIFTEINSTELLUNGEN(QString(), 8, 0, 0, 0, 0x0000C0);
    text(g, 7.8, 1.55, QStringLiteral("g = 20 {c,150} 30 kN/m²"), 2, 1);
    text(g, 7.8, 2.15, QStringLiteral("q = 10 kN/m²"), 2, 1);
    g.SCHRIFTEINSTELLUNGEN(QString(), 8, 0, 0, 0, kSchwarz);
}

// Column and beam as members with their section forces, and the moment at the column's foot.
void stab(clsGRAFIK& g) {
    g.SCHNITTKRAFT(5.0f, 0.2f, 5.0f, 3.2f, 12.0f, 2, 1);
    g.SCHNITTKRAFT(3.4f, 3.2f, 8.6f, 3.2f, 10.0f, 1, 1);
    g.SCHRIFTEINSTELLUNGEN(QString(), 8, -1, 0, 0, 0x007D00);
    text(g, 4.75, 1.7, QStringLiteral("N"), 2, 1);
    text(g, 6.25, 3.55, QStringLiteral("V"));
    g.LINIENEINSTELLUNGEN(0, 0.25f, 0x007D00);
    g.KREIS(5.0f, 0.9f, 0.45f, float(-50 * kGrad), float(50 * kGrad), 1, -1, 1);
    text(g, 5.55, 0.75, QStringLiteral("M"));
    g.SCHRIFTEINSTELLUNGEN(QString(), 8, 0, 0, 0, kSchwarz);
}

// A slip circle under the footing: it starts behind the load on the slope, its centre lies above the
// plot box and it leaves the box on the left below the toe; its real ends carry dots.
void gleitkreis(clsGRAFIK& g) {
    const double xm = 3.0, zm = 9.0;
    const double r = std::hypot(12.0 - xm, gelaende(12.0) - zm);
    const double start = 240 * kGrad; // below the ground left of the plot box
    const double ende = std::atan2(gelaende(12.0) - zm, 12.0 - xm) + 2 * std::numbers::pi;
    g.LINIENEINSTELLUNGEN(3, 0, kGrau);
    g.KREIS(float(xm), float(zm), float(r), float(start), float(ende), 4, -1, 1);
    g.LINIENEINSTELLUNGEN(0, 0, kGrau);
    g.SCHRIFTEINSTELLUNGEN(QString(), 8, 0, 0, -1, kGrau);
    text(g, xm, zm - r - 0.3, QStringLiteral("Gleitkreis"), 1, 0);
    g.SCHRIFTEINSTELLUNGEN(QString(), 8, 0, 0, 0, kSchwarz);
}

// The five end decorations on arcs that dip below the bottom edge of the plot box: each arc runs from
// 150 degrees through the bottom to 30 degrees, so both real ends lie inside the box. Odd numbers are
// drawn as chords, even ones with the arc primitive.
void bogenreihe(clsGRAFIK& g) {
    g.LINIENEINSTELLUNGEN(0, 0.25f, kSchwarz);
    text(g, -1.7, -5.3, QStringLiteral("Bogenenden:"));
    for (int lage = 1; lage <= 5; ++lage) {
        const float xm = float(-0.5 + 2.6 * lage);
        g.KREIS(xm, -5.6f, 1.0f, float(150 * kGrad), float(30 * kGrad), int16_t(lage),
                int16_t(lage % 2 ? 0 : -1), 1);
        text(g, xm, -4.55, QString::number(lage), 1, 2);
    }
}

} // namespace

void zeichneGruendung(DrawTarget& target, RunContext& context) {
    clsGRAFIK g(context);
    g.setEIDOBJEKT(13);
    g.setEOBJEKT(&target);
    g.setEXDL(10);
    g.setEYDO(18);
    g.setELX(277);
    g.setELY(182);
    g.LINIENEINSTELLUNGEN(0, 0, 0xC0C0C0);
    target.box(10, 18, 287, 200);
    g.LINIENEINSTELLUNGEN(0, 0, kSchwarz);
    g.setELXMIN({-2});
    g.setELXDIFF({16});
    g.setELXIT({16});
    g.setELXGIT({0});
    g.setELXZL({8});
    g.setELYMIN({-6});
    g.setELYDIFF({10});
    g.setELYIT({10});
    g.setELYGIT({0});
    g.setELYZL({5});
    g.setESKZX(QStringLiteral("#0"));
    g.setESKZY(QStringLiteral("#0"));
    g.setETEXTX(QStringLiteral("x [m]"));
    g.setETEXTY(QStringLiteral("z [m]"));
    g.SKALEN(-1);

    gleitkreis(g);
    grundwasser(g);
    gelaendeUndSchraffur(g);
    fundament(g);
    lasten(g);
    stab(g);
    bogenreihe(g);
}

} // namespace talur::sheet
