// Symbols of soil-mechanics drawings: terrain hatching, level triangle, load areas and section forces.
// Every stroke goes through POLYGON or LINIE and is clipped to the plot box.
#include "graphics/clsGRAFIK.h"
#include "platform/core/ErrorRunner.h"
#include "platform/core/RunError.h"
#include "records/clsDATEN.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace talur {

namespace {

constexpr double kPi = std::numbers::pi;
// Degrees to radians, approximately π/180.
constexpr double kGrad = 0.017453292;

constexpr ColorRef rgb(int r, int g, int b) {
    // Red is in the low byte and blue in the high byte, so rgb(255, 0, 0) is 255.
    return r | (g << 8) | (b << 16);
}

double durch(double a, double b) {
    if (b == 0)
        throw runError(err::DivisionByZero);
    return a / b;
}

void brauchtZiel(const clsGRAFIK& g) {
    if (!g.EOBJEKT())
        throw runError(err::ObjectNotSet);
}

} // namespace

void clsGRAFIK::GELAENDESCHRAFFUR(float X1, float Y1, float H1, int16_t ANS, float BE, int16_t KO) {
    ErrorRunner runner(QStringLiteral("Geländeschraffur"));
    const G0Zeile& z = m_zeile;
    double fx = 1, fy = 1, s = 1, alpha = 0;
    double d1x = 0, d1y = 0, d2x = 0, d2y = 0;
    // Any failing setup step leaves before anything is drawn, for example MY = 0 in the angle.
    if (!runner.run({
            [&] {
                if (KO == 2) {
                    // With KO = 2, H1 is in mm; multiplying by MX and MY (world units per mm)
                    // turns it into world units, since POLYGON takes world points.
                    fx = z.MX;
                    fy = z.MY;
                }
            },
            [&] {
                // Flips the y offsets when world y does not grow upward.
                s = z.OY == 1 ? 1 : -1;
                alpha = durch(BE * kGrad * z.MX, z.MY);
            },
            [&] {
                // d1 points at alpha - 45° and d2 at alpha + 45°, because -cos(t - 135°) equals
                // cos(t + 45°). Each unit therefore advances by 2(d1 + d2), 2√2·H1 along alpha,
                // about 2.83 for H1 = 1 unscaled.
                d1x = H1 * std::cos(alpha - kPi / 4) * fx;
                d1y = H1 * std::sin(alpha - kPi / 4) * s * fy;
                d2x = -H1 * std::cos(alpha - 3 * kPi / 4) * fx;
                d2y = -H1 * std::sin(alpha - 3 * kPi / 4) * s * fy;
            },
        }))
        return;
    // The strokes are lines whatever line type the caller left set.
    const int16_t typ = m_EPTYP;
    // Restored after the loop, including when a failing unit ends it early.
    m_EPTYP = 0;
    double px = X1, py = Y1;
    auto strich = [&](double xa, double ya, double xb, double yb) {
        SingleArray xs{float(xa), float(xb)};
        SingleArray ys{float(ya), float(yb)};
        QString ohne;
        POLYGON(xs, ys, 0, 0, 0, ohne, -1, 0, 0);
    };
    // An ANS of 0 or less draws nothing.
    for (int i = 1; i <= ANS; ++i) {
        const bool weiter = runner.step([&] {
            const double ax = px + d1x, ay = py + d1y;
            const double bx = ax + d1x, by = ay + d1y;
            const double cx = bx + d2x, cy = by + d2y;
            strich(px, py, ax, ay);
            strich(ax, ay, bx, by);
            strich(ax, ay, ax + d2x, ay + d2y);
            strich(bx, by, cx, cy);
            strich(cx, cy, cx + d1x, cy + d1y);
            strich(cx, cy, cx + d2x, cy + d2y);
            px = cx + d2x;
            py = cy + d2y;
        });
        // A failed unit stops all later units, because each one starts where the previous one
        // ended.
        if (!weiter)
            break;
    }
    m_EPTYP = typ;
}

void clsGRAFIK::KOTENDREIECK(float PX, float PY, float& DH, float RIWI, int16_t GW, int16_t VOLL) {
    ErrorRunner runner(QStringLiteral("Kotendreieck"));
    const double phi = RIWI * kGrad;
    float xp = 0, yp = 0;
    auto strahl = [&](double x, double y, double laenge, double winkel) {
        LINIE(float(x), float(y), float(x + laenge * std::cos(winkel)), float(y + laenge * std::sin(winkel)),
              0);
    };
    runner.run({
        [&] {
            brauchtZiel(*this);
            KOORDTRANS(PX, PY, xp, yp);
        },
        [&] { DH = float(durch(DH, m_zeile.MY)); },
        [&] {
            // A line through the apex, reaching DH to each side along phi.
            strahl(xp, yp, DH, phi);
            strahl(xp, yp, DH, phi - kPi);
        },
        [&] {
            // Standing on its apex: up the left flank, along the top edge, down the right flank.
            const double flanke = DH / std::cos(kPi / 4);
            const double x1 = xp + flanke * std::cos(phi + kPi + kPi / 4);
            const double y1 = yp + flanke * std::sin(phi + kPi + kPi / 4);
            const double oben = 2 * DH * std::tan(kPi / 4);
            const double x2 = x1 + oben * std::cos(phi);
            const double y2 = y1 + oben * std::sin(phi);
            LINIE(xp, yp, float(x1), float(y1), 0);
            LINIE(float(x1), float(y1), float(x2), float(y2), 0);
            strahl(x2, y2, flanke, phi + kPi / 2 + kPi / 4);
        },
        [&] {
            if (GW != 1)
                return;
            for (int i = 2; i <= 3; ++i) {
                // i = 2 and i = 3 give lines DH/4 and DH/2 from the apex, with half-lengths
                // 0.75·DH and 0.25·DH. DH = 4 gives half-length 3 at 1 mm and 1 at 2 mm.
                const double abstand = (i - 1) / 2.0 * DH / 2.0;
                const double mx = xp + abstand * std::cos(phi + kPi / 2);
                const double my = yp + abstand * std::sin(phi + kPi / 2);
                const double halb = (3.5 - i) * DH / 2.0;
                LINIE(float(mx + halb * std::cos(phi + kPi)), float(my + halb * std::sin(phi + kPi)),
                      float(mx + halb * std::cos(phi)), float(my + halb * std::sin(phi)), 0);
            }
        },
        [&] {
            if (VOLL < 1)
                return;
            for (int i = 1; i <= 34; ++i) {
                // v runs from about 88.7° down to 46.3°, staying steeper than the 45° flank. The
                // length DH / sin(v) ends each ray on the top edge.
                const double v = (1.0 - i / 70.0) * kPi / 2.0;
                const double laenge = DH / std::sin(v);
                if (VOLL == 2 || VOLL == 3)
                    strahl(xp, yp, laenge, phi + kPi + v);
                if (VOLL == 1 || VOLL == 3)
                    strahl(xp, yp, laenge, phi - v);
            }
        },
    });
}

void clsGRAFIK::LASTFLAECHEN(const SingleArray& X, const SingleArray& Y, const float (&P)[4][2], int16_t IT) {
    ErrorRunner runner(QStringLiteral("Lastflächen"));
    std::unique_ptr<clsDATEN> daten;
    const Selection zeile = [&] {
        Selection sel;
        sel.SPI1 = QStringLiteral("IDOBJEKT");
        sel.SPI1W = Variant(m_EIDOBJEKT);
        return sel;
    }();
    float msp = 0;
    bool gelesen = false;
    if (!runner.step([&] {
            daten = std::make_unique<clsDATEN>(m_context);
            daten->setETABELLE(QStringLiteral("G0"));
            daten->setESPIDW(m_EID);
            // Reads MSP from the G0 row whose IDOBJEKT is EIDOBJEKT, under record EID.
            gelesen = daten->DTVS(QStringLiteral("MSP"), msp, zeile);
        }))
        return;
    // Without its scale the load cannot be drawn to size.
    if (!gelesen)
        return;
    double a[4][2] = {};
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    double schrittX = 0, schrittY = 0; // base step of the load being drawn
    // One load: IT + 1 arrows from its tails down to the base line, then its envelope as new base line.
    auto last = [&](int senkrecht, int waagerecht) {
        // IT = 0 raises DivisionByZero. The arrow tails step along the line between the two load
        // ends, and the heads step by schrittX/schrittY.
        const double n = IT;
        const double endeX = durch((x1 + a[waagerecht][1]) - (x0 + a[waagerecht][0]), n);
        // Vertical components are subtracted because target y grows downward, so a positive load
        // stands above the base line.
        const double endeY = durch((y1 - a[senkrecht][1]) - (y0 - a[senkrecht][0]), n);
        for (int j = 0; j <= IT; ++j) {
            const double kx = x0 + j * schrittX, ky = y0 + j * schrittY;
            const double sx = x0 + a[waagerecht][0] + j * endeX, sy = y0 - a[senkrecht][0] + j * endeY;
            LINIE(float(kx), float(ky), float(sx), float(sy), 0);
            PFEIL(float(sx), float(sy), float(kx), float(ky));
        }
        // The next load's arrow heads then step along this load's envelope.
        schrittX = endeX;
        schrittY = endeY;
    };
    auto huelle = [&](int senkrecht, int waagerecht) {
        // Must follow last(), which still needs the old base line; the second load stacks on top
        // of the first.
        x0 += a[waagerecht][0];
        y0 -= a[senkrecht][0];
        x1 += a[waagerecht][1];
        y1 -= a[senkrecht][1];
        LINIE(float(x0), float(y0), float(x1), float(y1), 0);
    };
    runner.run({
        [&] {
            // A stored scale is reused, so later loads of the same picture share one scale.
            if (msp != 0)
                return;
            double groesste = 0;
            for (int k = 0; k < 2; ++k)
                groesste =
                    std::max(groesste, std::hypot(double(P[0][k]) + P[2][k], double(P[1][k]) + P[3][k]));
            // Scaled so that the largest stacked resultant becomes 15 mm: a resultant of 30 gives
            // MSP 2, and 30 / 2 = 15.
            msp = float(groesste / 15.0);
            daten->DVTS(QStringLiteral("MSP"), msp, zeile);
        },
        [&] { LINIENEINSTELLUNGEN(0, 0, rgb(255, 0, 0)); },
        [&] {
            brauchtZiel(*this);
            // Both lines need the indices 0 and 1.
            if (X.lower() > 0 || X.upper() < 1 || Y.lower() > 0 || Y.upper() < 1)
                throw runError(err::SubscriptOutOfRange);
            float xp = 0, yp = 0;
            KOORDTRANS(X[0], Y[0], xp, yp);
            x0 = xp;
            y0 = yp;
            KOORDTRANS(X[1], Y[1], xp, yp);
            x1 = xp;
            y1 = yp;
            LINIE(float(x0), float(y0), float(x1), float(y1), 0);
        },
        [&] {
            for (int c = 0; c < 4; ++c)
                for (int k = 0; k < 2; ++k)
                    a[c][k] = durch(P[c][k], msp);
        },
        [&] {
            // These are the base-line steps for the first load's arrow heads.
            schrittX = durch(x1 - x0, IT);
            schrittY = durch(y1 - y0, IT);
            last(0, 1);
        },
        [&] { huelle(0, 1); },
        [&] { LINIENEINSTELLUNGEN(0, 0, rgb(125, 0, 0)); },
        [&] { last(2, 3); },
        [&] { huelle(2, 3); },
    });
}

void clsGRAFIK::SCHNITTKRAFT(float X1, float Y1, float X2, float Y2, float SHHH, int16_t TYP, int16_t SY) {
    ErrorRunner runner(QStringLiteral("Schnittkraft"));
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double phi = 0, h = 0;
    double ax = 0, ay = 0, bx = 0, by = 0;
    bool pfeil = false;
    runner.run({
        [&] { LINIENEINSTELLUNGEN(0, 0.2f, rgb(0, 125, 0)); },
        [&] {
            brauchtZiel(*this);
            KOORDTRANS(X1, Y1, x1, y1);
            KOORDTRANS(X2, Y2, x2, y2);
            LINIE(x1, y1, x2, y2, 0);
        },
        [&] {
            phi = RICHTUNG(x1, y1, x2, y2);
            // h is half the member length, so the midpoint lies h along phi from the first end.
            h = std::hypot(double(x2) - x1, double(y2) - y1) / 2.0;
        },
        [&] {
            if (SY != 1)
                return;
            double mx = x1 + h * std::cos(phi);
            double my = y1 + h * std::sin(phi);
            double quer = phi + kPi / 2;
            // A TYP other than 1, 2 or 3 draws no arrow, even with SY = 1.
            if (TYP == 1) {
                pfeil = true;
            } else if (TYP == 2 || TYP == 3) {
                // Along the member, moved 1.25 mm to its side.
                mx += 1.25 * std::cos(phi - kPi / 2);
                // The side is phi - 90°, so the arrow is shifted 1.25 mm off the member.
                my += 1.25 * std::sin(phi - kPi / 2);
                quer = phi;
                pfeil = true;
            }
            // The arrow spans SHHH mm centred on the midpoint, across the member or along it.
            ax = mx - SHHH / 2.0 * std::cos(quer);
            ay = my - SHHH / 2.0 * std::sin(quer);
            bx = mx + SHHH / 2.0 * std::cos(quer);
            by = my + SHHH / 2.0 * std::sin(quer);
        },
        [&] {
            if (!pfeil)
                return;
            LINIE(float(ax), float(ay), float(bx), float(by), 0);
            // Two heads pointing in opposite directions make the double arrow.
            PFEIL(float(ax), float(ay), float(bx), float(by));
            PFEIL(float(bx), float(by), float(ax), float(ay));
        },
    });
}

} // namespace talur
