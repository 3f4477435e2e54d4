/*
 * Holds the drawing object's properties and measures its target. It sets up the pen and the font
 * and maps between world coordinates and target millimetres. Assigning EOBJEKT measures pixels per
 * scale unit, which LINIENEINSTELLUNGEN later uses to turn a millimetre pen width into pixels.
 * KOORDTRANS and KOORDTRANSINV read the settings row m_zeile, which SKALEN or setZeile fills, and
 * the scroll offsets from setOffsets. Each routine runs its steps through an ErrorRunner named
 * after the routine.
 */
#include "graphics/clsGRAFIK.h"

#include "platform/core/ErrorRunner.h"
#include "platform/core/RunError.h"
#include "records/RunContext.h"

#include <QScrollBar>
#include <cmath>

namespace talur {

namespace {

// 1440 twips per inch over 25.4 mm per inch; for example, 5670 twips give 100 mm.
constexpr double kTwipsPerMm = 56.7;

// Rejects NaN, infinities and magnitudes beyond the largest float, raising Overflow instead of
// silently producing an infinite Single; 1e39, for example, raises Overflow.
float toSingle(double v) {
    if (!std::isfinite(v) || std::fabs(v) > 3.402823466e38)
        throw runError(err::Overflow);
    return static_cast<float>(v);
}

} // namespace

clsGRAFIK::clsGRAFIK(RunContext& context) : m_context(context) {
    // Assigning through the setters also fills the x and y lists with their single-interval
    // defaults.
    setELX(0);
    setELY(0);
    ErrorRunner runner(QStringLiteral("Grafikobjekt"));
    // If the lookup fails inside the runner, EID keeps its default 0.
    runner.step([&] { m_EID = ersteAktiveId(); });
}

clsGRAFIK::~clsGRAFIK() = default;

int32_t clsGRAFIK::ersteAktiveId() const {
    Recordset rs;
    rs.open(QStringLiteral("SELECT [ID] FROM [E1] WHERE [AKT]=true"), m_context.cnnX);
    int32_t id = 0;
    if (!rs.eof())
        id = rs.value(0).toInt32();
    rs.close();
    return id;
}

// Arguments 1 and <= 0 both yield 0.
double clsGRAFIK::LG(double x) { return x > 0 ? std::log10(x) : 0.0; }

void clsGRAFIK::setEOBJEKT(DrawTarget* target) {
    m_target = target;
    if (!target)
        return;
    // Pixels per scale unit; the targets report their pixel size without switching their scale.
    m_ppuX = target->scaleWidth() != 0 ? target->pixelWidth() / std::fabs(target->scaleWidth()) : 1.0;
    m_ppuY = target->scaleHeight() != 0 ? target->pixelHeight() / std::fabs(target->scaleHeight()) : 1.0;
    // For example, 11340 twips give 200 mm; this also resets the x lists.
    setELX(static_cast<float>(target->twipsWidth() / kTwipsPerMm));
    setELY(static_cast<float>(target->twipsHeight() / kTwipsPerMm));
    // An empty name and size 0 select the defaults, Arial 8.
    SCHRIFTEINSTELLUNGEN(QString(), 0, 0, 0, 0, 0);
}

void clsGRAFIK::setELX(float mm) {
    m_ELX = mm;
    m_ELXMIN = {0.0, mm};
    m_ELXDIFF = {mm};
    m_ELXIT = {1};
    m_ELXGIT = {0};
    m_ELXZL = {0};
}

void clsGRAFIK::setELY(float mm) {
    m_ELY = mm;
    m_ELYMIN = {0.0, mm};
    m_ELYDIFF = {mm};
    m_ELYIT = {1};
    m_ELYGIT = {0};
    m_ELYZL = {0};
}

void clsGRAFIK::setELXGIT(std::vector<int> v) {
    // Copied before the move, because v is left unspecified once it has been moved from.
    m_ELXZL = v;
    m_ELXGIT = std::move(v);
}

void clsGRAFIK::setELYGIT(std::vector<int> v) {
    m_ELYZL = v;
    m_ELYGIT = std::move(v);
}

// nearbyint under the default rounding mode sends halves to even: 2.5 gives 2 and 3.5 gives 4.
void clsGRAFIK::setEXYIT(float v) { m_EXYIT = static_cast<int16_t>(std::nearbyint(v)); }

QRectF clsGRAFIK::plotBox() const {
    const double left = m_EXDL + m_zeile.RL;
    const double top = m_EYDO + m_zeile.RO;
    const double right = m_EXDL + m_ELX - m_zeile.RR;
    const double bottom = m_EYDO + m_ELY - m_zeile.RU;
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

void clsGRAFIK::LINIENEINSTELLUNGEN(int16_t LINIENART, float LINIENBREITE, ColorRef FARBE) {
    ErrorRunner runner(QStringLiteral("Linieneinstellungen"));
    if (!m_target) {
        runner.step([] { throw runError(err::ObjectNotSet); });
        return;
    }
    int width = 1;
    runner.run({
        [&] {
            // A pen narrower than half a pixel still draws one pixel.
            if (LINIENBREITE != 0)
                width = std::max(1, static_cast<int>(std::nearbyint(LINIENBREITE * m_ppuX)));
        },
        [&] { m_target->setDrawStyle(LINIENART); },
        [&] { m_target->setDrawWidth(width); },
        [&] { m_target->setDrawMode(13); },
        [&] { m_target->setForeColor(FARBE == 0 ? 0 : FARBE); },
    });
}

void clsGRAFIK::SCHRIFTEINSTELLUNGEN(const QString& SCHRIFTART, int16_t SCHRIFTGROESSE, int16_t FETT,
                                     int16_t UNTERSTRICHEN, int16_t KURSIV, ColorRef FARBE) {
    ErrorRunner runner(QStringLiteral("Schrifteinstellungen"), ErrorPrefix::GermanNoBlank);
    if (!m_target) {
        runner.step([] { throw runError(err::ObjectNotSet); });
        return;
    }
    schriftEinstellen(
        runner, [this]() -> DrawTarget& { return *m_target; }, m_slots, SCHRIFTART, SCHRIFTGROESSE, FETT,
        UNTERSTRICHEN, KURSIV, FARBE);
}

void clsGRAFIK::KOORDTRANS(float X, float Y, float& XP, float& YP) {
    ErrorRunner runner(QStringLiteral("Koordinatentransformation"));
    const G0Zeile& z = m_zeile;
    runner.run({
        [&] {
            // Each axis is a separate runner step, so a zero scale on one axis does not stop the
            // other.
            if (z.MX == 0)
                throw runError(err::DivisionByZero);
            const double base = double(m_EXDL) + m_xOffset + z.RL;
            // MX is world units per mm. With base 25, XMIN 10, X 20 and MX 0.5, XP = 25 + 10 / 0.5
            // = 45 mm; with OX not 1, the distance is measured from XMAX instead.
            XP = toSingle(z.OX == 1 ? base + (double(X) - z.XMIN) / z.MX : base + (double(z.XMAX) - X) / z.MX);
        },
        [&] {
            if (z.MY == 0)
                throw runError(err::DivisionByZero);
            const double base = double(m_EYDO) + m_yOffset + z.RO;
            // With OY = 1, y is measured down from YMAX, because target millimetres grow downward.
            YP = toSingle(z.OY == 1 ? base + (double(z.YMAX) - Y) / z.MY : base + (double(Y) - z.YMIN) / z.MY);
        },
    });
}

void clsGRAFIK::KOORDTRANSINV(float XP, float YP, float& X, float& Y, int16_t SKTX, int16_t SKTY) {
    ErrorRunner runner(QStringLiteral("Inverse Koordinatentransformation"));
    const G0Zeile& z = m_zeile;
    const double left = double(m_EXDL) + m_xOffset + z.RL;
    const double top = double(m_EYDO) + m_yOffset + z.RO;
    runner.run({
        [&] {
            // Inverts KOORDTRANS on each axis with the same base and orientation, multiplying by
            // MX instead of dividing.
            X = toSingle(z.OX == 1 ? z.MX * (XP - left) + z.XMIN : (left - XP) * z.MX + z.XMAX);
        },
        [&] {
            Y = toSingle(z.OY == 1 ? z.MY * (top - YP) + z.YMAX : (YP - top) * z.MY + z.YMIN);
        },
        [&] {
            // Delogarithmises after the mapping; a mapped X of 2 becomes 100.
            if (SKTX == 1)
                X = toSingle(std::pow(10.0, double(X)));
        },
        [&] {
            if (SKTY == 1)
                Y = toSingle(std::pow(10.0, double(Y)));
        },
    });
}

} // namespace talur
